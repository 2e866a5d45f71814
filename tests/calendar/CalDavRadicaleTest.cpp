// CalDAV calendars and accounts against a real Radicale on 127.0.0.1 (temporary storage; one
// server without sign-in, one with an htpasswd user), and against small local servers where
// Radicale cannot show a fault (a redirect to another host, an answer too large).
#include "CalendarFixture.h"
#include "Radicale.h"
#include "calendar/sources/CalDavClient.h"
#include "calendar/sources/CalDavDiscovery.h"
#include "model/SettableDateProvider.h"
#include "sources/CalendarSourceStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;
using namespace std::chrono_literals;

// The password that signs in anna on the htpasswd server. The tests hand it to the client and then
// search locations, error texts and saved files for this same value.
const QString password = Radicale::annasPassword;

// The keyring: passwords by account key, or a keyring that cannot be reached.
class TestPasswords final : public CalDavPasswords {
public:
    // Keyed by calDavAccountKey(location), not by the location itself. Tests insert here directly
    // to put a password in the keyring before a read.
    QHash<QString, QString> stored;
    // When set, each lookup fails with this text, even for an account that has a password in
    // stored. store() and forget() do not look at it.
    std::optional<QString> unreachable;

    // Three outcomes that the caller has to tell apart: an error when the keyring cannot be
    // reached, a password, or an empty optional when the keyring works but holds nothing for this
    // account. done runs before this returns.
    void password(const QString& account, std::function<void(const Lookup&)> done) override {
        if (unreachable)
            done(std::unexpected(*unreachable));
        else if (stored.contains(account))
            done(std::optional<QString>(stored.value(account)));
        else
            done(std::optional<QString>());
    }
    // A second password for the same account replaces the first, and done runs before this
    // returns.
    void store(const QString& account, const QString& secret,
               std::function<void(const Change&)> done) override {
        stored.insert(account, secret);
        done({});
    }
    void forget(const QString& account, std::function<void(const Change&)> done) override {
        stored.remove(account);
        done({});
    }
};

// A server that takes connections and never answers: a server that answers slowly.
class SilentServer {
public:
    // listen() is given no port, so the system picks a free one and several servers can run side
    // by side. Each accepted socket becomes a child of server_, which keeps the connection open
    // until the server is destroyed; nothing reads from it or writes to it.
    SilentServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                socket->setParent(&server_);
        });
    }
    // The path is arbitrary, since no request is ever answered.
    QString location() const {
        return QStringLiteral("caldav://127.0.0.1:%1/slow/lessons/").arg(server_.serverPort());
    }

private:
    QTcpServer server_;
};

// The keyring, clock, logger and status board belong to the fixture and not to a store. A test can
// therefore drop one store and make another over the same state, which is how a restart is played,
// and can change the keyring or the clock while a store is alive.
class CalDavRadicale : public testing::Test {
protected:
    void SetUp() override {
        if (!Radicale::installed())
            TAVRIN_SKIP_FOR_MISSING_TOOL("radicale is not installed");
    }

