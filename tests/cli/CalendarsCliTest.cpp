// tavrin-cli calendars, and the calendars switched off for lessons, run as the built executable.
#include "CliProcess.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::CliRun;
using test::PrivateBus;
using test::runCli;

// TAVRIN_TEST_DATA_DIR is joined to the text after it while compiling, so the build has to define
// it as a quoted string literal.
QString fixture(const char* name) {
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/calendar/") + QString::fromUtf8(name);
}

// The variable is read at each call. Were it unset, the path would begin at the root of the file
// system, so it has to name a directory of the tests' own: a test below writes this file and
// removes it. The executable must see the same value to find these settings.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tavrin/Tavrin.conf");
}

// A calendar file in folder holding one event at 10:00 Berlin time on 2026-03-02.
QString calendarWithOneEvent(const QTemporaryDir& folder, const char* name, const char* title) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile file(path);
    // An EXPECT, since gtest's ASSERT macros return nothing and cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The UID is the file's name, so calendars made under different names share no event. Berlin
    // is one hour ahead of UTC on that day: 10:00 there is 09:00 UTC.
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\nBEGIN:VEVENT\r\n"
               "UID:" +
               QByteArray(name) + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + QByteArray(title) +
               "\r\nDTSTART;TZID=Europe/Berlin:20260302T100000\r\n"
               "DTEND;TZID=Europe/Berlin:20260302T103000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The file is closed as it goes out of scope here, which writes out its buffer, so a process
    // started by the caller finds the whole calendar.
    return path;
}

// Serves body to every request, on 127.0.0.1, while the test's event loop runs.
class CalendarServer {
public:
    explicit CalendarServer(QByteArray body)
        : body_(std::move(body)) {
        // Without a port given, the system picks a free one, and url() asks the server for it.
        // Tests running side by side therefore do not compete for a fixed port.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The handler holds its own copy of the body and is tied to the socket as its context,
            // so it goes when the socket does.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body = body_] {
                socket->readAll();
                // The request is neither parsed nor checked: whatever its method or path, it gets
                // this answer. The length counts bytes, not characters, as HTTP demands.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes only once the bytes still waiting have been sent, so the body is not cut
                // short.
                socket->disconnectFromHost();
            });
        });
    }
    // The path is appended as it stands and needs its leading slash. The test also passes "/..."
    // to build the shortened address it expects to see.
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) +
               QString::fromUtf8(path);
    }

private:
    QByteArray body_;
    QTcpServer server_;
};

// Finds a calendar by name, so a test need not rely on the order of the list. With no match the
// object is empty and its values are undefined, which equal neither a text, a number nor null: the
// caller's comparisons fail instead of passing by accident.
QJsonObject calendarNamed(const QJsonArray& calendars, const QString& name) {
    for (const QJsonValue& calendar : calendars) {
        if (calendar[QLatin1String("name")] == name)
            return calendar.toObject();
    }
    return {};
}

