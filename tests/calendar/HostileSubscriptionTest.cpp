// Subscriptions served by broken or hostile servers, with a good local calendar and a manual
// lesson beside them: the real driver on a settable clock over the real store and network code.
// The local lessons' banners come on time whatever the server does, the process stays within a
// memory bound, and each bad server ends with a plain reason in the log.
#include "CalendarFixture.h"
#include "sources/CalendarSourceStatus.h"

#include "model/SettableDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/CombinedLessonScheduleStore.h"
#include "sources/OutsideInputLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <utility>
#include <zlib.h>

namespace tavrin {
namespace {

using namespace test;

QByteArray calendarWith(const QByteArray& summary, const QByteArray& start, const QByteArray& end) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\nBEGIN:VEVENT\r\n"
           "UID:" +
           summary.toHex() + "\r\nDTSTART:" + start + "\r\nDTEND:" + end +
           "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// gzip of size bytes, made of copies of one megabyte block.
QByteArray gzipOf(const QByteArray& block, qint64 size) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY),
              Z_OK);
    QByteArray zeros = block;
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 fed = 0; fed <= size; fed += zeros.size()) {
        const bool last = fed + zeros.size() > size;
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(zeros.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// An HTTP server on 127.0.0.1 whose routes misbehave. Every loop it runs is bounded: a drip
// stops after a few hundred bytes, an endless body after 256 MB.
class HostileServer {
public:
    HostileServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    int requests() const { return requests_; }

    // While held, requests wait for their answers until released: a download under way for as
    // long as the test needs.
    void hold() { held_ = true; }
    void release() {
        held_ = false;
        for (const auto& [socket, path] : std::exchange(waiting_, {}))
            answer(socket, path);
    }

    // 200 MB of zeros as gzip (under 1 MB), made once before it is served.
    static const QByteArray& gzipBomb() {
        static const QByteArray bomb = gzipOf(QByteArray(1 << 20, '\0'), qint64(200) << 20);
        return bomb;
    }
    // 30 MB that compress only about 2:1, below what Qt's own bomb guard looks for.
    static const QByteArray& denseGzip() {
        static const QByteArray dense = [] {
            QByteArray block(1 << 20, Qt::Uninitialized);
            quint32 state = 1;
            for (char& c : block) {
                state = state * 1664525 + 1013904223;
                c = static_cast<char>('a' + (state >> 28));
            }
            return gzipOf(block, qint64(30) << 20);
        }();
        return dense;
    }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(&server_);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray& request = buffers_[socket];
                request += socket->readAll();
                if (request.contains("\r\n\r\n")) {
                    ++requests_;
                    const QByteArray path = request.split(' ').value(1);
                    if (held_)
                        waiting_.append({socket, path});
                    else
                        answer(socket, path);
                    request.clear();
                }
            });
        }
    }

    static void send(QTcpSocket* socket, const QByteArray& head, const QByteArray& body) {
        socket->write("HTTP/1.1 " + head +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    // Keeps about 1 MB queued until the client goes away or the bound is reached.
    static void pour(QTcpSocket* socket) {
        auto sent = std::make_shared<qint64>(0);
        const auto refill = [socket, sent] {
            const QByteArray chunk(1 << 20, 'x');
            while (socket->bytesToWrite() < chunk.size() && *sent < (qint64(256) << 20)) {
                socket->write(chunk);
                *sent += chunk.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        refill();
    }

    void answer(QTcpSocket* socket, const QByteArray& path) {
        if (path == "/good") {
            send(socket, "200 OK",
                 calendarWith("Zoom - Cleo (CN)", "20260302T090000Z", "20260302T093000Z"));
        } else if (path == "/drip") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nBEGIN:VCALENDAR");
            auto* timer = new QTimer(socket);
            auto dripped = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, dripped] {
                socket->write("\r");
                if (++*dripped == 400)
                    timer->stop();
            });
            timer->start(20);
        } else if (path == "/endless") {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            pour(socket);
        } else if (path == "/huge") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n");
            pour(socket);
        } else if (path == "/bomb" || path == "/dense") {
            const QByteArray& bomb = path == "/bomb" ? gzipBomb() : denseGzip();
            socket->write("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                          QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb);
        } else if (path == "/to-file") {
            socket->write("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                          "Content-Length: 0\r\n\r\n");
        }
        // "/silent" accepts the request and never answers.
    }

    QTcpServer server_;
    int requests_ = 0;
    QHash<QTcpSocket*, QByteArray> buffers_;
    bool held_ = false;
    QList<std::pair<QTcpSocket*, QByteArray>> waiting_;
};

class OneManualLesson final : public ManualLessonProviding {
public:
    explicit OneManualLesson(ManualLessonEntry entry)
        : entry_(std::move(entry)) {}
    QList<ManualLessonEntry> manualLessons() const override { return {entry_}; }

private:
    ManualLessonEntry entry_;
};

// The peak resident size of this process so far, in MB.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class HostileSubscriptionTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const Date start = at(2026, 3, 2, 9, 0, 0, berlinZone());
    SimulatedEnvironment simulated{start};
    std::shared_ptr<SettableDateProvider> clock = simulated.clock;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    HostileServer server;

    // deadline: how long one fetch may take in all (the silence timeout stays 1.5 s).
    IcsCalendarEventStore::Options
    options(std::chrono::milliseconds deadline = std::chrono::milliseconds(2000)) const {
        IcsCalendarEventStore::Options options;
        options.subscriptionTiming.timeout = std::chrono::milliseconds(1500);
        options.subscriptionTiming.deadline = deadline;
        options.calDavTiming.timeout = options.subscriptionTiming.timeout;
        options.calDavTiming.deadline = deadline;
        options.cacheFolder = folder.filePath("cache");
        return options;
    }

    // A local calendar with Anna at 09:04:01 (her preparation alert is due at 09:00:01) and
    // the subscription at url; a manual lesson with Ben at 10:00 (his is due at 09:56:00).
    std::unique_ptr<LessonMonitor>
    driverWith(const QString& url,
               std::chrono::milliseconds deadline = std::chrono::milliseconds(2000)) {
        const QString local = folder.filePath("local.ics");
        QFile file(local);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(calendarWith("Zoom - Anna (CN)", "20260302T080401Z", "20260302T083401Z"));
        file.close();
        const auto events = std::make_shared<IcsCalendarEventStore>(
            [local, url] {
                return QStringList{local, url};
            },
            berlinZone(), clock, logger, options(deadline));
        const auto calendar = std::make_shared<CalendarLessonStore>(
            events, clock, CalendarLessonParser(PlatformProfile::defaults()), berlinZone(), logger);
        const ManualLessonEntry ben{QUuid::createUuid(), "Ben", TeachingPlatform::zoom,
                                    at(2026, 3, 2, 10, 0, 0, berlinZone()), 45};
        return std::make_unique<LessonMonitor>(simulated.environment(
            std::make_shared<CombinedLessonScheduleStore>(
                calendar, std::make_shared<OneManualLesson>(ben), clock, berlinZone(), logger),
            logger, berlinZone()));
    }

    // One tick a second; the clock moves on once the tick's loads have finished, as they do
    // between two seconds of the application (the calendars read on worker threads).
    void tickUntil(Date end, const LessonMonitor& driver) {
        while (clock->now() + 1 <= end) {
            simulated.tickAt(clock->now() + 1);
            while (driver.pendingReloads() > 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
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

    // Waits on real network I/O, bounded, until the log holds text.
    bool waitForLog(const QString& text) const {
        const QDeadlineTimer deadline(40000);
        while (!log().contains(text) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return log().contains(text);
    }

    QString log() const { return logger->latestLines().join(QLatin1Char('\n')); }
};

struct ServerCase {
    const char* name;
    const char* path;
    QString reason;
    // The fetch's deadline: short where the server stalls, long where it sends too much, so
    // that a busy machine reaches the size limit before the deadline.
    std::chrono::milliseconds deadline = std::chrono::milliseconds(20000);
};

void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

const ServerCase serverCases[] = {
    {"slow_drip", "/drip", "no complete answer within 2 s", std::chrono::milliseconds(2000)},
    {"never_answering", "/silent", "timed out", std::chrono::milliseconds(2000)},
    {"endless_body", "/endless", "too large (more than 20 MB)"},
    {"huge_body", "/huge", "too large (more than 20 MB)"},
    {"gzip_bomb", "/bomb", "the compressed body could not be decoded or expands too far"},
    {"compressed_past_the_limit", "/dense", "too large (more than 20 MB)"},
    {"redirect_to_file", "/to-file", "redirected to an address that is not http or https (file:)"},
};

class HostileServers : public HostileSubscriptionTest,
                       public ::testing::WithParamInterface<ServerCase> {};

// Peak memory the whole case may add, whatever the server sends. AddressSanitizer keeps freed
// memory in quarantine, so there the resident size says nothing about the code's own use.
constexpr long memoryBoundMegabytes = 150;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentSizeTells = false;
#else
constexpr bool residentSizeTells = true;
#endif

TEST_P(HostileServers, neverDelayTheLocalLessonsBanners) {
    HostileServer::gzipBomb();
    HostileServer::denseGzip();
    const long peakBefore = peakMegabytes();
    const auto driver = driverWith(server.url(GetParam().path), GetParam().deadline);
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::waitFor(driver->start());
    // The first load did not wait for the server's deadline.
    EXPECT_LT(elapsed.elapsed(), GetParam().deadline.count() - 100);
    EXPECT_EQ(driver->lessons().size(), 2);

    tickUntil(at(2026, 3, 2, 9, 56, 0, berlinZone()), *driver);
    const auto alerts = preparationAlerts();
    EXPECT_EQ(alerts.value("Anna"), at(2026, 3, 2, 9, 0, 1, berlinZone()));
    EXPECT_EQ(alerts.value("Ben"), at(2026, 3, 2, 9, 56, 0, berlinZone()));

    const QString failure = "calendar subscription fetch failed url=\"" +
                            CalendarSourceStatus::shownLocation(server.url(GetParam().path)) + "\"";
    ASSERT_TRUE(waitForLog(failure)) << log().toStdString();
    const QString line = log().split('\n').filter(failure).front();
    EXPECT_TRUE(line.contains("reason=\"" + GetParam().reason + "\"")) << line.toStdString();
    if (residentSizeTells) {
        EXPECT_LT(peakMegabytes() - peakBefore, memoryBoundMegabytes);
    }

    // Later loads go on with the local lessons and name the subscription's reason.
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(driver->lessons().size(), 2);
    EXPECT_FALSE(driver->lastErrorMessage());
}

INSTANTIATE_TEST_SUITE_P(Routes, HostileServers, ::testing::ValuesIn(serverCases),
                         [](const auto& info) { return std::string(info.param.name); });

const ServerCase calDavCases[] = {
    {"slow_drip", "/drip", "no complete answer within 2 s", std::chrono::milliseconds(2000)},
    {"never_answering", "/silent", "timed out", std::chrono::milliseconds(2000)},
    {"huge_body", "/huge", "too large (more than 20 MB)"},
};

class HostileCalDavServers : public HostileSubscriptionTest,
                             public ::testing::WithParamInterface<ServerCase> {};

// A CalDAV server that stalls or floods is asked in the background, as a subscription is.
TEST_P(HostileCalDavServers, neverDelayTheLocalLessonsBanners) {
    QString location = server.url(GetParam().path);
    location.replace(0, 4, QStringLiteral("caldav"));
    const auto driver = driverWith(location, GetParam().deadline);
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::waitFor(driver->start());
    EXPECT_LT(elapsed.elapsed(), GetParam().deadline.count() - 100);
    EXPECT_EQ(driver->lessons().size(), 2);

    tickUntil(at(2026, 3, 2, 9, 56, 0, berlinZone()), *driver);
    const auto alerts = preparationAlerts();
    EXPECT_EQ(alerts.value("Anna"), at(2026, 3, 2, 9, 0, 1, berlinZone()));
    EXPECT_EQ(alerts.value("Ben"), at(2026, 3, 2, 9, 56, 0, berlinZone()));
    const QString failure =
        "caldav refresh failed calendar=\"" + CalendarSourceStatus::shownLocation(location) + "\"";
    ASSERT_TRUE(waitForLog(failure)) << log().toStdString();
    const QString line = log().split('\n').filter(failure).front();
    EXPECT_TRUE(line.contains("reason=\"" + GetParam().reason + "\"")) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, HostileCalDavServers, ::testing::ValuesIn(calDavCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileSubscriptionTest, servesTheLastGoodCopyAtOnceAndRefetchesInTheBackground) {
    const auto store = [this](const QString& url) {
        return std::make_shared<IcsCalendarEventStore>([url] { return QStringList{url}; },
                                                       berlinZone(), clock, logger, options());
    };
    const auto titles = [this](IcsCalendarEventStore& events) {
        QStringList found;
        const auto read = QCoro::waitFor(events.events(start, start + 86400));
        for (const auto& event : read.value_or(QList<CalendarEventStore::Event>{}))
            found.append(event.title);
        return found;
    };
    const auto good = store(server.url("/good"));
    // The first read does not wait; the download goes on in the background. Until it arrives
    // the calendar is downloading, which is no failure: the day has no events from it yet.
    server.hold();
    const auto first = QCoro::waitFor(good->events(start, start + 86400));
    ASSERT_TRUE(first) << first.error().localizedDescription().toStdString();
    EXPECT_TRUE(first->isEmpty());
    EXPECT_EQ(good->fetchesUnderWay(), 1);
    server.release();
    const QDeadlineTimer deadline(10000);
    while (titles(*good).isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(titles(*good), QStringList{"Zoom - Cleo (CN)"});
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(good->fetchesUnderWay(), 0);

    // After a restart the saved copy is served at once, while a refetch is under way.
    QFile::rename(folder.filePath("cache/http"), folder.filePath("cache/http-old"));
    const auto restarted = store(server.url("/good"));
    server.hold();
    EXPECT_EQ(titles(*restarted), QStringList{"Zoom - Cleo (CN)"});
    // While the copy was read on its worker thread the refetch may have reached the server; it
    // has not finished.
    EXPECT_LE(server.requests(), 2);
    EXPECT_EQ(restarted->fetchesUnderWay(), 1);
    server.release();
}

// A subscription's copy is parsed and expanded on a worker thread: one held there past its
// deadline fails alone, with its reason, and the local calendar beside it is read.
TEST_F(HostileSubscriptionTest, aCopyReadPastItsDeadlineFailsAloneWhileTheLocalCalendarReads) {
    const QString local = folder.filePath("local.ics");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendarWith("Zoom - Anna (CN)", "20260302T080401Z", "20260302T083401Z"));
    file.close();
    const QString url = server.url("/good");
    std::atomic<bool> holding = false;
    QSemaphore released;
    QList<QPointer<IcsReadDeadline>> urlDeadlines;
    IcsCalendarEventStore::Options held = options();
    held.readWork = [&](const QString& location) {
        if (location == url && holding)
            released.acquire();
    };
    held.makeDeadline = [&](const QString& location) {
        auto deadline = std::make_unique<IcsReadDeadline>();
        if (location == url)
            urlDeadlines.append(deadline.get());
        return deadline;
    };
    IcsCalendarEventStore store(
        [local, url] {
            return QStringList{local, url};
        },
        berlinZone(), clock, logger, held);
    // Lets a held read go before the store waits for it.
    const std::shared_ptr<void> letGo(nullptr, [&](void*) { released.release(1000); });
    const auto titles = [&] {
        QStringList found;
        const auto read = QCoro::waitFor(store.events(start, start + 86400));
        for (const auto& event : read.value_or(QList<CalendarEventStore::Event>{}))
            found.append(event.title);
        return found;
    };
    const QDeadlineTimer bound(10000);
    while (titles().size() < 2 && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(titles(), (QStringList{"Zoom - Anna (CN)", "Zoom - Cleo (CN)"}));

    holding = true;
    QCoro::Task<CalendarEventStore::EventsResult> reading = store.events(start, start + 86400);
    for (const QPointer<IcsReadDeadline>& deadline : urlDeadlines) {
        if (deadline)
            deadline->pass();
    }
    const auto read = QCoro::waitFor(std::move(reading));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->front().title, "Zoom - Anna (CN)");
    ASSERT_EQ(store.lastSkipped().size(), 1);
    EXPECT_EQ(store.lastSkipped().front(),
              std::make_pair(url, QStringLiteral("still reading after 2 s")));
}

} // namespace
} // namespace tavrin
