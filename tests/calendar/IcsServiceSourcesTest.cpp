// Sources that a calendar service of the system serves itself ("evolution:" + a source UID),
// behind the store: the store asks the service for them, waits for it to say which calendars it
// has, and publishes what each says of itself.
#include "CalendarFixture.h"

#include "model/SettableDateProvider.h"

#include <QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// A service's calendar: its events, or a failure beside the events it kept.
class ServiceCalendar final : public IcsSource {
public:
    // Set by the test before it reads; the trailing underscore only keeps the field apart from the
    // method events().
    QList<CalendarEventStore::Event> events_;
    QString failure;
    // Matters only when failure is set: the read then succeeds with events_, while describe()
    // still reports the failure.
    bool keepsEvents = false;

    // Ignores the window and returns events_ as it stands, so a test must supply events that
    // already lie in the day it asks for. With failure "timed out" and keepsEvents false the read
    // ends in that error; with keepsEvents true it returns the list.
    QCoro::Task<Result> events(IcsWindow) override {
        if (!failure.isEmpty() && !keepsEvents)
            co_return std::unexpected(failure);
        co_return events_;
    }
    // Writes its own failure only when the status has none yet, so a reason that the caller has
    // already entered is not replaced.
    void describe(CalendarSourceStatus& status) const override {
        status.kind = CalendarSourceStatus::Kind::evolution;
        status.name = QStringLiteral("Lessons");
        status.account = QStringLiteral("Google · anna@example.com");
        status.colour = QStringLiteral("#3465a4");
        if (status.failure.isEmpty())
            status.failure = failure;
    }
};

class IcsServiceSourcesTest : public ::testing::Test {
protected:
    // Must stay above logger, whose initialiser takes the path of this folder; members are
    // initialised in the order of their declaration.
    QTemporaryDir folder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    IcsWindow window = berlinDay(2026, 3, 2);
    std::shared_ptr<CalendarSourceStatusBoard> board =
        std::make_shared<CalendarSourceStatusBoard>();
    std::shared_ptr<ServiceCalendar> calendar = std::make_shared<ServiceCalendar>();
    // The store's callback reads this list through the fixture, so a change after the store was
    // built is seen the next time the callback runs.
    QStringList served;
    // Records each location handed to the serviceSource hook, in order and with repeats, including
    // those it answers with null.
    QStringList asked;

    // The callbacks capture this fixture, so the returned store must not be used after the test
    // ends. Without an argument, settled is an empty function and the store gets no wait to
    // perform.
    std::shared_ptr<IcsCalendarEventStore>
    storeWith(std::function<QCoro::Task<void>()> settled = {}) {
        IcsCalendarEventStore::Options options;
        options.statusBoard = board;
        // Only the exact location "evolution:lessons" gets the calendar. Null for anything else,
        // even with the same prefix, tells the store that the service does not have it.
        options.serviceSource = [this](const QString& location) -> std::shared_ptr<IcsSource> {
            asked.append(location);
            return location == QLatin1String("evolution:lessons") ? calendar : nullptr;
        };
        options.serviceSettled = std::move(settled);
        return std::make_shared<IcsCalendarEventStore>([this] { return served; }, berlinZone(),
                                                       std::make_shared<SettableDateProvider>(),
                                                       logger, std::move(options));
    }
};

// Lies inside the fixture's window: 09:00 to 09:30 in Berlin on 2 March is 08:00Z to 08:30Z.
const CalendarEventStore::Event lesson{QStringLiteral("Zoom - Anna"),
                                       at(2026, 3, 2, 9, 0, 0, berlinZone()),
                                       at(2026, 3, 2, 9, 30, 0, berlinZone()),
                                       std::nullopt,
                                       std::nullopt,
                                       std::nullopt,
                                       false};

struct ServiceCase {
    const char* name;
    QString failure;
    bool keepsEvents;
    qsizetype events;
    // Empty means that the read gave no count at all, which is distinct from a count of zero.
    std::optional<qsizetype> eventCount;
};

