#include "ui/tray/PopupPlacement.h"
#include "ui/tray/TrayOrWindow.h"

#include "ScriptedSchedule.h"
#include "TestLessons.h"

#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/StaticLessonScheduleStore.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

// GoogleTest finds this through argument-dependent lookup, and QString lives in the global
// namespace, so the function has to stay outside tavrin. It makes failed comparisons print
// readable text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

// The pixels of the warning badge's amber in the right half of the icon at size (its lower
// right corner, or the upper one above a state badge).
int amberPixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    int amber = 0;
    for (int y = 0; y < size; ++y)
        for (int x = size / 2; x < size; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The whole condition is one bool and adds 0 or 1. The alpha and saturation limits
            // leave out faint, blended edge pixels, so the count covers the solid part of the
            // badge.
            amber += pixel.alpha() > 200 && pixel.hsvSaturation() > 150 && pixel.hsvHue() >= 30 &&
                     pixel.hsvHue() <= 50;
        }
    return amber;
}

// The icon's pixels at size by what they show: the state badge's blue or red, the dark fill of
// the minutes badge (in the lower right quarter, where the bell alone has only its thin rim).
struct BadgePixels {
    int blue = 0;
    int red = 0;
    int dark = 0;
};

BadgePixels badgePixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    BadgePixels counted;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A fully transparent pixel reads as black and would otherwise count as dark.
            if (pixel.alpha() < 200)
                continue;
            const bool saturated = pixel.hsvSaturation() > 150;
            counted.blue += saturated && pixel.hsvHue() >= 200 && pixel.hsvHue() <= 225;
            // Red lies around hue 0, hence the two ranges. Qt gives greys the hue -1, which would
            // pass the "<= 10" test, so the saturation check is what keeps black and white pixels
            // out.
            counted.red += saturated && (pixel.hsvHue() <= 10 || pixel.hsvHue() >= 350);
            // Saturation plays no part here, as the dark fill is told by lightness alone. At size
            // 22 the quarter runs from 11 to 21 in both directions.
            counted.dark += x >= size / 2 && y >= size / 2 && pixel.lightness() < 100;
        }
    return counted;
}

class RecordingLabel final : public TrayLabelShowing {
public:
    void showLabel(const QString& label) override { shown << label; }
    QStringList shown;
};

// Opens nothing and keeps the identifiers in call order, so a test can compare the whole sequence
// of requests at once.
class RecordingWindows final : public WindowOpening {
public:
    void open(const AppWindow& window) override { opened.append(window.identifier); }
    QStringList opened;
};

