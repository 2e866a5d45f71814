// tavrin-cli window: builds one of the application's windows with its real view, reading the
// teacher's settings and lessons but never changing them, and renders it to PNG on the
// offscreen platform; `window help --json` prints what the help centre's list shows.
#include "CliJson.h"
#include "CliSettings.h"
#include "CliSources.h"
#include "Commands.h"
#include "DarkPalette.h"
#include "SettingsWindow.h"

#include "app/WindowContents.h"

#include "model/SystemDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "ui/common/AppWindow.h"
#include "ui/common/ProductConfiguration.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/DebugWindowView.h"
#include "ui/windows/FirstRunSetupView.h"
#include "ui/windows/HelpCenterView.h"
#include "ui/windows/UserManualPDF.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLayout>
#include <QTemporaryDir>
#include <QTextStream>
#include <expected>
#include <functional>

namespace tavrin::cli {

namespace {

// Printed for --help and after each usageError. It is written by hand, so a new option or window
// has to be added here too.
constexpr const char* windowUsage =
    "usage: tavrin-cli window settings|setup|help|about|debug [--png FILE] [--step N]\n"
    "                         [--topic ID] [--search TEXT] [--json] [SOURCES]\n"
    "  --png FILE     render the window at its default size to a PNG file\n"
    "  --size WxH     render at this size instead (a settings page taller than its window)\n"
    "  --step N       setup: show page N (0 to 4)\n"
    "  --topic ID     help: select the topic with this id\n"
    "  --search TEXT  help: type TEXT into the search field\n"
    "  --json         help: print {\"visibleTopics\":[ID...],\"selection\":ID|null}\n"
    "  --dark         draw the window in a dark palette\n"
    "  SOURCES        debug: [--calendar PATH|URL]... [--lessons FILE] [--no-manual], the\n"
    "                 lessons the driver loads (default: the configured ones)\n";

// The parser setup and the window builders share these names, so an option cannot be declared
// under one spelling and read under another.
const QString pngOption = QStringLiteral("png");
const QString darkOption = QStringLiteral("dark");
const QString stepOption = QStringLiteral("step");
const QString topicOption = QStringLiteral("topic");
const QString searchOption = QStringLiteral("search");
const QString jsonOption = QStringLiteral("json");
const QString sizeOption = QStringLiteral("size");

// WxH with both at least 1 and at most 10000.
std::optional<QSize> sizeFrom(const QString& text) {
    // "620x1400" gives two parts. "620" gives one and "1x2x3" gives three, and both are refused,
    // as is a capital X, since split() minds the case.
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(parts[0].toInt(&wide), parts[1].toInt(&high));
    // toInt() gives 0 and clears its flag for text that is no number, so "x" alone fails here too.
    // The upper bound limits the picture's memory: 10000 by 10000 at four bytes a pixel is already
    // 400 million bytes.
    if (!wide || !high || size.width() < 1 || size.height() < 1 || size.width() > 10000 ||
        size.height() > 10000)
        return std::nullopt;
    return size;
}

// What a window's view needs that lives as long as the command.
struct Context {
    // Keeps a reference, so the parser has to outlive the context; runWindowCommand declares it
    // first.
    explicit Context(const QCommandLineParser& options)
        : parser(options) {}

