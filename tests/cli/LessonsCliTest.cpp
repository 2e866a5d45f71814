// tavrin-cli lessons and action, run as the built executable.
#include "CliProcess.h"
#include "TestEnvironment.h"
#include "model/Date.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

// Runs the lessons and action commands of the built tavrin-cli against fixture calendars, files
// written on the spot and a small local web server, then checks status, JSON, table text and
// warnings. Most tests call runCli; two start QProcess themselves to choose the working folder or
// the time allowed. Manual lessons come from manualLessonsJson, either as a file or inside the
// settings. The settings file under XDG_CONFIG_HOME is shared, so the test that writes it removes
// it again, and those that need an odd one use a home of their own.
QString fixture(const char* name) {
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/calendar/") + QString::fromUtf8(name);
}

using test::CliRun;
using test::runCli;

// Keeps the order of the lessons. A lesson without a name gives an empty string, so it still shows
// up as a mismatch.
QStringList studentNames(const QJsonArray& lessons) {
    QStringList names;
    for (const QJsonValue& lesson : lessons)
        names.append(lesson[QLatin1String("studentName")].toString());
    return names;
}

// Follows the XDG_CONFIG_HOME of the test process, which must be set: without it the path would
// begin at the root folder.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tavrin/Tavrin.conf");
}

// An array of one lesson with a fixed id and no joinURL. The start is a count of seconds with one
// decimal, not a date text. The name goes in without escaping, so it must hold no quote, backslash
// or percent placeholder.
QByteArray manualLessonsJson(const char* name, Date start, int minutes) {
    return QStringLiteral(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","studentName":"%1",)"
                          R"("platform":"Zoom","startTime":%2,"durationMinutes":%3}])")
        .arg(QString::fromUtf8(name))
        .arg(start.secondsSinceReferenceDate(), 0, 'f', 1)
        .arg(minutes)
        .toUtf8();
}