class TrayIconTest : public ::testing::Test {
protected:
    // Runs after the member initializers, so the simulation and the logger are ready for the
    // monitor. waitFor spins the event loop until the start coroutine has finished; the test body
    // therefore begins with the monitor started and Anna's lesson 245 s away.
    TrayIconTest() {
        const Date start = simulation.clock->now();
        driver = std::make_unique<LessonMonitor>(simulation.environment(
            std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{test::makeLesson(
                QStringLiteral("Anna"), TeachingPlatform::zoom, start + 245, 1500)}),
            logger));
        QCoro::waitFor(driver->start());
    }

    // Binds the result to the monitor that driver holds at this moment. The callbacks capture the
    // fixture and read trayHost afresh on each call, so a test can change the host between two
    // checks. The caller still has to call start().
    std::unique_ptr<TrayOrWindow> makeTrayOrWindow() {
        return std::make_unique<TrayOrWindow>(
            *driver, std::make_unique<QLabel>(QStringLiteral("panel content")), windows,
            [this] { ++quits; }, [this] { return trayHost; }, logger, simulation.clock, label);
    }

    // Cuts each log line after its first space, so that expectations do not depend on the leading
    // field.
    QStringList loggedMessages() const {
        QStringList messages;
        for (const QString& line : logger->latestLines())
            messages << line.section(QLatin1Char(' '), 1);
        return messages;
    }

    // Hidden actions are left out and separators become "-", so one list comparison covers the
    // order, the grouping and the visibility of the entries.
    static QStringList labels(const QMenu& menu) {
        QStringList result;
        for (const QAction* action : menu.actions()) {
            if (action->isVisible())
                result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return result;
    }

    // Matches the full text exactly and gives null when no entry has it. Unlike labels(), it also
    // finds hidden entries.
    static QAction* action(const QMenu& menu, const QString& label) {
        for (QAction* action : menu.actions())
            if (action->text() == label)
                return action;
        return nullptr;
    }

    // Declared before the logger, which takes its path during initialization; being destroyed in
    // reverse order, the folder also outlives the fixture's own hold on the logger.
    QTemporaryDir logFolder;
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(logFolder.path());
    // This is 08:00 UTC on 2 March 2026, which gives the 09:00 in the calendar tooltips when the
    // system time zone is Berlin's. Declared before driver, it is destroyed after the monitor that
    // runs on it.
    SimulatedEnvironment simulation{Date(1'772'438'400)};
    std::unique_ptr<LessonMonitor> driver;
    RecordingWindows windows;
    std::shared_ptr<RecordingLabel> label = std::make_shared<RecordingLabel>();
    int quits = 0;
    // The host that the tray object is told about; nullopt stands for a desktop where no tray host
    // runs.
    std::optional<QString> trayHost = QStringLiteral("XEmbed");
};

TEST_F(TrayIconTest, TheContextMenuOffersTheOpenCommandThePanelCommandsAndQuit) {
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QMenu& menu = item->trayIcon()->contextMenu();
    EXPECT_EQ(labels(menu),
              (QStringList{"Open Tavrin", "-", "Test Notification", "Quick Start", "User Manual",
                           "About Tavrin", "Show Debug Window", "Settings", "-", "Quit Tavrin"}));
    EXPECT_EQ(menu.defaultAction(), action(menu, QStringLiteral("Open Tavrin")));
    EXPECT_EQ(action(menu, QStringLiteral("Quit Tavrin"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Q));

    action(menu, QStringLiteral("User Manual"))->trigger();
    action(menu, QStringLiteral("Show Debug Window"))->trigger();
    action(menu, QStringLiteral("Settings"))->trigger();
    EXPECT_EQ(windows.opened, (QStringList{"help", "debug", "settings"}));
    action(menu, QStringLiteral("Quit Tavrin"))->trigger();
    // The quit callback just counts, so the menu stays usable for the notification check that
    // follows.
    EXPECT_EQ(quits, 1);
    action(menu, QStringLiteral("Test Notification"))->trigger();
    EXPECT_EQ(simulation.presenter->alerts().size(), 1);
}

TEST_F(TrayIconTest, TheTooltipFollowsEveryChangeOfTheMenuTitle) {
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QSystemTrayIcon& icon = item->trayIcon()->systemTrayIcon();
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Anna"));
    // The Zoom lesson is prepared for from four minutes before its start.
    simulation.tickAt(simulation.clock->now() + 5);
    EXPECT_EQ(driver->menuTitle(), QStringLiteral("Prepare"));
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Prepare"));
    simulation.tickAt(simulation.clock->now() + 180);
    // The two steps add up to 185 s after the start, which leaves 245 - 185 = 60 s before the
    // lesson.
    EXPECT_EQ(icon.toolTip(), QStringLiteral("1 min"));
}

// Anna's Zoom lesson starts 245 s after the clock's start: the icon through her changeover.
TEST_F(TrayIconTest, TheIconShowsTheStateAndTheMinutesAtEveryTraySize) {
    using Tone = TrayIconFace::Tone;
    struct Moment {
        double offset;
        Tone tone;
        const char* text;
    };
    // The offsets must rise, because one monitor runs through all of them. Minutes are rounded up:
    // 245 s left shows 5, 240 s shows 4, and both 60 s and 30 s show 1.
    const QList<Moment> moments{
        {0, Tone::neutral, "5"}, // scheduled, 245 s ahead
        {5, Tone::blue, "4"},    // prepare
        {185, Tone::blue, "1"},  // one minute
        {215, Tone::blue, "1"},  // join now
        {226, Tone::red, "!"},   // start now
        {260, Tone::none, ""},   // teaching, nothing after it
    };
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QSystemTrayIcon& tray = item->trayIcon()->systemTrayIcon();
    const Date start = simulation.clock->now();
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.offset);
        // At offset 0 no tick is sent, so the first row checks the icon as start() drew it.
        if (moment.offset > 0)
            simulation.tickAt(start + moment.offset);
        // The face is computed here from the monitor's action, apart from the tray icon; the pixel
        // counts below tie the icon really set to the same tone.
        const TrayIconFace face = TrayIconFace::of(driver->currentAction(), start + moment.offset);
        EXPECT_EQ(face.tone, moment.tone);
        EXPECT_EQ(face.text, QString::fromUtf8(moment.text));
        for (const int size : {16, 22, 24}) {
            SCOPED_TRACE(size);
            const BadgePixels pixels = badgePixels(tray.icon(), size);
            // One sixteenth of the area separates a badge from stray pixels: 16 of 256 at size 16,
            // 30 of 484 at 22, 36 of 576 at 24. Each colour is checked both ways, so a badge of
            // the wrong tone fails, and Tone::none requires all three counts to stay at or below
            // the limit.
            const int badge = size * size / 16;
            EXPECT_EQ(pixels.blue > badge, moment.tone == Tone::blue);
            EXPECT_EQ(pixels.red > badge, moment.tone == Tone::red);
            EXPECT_EQ(pixels.dark > badge, moment.tone == Tone::neutral);
        }
    }
}

TEST_F(TrayIconTest, TheIconIsHandedToTheHostOnlyWhenItsFaceChanges) {
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QSystemTrayIcon& tray = item->trayIcon()->systemTrayIcon();
    const Date start = simulation.clock->now();
    // This first tick gets the change from the neutral "5" to the blue "4" out of the way before
    // the key is taken.
    simulation.tickAt(start + 5);
    // A newly drawn QIcon has a new cache key, so an equal key later means that no fresh icon was
    // set in between.
    const qint64 prepared = tray.icon().cacheKey();
    // Still "4": the ticks change nothing the icon shows.
    for (int second = 6; second <= 20; ++second)
        simulation.tickAt(start + second);
    EXPECT_EQ(tray.icon().cacheKey(), prepared);
    // 3 min 59 s left: the badge says 4 until 3 minutes are left, then 3.
    simulation.tickAt(start + 66);
    // At 66 s the lesson is 245 - 66 = 179 s away, which rounds up to 3. In the loop above, 239 to
    // 225 s were left, which all round up to 4.
    EXPECT_NE(tray.icon().cacheKey(), prepared);
}

TEST_F(TrayIconTest, TheMinutesDifferInTheDrawing) {
    // Compares whole images at a common tray size, so a second digit that was clipped or became
    // unreadable enough to leave the same pixels would show up as equality.
    const auto drawn = [](const char* text) {
        return TrayIcon::drawnIcon({TrayIconFace::Tone::neutral, QString::fromUtf8(text)}, false)
            .pixmap(22, 22)
            .toImage();
    };
    EXPECT_NE(drawn("4"), drawn("40"));
    EXPECT_NE(drawn("40"), drawn("45"));
    EXPECT_NE(drawn("1"), drawn("7"));
}

TEST_F(TrayIconTest, TheLabelBesideTheIconFollowsTheMenuTitleAndIsSentOnlyWhenItChanges) {
    const auto item = makeTrayOrWindow();
    EXPECT_TRUE(label->shown.isEmpty());
    item->start();
    // Handed over when the icon is shown; the ticks that change nothing send nothing.
    EXPECT_EQ(label->shown, QStringList{"Anna"});
    const Date start = simulation.clock->now();
    for (int second = 1; second <= 4; ++second)
        simulation.tickAt(start + second);
    // At these ticks 244 to 241 s are left, and the title is still "Anna".
    EXPECT_EQ(label->shown.size(), 1);
    simulation.tickAt(start + 5);
    EXPECT_EQ(label->shown.last(), QStringLiteral("Prepare"));
    // A host that restarted gets it again.
    item->trayHostRestarted();
    // The repeated "Prepare" is intended: a restart sends the label even though its text is
    // unchanged, unlike a tick.
    EXPECT_EQ(label->shown, (QStringList{"Anna", "Prepare", "Prepare"}));
}

TEST_F(TrayIconTest, TheBellIsDrawnAtEveryTraySizeLightWithADarkRim) {
    const QIcon bell = TrayIcon::bellIcon();
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage image = bell.pixmap(size, size).toImage();
        // The loops below index up to size, so a pixmap of other dimensions must stop the test
        // here.
        ASSERT_EQ(image.size(), QSize(size, size));
        int light = 0;
        int dark = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Transparent pixels have lightness 0 and would be taken for the dark rim.
                if (pixel.alpha() < 128)
                    continue;
                light += pixel.lightness() > 200;
                dark += pixel.lightness() < 128;
            }
        // Visible on a light panel by its rim and on a dark one by its fill.
        EXPECT_GT(light, size * size / 10);
        // The fill grows with the area and the rim with the edge, hence the two kinds of limit: at
        // size 16 more than 25 light and more than 8 dark pixels are needed.
        EXPECT_GT(dark, size / 2);
        // A clear corner shows that the bell is drawn without a background square.
        EXPECT_TRUE(QColor(image.pixelColor(0, 0)).alpha() == 0);
    }
}