    const QCommandLineParser& parser;
    // The folder is deleted together with the context, and the copied settings in it go too.
    QTemporaryDir settingsFolder;
    // Nothing is clicked: the links are only recorded.
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<const UserManualPDF> manual =
        std::make_shared<UserManualPDF>(userManualPaths(), links, [] {});
    // Declared before driver on purpose: members are destroyed in reverse order, so the driver
    // goes before the environment it was built on.
    std::unique_ptr<SimulatedEnvironment> simulation;
    std::unique_ptr<LessonMonitor> driver;
    std::unique_ptr<SettingsWindowParts> settingsParts;
    // The windows a rendered window's buttons would open: none.
    SettingsWindowParts::NoWindows windows;
};

using Built = std::expected<std::unique_ptr<QWidget>, QString>;

// The settings window over the teacher's settings, read without writing, with the state of
// each calendar after one load of today's lessons.
Built settingsWindow(Context& context) {
    // Kept in the context and not in a local variable, because the view is given references into
    // these parts and is used after this function returns.
    context.settingsParts = std::make_unique<SettingsWindowParts>();
    return makeSettingsWindow(*context.settingsParts);
}

Built setupWindow(Context& context) {
    auto view = std::make_unique<FirstRunSetupView>(copyOfSettings(context.settingsFolder),
                                                    context.windows, [] {});
    if (context.parser.isSet(stepOption)) {
        bool ok = false;
        // toInt() clears ok for text that is no number. The upper bound comes from the view, while
        // the message and the usage text name page 4 themselves, so adding a page means changing
        // those as well.
        const int step = context.parser.value(stepOption).toInt(&ok);
        if (!ok || step < 0 || step >= view->steps().size())
            return std::unexpected(QStringLiteral("--step needs a page number from 0 to 4"));
        view->showStep(step);
    }
    return view;
}

Built helpWindow(Context& context) {
    auto view =
        std::make_unique<HelpCenterView>(context.manual, ProductConfiguration::ofThisBuild());
    if (context.parser.isSet(topicOption)) {
        // An unknown id is an error and not an empty selection, so a mistyped topic cannot pass
        // for a help window with nothing selected.
        const auto topic = HelpTopic::fromRawValue(context.parser.value(topicOption));
        if (!topic)
            return std::unexpected(QStringLiteral("unknown help topic ") +
                                   context.parser.value(topicOption));
        view->setSelection(topic);
    }
    // Applied after the topic, so with both options given the JSON tells the selection as it
    // stands once the search text is in place.
    if (context.parser.isSet(searchOption))
        view->setSearchText(context.parser.value(searchOption));
    return view;
}

Built aboutWindow(Context& context) {
    return std::make_unique<AboutView>(context.manual, ProductConfiguration::ofThisBuild(),
                                       context.links);
}

// A driver over the teacher's calendars and lessons after one load at the current time, as the
// debug window of the running app would show it. Banners and backup notifications are only
// recorded; log lines go to the teacher's log, as the app's would.
Built debugWindow(Context& context) {
    const QTimeZone zone = processZone();
    // The sources and the driver's environment are both made from this simulation, so it has to
    // exist before either of them.
    context.simulation = std::make_unique<SimulatedEnvironment>(SystemDateProvider().now());
    auto logger = std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder());
    auto sources = LessonSources::make(SourceOptions::from(context.parser),
                                       context.simulation->clock, zone, logger);
    if (!sources)
        return std::unexpected(sources.error());
    // Given the schedule and the status board of the same sources, so the calendar states the
    // driver sees belong to the lessons it loads.
    AppEnvironment environment =
        context.simulation->environment(sources->schedule, logger, zone, sources->statusBoard);
    // Replaced before the environment is moved into the driver; afterwards this variable no longer
    // holds anything to change.
    environment.settings = copyOfSettings(context.settingsFolder);
    context.driver = std::make_unique<LessonMonitor>(std::move(environment));
    // Blocks until the load has ended, so the view is built over a driver that already has its
    // result.
    QCoro::waitFor(context.driver->reloadLessons());
    return std::make_unique<DebugWindowView>(*context.driver, [](const QUrl&) {});
}

// Ties a window's identifier, title and default size to the function that builds its view. The
// function returns the widget, or a message that runWindowCommand prints as a usage error.
struct WindowKind {
    AppWindow window;
    std::function<Built(Context&)> build;
};

// A window missing from this list is reported as unknown, so a new one needs a row here.
QList<WindowKind> windowKinds() {
    return {
        {AppWindow::settings(), settingsWindow}, {AppWindow::setup(), setupWindow},
        {AppWindow::help(), helpWindow},         {AppWindow::about(), aboutWindow},
        {AppWindow::debug(), debugWindow},
    };
}

int usageError(const QString& message) {
    QTextStream(stderr) << "tavrin-cli window: " << message << '\n' << windowUsage;
    return 2;
}

QJsonObject helpJson(const HelpCenterView& view) {
    QJsonArray visible;
    for (const HelpTopic topic : view.visibleTopics())
        visible.append(topic.id());
    // With no topic selected the selection is JSON null.
    const auto selection = view.selection();
    return {{QStringLiteral("visibleTopics"), visible},
            {QStringLiteral("selection"), selection ? QJsonValue(selection->id()) : QJsonValue()}};
}

// Returns the command's exit status: 0 when the file was written, 1 when it could not be.
int renderPng(QWidget& view, const AppWindow& window, QSize size, const QString& path) {
    view.setWindowTitle(window.title);
    view.resize(size);
    // Laid out at its size without being shown: grab() draws it as the window would.
    view.ensurePolished();
    // A view without a layout is drawn as it is. With one, activate() places the children now, as
    // no event loop runs here to do it later.
    if (QLayout* layout = view.layout())
        layout->activate();
    if (!view.grab().save(path, "PNG")) {
        QTextStream(stderr) << "tavrin-cli window: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

} // namespace

// Checks all that can be checked from the arguments before it builds a view, since building one
// may load calendars.
int runWindowCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption({pngOption, QStringLiteral("Render to a PNG file."), QStringLiteral("FILE")});
    parser.addOption({stepOption, QStringLiteral("Setup page."), QStringLiteral("N")});
    parser.addOption({topicOption, QStringLiteral("Help topic."), QStringLiteral("ID")});
    parser.addOption({searchOption, QStringLiteral("Help search."), QStringLiteral("TEXT")});
    parser.addOption({jsonOption, QStringLiteral("Print the help list as JSON.")});
    parser.addOption({darkOption, QStringLiteral("Draw in a dark palette.")});
    parser.addOption({sizeOption, QStringLiteral("Render size."), QStringLiteral("WxH")});
    SourceOptions::addTo(parser);
    if (arguments.contains(QLatin1String("--help"))) {
        QTextStream(stdout) << windowUsage;
        return 0;
    }
    // The window's name has to come first: "about --png a.png" works, while "--png a.png about" is
    // refused.
    if (arguments.isEmpty() || arguments.front().startsWith(u'-'))
        return usageError(QStringLiteral("name a window"));
    const QString name = arguments.front();
    // The name is cut off, so the parser gets the options alone.
    if (!parseArguments(parser, arguments.mid(1)))
        return 2;
    const QList<WindowKind> kinds = windowKinds();
    // kind points into kinds, so the list has to stay a variable that lives until the end of the
    // command.
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const WindowKind& k) {
        return k.window.identifier == name;
    });
    if (kind == kinds.end())
        return usageError(QStringLiteral("unknown window ") + name);
    const bool json = parser.isSet(jsonOption);
    // This check is also what makes the cast to HelpCenterView further down valid.
    if (json && kind->window.identifier != AppWindow::help().identifier)
        return usageError(QStringLiteral("--json is for the help window"));
    // The help window may be given both --json and --png; without --json a PNG file is required.
    if (!json && !parser.isSet(pngOption))
        return usageError(QStringLiteral("give --png FILE"));
    QSize size = kind->window.defaultSize;
    if (parser.isSet(sizeOption)) {
        const auto given = sizeFrom(parser.value(sizeOption));
        if (!given)
            return usageError(QStringLiteral("--size needs WIDTHxHEIGHT, for example 620x1400"));
        size = *given;
    }

    if (parser.isSet(darkOption))
        QApplication::setPalette(darkPalette());
    // Declared before view, so it is destroyed after it and the widget does not outlive the
    // driver, settings and manual it was built on.
    Context context(parser);
    // Each builder reads just its own options, so --step beside about, for example, is accepted
    // and has no effect.
    Built view = kind->build(context);
    // Failures while building end with status 2 and the usage text, including sources that the
    // debug window could not make.
    if (!view)
        return usageError(view.error());
    // The picture comes first, so a file that cannot be written ends the command before any JSON
    // is printed.
    if (parser.isSet(pngOption)) {
        if (const int status = renderPng(**view, kind->window, size, parser.value(pngOption));
            status != 0)
            return status;
    }
    if (json)
        QTextStream(stdout) << jsonText(helpJson(static_cast<const HelpCenterView&>(**view)));
    return 0;
}

} // namespace tavrin::cli
