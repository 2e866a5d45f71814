/*
 * Checks a log that stamps each message in UTC, keeps the latest lines in memory and appends to a
 * file below a library folder. A message passes through escaping and then goes both to the list
 * and to the file, where rotation and the folding of repeats apply; neither of these shortens the
 * list. The tests read the file while the service is still alive, so a line has to be out of its
 * buffers when the call returns. Time is passed in with each call, which lets hours of repeats run
 * at once with exact expected text.
 */
#include "diagnostics/DebugLogService.h"

#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Gives an empty array for a file that is missing or can't be opened, so a comparison with
// expected text fails instead of crashing.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value and whether it was set are taken in the initialiser list, before qputenv
    // overwrites them.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , wasSet_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    // An unset variable and one set to empty both read as empty through qgetenv, so the flag
    // decides between restoring and removing.
    ~ScopedEnvironment() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

// Gives each test its own library folder below the test home, removed again with the fixture, so
// no log file carries over from one test to the next.
class DebugLogServiceTest : public testing::Test {
protected:
    QTemporaryDir library{test::testHome() + QStringLiteral("/library-XXXXXX")};
    // 08:56 here is written as 07:56 in the log, because the lines carry UTC. An eighth of a
    // second is exact in binary, so the milliseconds come out as .125 without rounding.
    const Date stamp = test::at(2026, 3, 2, 8, 56, 0.125);
};

TEST_F(DebugLogServiceTest, firstLineCreatesTheFileWithThatLineOnly) {
    DebugLogService log(library.path());
    const QString folder = library.filePath(QStringLiteral("Logs/Tavrin"));
    // Constructing the service creates the folder but not the file, which appears with the first
    // line.
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(log.logPath(), folder + QStringLiteral("/tavrin-debug.log"));
    EXPECT_FALSE(QFile::exists(log.logPath()));

    int changes = 0;
    QObject::connect(&log, &DebugLogService::latestLinesChanged, [&] { ++changes; });
    log.log(QStringLiteral("calendar reload success lessons=3"), stamp);
    EXPECT_EQ(read(log.logPath()), "2026-03-02T07:56:00.125Z calendar reload success lessons=3\n");
    EXPECT_EQ(
        log.latestLines(),
        QStringList{QStringLiteral("2026-03-02T07:56:00.125Z calendar reload success lessons=3")});
    EXPECT_EQ(changes, 1);

    // An empty message still makes a line: the stamp and its trailing space. Adding 1 to the date
    // moves it by one second.
    log.log(QString(), stamp + 1);
    EXPECT_EQ(log.latestLines().last(), QStringLiteral("2026-03-02T07:56:01.125Z "));
}

