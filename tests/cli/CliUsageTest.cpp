// tavrin-cli's help, version and usage errors, run as the built executable.
#include "CliProcess.h"
#include "model/AppIdentity.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::runCli;

// Runs the built tavrin-cli once for each row of a table and checks its exit status, the stream it
// answers on and a piece of its text. The rows reach the parameterised test through GetParam. A
// separate test runs the banner command in environments with no usable display and expects a
// single line of error. No state passes from one run to the next.
struct UsageCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    bool onStandardOutput; // else on standard error, with nothing on standard output
    // A fragment, matched with contains, so wording around it may change without touching the row.
    const char* says;
};

class CliUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, answersOnTheRightStreamWithTheRightStatus) {
    const UsageCase& c = GetParam();
    const test::CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Help and version rows look at standard output alone; what they write on standard error is
    // not checked.
    const QByteArray& text = c.onStandardOutput ? run.out : run.err;
    EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
    if (!c.onStandardOutput) {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// The prefix is left empty. The last argument turns each row's name into its test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , CliUsage,
    testing::Values(UsageCase{"help", {"--help"}, 0, true, "tavrin-cli lessons [SOURCES]"},
                    UsageCase{"shortHelp", {"-h"}, 0, true, "tavrin-cli panel"},
                    UsageCase{
                        "lessonsHelp", {"lessons", "--help"}, 0, true, "SOURCES: [--calendar"},
                    UsageCase{"planHelp", {"plan", "-h"}, 0, true, "tavrin-cli plan    [SOURCES]"},
                    UsageCase{"notifyHelp", {"notify", "--help"}, 0, true, "--identifier ID"},
                    UsageCase{"bannerHelp", {"banner", "--help"}, 0, true, "--state"},
                    UsageCase{"version", {"--version"}, 0, true, "tavrin-cli " TAVRIN_VERSION},
                    UsageCase{"noCommand", {}, 2, false, "usage:"},
                    UsageCase{"unknownCommand", {"teach"}, 2, false, "unknown command teach"},
                    UsageCase{"unknownCommandUsage", {"teach"}, 2, false, "usage:"},
                    UsageCase{"unknownOption", {"lessons", "--bogus"}, 2, false, "bogus"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Showing a banner on screen with no display to show it on: Tavrin's own line and status 1,
// never Qt's abort.
TEST(CliDisplay, bannerShowSaysWhyThereIsNoScreen) {
    const struct {
        const char* name;
        const char* variable;
        const char* value;
        const char* says;
    } cases[] = {
        {"noXServer", "DISPLAY", ":987", "no X server answers on DISPLAY=:987"},
        {"noXWayland", "WAYLAND_DISPLAY", "wayland-0", "XWayland, which is not running here"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // All three go first, so the display of the machine running the tests cannot reach the
        // command; then just the case's own variable is set.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        const test::CliRun run =
            runCli({"banner", "--state", "prepare", "--show", "1"}, environment);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.startsWith("tavrin-cli banner: cannot show it on screen: ")) << c.name;
        EXPECT_TRUE(run.err.contains(c.says)) << c.name << ": " << run.err.toStdString();
        // One newline means Tavrin's line is the whole of standard error.
        EXPECT_EQ(run.err.count('\n'), 1) << c.name << ": " << run.err.toStdString();
    }
}

} // namespace
} // namespace tavrin
