/*
 * Drives the teaching day: it loads the lessons, has the workflow engine turn them and the present
 * time into an action, and presents the alerts that action calls for. start() begins the first
 * load and the tick; heartbeat() then begins another load or just calls refreshAction(), which
 * publishes the action and decides on banners. Loads are coroutines that may overlap or outlive
 * the driver, so they carry a number and check a QPointer after waiting. These paths share
 * lessons_, currentAction_ and the record of presented alerts.
 */
#include "monitoring/LessonMonitor.h"

#include "model/JoinLink.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The test alert's message when no lesson is ahead; the log and the CLI keep it in English.
const char* const noLessonTestMessage =
    QT_TRANSLATE_NOOP("tavrin::LessonMonitor", "Notification system check");

std::optional<QString> lessonDescription(const std::optional<Lesson>& lesson) {
    if (!lesson)
        return std::nullopt;
    return lesson->studentName + QStringLiteral(" (") + displayName(lesson->platform) +
           QStringLiteral(")");
}

} // namespace

// scheduled and teaching change the action on show but bring no banner through shouldPresent().
// The repeated join reminder, which can come during teaching, does not pass this test.
bool LessonMonitor::isAlertWorthy(LessonState state) {
    switch (state) {
    case LessonState::wrapUp:
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
    case LessonState::startNow:
        return true;
    case LessonState::scheduled:
    case LessonState::teaching:
        return false;
    // The workflow engine never gives these two: only `tavrin-cli banner --state` draws them.
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return false;
}

// Counts one load as pending for its whole life, also when it ends early; the count is left
// alone when the driver is gone by then.
class LessonMonitor::PendingReload {
public:
    explicit PendingReload(LessonMonitor* driver)
        : driver_(driver) {
        ++driver->pendingReloads_;
    }
    // A copy would lower the count twice for one load.
    PendingReload(const PendingReload&) = delete;
    PendingReload& operator=(const PendingReload&) = delete;
    ~PendingReload() {
        if (driver_)
            --driver_->pendingReloads_;
    }

private:
    QPointer<LessonMonitor> driver_;
};

LessonMonitor::LessonMonitor(AppEnvironment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment)) {
    if (!environment_.presentedAlerts)
        environment_.presentedAlerts = std::make_shared<PresentedAlerts>();
    const Date constructed = now();
    currentAction_ = TeachingAction::idle(constructed, std::nullopt);
    debugSnapshot_.currentTime = constructed;
    debugSnapshot_.countdownDescription = QStringLiteral("None");
    debugSnapshot_.engineState = LessonState::scheduled;
    debugSnapshot_.loadedLessonCount = 0;
    debugSnapshot_.logPath = environment_.debugLogger->logPath();
    // menuTitle() reads currentAction_, so the idle action is set first. The title is recorded
    // without a signal, as the value later titles are compared with.
    shownMenuTitle_ = menuTitle();
    if (!environment_.lessonJoins)
        environment_.lessonJoins = std::make_shared<LessonJoins>();
    connect(environment_.lessonJoins.get(), &LessonJoins::joined, this,
            &LessonMonitor::withdrawJoinBackups);
}

QCoro::Task<void> LessonMonitor::start() {
    if (hasStarted_)
        co_return;
    // Set before any wait, so a second start() during the first load returns at once instead of
    // starting a second tick.
    hasStarted_ = true;
    log(QStringLiteral("app started"));
    const QPointer<LessonMonitor> self(this);
    // The clock ticks while the first load reads: a slow calendar delays no alert.
    QCoro::Task<void> firstLoad = reloadLessons();
    // The load runs at once up to its first real wait. A store that answers without waiting has
    // landed by now, and no reading state is announced.
    if (!firstLoadLanded_) {
        emit readingCalendarsChanged();
        showLessonsAtHand();
    }
    // A named callback: GCC 12 may destroy temporaries in a coroutine body twice.
    std::function<void()> tick = [self] {
        if (self)
            self->heartbeat();
    };
    environment_.scheduler->start(std::move(tick));
    co_await std::move(firstLoad);
}

