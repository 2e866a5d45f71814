#include "calendar/sources/IcsFolderFiles.h"

#include "calendar/sources/FileStatusAt.h"
#include "calendar/sources/FreedMemory.h"
#include "calendar/sources/IcsFolderListing.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace tavrin {

namespace {

// How work is shared between threads: at most `threads` of them (never more than the cores),
// each with at least perThread items, taking batch items at a time.
struct Sharing {
    size_t perThread;
    size_t threads;
    size_t batch;
};

// A thread costs about as much to start as a few dozen stat calls or a file's parse. The stat
// calls of one folder contend in the kernel for its entry: beyond four threads they cost more
// CPU than they save time (30,000 names: 66 ms of CPU on one thread in 76 ms, 71 ms in 45 ms on
// four, 81 ms in 38 ms on fifteen). Parsing shares nothing: it takes every core.
constexpr Sharing statSharing{2048, 4, 256};
constexpr Sharing readSharing{64, std::numeric_limits<size_t>::max(), 1};

bool statAt(int folderDescriptor, const QByteArray& name, struct stat& status) {
    return fileStatusAt(folderDescriptor, name.constData(), status);
}

// Runs work(0) ... work(count - 1) on threads as sharing says, each taking the next batch when
// it is done with one; returns when all are done. The items must touch nothing but their own.
template <typename Work> void shareBetweenThreads(const Sharing& sharing, size_t count, Work work) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads =
        std::clamp<size_t>(count / sharing.perThread, 1, std::min(cores, sharing.threads));
    const size_t batch = sharing.batch;
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t first = next.fetch_add(batch); first < count; first = next.fetch_add(batch)) {
            for (size_t item = first; item < std::min(count, first + batch); ++item)
                work(item);
        }
    };
    std::vector<std::jthread> workers;
    for (size_t thread = 1; thread < threads; ++thread) {
        // Without a thread to spare (a process limit), the others take its share.
        try {
            workers.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
}

// The status of every name in the open folder; none where it cannot be taken. A synced
// calendar can hold tens of thousands of files, so a large folder is split between threads:
// each call is a path lookup in the kernel, and they run side by side.
std::vector<std::optional<struct stat>> statusesOf(int folderDescriptor,
                                                   const QList<QByteArray>& names) {
    std::vector<std::optional<struct stat>> statuses(static_cast<size_t>(names.size()));
    shareBetweenThreads(statSharing, statuses.size(), [&](size_t index) {
        struct stat status {};
        if (statAt(folderDescriptor, names[static_cast<qsizetype>(index)], status))
            statuses[index] = status;
    });
    return statuses;
}

// A file as the index knows it: trusted while it keeps its stamp.
IcsFolderFile indexedFile(IcsFolderIndex::NamedEntry&& entry) {
    IcsFolderFile file;
    file.name = std::move(entry.name);
    file.stamp = entry.entry.stamp;
    file.days = entry.entry.days;
    file.settled = true;
    if (entry.windowEvents)
        file.windowEvents =
            std::make_unique<QList<CalendarEventStore::Event>>(std::move(*entry.windowEvents));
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
    const std::vector<std::optional<struct stat>> statuses = statusesOf(folderDescriptor, names);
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
    // A file whose stamp changed or could not be trusted, or that the watch saw written, is
    // read again.
    std::vector<PendingRead> reads;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const std::optional<struct stat>& status = statuses[static_cast<size_t>(index)];
        if (!status)
            continue;
        IcsFolderFile file = take(names[index]);
        const bool written = changes.names.contains(file.name);
        if (written || !file.settled || file.stamp != IcsFileStamp::of(*status))
            reads.push_back({checked.size(), &*status, written});
        checked.push_back(std::move(file));
    }
    readAll(checked, reads, window);
    if (checked.size() != files_.size() + static_cast<size_t>(indexed_.size()))
        indexChanged_ = true;
    files_ = std::move(checked);
    indexed_ = {};
    touchingDays_.reset();
    countUnsettledFiles();
    return unsettledFiles_ == 0 && files_.size() == static_cast<size_t>(names.size());
}

