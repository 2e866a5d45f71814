#pragma once

#include "diagnostics/DebugSnapshot.h"
#include "model/TeachingAction.h"
#include "monitoring/AppEnvironment.h"
#include "monitoring/FailingCalendar.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>

namespace tavrin {

// The monitoring driver: loads today's lessons, recomputes the teaching action once a second,
// decides when an action deserves a banner, keeps the backup notifications in step with the
// lessons and publishes what the menu, the schedule panel and the tray label show.
// Used on the GUI thread only; every read of "now" goes through environment.dateProvider.
class LessonMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(tavrin::TeachingAction currentAction READ currentAction NOTIFY currentActionChanged)
    Q_PROPERTY(QList<tavrin::Lesson> lessons READ lessons NOTIFY lessonsChanged)
    Q_PROPERTY(std::optional<QString> lastErrorMessage READ lastErrorMessage NOTIFY
                   lastErrorMessageChanged)
    Q_PROPERTY(QList<tavrin::FailingCalendar> failingCalendars READ failingCalendars NOTIFY
                   failingCalendarsChanged)
    Q_PROPERTY(tavrin::DebugSnapshot debugSnapshot READ debugSnapshot NOTIFY debugSnapshotChanged)
    Q_PROPERTY(QString menuTitle READ menuTitle NOTIFY menuTitleChanged)
    Q_PROPERTY(bool readingCalendars READ isReadingCalendars NOTIFY readingCalendarsChanged)

public:
    // How old a successful load may be before the next tick loads again.
    static constexpr double lessonReloadInterval = 60;
    static QString loadFailedMessage() { return tr("Could not load today's lessons."); }
    // The caption when there is no calendar at all: what to do about it.
    static QString noCalendarMessage() {
        return tr("Could not load today's lessons. Add a calendar in Settings.");
    }

    // Stores the environment and sets the initial state; starts nothing.
    explicit LessonMonitor(AppEnvironment environment, QObject* parent = nullptr);

    // Each observable property emits its signal on every assignment; menuTitleChanged fires
    // when the label text changes, failingCalendarsChanged when the list changes.
    const TeachingAction& currentAction() const { return currentAction_; }
    const QList<Lesson>& lessons() const { return lessons_; }
    // The message of the last load when it failed as a whole.
    const std::optional<QString>& lastErrorMessage() const { return lastErrorMessage_; }
    // Whether the last load failed because there is no calendar at all (none listed, none
    // found) and no lesson of today came from elsewhere: a first run, to be invited to connect
    // one rather than shown an error. Changes with lastErrorMessage, before its signal.
    bool hasNoCalendar() const { return hasNoCalendar_; }
    // The calendar sources the last load could not read, in the order they were read, as the
    // calendar status board has them: also when the load itself succeeded with the other
    // calendars or with the manual lessons. A source keeps its "since" while it keeps failing;
    // once read again it leaves the list. Empty when the load read no calendar.
    const QList<FailingCalendar>& failingCalendars() const { return failingCalendars_; }
    // Built when asked for (the debug window, once a second while it is open), from the action
    // of the last tick: a quiet second builds it for nobody.
    const DebugSnapshot& debugSnapshot() const;
    const std::shared_ptr<AppSettings>& settings() const { return environment_.settings; }
    const std::shared_ptr<DebugLogService>& debugLogger() const { return environment_.debugLogger; }
    // The state of each calendar source after the last load (the settings window shows it).
    const std::shared_ptr<CalendarSourceStatusBoard>& calendarStatus() const {
        return environment_.calendarStatus;
    }
    // The clock every read of "now" goes through; views that tick read it too.
    const std::shared_ptr<const DateProviding>& dateProvider() const {
        return environment_.dateProvider;
    }
    // The backup plan in force, for the debug window.
    const std::shared_ptr<SystemNotificationScheduler>& systemNotificationScheduler() const {
        return environment_.systemNotificationScheduler;
    }
    QString menuTitle() const;
    // From start() until its first load lands: the panel says the calendars are being read.
    bool isReadingCalendars() const { return hasStarted_ && !firstLoadLanded_; }

    // Starts monitoring once: the first load and the timer at once, so that no alert waits for
    // that load; until it lands the lessons that need no calendar (the manual ones) are shown
    // and alerted, and ticks begin no other load. Finishes when the first load has landed.
    // Later calls do nothing.
    QCoro::Task<void> start();
    // Loads today's lessons now and recomputes the action; never fails towards the caller.
    QCoro::Task<void> reloadLessons();
    // A calendar brought other lessons: the next tick reloads instead of waiting for the reload
    // interval. Several calls before that tick cause one reload.
    void calendarChanged() { reloadAtNextTick_ = true; }
    // What the system's wake calls: loads today's lessons at once, then presents the state that
    // holds now, once (a state that passed while asleep is not owed). Returns at once.
    void systemWoke();
    // Shows a sample alert at once without touching the alert history: the join alert of the
    // first lesson still to start, or, when none is ahead, "Notification system check" without
    // a lesson (a lesson that began already would be told to start now).
    void testNotification();
    // The test alert for the first lesson still to start, or for none.
    static TeachingAction testAlert(const std::optional<Lesson>& first, Date now);
    // What a test alert says, in the teacher's language: its message, which stays English for
    // the log.
    static QString testAlertMessage(const TeachingAction& action);