TEST(CalendarsCli, listsEveryCalendarWithItsStateAsJson) {
    QTemporaryDir folder;
    const QString vdir = folder.filePath(QStringLiteral("lessons"));
    ASSERT_TRUE(QDir().mkpath(vdir));
    QFile::copy(fixture("utc_floating.ics"), vdir + QStringLiteral("/item.ics"));
    QFile weekly(fixture("weekly.ics"));
    ASSERT_TRUE(weekly.open(QIODevice::ReadOnly));
    // A published Google calendar names itself; its address's path is its secret.
    const CalendarServer server(weekly.readAll().replace(
        "PRODID:-//Tavrin tests//EN\r\n",
        "PRODID:-//Tavrin tests//EN\r\nX-WR-CALNAME:Piano\\, Studio A\r\n"));
    // The middle of this path is the text that must not turn up anywhere in the output.
    const QString feed = server.url("/calendar/ical/private-0a1b2c/basic.ics");

    // One calendar of each kind: a file, a folder, a missing file and a web address. The server
    // lives in this process, so its event loop has to keep turning while the executable runs, or
    // the feed gets no answer.
    const CliRun run = runCli({"calendars", "--calendar", fixture("weekly.ics"), "--calendar", vdir,
                               "--calendar", folder.filePath(QStringLiteral("gone.ics")),
                               "--calendar", feed, "--date", "2026-03-02", "--json"});
    // One calendar that cannot be read does not fail the command; the failure is told in that
    // calendar's own entry.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("private-0a1b2c"));
    const QJsonObject document = run.json();
    EXPECT_EQ(document["date"], "2026-03-02");
    const QJsonArray calendars = document["calendars"].toArray();
    // The missing file keeps its place in the list. The checks below go by index, in the order of
    // the command line.
    ASSERT_EQ(calendars.size(), 4) << run.out.toStdString();
    for (const QJsonValue& calendar : calendars) {
        EXPECT_TRUE(calendar.toObject().keys().contains("lessonsToday"));
        for (const char* key : {"kind", "name", "account", "location", "state", "error"})
            EXPECT_TRUE(calendar.toObject().contains(QLatin1String(key))) << key;
    }

    const QJsonObject file = calendars[0].toObject();
    EXPECT_EQ(file["kind"], "file");
    EXPECT_EQ(file["name"], "weekly.ics");
    // A default QJsonValue is null, which differs from the undefined value of an absent key. This
    // therefore asks for a key that is present and null.
    EXPECT_EQ(file["account"], QJsonValue());
    EXPECT_EQ(file["location"], fixture("weekly.ics"));
    EXPECT_EQ(file["state"], "ok");
    EXPECT_EQ(file["error"], QJsonValue());
    EXPECT_EQ(file["lessonsToday"], 1);

    const QJsonObject lessons = calendars[1].toObject();
    EXPECT_EQ(lessons["kind"], "folder");
    EXPECT_EQ(lessons["name"], "lessons");
    EXPECT_EQ(lessons["lessonsToday"], 2);

    const QJsonObject gone = calendars[2].toObject();
    EXPECT_EQ(gone["kind"], "file");
    EXPECT_EQ(gone["state"], "failed");
    EXPECT_EQ(gone["error"],
              "The file could not be found. It may have been moved, renamed or deleted.");
    EXPECT_EQ(gone["reason"], "file not found");
    // Null and not 0: a calendar that could not be read must not look like a day without lessons.
    EXPECT_EQ(gone["lessonsToday"], QJsonValue());

    const QJsonObject piano = calendars[3].toObject();
    EXPECT_EQ(piano["kind"], "subscription");
    // The feed escapes the comma with a backslash, as iCalendar text requires; the name is shown
    // without it.
    EXPECT_EQ(piano["name"], "Piano, Studio A");
    EXPECT_EQ(piano["location"], server.url("/..."));
    EXPECT_EQ(piano["state"], "ok");
    EXPECT_EQ(piano["lessonsToday"], 1);
    // The time of the fetch differs from run to run, so only its type is checked.
    EXPECT_TRUE(piano["lastFetched"].isString());

    // The same as plain text.
    const CliRun text =
        runCli({"calendars", "--calendar", fixture("weekly.ics"), "--calendar",
                folder.filePath(QStringLiteral("gone.ics")), "--date", "2026-03-02"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("weekly.ics  (file, " + fixture("weekly.ics").toUtf8() +
                                  ")\n      1 lesson today\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("The file could not be found.")) << text.out.toStdString();
}

// A CalDAV collection: its description, the window's objects with their ETags, and their data,
// each to the request that asks for it, on 127.0.0.1.
class CalDavCollectionServer {
public:
    CalDavCollectionServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray request = socket->readAll();
                const QByteArray body = answerTo(request);
                // Every answer has status 207, as each body is a multistatus document that carries
                // the status of its properties inside.
                socket->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                              "Content-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
    }
    QString location(const char* path) const {
        return QStringLiteral("caldav://anna@127.0.0.1:%1").arg(server_.serverPort()) +
               QString::fromUtf8(path);
    }

private:
    // Tells the requests apart by the name of the report in their text; a request that names
    // neither report gets the collection's description. It keeps no state, so the answers do not
    // depend on the order of the requests.
    static QByteArray answerTo(const QByteArray& request) {
        const QByteArray start = R"(<d:multistatus xmlns:d="DAV:" )"
                                 R"(xmlns:c="urn:ietf:params:xml:ns:caldav"><d:response>)";
        // The href and the ETag are the same as in the answer to the query, so the data can be
        // matched to the object listed there.
        if (request.contains("calendar-multiget"))
            return start + R"(<d:href>/cal/anna/lessons/a.ics</d:href><d:propstat><d:prop>)"
                           R"(<d:getetag>"1"</d:getetag><c:calendar-data>BEGIN:VCALENDAR)"
                           "\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260101T000000Z"
                           "\r\nDTSTART:20260302T090000Z\r\nDTEND:20260302T093000Z\r\nSUMMARY:"
                           "Zoom - Anna\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n</c:calendar-data>"
                           R"(</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>)"
                           R"(</d:response></d:multistatus>)";
        // Lists the object without its data, which leaves the client to fetch that with a
        // multiget.
        if (request.contains("calendar-query"))
            return start + R"(<d:href>/cal/anna/lessons/a.ics</d:href><d:propstat><d:prop>)"
                           R"(<d:getetag>"1"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK)"
                           R"(</d:status></d:propstat></d:response></d:multistatus>)";
        // The calendar element in the resource type marks the collection as a calendar, and the
        // display name is the one the test expects in the list.
        return start + R"(<d:href>/cal/anna/lessons/</d:href><d:propstat><d:prop>)"
                       R"(<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>)"
                       R"(<d:displayname>Lessons</d:displayname></d:prop>)"
                       R"(<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>)"
                       R"(</d:multistatus>)";
    }

    QTcpServer server_;
};

// A CalDAV calendar is listed as one, by its own name and account, its address without its
// path; plain http beyond this computer is refused with its reason.
TEST(CalendarsCli, listsCalDavCalendarsWithTheirAccountAndNoPath) {
    const CalDavCollectionServer server;
    const QString lessons = server.location("/cal/anna/lessons/");
    // The account's password is asked of the keyring on a bus of the test's own, where none
    // runs: the bus of the session would start the machine's keyring over the real home.
    const PrivateBus bus;
    // Only the bus address is replaced; the rest of the environment, the configuration directory
    // among it, reaches the executable unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    const CliRun run =
        runCli({"calendars", "--calendar", lessons, "--calendar",
                "caldav://anna@dav.example.org/cal/anna/x/", "--date", "2026-03-02", "--json"},
               environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Both addresses have this path, so neither the calendar that is read nor the refused one may
    // show it.
    EXPECT_FALSE(run.out.contains("/cal/anna")) << run.out.toStdString();
    const QJsonArray calendars = run.json()["calendars"].toArray();
    ASSERT_EQ(calendars.size(), 2) << run.out.toStdString();
    const QJsonObject read = calendars[0].toObject();
    EXPECT_EQ(read["kind"], "caldav");
    EXPECT_EQ(read["name"], "Lessons");
    EXPECT_EQ(read["account"], "anna@127.0.0.1");
    EXPECT_EQ(read["location"],
              QString(lessons).remove(QStringLiteral("anna@")).section(u'/', 0, 2) +
                  QStringLiteral("/..."));
    EXPECT_EQ(read["state"], "ok");
    EXPECT_EQ(read["lessonsToday"], 1);
    const QJsonObject refused = calendars[1].toObject();
    EXPECT_EQ(refused["kind"], "caldav");
    EXPECT_EQ(refused["state"], "failed");
    EXPECT_EQ(refused["error"], "Tavrin reads this calendar only over a secure connection. Use a "
                                "caldavs:// address.");
}

// Without --calendar the list comes from the settings, so this holds only while no settings file
// with calendars is left over from another test.
TEST(CalendarsCli, withoutCalendarsTheListIsEmpty) {
    const CliRun run = runCli({"calendars", "--date", "2026-03-02", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()["calendars"].toArray(), QJsonArray());
}

// A family calendar with "Zoom" in a title, switched off in Settings: it is listed, not read,
// and raises no lesson, no banner and no backup notification.
TEST(CalendarsCli, aCalendarSwitchedOffForLessonsIsListedButNotRead) {
    QTemporaryDir folder;
    const QString school = calendarWithOneEvent(folder, "school.ics", "Zoom - Anna");
    const QString family = calendarWithOneEvent(folder, "family.ics", "Zoom with Grandma");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath()).path()));
    {
        // QSettings writes its values out when it is destroyed. The block ends its life before the
        // first run, which would otherwise find no calendars.
        QSettings writer(settingsPath(), QSettings::IniFormat);
        writer.setValue("calendarSources", QStringList{school, family});
        // The family calendar stays among the sources as well: this second list only marks it as
        // switched off.
        writer.setValue("calendarsNotUsedForLessons", QStringList{family});
    }

    const CliRun calendars = runCli({"calendars", "--date", "2026-03-02", "--json"});
    ASSERT_EQ(calendars.exitCode, 0) << calendars.err.toStdString();
    const QJsonArray list = calendars.json()["calendars"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(calendarNamed(list, "school.ics")["lessonsToday"], 1);
    const QJsonObject off = calendarNamed(list, "family.ics");
    EXPECT_EQ(off["usedForLessons"], false);
    // A calendar switched off is not a failed one: it has a state of its own, no error, and null
    // for its lessons.
    EXPECT_EQ(off["state"], "notReadYet");
    EXPECT_EQ(off["error"], QJsonValue());
    EXPECT_EQ(off["lessonsToday"], QJsonValue());
    const CliRun text = runCli({"calendars", "--date", "2026-03-02"});
    EXPECT_TRUE(text.out.contains("family.ics  (file, " + family.toUtf8() +
                                  ")\n      Not used for lessons\n"))
        << text.out.toStdString();

    const CliRun lessons = runCli({"lessons", "--date", "2026-03-02", "--json", "--explain"});
    ASSERT_EQ(lessons.exitCode, 0) << lessons.err.toStdString();
    ASSERT_EQ(lessons.json()["lessons"].toArray().size(), 1);
    EXPECT_EQ(lessons.json()["lessons"][0]["studentName"], "Anna");
    // The family calendar's event is missing here too, not just its lesson: the calendar was left
    // out before any event was judged.
    ASSERT_EQ(lessons.json()["events"].toArray().size(), 1);
    // --explain names each event's calendar.
    EXPECT_EQ(lessons.json()["events"][0]["calendar"], "school.ics");
    EXPECT_EQ(lessons.json()["events"][0]["calendarLocation"], school);

    const CliRun plan = runCli({"plan", "--date", "2026-03-02", "--json", "--no-manual"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    const QJsonObject day = plan.json();
    // Without this, a plan with no alerts at all would pass the loop below unchecked.
    ASSERT_FALSE(day["alerts"].toArray().isEmpty());
    for (const QJsonValue& alert : day["alerts"].toArray())
        EXPECT_NE(alert["action"]["lesson"]["studentName"], "Grandma");
    // Searches the whole plan, so the name cannot slip through in a field that the loop does not
    // look at.
    EXPECT_FALSE(QJsonDocument(day).toJson().contains("Grandma"));

    // A calendar named on the command line is read whatever the settings say.
    const CliRun named =
        runCli({"lessons", "--calendar", family, "--date", "2026-03-02", "--json"});
    // This also shows that the family event does make a lesson once it is read, so its absence
    // above is the work of the switch and not of its title.
    EXPECT_EQ(named.json()["lessons"].toArray().size(), 1);
    // The settings lie outside the temporary folder and would outlive it, handing these calendars
    // to later tests that read the settings.
    QFile::remove(settingsPath());
}

} // namespace
} // namespace tavrin