    // The store as tavrin-cli runs it (reads wait for the servers), on the fake clock.
    std::unique_ptr<IcsCalendarEventStore> store(QStringList* locations, bool waits = true) {
        // The CalDAV folder is left at its default, so two stores made in one test share the saved
        // objects. That is what a restarted store reads.
        IcsCalendarEventStore::Options options;
        options.calDavPasswords = passwords;
        // With true, a read ends when the servers have answered or run out of time; with false, it
        // answers with what is at hand.
        options.calDavTiming.waitForFetch = waits;
        // Bounds the wait for a server that never answers. Moving the fake clock does not shorten
        // it, so a test with a silent server spends this time for real.
        options.calDavTiming.deadline = 3s;
        options.calDavTiming.timeout = 3s;
        options.statusBoard = board;
        options.cacheFolder = testHome() + QStringLiteral("/cache");
        // Asked with the location of a single calendar, also when that calendar was found through
        // an account. One calendar can thus be switched off while the account stays in the list.
        options.usedForLessons = [this](const QString& location) {
            return !switchedOff.contains(location);
        };
        // The list is read through the pointer whenever the store asks for it, so the caller's
        // QStringList must outlive the store.
        return std::make_unique<IcsCalendarEventStore>(
            [locations] { return *locations; }, berlinZone(), clock, logger, std::move(options));
    }
    // A failed read becomes an empty list, so comparing with a list of titles also checks that the
    // read succeeded. Sorting makes the result independent of the order in which the calendars
    // were read.
    static QStringList titles(const CalendarEventStore::EventsResult& events) {
        QStringList titles;
        for (const auto& event : events.value_or(QList<CalendarEventStore::Event>()))
            titles.append(event.title);
        titles.sort();
        return titles;
    }
    // Runs the event loop until the read is done, which also lets the small servers in this
    // process answer. The window is the day on which the clock starts, 2 March 2027.
    CalendarEventStore::EventsResult read(IcsCalendarEventStore& store) {
        const IcsWindow day = berlinDay(2027, 3, 2);
        return QCoro::waitFor(store.events(day.start, day.end));
    }
    // ASSERT macros cannot be used in a function that returns a value, so a missing status is
    // recorded as a failure and the test goes on with a default one.
    CalendarSourceStatus statusOf(const QString& location) const {
        for (const CalendarSourceStatus& status : board->statuses()) {
            if (status.location == location)
                return status;
        }
        ADD_FAILURE() << "no status for " << location.toStdString();
        return {};
    }

    std::shared_ptr<TestPasswords> passwords = std::make_shared<TestPasswords>();
    // Refreshes fall due by this clock, so a test moves it forward instead of waiting. It starts
    // at 08:00 in Berlin.
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(at(2027, 3, 2, 8, 0, 0, berlinZone()));
    std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(testHome() + QStringLiteral("/log"));
    std::shared_ptr<CalendarSourceStatusBoard> board =
        std::make_shared<CalendarSourceStatusBoard>();
    // Holds locations of single calendars. The store asks through a callback, so a change here
    // works on a store that already exists.
    QStringList switchedOff;
};

// Anna's two calendars of events, a task list of hers that holds no events, and Bob's.
void fillAnnasAccount(Radicale& server) {
    // Radicale makes a user's principal collection when the user first signs in.
    server.send("MKCOL", QStringLiteral("/anna/"));
    // The colour has eight digits on purpose: discovery is expected to drop the last two and to
    // write the rest in lower case, so #3465A4FF becomes #3465a4.
    server.makeCalendar(QStringLiteral("/anna/lessons/"), QStringLiteral("Lessons"),
                        QStringLiteral("#3465A4FF"));
    server.makeCalendar(QStringLiteral("/anna/family/"), QStringLiteral("Family"),
                        QStringLiteral("#cc0000"));
    // The component set holds VTODO alone. Discovery has to leave this collection out, so the
    // account yields two calendars and not three.
    server.makeCalendar(QStringLiteral("/anna/tasks/"), QStringLiteral("Tasks"),
                        QStringLiteral("#00aa00"), "VTODO");
    server.putEvent(QStringLiteral("/anna/lessons/cleo.ics"), QStringLiteral("cleo"),
                    QStringLiteral("Cleo - Zoom"), 14);
    server.putEvent(QStringLiteral("/anna/family/dinner.ics"), QStringLiteral("dinner"),
                    QStringLiteral("Dinner"), 19);
}

