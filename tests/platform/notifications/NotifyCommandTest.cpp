// tavrin-cli notify, run as a scheduled backup notification runs it, against a stand-in
// notification service on a private bus.
#include "FakeNotificationService.h"

#include <QCoroProcess>
#include <QCoroTask>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tavrin::test::FakeNotificationService;
using tavrin::test::PrivateBus;

namespace {

// What a finished run leaves for the checks. The -1 is none of the exit codes the tests expect,
// which are 0, 1 and 2.
struct CliRun {
    int exitCode = -1;
    QString standardError;
};

// Awaits the process so that this process's event loop keeps answering for the stand-in.
CliRun runCli(const QString& busAddress, const QStringList& arguments,
              const QProcessEnvironment& extra = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The extra variables go over the inherited ones, so a caller's PATH replaces the real one.
    // The bus address is inserted after both, so neither can send the command to another bus.
    environment.insert(extra);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process.setProcessEnvironment(environment);
    // No shell comes between: each list element reaches the command as one argument, with its
    // quotes, spaces and dollar signs intact.
    process.start(QStringLiteral(TAVRIN_CLI_PATH), QStringList{"notify"} + arguments);
    // Waits at most 30 seconds. The process object is local, so a run still going then is killed
    // when the function returns.
    QCoro::waitFor(qCoro(process).waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(NotifyCommand, ShowsTheNotificationWithTextAsGiven) {
    PrivateBus bus;
    FakeNotificationService service(bus.connect(), {"body"});
    // The leading dash could be taken for an option, and the quotes, the slash, the non-ASCII
    // letters and $HOME each change if a step on the way parses, expands or re-encodes the text.
    const QString body = QString::fromUtf8("-O'Brien \"Li\" 李/x $HOME starts in 20 seconds.");
    const CliRun run =
        runCli(bus.address(), {"--identifier", "tavrin.backup.start.90.-O'Brien", "--title",
                               "Tavrin: START NOW", "--body", body, "--category", "tavrin.lesson"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    ASSERT_EQ(service.notifications().size(), 1);
    const auto& n = service.notifications().first();
    EXPECT_EQ(n.appName, "Tavrin");
    EXPECT_EQ(n.summary, "Tavrin: START NOW");
    EXPECT_EQ(n.body, body);
    EXPECT_EQ(n.hints.value("category").toString(), "tavrin.lesson");
    // 2 is the critical level of the desktop notification specification. The arguments name no
    // urgency, so the command sets it by itself.
    EXPECT_EQ(n.hints.value("urgency").toInt(), 2);
}

TEST(NotifyCommand, FailsWithAMessageWhenNoServiceAnswers) {
    PrivateBus bus;
    const CliRun run = runCli(
        bus.address(), {"--identifier", "tavrin.backup.join.1.A", "--title", "t", "--body", "b"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("could not show the notification"))
        << run.standardError.toStdString();
}

TEST(NotifyCommand, RejectsBadUsage) {
    PrivateBus bus;
    // The service is there so that a wrongly accepted command would have somewhere to show its
    // notification and be caught by the last check.
    FakeNotificationService service(bus.connect(), {"body"});
    // In order: no identifier, no body, a body option without its value, an unknown option, and an
    // identifier given twice.
    const QList<QStringList> cases{
        {"--title", "t", "--body", "b"},
        {"--identifier", "i", "--title", "t"},
        {"--identifier", "i", "--title", "t", "--body"},
        {"--identifier", "i", "--title", "t", "--body", "b", "--sound", "x"},
        {"--identifier", "i", "--identifier", "j", "--title", "t", "--body", "b"},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = runCli(bus.address(), arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.standardError.contains("usage: tavrin-cli notify"));
    }
    // One service stands through the whole loop, so this single check covers the five runs.
    EXPECT_TRUE(service.notifications().isEmpty());
}

namespace {

// The teacher's debug log, in the home the tests run in.
QString debugLog() {
    QFile file(qEnvironmentVariable("XDG_STATE_HOME") +
               QStringLiteral("/Logs/Tavrin/tavrin-debug.log"));
    // A log that does not exist yet reads as empty, so the length taken before the first run is
    // then 0.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(NotifyCommand, JoinWaitsForTheOpenerAndReportsALinkThatNothingOpens) {
    // The ?, $ and ; would be expanded or would split the command if the link passed through a
    // shell unquoted.
    const QString link = QStringLiteral("https://us02web.zoom.us/j/9?pwd=a$b;c");
    const struct {
        const char* name;
        // The xdg-open on PATH: its shell script, or none at all.
        const char* opener;
        int exitCode;
        QString reason;
    } cases[] = {
        {"opened", "printf '%s\\n' \"$#\" \"$@\" >\"$TAVRIN_TEST_OPENED\"", 0, {}},
        {"noXdgOpen", nullptr, 1, QStringLiteral("xdg-open is not installed")},
        {"noHandler", "exit 3", 1, QStringLiteral("no application opens it")},
        {"handlerFailed", "exit 4", 1, QStringLiteral("the application could not open it")},
    };
    for (const auto& c : cases) {
        // A new bus and service for each case, so that the counts of 1 and 2 notifications below
        // start from zero.
        PrivateBus bus;
        FakeNotificationService service(bus.connect(), {"body", "actions"});
        service.actionToInvoke = QStringLiteral("join");
        QTemporaryDir bin;
        // Without an opener the folder stays empty. As it is the whole PATH, xdg-open is then not
        // found even on a machine that has it.
        if (c.opener) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // The scripts may use only what the shell has built in, such as printf and exit,
            // because PATH leads to no other program.
            script.write(QByteArray("#!/bin/sh\n") + c.opener + '\n');
            // Closing writes out the buffered text, and Linux refuses to execute a file that is
            // still open for writing.
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), bin.path());
        environment.insert(QStringLiteral("TAVRIN_TEST_OPENED"), bin.filePath("opened"));
        // The log grows from case to case. Its length before the run lets mid() below return only
        // what this run added; both count characters of the decoded text, not bytes.
        const qsizetype logged = debugLog().size();
        const CliRun run =
            runCli(bus.address(),
                   {"--identifier", QStringLiteral("tavrin.backup.join.1.%1").arg(c.name),
                    "--title", "Tavrin: join now", "--body", "Join Anna now.", "--join-url", link},
                   environment);

        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.standardError.toStdString();
        const QString log = debugLog().mid(logged);
        if (c.exitCode == 0) {
            QFile opened(bin.filePath("opened"));
            ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << c.name;
            // The script writes its argument count and then the arguments, so "1" followed by the
            // link shows that the link arrived whole and unsplit. The file is read right after the
            // command exits, so the command must have waited for the opener.
            EXPECT_EQ(QString::fromUtf8(opened.readAll()), QStringLiteral("1\n") + link + '\n');
            EXPECT_EQ(service.notifications().size(), 1) << c.name;
            EXPECT_TRUE(log.contains(QStringLiteral("join link opened host=us02web.zoom.us")));
            continue;
        }
        EXPECT_TRUE(run.standardError.contains(QStringLiteral("could not open the meeting link: ") +
                                               c.reason))
            << c.name << run.standardError.toStdString();
        // The first is the join notification itself, the second tells the teacher of the failure.
        // The checks on last() need both.
        ASSERT_EQ(service.notifications().size(), 2) << c.name;
        const auto& told = service.notifications().last();
        EXPECT_EQ(told.summary, QStringLiteral("Tavrin could not open the meeting link"));
        EXPECT_EQ(told.body,
                  QStringLiteral("Copy it into your browser: %1 (%2)").arg(link, c.reason));
        EXPECT_TRUE(told.actions.isEmpty()) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("link open failed host=us02web.zoom.us reason=\"") +
                                 c.reason + '"'))
            << c.name << log.toStdString();
        // The failure line says "open failed", which does not contain "opened", so this finds only
        // a success logged by mistake.
        EXPECT_FALSE(log.contains(QStringLiteral("opened"))) << c.name << log.toStdString();
    }
}