TEST_F(TrayIconTest, TheWarningBadgeIsDrawnAtEveryTraySizeAndOnlyOnTheWarningBell) {
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        EXPECT_GT(amberPixels(TrayIcon::bellWithWarningIcon(), size), size * size / 16);
        // Zero and not a small limit: one amber pixel on the plain bell would blur the difference
        // that the calendar test relies on.
        EXPECT_EQ(amberPixels(TrayIcon::bellIcon(), size), 0);
    }
}

TEST_F(TrayIconTest, WhileACalendarFailsTheBellWearsTheBadgeAndTheTooltipNamesIt) {
    // Sets the default locale of the whole process, so the result does not hang on the language
    // settings of the machine.
    QLocale::setDefault(QLocale::c());
    const auto schedule = std::make_shared<test::ScriptedSchedule>();
    // The lessons come from the fixture's monitor, so this has to happen before driver is replaced
    // below.
    schedule->next = driver->lessons();
    const QList<CalendarSourceStatus> bothRead{test::readCalendar(QStringLiteral("School"), 1),
                                               test::readCalendar(QStringLiteral("Bookings"), 0)};
    const QList<CalendarSourceStatus> bookingsFails{
        bothRead[0], test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("timed out"))};
    schedule->calendars = bookingsFails;
    // Replaces the monitor before makeTrayOrWindow() binds to it. The schedule's own board goes
    // into the environment along with the schedule.
    driver = std::make_unique<LessonMonitor>(
        simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), schedule->board));
    QCoro::waitFor(driver->start());
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QSystemTrayIcon& icon = item->trayIcon()->systemTrayIcon();
    // 2 March 2026, 09:00 in Berlin.
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Anna\nCould not read “Bookings” since 09:00"));
    EXPECT_GT(amberPixels(icon.icon(), 32), 0);

    // The label still follows the action, under the calendar's line.
    simulation.tickAt(simulation.clock->now() + 5);
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Prepare\nCould not read “Bookings” since 09:00"));

    schedule->calendars = bothRead;
    // The changed calendar list takes effect through a reload; the tooltip and the badge are then
    // expected to follow without a tick.
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Prepare"));
    EXPECT_EQ(amberPixels(icon.icon(), 32), 0);

    schedule->calendars = bookingsFails;
    // The clock now stands at 09:01:05, after 5 s and 60 s. The expected 09:01 shows that a
    // failure after a good read counts from its own time and not from the earlier 09:00.
    simulation.clock->set(simulation.clock->now() + 60);
    QCoro::waitFor(driver->reloadLessons());
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Prepare\nCould not read “Bookings” since 09:01"));
    EXPECT_GT(amberPixels(icon.icon(), 32), 0);
}

