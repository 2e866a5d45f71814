#include "diagnostics/DebugLogService.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , wasSet_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

class DebugLogServiceTest : public testing::Test {
protected:
    QTemporaryDir library{test::testHome() + QStringLiteral("/library-XXXXXX")};
    const Date stamp = test::at(2026, 3, 2, 8, 56, 0.125);
};

TEST_F(DebugLogServiceTest, firstLineCreatesTheFileWithThatLineOnly) {
    DebugLogService log(library.path());
    const QString folder = library.filePath(QStringLiteral("Logs/Tavrin"));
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
    QFile(blocker).open(QIODevice::WriteOnly);
    DebugLogService log(blocker);
    log.log(QStringLiteral("still listed"), stamp);
    EXPECT_EQ(log.latestLines(),
              QStringList{QStringLiteral("2026-03-02T07:56:00.125Z still listed")});
    EXPECT_FALSE(QFile::exists(log.logPath()));
}

TEST_F(DebugLogServiceTest, noLibraryFolderMeansTheTemporaryFolder) {
    const ScopedEnvironment tmp("TMPDIR", library.path().toUtf8());
    const DebugLogService log{QString()};
    EXPECT_EQ(log.logPath(),
              QDir(QDir::tempPath()).filePath(QStringLiteral("Logs/Tavrin/tavrin-debug.log")));
    EXPECT_TRUE(log.logPath().startsWith(library.path()));
}

TEST_F(DebugLogServiceTest, libraryFolderIsTheStateHome) {
    const QString home = qEnvironmentVariable("HOME");
    const std::pair<QByteArray, QString> cases[] = {
        {"/somewhere/state", QStringLiteral("/somewhere/state")},
        {"relative/state", home + QStringLiteral("/.local/state")},
        {"", home + QStringLiteral("/.local/state")},
    };
    for (const auto& [state, expected] : cases) {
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
    };
    DebugLogService log(library.path());
    QByteArray expectedFile;
    for (const auto& [message, written] : cases) {
        EXPECT_EQ(DebugLogService::escapeControlCharacters(message), written);
        log.log(message, stamp);
        expectedFile += "2026-03-02T07:56:00.125Z " + written.toUtf8() + "\n";
    }
    EXPECT_EQ(read(log.logPath()), expectedFile);
}

} // namespace
} // namespace tavrin
