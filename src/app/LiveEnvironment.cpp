/*
 * Builds the running application's AppEnvironment by creating each service and handing it to those
 * that need it. The order of creation matters: the clock comes first, then the settings, then the
 * log that the startup reports and later services write to. The two addLive functions take what
 * they need from the environment itself, so its clock, log and settings must be set before they
 * are called. One clock is shared by all of these services, and callbacks hold shared pointers
 * rather than the environment, which is returned to the caller.
 */
#include "app/LiveEnvironment.h"

#include "calendar/sources/CalDavDiscovery.h"
#include "model/SystemDateProvider.h"
#include "model/SystemZone.h"
#include "monitoring/LoggingCalDavPasswords.h"
#include "monitoring/LoggingLinkOpener.h"
#include "monitoring/MeetingLinkOpener.h"
#include "monitoring/WorkflowTransitionScheduler.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "platform/credentials/CalDavPasswordsFactory.h"
#include "platform/files/DataFileLocator.h"
#include "platform/links/LinkOpenerFactory.h"
#include "platform/notifications/NotificationCenterFactory.h"
#include "platform/power/SystemSleepWatcher.h"
#include "platform/sound/SystemSoundPlayer.h"
#include "sources/LessonSourceChain.h"
#include "ui/banner/FloatingBannerPresenter.h"
#include "ui/windows/UserManualPDF.h"

#include <QApplication>
#include <QTextStream>

namespace tavrin {

namespace {

// The shipped chime under the install prefix; empty (the copy built into the program) in a
// build tree. Logs where the data files were found, so a broken install shows in the log.
QString shippedChime(DebugLogService& logger, Date now) {
    // The manual is looked up only for the log line; the chime's path is the one result.
    const auto dataFiles = DataFileLocator::forExecutableIn(QApplication::applicationDirPath());
    const auto chime = dataFiles.find(SystemSoundPlayer::soundName + QStringLiteral(".wav"));
    const auto manual = dataFiles.find(UserManualPDF::fileName);
    logger.log(QStringLiteral("data files manual=%1 sound=%2")
                   .arg(manual.value_or(QStringLiteral("missing")),
                        chime.value_or(QStringLiteral("built-in"))),
               now);
    return chime.value_or(QString());
}

IcsCalendarEventStore::Options calendarOptions(const AppEnvironment& environment) {
    IcsCalendarEventStore::Options options;
    options.statusBoard = environment.calendarStatus;
    // The settings are captured as a shared pointer and asked on each call, so a later change to
    // the calendars in use counts without rebuilding the store.
    options.usedForLessons = [settings = environment.settings](const QString& location) {
        return settings->usesForLessons(location);
    };
    options.changed = [changes = environment.calendarChanges] { changes->notify(); };
    options.calDavPasswords = environment.calDavPasswords;
    return options;
}

// A run from a build tree says what starts at login: the installed tray app, or nothing,
// never the development build.
void reportLoginItemOfABuildTree(const LaunchAtLogin& launchAtLogin, const AppSettings& settings,
                                 DebugLogService& logger, Date now) {
    // Silent unless start at login is on and the program runs from a build tree.
    if (!settings.startAtLogin() || !LaunchAtLogin::isBuildTree(QApplication::applicationDirPath()))
        return;
    // An empty path means nothing starts at login; both the log and the terminal message turn on
    // it.
    const QString& starts = launchAtLogin.executablePath();
    logger.log(
        QStringLiteral("login item from a build tree starts=%1")
            .arg(starts.isEmpty() ? QStringLiteral("none") : DebugLogService::quoted(starts)),
        now);
    QTextStream(stderr) << (starts.isEmpty()
                                ? QStringLiteral("tavrin: run from a build tree, so nothing starts "
                                                 "at login (install Tavrin for that)\n")
                                : QStringLiteral("tavrin: run from a build tree; at login the "
                                                 "installed %1 starts\n")
                                      .arg(starts));
}

} // namespace

AppEnvironment liveEnvironment() {
    const auto clock = std::make_shared<SystemDateProvider>();
    const SystemZone system = SystemZone::current();
    const QTimeZone& zone = system.zone();
    AppEnvironment environment;

    // QSettings in the native format under the application's names:
    // $XDG_CONFIG_HOME/Tavrin/Tavrin.conf.
    const auto userDefaults = std::make_shared<QSettings>();
    // Shared by the settings and the build tree report below, so both speak of the same login
    // item.
    const auto launchAtLogin = std::make_shared<LaunchAtLogin>();
    environment.settings = std::make_shared<AppSettings>(userDefaults, launchAtLogin, clock);

    environment.debugLogger =
        std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder());
    reportLoginItemOfABuildTree(*launchAtLogin, *environment.settings, *environment.debugLogger,
                                clock->now());
    if (!system.warning().isEmpty())
        environment.debugLogger->log(system.warning(), clock->now());
    // The settings are made before the log exists, so their notice of preserved manual lessons is
    // fetched and logged here.
    if (const QString preserved = environment.settings->preservedManualLessonsPath();
        !preserved.isEmpty())
        environment.debugLogger->log(AppSettings::preservedManualLessonsLogMessage(preserved),
                                     clock->now());
    // Must come before the next two calls, which read the clock from the environment.
    // addLiveCalDav() must in turn precede addLiveCalendars(), whose calendarOptions() copies the
    // password service; in the other order the store would get a null one.
    environment.dateProvider = clock;
    addLiveCalDav(environment);
    addLiveCalendars(environment, zone);