void PrintTo(const ServiceCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class ServiceCalendarStates : public IcsServiceSourcesTest,
                              public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceCalendarStates, arePublishedWithTheirNameAccountColourAndFailure) {
    calendar->events_ = {lesson};
    calendar->failure = GetParam().failure;
    calendar->keepsEvents = GetParam().keepsEvents;
    served = {QStringLiteral("evolution:lessons")};
    const auto store = storeWith();
    const auto events = QCoro::waitFor(store->events(window.start, window.end));

    // value_or turns a failed read into an empty list, so the "failed" row's 0 is met by an error
    // as well as by an empty success.
    EXPECT_EQ(events.value_or(QList<CalendarEventStore::Event>{}).size(), GetParam().events);
    // Guards front() below, and shows that one source leaves one status.
    ASSERT_EQ(board->statuses().size(), 1);
    const CalendarSourceStatus& status = board->statuses().front();
    EXPECT_EQ(status.location, QStringLiteral("evolution:lessons"));
    EXPECT_EQ(status.kind, CalendarSourceStatus::Kind::evolution);
    EXPECT_EQ(status.name, QStringLiteral("Lessons"));
    EXPECT_EQ(status.account, QStringLiteral("Google · anna@example.com"));
    EXPECT_EQ(status.colour, QStringLiteral("#3465a4"));
    EXPECT_EQ(status.eventCount, GetParam().eventCount);
    EXPECT_EQ(status.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    States, ServiceCalendarStates,
    ::testing::Values(ServiceCase{"read", {}, false, 1, 1},
                      ServiceCase{"failed", QStringLiteral("timed out"), false, 0, std::nullopt},
                      ServiceCase{"failedKeepingItsLastGoodDay",
                                  QStringLiteral("the calendar service stopped"), true, 1, 1}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

// Both locations get null from the hook. The first looks like one of the service's but is unknown
// to it; the second is a relative path.
TEST_F(IcsServiceSourcesTest, otherLocationsAreReadAsAlways) {
    served = {QStringLiteral("evolution:gone"), QStringLiteral("relative.ics")};
    const auto store = storeWith();
    QCoro::waitFor(store->events(window.start, window.end));

    // Equal lists mean that one read asks the hook once for each location, in the listed order,
    // whatever the location looks like.
    EXPECT_EQ(asked, served);
    ASSERT_EQ(board->statuses().size(), 2);
    EXPECT_FALSE(board->statuses()[0].failure.isEmpty());
    EXPECT_NE(board->statuses()[0].kind, CalendarSourceStatus::Kind::evolution);
}

// The service's calendars are listed once it has said which it has: the first read and the
// first access check wait for that, and then find them.
TEST_F(IcsServiceSourcesTest, theFirstReadWaitsForTheServiceToSettle) {
    calendar->events_ = {lesson};
    QTimer settles;
    settles.setSingleShot(true);
    // Connected before the coroutine awaits the timer. Slots run in the order of connection, so
    // served is filled before the coroutine resumes.
    QObject::connect(&settles, &QTimer::timeout,
                     [this] { served = {QStringLiteral("evolution:lessons")}; });
    // The captures live in the closure, not in the coroutine's frame, so the function and the
    // timer it refers to must both last until the wait ends.
    const auto store = storeWith([this, &settles]() -> QCoro::Task<void> {
        // Makes later calls return at once: after the first wait the list is filled and the timer
        // is not started again.
        if (served.isEmpty()) {
            settles.start(10);
            co_await settles;
        }
    });
    // This check is synchronous and cannot wait, so with nothing listed yet the answer has to stay
    // open.
    EXPECT_EQ(store->authorizationStatus(), CalendarEventStore::AuthorizationStatus::notDetermined);

    // Runs the 10 ms wait, and has access only because the calendar is listed by its end; the read
    // that follows finds the list already filled.
    EXPECT_TRUE(QCoro::waitFor(store->requestFullAccess()).has_value());
    const auto events = QCoro::waitFor(store->events(window.start, window.end));
    EXPECT_EQ(events.value_or(QList<CalendarEventStore::Event>{}).size(), 1);
}

} // namespace
} // namespace tavrin
