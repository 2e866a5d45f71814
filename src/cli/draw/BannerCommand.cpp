// tavrin-cli banner: shows the banner of a sample action, as a PNG (offscreen), as the texts it
// shows (JSON) or on the current display through the real presenter, with its sound.
#include "CliJson.h"
#include "CliSettings.h"
#include "Commands.h"

#include "diagnostics/DebugLogService.h"
#include "model/JoinLink.h"
#include "model/SettableDateProvider.h"
#include "model/SystemDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/LoggingLinkOpener.h"
#include "monitoring/MeetingLinkOpener.h"
#include "monitoring/simulation/SampleTeachingAction.h"
#include "platform/links/LinkOpenerFactory.h"
#include "platform/sound/SystemSoundPlayer.h"
#include "settings/AppSettings.h"
#include "ui/banner/FloatingBannerPresenter.h"
#include "ui/banner/FloatingBannerView.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <optional>
#include <variant>

namespace tavrin::cli {

namespace {

// Goes to stdout for --help and to stderr, after the problem, for bad usage.
constexpr const char* bannerUsage =
    "usage: tavrin-cli banner --state STATE | --test-alert [--student NAME] [--next-student NAME]\n"
    "                         [--platform P] [--priority calm|attention|urgent]\n"
    "                         [--starts-in SECONDS] [--join-url URL] [--png FILE]\n"
    "                         [--json] [--show SECONDS]\n"
    "  --test-alert       the Test Notification alert when no lesson is ahead\n"
    "  --png FILE         render the banner to a PNG file (offscreen)\n"
    "  --json             print the banner's texts, in the language in use, as JSON\n"
    "  --starts-in S      with --png or --json: the countdown as seen S seconds before the start\n"
    "  --join-url URL     the lesson's meeting link (a Join button where the state offers it)\n"
    "  --show SECONDS     present it on the current display (QT_QPA_PLATFORM=xcb) with its\n"
    "                     sound, using the teacher's settings, for SECONDS, then exit\n"
    "P: \"Online Lesson\" LingoAce \"Microsoft Teams\" Zoom \"Google Meet\"\n"
    "STATE: scheduled wrapUp prepare oneMinuteWarning joinPlatform startNow teaching feedback\n"
    "       completed\n";

// The initial values stand for options left out. The optionals keep "not given" apart from a given
// value, so --starts-in 0 and --show 0 still count as given. When testAlert is set, state and the
// lesson details are not used.
struct BannerOptions {
    LessonState state = LessonState::scheduled;
    QString student = QStringLiteral("Anna");
    QString nextStudent = QStringLiteral("Ben");
    TeachingPlatform platform = TeachingPlatform::zoom;
    std::optional<TeachingActionPriority> priority;
    std::optional<double> startsIn;
    std::optional<QUrl> joinURL;
    QString png;
    bool json = false;
    std::optional<double> showSeconds;
    bool testAlert = false;
};

// Returns the bad-usage status, so the caller can report and leave in one statement.
int usageError(const QString& message) {
    QTextStream(stderr) << "tavrin-cli banner: " << message << '\n' << bannerUsage;
    return 2;
}

// Compares with priorityName instead of a list of its own, so the accepted names follow that
// function. The match is exact and case-sensitive: "Urgent" gives nothing.
std::optional<TeachingActionPriority> priorityFromName(const QString& name) {
    for (auto priority : {TeachingActionPriority::calm, TeachingActionPriority::attention,
                          TeachingActionPriority::urgent}) {
        if (priorityName(priority) == name)
            return priority;
    }
    return std::nullopt;
}

// The whole text must be a number with a decimal point: "1.5" gives 1.5, while "1,5" and "5s" give
// nothing.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Parses the options; an error message when they are not usable.
std::variant<BannerOptions, QString> parse(const QStringList& arguments) {
    BannerOptions options;
    bool hasState = false;
    // Options are taken from left to right and the first unusable one ends the parse. When an
    // option is repeated, the last value stands.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // "--name=value" or "--name value".
        QString name = arguments[i];
        // The two flags are handled before any value is looked for, so they never swallow the
        // argument after them.
        if (name == QLatin1String("--test-alert")) {
            options.testAlert = true;
            hasState = true;
            continue;
        }
        if (name == QLatin1String("--json")) {
            options.json = true;
            continue;
        }
        QString value;
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as it is, even with leading dashes: "--student --json"
            // names the student "--json" and does not ask for JSON. The increment keeps the loop
            // from reading it again as an option.
            value = arguments[++i];
        } else {
            return QStringLiteral("missing value for ") + name;
        }
        if (name == QLatin1String("--state")) {
            const auto state = lessonStateFromRawValue(value);
            if (!state)
                return QStringLiteral("unknown state ") + value;
            options.state = *state;
            hasState = true;
        } else if (name == QLatin1String("--student")) {
            options.student = value;
        } else if (name == QLatin1String("--next-student")) {
            options.nextStudent = value;
        } else if (name == QLatin1String("--platform")) {
            const auto platform = teachingPlatformFromRawValue(value);
            if (!platform)
                return QStringLiteral("unknown platform ") + value;
            options.platform = *platform;
        } else if (name == QLatin1String("--priority")) {
            options.priority = priorityFromName(value);
            if (!options.priority)
                return QStringLiteral("unknown priority ") + value;
        } else if (name == QLatin1String("--starts-in")) {
            options.startsIn = number(value);
            if (!options.startsIn)
                return QStringLiteral("--starts-in needs a number of seconds");
        } else if (name == QLatin1String("--join-url")) {
            options.joinURL = JoinLink::fromText(value);
            if (!options.joinURL)
                return QStringLiteral("--join-url needs an http or https link");
        } else if (name == QLatin1String("--png")) {
            options.png = value;
        } else if (name == QLatin1String("--show")) {
            // Zero is accepted and closes the banner as soon as the event loop runs; negative
            // times are refused.
            options.showSeconds = number(value);
            if (!options.showSeconds || *options.showSeconds < 0)
                return QStringLiteral("--show needs a number of seconds");
        } else {
            return QStringLiteral("unknown option ") + name;
        }
    }
    // These checks wait until all arguments are read, because the options may come in any order.
    if (!hasState)
        return QStringLiteral("--state or --test-alert is required");
    if (options.png.isEmpty() && !options.json && !options.showSeconds)
        return QStringLiteral("give --png FILE, --json or --show SECONDS");
    return options;
}

