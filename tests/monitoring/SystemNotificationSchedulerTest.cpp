/*
 * Checks the scheduler that turns a day's lessons into backup notification requests. A pass asks
 * for permission, reads the pending requests, removes those of its own that are no longer planned,
 * and adds the missing ones. Repeating a completed pass with the same lessons still counting does
 * nothing, while a refused or failed pass is run again. Withdrawing a backup takes out the one
 * belonging to an alert that has already been shown. The fixture drives this with a settable clock
 * and a recording centre, so the tests can compare the calls, the pending requests, the
 * scheduler's own plan and the log.
 */
#include "monitoring/SystemNotificationScheduler.h"
#include "TestLessons.h"
#include "sources/OutsideInputLimits.h"

#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"
#include "monitoring/simulation/RecordingNotificationCenter.h"

#include <QCoroTask>
#include <cmath>
#include <gtest/gtest.h>

using namespace tavrin;
using Kind = RecordingNotificationCenter::Call::Kind;

namespace {

const QTimeZone berlin("Europe/Berlin");

// Pins the tests to one winter day, when Berlin is one hour ahead of UTC and six ahead of New
// York, so no clock change falls between the times used.
Date berlinAt(int hour, int minute, int second = 0) {
    return test::at(2026, 3, 2, hour, minute, second, berlin);
}

// The default duration of 3000 seconds is 50 minutes, so a lesson at 10:00 ends at 10:50 and its
// finish reminder falls a minute earlier, at 10:49.
Lesson lesson(const QString& name, Date start, TeachingPlatform platform = TeachingPlatform::zoom,
              double duration = 3000) {
    return test::makeLesson(name, platform, start, duration);
}

QString startSeconds(const Lesson& lesson) {
    return QString::number(static_cast<qint64>(lesson.startTime.secondsSince1970()));
}

class SchedulerTest : public ::testing::Test {
protected:
    explicit SchedulerTest(QTimeZone zone = berlin)
        : scheduler(center, logger, clock, std::move(zone)) {}

    // Blocks until the coroutine has finished, so the assertions after it see the complete pass
    // and not one still waiting on the centre.
    void pass(const QList<Lesson>& lessons) {
        QCoro::waitFor(scheduler.scheduleBackupNotifications(lessons));
    }

    // The logged messages without their time stamps.
    QStringList messages() const {
        QStringList result;
        for (const QString& line : logger->latestLines())
            result << line.section(u' ', 1);
        return result;
    }

    // What the centre holds now, including requests from other sources, as opposed to the
    // scheduler's own plan.
    QStringList pendingIdentifiers() const {
        QStringList result;
        for (const NotificationRequest& request : center->pending())
            result << request.identifier;
        return result;
    }

    // What the scheduler believes is planned. Comparing it with pendingIdentifiers() shows whether
    // its bookkeeping and the centre agree.
    QStringList plannedIdentifiers() const {
        QStringList result;
        for (const NotificationRequest& request : scheduler.scheduledRequests())
            result << request.identifier;
        return result;
    }

    // Additions since the last clearCalls(), including any that a later request with the same
    // identifier has replaced.
    QStringList addedIdentifiers() const {
        QStringList result;
        for (const NotificationRequest& request : center->addedRequests())
            result << request.identifier;
        return result;
    }

    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(berlinAt(9, 0));
    std::shared_ptr<RecordingNotificationCenter> center =
        std::make_shared<RecordingNotificationCenter>();
    std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(test::testHome() + QStringLiteral("/scheduler-log"));
    // Has to stay below the clock, centre and logger: members are initialized in declaration
    // order, and the constructor hands those three pointers to the scheduler. Moved above them, it
    // would receive pointers not yet constructed.
    SystemNotificationScheduler scheduler;
};

// The tests also use prefixes of this list: mid(0, 3) is a pass that removes but adds nothing, and
// mid(0, 6) is one with three additions.
const QList<Kind> fullPassOfOneLesson{Kind::requestAuthorization,
                                      Kind::pendingNotificationRequests,
                                      Kind::remove,
                                      Kind::add,
                                      Kind::add,
                                      Kind::add,
                                      Kind::add,
                                      Kind::add};

} // namespace

