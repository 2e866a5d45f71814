/*
 * Reads the listed calendars together and joins their events into one answer. events() first
 * replaces each CalDAV account by the calendars found in it, then starts a read of each source in
 * use, and only then awaits them in order, gathering events, failures and statuses. The sources
 * live in sources_, keyed by location, and stay between calls with what they have downloaded or
 * parsed; makeSource() chooses their type. Reading runs on the threads of readers_, and lines
 * logged there are queued and written on the store's own thread.
 */
#include "calendar/sources/IcsCalendarEventStore.h"

#include "calendar/sources/CalendarSourceLocations.h"
#include "calendar/sources/IcsFileSource.h"
#include "calendar/sources/IcsFolderSource.h"
#include "calendar/sources/IcsThreadedSource.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <vector>

namespace tavrin {

namespace {

// A text that one thread sets and another reads.
class SharedText {
public:
    void set(QString text) {
        const std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }
    QString get() const {
        const std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    QString text_;
};

// A listed source that cannot be read at all, such as a relative path.
class RefusedSource final : public IcsSource {
public:
    explicit RefusedSource(QString reason)
        : reason_(std::move(reason)) {}
    QCoro::Task<Result> events(IcsWindow) override { co_return std::unexpected(reason_); }

private:
    QString reason_;
};

// More than any teacher lists: each calendar reads on at most one thread at a time.
constexpr int maxReadingThreads = 64;

// Leaves out empty locations too, and keeps the first of equal ones, so the order of the setting
// holds.
QStringList withoutRepeats(const QStringList& locations) {
    QStringList unique;
    for (const QString& location : locations) {
        if (!location.isEmpty() && !unique.contains(location))
            unique.append(location);
    }
    return unique;
}

} // namespace

IcsCalendarEventStore::IcsCalendarEventStore(SourceList sources, QTimeZone localZone,
                                             std::shared_ptr<const DateProviding> clock,
                                             std::shared_ptr<DebugLogService> logger,
                                             Options options)
    : sourceList_(std::move(sources))
    , localZone_(std::move(localZone))
    , clock_(std::move(clock))
    , logger_(std::move(logger))
    , options_(std::move(options)) {
    // A slow calendar holds at most one thread (IcsThreadedSource); a thread idle for the
    // pool's expiry time ends. The expiry outlasts the driver's minute between reloads, so that
    // one thread serves every minute's read instead of a new one being started and ended for
    // each (Qt's 30 s would).
    readers_.setMaxThreadCount(maxReadingThreads);
    readers_.setExpiryTimeout(90 * 1000);
}

CalendarEventStore::AuthorizationStatus IcsCalendarEventStore::authorizationStatus() const {
    return withoutRepeats(sourceList_()).isEmpty() ? AuthorizationStatus::notDetermined
                                                   : AuthorizationStatus::fullAccess;
}

// There is no permission to ask for: access means that a calendar is listed. It succeeds only
// where serviceSettled is given and the list is no longer empty after it has been awaited, as
// calendars may appear in that time.
QCoro::Task<std::expected<void, Error>> IcsCalendarEventStore::requestFullAccess() {
    if (options_.serviceSettled) {
        co_await options_.serviceSettled();
        if (authorizationStatus() == AuthorizationStatus::fullAccess)
            co_return {};
    }
    co_return std::unexpected(Error(noCalendarMessage, Error::Kind::noCalendar));
}

QCoro::Task<CalendarEventStore::EventsResult> IcsCalendarEventStore::events(Date start, Date end) {
    if (options_.serviceSettled)
        co_await options_.serviceSettled();
    // One window for the whole call, so that accounts and calendars are asked about the same days.
    const IcsWindow window{start, end, localZone_};
    const QStringList listed = withoutRepeats(sourceList_());
    const QStringList locations = co_await withAccountCalendars(listed, window);
    QList<Event> events;
    QList<CalendarSourceStatus> statuses;
    std::optional<Error> firstFailure;
    bool anyRead = false;
    // Sources no longer listed are dropped; one still reading lives on in its own call. An
    // account stays, to find its calendars again.
    sources_.removeIf([&](const auto& entry) {
        return !locations.contains(entry.key()) && !listed.contains(entry.key());
    });
    // Every source starts before any is awaited, so a slow one delays no other. A calendar the
    // teacher does not use for lessons is not read at all.
    QList<std::shared_ptr<IcsSource>> reading;
    // A vector because a Task can be moved but not copied, which QList does not accept.
    std::vector<QCoro::Task<IcsSource::Result>> reads;
    for (const QString& location : locations) {
        if (options_.usedForLessons && !options_.usedForLessons(location)) {
            // The empty entry keeps `reading` in step with `locations`, while `reads` has no entry
            // for it. For A, an unused B and C, `reading` is A, null, C and `reads` is A, C; hence
            // the separate counter `next` below.
            reading.append(nullptr);
            continue;
        }
        reading.append(sourceFor(location));
        // A QCoro task runs as soon as it is called, up to its first wait, so this line already
        // sets the read going.
        reads.push_back(reading.back()->events(window));
    }
    QList<std::pair<QString, QString>> skipped;
    std::size_t next = 0;
    for (qsizetype i = 0; i < locations.size(); ++i) {
        const QString& location = locations[i];
        if (!reading[i]) {
            statuses.append(statusOf(location, nullptr, {}));
            continue;
        }
        auto found = co_await std::move(reads[next++]);
        statuses.append(statusOf(location, reading[i].get(), found));
        // A first download under way is neither an error nor a skipped source. It counts as read,
        // so that another calendar's failure does not turn the whole answer into an error
        // meanwhile.
        if (!found && reading[i]->awaitsFirstCopy()) {
            anyRead = true;
            continue;
        }
        if (found) {
            anyRead = true;
            // Marks each event with the location it was read from, since the events of all
            // calendars end up in one list.
            for (Event& event : *found)
                event.calendar = location;
            events.append(*found);
            continue;
        }
        skipped.append({location, found.error()});
        const QString shown = CalendarSourceStatus::shownLocation(location);
        log(QStringLiteral("calendar source skipped source=%1 reason=%2")
                .arg(DebugLogService::quoted(shown), DebugLogService::quoted(found.error())));
        // Only the first failure is kept for the caller; the others are in the log, in
        // lastSkipped_ and in their statuses.
        if (!firstFailure)
            firstFailure = Error(
                QStringLiteral("Could not read the calendar %1: %2.").arg(shown, found.error()));
    }
    // Replaced as a whole once the last read is in, so the list never shows half of a call that is
    // still waiting.
    lastSkipped_ = std::move(skipped);
    // What the reads logged on their threads is in the log before their result is.
    writeWorkerLines();
    if (options_.statusBoard)
        options_.statusBoard->publish(std::move(statuses));
    // One calendar that answered is enough for a result: with two read and one failed, the events
    // of the two are returned. If no calendar is used for lessons there is no failure either, and
    // the result is an empty list.
    if (!anyRead && firstFailure)
        co_return std::unexpected(*firstFailure);
    co_return events;
}

// Puts the calendars of an account in the account's place and leaves other locations as they are.
// Accounts are asked one after the other, and one not used for lessons is not asked at all.
QCoro::Task<QStringList> IcsCalendarEventStore::withAccountCalendars(QStringList listed,
                                                                     IcsWindow window) {
    QStringList locations;
    for (const QString& location : listed) {
        const bool account = CalDavAddress::isCalDavLocation(location) &&
                             (!options_.usedForLessons || options_.usedForLessons(location));
        // The location itself is the default. It stays when the source names no calendars, so a
        // failing account is still read and its failure shown.
        QStringList read{location};
        if (account) {
            const std::shared_ptr<IcsSource> source = sourceFor(location);
            // Named, not a temporary: GCC 12 may destroy temporaries in a coroutine twice.
            std::optional<QStringList> within = co_await source->calendarsWithin(window);
            if (within)
                read = *within;
        }
        for (const QString& each : std::as_const(read)) {
            // A calendar that is listed by itself and also found in an account is read once, at
            // its first place.
            if (!locations.contains(each))
                locations.append(each);
        }
    }
    co_return locations;
}

// Only marks the sources; nothing is fetched until the next events().
void IcsCalendarEventStore::refreshAtNextRead() {
    for (const std::shared_ptr<IcsSource>& source : std::as_const(sources_))
        source->refreshAtNextRead();
}

// Made at the first use and shared by the subscription and CalDAV sources, so a store with only
// files never creates one.
std::shared_ptr<QNetworkAccessManager> IcsCalendarEventStore::network() {
    // No HTTP cache: a cached answer could be served without asking the server.
    if (!network_)
        network_ = std::make_shared<QNetworkAccessManager>();
    return network_;
}

int IcsCalendarEventStore::fetchesUnderWay() const {
    return static_cast<int>(std::count_if(
        sources_.cbegin(), sources_.cend(),
        [](const std::shared_ptr<IcsSource>& source) { return source->isFetching(); }));
}

// Returns the same source for the same location until events() drops it, because its downloaded
// copy, refresh times and last error live in it.
std::shared_ptr<IcsSource> IcsCalendarEventStore::sourceFor(const QString& location) {
    std::shared_ptr<IcsSource>& source = sources_[location];
    if (!source)
        source = makeSource(location);
    return source;
}

std::shared_ptr<IcsSource> IcsCalendarEventStore::makeSource(const QString& location) {
    if (options_.serviceSource) {
        // The service is asked first, so it can take over a location that would otherwise be
        // resolved as an address or refused.
        if (auto served = options_.serviceSource(location))
            return served;
    }
    const auto logLine = [this](const QString& message) { log(message); };
    const CalendarLocation resolved = resolveCalendarLocation(location);
    if (resolved.kind == CalendarLocation::Kind::refused)
        return std::make_shared<RefusedSource>(resolved.reason);
    if (resolved.kind == CalendarLocation::Kind::subscription) {
        const QString cacheFolder =
            options_.cacheFolder.isEmpty() ? defaultCacheFolder() : options_.cacheFolder;
        auto source = std::make_shared<IcsSubscriptionSource>(
            resolved.url, network(), clock_, options_.subscriptionTiming,
            cacheFolder + QStringLiteral("/copies"), logLine, readers_, threadedTiming(location));
        // The source is both sender and context of the connection, which therefore ends with it
        // when the source is dropped.
        if (options_.changed)
            QObject::connect(source.get(), &IcsSubscriptionSource::copyChanged, source.get(),
                             options_.changed);
        return source;
    }
    if (resolved.kind == CalendarLocation::Kind::caldav) {
        auto source = std::make_shared<CalDavSource>(
            *resolved.calDav, network(), options_.calDavPasswords, clock_, options_.calDavTiming,
            options_.calDavFolder.isEmpty() ? defaultCalDavFolder() : options_.calDavFolder,
            logLine, readers_, threadedTiming(location));
        if (options_.changed)
            QObject::connect(source.get(), &CalDavSource::changed, source.get(), options_.changed);
        return source;
    }
    const QString& path = resolved.path;
    const IcsFileStamp::Clock fileClock =
        options_.fileClock ? options_.fileClock : IcsFileStamp::Clock(IcsFileStamp::systemClock);
    // Whether the path is a folder is looked up once, when the source is made; a path that does
    // not exist at that moment gets a file source.
    if (QFileInfo(path).isDir()) {
        const QString indexFolder = options_.folderIndexFolder.isEmpty()
                                        ? defaultFolderIndexFolder()
                                        : options_.folderIndexFolder;
        auto folder = std::make_shared<IcsFolderSource>(path, indexFolder, logLine, fileClock,
                                                        options_.watchFolder);
        // The folder's notice is taken on the worker thread after each read, and handed over.
        auto notice = std::make_shared<SharedText>();
        // The lambdas share ownership of the folder and its notice, so a read still running on a
        // worker keeps both alive after the store has dropped the source.
        return std::make_shared<IcsThreadedSource>(
            [folder, notice](const IcsWindow& window) {
                IcsSource::Result result = folder->read(window);
                // Set after the read whether it succeeded or not, through SharedText, because the
                // notice is fetched from another thread than the one that sets it.
                notice->set(folder->notice());
                return result;
            },
            readers_, threadedTiming(location), [notice] { return notice->get(); });
    }
    auto file = std::make_shared<IcsFileSource>(path, logLine, fileClock);
    return onWorkerThread(location, [file](const IcsWindow& window) { return file->read(window); });
}

std::shared_ptr<IcsSource>
IcsCalendarEventStore::onWorkerThread(const QString& location,
                                      std::function<IcsSource::Result(const IcsWindow&)> read) {
    return std::make_shared<IcsThreadedSource>(std::move(read), readers_, threadedTiming(location));
}

// Binds the location into the hooks here, as the threaded source calls them without saying which
// calendar it reads. A read that finishes late reports through the same callback as a changed
// download.
IcsThreadedSource::Timing IcsCalendarEventStore::threadedTiming(const QString& location) const {
    IcsThreadedSource::Timing timing;
    timing.deadline = options_.readDeadline.value_or(defaultReadDeadline);
    if (options_.makeDeadline)
        timing.makeDeadline = [make = options_.makeDeadline, location] { return make(location); };
    if (options_.readWork)
        timing.work = [work = options_.readWork, location] { work(location); };
    timing.finishedLate = options_.changed;
    return timing;
}

// Goes from the general to the particular: what the location alone tells, then the desktop's name
// for it, then the source's own name and state. Each later step may replace what an earlier one
// set.
CalendarSourceStatus IcsCalendarEventStore::statusOf(const QString& location,
                                                     const IcsSource* source,
                                                     const IcsSource::Result& result) const {
    CalendarSourceStatus status;
    status.location = location;
    status.kind = CalendarSourceStatus::kindOf(location);
    status.name = CalendarSourceStatus::nameOf(location);
    if (const auto local =
            options_.desktopCalendarName ? options_.desktopCalendarName(location) : std::nullopt) {
        status.kind = CalendarSourceStatus::Kind::local;
        status.name = *local;
    }
    // A null source is how events() passes on a calendar that is not used for lessons; it has no
    // result to report, so `result` is not looked at.
    if (!source) {
        status.usedForLessons = false;
        if (options_.describeService)
            options_.describeService(location, status);
        return status;
    }
    if (const auto own = source->ownName())
        status.name = *own;
    if (result) {
        status.eventCount = result->size();
        status.notice = source->notice();
    } else if (source->awaitsFirstCopy()) {
        status.downloading = true;
    } else {
        status.failure = result.error();
    }
    status.lastFetched = source->lastGoodFetch();
    // Comes last because a source may look at the failure and downloading fields:
    // CalDavSource::describe() adds its last error only when both are unset.
    source->describe(status);
    return status;
}

// May be called on any thread. On a worker the message is only queued, and the time it is logged
// with is the time of writing, not of queueing.
void IcsCalendarEventStore::log(const QString& message) const {
    // The log and the clock belong to this thread; a worker's line is written here, in order:
    // at the next turn of the event loop, or before a read that it belongs to returns.
    if (QThread::currentThread() != logContext_->thread()) {
        {
            const std::lock_guard lock(workerLinesMutex_);
            workerLines_.append(message);
        }
        // The queued call is bound to logContext_, so Qt discards it if that object is destroyed
        // first.
        QMetaObject::invokeMethod(
            logContext_.get(), [this] { writeWorkerLines(); }, Qt::QueuedConnection);
        return;
    }
    // Lines still waiting from the workers go first, so the log keeps the order in which things
    // were reported.
    writeWorkerLines();
    logger_->logRepeating(message, clock_->now());
}

void IcsCalendarEventStore::writeWorkerLines() const {
    QStringList lines;
    {
        const std::lock_guard lock(workerLinesMutex_);
        // Takes the whole list in one step and writes it after the lock is released, so workers do
        // not wait for the log. A second call finds the list empty, so no line is written twice
        // when both the queued call and events() come here.
        lines.swap(workerLines_);
    }
    for (const QString& line : lines)
        logger_->logRepeating(line, clock_->now());
}

QString IcsCalendarEventStore::defaultFolderIndexFolder() {
    // The generic cache folder is shared by all programs of the user, so the path names the
    // application itself.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/folders");
}

QString IcsCalendarEventStore::defaultCalDavFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/caldav");
}

// makeSource() adds "/copies" to this folder or to the one given in the options, so the downloads
// lie one level further down.
QString IcsCalendarEventStore::defaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/subscriptions");
}

} // namespace tavrin
