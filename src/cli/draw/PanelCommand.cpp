// tavrin-cli panel: the bell panel as the tray app shows it, for a driver whose clock stands at
// --at after its first load. The real views are built offscreen; --json prints what they show,
// --png draws them.
#include "CliJson.h"
#include "CliSources.h"
#include "Commands.h"
#include "DarkPalette.h"

#include "SimulatedDriver.h"
#include "model/SystemDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "ui/tray/BellPanelContent.h"
#include "ui/tray/ScheduleStatusView.h"
#include "ui/tray/TrayIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

namespace tavrin::cli {

namespace {

// Written by hand, so an option added to the parser in runPanelCommand has to be added here as
// well.
constexpr const char* panelUsage =
    "usage: tavrin-cli panel [SOURCES] [--at ISO8601] [--all] [--dark]\n"
    "                        [--json | --png FILE | --tray-png FILE]\n"
    "  --at ISO8601   the instant the panel's clock stands at (default: now); without an\n"
    "                 offset a wall-clock time in the process's zone\n"
    "  --all          the \"All today\" list instead of the compact one\n"
    "  --dark         draw the panel in a dark palette\n"
    "  --json         print what the panel shows\n"
    "  --png FILE     draw the panel into FILE\n"
    "  --tray-png FILE  draw the tray icon at --at into FILE: at 16, 22 and 24 pixels (each\n"
    "                 pixel four times as large) on a light panel, then on a dark one\n"
    "SOURCES: [--calendar PATH|URL]... [--lessons FILE] [--no-manual]\n";

// The panel's commands are not run here.
class NoWindows final : public WindowOpening {
public:
    void open(const AppWindow&) override {}
};

// An absent text becomes JSON null rather than an empty string, so a reader can tell the two
// apart.
QJsonValue textJson(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue();
}

// Whether a card is fully visible is known to the view and not to the row, so the caller passes it
// in.
QJsonObject rowJson(const ScheduleSelection::Row& row, bool fullyVisible) {
    return QJsonObject{{QStringLiteral("lessonId"), uuidText(row.lesson.id)},
                       {QStringLiteral("startTime"), instantJson(row.lesson.startTime)},
                       {QStringLiteral("timeText"), row.timeText},
                       {QStringLiteral("badge"), textJson(row.badge)},
                       {QStringLiteral("status"), ScheduleSelection::rawValue(row.status)},
                       {QStringLiteral("statusText"), row.statusText},
                       {QStringLiteral("studentName"), row.lesson.studentName},
                       {QStringLiteral("platform"), rawValue(row.lesson.platform)},
                       {QStringLiteral("isNext"), row.isNext},
                       {QStringLiteral("joinURL"), joinURLJson(row.lesson)},
                       {QStringLiteral("fullyVisible"), fullyVisible}};
}

// Reads the state of the built views instead of working it out again from the driver. The panel
// has to be laid out first, or the fullyVisible values mean nothing; runPanelCommand sees to that
// by calling grab() before this.
QJsonObject panelJson(const BellPanelContent& panel) {
    const ScheduleStatusView& schedule = panel.scheduleView();
    const ScheduleSelection::Content& content = schedule.content();
    QJsonArray rows;
    // The same index names a row in the content and its card in the view, so the rows must be
    // walked in the content's order.
    for (qsizetype i = 0; i < content.rows.size(); ++i)
        rows.append(rowJson(content.rows[i], schedule.rowFullyVisible(i)));
    return QJsonObject{{QStringLiteral("mode"), content.showsAllLessons
                                                    ? QStringLiteral("all")
                                                    : QStringLiteral("compact")},
                       {QStringLiteral("emptyText"), textJson(content.emptyText)},
                       {QStringLiteral("errorText"), textJson(panel.errorText())},
                       {QStringLiteral("invitationText"), textJson(panel.invitationText())},
                       {QStringLiteral("rows"), rows}};
}

// The tray icon the driver's state gives, at the sizes trays ask for, enlarged pixel for pixel
// so that each can be looked at, on a light and on a dark panel.
QImage trayIconStrip(const LessonMonitor& driver) {
    constexpr int zoom = 4;
    constexpr int gap = 8;
    const QList<int> sizes{16, 22, 24};
    // The badge for failing calendars follows from the driver's list alone: one failing calendar
    // is enough to pass true. The face is taken at the driver's own clock, so --at decides it.
    const QIcon icon =
        TrayIcon::drawnIcon(TrayIconFace::of(driver.currentAction(), driver.dateProvider()->now()),
                            !driver.failingCalendars().isEmpty());
    // One gap before the first icon and one after each: 8 + (64 + 8) + (88 + 8) + (96 + 8) = 280
    // pixels.
    int width = gap;
    for (const int size : sizes)
        width += size * zoom + gap;
    // 24 is the largest entry of sizes, giving rows of 96 + 16 = 112 pixels. A larger size would
    // need this number and the one in the drawImage line below changed with it.
    const int row = 24 * zoom + 2 * gap;
    // A new QImage holds undefined pixels. The two fillRect calls below cover it completely, each
    // a full-width row.
    QImage strip(width, 2 * row, QImage::Format_ARGB32);
    QPainter painter(&strip);
    const QList<QColor> panels{QColor(0xf2, 0xf2, 0xf2), QColor(0x24, 0x24, 0x26)};
    for (qsizetype line = 0; line < panels.size(); ++line) {
        painter.fillRect(0, int(line) * row, width, row, panels[line]);
        int x = gap;
        for (const int size : sizes) {
            // scaled() uses the fast transformation by default, which repeats pixels without
            // smoothing, so each icon pixel stays a sharp block of 4 by 4.
            const QImage pixels =
                icon.pixmap(size, size).toImage().scaled(size * zoom, size * zoom);
            // Centres the smaller icons in the row: 16 starts (24 - 16) * 4 / 2 = 16 pixels lower
            // than 24, and 22 starts 4 lower.
            painter.drawImage(x, int(line) * row + gap + (24 - size) * zoom / 2, pixels);
            x += size * zoom + gap;
        }
    }
    // The painter has to let go of the image before it is returned.
    painter.end();
    return strip;
}

} // namespace

// Returns 0 when the output was made and the load succeeded, 1 when loading or writing failed, and
// 2 for bad arguments.
int runPanelCommand(const QStringList& arguments) {
    // Looked for before parsing, so help is printed even beside arguments the parser would refuse.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << panelUsage;
        return 0;
    }
    QCommandLineParser parser;
    SourceOptions::addTo(parser);
    const QString atOption = QStringLiteral("at");
    const QString allOption = QStringLiteral("all");
    const QString darkOption = QStringLiteral("dark");
    const QString jsonOption = QStringLiteral("json");
    const QString pngOption = QStringLiteral("png");
    parser.addOption({atOption, QStringLiteral("The instant the panel's clock stands at."),
                      QStringLiteral("ISO8601")});
    parser.addOption({allOption, QStringLiteral("Show all of today's lessons.")});
    parser.addOption({darkOption, QStringLiteral("Draw in a dark palette.")});
    parser.addOption({jsonOption, QStringLiteral("Print what the panel shows as JSON.")});
    const QString trayPngOption = QStringLiteral("tray-png");
    parser.addOption(
        {pngOption, QStringLiteral("Draw the panel into FILE."), QStringLiteral("FILE")});
    parser.addOption(
        {trayPngOption, QStringLiteral("Draw the tray icon into FILE."), QStringLiteral("FILE")});
    if (!parseArguments(parser, arguments))
        return 2;
    // Counts the chosen outputs: none gives 0 and two give 2, and both are refused. The branches
    // at the end rely on exactly one being set.
    if (int(parser.isSet(jsonOption)) + int(parser.isSet(pngOption)) +
            int(parser.isSet(trayPngOption)) !=
        1) {
        QTextStream(stderr)
            << "tavrin-cli: panel needs one of --json, --png FILE and --tray-png FILE\n";
        return 2;
    }
    const QTimeZone zone = processZone();
    std::optional<Date> at = SystemDateProvider().now();
    if (parser.isSet(atOption)) {
        // A text that cannot be read empties at, and the command ends here, so at holds a value
        // wherever it is dereferenced below.
        at = instantFromIso8601(parser.value(atOption), zone);
        if (!at) {
            QTextStream(stderr) << "tavrin-cli: --at needs an ISO 8601 date and time\n";
            return 2;
        }
    }

