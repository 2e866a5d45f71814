#include "calendar/sources/IcsFolderFiles.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace tavrin {

namespace {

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

// A file as the index knows it: trusted while it keeps its stamp.
IcsFolderFile indexedFile(IcsFolderIndex::NamedEntry&& entry) {
    IcsFolderFile file;
    file.name = std::move(entry.name);
    file.stamp = entry.entry.stamp;
    file.days = entry.entry.days;
    file.settled = true;
    file.windowEvents = std::move(entry.windowEvents);
    return file;
}

} // namespace

IcsFolderFiles::IcsFolderFiles(QString folderPath, IcsSource::Log log, IcsFileStamp::Clock clock)
    : folderPath_(std::move(folderPath))
    , log_(std::move(log))
    , clock_(std::move(clock)) {}

void IcsFolderFiles::restore(IcsFolderIndex::Entries entries, std::optional<IcsWindow> window) {
    indexed_ = std::move(entries);
    window_ = std::move(window);
}

bool IcsFolderFiles::checkEveryFile(int folderDescriptor, const QList<QByteArray>& names,
                                    const FolderWatch::Changes& changes, const IcsWindow& window) {
    const std::vector<std::optional<IcsFileStamp>> stamps = stampsOf(folderDescriptor, names);
    // All three lists are in name order: each is walked once beside the listing.
    auto known = files_.begin();
    auto indexed = indexed_.begin();
    // The file of name as this process knows it, else as the index does, else a new one.
    const auto take = [&](const QByteArray& name) {
        IcsFolderFile file;
        while (known != files_.end() && known->name < name)
            ++known;
        while (indexed != indexed_.end() && indexed->name < name)
            ++indexed;
        if (known != files_.end() && known->name == name)
            file = std::move(*known);
        else if (indexed != indexed_.end() && indexed->name == name)
            file = indexedFile(std::move(*indexed));
        else
            file.name = name;
        return file;
    };
    std::vector<IcsFolderFile> checked;
    checked.reserve(static_cast<size_t>(names.size()));
    for (qsizetype index = 0; index < names.size(); ++index) {
        const std::optional<IcsFileStamp>& stamp = stamps[static_cast<size_t>(index)];
        if (!stamp)
            continue;
        IcsFolderFile file = take(names[index]);
        if (check(file, folderDescriptor, *stamp, changes.names.contains(file.name), window))
            checked.push_back(std::move(file));
    }
    if (checked.size() != files_.size() + static_cast<size_t>(indexed_.size()))
        indexChanged_ = true;
    files_ = std::move(checked);
    indexed_ = {};
    touchingDays_.reset();
    countUnsettledFiles();
    return unsettledFiles_ == 0 && files_.size() == static_cast<size_t>(names.size());
}

bool IcsFolderFiles::check(IcsFolderFile& file, int folderDescriptor, const IcsFileStamp& stamp,
                           bool written, const IcsWindow& window) {
    if (!written && file.settled && file.stamp == stamp)
        return true;
    struct stat status {};
    if (!statAt(folderDescriptor, file.name, status))
        return false;
    read(file, status, window, written);
    return true;
}

void IcsFolderFiles::checkUnsettledFiles(int folderDescriptor, const IcsWindow& window) {
    if (unsettledFiles_ == 0)
        return;
    for (IcsFolderFile& file : files_) {
        struct stat status {};
        if (!file.settled && statAt(folderDescriptor, file.name, status))
            read(file, status, window, false);
    }
    countUnsettledFiles();
}

void IcsFolderFiles::countUnsettledFiles() {
    unsettledFiles_ = std::count_if(files_.begin(), files_.end(),
                                    [](const IcsFolderFile& file) { return !file.settled; });
}

void IcsFolderFiles::read(IcsFolderFile& file, const struct stat& status, const IcsWindow& window,
                          bool written) {
    if (!file.reader)
        file.reader = std::make_unique<IcsFileReader>(folderPath_ + QLatin1Char('/') +
                                                          QFile::decodeName(file.name),
                                                      [this](const QString& line) {
                                                          ++warnings_;
                                                          log_(line);
                                                      });
    const bool settled = IcsFileReader::isSettled(status, clock_());
    const qsizetype warningsBefore = warnings_;
    file.reader->read(window, status, written);
    file.warned = warnings_ != warningsBefore;
    file.windowEvents.reset();
    const IcsFileStamp stamp = IcsFileStamp::of(status);
    const IcsTextPrefilter::DaySpan days = file.reader->eventDays();
    if (days != file.days)
        touchingDays_.reset();
    if (stamp != file.stamp || days != file.days || settled != file.settled)
        indexChanged_ = true;
    file.stamp = stamp;
    file.days = days;
    file.settled = settled;
}

void IcsFolderFiles::findTouchingFiles(const IcsTextPrefilter::DaySpan& days) {
    touching_.clear();
    for (size_t index = 0; index < files_.size(); ++index) {
        IcsFolderFile& file = files_[index];
        if (IcsTextPrefilter::mayTouch(file.days, days))
            touching_.push_back(index);
        else
            file.reader.reset(); // what it holds is known, its text is not kept
    }
    touchingDays_ = days;
}

QList<CalendarEventStore::Event> IcsFolderFiles::collectEvents(int folderDescriptor,
                                                               const IcsWindow& window) {
    const IcsTextPrefilter::DaySpan days =
        IcsTextPrefilter::withMargin(window.firstDay(), window.lastDay());
    if (touchingDays_ != days)
        findTouchingFiles(days);
    if (window_ != window)
        forgetWindowEvents(window);
    QList<CalendarEventStore::Event> events;
    for (const size_t index : touching_) {
        IcsFolderFile& file = files_[index];
        // Unchanged since it gave these for this window, in this process or another one.
        if (file.windowEvents) {
            events.append(*file.windowEvents);
            continue;
        }
        if (!file.reader) {
            struct stat status {};
            if (!statAt(folderDescriptor, file.name, status))
                continue;
            read(file, status, window, false);
        }
        // A file read again may no longer touch the window.
        if (!IcsTextPrefilter::mayTouch(file.days, days))
            continue;
        const qsizetype warningsBefore = warnings_;
        auto found = file.reader->readUnchanged(window);
        file.warned = file.warned || warnings_ != warningsBefore;
        if (!found)
            continue;
        events.append(*found);
        // A read that warned is kept out, so that every process that reads it logs why.
        if (!file.warned && file.settled) {
            file.windowEvents = std::move(*found);
            indexChanged_ = true;
        }
    }
    return events;
}

void IcsFolderFiles::forgetWindowEvents(const IcsWindow& window) {
    for (IcsFolderFile& file : files_) {
        if (file.windowEvents) {
            file.windowEvents.reset();
            indexChanged_ = true;
        }
    }
    window_ = window;
}

IcsFolderIndex::Entries IcsFolderFiles::indexEntries() const {
    IcsFolderIndex::Entries entries;
    entries.reserve(static_cast<qsizetype>(files_.size()));
    for (const IcsFolderFile& file : files_) {
        if (file.settled)
            entries.append({file.name, {file.stamp, file.days}, file.windowEvents});
    }
    return entries;
}

bool IcsFolderFiles::takeIndexChange() {
    return std::exchange(indexChanged_, false);
}

} // namespace tavrin