TEST_F(SchedulerTest, PlansFiveRequestsForAZoomLessonInCallOrder) {
    const Lesson anna = lesson("Anna", berlinAt(10, 0));
    pass({anna});

    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson);
    EXPECT_TRUE(center->calls().at(0).alert && center->calls().at(0).sound);
    // The removal call is made even with nothing to remove, so its place in the call order is the
    // same in a first pass.
    EXPECT_EQ(center->calls().at(2).identifiers, QStringList());
    const QString s = startSeconds(anna);
    const auto content = [](const char* title, const char* body) {
        return NotificationContent{title, body, true, "tavrin.lesson"};
    };
    // For a 10:00 start the triggers lie 240, 60, 30 and 20 seconds before it, and the finish one
    // lies 60 seconds before the 10:50 end. The seconds in the identifiers are the lesson's start,
    // not the trigger, so one lesson's five identifiers differ only in their kind.
    const QList<NotificationRequest> expected{
        {"tavrin.backup.prepare." + s + ".Anna",
         content("Tavrin: prepare", "Anna starts in 4 minutes."),
         {2026, 3, 2, 9, 56, 0}},
        {"tavrin.backup.one-minute." + s + ".Anna",
         content("Tavrin: 1 minute", "Anna starts in 1 minute."),
         {2026, 3, 2, 9, 59, 0}},
        {"tavrin.backup.join." + s + ".Anna",
         content("Tavrin: join now", "Join Anna now."),
         {2026, 3, 2, 9, 59, 30}},
        {"tavrin.backup.start." + s + ".Anna",
         content("Tavrin: START NOW", "Anna starts in 20 seconds."),
         {2026, 3, 2, 9, 59, 40}},
        {"tavrin.backup.finish." + s + ".Anna",
         content("Tavrin: finish up", "Finish Anna now."),
         {2026, 3, 2, 10, 49, 0}},
    };
    EXPECT_EQ(center->addedRequests(), expected);
    EXPECT_EQ(center->pending(), expected);
    EXPECT_EQ(messages(), QStringList{"scheduled system backup notifications lessons=1"});
}

TEST_F(SchedulerTest, TheJoinAndStartRemindersCarryTheMeetingLink) {
    Lesson anna = lesson("Anna", berlinAt(10, 0));
    // The escaped space checks that the link reaches the notification still encoded; a decoded one
    // would contain a real space.
    anna.joinURL = QUrl("https://us02web.zoom.us/j/1?pwd=a%20b");
    pass({anna});
    QStringList links;
    // Field 2, counted from zero between dots, is the kind: "tavrin.backup.join.<start>.Anna"
    // gives "join". A name containing dots would not disturb it, as the name comes last.
    for (const NotificationRequest& request : center->addedRequests())
        links << request.identifier.section(u'.', 2, 2) + u'=' + request.content.joinURL;
    EXPECT_EQ(links,
              (QStringList{"prepare=", "one-minute=", "join=https://us02web.zoom.us/j/1?pwd=a%20b",
                           "start=https://us02web.zoom.us/j/1?pwd=a%20b", "finish="}));
}

// The pass time is given in Berlin time whatever the zone is; the zone only sets the scheduler's
// own, in which the expected times are written.
struct TriggerCase {
    const char* label;
    TeachingPlatform platform;
    int passHour, passMinute, passSecond;
    const char* zone;
    // "kind hh:mm:ss" of each added request, in order.
    QStringList expected;
};

class SchedulerTriggerTest : public SchedulerTest,
                             public ::testing::WithParamInterface<TriggerCase> {
protected:
    // GetParam() is static in GoogleTest, so it can be read here although the parameter base is
    // constructed after SchedulerTest.
    SchedulerTriggerTest()
        : SchedulerTest(QTimeZone(GetParam().zone)) {}
};