TEST_F(DebugLogServiceTest, keepsTheLatest80LinesAndAppendsAllToTheFile) {
    // A line already there from an earlier run stays.
    QDir().mkpath(library.filePath(QStringLiteral("Logs/Tavrin")));
    QFile earlier(library.filePath(QStringLiteral("Logs/Tavrin/tavrin-debug.log")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier run\n");
    earlier.close();

    DebugLogService log(library.path());
    QStringList expectedFile{QStringLiteral("earlier run")};
    for (int call = 1; call <= 81; ++call) {
        log.log(QStringLiteral("line %1").arg(call), stamp);
        expectedFile.append(QStringLiteral("2026-03-02T07:56:00.125Z line %1").arg(call));
    }
    ASSERT_EQ(log.latestLines().size(), DebugLogService::maximumVisibleLines);
    EXPECT_EQ(log.latestLines(), expectedFile.mid(2));
    EXPECT_EQ(read(log.logPath()), (expectedFile.join(u'\n') + u'\n').toUtf8());
}

TEST_F(DebugLogServiceTest, unwritableFolderDropsFileWritesSilently) {
    // A plain file where the folder should be: nothing can be created under it, even by root.
    const QString blocker = library.filePath(QStringLiteral("not-a-folder"));
    // The temporary QFile creates the empty file and closes it at the end of the statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    DebugLogService log(blocker);
    log.log(QStringLiteral("still listed"), stamp);
    // The list in memory does not depend on the file, so the line is still there when the write is
    // dropped.
    EXPECT_EQ(log.latestLines(),
              QStringList{QStringLiteral("2026-03-02T07:56:00.125Z still listed")});
    EXPECT_FALSE(QFile::exists(log.logPath()));
}

TEST_F(DebugLogServiceTest, noLibraryFolderMeansTheTemporaryFolder) {
    // Must be set before the service is built. QDir::tempPath() follows TMPDIR, so the fallback
    // folder lands inside the fixture's own folder.
    const ScopedEnvironment tmp("TMPDIR", library.path().toUtf8());
    // The braces matter: with parentheses this would declare a function instead of an object.
    const DebugLogService log{QString()};
    EXPECT_EQ(log.logPath(),
              QDir(QDir::tempPath()).filePath(QStringLiteral("Logs/Tavrin/tavrin-debug.log")));
    EXPECT_TRUE(log.logPath().startsWith(library.path()));
}

TEST_F(DebugLogServiceTest, inMemoryOnlyListsItsLinesAndTouchesNoFolder) {
    // Both places a log folder could come from point at the fixture's folder, so a stray write
    // would make the emptiness check at the end fail.
    const ScopedEnvironment tmp("TMPDIR", library.path().toUtf8());
    const ScopedEnvironment state("XDG_STATE_HOME", library.path().toUtf8());
    const auto log = DebugLogService::inMemoryOnly();
    log->log(QStringLiteral("simulated"), stamp);
    log->logRepeating(QStringLiteral("again"), stamp);
    EXPECT_EQ(log->latestLines(), (QStringList{QStringLiteral("2026-03-02T07:56:00.125Z simulated"),
                                               QStringLiteral("2026-03-02T07:56:00.125Z again")}));
    EXPECT_TRUE(log->logPath().isEmpty());
    EXPECT_TRUE(QDir(library.path()).isEmpty());
}

TEST_F(DebugLogServiceTest, libraryFolderIsTheStateHome) {
    const QString home = qEnvironmentVariable("HOME");
    // Only an absolute path is taken from the variable. A relative or an empty value falls back to
    // .local/state under the home folder.
    const std::pair<QByteArray, QString> cases[] = {
        {"/somewhere/state", QStringLiteral("/somewhere/state")},
        {"relative/state", home + QStringLiteral("/.local/state")},
        {"", home + QStringLiteral("/.local/state")},
    };
    for (const auto& [state, expected] : cases) {
        // Lives for one turn of the loop, so the variable is restored before the next case sets
        // it.
        const ScopedEnvironment variable("XDG_STATE_HOME", state);
        EXPECT_EQ(DebugLogService::defaultLibraryFolder(), expected) << state.toStdString();
    }
}

TEST_F(DebugLogServiceTest, controlCharactersCannotForgeALine) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("title=\"a\nb\""), QStringLiteral("title=\"a\\nb\"")},
        {QStringLiteral("a\r\nb\tc"), QStringLiteral("a\\r\\nb\\tc")},
        {QString::fromUtf16(u"bell\x07 nul") + QChar(0) + QString::fromUtf16(u"del\x7f"),
         QStringLiteral("bell\\u0007 nul\\u0000del\\u007f")},
        {QString::fromUtf16(u"next\x85line\u2028para\u2029"),
         QStringLiteral("next\\u0085line\\u2028para\\u2029")},
        {QStringLiteral("Zoom – 李 \\n stays"), QStringLiteral("Zoom – 李 \\n stays")},
        {QString::fromUtf16(u"uid=\u202Etxt.exe\u202C \u2066a\u2069 \u200F\u061C"),
         QStringLiteral("uid=\\u202etxt.exe\\u202c \\u2066a\\u2069 \\u200f\\u061c")},
    };
    DebugLogService log(library.path());
    QByteArray expectedFile;
    for (const auto& [message, written] : cases) {
        EXPECT_EQ(DebugLogService::escapeControlCharacters(message), written);
        // Passes the raw message, which shows that log() does the escaping itself and callers need
        // not.
        log.log(message, stamp);
        expectedFile += "2026-03-02T07:56:00.125Z " + written.toUtf8() + "\n";
    }
    EXPECT_EQ(read(log.logPath()), expectedFile);
}

// The key=value fields of a message; a quoted value ends at the first unescaped quote.
QList<std::pair<QString, QString>> fields(const QString& message) {
    QList<std::pair<QString, QString>> found;
    qsizetype i = 0;
    while (i < message.size()) {
        // A field is found by its equals sign, so words without one, such as "event skipped", are
        // passed over.
        const qsizetype equals = message.indexOf(u'=', i);
        if (equals < 0)
            break;
        // The key is the last word before the sign: "event skipped uid" gives "uid".
        const QString key = message.mid(i, equals - i).section(u' ', -1);
        QString value;
        i = equals + 1;
        if (i < message.size() && message[i] == u'"') {
            // A backslash makes the next character part of the value, so \" does not end it. A
            // lone backslash at the very end is kept as it is.
            for (++i; i < message.size() && message[i] != u'"'; ++i)
                value += message[i] == u'\\' && i + 1 < message.size() ? message[++i] : message[i];
            // Steps over the closing quote. If there was none, i ends past the size and the outer
            // loop stops.
            ++i;
        } else {
            // Without quotes the value runs to the next space, which is why values with spaces
            // have to be quoted.
            for (; i < message.size() && message[i] != u' '; ++i)
                value += message[i];
        }
        found.append({key, value});
    }
    return found;
}

