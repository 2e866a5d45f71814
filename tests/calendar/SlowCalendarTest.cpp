// Calendars whose read is slow: a hook holds the read on its worker thread until the test lets
// it go, and the test passes each read's deadline itself. A slow calendar fails with its reason
// and is named, reads on one thread however many loads wait for it, and holds up neither
// another calendar, nor a manual lesson, nor an alert on the simulated clock.
#include "CalendarFixture.h"

#include "calendar/sources/IcsThreadedSource.h"
#include "model/SettableDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/CombinedLessonScheduleStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace tavrin {
namespace {

using namespace test;

// Holds the reads of chosen calendars on their worker threads until they are let go, and counts
// the reads begun of each.
class ReadGate {
public:
    void hold(const QString& location) {
        const std::lock_guard lock(mutex_);
        held_.insert(location);
    }
    void release(const QString& location) {
        {
            const std::lock_guard lock(mutex_);
            held_.remove(location);
        }
        changed_.notify_all();
    }
    void releaseAll() {
        {
            const std::lock_guard lock(mutex_);
            held_.clear();
        }
        changed_.notify_all();
    }
    // On a worker thread, at the start of a read.
    void enter(const QString& location) {
        std::unique_lock lock(mutex_);
        ++begun_[location];
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_.contains(location); });
    }
    // Waits, bounded, until count reads of location have begun on their threads.
    bool awaitBegun(const QString& location, int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return begun_.value(location) >= count; });
    }
    int begun(const QString& location) const {
        const std::lock_guard lock(mutex_);
        return begun_.value(location);
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    QSet<QString> held_;
    QHash<QString, int> begun_;
};

// Deadlines that pass only when the test says so.
class TestDeadlines {
public:
    std::unique_ptr<IcsReadDeadline> make(const QString& location) {
        auto deadline = std::make_unique<IcsReadDeadline>();
        made_[location].append(deadline.get());
        return deadline;
    }
    // Passes every deadline made for location so far.
    void pass(const QString& location) {
        for (const QPointer<IcsReadDeadline>& deadline : made_.value(location)) {
            if (deadline)
                deadline->pass();
        }
    }

private:
    QHash<QString, QList<QPointer<IcsReadDeadline>>> made_;
};

class OneManualLesson final : public ManualLessonProviding {
public:
    explicit OneManualLesson(ManualLessonEntry entry)
        : entry_(std::move(entry)) {}
    QList<ManualLessonEntry> manualLessons() const override { return {entry_}; }

private:
    ManualLessonEntry entry_;
};

QByteArray calendarWith(const QByteArray& summary, const QByteArray& start, const QByteArray& end) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\nBEGIN:VEVENT\r\n"
           "UID:" +
           summary.toHex() + "\r\nDTSTART:" + start + "\r\nDTEND:" + end +
           "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class SlowCalendarTest : public ::testing::Test {