TEST_P(SchedulerTriggerTest, AddsOnlyFutureTriggersAtTheirLocalTimes) {
    const TriggerCase& c = GetParam();
    clock->set(berlinAt(c.passHour, c.passMinute, c.passSecond));
    pass({lesson("Anna", berlinAt(10, 0), c.platform)});

    QStringList added;
    for (const NotificationRequest& r : center->addedRequests()) {
        const auto& t = r.trigger;
        // The date has to hold in the scheduler's zone too: 09:56 in Berlin is 03:56 in New York,
        // still the same day.
        EXPECT_EQ(QDate(t.year, t.month, t.day), QDate(2026, 3, 2));
        added << r.identifier.section(u'.', 2, 2) + u' ' +
                     QTime(t.hour, t.minute, t.second).toString(QStringLiteral("hh:mm:ss"));
    }
    EXPECT_EQ(added, c.expected);
    // The lesson has not ended, so the pass is complete even when nothing could be added.
    EXPECT_EQ(messages(), QStringList{"scheduled system backup notifications lessons=1"});
}

// A trigger has to lie after the current second. At 09:59:30 the join trigger equals the clock and
// is left out, while start at 09:59:40 stays. At 10:49:30 even finish is past, but the lesson runs
// until 10:50 and so still counts. A Teams lesson's join comes 60 seconds before the start instead
// of 30.
INSTANTIATE_TEST_SUITE_P(
    Passes, SchedulerTriggerTest,
    ::testing::Values(
        TriggerCase{"ZoomAtNine",
                    TeachingPlatform::zoom,
                    9,
                    0,
                    0,
                    "Europe/Berlin",
                    {"prepare 09:56:00", "one-minute 09:59:00", "join 09:59:30", "start 09:59:40",
                     "finish 10:49:00"}},
        TriggerCase{"TeamsJoinsWithTheOneMinuteWarning",
                    TeachingPlatform::microsoftTeams,
                    9,
                    0,
                    0,
                    "Europe/Berlin",
                    {"prepare 09:56:00", "one-minute 09:59:00", "join 09:59:00", "start 09:59:40",
                     "finish 10:49:00"}},
        TriggerCase{"PrepareAlreadyPast",
                    TeachingPlatform::zoom,
                    9,
                    57,
                    10,
                    "Europe/Berlin",
                    {"one-minute 09:59:00", "join 09:59:30", "start 09:59:40", "finish 10:49:00"}},
        TriggerCase{"TriggerAtTheCurrentSecondIsSkipped",
                    TeachingPlatform::zoom,
                    9,
                    59,
                    30,
                    "Europe/Berlin",
                    {"start 09:59:40", "finish 10:49:00"}},
        TriggerCase{"LessonInProgress",
                    TeachingPlatform::zoom,
                    10,
                    10,
                    0,
                    "Europe/Berlin",
                    {"finish 10:49:00"}},
        TriggerCase{
            "FinishPastButNotEnded", TeachingPlatform::zoom, 10, 49, 30, "Europe/Berlin", {}},
        TriggerCase{"ComponentsInTheSchedulersZone",
                    TeachingPlatform::zoom,
                    9,
                    0,
                    0,
                    "America/New_York",
                    {"prepare 03:56:00", "one-minute 03:59:00", "join 03:59:30", "start 03:59:40",
                     "finish 04:49:00"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SchedulerTest, SameLessonsAMinuteLaterDoNothing) {
    const QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0)), lesson("Ben", berlinAt(11, 0))};
    pass(lessons);
    // Forgets the first pass's calls, so whatever is recorded from here on comes from the second
    // one.
    center->clearCalls();
    clock->advance(60);
    pass(lessons);
    EXPECT_TRUE(center->calls().isEmpty());
    EXPECT_EQ(messages().size(), 1);
}

// Anna's five requests come first in the plan and Ben's five after them, which is why the halves
// of firstPlan stand for the two lessons.
TEST_F(SchedulerTest, ALessonEndingRemovesItsRequestsAndLeavesTheRestPending) {
    const QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0)), lesson("Ben", berlinAt(11, 0))};
    pass(lessons);
    const QStringList firstPlan = addedIdentifiers();
    ASSERT_EQ(firstPlan.size(), 10);
    center->clearCalls();

    // The end itself already counts as ended: 10:00 plus 3000 seconds is exactly 10:50.
    clock->set(berlinAt(10, 50)); // Anna's end: she no longer counts
    pass(lessons);
    // Ben's requests are found among the pending ones and not added again, so the pass stops after
    // the removal.
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson.mid(0, 3));
    EXPECT_EQ(center->calls().at(2).identifiers, firstPlan.mid(0, 5));
    EXPECT_TRUE(addedIdentifiers().isEmpty());
    EXPECT_EQ(pendingIdentifiers(), firstPlan.mid(5));
    EXPECT_EQ(plannedIdentifiers(), firstPlan.mid(5));
    EXPECT_EQ(messages().last(), "scheduled system backup notifications lessons=1");
}