// Runs discovery on its own, without a store: first from the bare server address, then from one
// collection's address, then with input that must end in a particular kind of problem.
TEST_F(CalDavRadicale, discoveryFromTheRootFindsTheUsersCalendarsOfEventsOrSaysWhatItNeeds) {
    Radicale server(Radicale::SignIn::htpasswd);
    ASSERT_TRUE(server.start());
    fillAnnasAccount(server);
    CalDavDiscovery discovery(std::make_shared<QNetworkAccessManager>());
    // Turns the callback of discovery.find() into a return value. The two checks on result hold
    // the contract that callers rely on: one answer, and that answer only after find() has
    // returned.
    const auto find = [&](const QString& address, const QString& user, const QString& secret) {
        std::optional<CalDavAccountFinding::Result> result;
        discovery.find(address, user, secret, [&](const CalDavAccountFinding::Result& found) {
            EXPECT_FALSE(result) << "answered twice";
            result = found;
        });
        EXPECT_FALSE(result) << "answered before find() returned";
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // If no answer came in time, the caller gets a default problem instead of reading an empty
        // optional, and the test fails at its next check.
        return result.value_or(std::unexpected(CalDavAccountFinding::Problem{}));
    };

    // chopped(1) takes the final slash away, so discovery starts from an address with a host and
    // port but no path, as a user may type it.
    const auto found =
        find(server.http(QStringLiteral("/")).chopped(1), QStringLiteral("anna"), password);
    ASSERT_TRUE(found) << found.error().reason.toStdString();
    // Lessons and Family; the task list is not among them.
    ASSERT_EQ(found->size(), 2);
    QList<QStringList> calendars;
    for (const auto& calendar : *found)
        calendars.append({calendar.location, calendar.displayName, calendar.colour});
    // The order of the server's answer is not fixed, so the rows are sorted before the comparison.
    // The path is in the first column, which puts family before lessons.
    std::sort(calendars.begin(), calendars.end());
    // The expected location names the user as well as the path, which is how the store later knows
    // whose password to look up.
    EXPECT_EQ(calendars,
              (QList<QStringList>{
                  {server.location(QStringLiteral("/anna/family/"), QStringLiteral("anna")),
                   QStringLiteral("Family"), QStringLiteral("#cc0000")},
                  {server.location(QStringLiteral("/anna/lessons/"), QStringLiteral("anna")),
                   QStringLiteral("Lessons"), QStringLiteral("#3465a4")}}));
    for (const auto& calendar : *found)
        EXPECT_FALSE(calendar.location.contains(password));

    // A collection's own address is that one calendar.
    const auto one =
        find(server.http(QStringLiteral("/anna/lessons/")), QStringLiteral("anna"), password);
    // Stops here on a problem, because one->size() and one->front() may be used only when there is
    // a result.
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1);
    EXPECT_EQ(one->front().displayName, u"Lessons");

    using Kind = CalDavAccountFinding::Problem::Kind;
    const struct {
        QString address;
        QString secret;
        Kind kind;
    } problems[] = {
        {server.http(QStringLiteral("/")), QString(), Kind::needsPassword},
        {server.http(QStringLiteral("/")), QStringLiteral("not-it"), Kind::wrongPassword},
        {QStringLiteral("http://dav.example.org"), password, Kind::refused},
        {QStringLiteral("http://127.0.0.1:%1").arg(Radicale::unusedPort()), password,
         Kind::unreachable},
    };
    for (const auto& each : problems) {
        const auto problem = find(each.address, QStringLiteral("anna"), each.secret);
        ASSERT_FALSE(problem) << each.address.toStdString();
        EXPECT_EQ(problem.error().kind, each.kind) << each.address.toStdString();
        EXPECT_FALSE(problem.error().reason.isEmpty());
        EXPECT_FALSE(problem.error().reason.contains(password));
    }
}