// Qt's own tooltip (XEmbed) takes markup only from a first line that looks like some: a
// calendar's name comes second and stays text.
TEST_F(TrayIconTest, ACalendarsNameWithMarkupLeavesTheTooltipPlainText) {
    const auto schedule = std::make_shared<test::ScriptedSchedule>();
    schedule->calendars = QList{test::failedCalendar(QStringLiteral("<b>Bookings</b> &amp;"),
                                                     QStringLiteral("file not found"))};
    driver = std::make_unique<LessonMonitor>(
        simulation.environment(schedule, logger, QTimeZone::systemTimeZone(), schedule->board));
    QCoro::waitFor(driver->start());
    const auto item = makeTrayOrWindow();
    item->start();
    ASSERT_NE(item->trayIcon(), nullptr);
    const QString toolTip = item->trayIcon()->systemTrayIcon().toolTip();
    EXPECT_TRUE(toolTip.contains(QStringLiteral("“<b>Bookings</b> &amp;”")))
        << toolTip.toStdString();
    // The name must appear letter for letter, and the tooltip as a whole must still be taken for
    // plain text; escaping the name would satisfy this check but break the one above.
    EXPECT_FALSE(Qt::mightBeRichText(toolTip));
}

TEST_F(TrayIconTest, ATrayThatAppearsLaterIsUsedAndOneThatGoesIsReplacedByTheWindow) {
    trayHost = std::nullopt;
    const auto item = makeTrayOrWindow();
    item->start();
    EXPECT_FALSE(item->usesTray());
    EXPECT_TRUE(item->panel().isVisible());
    EXPECT_FALSE(item->panel().isPopup());
    // No icon before a host runs: Qt would fix the tray protocol too early.
    EXPECT_EQ(item->trayIcon(), nullptr);
    // Closed by hand, so that the check after the tray appears shows that gaining a tray does not
    // open the panel by itself.
    item->panel().close();

    trayHost = QStringLiteral("StatusNotifierItem");
    item->checkTray();
    EXPECT_TRUE(item->usesTray());
    ASSERT_NE(item->trayIcon(), nullptr);
    EXPECT_TRUE(item->trayIcon()->isVisible());
    EXPECT_FALSE(item->panel().isVisible());

    trayHost = std::nullopt;
    item->checkTray();
    EXPECT_FALSE(item->usesTray());
    EXPECT_TRUE(item->panel().isVisible());
    // Compares the full filtered list, so each change of way must be logged once and in this
    // order.
    EXPECT_EQ(loggedMessages().filter(QStringLiteral("tray")),
              (QStringList{"no tray host, panel shown as a window",
                           "tray icon shown host=StatusNotifierItem",
                           "tray host gone, panel shown as a window"}));
}

