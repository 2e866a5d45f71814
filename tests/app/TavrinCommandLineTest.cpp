// The tray application's own options, run as the built executable without a display: --help
// and --version answer before anything needs one, wherever they stand among Qt's options, and
// Qt's options (single-dash words such as -platformtheme) are never taken for them.
#include "CliProcess.h"
#include "model/AppIdentity.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* out; // the start of standard output; "" for none
    const char* err; // what standard error contains
};

constexpr const char* usage = "usage: tavrin [--help | --version]\nStarts Tavrin";
constexpr const char* version = "tavrin " TAVRIN_VERSION "\n";
constexpr const char* noDisplay = "needs a graphical session";

class TavrinCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(TavrinCommandLine, answersWithoutADisplay) {
    const CommandLineCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const test::CliRun run =
        test::runProgram(QStringLiteral(TAVRIN_APP_PATH), c.arguments, environment);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (*c.out == '\0') {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    } else {
        EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
    }
    EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , TavrinCommandLine,
    testing::Values(
        CommandLineCase{"help", {"--help"}, 0, usage, ""},
        CommandLineCase{"shortHelp", {"-h"}, 0, usage, ""},
        CommandLineCase{"version", {"--version"}, 0, version, ""},
        CommandLineCase{"versionAfterQtOption", {"-platform", "xcb", "--version"}, 0, version, ""},
        CommandLineCase{
            "helpAfterOtherOptions", {"--bogus", "-qwindowtitle", "--help"}, 0, usage, ""},
        CommandLineCase{"qtOptionsWithAnH",
                        {"-platformtheme", "gtk3", "-stylesheet", "x.qss"},
                        1,
                        "",
                        noDisplay},
        CommandLineCase{"noOption", {}, 1, "", noDisplay}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace tavrin