// Gives the store one location that stands for a whole account, and follows it from a missing
// password through reading both calendars to switching one of them off.
TEST_F(CalDavRadicale, anAccountIsReadAsEachOfItsCalendarsWithThePasswordOnlyInTheKeyring) {
    Radicale server(Radicale::SignIn::htpasswd);
    ASSERT_TRUE(server.start());
    fillAnnasAccount(server);
    // The root path with a user name means the account, not a calendar; the store finds the
    // calendars behind it.
    const QString account = server.location(QStringLiteral("/"), QStringLiteral("anna"));
    QStringList locations{account};
    const auto calendars = store(&locations);
    // Without a password the server is asked without one, and the account says what it wants.
    EXPECT_FALSE(read(*calendars));
    // The account is the sole location, so its failure fails the whole read. The status stands
    // under the account's location because no calendar of it is known yet.
    EXPECT_EQ(statusOf(account).failure, CalendarSourceStatus::wantsPassword);

    passwords->stored.insert(calDavAccountKey(account), password);
    // The clock has not moved since the failed attempt, so the store is told to ask again instead
    // of waiting for the next refresh to fall due.
    calendars->refreshAtNextRead();
    EXPECT_EQ(titles(read(*calendars)), (QStringList{"Cleo - Zoom", "Dinner"}));
    const QString lessons =
        server.location(QStringLiteral("/anna/lessons/"), QStringLiteral("anna"));
    const QString family = server.location(QStringLiteral("/anna/family/"), QStringLiteral("anna"));
    // The two calendars now have a status each, and the account's own entry with its old failure
    // is gone.
    ASSERT_EQ(board->statuses().size(), 2);
    const CalendarSourceStatus lessonsState = statusOf(lessons);
    EXPECT_EQ(lessonsState.kind, CalendarSourceStatus::Kind::caldav);
    EXPECT_EQ(lessonsState.name, u"Lessons");
    // User and host without the port.
    EXPECT_EQ(lessonsState.account, u"anna@127.0.0.1");
    EXPECT_EQ(lessonsState.colour, u"#3465a4");
    EXPECT_EQ(lessonsState.state(), CalendarSourceStatus::State::ok);

    // A calendar switched off for lessons is not read; the account's others are.
    switchedOff.append(family);
    // No refresh is asked for here: the switch takes effect at the next read, from what the store
    // already has.
    EXPECT_EQ(titles(read(*calendars)), QStringList{"Cleo - Zoom"});
    // A calendar that is switched off keeps its status, so it can still be shown and switched on
    // again.
    EXPECT_FALSE(statusOf(family).usedForLessons);
    EXPECT_EQ(statusOf(family).kind, CalendarSourceStatus::Kind::caldav);

    // Neither the password nor the credentials made of it are in any file under the home.
    const QByteArray credentials = ("anna:" + password).toUtf8().toBase64();
    // QDir::Hidden adds files whose names begin with a dot, which a plain listing would pass over.
    QDirIterator files(testHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Counts the files so that a walk which finds nothing cannot pass as proof that nothing
    // leaked.
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << file.fileName().toStdString();
        // HTTP Basic sends "anna:password" in base64, a form in which the search for the plain
        // password would not find it.
        EXPECT_FALSE(bytes.contains(credentials)) << file.fileName().toStdString();
        ++looked;
    }
    EXPECT_FALSE(QDir(IcsCalendarEventStore::defaultCalDavFolder()).isEmpty())
        << "the calendars' saved objects are files under the home";
    EXPECT_GT(looked, 1);
}