TEST(LessonsCli, printsTodaysLessonsAsJson) {
    // Lessons of both calendars come out as one list in order of start, not calendar by calendar.
    // --no-manual leaves out the manual lessons of the settings.
    const CliRun run =
        runCli({"lessons", "--calendar", fixture("weekly.ics"), "--calendar",
                fixture("utc_floating.ics"), "--date", "2026-03-02", "--json", "--no-manual"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject document = run.json();
    EXPECT_EQ(document["date"], "2026-03-02");
    EXPECT_EQ(document["timezone"], "Europe/Berlin");
    // The events appear only with --explain.
    EXPECT_FALSE(document.contains("events"));
    const QJsonArray lessons = document["lessons"].toArray();
    // An ASSERT, as the lessons are taken by index below.
    ASSERT_EQ(lessons.size(), 3);
    EXPECT_EQ(studentNames(lessons), (QStringList{"Anna", "Ida", "Jon"}));
    const QJsonObject anna = lessons[0].toObject();
    // The keys come sorted from QJsonObject, so this is the complete set in alphabetical order.
    EXPECT_EQ(anna.keys(), (QStringList{"duration", "endTime", "id", "joinURL", "platform",
                                        "startTime", "studentName"}));
    // The Zoom link of its location, before the unrelated link of the event.
    EXPECT_EQ(anna["joinURL"], "https://zoom.us/j/1");
    // An upper-case UUID: groups of 8, 4, 4, 4 and 12 digits, as in
    // 0F8FAD5B-D9CB-469F-A165-70867728950E.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")
                    .match(anna["id"].toString())
                    .hasMatch());
    EXPECT_EQ(anna["platform"], "Zoom");
    // Times are printed in UTC even though the day is Berlin's: 08:00Z is 09:00 there in winter.
    // The lesson lasts 25 minutes, hence the duration of 1500 seconds below.
    EXPECT_EQ(anna["startTime"], "2026-03-02T08:00:00.000Z");
    EXPECT_EQ(anna["endTime"], "2026-03-02T08:25:00.000Z");
    EXPECT_EQ(anna["duration"], 1500);
}

TEST(LessonsCli, givesEachLessonItsMeetingLinkOrNull) {
    QTemporaryDir dir;
    QFile manual(dir.filePath("manual.json"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // The text is parsed again to add a link, which manualLessonsJson does not write.
    QJsonArray entries =
        QJsonDocument::fromJson(manualLessonsJson("Cleo", test::at(2026, 3, 2, 12, 0), 30)).array();
    QJsonObject cleo = entries[0].toObject();
    cleo["joinURL"] = "https://meet.google.com/abc-defg-hij";
    manual.write(QJsonDocument(QJsonArray{cleo}).toJson());
    // Closing flushes the file; the command could otherwise find it empty or cut short.
    manual.close();
    const CliRun run = runCli({"lessons", "--calendar", fixture("join_links.ics"), "--lessons",
                               manual.fileName(), "--date", "2026-03-02", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray lessons = run.json()["lessons"].toArray();
    ASSERT_EQ(studentNames(lessons), (QStringList{"Anna", "Ben", "Cleo"}));
    EXPECT_EQ(lessons[0]["joinURL"], "https://us02web.zoom.us/j/123?pwd=x");
    // A lesson without a link still has the key, with null. A missing key would be undefined, and
    // isNull would then be false.
    EXPECT_TRUE(lessons[1]["joinURL"].isNull());
    EXPECT_EQ(lessons[2]["joinURL"], "https://meet.google.com/abc-defg-hij");
}

TEST(LessonsCli, explainsEveryEventOfTheDay) {
    // Three calendars are given, but only two events fall on 9 March. The all-day calendar has its
    // events on the 2nd, which the next run reads.
    const CliRun run = runCli({"lessons", "--calendar", fixture("allday.ics"), "--calendar",
                               fixture("weekly.ics"), "--calendar", fixture("exdate.ics"), "--date",
                               "2026-03-09", "--json", "--explain", "--no-manual"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject document = run.json();
    const QJsonArray events = document["events"].toArray();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0]["title"], "Zoom - Anna (CN)");
    EXPECT_EQ(events[0]["startDate"], "2026-03-09T08:00:00.000Z");
    EXPECT_EQ(events[0]["allDay"], false);
    EXPECT_EQ(events[0]["reason"], "Zoom: \"zoom.us\" found");
    // An event that became a lesson repeats that whole lesson, equal to its entry in the list of
    // lessons.
    EXPECT_EQ(events[0]["lesson"], document["lessons"][0]);
    EXPECT_EQ(events[1]["reason"], "Online Lesson: the title looks like a student's name");

    const CliRun allDay = runCli({"lessons", "--calendar", fixture("allday.ics"), "--date",
                                  "2026-03-02", "--json", "--explain", "--no-manual"});
    const QJsonArray allDayEvents = allDay.json()["events"].toArray();
    ASSERT_EQ(allDayEvents.size(), 2);
    EXPECT_EQ(allDayEvents[0]["allDay"], true);
    // An event that is no lesson has an explicit null here, and its reason says why it was turned
    // down.
    EXPECT_EQ(allDayEvents[0]["lesson"], QJsonValue());
    EXPECT_EQ(allDayEvents[0]["reason"], "all-day event");
    EXPECT_TRUE(allDay.json()["lessons"].toArray().isEmpty());

    // The same day without --json: the table has to give the reason even when there is no lesson
    // to print.
    const CliRun table = runCli({"lessons", "--calendar", fixture("allday.ics"), "--date",
                                 "2026-03-02", "--explain", "--no-manual"});
    EXPECT_TRUE(table.out.contains("No lessons on 2026-03-02 (Europe/Berlin)."));
    EXPECT_TRUE(table.out.contains("not a lesson: all-day event"));
}

TEST(LessonsCli, mergesManualLessonsFromAFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath("manual.json");
    QFile manual(file);
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // The same student and start as Anna in weekly.ics, but 30 minutes long instead of 25, so the
    // duration tells which of the two was kept.
    manual.write(manualLessonsJson("Anna", test::at(2026, 3, 2, 9, 0), 30) + QByteArray());
    manual.close();
    const CliRun run = runCli({"lessons", "--calendar", fixture("weekly.ics"), "--lessons", file,
                               "--date", "2026-03-02", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray lessons = run.json()["lessons"].toArray();
    // The two count as one lesson, and the calendar's wins: 1500 seconds, not the 1800 of the
    // manual one.
    ASSERT_EQ(lessons.size(), 1);
    EXPECT_EQ(lessons[0]["duration"], 1500);

    // The calendar does not exist, but the manual lesson is enough for status 0. It keeps the id
    // from its file and its 30 minutes, 1800 seconds.
    const CliRun manualOnly =
        runCli({"lessons", "--lessons", file, "--calendar", folder.filePath("none.ics"), "--date",
                "2026-03-02", "--json"});
    ASSERT_EQ(manualOnly.exitCode, 0) << manualOnly.err.toStdString();
    EXPECT_EQ(manualOnly.json()["lessons"][0]["id"], "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(manualOnly.json()["lessons"][0]["duration"], 1800);
}

TEST(LessonsCli, readsTheSettingsWithoutChangingThem) {
    QTemporaryDir folder;
    const QString vdir = folder.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    QFile::copy(fixture("utc_floating.ics"), vdir + "/item.ics");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath()).path()));
    {
        // The inner block matters: QSettings writes its file when it is destroyed, and the bytes
        // must be on disk before they are read below.
        QSettings writer(settingsPath(), QSettings::IniFormat);
        // One source is a folder of calendar files, the other does not exist. The command must
        // pass over the missing one and still succeed.
        writer.setValue("calendarSources", QStringList{vdir, folder.filePath("gone.ics")});
        writer.setValue("manualLessons", manualLessonsJson("Zed", test::at(2026, 3, 2, 18, 0), 45));
    }
    QFile written(settingsPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The bytes before the run, compared with those after it, so even a rewrite that merely
    // reorders the keys would fail.
    const QByteArray settings = written.readAll();
    const CliRun run = runCli({"lessons", "--date", "2026-03-02", "--json"});
    QFile reread(settingsPath());
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), settings);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Zed, saved in the settings for 18:00, comes after the two calendar lessons.
    EXPECT_EQ(studentNames(run.json()["lessons"].toArray()), (QStringList{"Ida", "Jon", "Zed"}));
    // The calendars still come from the settings; --no-manual drops only Zed.
    const CliRun withoutManual =
        runCli({"lessons", "--date", "2026-03-02", "--json", "--no-manual"});
    EXPECT_EQ(studentNames(withoutManual.json()["lessons"].toArray()), (QStringList{"Ida", "Jon"}));
    // Later tests share this folder, and the no_calendar_access case expects that no calendar is
    // connected.
    QFile::remove(settingsPath());
}

TEST(LessonsCli, readsALocalSubscription) {
    QFile calendar(fixture("weekly.ics"));
    ASSERT_TRUE(calendar.open(QIODevice::ReadOnly));
    // Read before the server starts and copied into the handler, so answering needs no file.
    const QByteArray body = calendar.readAll();
    QTcpServer server;
    // No port is named, so the system picks a free one, and serverPort gives it for the address
    // below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The handlers run from this process's event loop, so runCli has to keep it turning while the
    // command waits for its answer.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        // The socket is also the context object, so the connection ends with it.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
            socket->readAll();
            // The answer is the same whatever path is asked for. Content-Length tells the client
            // where the calendar ends.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\n\r\n" + body);
            // Closes only after the bytes still waiting have been sent.
            socket->disconnectFromHost();
        });
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/cal.ics").arg(server.serverPort());
    // 07:56Z is four minutes before Anna's lesson at 08:00Z, which gives the prepare state and the
    // 4 in its message.
    const CliRun run = runCli(
        {"action", "--calendar", url, "--at", "2026-03-02T07:56:00Z", "--json", "--no-manual"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject action = run.json();
    // All seven keys are expected, including those that may hold null.
    EXPECT_EQ(action.keys(), (QStringList{"effectiveDate", "lesson", "message", "nextLesson",
                                          "nextTransitionDate", "priority", "state"}));
    EXPECT_EQ(action["state"], "prepare");
    EXPECT_EQ(action["priority"], "attention");
    EXPECT_EQ(action["message"], "4 min before next lesson");
    EXPECT_EQ(action["effectiveDate"], "2026-03-02T07:56:00.000Z");
    EXPECT_EQ(action["nextLesson"]["studentName"], "Anna");
}

TEST(LessonsCli, actionIdleWithoutLessonsHasNulls) {
    // A time without an offset is taken in the local zone: 10:00 in Berlin in March is 09:00Z, as
    // the effective date shows.
    const CliRun run = runCli({"action", "--calendar", fixture("weekly.ics"), "--at",
                               "2026-03-03T10:00:00", "--json", "--no-manual"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The keys stay, with null, when there is no lesson now or next.
    EXPECT_EQ(run.json()["lesson"], QJsonValue());
    EXPECT_EQ(run.json()["nextLesson"], QJsonValue());
    EXPECT_EQ(run.json()["effectiveDate"], "2026-03-03T09:00:00.000Z");
}

// A command that must fail. The message is a fragment to be found on standard error.
struct ExitCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* message;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

// Status 2 is for a mistake in the command line, such as an unknown option or an empty value.
// Status 1 is for a correct command whose data cannot be had. An unreadable calendar is fatal here
// because it is the only source; next to a readable one it is skipped with a warning.
const ExitCase exitCases[] = {
    {"unknown_option", {"lessons", "--bogus"}, 2, "bogus"},
    {"malformed_date", {"lessons", "--date", "2026-3-2"}, 2, "YYYY-MM-DD"},
    {"stray_argument", {"lessons", "today"}, 2, "today"},
    {"action_without_at", {"action", "--no-manual"}, 2, "--at"},
    {"action_bad_at", {"action", "--at", "soon"}, 2, "--at"},
    {"no_calendar_access",
     {"lessons", "--no-manual", "--date", "2026-03-02"},
     1,
     "No calendar is connected yet. Add a calendar in Tavrin Settings to read today's lessons."},
    {"unreadable_calendar",
     {"lessons", "--no-manual", "--calendar", "/nonexistent/a.ics"},
     1,
     "Could not read the calendar /nonexistent/a.ics: file not found."},
    {"empty_date", {"lessons", "--date", ""}, 2, "--date needs a value, not an empty one"},
    {"empty_calendar",
     {"lessons", "--calendar", ""},
     2,
     "--calendar needs a value, not an empty one"},
    {"ftp_calendar",
     {"lessons", "--no-manual", "--calendar", "ftp://example.com/a.ics"},
     1,
     "unsupported address scheme ftp:"},
    {"unreadable_lessons_file",
     {"lessons", "--lessons", "/nonexistent/manual.json"},
     1,
     "/nonexistent/manual.json"},
};

class LessonsCliExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(LessonsCliExit, reportsFailuresWithTheirStatus) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    // A failure leaves standard output empty, so a script reading it never gets half a result.
    EXPECT_TRUE(run.out.isEmpty());
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Statuses, LessonsCliExit, ::testing::ValuesIn(exitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LessonsCli, namesEachSkippedCalendarOnStandardErrorAndReadsRelativePaths) {
    QTemporaryDir folder;
    QFile::copy(fixture("weekly.ics"), folder.filePath("here.ics"));
    QProcess process;
    // QProcess is used directly because here.ics has to be found relative to this folder.
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(TAVRIN_CLI_PATH),
                  {"lessons", "--no-manual", "--date", "2026-03-02", "--calendar", "here.ics",
                   "--calendar", "/nonexistent/a.ics", "--calendar", "/dev/zero", "--calendar",
                   "http://127.0.0.1:1/private/secret-token.ics"});
    // /dev/zero never ends, so a command that tried to read it to the end would run into this
    // limit.
    ASSERT_TRUE(process.waitForFinished(60000));
    // One readable calendar out of four is enough for status 0.
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains("Anna"));
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(
        err.contains("tavrin-cli: skipped the calendar /nonexistent/a.ics: file not found\n"))
        << err.toStdString();
    EXPECT_TRUE(err.contains("tavrin-cli: skipped the calendar /dev/zero: not a regular file\n"))
        << err.toStdString();
    // A subscription's address past its server is its secret.
    EXPECT_TRUE(err.contains("tavrin-cli: skipped the calendar http://127.0.0.1:1/...: "))
        << err.toStdString();
    // Looks through all of standard error, so the cause of the failed connection must not repeat
    // the full address either.
    EXPECT_FALSE(err.contains("secret-token")) << err.toStdString();
}

// A folder over the cap of 100,000 files: the files after the first ones (in name order) are
// not read, and the command says so on stderr and in --explain, every run; a run that finds
// the index takes the listing from it.
TEST(LessonsCli, aFolderOverTheFileCapIsSaidOnEveryRun) {
    QTemporaryDir dir;
    const QString vdir = dir.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(vdir));
    // Writes one event from 09:00 to 09:30 UTC on a day given as 20260302. The title is also the
    // UID, so all links of one booking file carry the same UID.
    const auto write = [](const QString& path, const QByteArray& title, const QByteArray& day) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + title +
                   "\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY:" + title + "\r\nDTSTART:" + day +
                   "T090000Z\r\nDTEND:" + day + "T093000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    };
    // A file takes at most 65,000 links: two of them.
    const QStringList bookings{dir.filePath("booking-1.ics"), dir.filePath("booking-2.ics")};
    for (const QString& booking : bookings)
        write(booking, "Zoom - Old booking", "20200106");
    // Links of files of another year, so that the folder costs no room; a lesson today in
    // the first file and in the last.
    write(vdir + "/0-first.ics", "Zoom - Anna", "20260302");
    // With the first and last files this makes 100,003. The cap of 100,000 takes 0-first.ics and
    // the links 000000 to 099998, leaving out 099999, 100000 and zz-last.ics.
    constexpr int files = 100001;
    for (int index = 0; index < files; ++index) {
        // Six digits with leading zeros make name order the same as number order.
        const QByteArray name =
            QFile::encodeName(vdir + QStringLiteral("/%1.ics").arg(index, 6, 10, QLatin1Char('0')));
        // Links alternate between the two files: 50,001 go to the first and 50,000 to the second,
        // both under the limit of 65,000.
        ASSERT_EQ(::link(QFile::encodeName(bookings[index % 2]).constData(), name.constData()), 0);
    }
    write(vdir + "/zz-last.ics", "Zoom - Zed", "20260302");
    // The shared middle of the notice. Standard error, the table and the JSON each put their own
    // words around it, or none.
    const QString said = QStringLiteral("vdir (%1): only the first 100000 of its 100003 files are "
                                        "read (in name order)")
                             .arg(vdir);
    // The second round can find the index left by the first, and the notice must not be lost with
    // it.
    for (int run = 0; run < 2; ++run) {
        const CliRun text = runCli(
            {"lessons", "--calendar", vdir, "--date", "2026-03-02", "--no-manual", "--explain"});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(text.err).contains("tavrin-cli: calendar " + said))
            << text.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(text.out).contains("Calendar " + said + "."))
            << "run " << run;
    }
    const CliRun json = runCli({"lessons", "--calendar", vdir, "--date", "2026-03-02",
                                "--no-manual", "--explain", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(json.json()["notices"].toArray(), QJsonArray{said});
    // Zed has a lesson that day too, but its file lies past the cap.
    EXPECT_EQ(studentNames(json.json()["lessons"].toArray()), QStringList{"Anna"});
}

TEST(LessonsCli, aSettingsFileThatIsAFifoNeitherHangsNorIsTouched) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/Tavrin")));
    const QString conf = home.filePath("config/Tavrin/Tavrin.conf");
    // Opening a FIFO to read normally blocks until someone opens it to write, and nobody does
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A configuration folder of its own, so the shared settings stay as they are for the other
    // tests.
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVRIN_CLI_PATH),
                  {"lessons", "--calendar", fixture("weekly.ics"), "--date", "2026-03-02"});
    // This limit is the test for hanging: a blocked command would still be running after 30
    // seconds.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains("Anna"));
    EXPECT_TRUE(process.readAllStandardError().contains("is not a regular file"));
    // The word struct is needed because stat is also the name of the function called below.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(conf).constData(), &status), 0);
    // Still a FIFO, so the command did not put an ordinary settings file in its place.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A zone name the system does not know would give a day without hours: the day is read in UTC,
// and standard error says so.
TEST(LessonsCli, anUnknownTimeZoneReadsTheDayInUtcWithAWarning) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // One letter short of Europe/Berlin, so no such zone exists.
    environment.insert("TZ", "Europe/Berln");
    const CliRun run = runCli({"lessons", "--calendar", fixture("weekly.ics"), "--date",
                               "2026-03-02", "--json", "--no-manual"},
                              environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject document = run.json();
    EXPECT_EQ(document["date"], "2026-03-02");
    // The fallback is named in the JSON too, not only in the warning. Anna's 08:00Z falls on 2
    // March in UTC as well, so she is still listed.
    EXPECT_EQ(document["timezone"], "UTC");
    EXPECT_EQ(studentNames(document["lessons"].toArray()), QStringList{"Anna"});
    EXPECT_TRUE(run.err.contains("tavrin-cli: the time zone \"Europe/Berln\" is not known to this "
                                 "system; times are in UTC\n"))
        << run.err.toStdString();
}

// A settings file of gigabytes (here a sparse one) would abort the reader: it is refused like a
// special file, and the day is read with the default settings.
TEST(LessonsCli, aSettingsFileOfGigabytesIsRefusedAndLeftAlone) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/Tavrin")));
    const QString conf = home.filePath("config/Tavrin/Tavrin.conf");
    // The first factor is made a qint64 so that the product, 4,294,967,296, is not computed in
    // int, where it would overflow.
    constexpr qint64 fourGibibytes = qint64(4) * 1024 * 1024 * 1024;
    {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Extends the file without writing its contents, so the test stays quick.
        ASSERT_TRUE(file.resize(fourGibibytes));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    const CliRun run = runCli(
        {"lessons", "--calendar", fixture("weekly.ics"), "--date", "2026-03-02"}, environment);
    // Refusing the settings is no failure: the calendar comes from the command line, and the
    // defaults do for the rest.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Anna"));
    EXPECT_TRUE(run.err.contains("Tavrin.conf is too large (more than 4 MB); this run uses the "
                                 "default settings and leaves it alone"))
        << run.err.toStdString();
    // The size is unchanged, so the file was neither cut short nor replaced by a fresh one.
    EXPECT_EQ(QFileInfo(conf).size(), fourGibibytes);
}

} // namespace
} // namespace tavrin