// Shows lessons the store already holds while the first load reads. This does not count as a load:
// the reload date, error and description stay as they are, and publishLoadedLessons() later
// replaces the list.
void LessonMonitor::showLessonsAtHand() {
    const std::optional<QList<Lesson>> atHand = environment_.scheduleStore->lessonsAtHand();
    if (!atHand || atHand->isEmpty())
        return;
    lessons_ = *atHand;
    emit lessonsChanged();
    refreshAction(true);
}

// Called after a failed load as well as a good one; otherwise heartbeat() would stay in its first
// branch and never begin another load.
void LessonMonitor::landFirstLoad() {
    if (firstLoadLanded_)
        return;
    firstLoadLanded_ = true;
    emit readingCalendarsChanged();
}

void LessonMonitor::heartbeat() {
    // The first load still reads: the tick moves the action on, with the lessons at hand.
    if (!firstLoadLanded_) {
        refreshAction(true);
        return;
    }
    // Only a successful load sets lastLessonReloadDate_. Once the interval since the last good
    // load has passed, a failed load is therefore tried again at the next tick, not a whole
    // interval later.
    const Date current = now();
    if (!reloadAtNextTick_ && lastLessonReloadDate_ &&
        current - *lastLessonReloadDate_ < lessonReloadInterval) {
        refreshAction(true);
        return;
    }
    // Cleared before the load begins, so a request that comes while it reads is kept for a later
    // tick.
    reloadAtNextTick_ = false;
    // Runs on by itself; the reload recomputes when it finishes. One that waits for a calendar
    // leaves the action to move on with the lessons at hand meanwhile.
    const QCoro::Task<void> reload = reloadLessons();
    // A load that finished without waiting has already refreshed the action itself.
    if (!reload.isReady())
        refreshAction(true);
}

QCoro::Task<void> LessonMonitor::reloadLessons() {
    // The frame keeps the services it waits on alive even if the driver goes away meanwhile.
    const QPointer<LessonMonitor> self(this);
    const PendingReload pending(this);
    const std::shared_ptr<LessonScheduleProviding> store = environment_.scheduleStore;
    const std::shared_ptr<SystemNotificationScheduler> backup =
        environment_.systemNotificationScheduler;
    // Read before the load, so that a different count afterwards shows the board was published in
    // between.
    const quint64 boardPublished = environment_.calendarStatus->publications();
    // Numbers rise in the order loads begin. If load 1 is slow and load 2 lands first,
    // lastAppliedLoad_ is 2 and load 1 is dropped, as 1 < 2. When they land in order, both are
    // applied.
    const quint64 load = ++loadsBegun_;

    const LessonsResult result = co_await store->lessonsForToday();
    // The driver may be destroyed during the wait, so no member is touched before this check.
    if (!self)
        co_return;
    // Loads may overlap (the minute's and the teacher's): one begun before the last applied
    // one is out of date.
    if (load < lastAppliedLoad_) {
        log(QStringLiteral("calendar reload dropped: a newer load finished first"));
        co_return;
    }
    lastAppliedLoad_ = load;
    // First, so that whoever follows the load's error finds the calendars' state current.
    followFailingCalendars(environment_.calendarStatus->publications() != boardPublished);
    // A failure leaves lessons_ as it was, and the refresh goes on with the lessons of the last
    // good load.
    if (!result) {
        publishLoadFailure(result.error());
        landFirstLoad();
        refreshAction(true);
        co_return;
    }
    publishLoadedLessons(*result);
    landFirstLoad();
    // The backups are handed over before the refresh, so that when refreshAction() presents an
    // alert, its withdrawal follows the scheduling and not the reverse. Another load may replace
    // lessons_ during this wait; the refresh then uses the newer list.
    co_await backup->scheduleBackupNotifications(lessons_);
    if (!self)
        co_return;
    refreshAction(true);
}