// Counts requests to show what a refresh costs: none before it is due, one when nothing changed,
// three when one event was added.
TEST_F(CalDavRadicale, aCollectionCostsOneRequestWhileUnchangedAndBringsANewEventAtTheNextRefresh) {
    Radicale server(Radicale::SignIn::none);
    ASSERT_TRUE(server.start());
    // WebDAV makes a collection only under a parent that exists, so /user/ has to come before the
    // calendar in it. 201 means it was created.
    ASSERT_EQ(server.send("MKCOL", QStringLiteral("/user/")), 201);
    server.makeCalendar(QStringLiteral("/user/lessons/"), QStringLiteral("Lessons"), QString());
    server.putEvent(QStringLiteral("/user/lessons/anna.ics"), QStringLiteral("anna"),
                    QStringLiteral("Anna - Zoom"), 10);
    QStringList locations{server.location(QStringLiteral("/user/lessons/"))};
    // A keyring that cannot be reached: the server is asked without a password, and the log
    // says so once.
    passwords->unreachable = QStringLiteral("the keyring is locked");
    // Not const, because the store is destroyed further down to play a restart.
    auto calendars = store(&locations);
    EXPECT_EQ(titles(read(*calendars)), QStringList{"Anna - Zoom"});

    // Reads between refreshes ask nothing; a refresh of an unchanged calendar asks once.
    qsizetype before = server.requests();
    // One minute stays inside the refresh interval, so this read must be answered without the
    // server.
    clock->advance(60);
    EXPECT_EQ(titles(read(*calendars)), QStringList{"Anna - Zoom"});
    EXPECT_EQ(server.requests(), before);
    // store() does not set refreshInterval, so the default value read here is the one in use, and
    // a full interval makes the refresh due.
    clock->advance(CalDavSource::Timing{}.refreshInterval);
    EXPECT_EQ(titles(read(*calendars)), QStringList{"Anna - Zoom"});
    // The single request finds the collection unchanged, so no list of objects and no event data
    // is fetched.
    EXPECT_EQ(server.requests(), before + 1);

    server.putEvent(QStringLiteral("/user/lessons/ben.ics"), QStringLiteral("ben"),
                    QStringLiteral("Ben - Meet"), 12);
    // Taken after putEvent(), because that PUT is a request to the same server and would otherwise
    // be counted as part of the refresh.
    before = server.requests();
    clock->advance(CalDavSource::Timing{}.refreshInterval);
    EXPECT_EQ(titles(read(*calendars)), (QStringList{"Anna - Zoom", "Ben - Meet"}));
    // The change, the window's ETags, and only the new object's data.
    EXPECT_EQ(server.requests(), before + 3);

    // The teacher's reload asks at once.
    server.putEvent(QStringLiteral("/user/lessons/cleo.ics"), QStringLiteral("cleo"),
                    QStringLiteral("Cleo - Zoom"), 15);
    // The clock stands still here, so Cleo's event can come in only because the refresh was asked
    // for.
    calendars->refreshAtNextRead();
    EXPECT_EQ(titles(read(*calendars)), (QStringList{"Anna - Zoom", "Ben - Meet", "Cleo - Zoom"}));
    EXPECT_EQ(statusOf(locations[0]).name, u"Lessons");
    QFile log(logger->logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("caldav keyring unavailable"), 1);

    // After a restart with the server gone, the application's first read answers at once with
    // the objects the last run saved.
    calendars.reset();
    // With the first store destroyed and the server stopped, the titles below can come from the
    // saved files alone.
    server.stop();
    const auto restarted = store(&locations, false);
    EXPECT_EQ(titles(read(*restarted)), (QStringList{"Anna - Zoom", "Ben - Meet", "Cleo - Zoom"}));
}

