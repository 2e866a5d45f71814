#include "platform/calendar/DesktopCalendarService.h"

#include "calendar/sources/CalendarSourceLocations.h"
#include "platform/calendar/linux/EdsCalendarRegistry.h"
#include "platform/calendar/linux/EdsCalendarSource.h"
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
    return info == calendars.cend() ? nullptr : &*info;
}

// libecal answers on the GLib main context: only Qt's GLib event dispatcher runs it.
bool runsGlibLoop() {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

struct DesktopCalendarService::Parts {
    std::shared_ptr<DebugLogService> logger;
    std::shared_ptr<const DateProviding> clock;
    std::function<void()> changed;
    std::unique_ptr<EdsCalendarRegistry> registry;
    QHash<QString, std::weak_ptr<EdsCalendarSource>> calendars;

    void log(const QString& message, bool repeating = true) const {
        if (repeating)
            logger->logRepeating(message, clock->now());
        else
            logger->log(message, clock->now());
    }

    void notify() const {
        if (changed)
            changed();
    }

    // Each calendar still read takes the registry's new description of it.
    void describeAgain() {
        for (const EdsCalendarInfo& info : registry->calendars()) {
            if (const auto calendar = calendars.value(info.uid).lock())
                calendar->update(registry->source(info.uid), info);
        }
    }
};

DesktopCalendarService::DesktopCalendarService(std::shared_ptr<DebugLogService> logger,
                                               std::shared_ptr<const DateProviding> clock,
                                               std::function<void()> changed)
    : parts_(std::make_unique<Parts>()) {
    parts_->logger = std::move(logger);
    parts_->clock = std::move(clock);
    parts_->changed = std::move(changed);
    if (!runsGlibLoop()) {
        parts_->log(QStringLiteral("evolution calendars not read: the event loop is not GLib's "
                                   "(QT_NO_GLIB?), so local calendars are read as files"));
        return;
    }
    Parts* parts = parts_.get();
    parts_->registry = std::make_unique<EdsCalendarRegistry>(
        [parts](const QString& line) { parts->log(line, false); });
    QObject::connect(parts_->registry.get(), &EdsCalendarRegistry::calendarsChanged,
                     parts_->registry.get(), [parts] {
                         parts->describeAgain();
                         parts->notify();
                     });
    QObject::connect(parts_->registry.get(), &EdsCalendarRegistry::reconnected,
                     parts_->registry.get(), [parts] {
                         for (const auto& weak : std::as_const(parts->calendars)) {
                             if (const auto calendar = weak.lock())
                                 calendar->reconnect();
                         }
                     });
}

DesktopCalendarService::~DesktopCalendarService() = default;

QStringList DesktopCalendarService::sourcesWith(const QStringList& configured) const {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!parts_->registry || !parts_->registry->isKnown())
        return calendarSourcesOnThisMachine(
            configured, dataHome,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // The service reads its local calendars itself: their files are not read a second time,
    // and one listed by its file as well is read as that file only.
    QStringList sources = configuredCalendarSources(configured);
    for (const EdsCalendarInfo& info : parts_->registry->calendars()) {
        const QString location = evolutionPrefix + info.uid;
        // The local backend keeps a calendar in evolution/calendar/<uid>, "system" for the
        // system calendar.
        const QString folder =
            info.uid == QLatin1String("system-calendar") ? QStringLiteral("system") : info.uid;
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
    EdsCalendarRegistry* registry = parts_->registry.get();
    if (!registry || registry->isSettled())
        co_return;
    co_await qCoro(registry, &EdsCalendarRegistry::settledChanged,
                   EdsCalendarSource::deadline + std::chrono::seconds(1));
}

std::shared_ptr<IcsSource> DesktopCalendarService::sourceFor(const QString& location) {
    if (!location.startsWith(evolutionPrefix) || !parts_->registry)
        return nullptr;
    const QString uid = location.mid(evolutionPrefix.size());
    if (auto kept = parts_->calendars.value(uid).lock())
        return kept;
    ESource* source = parts_->registry->source(uid);
    const EdsCalendarInfo* info = calendarOf(parts_->registry->calendars(), uid);
    if (!source || !info)
        return nullptr;
    Parts* parts = parts_.get();
    auto calendar = std::make_shared<EdsCalendarSource>(
        source, *info,
        [parts](const QString& line, bool repeating) { parts->log(line, repeating); },
        [parts] { parts->notify(); });
    parts_->calendars.insert(uid, calendar);
    return calendar;
}

void DesktopCalendarService::describe(const QString& location, CalendarSourceStatus& status) const {
    if (!location.startsWith(evolutionPrefix) || !parts_->registry)
        return;
    const EdsCalendarInfo* info =
        calendarOf(parts_->registry->calendars(), location.mid(evolutionPrefix.size()));
    if (!info)
        return;
    status.kind = CalendarSourceStatus::Kind::evolution;
    status.name = info->name;
    status.account = info->account;
    status.colour = info->colour;
}

} // namespace tavrin