    // Each link tried (the meeting application's, then the web link) is logged with its outcome.
    environment.linkOpener = std::make_shared<MeetingLinkOpener>(
        std::make_shared<LoggingLinkOpener>(LinkOpenerFactory::create(), environment.debugLogger,
                                            clock, LoggingLinkOpener::joinLinkLabel),
        LinkOpenerFactory::schemeHandlers(), environment.settings);
    // Building the sound player runs shippedChime(), so the line about the data files is logged at
    // this point.
    const auto presenter = std::make_shared<FloatingBannerPresenter>(
        std::make_unique<SystemSoundPlayer>(environment.debugLogger, clock, &QApplication::beep,
                                            shippedChime(*environment.debugLogger, clock->now())),
        environment.debugLogger, environment.settings, clock, environment.linkOpener);
    presenter->setLessonJoins(environment.lessonJoins);
    environment.notificationPresenter = presenter;
    environment.scheduler = std::make_shared<WorkflowTransitionScheduler>(clock);
    environment.systemNotificationScheduler = std::make_shared<SystemNotificationScheduler>(
        NotificationCenterFactory::create(environment.debugLogger, clock, zone),
        environment.debugLogger, clock, zone, SystemNotificationScheduler::bannerFirstDelay);
    // Only created here; TavrinApplication sets the callback that tells the driver of a wake.
    environment.sleepWatching =
        std::make_shared<SystemSleepWatcher>(environment.debugLogger, clock);
    environment.workflowEngine = std::make_shared<LessonWorkflowEngine>(clock);
    const QString stateHome = DebugLogService::defaultLibraryFolder();
    // Without a state folder the path stays empty, rather than being derived from an empty folder
    // name.
    environment.presentedAlerts = std::make_shared<PresentedAlerts>(
        stateHome.isEmpty() ? QString() : PresentedAlerts::defaultFilePath(stateHome));
    return environment;
}

// Needs debugLogger and dateProvider set, as the wrapper is given both.
void addLiveCalDav(AppEnvironment& environment) {
    // What becomes of each change is logged, by the account's key only.
    environment.calDavPasswords = std::make_shared<LoggingCalDavPasswords>(
        makeCalDavPasswords(), environment.debugLogger, environment.dateProvider);
    environment.calDavAccounts =
        std::make_shared<CalDavDiscovery>(std::make_shared<QNetworkAccessManager>());
}

std::shared_ptr<IcsCalendarEventStore> addLiveCalendars(AppEnvironment& environment,
                                                        const QTimeZone& zone) {
    // A copy of the pointer, so that the callbacks below can own the clock and outlive this call.
    const std::shared_ptr<const DateProviding> clock = environment.dateProvider;
    // The list is taken in afresh before each load, so a hand edit of the file counts too. The
    // desktop's calendars (Evolution Data Server's) are followed live: a change there brings
    // a reload at the next tick.
    const auto desktopCalendars = std::make_shared<DesktopCalendarService>(
        environment.debugLogger, clock,
        [changes = environment.calendarChanges] { changes->notify(); });
    const auto eventStore = CalendarStoreFactory::create(
        [settings = environment.settings, logger = environment.debugLogger, clock,
         desktopCalendars] {
            // This runs before every load, so the same message can come up again and again; hence
            // logRepeating() rather than log(). The refresh must precede calendarSources() below,
            // or a hand edit would wait for the following load.
            if (const QString kept = settings->refreshCalendarSources(); !kept.isEmpty())
                logger->logRepeating(kept, clock->now());
            return desktopCalendars->sourcesWith(settings->calendarSources());
        },
        zone, clock, environment.debugLogger, calendarOptions(environment),
        CalendarStoreFactory::FolderWatching::writes, desktopCalendars);
    // This only marks the store; the servers are asked at its next read. A caller that wants fresh
    // lessons now must also start a reload, as TavrinApplication::reloadLessons() does right after
    // it.
    environment.fetchCalendarsAgain = [eventStore] { eventStore->refreshAtNextRead(); };
    // The chain reads the same store that the callback above marks, so a requested fetch reaches
    // the schedule. Only the chain's schedule is kept.
    environment.scheduleStore =
        LessonSourceChain::build(eventStore, environment.settings, clock, zone,
                                 environment.debugLogger, {}, environment.calendarStatus)
            .schedule;
    return eventStore;
}

} // namespace tavrin
