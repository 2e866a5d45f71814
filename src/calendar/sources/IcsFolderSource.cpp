#include "calendar/sources/IcsFolderSource.h"

#include "diagnostics/DebugLogService.h"
#include "sources/OutsideInputLimits.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tavrin {

namespace {

// The safety net: how often a watched, unchanged folder is still looked at file by file.
constexpr qint64 fullCheckIntervalMilliseconds = 15 * 60 * 1000;

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

// The names of the .ics entries of an open folder, sorted; listed without a stat per entry.
QList<QByteArray> icsNames(DIR* folder) {
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (entry->d_type != DT_DIR && !name.startsWith('.') && name.toLower().endsWith(".ics"))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool statAt(int folderDescriptor, const QByteArray& name, struct stat& status) {
    return ::fstatat(folderDescriptor, name.constData(), &status, 0) == 0;
}

// The stamp of every name in the open folder; none where it cannot be taken. A synced
// calendar can hold tens of thousands of files, so a large folder is split between threads:
// each call is a path lookup in the kernel, and they run side by side.
std::vector<std::optional<IcsFileStamp>> stampsOf(int folderDescriptor,
                                                  const QList<QByteArray>& names) {
    constexpr qsizetype namesPerThread = 1024;
    std::vector<std::optional<IcsFileStamp>> stamps(static_cast<size_t>(names.size()));
    const auto statRange = [&](qsizetype first, qsizetype last) {
        for (qsizetype index = first; index < last; ++index) {
            struct stat status {};
            if (statAt(folderDescriptor, names[index], status))
                stamps[static_cast<size_t>(index)] = IcsFileStamp::of(status);
        }
    };
    const qsizetype threads =
        std::clamp<qsizetype>(names.size() / namesPerThread, 1,
                              std::max<qsizetype>(1, std::thread::hardware_concurrency()));
    {
        std::vector<std::jthread> workers;
        for (qsizetype thread = 1; thread < threads; ++thread) {
            const qsizetype first = names.size() * thread / threads;
            const qsizetype last = names.size() * (thread + 1) / threads;
            // Without a thread to spare (a process limit), this one takes the share.
            try {
                workers.emplace_back(statRange, first, last);
            } catch (const std::system_error&) {
                statRange(first, last);
            }
        }
        statRange(0, names.size() / threads);
    }
    return stamps;
}

QList<QByteArray> namesOf(const IcsFolderIndex::Entries& entries) {
    QList<QByteArray> names;
    names.reserve(entries.size());
    for (const IcsFolderIndex::NamedEntry& entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

IcsFolderSource::IcsFolderSource(QString path, QString indexFolder, Log log,
                                 IcsFileStamp::Clock clock, FolderWatchFactory watchFolder)
    : path_(std::move(path))
    , encodedPath_(QFile::encodeName(path_))
    , indexPath_(indexFolder.isEmpty()
                     ? QString()
                     : IcsFolderIndex::pathFor(indexFolder, QFileInfo(path_).absoluteFilePath()))
    , log_(std::move(log))
    , clock_(std::move(clock))
    , watchFolder_(std::move(watchFolder)) {}

bool IcsFolderSource::capFiles(QList<QByteArray>& names) {
    const bool capped = names.size() > limits::filesPerFolder;
    if (capped && !capLogged_)
        log_(QStringLiteral("calendar folder capped path=%1 files=%2 read=%3")
                 .arg(DebugLogService::quoted(path_), QString::number(names.size()),
                      QString::number(limits::filesPerFolder)));
    capLogged_ = capped;
    if (capped)
        names.resize(limits::filesPerFolder);
    return capped;
}

QCoro::Task<IcsSource::Result> IcsFolderSource::events(IcsWindow window) {
    co_return read(window);
}

IcsSource::Result IcsFolderSource::read(const IcsWindow& window) {
    struct stat status {};
    if (::stat(encodedPath_.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        const bool exists = QFileInfo::exists(path_);
        return std::unexpected(exists ? QStringLiteral("permission denied")
                                      : QStringLiteral("folder not found"));
    }
    // The watch starts before the first listing, so nothing written meanwhile goes unseen.
    if (!watch_ && watchFolder_)
        watch_ = watchFolder_(encodedPath_);
    const FolderWatch::Changes changes = watch_ ? watch_->takeChanges() : FolderWatch::Changes{};
    const OpenFolder folder(::opendir(encodedPath_.constData()));
    if (!folder)
        return std::unexpected(QStringLiteral("permission denied"));
    const int descriptor = ::dirfd(folder.get());
    const IcsFileStamp folderStamp = IcsFileStamp::of(status);
    if (needsFullCheck(folderStamp, changes)) {
        checkEveryFile(folder.get(), folderStamp, window, changes);
        folderStamp_ = folderStamp;
    } else {
        checkUnsettledFiles(descriptor, window);
    }
    QList<CalendarEventStore::Event> events = collectEvents(descriptor, window);
    if (indexChanged_)
        saveIndex();
    return events;
}

bool IcsFolderSource::needsFullCheck(const IcsFileStamp& folderStamp,
                                     const FolderWatch::Changes& changes) {
    return folderStamp_ != folderStamp || changes.unknown || !changes.names.isEmpty() ||
           !sinceFullCheck_.isValid() || sinceFullCheck_.hasExpired(fullCheckIntervalMilliseconds);
}

void IcsFolderSource::checkEveryFile(DIR* folder, const IcsFileStamp& folderStamp,
                                     const IcsWindow& window, const FolderWatch::Changes& changes) {
    const int descriptor = ::dirfd(folder);
    IcsFolderIndex::Entries indexed;
    if (!indexLoaded_) {
        indexLoaded_ = true;
        if (!indexPath_.isEmpty()) {
            IcsFolderIndex::Contents contents =
                IcsFolderIndex::load(indexPath_, QFileInfo(path_).absoluteFilePath());
            indexed = std::move(contents.entries);
            savedListing_ = contents.listing;
            eventsWindow_ = contents.window;
        }
    }
    // The folder lists what the index names while its own stamp is the one the index holds.
    const bool listedBefore = files_.empty() && savedListing_ == folderStamp;
    QList<QByteArray> names = listedBefore ? namesOf(indexed) : icsNames(folder);
    const bool capped = capFiles(names);
    const std::vector<std::optional<IcsFileStamp>> stamps = stampsOf(descriptor, names);
    const size_t before = indexed.isEmpty() ? files_.size() : static_cast<size_t>(indexed.size());
    std::vector<File> checked;
    checked.reserve(static_cast<size_t>(names.size()));
    // All three lists are in name order: each is walked once beside the listing.
    auto previous = files_.begin();
    auto known = indexed.cbegin();
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QByteArray& name = names[index];
        while (previous != files_.end() && previous->name < name)
            ++previous;
        while (known != indexed.cend() && known->name < name)
            ++known;
        File file;
        if (previous != files_.end() && previous->name == name) {
            file = std::move(*previous);
        } else if (known != indexed.cend() && known->name == name) {
            file = File{name, known->entry, true, nullptr, known->windowEvents};
        } else {
            file = File{name, {{}, IcsTextPrefilter::DaySpan::open()}, false, nullptr, {}};
        }
        const std::optional<IcsFileStamp>& stamp = stamps[static_cast<size_t>(index)];
        if (!stamp)
            continue;
        const bool written = changes.names.contains(name);
        if (written || !file.settled || file.known.stamp != *stamp) {
            struct stat status {};
            if (!statAt(descriptor, name, status))
                continue;
            readFile(file, status, window, written);
        }
        checked.push_back(std::move(file));
    }
    if (checked.size() != before)
        indexChanged_ = true;
    files_ = std::move(checked);
    touchingDays_.reset();
    unsettledFiles_ =
        std::count_if(files_.begin(), files_.end(), [](const File& file) { return !file.settled; });
    sinceFullCheck_.start();
    // Every listed name indexed, in a folder whose stamp will change with its next entry.
    listing_.reset();
    if (!capped && unsettledFiles_ == 0 && files_.size() == static_cast<size_t>(names.size()) &&
        folderStamp.isSettled(clock_()))
        listing_ = folderStamp;
    if (listing_ != savedListing_)
        indexChanged_ = true;
}

void IcsFolderSource::checkUnsettledFiles(int folderDescriptor, const IcsWindow& window) {
    if (unsettledFiles_ == 0)
        return;
    for (File& file : files_) {
        struct stat status {};
        if (!file.settled && statAt(folderDescriptor, file.name, status))
            readFile(file, status, window, false);
    }
    unsettledFiles_ =
        std::count_if(files_.begin(), files_.end(), [](const File& file) { return !file.settled; });
}

void IcsFolderSource::readFile(File& file, const struct stat& status, const IcsWindow& window,
                               bool force) {
    if (!file.reader)
        file.reader = std::make_shared<IcsFileSource>(
            path_ + QLatin1Char('/') + QFile::decodeName(file.name),
            [this](const QString& line) {
                ++warnings_;
                log_(line);
            },
            clock_);
    const qsizetype warningsBefore = warnings_;
    if (force)
        file.reader->reread(window, status);
    else
        file.reader->read(window, status);
    file.warned = warnings_ != warningsBefore;
    file.windowEvents.reset();
    const IcsFolderIndex::Entry known{IcsFileStamp::of(status), file.reader->eventDays()};
    const bool settled = file.reader->isSettled();
    if (known.days != file.known.days)
        touchingDays_.reset();
    if (known != file.known || settled != file.settled)
        indexChanged_ = true;
    file.known = known;
    file.settled = settled;
}

void IcsFolderSource::findTouchingFiles(const IcsTextPrefilter::DaySpan& days) {
    touching_.clear();
    for (size_t index = 0; index < files_.size(); ++index) {
        File& file = files_[index];
        if (IcsTextPrefilter::mayTouch(file.known.days, days))
            touching_.push_back(index);
        else
            file.reader.reset(); // what it holds is known, its text is not kept
    }
    touchingDays_ = days;
}

QList<CalendarEventStore::Event> IcsFolderSource::collectEvents(int folderDescriptor,
                                                                const IcsWindow& window) {
    const IcsTextPrefilter::DaySpan days =
        IcsTextPrefilter::withMargin(window.firstDay(), window.lastDay());
    if (touchingDays_ != days)
        findTouchingFiles(days);
    if (eventsWindow_ != window)
        forgetWindowEvents(window);
    QList<CalendarEventStore::Event> events;
    for (const size_t index : touching_) {
        File& file = files_[index];
        // Unchanged since it gave these for this window, in this process or another one.
        if (!file.reader && file.windowEvents) {
            events.append(*file.windowEvents);
            continue;
        }
        if (!file.reader) {
            struct stat status {};
            if (!statAt(folderDescriptor, file.name, status))
                continue;
            readFile(file, status, window, false);
        }
        // A file read again may no longer touch the window.
        if (!IcsTextPrefilter::mayTouch(file.known.days, days))
            continue;
        const qsizetype warningsBefore = warnings_;
        auto found = file.reader->readUnchanged(window);
        file.warned = file.warned || warnings_ != warningsBefore;
        if (!found)
            continue;
        events.append(*found);
        // A read that warned is kept out, so that every process that reads it logs why.
        if (!file.windowEvents && !file.warned && file.settled) {
            file.windowEvents = std::move(*found);
            indexChanged_ = true;
        }
    }
    return events;
}

void IcsFolderSource::forgetWindowEvents(const IcsWindow& window) {
    for (File& file : files_) {
        if (file.windowEvents) {
            file.windowEvents.reset();
            indexChanged_ = true;
        }
    }
    eventsWindow_ = window;
}

void IcsFolderSource::saveIndex() {
    indexChanged_ = false;
    if (indexPath_.isEmpty())
        return;
    IcsFolderIndex::Contents contents{{}, listing_, eventsWindow_};
    contents.entries.reserve(static_cast<qsizetype>(files_.size()));
    for (const File& file : files_) {
        if (file.settled)
            contents.entries.append({file.name, file.known, file.windowEvents});
    }
    const auto saved =
        IcsFolderIndex::save(indexPath_, QFileInfo(path_).absoluteFilePath(), contents);
    savedListing_ = listing_;
    if (!saved && !indexFailureLogged_) {
        indexFailureLogged_ = true;
        log_(QStringLiteral("calendar folder index not saved path=%1 reason=%2")
                 .arg(DebugLogService::quoted(indexPath_), DebugLogService::quoted(saved.error())));
    }
}

} // namespace tavrin