// Puts seven locations in one store: three that can be read and four that fail, each in its own
// way. Then one of the three loses its server, to show the difference between a calendar that
// never worked and one that has earlier events to fall back on.
TEST_F(CalDavRadicale, eachFailingCalendarIsNamedWhileTheOthersAreRead) {
    Radicale open(Radicale::SignIn::none);
    Radicale signIn(Radicale::SignIn::htpasswd);
    Radicale stopping(Radicale::SignIn::none);
    ASSERT_TRUE(open.start());
    ASSERT_TRUE(signIn.start());
    ASSERT_TRUE(stopping.start());
    ASSERT_EQ(open.send("MKCOL", QStringLiteral("/user/")), 201);
    open.makeCalendar(QStringLiteral("/user/lessons/"), QStringLiteral("Lessons"), QString());
    open.putEvent(QStringLiteral("/user/lessons/anna.ics"), QStringLiteral("anna"),
                  QStringLiteral("Anna - Zoom"), 10);
    fillAnnasAccount(signIn);
    ASSERT_EQ(stopping.send("MKCOL", QStringLiteral("/user/")), 201);
    stopping.makeCalendar(QStringLiteral("/user/late/"), QStringLiteral("Late"), QString());
    stopping.putEvent(QStringLiteral("/user/late/dan.ics"), QStringLiteral("dan"),
                      QStringLiteral("Dan - Zoom"), 16);
    // Holds a read up until the 3 s deadline passes, while the other six must still give their
    // result.
    SilentServer slow;
    QFile local(testHome() + QStringLiteral("/local.ics"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    // 17:00 UTC is 18:00 in Berlin on 2 March, before summer time, so Eve's lesson lies inside the
    // day that read() asks for.
    local.write(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20270101T000000Z\r\n"
        "DTSTART:20270302T170000Z\r\nDTEND:20270302T173000Z\r\nSUMMARY:Eve - Zoom\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
    // Closing writes out what QFile still buffers; the store opens the file by its name and would
    // otherwise find it incomplete.
    local.close();

    // No such collection is made, so the server answers 404.
    const QString missing = open.location(QStringLiteral("/user/missing/"));
    const QString wrongPassword =
        signIn.location(QStringLiteral("/anna/lessons/"), QStringLiteral("anna"));
    const QString noPassword = signIn.location(QStringLiteral("/bob/"), QStringLiteral("bob"));
    const QString stopped = stopping.location(QStringLiteral("/user/late/"));
    // Only anna gets an entry, and a wrong one. Bob's account has another key and stays without a
    // password, which separates a refused password from a missing one below.
    passwords->stored.insert(calDavAccountKey(wrongPassword), QStringLiteral("not-it"));
    QStringList locations{open.location(QStringLiteral("/user/lessons/")),
                          missing,
                          wrongPassword,
                          noPassword,
                          stopped,
                          slow.location(),
                          local.fileName()};
    const auto calendars = store(&locations);
    // This read comes before the server is stopped, so that Dan's event is fetched once and can be
    // kept.
    EXPECT_EQ(titles(read(*calendars)), (QStringList{"Anna - Zoom", "Dan - Zoom", "Eve - Zoom"}));

    stopping.stop();
    // Makes the refresh due. Without it the read would answer from the last fetch, never notice
    // that the server is gone, and leave no failure to check.
    clock->advance(CalDavSource::Timing{}.refreshInterval);
    EXPECT_EQ(titles(read(*calendars)), (QStringList{"Anna - Zoom", "Dan - Zoom", "Eve - Zoom"}));
    EXPECT_EQ(statusOf(missing).failure, u"HTTP 404 Not Found");
    EXPECT_EQ(statusOf(wrongPassword).failure, u"the server refused the password");
    EXPECT_EQ(statusOf(noPassword).failure, u"the server wants a password");
    // The stopped server's calendar answers with its last good events and names the failure.
    const CalendarSourceStatus late = statusOf(stopped);
    // Dan's event from the first read. The state is still failed, so having events to show does
    // not hide the failure.
    EXPECT_EQ(late.eventCount, 1);
    EXPECT_TRUE(late.failure.startsWith(u"connection refused")) << late.failure.toStdString();
    EXPECT_EQ(late.state(), CalendarSourceStatus::State::failed);
    EXPECT_TRUE(statusOf(slow.location()).failure.startsWith(u"no complete answer within"))
        << statusOf(slow.location()).failure.toStdString();
    EXPECT_EQ(statusOf(locations[0]).state(), CalendarSourceStatus::State::ok);
    EXPECT_EQ(statusOf(local.fileName()).state(), CalendarSourceStatus::State::ok);
}

// The application's reads never wait for a server: the first one answers with the calendars at
// hand while the server is still asked, and says the calendar is on its way.
TEST_F(CalDavRadicale, theApplicationsReadDoesNotWaitForAServer) {
    // Paired with a local file that can be read at once, so the read has a calendar at hand and
    // must succeed.
    SilentServer slow;
    QStringList locations{slow.location(), calendarFixture(QStringLiteral("allday.ics"))};
    const auto calendars = store(&locations, false);
    const auto events = read(*calendars);
    ASSERT_TRUE(events) << events.error().localizedDescription().toStdString();
    // The request to the silent server goes on after the read has returned; the local file needs
    // no fetch.
    EXPECT_EQ(calendars->fetchesUnderWay(), 1);
    EXPECT_TRUE(statusOf(slow.location()).downloading);
    // Waiting for a first answer is a state of its own and does not count as a failure.
    EXPECT_EQ(statusOf(slow.location()).state(), CalendarSourceStatus::State::notReadYet);
}

// Answers each request with the next canned answer and keeps the requests it got.
class CannedServer {
public:
    // Needs at least one answer. When the answers run out the last one is repeated: with two
    // answers, the third request takes index min(3, 2) - 1 = 1.
    explicit CannedServer(QList<QByteArray> answers)
        : answers_(std::move(answers)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // One buffer serves all connections, so a test must not have two requests
                    // arriving at once.
                    buffer_ += socket->readAll();
                    // Data may come in pieces; the blank line marks the end of the headers, and
                    // the answer does not wait for more.
                    if (!buffer_.contains("\r\n\r\n"))
                        return;
                    // Takes the request out and empties the buffer in one step. It is appended
                    // before the answer is chosen, so the first request makes the size 1 and
                    // selects index 0.
                    requests_.append(std::exchange(buffer_, {}));
                    socket->write(answers_.at(std::min(requests_.size(), answers_.size()) - 1));
                    // Closes only after the queued answer has been written, as the "Connection:
                    // close" header from answer() announces.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString& host, const QString& path) const {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server_.serverPort()).arg(path);
    }
    const QList<QByteArray>& requests() const { return requests_; }

private:
    QTcpServer server_;
    QList<QByteArray> answers_;
    QList<QByteArray> requests_;
    QByteArray buffer_;
};

// The length is counted from the body, so it always matches. Each line in headers must end with
// its own CRLF, because the blank line that ends the header block is added right after them; empty
// headers are fine.
QByteArray answer(const QByteArray& status, const QByteArray& headers, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// The smallest answer that describes a calendar: one response whose resource type is both a
// collection and a calendar, with status 200 for that property.
const QByteArray calendarAnswer =
    R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:response>)"
    R"(<d:href>/cal/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/>)"
    R"(</d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>)"
    R"(</d:multistatus>)";

// The password goes to the server it was given for, never on to another host a redirect names.
TEST(CalDavClientBounds, aRedirectToAnotherHostCarriesNoPassword) {
    // Built before the first server, whose Location header needs this one's port.
    CannedServer other(
        {answer("207 Multi-Status", "Content-Type: application/xml\r\n", calendarAnswer)});
    CannedServer first({answer(
        "301 Moved Permanently",
        "Location: " + other.url(QStringLiteral("localhost"), QStringLiteral("/cal/")).toUtf8() +
            "\r\n",
        {})});
    const CalDavClient client(std::make_shared<QNetworkAccessManager>(),
                              CalDavDiscovery::defaultLimits(), QStringLiteral("anna"), password);
    const auto found = QCoro::waitFor(
        client.propfind(QUrl(first.url(QStringLiteral("127.0.0.1"), QStringLiteral("/"))), 0,
                        CalDavDiscovery::propertiesAsked));
    ASSERT_TRUE(found) << found.error().reason.toStdString();
    // One request at each server: the redirect was followed once, and nothing was retried.
    ASSERT_EQ(first.requests().size(), 1);
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_TRUE(first.requests()[0].startsWith("PROPFIND / "));
    // This server never answers 401, so the client sends the password without being asked for it.
    // That gives the last check its meaning: the header was there and was left out for the second
    // host.
    EXPECT_TRUE(first.requests()[0].contains("Authorization: Basic "));
    // The method is still PROPFIND after the 301 and has not turned into a GET.
    EXPECT_TRUE(other.requests()[0].startsWith("PROPFIND /cal/ "));
    EXPECT_FALSE(other.requests()[0].contains("Authorization"));
}

// A certificate this computer does not trust is refused with its reason, never ignored; the
// password is not sent.
TEST(CalDavClientBounds, anUntrustedCertificateIsRefused) {
    QFile certificate(QStringLiteral(TAVRIN_TEST_DATA_DIR "/tls/self-signed.crt"));
    QFile key(QStringLiteral(TAVRIN_TEST_DATA_DIR "/tls/self-signed.key"));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificate.readAll()));
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(tls);
    // Collects what the client sends inside the encrypted connection. It must stay empty: the
    // client has to give up before the request, which would carry the password.
    QByteArray received;
    // QSslServer emits this signal when the encrypted connection is ready; newConnection is not
    // meant for that.
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            socket->setParent(&server);
            QObject::connect(socket, &QTcpSocket::readyRead,
                             [&received, socket] { received += socket->readAll(); });
        }
    });
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const CalDavClient client(std::make_shared<QNetworkAccessManager>(),
                              CalDavDiscovery::defaultLimits(), QStringLiteral("anna"), password);
    const auto found = QCoro::waitFor(client.propfind(
        QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort())), 0, {}));
    ASSERT_FALSE(found);
    // Just the beginning is compared, since the text in the brackets comes from the TLS library.
    EXPECT_TRUE(found.error().reason.startsWith(u"the server's certificate is not trusted ("))
        << found.error().reason.toStdString();
    // The same error as discovery reports it for an account: a TLS problem, not an unreachable
    // server.
    EXPECT_EQ(
        CalDavDiscovery::problemOf(found.error(), QStringLiteral("caldavs://127.0.0.1/")).kind,
        CalDavAccountFinding::Problem::Kind::tls);
    EXPECT_TRUE(received.isEmpty());
}