TEST_F(DebugLogServiceTest, quotedValuesCannotForgeAField) {
    // Placed bare between quotes, this would close the value early and add a reason field of its
    // own.
    const QString forged = QStringLiteral("x\" reason=\"all fine");
    // Quotes and backslashes each gain a backslash. Doubling matters for a value such as C:\dir\,
    // whose last backslash would otherwise escape the closing quote. An empty value is still
    // written, as a pair of quotes.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("4 min before next lesson"),
         QStringLiteral("\"4 min before next lesson\"")},
        {forged, QStringLiteral("\"x\\\" reason=\\\"all fine\"")},
        {QStringLiteral("C:\\dir\\"), QStringLiteral("\"C:\\\\dir\\\\\"")},
        {QString(), QStringLiteral("\"\"")},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(DebugLogService::quoted(value), written) << value.toStdString();

    DebugLogService log(library.path());
    // Giving both values to one arg() call fills the places in a single pass, so a %2 inside the
    // first value would not be replaced.
    log.log(QStringLiteral("event skipped uid=%1 reason=%2")
                .arg(DebugLogService::quoted(forged), DebugLogService::quoted("no valid DTSTART")),
            stamp);
    // Drops the stamp, which is everything before the first space.
    const QString message = log.latestLines().last().section(u' ', 1);
    // Exactly two fields must come back, with the forged text whole inside uid.
    EXPECT_EQ(fields(message), (QList<std::pair<QString, QString>>{
                                   {"uid", forged}, {"reason", "no valid DTSTART"}}));
}

TEST_F(DebugLogServiceTest, keepsTheFileOpenBetweenLines) {
    DebugLogService log(library.path());
    log.log(QStringLiteral("first"), stamp);
    log.log(QStringLiteral("second"), stamp);
    // Moved aside while open, the file still receives the lines: the handle is held.
    const QString moved = log.logPath() + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(log.logPath(), moved));
    log.log(QStringLiteral("third"), stamp);
    EXPECT_EQ(read(moved), "2026-03-02T07:56:00.125Z first\n2026-03-02T07:56:00.125Z second\n"
                           "2026-03-02T07:56:00.125Z third\n");
}

TEST_F(DebugLogServiceTest, rotatesKeepingOneOlderFile) {
    DebugLogService::Limits limits;
    // Small enough that a few lines force a rotation; the other limits keep their defaults.
    limits.maximumFileSize = 100;
    DebugLogService log(library.path(), limits);
    QStringList lines;
    // The number is padded to two digits so that each line has the same length, which the byte
    // count below relies on.
    for (int call = 1; call <= 12; ++call) {
        log.log(QStringLiteral("line %1").arg(call, 2, 10, QLatin1Char('0')), stamp);
        lines.append(
            QStringLiteral("2026-03-02T07:56:00.125Z line %1").arg(call, 2, 10, QLatin1Char('0')));
    }
    // Each line is 33 bytes: three fit in 100 bytes. Lines 10-12 are current, 7-9 older, the
    // rest gone.
    EXPECT_EQ(read(log.logPath()), (lines.mid(9).join(u'\n') + u'\n').toUtf8());
    EXPECT_EQ(read(log.olderLogPath()), (lines.mid(6, 3).join(u'\n') + u'\n').toUtf8());
    EXPECT_EQ(log.olderLogPath(), log.logPath() + QStringLiteral(".1"));
    // Rotation touches only the files, so the list still has all twelve lines.
    EXPECT_EQ(log.latestLines(), lines);

    // A log left at its limit by an earlier run rotates at the first line of this one.
    DebugLogService next(library.path(), limits);
    next.log(QStringLiteral("next run"), stamp);
    EXPECT_EQ(read(next.logPath()), "2026-03-02T07:56:00.125Z next run\n");
    EXPECT_EQ(read(next.olderLogPath()), (lines.mid(9).join(u'\n') + u'\n').toUtf8());
}