    // The lesson in progress, else the next one, when it has a meeting link.
    std::optional<Lesson> joinableLesson() const;
    // Opens the lesson's meeting link with the environment's opener and tells done whether it
    // opened; a lesson without a safe link, or nothing to open links with, is a failure. A link
    // that opened counts the lesson as joined (AppEnvironment::lessonJoins).
    void join(const Lesson& lesson, LinkOpening::Done done = {});
    const std::shared_ptr<LessonJoins>& lessonJoins() const { return environment_.lessonJoins; }

    // With the setting remindsUntilJoined, the start-now reminder of a lesson with a meeting
    // link comes back once a minute of the lesson's first five (at +1 to +4 minutes) while the
    // lesson is neither joined through Tavrin nor its reminder closed.
    static constexpr double joinReminderInterval = 60;
    static constexpr double joinReminderSpan = 300;

    // Loads begun and not finished yet, so a simulation can let them complete between ticks.
    int pendingReloads() const { return pendingReloads_; }

    static QString formatCountdown(double seconds);
    // The states that deserve a banner: wrap-up, prepare, one-minute, join and start now.
    static bool isAlertWorthy(LessonState state);
    // "name|platform display name|start as whole seconds since 1970, truncated toward zero".
    static std::optional<QString> lessonIdentity(const std::optional<Lesson>& lesson);
    // "state raw value|identity" of the action's lesson, or else of its next lesson.
    static std::optional<QString> notificationKey(const TeachingAction& action, LessonState state);

signals:
    void currentActionChanged();
    void lessonsChanged();
    void lastErrorMessageChanged();
    void failingCalendarsChanged();
    void debugSnapshotChanged();
    void menuTitleChanged();
    void readingCalendarsChanged();

private:
    class PendingReload;

    // Whether two lessons have the same lessonIdentity.
    static bool sameIdentity(const std::optional<Lesson>& a, const std::optional<Lesson>& b);

    void heartbeat();
    void publishLoadedLessons(const QList<Lesson>& lessons);
    void publishLoadFailure(const Error& error);
    // The schedule's lessons that need no calendar, shown until the first load lands.
    void showLessonsAtHand();
    void landFirstLoad();
    // Takes the failing sources from the board; calendarsRead tells whether the load that just
    // finished published the board.
    void followFailingCalendars(bool calendarsRead);
    // Since when the source at location fails: as before while it was failing already, else now.
    Date failingSince(const QString& location) const;
    void refreshAction(bool shouldNotify);
    // Presents the lesson's start-now reminder again when its minute has come (see
    // joinReminderInterval).
    void repeatJoinReminder(const TeachingAction& action);
    // The lesson is joined: its backup notifications of joining and starting are not owed.
    void withdrawJoinBackups(const Lesson& lesson);
    bool shouldPresent(const TeachingAction& action) const;
    void updateDebugSnapshot(const TeachingAction& action);
    DebugSnapshot builtDebugSnapshot(const TeachingAction& action, Date time) const;
    std::optional<Lesson> firstLessonAhead() const;
    void setCurrentAction(const TeachingAction& action);
    void setLastErrorMessage(std::optional<QString> message);
    void log(const QString& message);
    // For the lines every load writes again (folded by the log while they repeat unchanged).
    void logRepeating(const QString& message);
    Date now() const { return environment_.dateProvider->now(); }

    AppEnvironment environment_;
    TeachingAction currentAction_;
    QList<Lesson> lessons_;
    std::optional<QString> lastErrorMessage_;
    bool hasNoCalendar_ = false;
    QList<FailingCalendar> failingCalendars_;
    // The snapshot, and what the next one is built from once asked for.
    mutable DebugSnapshot debugSnapshot_;
    mutable std::optional<std::pair<TeachingAction, Date>> debugSnapshotInput_;
    QString shownMenuTitle_;

    std::optional<TeachingAction> lastPresentedAction_;
    bool hasStarted_ = false;
    bool firstLoadLanded_ = false;
    std::optional<Date> lastLessonReloadDate_;
    bool reloadAtNextTick_ = false;
    std::optional<QString> lastCalendarReloadDescription_;
    int pendingReloads_ = 0;
    // The last minute of the lesson in progress (by identity) whose join reminder was presented
    // again.
    QHash<QString, int> joinRemindersRepeated_;
    // Numbers of the loads in the order they began, and of the last one applied.
    quint64 loadsBegun_ = 0;
    quint64 lastAppliedLoad_ = 0;
};

} // namespace tavrin
