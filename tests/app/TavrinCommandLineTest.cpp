// The tray application's own options, run as the built executable without a display: --help
// and --version answer before anything needs one, wherever they stand among Qt's options, and
// Qt's options (single-dash words such as -platformtheme) are never taken for them. An unknown
// option is named (status 2), and a display that cannot be used is said in Tavrin's words.
#include "CliProcess.h"
#include "model/AppIdentity.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* out;              // the start of standard output; "" for none
    const char* err;              // what standard error contains
    QStringList environment = {}; // NAME=value set for the run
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
    for (const QString& setting : c.environment)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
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
        CommandLineCase{"noOption", {}, 1, "", noDisplay},
        CommandLineCase{"unknownOption",
                        {"--bogus"},
                        2,
                        "",
                        "tavrin: Unknown option 'bogus'.\nusage: tavrin",
                        {"QT_QPA_PLATFORM=offscreen"}},
        CommandLineCase{"unknownOptionAmongQtOnes",
                        {"-style", "fusion", "--bogus"},
                        2,
                        "",
                        "Unknown option 'bogus'",
                        {"QT_QPA_PLATFORM=offscreen"}},
        CommandLineCase{"unexpectedArgument",
                        {"lessons"},
                        2,
                        "",
                        "tavrin: unexpected argument lessons",
                        {"QT_QPA_PLATFORM=offscreen"}},
        CommandLineCase{
            "noXServer", {}, 1, "", "no X server answers on DISPLAY=:987", {"DISPLAY=:987"}},
        CommandLineCase{"waylandWithoutXWayland",
                        {},
                        1,
                        "",
                        "WAYLAND_DISPLAY is set but DISPLAY is not",
                        {"WAYLAND_DISPLAY=wayland-0"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace tavrin