TEST_F(DebugLogServiceTest, repeatsAreFoldedAndCountedOnceAnInterval) {
    SettableDateProvider clock(stamp);
    DebugLogService log(library.path());
    const QString missing =
        QStringLiteral("calendar file unreadable path=\"/x.ics\" reason=\"file not found\"");
    // The same failure every second for two hours and a half, with one change in between.
    for (int second = 0; second < 9000; ++second) {
        log.logRepeating(second == 4000 ? QStringLiteral("calendar reload success lessons=1")
                                        : missing,
                         clock.now());
        clock.advance(1);
    }
    // Comes at second 9000, in the middle of an interval. A plain log() line is written at once
    // and does not bring out the 1800 repeats counted since 7200.
    log.log(QStringLiteral("app started"), clock.now());
    const QString quotedMissing = DebugLogService::quoted(missing);
    EXPECT_EQ(QString::fromUtf8(read(log.logPath())),
              QStringLiteral("2026-03-02T07:56:00.125Z %1\n"
                             "2026-03-02T08:56:00.125Z repeated count=3599 "
                             "since=2026-03-02T07:56:01.125Z message=%2\n"
                             "2026-03-02T09:02:40.125Z calendar reload success lessons=1\n"
                             "2026-03-02T09:56:00.125Z repeated count=3599 "
                             "since=2026-03-02T08:56:00.125Z message=%2\n"
                             "2026-03-02T10:26:00.125Z app started\n")
                  .arg(missing, quotedMissing));
    // The in-memory list shows every call.
    EXPECT_EQ(log.latestLines().size(), DebugLogService::maximumVisibleLines);
    // Index 79 is "app started", so 78 is the last repeated call, listed here although the file
    // only counted it.
    EXPECT_TRUE(log.latestLines().at(78).endsWith(missing));
}

TEST_F(DebugLogServiceTest, aLineBackAfterAQuietIntervalIsWrittenAgain) {
    SettableDateProvider clock(stamp);
    DebugLogService log(library.path());
    log.logRepeating(QStringLiteral("permission was not granted"), clock.now());
    clock.advance(30);
    log.logRepeating(QStringLiteral("permission was not granted"), clock.now());
    // Two hours without the line is longer than the one-hour interval. The next call first reports
    // the single repeat from second 30 and then writes the line in full, where a steady repeat
    // would only have been counted.
    clock.advance(2 * 3600);
    log.logRepeating(QStringLiteral("permission was not granted"), clock.now());
    EXPECT_EQ(read(log.logPath()),
              "2026-03-02T07:56:00.125Z permission was not granted\n"
              "2026-03-02T09:56:30.125Z repeated count=1 since=2026-03-02T07:56:30.125Z "
              "message=\"permission was not granted\"\n"
              "2026-03-02T09:56:30.125Z permission was not granted\n");
}

TEST_F(DebugLogServiceTest, manyRepeatedLinesShareOneCountBeyondTheFirstFew) {
    SettableDateProvider clock(stamp);
    DebugLogService::Limits limits;
    // Only two folded lines get a summary of their own; the rest are added up in one.
    limits.summarisedLinesPerInterval = 2;
    DebugLogService log(library.path(), limits);
    // Pass 0 writes five lines. Passes 1 to 59 are counted, and pass 60, an hour after the first,
    // brings the summaries: 59 each for events 0 and 1, and 3 x 59 = 177 for the other three.
    for (int pass = 0; pass < 61; ++pass) {
        for (int event = 0; event < 5; ++event)
            log.logRepeating(QStringLiteral("event skipped uid=\"%1\"").arg(event), clock.now());
        clock.advance(60);
    }
    const QStringList lines = QString::fromUtf8(read(log.logPath())).split(u'\n');
    // Five first lines, three summaries, and the empty string that split() leaves after the final
    // newline.
    ASSERT_EQ(lines.size(), 5 + 3 + 1);
    EXPECT_EQ(lines[5], "2026-03-02T08:56:00.125Z repeated count=59 "
                        "since=2026-03-02T07:57:00.125Z message=\"event skipped uid=\\\"0\\\"\"");
    EXPECT_EQ(lines[6], "2026-03-02T08:56:00.125Z repeated count=59 "
                        "since=2026-03-02T07:57:00.125Z message=\"event skipped uid=\\\"1\\\"\"");
    EXPECT_EQ(lines[7], "2026-03-02T08:56:00.125Z repeated count=177 lines=3 "
                        "since=2026-03-02T07:57:00.125Z message=(other lines)");
}

} // namespace
} // namespace tavrin