TEST_F(TrayIconTest, AChangeOfTrayHostBeforeTheStartTakesNoWay) {
    const auto item = makeTrayOrWindow();
    // A host is available here (the fixture's default), so it is the absence of start() that keeps
    // both the icon and the window away.
    item->checkTray();
    EXPECT_FALSE(item->usesTray());
    EXPECT_EQ(item->trayIcon(), nullptr);
    EXPECT_FALSE(item->panel().isVisible());
}

TEST_F(TrayIconTest, ARestartedTrayHostGetsTheIconAgainOnlyWhileTheTrayIsUsed) {
    trayHost = std::nullopt;
    const auto item = makeTrayOrWindow();
    item->start();
    // Called while the panel is a window, this must log nothing; the single message expected at
    // the end belongs to the second call.
    item->trayHostRestarted();
    trayHost = QStringLiteral("StatusNotifierItem");
    item->checkTray();
    item->trayHostRestarted();
    ASSERT_NE(item->trayIcon(), nullptr);
    EXPECT_TRUE(item->trayIcon()->isVisible());
    EXPECT_EQ(loggedMessages().filter(QStringLiteral("restarted")),
              QStringList{"tray host restarted, tray icon shown again"});
}

TEST_F(TrayIconTest, ThePopupOpensInsideTheIconsScreenAndASecondClickClosesIt) {
    const auto item = makeTrayOrWindow();
    item->start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Close to the right edge on purpose: with a right() of 799 the icon spans 769 to 790, leaving
    // little room beside it for a panel.
    const QRect icon(available.right() - 30, available.top(), 22, 22);
    item->openPanelAt(icon);
    BellPanel& panel = item->panel();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isPopup());
    EXPECT_TRUE(available.contains(panel.frameGeometry()));
    // The expected position comes from the placement function itself, so this checks that the
    // panel uses it with its real size; staying on the screen is checked separately above.
    EXPECT_EQ(panel.pos(), PopupPlacement::topLeft(panel.size(), icon, QPoint(), available));

    item->openPanelAt(icon);
    EXPECT_FALSE(panel.isVisible());
}

