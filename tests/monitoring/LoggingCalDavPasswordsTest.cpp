/*
 * Checks a logging wrapper around a password keyring: the caller receives the inner keyring's
 * outcome, while the log records the account and what happened but not the password. The tests
 * call the wrapper, which forwards to an in-memory keyring, and then read the log back from a
 * temporary folder. Changes are logged on success and failure, lookups only on failure. Outcomes
 * are asserted right after the calls, so the callbacks have to run before those calls return.
 */
#include "monitoring/LoggingCalDavPasswords.h"

#include "model/SettableDateProvider.h"
#include "monitoring/simulation/MemoryCalDavPasswords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QString account = QStringLiteral("caldavs://anna@cloud.example.com");
const QString secret = QStringLiteral("hunter2-app-password");

// Members are built in this order, and the later ones need the earlier: the logger takes the
// folder's path, and the wrapper takes the logger and the inner keyring. Destruction runs
// backwards, so the folder goes last.
struct Logged {
    QTemporaryDir folder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<MemoryCalDavPasswords> inner = std::make_shared<MemoryCalDavPasswords>();
    LoggingCalDavPasswords keyring{inner, logger, std::make_shared<SettableDateProvider>(Date())};

    QStringList lines() const {
        QStringList messages;
        // Each line is "<stamp> <message>".
        for (const QString& line : logger->latestLines())
            messages << line.section(u' ', 1);
        return messages;
    }
    // Returns the raw bytes, so a search for the secret covers the whole log file. An unopenable
    // file gives an empty array, which would satisfy that search on its own; the tests also
    // compare the logged lines.
    QByteArray file() const {
        QFile log(logger->logPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

TEST(LoggingCalDavPasswords, logsEachChangeByItsAccountAndPassesTheOutcomeOn) {
    Logged logged;
    int answers = 0;
    logged.keyring.store(account, secret, [&](const CalDavPasswords::Change& change) {
        EXPECT_TRUE(change);
        ++answers;
    });
    logged.keyring.password(account, [&](const CalDavPasswords::Lookup& lookup) {
        EXPECT_EQ(lookup, CalDavPasswords::Lookup(std::optional(secret)));
        ++answers;
    });
    logged.keyring.forget(account, [&](const CalDavPasswords::Change& change) {
        EXPECT_TRUE(change);
        ++answers;
    });
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(
        logged.lines(),
        QStringList({"caldav password stored account=\"caldavs://anna@cloud.example.com\"",
                     "caldav password forgotten account=\"caldavs://anna@cloud.example.com\""}))
        << "a lookup that found its password logs nothing";
    EXPECT_FALSE(logged.file().contains(secret.toUtf8()));
}

TEST(LoggingCalDavPasswords, logsAKeyringThatFailsWithItsReasonEscaped) {
    Logged logged;
    logged.inner->failure = QStringLiteral("no keyring\nis running");
    std::optional<CalDavPasswords::Change> stored;
    logged.keyring.store(account, secret,
                         [&](const CalDavPasswords::Change& change) { stored = change; });
    std::optional<CalDavPasswords::Lookup> found;
    logged.keyring.password(account,
                            [&](const CalDavPasswords::Lookup& lookup) { found = lookup; });
    // Stops here if a callback did not run, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(stored && found);
    EXPECT_EQ(stored->error(), QStringLiteral("no keyring\nis running"));
    EXPECT_EQ(found->error(), QStringLiteral("no keyring\nis running"));
    // The doubled backslash stands for the two characters \n in the log, whereas the caller's
    // error keeps its real line break.
    const QString line = QStringLiteral("keyring unavailable: no keyring\\nis running "
                                        "account=\"caldavs://anna@cloud.example.com\"");
    EXPECT_EQ(logged.lines(), QStringList({line, line}));
    EXPECT_EQ(logged.file().count('\n'), 2) << "one line each: the reason cannot break its line";
    EXPECT_FALSE(logged.file().contains(secret.toUtf8()));
}

} // namespace
} // namespace tavrin