// Begins a load whatever the reload interval says. If one is already running, the load numbers
// decide which result stands.
void LessonMonitor::systemWoke() {
    log(QStringLiteral("system woke"));
    // Runs on by itself; the reload recomputes when it finishes, as a tick after a suspend does.
    reloadLessons();
}

void LessonMonitor::publishLoadedLessons(const QList<Lesson>& lessons) {
    lessons_ = lessons;
    emit lessonsChanged();
    // Set before setLastErrorMessage(), whose signal is the one sent after this change; a listener
    // then reads both values in agreement. publishLoadFailure() keeps the same order.
    hasNoCalendar_ = false;
    setLastErrorMessage(std::nullopt);
    lastLessonReloadDate_ = now();
    const qsizetype count = lessons_.size();
    lastCalendarReloadDescription_ =
        count == 0 ? QStringLiteral("No lessons found today")
                   : QStringLiteral("Loaded %1 lesson(s) for today").arg(count);
    logRepeating(QStringLiteral("calendar reload success lessons=%1 window=today").arg(count));
}

void LessonMonitor::publishLoadFailure(const Error& error) {
    hasNoCalendar_ = error.kind() == Error::Kind::noCalendar;
    setLastErrorMessage(hasNoCalendar_ ? noCalendarMessage() : loadFailedMessage());
    lastCalendarReloadDescription_ = QStringLiteral("Calendar reload failed");
    logRepeating(QStringLiteral("calendar reload failed error=") + error.localizedDescription());
}

void LessonMonitor::followFailingCalendars(bool calendarsRead) {
    // A load that read no calendar (none is listed) left the board as an older load had it.
    QList<FailingCalendar> failing;
    if (calendarsRead) {
        for (const CalendarSourceStatus& status : environment_.calendarStatus->statuses()) {
            // A calendar that answers with its last good day still fails while it cannot be
            // read afresh.
            if (status.failed())
                failing.append({status, failingSince(status.location)});
        }
    }
    // Start times carried over by failingSince() make an unchanged failure compare equal, so the
    // signal is sent when a status or the set of failing calendars changes and not at every load.
    if (failing == failingCalendars_)
        return;
    failingCalendars_ = std::move(failing);
    emit failingCalendarsChanged();
}

// Looks in the previous list, which must therefore not be replaced until the new one is complete.
// A calendar that fails at 9:00 and again at 9:01 keeps 9:00; after a good load it is gone from
// the list, and a later failure gets a new time.
Date LessonMonitor::failingSince(const QString& location) const {
    for (const FailingCalendar& calendar : failingCalendars_) {
        if (calendar.status.location == location)
            return calendar.since;
    }
    return now();
}

// Computes the action for the present moment and publishes it. With shouldNotify it also presents
// a banner, provided the state or lesson has changed and this alert was not presented before.
void LessonMonitor::refreshAction(bool shouldNotify) {
    const TeachingAction fresh = environment_.workflowEngine->action(lessons_, now());
    // Compared here because setCurrentAction() overwrites the former action.
    const bool same =
        fresh.state == currentAction_.state && sameIdentity(fresh.lesson, currentAction_.lesson);
    setCurrentAction(fresh);
    updateDebugSnapshot(fresh);
    // Stands before the test for sameness, since the reminder is due while state and lesson stay
    // unchanged.
    if (shouldNotify)
        repeatJoinReminder(fresh);
    if (!shouldNotify || same || !shouldPresent(fresh))
        return;
    log(QStringLiteral("notification should fire state=") + rawValue(fresh.state) +
        QStringLiteral(" message=") + DebugLogService::quoted(fresh.message));
    environment_.notificationPresenter->present(fresh);
    lastPresentedAction_ = fresh;
    // shouldPresent() has made sure that one of the two lessons is there. The current one goes
    // first, as in notificationKey(), so key and end time belong to the same lesson.
    const Lesson& alerted = fresh.lesson ? *fresh.lesson : *fresh.nextLesson;
    environment_.presentedAlerts->insert(*notificationKey(fresh, fresh.state), alerted.endTime(),
                                         now());
    // Runs on by itself: the banner stands for the backup of the same alert.
    environment_.systemNotificationScheduler->withdrawBackup(alerted, fresh.state);
    // Updated a second time because the alert is now recorded: it moves from the next notification
    // to the last one in the snapshot.
    updateDebugSnapshot(fresh);
}

