#include "calendar/sources/IcsCalendarEventStore.h"

#include "calendar/sources/CalendarSourceLocations.h"
#include "calendar/sources/IcsFileSource.h"
#include "calendar/sources/IcsFolderSource.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

namespace tavrin {

namespace {

// A listed source that cannot be read at all, such as a relative path.
class RefusedSource final : public IcsSource {
public:
    explicit RefusedSource(QString reason)
        : reason_(std::move(reason)) {}
    QCoro::Task<Result> events(IcsWindow) override { co_return std::unexpected(reason_); }

private:
    QString reason_;
};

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
    , options_(std::move(options)) {}

CalendarEventStore::AuthorizationStatus IcsCalendarEventStore::authorizationStatus() const {
    return withoutRepeats(sourceList_()).isEmpty() ? AuthorizationStatus::notDetermined
                                                   : AuthorizationStatus::fullAccess;
}

QCoro::Task<std::expected<void, Error>> IcsCalendarEventStore::requestFullAccess() {
    co_return std::unexpected(Error(noCalendarMessage, Error::Kind::noCalendar));
}

QCoro::Task<CalendarEventStore::EventsResult> IcsCalendarEventStore::events(Date start, Date end) {
    const QStringList locations = withoutRepeats(sourceList_());
    const IcsWindow window{start, end, localZone_};
    QList<Event> events;
    QList<CalendarSourceStatus> statuses;
    std::optional<Error> firstFailure;
    bool anyRead = false;
    // Sources no longer listed are dropped; one still reading lives on in its own call.
    sources_.removeIf([&](const auto& entry) { return !locations.contains(entry.key()); });
    // Every source starts before any is awaited, so a slow one delays no other.
    QList<std::shared_ptr<IcsSource>> reading;
    std::vector<QCoro::Task<IcsSource::Result>> reads;
    for (const QString& location : locations) {
        reading.append(sourceFor(location));
        reads.push_back(reading.back()->events(window));
    }
    QList<std::pair<QString, QString>> skipped;
    for (qsizetype i = 0; i < locations.size(); ++i) {
        const auto found = co_await std::move(reads[static_cast<std::size_t>(i)]);
        statuses.append(statusOf(locations[i], *reading[i], found));
        if (found) {
            anyRead = true;
            events.append(*found);
            continue;
        }
        const QString& location = locations[i];
        skipped.append({location, found.error()});
        const QString shown = CalendarSourceStatus::shownLocation(location);
        log(QStringLiteral("calendar source skipped source=%1 reason=%2")
                .arg(DebugLogService::quoted(shown), DebugLogService::quoted(found.error())));
        if (!firstFailure)
            firstFailure = Error(
                QStringLiteral("Could not read the calendar %1: %2.").arg(shown, found.error()));
    }
    lastSkipped_ = std::move(skipped);
    if (options_.statusBoard)
        options_.statusBoard->publish(std::move(statuses));
    if (!anyRead && firstFailure)
        co_return std::unexpected(*firstFailure);
    co_return events;
}

int IcsCalendarEventStore::fetchesUnderWay() const {
    return static_cast<int>(std::count_if(
        sources_.cbegin(), sources_.cend(),
        [](const std::shared_ptr<IcsSource>& source) { return source->isFetching(); }));
}

std::shared_ptr<IcsSource> IcsCalendarEventStore::sourceFor(const QString& location) {
    std::shared_ptr<IcsSource>& source = sources_[location];
    if (!source)
        source = makeSource(location);
    return source;
}

std::shared_ptr<IcsSource> IcsCalendarEventStore::makeSource(const QString& location) {
    const auto logLine = [this](const QString& message) { log(message); };
    const CalendarLocation resolved = resolveCalendarLocation(location);
    if (resolved.kind == CalendarLocation::Kind::refused)
        return std::make_shared<RefusedSource>(resolved.reason);
    if (resolved.kind == CalendarLocation::Kind::subscription) {
        const QString cacheFolder =
            options_.cacheFolder.isEmpty() ? defaultCacheFolder() : options_.cacheFolder;
        // No HTTP cache: a cached answer could be served without asking the server.
        if (!network_)
            network_ = std::make_shared<QNetworkAccessManager>();
        auto source = std::make_shared<IcsSubscriptionSource>(
            resolved.url, network_, clock_, options_.subscriptionTiming,
            cacheFolder + QStringLiteral("/copies"), logLine);
        if (options_.changed)
            QObject::connect(source.get(), &IcsSubscriptionSource::copyChanged, source.get(),
                             options_.changed);
        return source;
    }
    const QString& path = resolved.path;
    const IcsFileStamp::Clock fileClock =
        options_.fileClock ? options_.fileClock : IcsFileStamp::Clock(IcsFileStamp::systemClock);
    if (QFileInfo(path).isDir()) {
        const QString indexFolder = options_.folderIndexFolder.isEmpty()
                                        ? defaultFolderIndexFolder()
                                        : options_.folderIndexFolder;
        return std::make_shared<IcsFolderSource>(path, indexFolder, logLine, fileClock,
                                                 options_.watchFolder);
    }
    return std::make_shared<IcsFileSource>(path, logLine, fileClock);
}

CalendarSourceStatus IcsCalendarEventStore::statusOf(const QString& location,
                                                     const IcsSource& source,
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
    if (result) {
        status.eventCount = result->size();
        status.notice = source.notice();
    } else {
        status.failure = result.error();
    }
    status.lastFetched = source.lastGoodFetch();
    return status;
}

void IcsCalendarEventStore::log(const QString& message) const {
    logger_->logRepeating(message, clock_->now());
}

QString IcsCalendarEventStore::defaultFolderIndexFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/folders");
}

QString IcsCalendarEventStore::defaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/subscriptions");
}

} // namespace tavrin
