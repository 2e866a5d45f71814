// tavrin-cli notify, run as a scheduled backup notification runs it, against a stand-in
// notification service on a private bus.
#include "FakeNotificationService.h"

#include <QCoroProcess>
#include <QCoroTask>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using tavrin::test::FakeNotificationService;
using tavrin::test::PrivateBus;

namespace {

// The exit codes checked below are 0 for shown, 1 for a failed delivery and 2 for bad usage.
struct CliRun {
    int exitCode = -1;
    QString standardError;
};

// Awaits the process so that this process's event loop keeps answering for the stand-in.
CliRun runCli(const QString& busAddress, const QStringList& arguments) {
    QProcess process;
    // The child inherits the whole environment except for the bus address, which sends it to the
    // private bus instead of the user's session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVRIN_CLI_PATH), QStringList{"notify"} + arguments);
    QCoro::waitFor(qCoro(process).waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(NotifyCommand, ShowsTheNotificationWithTextAsGiven) {
    PrivateBus bus;
    FakeNotificationService service(bus.connect(), {"body"});
    // A leading dash could be taken for an option, and quotes or $HOME would change if a shell
    // were involved. The service must receive exactly this string.
    const QString body = QString::fromUtf8("-O'Brien \"Li\" 李/x $HOME starts in 20 seconds.");
    const CliRun run =
        runCli(bus.address(), {"--identifier", "tavrin.backup.start.90.-O'Brien", "--title",
                               "Tavrin: START NOW", "--body", body, "--category", "tavrin.lesson"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Must be an ASSERT, since first() needs a non-empty list.
    ASSERT_EQ(service.notifications().size(), 1);
    const auto& n = service.notifications().first();
    EXPECT_EQ(n.appName, "Tavrin");
    EXPECT_EQ(n.summary, "Tavrin: START NOW");
    EXPECT_EQ(n.body, body);
    EXPECT_EQ(n.hints.value("category").toString(), "tavrin.lesson");
    // Urgency 2 is "critical" in the freedesktop notification specification.
    EXPECT_EQ(n.hints.value("urgency").toInt(), 2);
}

TEST(NotifyCommand, FailsWithAMessageWhenNoServiceAnswers) {
    // The bus runs, but nothing owns the notification name and nothing can be activated for it.
    PrivateBus bus;
    const CliRun run = runCli(
        bus.address(), {"--identifier", "tavrin.backup.join.1.A", "--title", "t", "--body", "b"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("could not show the notification"))
        << run.standardError.toStdString();
}

TEST(NotifyCommand, RejectsBadUsage) {
    PrivateBus bus;
    FakeNotificationService service(bus.connect(), {"body"});
    // In order: no identifier, no body, --body without its value, an unknown option, and an option
    // given twice.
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
    // The service was reachable throughout, so an empty list shows that each case was refused
    // before a Notify call went out.
    EXPECT_TRUE(service.notifications().isEmpty());
}