void LessonMonitor::repeatJoinReminder(const TeachingAction& action) {
    if (!environment_.settings || !environment_.settings->remindsUntilJoined())
        return;
    if (action.state != LessonState::startNow && action.state != LessonState::teaching)
        return;
    const std::optional<Lesson>& lesson = action.lesson;
    if (!lesson || !lesson->joinURL)
        return;
    const double elapsed = now() - lesson->startTime;
    // Nothing repeats in the first interval after the start, nor from joinReminderSpan on.
    if (!(elapsed >= joinReminderInterval && elapsed < joinReminderSpan))
        return;
    if (environment_.lessonJoins->hasJoined(*lesson) ||
        environment_.lessonJoins->reminderClosed(*lesson))
        return;
    // Counts the full intervals since the start: with an interval of 60 s, 125 s gives 2.
    const int minute = static_cast<int>(elapsed / joinReminderInterval);
    const QString identity = *lessonIdentity(lesson);
    // Only the lesson in progress matters: the others' minutes are forgotten.
    joinRemindersRepeated_.removeIf([&](const auto& entry) { return entry.key() != identity; });
    // A lesson without an entry starts at 0, and the range check above makes minute at least 1, so
    // its first reminder is due. Further ticks in the same interval stop here, and intervals
    // passed over, as during a suspend, bring one reminder and not several.
    int& repeated = joinRemindersRepeated_[identity];
    if (repeated >= minute)
        return;
    repeated = minute;
    // Built as startNow even when the engine has moved on to teaching. It goes straight to the
    // presenter, because the record of presented alerts would let this state through just once per
    // lesson.
    TeachingAction reminder{LessonState::startNow,
                            lesson,
                            action.nextLesson,
                            QStringLiteral("START NOW"),
                            TeachingActionPriority::urgent,
                            now(),
                            lesson->startTime + joinReminderSpan};
    log(QStringLiteral("join reminder repeats minute=%1 student=").arg(minute) +
        DebugLogService::quoted(lesson->studentName));
    environment_.notificationPresenter->present(reminder);
    lastPresentedAction_ = reminder;
}

// Withdraws the two alerts that call the teacher into the meeting; backups for the lesson's other
// states stay.
void LessonMonitor::withdrawJoinBackups(const Lesson& lesson) {
    // Run on by themselves.
    environment_.systemNotificationScheduler->withdrawBackup(lesson, LessonState::joinPlatform);
    environment_.systemNotificationScheduler->withdrawBackup(lesson, LessonState::startNow);
}

bool LessonMonitor::shouldPresent(const TeachingAction& action) const {
    // The state is checked first: most seconds are calm, and the key is text to build.
    if (!isAlertWorthy(action.state) || (!action.lesson && !action.nextLesson))
        return false;
    // Each state of each lesson is alerted once, however the clock moves and across restarts.
    return !environment_.presentedAlerts->contains(*notificationKey(action, action.state));
}

// Stores the input alone. The texts are built when debugSnapshot() is next called, so a tick that
// nobody reads costs little.
void LessonMonitor::updateDebugSnapshot(const TeachingAction& action) {
    debugSnapshotInput_.emplace(action, now());
    emit debugSnapshotChanged();
}

// Builds from the stored input once and then returns the same snapshot until the next update.
// Action and time are those of the update, while the lesson count and last presented alert are
// read at the call.
const DebugSnapshot& LessonMonitor::debugSnapshot() const {
    if (debugSnapshotInput_) {
        debugSnapshot_ =
            builtDebugSnapshot(debugSnapshotInput_->first, debugSnapshotInput_->second);
        debugSnapshotInput_.reset();
    }
    return debugSnapshot_;
}