TEST_F(SchedulerTest, AnEmptyDayRemovesOnlyOurRequestsOnce) {
    const NotificationRequest foreign{"other.reminder", {}, {}};
    // Carries the backup prefix but was not added by this scheduler object, like a request from an
    // earlier run. It is recognized by its identifier alone, which is also what spares the foreign
    // one.
    const NotificationRequest leftOver{"tavrin.backup.join.1.Old", {}, {}};
    center->seedPending(foreign);
    center->seedPending(leftOver);

    pass({});
    EXPECT_EQ(center->callKinds(), (QList<Kind>{Kind::requestAuthorization,
                                                Kind::pendingNotificationRequests, Kind::remove}));
    EXPECT_EQ(center->calls().at(2).identifiers, QStringList{leftOver.identifier});
    EXPECT_EQ(center->pending(), QList<NotificationRequest>{foreign});
    EXPECT_EQ(messages(), QStringList{"scheduled system backup notifications lessons=0"});

    // The first empty day had to run a full pass to clear leftovers. Once that has completed,
    // another empty day counts as unchanged.
    center->clearCalls();
    pass({});
    EXPECT_TRUE(center->calls().isEmpty());
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(SchedulerTest, RefusedPermissionIsAskedAndLoggedOnEveryPass) {
    const QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0))};
    center->setAuthorizationGranted(false);
    pass(lessons);
    pass(lessons);
    // A refusal ends the pass before the pending requests are read, so nothing is removed or added
    // without permission.
    EXPECT_EQ(center->callKinds(),
              (QList<Kind>{Kind::requestAuthorization, Kind::requestAuthorization}));
    EXPECT_EQ(messages(), QStringList(2, "system notification permission was not granted"));

    // The lessons have not changed, so a full pass now shows that the refused ones did not mark
    // this day as done.
    center->setAuthorizationGranted(true);
    center->clearCalls();
    pass(lessons);
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson);
}

TEST_F(SchedulerTest, AFailingPermissionRequestIsLoggedAndRetried) {
    const QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0))};
    center->setAuthorizationError(Error("no notification service"));
    pass(lessons);
    // The error is caught inside the pass and logged; it does not escape through the awaited
    // coroutine to the caller.
    EXPECT_EQ(center->callKinds(), QList<Kind>{Kind::requestAuthorization});
    EXPECT_EQ(messages(),
              QStringList{"system notification scheduling failed error=no notification service"});

    center->setAuthorizationError(std::nullopt);
    center->clearCalls();
    pass(lessons);
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson);
}

TEST_F(SchedulerTest, AFailingAdditionEndsThePassKeepingEarlierAdditions) {
    const QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0))};
    // Two additions succeed and the third fails, giving three add calls after the three opening
    // ones, six calls in total.
    center->failAdditions(Error("unit rejected"), 2);
    pass(lessons);
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson.mid(0, 6));
    EXPECT_EQ(center->pending().size(), 2);
    EXPECT_EQ(messages(), QStringList{"system notification scheduling failed error=unit rejected"});

    // The signature was not kept: the same lessons run the pass again, which adds what is
    // missing and leaves the two added requests pending.
    center->failAdditions(std::nullopt);
    center->clearCalls();
    pass(lessons);
    // Six calls again, for another reason: two of the five requests are already pending, so the
    // three missing ones are added and nothing is removed.
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson.mid(0, 6));
    EXPECT_TRUE(center->calls().at(2).identifiers.isEmpty());
    EXPECT_EQ(center->pending().size(), 5);
    EXPECT_EQ(plannedIdentifiers(), pendingIdentifiers());
    EXPECT_EQ(messages().last(), "scheduled system backup notifications lessons=1");
}