// A tray at the bottom of the screen: the popup opens above the icon, and stays above it when
// its content grows once it is up.
TEST_F(TrayIconTest, ThePopupIsPlacedAgainWhenItGrows) {
    const auto item = makeTrayOrWindow();
    item->start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With a bottom() of 599 the icon covers 577 to 598, so there is no room for the panel below
    // it.
    const QRect icon(available.right() - 30, available.bottom() - 22, 22, 22);
    item->openPanelAt(icon);
    BellPanel& panel = item->panel();
    ASSERT_TRUE(panel.isVisible());
    const int height = panel.height();
    panel.findChild<QLabel*>()->setText(QStringLiteral("panel\ncontent\nthat\ngrew"));
    // The new size reaches the panel through posted layout events, which have to be delivered
    // before the geometry is read.
    QCoreApplication::processEvents();
    // Without real growth the old position would still be right and the checks below would prove
    // nothing.
    ASSERT_GT(panel.height(), height);
    EXPECT_TRUE(available.contains(panel.frameGeometry()));
    EXPECT_EQ(panel.pos(), PopupPlacement::topLeft(panel.size(), icon, QPoint(), available));
}

TEST_F(TrayIconTest, ASecondStartKeepsTheOpenPanelOpen) {
    const auto item = makeTrayOrWindow();
    item->start();
    item->showPanel();
    ASSERT_TRUE(item->panel().isVisible());
    EXPECT_TRUE(item->panel().isPopup());
    // showPanel() leaves an open panel open, whereas openPanelAt() toggles it.
    item->showPanel();
    EXPECT_TRUE(item->panel().isVisible());
}

TEST_F(TrayIconTest, EscapeClosesThePanel) {
    const auto item = makeTrayOrWindow();
    item->start();
    item->openPanelAt(std::nullopt);
    ASSERT_TRUE(item->panel().isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and straight to the panel, so keyboard focus plays no part, and
    // it does not take ownership, which allows the event to live on the stack.
    QCoreApplication::sendEvent(&item->panel(), &escape);
    EXPECT_FALSE(item->panel().isVisible());
}

} // namespace
} // namespace tavrin