DebugSnapshot LessonMonitor::builtDebugSnapshot(const TeachingAction& action, Date time) const {
    DebugSnapshot snapshot;
    snapshot.currentTime = time;
    snapshot.currentLessonDescription = lessonDescription(action.lesson);
    snapshot.nextLessonDescription = lessonDescription(action.nextLesson);
    snapshot.engineState = action.state;
    if (action.nextTransitionDate) {
        // A transition already past counts as 0 seconds, not as a negative time.
        const double seconds = std::max(*action.nextTransitionDate - snapshot.currentTime, 0.0);
        snapshot.secondsUntilNextEvent = seconds;
        snapshot.countdownDescription = formatCountdown(seconds);
    } else {
        snapshot.countdownDescription = QStringLiteral("None");
    }
    if (lastPresentedAction_)
        snapshot.lastNotificationDescription = lastPresentedAction_->message;
    if (shouldPresent(action))
        snapshot.nextNotificationDescription = action.message;
    snapshot.loadedLessonCount = static_cast<int>(lessons_.size());
    snapshot.lastCalendarReloadDescription = lastCalendarReloadDescription_;
    snapshot.logPath = environment_.debugLogger->logPath();
    return snapshot;
}

// Bypasses the record of presented alerts and lastPresentedAction_, so a test does not use up the
// real alert of the same lesson.
void LessonMonitor::testNotification() {
    const TeachingAction action = testAlert(firstLessonAhead(), now());
    environment_.notificationPresenter->present(action);
    log(QStringLiteral("test notification requested message=") +
        DebugLogService::quoted(action.message));
}

// A current lesson hides the next one even when it has no link: the next lesson's link is not
// offered in its place.
std::optional<Lesson> LessonMonitor::joinableLesson() const {
    const std::optional<Lesson>& lesson =
        currentAction_.lesson ? currentAction_.lesson : currentAction_.nextLesson;
    if (!lesson || !lesson->joinURL)
        return std::nullopt;
    return lesson;
}

void LessonMonitor::join(const Lesson& lesson, LinkOpening::Done done) {
    const auto link = lesson.joinURL ? JoinLink::accepted(*lesson.joinURL) : std::nullopt;
    if (!link || !environment_.linkOpener) {
        // Here done runs before join() returns; otherwise it runs when the opener answers. It may
        // be empty in both cases.
        if (done)
            done(std::unexpected(link ? QStringLiteral("nothing here opens links")
                                      : QStringLiteral("it is not a safe web link")));
        return;
    }
    // The opener logs the outcome once it is known.
    environment_.linkOpener->open(*link,
                                  [joins = environment_.lessonJoins, lesson,
                                   done = std::move(done)](const LinkOpening::Result& result) {
                                      // A link that failed to open does not count as joined. The
                                      // callback holds the shared record itself and not the
                                      // driver, so the answer may come after the driver is gone.
                                      if (result)
                                          joins->markJoined(lesson);
                                      if (done)
                                          done(result);
                                  });
}

std::optional<Lesson> LessonMonitor::firstLessonAhead() const {
    const Date current = now();
    // Takes the first match, which is the nearest lesson as long as lessons_ is ordered by start.
    // One that starts at this very moment is no longer ahead.
    for (const Lesson& lesson : lessons_) {
        if (lesson.startTime > current)
            return lesson;
    }
    return std::nullopt;
}

TeachingAction LessonMonitor::testAlert(const std::optional<Lesson>& first, Date now) {
    TeachingAction action;
    action.state = LessonState::joinPlatform;
    action.lesson = first;
    action.nextLesson = first;
    action.message = first ? LessonWorkflowEngine::joinMessage(*first)
                           : QString::fromLatin1(noLessonTestMessage);
    action.priority = TeachingActionPriority::urgent;
    action.effectiveDate = now;
    return action;
}

// Recognises the fixed English text set by testAlert() and translates it for display; a lesson's
// own join message passes through unchanged.
QString LessonMonitor::testAlertMessage(const TeachingAction& action) {
    return action.message == QLatin1String(noLessonTestMessage) ? tr(noLessonTestMessage)
                                                                : action.message;
}