// The sample action of the options' state and lessons, with the priority they name.
TeachingAction sampleAction(const BannerOptions& options, Date now) {
    // The test alert is built without a lesson, so the names, platform, link and priority options
    // have no effect on it.
    if (options.testAlert)
        return LessonMonitor::testAlert(std::nullopt, now);
    TeachingAction action = sampleTeachingAction(
        options.state, {options.student, options.nextStudent, options.platform, options.joinURL},
        now);
    // Without --priority the sample keeps the priority it was made with.
    if (options.priority)
        action.priority = *options.priority;
    return action;
}

// The banner view of the options' action, at the moment its countdown is seen (--starts-in).
std::unique_ptr<FloatingBannerView> offscreenView(const BannerOptions& options) {
    // One reading of the time serves both the action and the countdown, so the two cannot drift
    // apart.
    const Date now = SystemDateProvider().now();
    const TeachingAction action = sampleAction(options, now);
    // The countdown runs to the action's own lesson, or to the next one when it has none. This
    // refers into action and makes no copy.
    const std::optional<Lesson>& about = action.lesson ? action.lesson : action.nextLesson;
    // With a start at 10:00:00 and --starts-in 90 the banner is seen at 09:58:30; a negative
    // number gives a moment after the start. With no lesson to count to, the option is ignored.
    const Date shownAt = options.startsIn && about ? about->startTime - *options.startsIn : now;
    auto view = std::make_unique<FloatingBannerView>(
        action, std::make_shared<SettableDateProvider>(shownAt));
    // This view is only drawn or read, so joining does nothing.
    view->setOnJoin([](const QUrl&) {});
    return view;
}

int renderPng(FloatingBannerView& view, const QString& png) {
    // grab() paints the widget without showing it. The format is named, so the file is a PNG
    // whatever its extension.
    if (!view.grab().save(png, "PNG")) {
        QTextStream(stderr) << "tavrin-cli banner: cannot write " << png << '\n';
        return 1;
    }
    return 0;
}

// {"state","title","studentLine","informationLine"}: state the raw value, the lines as shown.
void printJson(const FloatingBannerView& view) {
    const FloatingBannerContent texts = view.content();
    QTextStream(stdout) << jsonText(
        QJsonObject{{QStringLiteral("state"), rawValue(texts.action().state)},
                    {QStringLiteral("title"), texts.title()},
                    {QStringLiteral("studentLine"), texts.studentLine()},
                    {QStringLiteral("informationLine"), texts.informationLine()}});
}

int show(const BannerOptions& options) {
    // Declared first so that it is destroyed last: the folder, removed with this object, outlives
    // the settings and the presenter that use it.
    QTemporaryDir folder;
    auto clock = std::make_shared<SystemDateProvider>();
    auto logger = std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder());
    const std::shared_ptr<AppSettings> settings = copyOfSettings(folder);
    // Join opens the meeting as the app's banner does: in its app where the teacher asked.
    FloatingBannerPresenter presenter(
        std::make_unique<SystemSoundPlayer>(logger, clock, &QApplication::beep), logger, settings,
        clock,
        std::make_shared<MeetingLinkOpener>(
            std::make_shared<LoggingLinkOpener>(LinkOpenerFactory::create(), logger, clock,
                                                LoggingLinkOpener::joinLinkLabel),
            LinkOpenerFactory::schemeHandlers(), settings));
    presenter.present(sampleAction(options, clock->now()));
    // Seconds become whole milliseconds, so 2.5 gives 2500. The timer is set before exec(), which
    // would otherwise have nothing here to end it.
    QTimer::singleShot(std::chrono::milliseconds(std::llround(*options.showSeconds * 1000)), qApp,
                       &QCoreApplication::quit);
    QApplication::exec();
    return 0;
}

} // namespace

int runBannerCommand(const QStringList& arguments) {
    // Looked for before parsing, so --help works anywhere on the line and beside otherwise
    // unusable options.
    if (arguments.contains(QLatin1String("--help"))) {
        QTextStream(stdout) << bannerUsage;
        return 0;
    }
    const auto parsed = parse(arguments);
    if (const auto* message = std::get_if<QString>(&parsed))
        return usageError(*message);
    const auto& options = std::get<BannerOptions>(parsed);
    // One view serves both outputs, so the JSON and the picture show the same action at the same
    // moment.
    if (!options.png.isEmpty() || options.json) {
        const auto view = offscreenView(options);
        if (options.json)
            printJson(*view);
        // The texts are printed first, so they are out even when the PNG cannot be written; that
        // failure ends the command before anything is presented.
        if (!options.png.isEmpty()) {
            if (const int status = renderPng(*view, options.png); status != 0)
                return status;
        }
    }
    // --show may be combined with the other outputs and runs last, since it blocks for the time
    // given. It makes its own action from a fresh time and does not use --starts-in.
    return options.showSeconds ? show(options) : 0;
}

} // namespace tavrin::cli