protected:
    // Before the driver goes: its store waits for the reads still running.
    void TearDown() override { gate.releaseAll(); }

    QTemporaryDir folder;
    SimulatedEnvironment simulated{at(2026, 3, 2, 9, 0, 0, berlinZone())};
    std::shared_ptr<SettableDateProvider> clock = simulated.clock;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<CalendarSourceStatusBoard> board =
        std::make_shared<CalendarSourceStatusBoard>();
    ReadGate gate;
    TestDeadlines deadlines;
    int lateReads = 0;
    // Anna at 09:04:01: her preparation alert is due at 09:00:01.
    const QString good = folder.filePath("Lessons.ics");
    // Cleo at 09:30.
    const QString slow = folder.filePath("Bookings.ics");
    std::unique_ptr<LessonMonitor> driver;

    void SetUp() override {
        write(good, calendarWith("Zoom - Anna (CN)", "20260302T080401Z", "20260302T083401Z"));
        write(slow, calendarWith("Zoom - Cleo (CN)", "20260302T083000Z", "20260302T090000Z"));
    }

    // The application's chain over these calendars and one manual lesson with Ben at benAt.
    void makeDriver(const QStringList& sources, Date benAt) {
        IcsCalendarEventStore::Options options;
        options.statusBoard = board;
        options.readWork = [this](const QString& location) { gate.enter(location); };
        options.makeDeadline = [this](const QString& location) { return deadlines.make(location); };
        options.changed = [this] {
            ++lateReads;
            driver->calendarChanged();
        };
        const auto events = std::make_shared<IcsCalendarEventStore>(
            [sources] { return sources; }, berlinZone(), clock, logger, options);
        const auto calendar = std::make_shared<CalendarLessonStore>(
            events, clock, CalendarLessonParser(PlatformProfile::defaults()), berlinZone(), logger);
        const ManualLessonEntry ben{QUuid::createUuid(), "Ben", TeachingPlatform::zoom, benAt, 45};
        driver = std::make_unique<LessonMonitor>(simulated.environment(
            std::make_shared<CombinedLessonScheduleStore>(
                calendar, std::make_shared<OneManualLesson>(ben), clock, berlinZone(), logger),
            logger, berlinZone(), board));
    }

    // Lets the worker threads and the loads finish, passing the deadlines of the calendars in
    // late as they come; bounded, in case a load never finishes.
    void settle(const QStringList& late = {}) {
        const QDeadlineTimer bound(20000);
        while (driver->pendingReloads() > 0 && !bound.hasExpired()) {
            for (const QString& location : late)
                deadlines.pass(location);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(driver->pendingReloads(), 0);
    }

    void processEventsUntil(const std::function<bool()>& done) {
        const QDeadlineTimer bound(20000);
        while (!done() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(done());
    }

    // One tick a second up to end, each tick's loads finished before the clock moves on.
    void tickUntil(Date end, const QStringList& late = {}) {
        while (clock->now() + 1 <= end) {
            simulated.tickAt(clock->now() + 1);
            settle(late);
        }
    }

    QStringList students() const {
        QStringList names;
        for (const Lesson& lesson : driver->lessons())
            names.append(lesson.studentName);
        return names;
    }

    // When each student's preparation banner came, on the simulated clock.
    QMap<QString, Date> preparationAlerts() const {
        QMap<QString, Date> alerts;
        for (const auto& alert : simulated.presenter->alerts()) {
            if (alert.action.state == LessonState::prepare && alert.action.nextLesson)
                alerts.insert(alert.action.nextLesson->studentName, alert.at);
        }
        return alerts;
    }
};

TEST_F(SlowCalendarTest, aCalendarPastItsDeadlineFailsNamedWhileTheOthersAlertOnTime) {
    gate.hold(slow);
    makeDriver({good, slow}, at(2026, 3, 2, 10, 0, 0, berlinZone()));
    QCoro::Task<void> starting = driver->start();
    ASSERT_TRUE(gate.awaitBegun(slow, 1));
    settle({slow});
    ASSERT_TRUE(starting.isReady());

    EXPECT_EQ(students(), (QStringList{"Anna", "Ben"}));
    ASSERT_EQ(driver->failingCalendars().size(), 1);
    EXPECT_EQ(driver->failingCalendars()[0].status.location, slow);
    EXPECT_EQ(driver->failingCalendars()[0].status.failure, "still reading after 2 s");
    EXPECT_TRUE(logger->latestLines().join('\n').contains(
        "calendar source skipped source=\"" + slow + "\" reason=\"still reading after 2 s\""));

    tickUntil(at(2026, 3, 2, 9, 56, 0, berlinZone()), {slow});
    const auto alerts = preparationAlerts();
    EXPECT_EQ(alerts.value("Anna"), at(2026, 3, 2, 9, 0, 1, berlinZone()));
    EXPECT_EQ(alerts.value("Ben"), at(2026, 3, 2, 9, 56, 0, berlinZone()));
    EXPECT_FALSE(alerts.contains("Cleo"));
    EXPECT_EQ(driver->failingCalendars().size(), 1);
    // Every minute's load read the good calendar again and waited for the slow one's only read.
    EXPECT_GE(gate.begun(good), 50);
    EXPECT_EQ(gate.begun(slow), 1);

    // Let go, the read lands at the next tick, and the calendar fails no more.
    gate.release(slow);
    processEventsUntil([this] { return lateReads == 1; });
    tickUntil(clock->now() + 1);
    EXPECT_EQ(students(), (QStringList{"Anna", "Cleo", "Ben"}));
    EXPECT_TRUE(driver->failingCalendars().isEmpty());
    EXPECT_EQ(gate.begun(slow), 1);
}

TEST_F(SlowCalendarTest, theFirstLoadOfASlowFolderDelaysNoManualLessonsAlert) {
    const QString bookings = folder.filePath("Bookings");
    ASSERT_TRUE(QDir().mkpath(bookings));
    for (int hour = 11; hour < 15; ++hour) {
        const QByteArray start = "20260302T" + QByteArray::number(hour - 1) + "0000Z";
        const QByteArray end = "20260302T" + QByteArray::number(hour - 1) + "3000Z";
        write(bookings + "/" + QString::number(hour) + ".ics",
              calendarWith("Zoom - Dora " + QByteArray::number(hour) + " (CN)", start, end));
    }
    gate.hold(bookings);
    // Ben at 09:05: his preparation alert is due at 09:01:00.
    makeDriver({bookings}, at(2026, 3, 2, 9, 5, 0, berlinZone()));
    QCoro::Task<void> starting = driver->start();
    EXPECT_TRUE(driver->isReadingCalendars());
    EXPECT_EQ(students(), QStringList{"Ben"});

    // The first load goes on reading while the clock ticks.
    while (clock->now() + 1 <= at(2026, 3, 2, 9, 1, 0, berlinZone())) {
        simulated.tickAt(clock->now() + 1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(preparationAlerts().value("Ben"), at(2026, 3, 2, 9, 1, 0, berlinZone()));
    EXPECT_TRUE(driver->isReadingCalendars());
    ASSERT_TRUE(gate.awaitBegun(bookings, 1));
    EXPECT_FALSE(starting.isReady());
    // The ticks began no other load.
    EXPECT_EQ(driver->pendingReloads(), 1);
    EXPECT_EQ(gate.begun(bookings), 1);

    gate.release(bookings);
    settle();
    EXPECT_TRUE(starting.isReady());
    EXPECT_FALSE(driver->isReadingCalendars());
    EXPECT_EQ(students().size(), 5);
    EXPECT_TRUE(driver->failingCalendars().isEmpty());
}

// A read that its load stopped waiting for, and what the next load does with it.
struct LateCase {
    const char* name;
    // The next load is for the day after the late read's.
    bool nextDay;
    // Reads begun in all once the next load has its events.
    int reads;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << c.name;
}

const LateCase lateCases[] = {
    {"same_window_takes_the_late_read", false, 1},
    {"another_window_reads_again", true, 2},
};

class LateReads : public ::testing::TestWithParam<LateCase> {
protected:
    void TearDown() override { gate.releaseAll(); }

    ReadGate gate;
    TestDeadlines deadlines;
    int finishedLate = 0;
    QThreadPool pool;

    // Its events name the day they were read for.
    static IcsSource::Result dayRead(const IcsWindow& window) {
        CalendarEventStore::Event event;
        event.title = window.start.toIso8601();
        event.start = window.start;
        event.end = window.start + 1800;
        return QList<CalendarEventStore::Event>{event};
    }
};

TEST_P(LateReads, areHandedToTheNextLoadOfTheirWindowOnly) {
    IcsThreadedSource::Timing timing;
    timing.makeDeadline = [this] { return deadlines.make("calendar"); };
    timing.work = [this] { gate.enter("calendar"); };
    timing.finishedLate = [this] { ++finishedLate; };
    auto source = std::make_unique<IcsThreadedSource>(&LateReads::dayRead, pool, timing);
    const IcsWindow monday = berlinDay(2026, 3, 2);
    const IcsWindow next = GetParam().nextDay ? berlinDay(2026, 3, 3) : monday;

    gate.hold("calendar");
    // Two loads in a row give up on the read; the second waits for the same read.
    for (int load = 0; load < 2; ++load) {
        QCoro::Task<IcsSource::Result> reading = source->events(monday);
        EXPECT_FALSE(reading.isReady());
        deadlines.pass("calendar");
        const IcsSource::Result result = QCoro::waitFor(std::move(reading));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "still reading after 2 s");
    }
    ASSERT_TRUE(gate.awaitBegun("calendar", 1));
    EXPECT_EQ(gate.begun("calendar"), 1);
    EXPECT_TRUE(source->isReading());

    gate.release("calendar");
    const QDeadlineTimer bound(20000);
    while (finishedLate == 0 && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(finishedLate, 1);
    EXPECT_FALSE(source->isReading());

    const IcsSource::Result result = QCoro::waitFor(source->events(next));
    ASSERT_TRUE(result);
    EXPECT_EQ(describe(*result), describe(*dayRead(next)));
    EXPECT_EQ(gate.begun("calendar"), GetParam().reads);
    EXPECT_EQ(finishedLate, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LateReads, ::testing::ValuesIn(lateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads on alternating days whose deadlines pass as soon as they wait, racing reads that finish
// on their own: each load gets its own day's events or "still reading", never another day's,
// and the source goes while a read may still run.
TEST_F(LateReads, racingTheirDeadlinesNeverAnswerForAnotherDay) {
    IcsThreadedSource::Timing timing;
    timing.makeDeadline = [this] { return deadlines.make("calendar"); };
    timing.finishedLate = [this] { ++finishedLate; };
    auto source = std::make_unique<IcsThreadedSource>(&LateReads::dayRead, pool, timing);
    const IcsWindow days[] = {berlinDay(2026, 3, 2), berlinDay(2026, 3, 3)};
    for (int load = 0; load < 400; ++load) {
        const IcsWindow& day = days[load % 2];
        QCoro::Task<IcsSource::Result> reading = source->events(day);
        // Every other load lets the worker run first.
        if (load % 4 < 2)
            QCoreApplication::processEvents();
        deadlines.pass("calendar");
        const IcsSource::Result result = QCoro::waitFor(std::move(reading));
        if (result) {
            EXPECT_EQ(describe(*result), describe(*dayRead(day))) << load;
        } else {
            EXPECT_EQ(result.error(), "still reading after 2 s") << load;
        }
    }
    // On a busy machine every deadline above may pass before the worker runs at all; whatever
    // the race left behind, a load whose deadline holds answers with its own day.
    const IcsSource::Result last = QCoro::waitFor(source->events(days[0]));
    ASSERT_TRUE(last);
    EXPECT_EQ(describe(*last), describe(*dayRead(days[0])));
    // The source goes while its next read may still run.
    QCoro::Task<IcsSource::Result> going = source->events(days[1]);
    deadlines.pass("calendar");
    QCoro::waitFor(std::move(going));
    source.reset();
    pool.waitForDone();
}

} // namespace
} // namespace tavrin
