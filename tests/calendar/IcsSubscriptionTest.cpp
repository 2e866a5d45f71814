// Subscriptions against an HTTP server on 127.0.0.1 inside the test process.
#include "CalendarFixture.h"
#include "sources/CalendarSourceStatus.h"

#include "model/SettableDateProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <utility>

namespace tavrin {
namespace {

using namespace test;

// Runs the subscription side of the calendar store against small HTTP servers that live in the
// test process. One server plays back canned replies in order; the other keeps a versioned
// calendar and decides between 200 and 304 itself. The fixture ties a store to a clock moved by
// hand, a log and a cache folder, so a second store made in the same test behaves like the
// application after a restart. A typical case reads, advances the clock, reads again and then
// compares titles, requests, statuses or log text. Servers and stores share one event loop, so a
// server answers only while a test waits on a read or pumps events.
struct CannedReply {
    QByteArray status = "200 OK";
    // Complete header lines, each with its own \r\n, because answer() puts this text directly in
    // front of the blank line that ends the headers.
    QByteArray headers;
    QByteArray body;
    // Announce more bytes than are sent, then close: a download cut short.
    bool cutShort = false;
    // Accept the request and never answer.
    bool silent = false;
    // Send no Content-Length: the body ends where the connection closes.
    bool unannounced = false;
};

// Answers each request with the next canned reply (the last one repeats) and keeps the
// requests it got.
class LocalHttpServer {
public:
    // Listening without a port number takes a free one, so url() is known only once the server
    // exists and servers that redirect to it must be built after it. The connected lambda holds
    // this, so the object has to stay at one address.
    explicit LocalHttpServer(QList<CannedReply> replies)
        : replies_(std::move(replies)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    // The path matters to the client alone: answer() picks its reply by request count and does not
    // look at what was asked for.
    QString url(const QString& path = QStringLiteral("/calendar.ics")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    const QList<QByteArray>& requests() const { return requests_; }

    // While held, requests wait for their answers until released: a download under way for as
    // long as the test needs.
    void hold() { held_ = true; }
    // Clears the flag first, so a request that comes in from now on is answered directly. The
    // exchange empties waiting_ before the loop, which leaves nothing behind to be answered a
    // second time.
    void release() {
        held_ = false;
        for (QTcpSocket* socket : std::exchange(waiting_, {}))
            answer(socket);
    }

private:
    void accept() {
        // One pass may find several connections waiting, so the loop goes on until
        // nextPendingConnection() returns null.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Sockets live as long as server_ and are not deleted after their answer. The hash and
            // the set below use their addresses as keys; a socket freed early could lend its
            // address to a new one, which would then count as answered and get no reply.
            socket->setParent(&server_);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                buffers_[socket] += socket->readAll();
                // A request may arrive in pieces, so the bytes are collected until the blank line
                // that ends its headers. A GET has no body to wait for.
                if (buffers_[socket].contains("\r\n\r\n") && !answered_.contains(socket)) {
                    // Marked before the answer is sent or postponed, so further bytes on a held
                    // connection cannot queue the same socket twice.
                    answered_.insert(socket);
                    if (held_)
                        waiting_.append(socket);
                    else
                        answer(socket);
                }
            });
        }
    }

    // Takes the next reply by counting requests. With two replies the first request gives min(1,
    // 2) - 1 = 0, the second 1, and the third min(3, 2) - 1 = 1 again. The list of replies must
    // not be empty, or the index would be -1.
    void answer(QTcpSocket* socket) {
        // A request is recorded when it is answered, not when it arrives, so one that is still
        // held does not show in requests().
        requests_.append(buffers_.take(socket));
        const CannedReply reply =
            replies_.at(std::min<qsizetype>(requests_.size(), replies_.size()) - 1);
        // The request is already counted, but the connection stays open with nothing sent, so the
        // client has to run into its own timeout.
        if (reply.silent)
            return;
        // For a cut-short reply of 30 bytes the header says 530 and 30 are sent, so the close
        // comes while the client still expects 500.
        const qsizetype length = reply.body.size() + (reply.cutShort ? 500 : 0);
        // Chunked replies use this too: they bring Transfer-Encoding in their own headers and must
        // not carry a length beside it.
        const QByteArray announced = reply.unannounced
                                         ? QByteArray()
                                         : "Content-Length: " + QByteArray::number(length) + "\r\n";
        // A reply that names its own content type replaces the default; sending both would leave
        // it open which charset applies. The lower-casing makes the search independent of how the
        // header is written.
        const QByteArray type = reply.headers.toLower().contains("content-type:")
                                    ? QByteArray()
                                    : "Content-Type: text/calendar\r\n";
        socket->write("HTTP/1.1 " + reply.status + "\r\n" + announced + type + reply.headers +
                      "\r\n" + reply.body);
        // Qt closes the connection only after the pending bytes are written, so the reply above is
        // not lost.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QList<CannedReply> replies_;
    QList<QByteArray> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    // Each connection is answered once and then closed. A request sent on it after the answer
    // (Qt may reuse a connection the server is closing) is left alone: Qt sends it again on a
    // new connection.
    QSet<QTcpSocket*> answered_;
    bool held_ = false;
    // In order of arrival, which release() keeps, so canned replies still match the order of the
    // requests.
    QList<QTcpSocket*> waiting_;
};

// Serves one calendar that the test changes, with the caching headers of one server style,
// and answers a conditional GET whose validator matches with 304.
class RevalidatingServer {
public:
    // The two validators are beginnings that the version completes. An entityTag of "v with its
    // opening quote becomes "v1" at version 1, and a lastModified of "Mon, 02 Mar 2026 0" becomes
    // "Mon, 02 Mar 2026 01:00:00 GMT". That date form holds for versions up to 9 only. An empty
    // field leaves its header out, and freshness is a whole header line with its \r\n.
    struct Style {
        QByteArray entityTag;
        QByteArray lastModified;
        QByteArray freshness;
    };