QString LessonMonitor::menuTitle() const {
    const std::optional<Lesson>& lesson =
        currentAction_.lesson ? currentAction_.lesson : currentAction_.nextLesson;
    if (!lesson)
        return QStringLiteral("Tavrin");
    switch (currentAction_.state) {
    case LessonState::scheduled:
    case LessonState::teaching:
        return lesson->studentName;
    case LessonState::wrapUp:
        return tr("Wrap up");
    case LessonState::prepare:
        return tr("Prepare");
    case LessonState::oneMinuteWarning:
        return tr("1 min");
    case LessonState::joinPlatform:
        return tr("Join now");
    case LessonState::startNow:
        return tr("Start now");
    // The workflow engine never gives these two: only `tavrin-cli banner --state` draws them.
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return QStringLiteral("Tavrin");
}

// Rounds before splitting, so 59.6 gives "1m 0s" and not "60s". 125.4 gives "2m 5s", and a
// negative value gives "0s".
QString LessonMonitor::formatCountdown(double seconds) {
    const double rounded = std::round(seconds);
    const qint64 whole = rounded > 0 ? static_cast<qint64>(rounded) : 0;
    if (rounded >= 60)
        return QString::number(whole / 60) + QStringLiteral("m ") + QString::number(whole % 60) +
               QLatin1Char('s');
    return QString::number(whole) + QLatin1Char('s');
}

// Joins student, platform and start in whole seconds, as in "Name|Zoom|1700000000". A lesson moved
// to another time is thus a different lesson and is alerted anew.
std::optional<QString> LessonMonitor::lessonIdentity(const std::optional<Lesson>& lesson) {
    if (!lesson)
        return std::nullopt;
    // The cast truncates toward zero, also for instants before 1970.
    const auto wholeSeconds = static_cast<qint64>(lesson->startTime.secondsSince1970());
    return lesson->studentName + QLatin1Char('|') + rawValue(lesson->platform) + QLatin1Char('|') +
           QString::number(wholeSeconds);
}

// Two absent lessons count as the same, an absent and a present one do not. A change to the parts
// of lessonIdentity() has to be made here too, or refreshAction() and the alert keys would
// disagree.
bool LessonMonitor::sameIdentity(const std::optional<Lesson>& a, const std::optional<Lesson>& b) {
    if (!a || !b)
        return !a && !b;
    // The parts of lessonIdentity, compared without building its text.
    return static_cast<qint64>(a->startTime.secondsSince1970()) ==
               static_cast<qint64>(b->startTime.secondsSince1970()) &&
           a->platform == b->platform && a->studentName == b->studentName;
}

// Puts the state in front of the identity, so one lesson has a separate key for each state. The
// next lesson serves when there is no current one; without either there is no key.
std::optional<QString> LessonMonitor::notificationKey(const TeachingAction& action,
                                                      LessonState state) {
    std::optional<QString> identity = lessonIdentity(action.lesson);
    if (!identity)
        identity = lessonIdentity(action.nextLesson);
    if (!identity)
        return std::nullopt;
    return rawValue(state) + QLatin1Char('|') + *identity;
}

// currentActionChanged is sent at each call, even for an equal action, while menuTitleChanged
// waits for a different title.
void LessonMonitor::setCurrentAction(const TeachingAction& action) {
    currentAction_ = action;
    emit currentActionChanged();
    const QString title = menuTitle();
    if (title == shownMenuTitle_)
        return;
    shownMenuTitle_ = title;
    emit menuTitleChanged();
}

void LessonMonitor::setLastErrorMessage(std::optional<QString> message) {
    lastErrorMessage_ = std::move(message);
    emit lastErrorMessageChanged();
}

void LessonMonitor::log(const QString& message) {
    environment_.debugLogger->log(message, now());
}

void LessonMonitor::logRepeating(const QString& message) {
    environment_.debugLogger->logRepeating(message, now());
}

} // namespace tavrin