void IcsFolderFiles::readAll(std::vector<IcsFolderFile>& files, std::vector<PendingRead>& reads,
                             const IcsWindow& window) {
    // Judged before the reads: a write after this moment changes a stamp again.
    const qint64 now = clock_();
    if (reads.size() >= 2 * readSharing.perThread)
        FreedMemory::returnPromptly();
    // The files are read and parsed side by side, each touching only its own record; what they
    // found and said is taken in the folder's order.
    shareBetweenThreads(readSharing, reads.size(), [&](size_t index) {
        PendingRead& pending = reads[index];
        pending.days = readText(files[pending.file], *pending.status, window, pending.written);
    });
    for (const PendingRead& pending : reads)
        finishRead(files[pending.file], *pending.status,
                   IcsFileReader::isSettled(*pending.status, now), pending.days);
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

bool IcsFolderFiles::checkWrittenFiles(int folderDescriptor, const QSet<QByteArray>& names,
                                       const IcsWindow& window) {
    std::vector<std::pair<IcsFolderFile*, struct stat>> written;
    for (const QByteArray& name : names) {
        const auto found = std::lower_bound(
            files_.begin(), files_.end(), name,
            [](const IcsFolderFile& file, const QByteArray& wanted) { return file.name < wanted; });
        if (found == files_.end() || found->name != name) {
            // Not one of ours. A new .ics file changes the folder's stamp, but not always at
            // once (its clock ticks coarsely): only a listing tells.
            if (IcsFolderListing::isCalendarName(name))
                return false;
            continue;
        }
        struct stat status {};
        if (!statAt(folderDescriptor, name, status))
            return false;
        written.emplace_back(&*found, status);
    }
    // In name order, as a look at every file reads them.
    std::sort(written.begin(), written.end(),
              [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
    for (auto& [file, status] : written)
        read(*file, status, window, true);
    countUnsettledFiles();
    return true;
}

void IcsFolderFiles::countUnsettledFiles() {
    unsettledFiles_ = std::count_if(files_.begin(), files_.end(),
                                    [](const IcsFolderFile& file) { return !file.settled; });
}

void IcsFolderFiles::read(IcsFolderFile& file, const struct stat& status, const IcsWindow& window,
                          bool written) {
    const bool settled = IcsFileReader::isSettled(status, clock_());
    const IcsTextPrefilter::DaySpan days = readText(file, status, window, written);
    finishRead(file, status, settled, days);
}

IcsTextPrefilter::DaySpan IcsFolderFiles::readText(IcsFolderFile& file, const struct stat& status,
                                                   const IcsWindow& window, bool written) const {
    if (!file.reader)
        file.reader = std::make_unique<IcsFolderFile::Reader>(folderPath_ + QLatin1Char('/') +
                                                              QFile::decodeName(file.name));
    file.reader->file.read(window, status, written);
    return file.reader->file.eventDays();
}

void IcsFolderFiles::finishRead(IcsFolderFile& file, const struct stat& status, bool settled,
                                const IcsTextPrefilter::DaySpan& days) {
    file.warned = logHeldLines(file) > 0;
    file.windowEvents.reset();
    const IcsFileStamp stamp = IcsFileStamp::of(status);
    if (days != file.days)
        touchingDays_.reset();
    if (stamp != file.stamp || days != file.days || settled != file.settled)
        indexChanged_ = true;
    file.stamp = stamp;
    file.days = days;
    file.settled = settled;
}

qsizetype IcsFolderFiles::logHeldLines(IcsFolderFile& file) const {
    if (!file.reader)
        return 0;
    const QStringList lines = std::exchange(file.reader->heldLines, {});
    for (const QString& line : lines)
        log_(line);
    return lines.size();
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
        auto found = file.reader->file.readUnchanged(window);
        file.warned = logHeldLines(file) > 0 || file.warned;
        if (!found)
            continue;
        events.append(*found);
        // A read that warned is kept out, so that every process that reads it logs why.
        if (!file.warned && file.settled) {
            file.windowEvents =
                std::make_unique<QList<CalendarEventStore::Event>>(std::move(*found));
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
            entries.append({file.name,
                            {file.stamp, file.days},
                            file.windowEvents ? std::optional(*file.windowEvents) : std::nullopt});
    }
    return entries;
}

bool IcsFolderFiles::takeIndexChange() {
    return std::exchange(indexChanged_, false);
}

} // namespace tavrin