    explicit RevalidatingServer(Style style)
        : style_(std::move(style)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    // Stays the same across versions, so a store sees a new calendar behind an address it already
    // knows.
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/calendar.ics").arg(server_.serverPort());
    }
    // A new version: its validators change with it.
    void publish(QByteArray body) {
        body_ = std::move(body);
        // Counting starts at 0, so the first published body is version 1. Publish before the first
        // read, or the server answers with an empty body.
        ++version_;
    }
    // One entry for each answered request, in order, so its size also counts the fetches that
    // reached the server.
    const QList<QByteArray>& statuses() const { return statuses_; }

private:
    QByteArray entityTag() const {
        return style_.entityTag.isEmpty() ? QByteArray()
                                          : style_.entityTag + QByteArray::number(version_) + '"';
    }
    QByteArray lastModified() const {
        return style_.lastModified.isEmpty()
                   ? QByteArray()
                   : style_.lastModified + QByteArray::number(version_) + ":00:00 GMT";
    }

    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(&server_);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                buffers_[socket] += socket->readAll();
                if (buffers_[socket].contains("\r\n\r\n") && !answered_.contains(socket)) {
                    answered_.insert(socket);
                    answer(socket, buffers_.take(socket));
                }
            });
        }
    }

    // The name must be given in lower case, since only the line is lowered for the comparison. The
    // value keeps its case, and trimmed() removes the space after the colon and the \r left by
    // splitting at \n. A missing header gives an empty value.
    static QByteArray header(const QByteArray& request, const QByteArray& name) {
        for (const QByteArray& line : request.split('\n')) {
            if (line.toLower().startsWith(name + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }

    void answer(QTcpSocket* socket, const QByteArray& request) {
        // The emptiness checks are needed because a request without the header also yields an
        // empty value. Without them a style that has no validators would match on empty against
        // empty and answer 304 to a client that holds no copy. Dates are compared as text, so the
        // client must send back exactly what it was given.
        const bool unchanged =
            (!entityTag().isEmpty() && header(request, "if-none-match") == entityTag()) ||
            (!lastModified().isEmpty() && header(request, "if-modified-since") == lastModified());
        statuses_.append(unchanged ? "304" : "200");
        // Like every real server, it sends the date, which lets Last-Modified alone seem fresh.
        QByteArray headers = "Date: " +
                             QLocale::c()
                                 .toString(QDateTime::currentDateTimeUtc(),
                                           QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                                 .toLatin1() +
                             "\r\n" + style_.freshness;
        // The validators go out with a 304 as well as with a 200, always for the current version.
        if (!entityTag().isEmpty())
            headers += "ETag: " + entityTag() + "\r\n";
        if (!lastModified().isEmpty())
            headers += "Last-Modified: " + lastModified() + "\r\n";
        const QByteArray body = unchanged ? QByteArray() : body_;
        socket->write("HTTP/1.1 " + QByteArray(unchanged ? "304 Not Modified" : "200 OK") +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nContent-Type: text/calendar\r\n" + headers + "\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    Style style_;
    QByteArray body_;
    int version_ = 0;
    QList<QByteArray> statuses_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    // Each connection is answered once and then closed. A request sent on it after the answer
    // (Qt may reuse a connection the server is closing) is left alone: Qt sends it again on a
    // new connection.
    QSet<QTcpSocket*> answered_;
};

// Reads the bytes untranslated, line ends included, so a test can compare them with what the cache
// saved. A file that cannot be opened fails the test but does not stop it; the caller then gets
// empty bytes.
QByteArray calendarText(const QString& name) {
    QFile file(calendarFixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Declaration order counts here: clock starts from window and logger writes below folder, so both
// must come after what they use. Each test gets a new folder and therefore begins without a saved
// copy.
class IcsSubscriptionTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    IcsWindow window = berlinDay(2026, 3, 2);
    // Moves only when a test advances it, and is shared by the stores of a test, so a restarted
    // store goes on at the same moment. Network timeouts run in real time instead: a silent server
    // times out without this clock moving.
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(window.start);
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());

    // Makes a store whose reads wait for their fetch, so the result and the log can be checked as
    // soon as read() returns. Calling it twice in a test stands for a restart: the new store has
    // nothing in memory but finds the same cache folder.
    std::shared_ptr<IcsCalendarEventStore>
    storeFor(const QString& url, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        IcsCalendarEventStore::Options options;
        options.subscriptionTiming.timeout = timeout;
        // These cases follow each fetch; the background refetch has cases of its own.
        options.subscriptionTiming.waitForFetch = true;
        options.cacheFolder = folder.filePath("cache");
        // The address is captured by value because the store asks for its list of subscriptions
        // later, when the caller's string may be gone.
        return std::make_shared<IcsCalendarEventStore>([url] { return QStringList{url}; },
                                                       berlinZone(), clock, logger, options);
    }
    CalendarEventStore::EventsResult read(IcsCalendarEventStore& store) {
        // Waiting runs the event loop, which is also what lets the local servers accept and
        // answer.
        return QCoro::waitFor(store.events(window.start, window.end));
    }
    // A failed read and an empty day both give an empty list. Tests that must tell them apart call
    // read() and look at the result itself.
    QStringList titles(IcsCalendarEventStore& store) {
        QStringList found;
        for (const auto& event : read(store).value_or(QList<CalendarEventStore::Event>{}))
            found.append(event.title);
        return found;
    }
    // Covers every store of the test, as they share the logger, so counts taken after a restart
    // include lines from before it.
    QString log() const { return logger->latestLines().join(QLatin1Char('\n')); }

    // A store as the application has it: reads never wait, fetches run in the background.
    std::shared_ptr<IcsCalendarEventStore> backgroundStoreFor(const QString& url,
                                                              std::function<void()> changed) {
        // The timing options keep their defaults, unlike in storeFor(), so a read returns what is
        // at hand and the fetch goes on behind it.
        IcsCalendarEventStore::Options options;
        options.cacheFolder = folder.filePath("cache");
        options.changed = std::move(changed);
        return std::make_shared<IcsCalendarEventStore>([url] { return QStringList{url}; },
                                                       berlinZone(), clock, logger, options);
    }
    // Reads, then lets the fetch the read began finish.
    void readAndFetch(IcsCalendarEventStore& store) {
        read(store);
        // Pumps events until the fetch is done, with a limit of ten seconds of real time. If a
        // fetch never ends, the check after the loop fails the test instead of leaving it to hang.
        QElapsedTimer waited;
        waited.start();
        while (store.fetchesUnderWay() > 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_EQ(store.fetchesUnderWay(), 0);
    }
};

TEST_F(IcsSubscriptionTest, fetchesAtMostEveryFiveMinutesAndRevalidates) {
    // The second reply has no body, so the titles after it can only come from the copy kept from
    // the first.
    LocalHttpServer server({{"200 OK", "ETag: \"v1\"\r\n", calendarText("weekly.ics")},
                            {"304 Not Modified", "ETag: \"v1\"\r\n", {}}});
    auto store = storeFor(server.url());
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    // 299 seconds after the first fetch is still inside the five minutes, so this read is answered
    // from memory and the server has seen one request.
    clock->advance(299);
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    EXPECT_EQ(server.requests().size(), 1);

    // Now 301 seconds have passed, and the next read goes to the server with the ETag it was
    // given.
    clock->advance(2);
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[1].toLower().contains("if-none-match: \"v1\""));
    EXPECT_FALSE(log().contains("failed"));
}

TEST_F(IcsSubscriptionTest, servesTheLastGoodCopyWhenLaterFetchesFail) {
    const QByteArray good = calendarText("weekly.ics");
    // One good copy, then four ways to fail: an error status, fewer bytes than announced, a body
    // that arrives whole but holds half a calendar, and a server error kept for the restart.
    LocalHttpServer server({{"200 OK", "ETag: \"v1\"\r\n", good},
                            {"404 Not Found", {}, "gone"},
                            {"200 OK", {}, good, true},
                            {"200 OK", {}, good.left(good.size() / 2)},
                            {"500 Internal Server Error", {}, {}}});
    auto store = storeFor(server.url());
    // The reads fall at 0, 300, 600 and 900 seconds, each due for a fetch. The first stores the
    // copy and the other three fail, hence the three log lines counted below.
    for (int fetch = 0; fetch < 4; ++fetch) {
        EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"}) << fetch;
        clock->advance(300);
    }
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_EQ(log().count("kept=last-good-copy"), 3);
    EXPECT_TRUE(log().contains("reason=\"HTTP 404 Not Found\""));
    EXPECT_TRUE(log().contains("reason=\"not complete iCalendar data\""));

    // After a restart the disk cache still holds the last good copy.
    auto restarted = storeFor(server.url());
    // The new store has no copy in memory and its fetch gets the fifth reply, the 500, so this
    // title must come from the cache folder.
    EXPECT_EQ(titles(*restarted), QStringList{"Zoom - Anna (CN)"});
    EXPECT_TRUE(log().contains("HTTP 500"));
}

TEST_F(IcsSubscriptionTest, theStatusBoardTellsWhenTheLastGoodFetchWas) {
    const QByteArray good = calendarText("weekly.ics");
    LocalHttpServer server({{"200 OK", {}, good}, {"404 Not Found", {}, "gone"}});
    const auto board = std::make_shared<CalendarSourceStatusBoard>();
    IcsCalendarEventStore::Options options;
    options.cacheFolder = folder.filePath("cache");
    options.subscriptionTiming.waitForFetch = true;
    options.statusBoard = board;
    const QString url = server.url();
    IcsCalendarEventStore store([url] { return QStringList{url}; }, berlinZone(), clock, logger,
                                options);
    // The clock stands still during a read, so this is exactly the time the store records for the
    // fetch.
    const Date firstFetch = clock->now();
    ASSERT_TRUE(read(store));
    // The second read gets the 404 and still succeeds from the kept copy. The status must go on
    // showing the time and event count of the first fetch, not those of the failed attempt.
    clock->advance(300);
    ASSERT_TRUE(read(store));

    ASSERT_EQ(board->statuses().size(), 1);
    const CalendarSourceStatus status = board->statuses().front();
    EXPECT_EQ(status.kind, CalendarSourceStatus::Kind::subscription);
    EXPECT_EQ(status.name, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(status.eventCount, 1);
    EXPECT_EQ(status.lastFetched, firstFetch);
}

// The name ends up in the name of the generated test, so it may hold only letters, digits and
// underscores and must be unique in its table.
struct FailureCase {
    const char* name;
    CannedReply reply;
    // The part of the message that follows the location. It is compared as a beginning, so the
    // message may go on after it.
    QString reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The body of cut_short is a complete calendar, so only the missing bytes can reveal the failure.
// In slow_server the reply is silent and the timeout of the store ends the wait.
const FailureCase failureCases[] = {
    {"not_found", {"404 Not Found", {}, "no"}, "HTTP 404 Not Found"},
    {"not_a_calendar", {"200 OK", {}, "<html></html>"}, "not complete iCalendar data"},
    {"cut_short",
     {"200 OK", {}, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", true},
     "connection closed (Connection closed)"},
    {"slow_server", {"200 OK", {}, {}, false, true}, "timed out"},
};

class IcsSubscriptionFailures : public IcsSubscriptionTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IcsSubscriptionFailures, failWithTheReasonWhenNoCopyExists) {
    LocalHttpServer server({GetParam().reply});
    // The short timeout is for the silent reply, which always lasts the whole of it.
    auto store = storeFor(server.url(), std::chrono::milliseconds(300));
    const auto result = read(*store);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().localizedDescription().startsWith(
        "Could not read the calendar " + CalendarSourceStatus::shownLocation(server.url()) + ": " +
        GetParam().reason))
        << result.error().localizedDescription().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replies, IcsSubscriptionFailures, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new subscription is downloading, not failing: the read answers with no events (so the day
// is not a failed load) and the board says so. Once it arrives it is named by the calendar's own
// name. A first download that fails is a failure like any other.
TEST_F(IcsSubscriptionTest, aNewSubscriptionDownloadsThenGoesByItsOwnName) {
    QByteArray named = calendarText("weekly.ics");
    // The name is folded over two lines. Unfolding removes the line break and one space, so of the
    // two spaces before "lessons" one remains and the result is "Anna's lessons".
    named.replace("PRODID:-//Tavrin tests//EN\r\n",
                  "PRODID:-//Tavrin tests//EN\r\nX-WR-CALNAME:Anna's\r\n  lessons\r\n");
    LocalHttpServer server({{"200 OK", {}, named}});
    LocalHttpServer missing({{"404 Not Found", {}, "gone"}});
    const auto board = std::make_shared<CalendarSourceStatusBoard>();
    IcsCalendarEventStore::Options options;
    options.cacheFolder = folder.filePath("cache");
    options.statusBoard = board;
    const QStringList urls{server.url(), missing.url()};
    IcsCalendarEventStore store([urls] { return urls; }, berlinZone(), clock, logger, options);
    // Both servers must hold before the first read. Otherwise an answer could arrive while that
    // read runs the event loop, and the downloading state could be missed.
    server.hold();
    missing.hold();

    const auto first = read(store);
    ASSERT_TRUE(first) << first.error().localizedDescription().toStdString();
    EXPECT_TRUE(first->isEmpty());
    using State = CalendarSourceStatus::State;
    for (const CalendarSourceStatus& status : board->statuses()) {
        EXPECT_TRUE(status.downloading);
        EXPECT_EQ(status.state(), State::notReadYet);
        EXPECT_TRUE(status.failure.isEmpty());
    }
    EXPECT_TRUE(store.lastSkipped().isEmpty());

    server.release();
    missing.release();
    QElapsedTimer waited;
    waited.start();
    // Only pumps events and starts no read of its own, so what finishes here are the two downloads
    // begun by the first read.
    while (store.fetchesUnderWay() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(titles(store), QStringList{"Zoom - Anna (CN)"});
    const CalendarSourceStatus arrived = *board->status(server.url());
    EXPECT_EQ(arrived.state(), State::ok);
    EXPECT_FALSE(arrived.downloading);
    EXPECT_EQ(arrived.name, QStringLiteral("Anna's lessons"));
    const CalendarSourceStatus failed = *board->status(missing.url());
    EXPECT_EQ(failed.state(), State::failed);
    EXPECT_EQ(failed.failure, QStringLiteral("HTTP 404 Not Found"));
    // No calendar arrived to supply a name, so the host stands in for it.
    EXPECT_EQ(failed.name, QStringLiteral("127.0.0.1"));
}

TEST_F(IcsSubscriptionTest, overlappingReadsShareOneFetch) {
    LocalHttpServer server({{"200 OK", {}, {}, false, true}});
    auto store = storeFor(server.url(), std::chrono::milliseconds(300));
    // QCoro tasks start when they are called, so both reads are under way before either is waited
    // for. Waiting for the second one first shows that it does not depend on the first being
    // collected. Separate fetches would give two requests and two failure lines.
    auto first = store->events(window.start, window.end);
    auto second = store->events(window.start, window.end);
    EXPECT_FALSE(QCoro::waitFor(std::move(second)));
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(log().count("calendar subscription fetch failed"), 1);
}

TEST_F(IcsSubscriptionTest, followsRedirectsAndReadsWebcalAsHttps) {
    LocalHttpServer target({{"200 OK", {}, calendarText("utc_floating.ics")}});
    // Built after target because its Location needs the port that target is listening on.
    LocalHttpServer redirect({{"302 Found", "Location: " + target.url().toUtf8() + "\r\n", {}}});
    auto store = storeFor(redirect.url());
    EXPECT_EQ(titles(*store), (QStringList{"Ida", "Jon"}));
    // Checks the rewriting of the scheme alone, without a connection: webcal becomes https, while
    // plain http stays as it is.
    EXPECT_EQ(IcsSubscriptionSource::fetchableUrl(QUrl("webcal://example.com/a.ics")),
              QUrl("https://example.com/a.ics"));
    EXPECT_EQ(IcsSubscriptionSource::fetchableUrl(QUrl("http://example.com/a.ics")),
              QUrl("http://example.com/a.ics"));
}

TEST_F(IcsSubscriptionTest, manyFetchesThroughTwoRedirectsEachReadTheCalendar) {
    // The calendar claims to be fresh for 3600 seconds but is fetched every 300, so a cached
    // answer must not get in the way of the redirects. The redirects carry bodies as well, which
    // must not be taken for the calendar.
    LocalHttpServer target({{"200 OK", "ETag: \"v1\"\r\nCache-Control: max-age=3600\r\n",
                             calendarText("utc_floating.ics")}});
    LocalHttpServer second(
        {{"301 Moved Permanently", "Location: " + target.url().toUtf8() + "\r\n", "moved"}});
    LocalHttpServer first({{"302 Found", "Location: " + second.url().toUtf8() + "\r\n", "found"}});
    auto store = storeFor(first.url());
    for (int fetch = 0; fetch < 200; ++fetch) {
        ASSERT_EQ(titles(*store), (QStringList{"Ida", "Jon"})) << fetch;
        clock->advance(300);
    }
    // Each fetch starts again at the subscribed address, even though the second hop is a permanent
    // redirect.
    EXPECT_EQ(first.requests().size(), 200);
    EXPECT_FALSE(log().contains("failed"));
}

struct CachingCase {
    const char* name;
    RevalidatingServer::Style style;
    // Whether the server can tell that the copy is unchanged.
    bool validates;
};

void PrintTo(const CachingCase& c, std::ostream* os) {
    *os << c.name;
}

// What static file servers send; a freshness header alone used to keep Qt's cached answer.
const CachingCase cachingCases[] = {
    {"etag_only", {"\"v", {}, {}}, true},
    {"last_modified_only", {{}, "Mon, 02 Mar 2026 0", {}}, true},
    {"max_age", {{}, "Sun, 01 Feb 2026 0", "Cache-Control: max-age=86400\r\n"}, true},
    {"expires", {"\"e", {}, "Expires: Thu, 01 Jan 2099 00:00:00 GMT\r\n"}, true},
    {"none", {}, false},
};

class IcsSubscriptionCaching : public IcsSubscriptionTest,
                               public ::testing::WithParamInterface<CachingCase> {};

TEST_P(IcsSubscriptionCaching, aChangedCalendarIsSeenAtTheNextFetch) {
    // Version 1 is fetched, then version 2 replaces it. The validator sent with the second fetch
    // belongs to version 1, so the answer is a full 200; the third fetch sends that of version 2
    // and gets 304. A style without validators gets 200 each time.
    RevalidatingServer server(GetParam().style);
    server.publish(calendarText("weekly.ics"));
    auto store = storeFor(server.url());
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});

    server.publish(calendarText("utc_floating.ics"));
    clock->advance(300);
    EXPECT_EQ(titles(*store), (QStringList{"Ida", "Jon"}));

    clock->advance(300);
    EXPECT_EQ(titles(*store), (QStringList{"Ida", "Jon"}));
    const QByteArray unchanged = GetParam().validates ? "304" : "200";
    EXPECT_EQ(server.statuses(), (QList<QByteArray>{"200", "200", unchanged}));

    // A new run asks the server too.
    server.publish(calendarText("weekly.ics"));
    // The saved copy is version 2 and the server now has version 3, so the new title proves that
    // the restarted store did not settle for its cache.
    auto restarted = storeFor(server.url());
    EXPECT_EQ(titles(*restarted), QStringList{"Zoom - Anna (CN)"});
    EXPECT_EQ(server.statuses().size(), 4);
    EXPECT_FALSE(log().contains("failed"));
}

TEST_P(IcsSubscriptionCaching, tellsOfEachFetchThatBringsAnotherCalendarOnly) {
    RevalidatingServer server(GetParam().style);
    server.publish(calendarText("weekly.ics"));
    int changes = 0;
    // The callback counts through a reference, so the counter is declared before the store and
    // outlives it.
    auto store = backgroundStoreFor(server.url(), [&changes] { ++changes; });
    readAndFetch(*store);
    EXPECT_EQ(changes, 1) << "the first copy";
    // No time has passed since the fetch, so this read shows the copy that has just arrived.
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});

    // The same calendar again (304, or the same body): nothing to tell.
    clock->advance(300);
    readAndFetch(*store);
    EXPECT_EQ(changes, 1);

    server.publish(calendarText("utc_floating.ics"));
    clock->advance(300);
    readAndFetch(*store);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(titles(*store), (QStringList{"Ida", "Jon"}));

    // A new run whose saved copy is what the server has: its full fetch brings nothing new.
    int restartedChanges = 0;
    auto restarted = backgroundStoreFor(server.url(), [&restartedChanges] { ++restartedChanges; });
    readAndFetch(*restarted);
    EXPECT_EQ(restartedChanges, 0);
    // Three fetches by the first store and one by the second: the new run did ask the server, and
    // stayed quiet because the calendar was the same.
    EXPECT_EQ(server.statuses().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Styles, IcsSubscriptionCaching, ::testing::ValuesIn(cachingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IcsSubscriptionTest, aServerErrorOnRevalidationIsNamedAtOnce) {
    LocalHttpServer server(
        {{"200 OK", "ETag: \"v1\"\r\nLast-Modified: Mon, 02 Mar 2026 07:00:00 GMT\r\n",
          calendarText("weekly.ics")},
         {"500 Internal Server Error", {}, "broken"}});
    // The timeout is far above the five seconds allowed below, so a quick return shows that the
    // failure came from the reply and not from waiting it out.
    auto store = storeFor(server.url(), std::chrono::seconds(30));
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    clock->advance(300);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_TRUE(server.requests()[1].toLower().contains("if-none-match: \"v1\""));
    EXPECT_TRUE(log().contains("reason=\"HTTP 500 Internal Server Error\" kept=last-good-copy"))
        << log().toStdString();
}

struct RedirectCase {
    const char* name;
    int redirects;
    // Empty when the calendar is read.
    QString reason;
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

// Ten and eleven stand on either side of the limit: the tenth redirect is still followed, the
// eleventh is refused.
const RedirectCase redirectCases[] = {
    {"one", 1, {}},
    {"ten", 10, {}},
    {"eleven", 11, "more than 10 redirects"},
};

class IcsSubscriptionRedirects : public IcsSubscriptionTest,
                                 public ::testing::WithParamInterface<RedirectCase> {};

// A chain of servers, each redirecting to the next with another kind of redirect, every other
// one closing its connection.
TEST_P(IcsSubscriptionRedirects, areFollowedUpToTen) {
    const QByteArray kinds[] = {"301 Moved Permanently", "302 Found", "303 See Other",
                                "307 Temporary Redirect", "308 Permanent Redirect"};
    // Held by pointer because each server has handed its own address to its signal handler and
    // cannot be moved when the vector grows.
    std::vector<std::unique_ptr<LocalHttpServer>> chain;
    chain.push_back(std::make_unique<LocalHttpServer>(
        QList<CannedReply>{{"200 OK", {}, calendarText("utc_floating.ics")}}));
    // The chain is built from its end: the calendar comes first, and each new server redirects to
    // the one added before it. The subscription uses the last one added, made with hop 1, so the
    // client meets kinds[1], a 302 that closes, then kinds[2], a 303, and so on; hop 5 wraps round
    // to the 301.
    for (int hop = GetParam().redirects; hop > 0; --hop) {
        const QByteArray close = hop % 2 ? "Connection: close\r\n" : "";
        chain.push_back(std::make_unique<LocalHttpServer>(QList<CannedReply>{
            {kinds[hop % 5], "Location: " + chain.back()->url().toUtf8() + "\r\n" + close, {}}}));
    }
    auto store = storeFor(chain.back()->url());
    const auto result = read(*store);
    if (GetParam().reason.isEmpty()) {
        EXPECT_EQ(titles(*store), (QStringList{"Ida", "Jon"}));
        return;
    }
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().localizedDescription().endsWith(": " + GetParam().reason + "."))
        << result.error().localizedDescription().toStdString();
    // The front of the chain is the calendar itself. With eleven redirects the fetch gives up
    // before asking it.
    EXPECT_TRUE(chain.front()->requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chains, IcsSubscriptionRedirects, ::testing::ValuesIn(redirectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IcsSubscriptionTest, aRedirectLoopIsNamedAsOne) {
    // The server ignores the path and repeats its reply. The first request is sent on to
    // /elsewhere.ics, and that answer points to /elsewhere.ics again, an address already visited,
    // so there is no third request.
    LocalHttpServer server({{"302 Found", "Location: /elsewhere.ics\r\n", {}}});
    auto store = storeFor(server.url());
    const auto result = read(*store);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().localizedDescription().endsWith(": redirect loop."))
        << result.error().localizedDescription().toStdString();
    EXPECT_EQ(server.requests().size(), 2);
}

// Ben's lesson, then tail.
QByteArray benThen(const QByteArray& tail) {
    // The event is left open, so the tail has to close both it and the calendar for the data to be
    // complete. Its time lies inside the day the fixture reads.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\nBEGIN:VEVENT\r\n"
           "UID:ben\r\nDTSTART:20260302T090000Z\r\nDTEND:20260302T093000Z\r\n"
           "SUMMARY:Zoom - Ben (CN)\r\n" +
           tail;
}

QByteArray chunked(const QByteArray& body) {
    // Makes one chunk: the size in hexadecimal, the data and a line break, so 26 bytes begin with
    // "1a". The zero-sized chunk that ends a complete reply is not added; callers append it when
    // they want one.
    return QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n";
}

struct CutOffCase {
    const char* name;
    CannedReply reply;
};

void PrintTo(const CutOffCase& c, std::ostream* os) {
    *os << c.name;
}

// Must stand above the table that uses it, because objects at namespace scope are initialized in
// the order they are written.
const QByteArray benWhole = benThen("END:VEVENT\r\nEND:VCALENDAR\r\n");

// Tells Qt not to send another request on the connection, which the server closes.
const QByteArray closing = "Connection: close\r\n";

// In the first three rows the words END:VCALENDAR are there but do not close the calendar: they
// end a text line, continue a folded one, or come while the event is still open. In mid_line the
// last 6 bytes are gone, which leaves END:VCALE. In the last row 20 bytes are gone, so the chunk
// stops at END:VEVEN.
const CutOffCase cutOffCases[] = {
    {"after_text_ending_in_the_end",
     {"200 OK", closing, benThen("DESCRIPTION:paste this END:VCALENDAR\r\n"), false, false, true}},
    {"after_a_folded_line",
     {"200 OK", closing, benThen("DESCRIPTION:paste this\r\n END:VCALENDAR\r\n"), false, false,
      true}},
    {"after_an_end_inside_an_event",
     {"200 OK", closing, benThen("DESCRIPTION:paste this\r\nEND:VCALENDAR\r\n"), false, false,
      true}},
    {"mid_line", {"200 OK", closing, benWhole.chopped(6), false, false, true}},
    {"shorter_than_its_length", {"200 OK", closing, benWhole, true}},
    // Qt 6.4 ends a chunked reply without an error when the connection closes between
    // chunks, so the structure is what tells.
    {"chunked_cut_between_chunks",
     {"200 OK", "Transfer-Encoding: chunked\r\n" + closing, chunked(benThen("END:VEVENT\r\n")),
      false, false, true}},
    {"chunked_cut_inside_a_chunk",
     {"200 OK", "Transfer-Encoding: chunked\r\n" + closing, chunked(benWhole).chopped(20), false,
      false, true}},
};

class IcsSubscriptionCutOff : public IcsSubscriptionTest,
                              public ::testing::WithParamInterface<CutOffCase> {};

TEST_P(IcsSubscriptionCutOff, neverReplacesTheLastGoodCopy) {
    // The good copy comes first and the damaged reply repeats after it, so a request that is sent
    // twice meets the same damage.
    LocalHttpServer server({{"200 OK", closing, calendarText("weekly.ics")}, GetParam().reply});
    auto store = storeFor(server.url());
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    clock->advance(300);
    EXPECT_EQ(titles(*store), QStringList{"Zoom - Anna (CN)"});
    // Qt sometimes sends a request again when the close that ends a body comes at once.
    EXPECT_GE(server.requests().size(), 2);
    // Exactly one line: the damaged fetch is reported once, even if its request went out more than
    // once.
    EXPECT_EQ(log().count("kept=last-good-copy"), 1) << log().toStdString();

    // Nor the copy saved for the next run.
    const QString saved = folder.filePath("cache/copies");
    EXPECT_EQ(QDir(saved).entryList(QDir::Files).size(), 1);
    // With no file there, value(0) gives an empty name and the open below fails the test, where an
    // index would go out of range.
    QFile copy(QDir(saved).filePath(QDir(saved).entryList(QDir::Files).value(0)));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), calendarText("weekly.ics"));
}

INSTANTIATE_TEST_SUITE_P(Bodies, IcsSubscriptionCutOff, ::testing::ValuesIn(cutOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IcsSubscriptionTest, aWholeBodyWithoutItsLengthIsRead) {
    // Lines ended by LF alone, a second calendar, blank lines after it.
    const QByteArray twoCalendars =
        QByteArray(benWhole).replace("\r\n", "\n") +
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\nEND:VCALENDAR\n\n \r\n";
    // The ways a complete body may look: plain, with a UTF-8 mark in front and blank lines behind,
    // two calendars in one body, and chunked with its closing zero chunk. The second calendar has
    // no events, so Ben's lesson is the only title in all four.
    const QList<CannedReply> wholeBodies = {
        {"200 OK", closing, benWhole, false, false, true},
        {"200 OK", closing, "\xEF\xBB\xBF" + benWhole + "\r\n\r\n", false, false, true},
        {"200 OK", closing, twoCalendars, false, false, true},
        {"200 OK", "Transfer-Encoding: chunked\r\n" + closing, chunked(benWhole) + "0\r\n\r\n",
         false, false, true}};
    LocalHttpServer server(wholeBodies);
    auto store = storeFor(server.url());
    for (qsizetype body = 0; body < wholeBodies.size(); ++body) {
        EXPECT_EQ(titles(*store), QStringList{"Zoom - Ben (CN)"}) << body;
        clock->advance(300);
    }
    // Qt sometimes sends a request again when the close that ends a body comes at once.
    EXPECT_GE(server.requests().size(), wholeBodies.size());
    EXPECT_FALSE(log().contains("failed")) << log().toStdString();
}

// Zoë's lesson, as text to encode.
const QString zoe =
    QString::fromUtf8(benThen("END:VEVENT\r\nEND:VCALENDAR\r\n").replace("Ben", "Zo\xC3\xAB"));

QByteArray utf16LittleEndianWithMark(const QString& text) {
    // The byte order mark comes first, then each code unit with its low byte ahead: "ë" is U+00EB
    // and becomes EB 00.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

struct CharsetCase {
    const char* name;
    // The header value only; the test adds the header name and the line end.
    QByteArray contentType;
    QByteArray body;
    // Empty when Zoë's lesson is read.
    QString reason;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
    *os << c.name;
}

// In Latin-1 the "ë" is the single byte EB, which is not valid UTF-8 there, so the declared
// charset has to be used to get the name right. A byte order mark wins over a charset that
// contradicts it. The body of the last row would read well as UTF-8, yet an unknown charset is
// refused and not guessed at.
const CharsetCase charsetCases[] = {
    {"latin1", "text/calendar; charset=ISO-8859-1", zoe.toLatin1(), {}},
    {"latin1_quoted", "text/calendar;charset=\"iso-8859-1\"", zoe.toLatin1(), {}},
    {"utf16le_with_mark", "text/calendar", utf16LittleEndianWithMark(zoe), {}},
    {"utf16le_mark_over_a_wrong_charset",
     "text/calendar; charset=iso-8859-1",
     utf16LittleEndianWithMark(zoe),
     {}},
    {"utf8_with_mark", "text/calendar; charset=utf-8", "\xEF\xBB\xBF" + zoe.toUtf8(), {}},
    {"utf8_by_default", "text/calendar", zoe.toUtf8(), {}},
    {"unknown", "text/calendar; charset=x-klingon", zoe.toUtf8(), "unsupported charset x-klingon"},
};

class IcsSubscriptionCharsets : public IcsSubscriptionTest,
                                public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(IcsSubscriptionCharsets, areDecodedOrRefusedByName) {
    // The content type given here keeps the server from adding its default one, so the client sees
    // only the charset under test.
    LocalHttpServer server(
        {{"200 OK", "Content-Type: " + GetParam().contentType + "\r\n", GetParam().body}});
    auto store = storeFor(server.url());
    const auto result = read(*store);
    if (!GetParam().reason.isEmpty()) {
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().localizedDescription().endsWith(": " + GetParam().reason + "."))
            << result.error().localizedDescription().toStdString();
        return;
    }
    ASSERT_TRUE(result) << result.error().localizedDescription().toStdString();
    ASSERT_EQ(result->size(), 1);
    // Spelled out as UTF-8 bytes, so the expected title does not depend on how the compiler reads
    // this source.
    EXPECT_EQ(result->front().title, QString::fromUtf8("Zoom - Zo\xC3\xAB (CN)"));
}

INSTANTIATE_TEST_SUITE_P(Declared, IcsSubscriptionCharsets, ::testing::ValuesIn(charsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