// The identifier is made of kind, start and name, so two lessons differing only in platform
// collide. All ten requests are still sent, and the centre replaces the first five with the second
// five.
TEST_F(SchedulerTest, EqualNamesAndStartsGiveEqualIdentifiers) {
    pass({lesson("Anna", berlinAt(10, 0), TeachingPlatform::zoom),
          lesson("Anna", berlinAt(10, 0), TeachingPlatform::microsoftTeams)});
    const QStringList ids = addedIdentifiers();
    ASSERT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.mid(0, 5), ids.mid(5));
    // The centre keeps the later additions: the Teams join time.
    ASSERT_EQ(center->pending().size(), 5);
    // Index 2 is the join request. Zoom would trigger at 09:59:30, so 09:59:00 shows that the
    // Teams request won.
    EXPECT_EQ(center->pending().at(2).trigger, (NotificationTrigger{2026, 3, 2, 9, 59, 0}));
}

TEST_F(SchedulerTest, FractionalSecondsAreCutOffIdentifiersAndTriggers) {
    // Sets the clock well before 1970, so that the triggers around second -90.5 still lie in the
    // future and are planned.
    clock->set(Date(-10000));
    // A fraction this close to one would reach the next second if it were rounded, even to
    // milliseconds, so it tells cutting from rounding.
    const Date lateInASecond = berlinAt(10, 0) + 0.9996;
    pass({lesson("Anna", Date(-90.5)), lesson("Bea", lateInASecond)});
    const auto requests = center->addedRequests();
    ASSERT_EQ(requests.size(), 10);
    // Towards zero for the identifier; the whole second holding the instant for the trigger:
    // 1969-12-31 23:54:29.5 UTC is 00:54:29 in Berlin.
    EXPECT_EQ(requests.at(0).identifier, "tavrin.backup.prepare.-90.Anna");
    // Prepare is 240 seconds before -90.5, which is -330.5. Rounding down gives -331, or 23:54:29
    // UTC; cutting towards zero would give -330 and be a second late.
    EXPECT_EQ(requests.at(0).trigger, (NotificationTrigger{1970, 1, 1, 0, 54, 29}));
    EXPECT_EQ(requests.at(5).identifier,
              "tavrin.backup.prepare." + startSeconds(lesson("Bea", berlinAt(10, 0))) + ".Bea");
    EXPECT_EQ(requests.at(5).trigger, (NotificationTrigger{2026, 3, 2, 9, 56, 0}));
}

// The change is a plain function pointer, so the lambdas in the table must not capture anything.
struct SignatureCase {
    const char* label;
    void (*change)(Lesson&);
    bool rebuilds;
};

class SchedulerSignatureTest : public SchedulerTest,
                               public ::testing::WithParamInterface<SignatureCase> {};