// What a server may answer instead of a multistatus, and what the client makes of it.
TEST(CalDavClientBounds, answersThatAreNoCalendarsAreRefusedWithAReason) {
    // At most 4096 bytes, so that 5000 spaces are enough to go past the limit.
    const BoundedHttpFetch::Limits small{3s, 3s, 4096};
    // Each reason is the beginning of the expected text. The first body would be a valid calendar
    // after its spaces, so its size alone rules it out. The second and third rows separate a wrong
    // status from a wrong body. The 401 comes although a password was sent, so it reads as
    // refused, not as wanted.
    const struct {
        QByteArray answer;
        const char* reason;
    } cases[] = {
        {answer("207 Multi-Status", {}, QByteArray(5000, ' ') + calendarAnswer),
         "too large (more than"},
        {answer("200 OK", "Content-Type: text/html\r\n", "<html>Sign in</html>"),
         "HTTP 200 where a WebDAV multistatus was asked for"},
        {answer("207 Multi-Status", {}, "<html>Sign in</html>"),
         "the server's answer is not a WebDAV multistatus"},
        {answer("401 Unauthorized", "WWW-Authenticate: Basic realm=\"x\"\r\n", {}),
         "the server refused the password"},
        {answer("301 Moved Permanently", "Location: ftp://127.0.0.1/x\r\n", {}),
         "redirected to an address that is not http or https (ftp:)"},
    };
    // A new server and client for each row, so that no connection or earlier answer carries over
    // to the next.
    for (const auto& each : cases) {
        CannedServer server({each.answer});
        const CalDavClient client(std::make_shared<QNetworkAccessManager>(), small,
                                  QStringLiteral("anna"), password);
        const auto found = QCoro::waitFor(client.propfind(
            QUrl(server.url(QStringLiteral("127.0.0.1"), QStringLiteral("/cal/"))), 0, {}));
        ASSERT_FALSE(found) << each.reason;
        EXPECT_TRUE(found.error().reason.startsWith(QString::fromUtf8(each.reason)))
            << found.error().reason.toStdString();
    }
}

} // namespace
} // namespace tavrin
