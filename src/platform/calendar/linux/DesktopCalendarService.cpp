/*
 * Offers the desktop's calendars through a module loaded in the background, and falls back to
 * reading local calendar files while that module or its registry answer is absent. The constructor
 * starts the loader only on a GLib event loop; the other methods ask the loader for the service
 * anew on each call, so their answers can change once it loads. Callers that need the final list
 * await settled() before asking for the sources. Locations with the "evolution:" prefix belong to
 * the service, and the rest of such a location is the calendar's uid.
 */
#include "platform/calendar/DesktopCalendarService.h"

#include "calendar/sources/CalendarSourceLocations.h"
#include "platform/calendar/linux/EdsCalendarsLoader.h"
#include "platform/calendar/linux/EvolutionLocalCalendars.h"

#include <QAbstractEventDispatcher>
#include <QCoroSignal>
#include <QHash>
#include <QStandardPaths>

namespace tavrin {

namespace {

const QString evolutionPrefix = QStringLiteral("evolution:");

// The registry's calendar of uid, or null.
const EdsCalendarInfo* calendarOf(const QList<EdsCalendarInfo>& calendars, const QString& uid) {
    const auto info = std::find_if(calendars.cbegin(), calendars.cend(),
                                   [&](const EdsCalendarInfo& each) { return each.uid == uid; });
    // The pointer leads into the list passed in, so it is valid only while that list exists and
    // stays unchanged.
    return info == calendars.cend() ? nullptr : &*info;
}

// libecal answers on the GLib main context: only Qt's GLib event dispatcher runs it.
bool runsGlibLoop() {
    // There is no dispatcher before the application object exists, which counts as not running
    // GLib's loop.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

// The loader's hooks point back into this struct. The loader is declared last, so it is destroyed
// first, while the logger, the clock and the callback its hooks use still exist.
struct DesktopCalendarService::Parts {
    std::shared_ptr<DebugLogService> logger;
    std::shared_ptr<const DateProviding> clock;
    std::function<void()> changed;
    std::unique_ptr<EdsCalendarsLoader> loader;

    void log(const QString& message, bool repeating) const {
        if (repeating)
            logger->logRepeating(message, clock->now());
        else
            logger->log(message, clock->now());
    }

    // The service's calendars, once its module is loaded.
    EdsCalendars* calendars() const { return loader ? loader->calendars() : nullptr; }
};

DesktopCalendarService::DesktopCalendarService(std::shared_ptr<DebugLogService> logger,
                                               std::shared_ptr<const DateProviding> clock,
                                               std::function<void()> changed)
    : parts_(std::make_unique<Parts>()) {
    parts_->logger = std::move(logger);
    parts_->clock = std::move(clock);
    parts_->changed = std::move(changed);
    // Returning here leaves the loader null, which the other methods read as no service: settled()
    // finishes at once and sourcesWith() uses the files.
    if (!runsGlibLoop()) {
        parts_->log(QStringLiteral("evolution calendars not read: the event loop is not GLib's "
                                   "(QT_NO_GLIB?), so local calendars are read as files"),
                    true);
        return;
    }
    // The hooks capture this plain pointer, not the service object; it stays valid because the
    // struct is on the heap and owns the loader.
    Parts* parts = parts_.get();
    parts_->loader = std::make_unique<EdsCalendarsLoader>(
        EdsCalendarsLoader::moduleFolders(),
        EdsCalendars::Hooks{
            [parts](const QString& line, bool repeating) { parts->log(line, repeating); },
            [parts] {
                if (parts->changed)
                    parts->changed();
            },
            {}});
}

DesktopCalendarService::~DesktopCalendarService() = default;

QStringList DesktopCalendarService::sourcesWith(const QStringList& configured) const {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const EdsCalendars* service = parts_->calendars();
    // A loaded module is not enough: until the registry has answered, its list may be incomplete,
    // so the files are used instead.
    if (!service || !service->isKnown())
        return calendarSourcesOnThisMachine(
            configured, dataHome,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // The service reads its local calendars itself: their files are not read a second time,
    // and one listed by its file as well is read as that file only.
    QStringList sources = configuredCalendarSources(configured);
    for (const EdsCalendarInfo& info : service->calendars()) {
        const QString location = evolutionPrefix + info.uid;
        // The local backend keeps a calendar in evolution/calendar/<uid>, "system" for the
        // system calendar.
        const QString folder =
            info.uid == QLatin1String("system-calendar") ? QStringLiteral("system") : info.uid;
        // For example, with the uid "system-calendar" and the backend "local", a configured
        // evolution/calendar/system/calendar.ics under dataHome keeps "evolution:system-calendar"
        // off the list. Calendars of other backends are not compared with files.
        const bool listedAsFile =
            info.backend == QLatin1String("local") &&
            sources.contains(dataHome + QStringLiteral("/evolution/calendar/") + folder +
                             QStringLiteral("/calendar.ics"));
        if (!listedAsFile && !sources.contains(location))
            sources.append(location);
    }
    return sources;
}

QCoro::Task<void> DesktopCalendarService::settled() {
    EdsCalendarsLoader* loader = parts_->loader.get();
    // The check must come before the wait, since the loader emits its signal only once and a later
    // wait would run to its time limit.
    if (!loader || loader->isSettled())
        co_return;
    // The wait ends with the signal or after 11 seconds, the 10 second deadline plus one, so that
    // a call that uses its full deadline can still report first. Both endings are treated alike.
    co_await qCoro(loader, &EdsCalendarsLoader::settledChanged,
                   EdsCalendars::deadline + std::chrono::seconds(1));
}

std::shared_ptr<IcsSource> DesktopCalendarService::sourceFor(const QString& location) {
    EdsCalendars* service = parts_->calendars();
    if (!location.startsWith(evolutionPrefix) || !service)
        return nullptr;
    // The prefix is cut off before the lookup: "evolution:abc" asks the service for "abc".
    return service->sourceFor(location.mid(evolutionPrefix.size()));
}

void DesktopCalendarService::describe(const QString& location, CalendarSourceStatus& status) const {
    const EdsCalendars* service = parts_->calendars();
    if (!location.startsWith(evolutionPrefix) || !service)
        return;
    const EdsCalendarInfo* info =
        calendarOf(service->calendars(), location.mid(evolutionPrefix.size()));
    // A uid the registry does not list leaves the status untouched, as a foreign location does.
    if (!info)
        return;
    status.kind = CalendarSourceStatus::Kind::evolution;
    status.name = info->name;
    status.account = info->account;
    status.colour = info->colour;
}

} // namespace tavrin