// The scheduler compares a signature of the lessons with that of the last completed pass. Any call
// to the centre is taken as proof of a rebuild, because an unchanged signature returns before
// permission is asked.
TEST_P(SchedulerSignatureTest, OnlyNamesStartsLinksAndCountRebuild) {
    QList<Lesson> lessons{lesson("Anna", berlinAt(10, 0)), lesson("Ben", berlinAt(11, 0))};
    pass(lessons);
    center->clearCalls();
    GetParam().change(lessons[1]);
    pass(lessons);
    EXPECT_EQ(!center->calls().isEmpty(), GetParam().rebuilds);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SchedulerSignatureTest,
    ::testing::Values(
        SignatureCase{"Duration", [](Lesson& l) { l.duration = 600; }, false},
        SignatureCase{"Platform",
                      [](Lesson& l) {
                          l.platform = TeachingPlatform::microsoftTeams;
                          // The profile is replaced along with the platform, so the case covers a
                          // full change of platform and not a mismatched pair.
                          l.profile = PlatformProfile::defaults().value(l.platform);
                      },
                      false},
        SignatureCase{"Identifier", [](Lesson& l) { l.id = QUuid::createUuid(); }, false},
        SignatureCase{"Name", [](Lesson& l) { l.studentName = "Bea"; }, true},
        SignatureCase{"JoinLinkAdded", [](Lesson& l) { l.joinURL = QUrl("https://zoom.us/j/1"); },
                      true},
        SignatureCase{"StartByAMinute", [](Lesson& l) { l.startTime = l.startTime + 60; }, true},
        SignatureCase{"StartByTheSmallestStep",
                      [](Lesson& l) {
                          // Moves the start to the next representable double, far less than a
                          // second. It must still cause a rebuild, so the signature has to keep
                          // the start at full precision and not in the whole seconds used by the
                          // identifiers.
                          l.startTime = Date(std::nextafter(l.startTime.secondsSince1970(), 1e12));
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SchedulerTest, FewerLessonsRemoveOnlyTheRequestsOfTheLessonsGone) {
    const Lesson anna = lesson("Anna", berlinAt(10, 0));
    pass({anna, lesson("Ben", berlinAt(11, 0))});
    const QStringList firstPlan = addedIdentifiers();
    center->clearCalls();
    pass({anna});
    EXPECT_EQ(center->callKinds(), fullPassOfOneLesson.mid(0, 3));
    // Ben's requests are the second half of the plan. Anna's are neither removed nor added again.
    EXPECT_EQ(center->calls().at(2).identifiers, firstPlan.mid(5));
    EXPECT_EQ(pendingIdentifiers(), firstPlan.mid(0, 5));
}

TEST_F(SchedulerTest, AFloodOfLessonsIsCappedAtTheDailyRequestLimitLoggedOnce) {
    // One lesson every five minutes from 10:00: 150 lessons, 750 requests.
    QList<Lesson> lessons;
    // At five requests a lesson, the limit of 500 is used up by 100 lessons, S0 to S99, which
    // makes S100 the first one left out. The closing message still counts all 150.
    for (int i = 0; i < 150; ++i)
        lessons << lesson(QStringLiteral("S%1").arg(i), berlinAt(10, 0) + i * 300.0);
    pass(lessons);
    EXPECT_EQ(center->addedRequests().size(), limits::backupRequestsPerDay);
    EXPECT_EQ(messages()
                  .filter(QStringLiteral("backup notifications capped requests=500 "
                                         "firstLeftOut=\"S100\""))
                  .size(),
              1);
    EXPECT_TRUE(
        messages().contains(QStringLiteral("scheduled system backup notifications lessons=150")));
    // The capped pass counts as complete, so the same lessons return early and the warning is not
    // repeated.
    pass(lessons);
    EXPECT_EQ(messages().filter(QStringLiteral("capped")).size(), 1);
}

// Describes one alert: the state it is shown for, the clock time of the banner, and what should
// happen to the matching backup.
struct WithdrawCase {
    const char* label;
    LessonState state;
    int hour, minute, second;
    // The kind of Anna's backup of the alert; empty for none.
    const char* kind;
    // Whether that backup has fired: it is closed instead of removed from the pending ones.
    bool fired = false;
    double fraction = 0;
};

class SchedulerWithdrawTest : public SchedulerTest,
                              public ::testing::WithParamInterface<WithdrawCase> {};

// A pending backup is removed and a fired one is closed as delivered. In both cases exactly one
// identifier is touched, and Bo's requests serve as the check that nothing else is.
TEST_P(SchedulerWithdrawTest, TheBannerWithdrawsThePendingBackupOfItsAlertAndNoOther) {
    const WithdrawCase& c = GetParam();
    const Lesson anna = lesson("Anna", berlinAt(10, 0));
    const Lesson bo = lesson("Bo", berlinAt(11, 0));
    pass({anna, bo});
    QList<NotificationRequest> expected = center->pending();
    // States without a backup leave this empty, so the filter below matches nothing and no call is
    // expected.
    const QString identifier = c.kind[0] == '\0' ? QString()
                                                 : "tavrin.backup." + QString(c.kind) + u'.' +
                                                       startSeconds(anna) + ".Anna";
    // The recording centre does not deliver by the clock, so a fired request remains in its
    // pending list. Closing it leaves both that list and the scheduler's plan as they were.
    if (!c.fired)
        expected.removeIf([&](const auto& r) { return r.identifier == identifier; });
    center->clearCalls();

    // The clock is moved only after planning. The scheduler compares it with the trigger to choose
    // between removing and closing.
    clock->set(berlinAt(c.hour, c.minute, c.second) + c.fraction);
    QCoro::waitFor(scheduler.withdrawBackup(anna, c.state));

    EXPECT_EQ(center->pending(), expected);
    EXPECT_EQ(scheduler.scheduledRequests(), expected);
    const QList<RecordingNotificationCenter::Call> removal{
        {c.fired ? Kind::removeDelivered : Kind::remove, QStringList{identifier}, {}}};
    EXPECT_EQ(center->calls(), identifier.isEmpty() ? decltype(removal){} : removal);
}

INSTANTIATE_TEST_SUITE_P(
    States, SchedulerWithdrawTest,
    ::testing::Values(
        WithdrawCase{"Prepare", LessonState::prepare, 9, 56, 0, "prepare"},
        WithdrawCase{"OneMinute", LessonState::oneMinuteWarning, 9, 59, 0, "one-minute"},
        WithdrawCase{"Join", LessonState::joinPlatform, 9, 59, 30, "join"},
        WithdrawCase{"StartNow", LessonState::startNow, 9, 59, 40, "start"},
        WithdrawCase{"WrapUp", LessonState::wrapUp, 10, 49, 0, "finish"},
        // The fraction of the trigger's own second: the timer may not have run.
        WithdrawCase{"WithinTheSecond", LessonState::prepare, 9, 56, 0, "prepare", false, 0.7},
        // A second later the timer has fired: its notification is closed.
        WithdrawCase{"AfterTheTrigger", LessonState::prepare, 9, 56, 1, "prepare", true},
        WithdrawCase{"Teaching", LessonState::teaching, 10, 0, 0, ""},
        WithdrawCase{"Scheduled", LessonState::scheduled, 9, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SchedulerTest, AWithdrawnBackupIsNotPlannedAgainByALaterPass) {
    const Lesson anna = lesson("Anna", berlinAt(10, 0));
    pass({anna});
    // The clock is still at 09:00, so the 09:56 trigger lies ahead. The rule that skips past
    // triggers would not keep it out of the next pass; the scheduler has to remember the
    // withdrawal.
    QCoro::waitFor(scheduler.withdrawBackup(anna, LessonState::prepare));
    center->clearCalls();
    // Before the withdrawn trigger's instant, a changed day plans again: Anna's other requests
    // stay pending, and the withdrawn one comes back in neither the plan nor the centre.
    pass({anna, lesson("Bo", berlinAt(11, 0))});
    const QStringList annas{"tavrin.backup.one-minute." + startSeconds(anna) + ".Anna",
                            "tavrin.backup.join." + startSeconds(anna) + ".Anna",
                            "tavrin.backup.start." + startSeconds(anna) + ".Anna",
                            "tavrin.backup.finish." + startSeconds(anna) + ".Anna"};
    EXPECT_EQ(plannedIdentifiers().filter(".Anna"), annas);
    EXPECT_EQ(pendingIdentifiers().filter(".Anna"), annas);
    // Without that memory the missing prepare request would be added again here, as a failed
    // addition is on a retry.
    EXPECT_TRUE(addedIdentifiers().filter(".Anna").isEmpty());
}

TEST_F(SchedulerTest, TheRunningApplicationsDelayPlansEachBackupAfterItsBanner) {
    // A second scheduler on the same centre, log and clock. The fixture's own one runs no pass
    // here, so the pending requests all come from this one.
    SystemNotificationScheduler delayed(center, logger, clock, berlin,
                                        SystemNotificationScheduler::bannerFirstDelay);
    const Lesson anna = lesson("Anna", berlinAt(10, 0));
    QCoro::waitFor(delayed.scheduleBackupNotifications({anna}));
    QStringList triggers;
    for (const NotificationRequest& request : center->pending())
        triggers << QTime(request.trigger.hour, request.trigger.minute, request.trigger.second)
                        .toString("HH:mm:ss");
    // Each trigger is two seconds later than without the delay, for example 09:56:02 instead of
    // 09:56:00. The distances between them stay the same.
    EXPECT_EQ(triggers, (QStringList{"09:56:02", "09:59:02", "09:59:32", "09:59:42", "10:49:02"}));

    // The banner at its alert's instant comes before the delayed trigger and withdraws it.
    clock->set(berlinAt(9, 56, 1));
    QCoro::waitFor(delayed.withdrawBackup(anna, LessonState::prepare));
    // At 09:56:01 an undelayed backup would already count as fired and be closed. With the delay
    // its trigger is still a second away, so it is taken out of the pending ones and four of the
    // five remain.
    EXPECT_EQ(center->pending().size(), 4);
    EXPECT_FALSE(center->pending().first().identifier.contains(".prepare."));
}