    auto started = SimulatedDriver::start(SourceOptions::from(parser), *at, zone);
    if (!started) {
        QTextStream(stderr) << "tavrin-cli: " << started.error() << '\n';
        return 1;
    }
    // The driver belongs to started, which therefore has to stay in scope for as long as the panel
    // does.
    LessonMonitor& driver = (*started)->driver;

    // Set before the panel is built, so its widgets start out with the dark colours.
    if (parser.isSet(darkOption))
        QApplication::setPalette(darkPalette());
    NoWindows windows;
    BellPanelContent panel(driver, windows, [] {});
    // The list is chosen before the size hint is taken, because the number of cards shown can
    // change the height the panel asks for.
    panel.scheduleView().setShowsAllLessons(parser.isSet(allOption));
    panel.resize(panel.sizeHint());
    // Drawing lays every card out where it is drawn, which is what the JSON tells.
    const QPixmap drawn = panel.grab();
    if (parser.isSet(jsonOption)) {
        QTextStream(stdout) << jsonText(panelJson(panel));
    } else if (parser.isSet(trayPngOption)) {
        if (const QString file = parser.value(trayPngOption);
            !trayIconStrip(driver).save(file, "PNG")) {
            QTextStream(stderr) << "tavrin-cli: cannot write " << file << '\n';
            return 1;
        }
    } else if (const QString file = parser.value(pngOption); !drawn.save(file, "PNG")) {
        QTextStream(stderr) << "tavrin-cli: cannot write " << file << '\n';
        return 1;
    }
    // The panel shows a failed load as its red line; the status still says it failed.
    if (const auto failure = (*started)->loadFailure()) {
        // The JSON or PNG has been written by now, so status 1 from here does not mean that there
        // is no output.
        QTextStream(stderr) << "tavrin-cli: " << *failure << '\n';
        return 1;
    }
    return 0;
}

} // namespace tavrin::cli
