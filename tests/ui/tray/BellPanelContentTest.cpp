/*
 * Checks the bell panel and the schedule list inside it, driven by a PanelTestDriver with a
 * settable clock and a scripted schedule. A test sets the clock and the schedule's answer, starts
 * the driver, builds a view on it, and then reloads or ticks to see what the view shows. Lessons
 * and failures reach the view through the driver, and clicks come back as opened windows, links or
 * notifications that the test objects record. Showing a view starts work in later turns of the
 * event loop, so settle() has to run before its effects are checked.
 */
#include "PanelTestDriver.h"

#include "ui/tray/BellPanelContent.h"
#include "ui/tray/LessonScheduleRow.h"
#include "ui/tray/ScheduleStatusView.h"
#include "ui/tray/TrayCommand.h"
#include "ui/tray/TrayCommandButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

// Stands beside QString in the global namespace, where GoogleTest's lookup finds it, and makes
// failed comparisons readable.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::at;

// The duration is in seconds: 1800 makes a lesson of 30 minutes, so one that starts at 08:45 is
// over at 09:15.
Lesson lesson(const QString& name, Date start, double duration = 1800) {
    return test::makeLesson(name, TeachingPlatform::zoom, start, duration);
}

// isVisibleTo asks whether the label would be seen if the widget were shown, so this also works on
// a panel that was never shown. Empty labels are left out.
QStringList visibleLabelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&widget) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// The labels come in the order of the widget tree, which lets a test compare the sequence of the
// rows too.
QStringList buttonLabels(const QWidget& widget) {
    QStringList labels;
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&widget))
            labels << button->text();
    }
    return labels;
}

// Also finds hidden buttons, so callers that care about visibility check it themselves. Null when
// no text matches exactly; of several matches the first wins.
QAbstractButton* button(const QWidget& widget, const QString& label) {
    for (QAbstractButton* candidate : widget.findChildren<QAbstractButton*>()) {
        if (candidate->text() == label)
            return candidate;
    }
    return nullptr;
}

// Lets the turn after a showing run (the welcome check and the reload it starts).
void settle() {
    // Two rounds, because the events handled in the first may post others that only the second
    // handles.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The driver belongs to the fixture and the panels to the tests, so a panel is destroyed before
// the driver it refers to.
class BellPanelContentTest : public ::testing::Test {
protected:
    // The red line's times in the C locale's form, 09:12.
    BellPanelContentTest() { QLocale::setDefault(QLocale::c()); }

    // Takes a reference to the driver and a quit callback that only counts, so that a test can
    // press Quit without ending the process.
    std::unique_ptr<BellPanelContent> panel() {
        return std::make_unique<BellPanelContent>(*t.driver, windows, [this] { ++quits; });
    }

    test::PanelTestDriver t;
    test::RecordingWindows windows;
    int quits = 0;
};

TEST_F(BellPanelContentTest, showsTheRedLineOnlyWhileTheLastLoadFailed) {
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))});
    const auto view = panel();
    EXPECT_EQ(view->errorText(), std::nullopt);
    EXPECT_FALSE(
        visibleLabelTexts(*view).contains(QStringLiteral("Could not load today's lessons.")));

    // `next` is what the schedule answers from now on. The panel does not change until a reload
    // asks for it, and waitFor runs that reload to its end.
    t.schedule->next = std::unexpected(Error(QStringLiteral("The calendar file is unreadable.")));
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not load today's lessons."));
    EXPECT_TRUE(
        visibleLabelTexts(*view).contains(QStringLiteral("Could not load today's lessons.")));

    // An empty list is a successful load, so it clears the error just as a list with lessons
    // would.
    t.schedule->next = QList<Lesson>{};
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->errorText(), std::nullopt);
}

// Finds the label by the text the panel reports. When errorText() is empty no label can equal it,
// so the result is null, which the first-run test relies on.
QLabel* redLine(const BellPanelContent& panel) {
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&panel) && panel.errorText() == label->text())
            return label;
    }
    return nullptr;
}

const CalendarSourceStatus school = test::readCalendar(QStringLiteral("School"), 3);
const CalendarSourceStatus bookingsMissing =
    test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("file not found"));

struct RedLineCase {
    const char* name;
    QList<CalendarSourceStatus> calendars;
    const char* text;
    const char* fullText;
};

void PrintTo(const RedLineCase& row, std::ostream* out) {
    *out << row.name;
}

// Reuses the panel's fixture and adds a parameter to it, so the rows run with the same driver and
// the same C locale.
class BellPanelRedLineTest : public BellPanelContentTest,
                             public ::testing::WithParamInterface<RedLineCase> {};

// The load succeeds with the calendars that could be read; the red line names the others.
TEST_P(BellPanelRedLineTest, namesTheCalendarsThatFailInPlainText) {
    // Set before start(), because the time of the load that first fails is the time the line shows
    // after "since".
    t.clock->set(at(2026, 3, 2, 9, 12));
    t.schedule->calendars = GetParam().calendars;
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))});
    const auto view = panel();
    EXPECT_EQ(view->errorText(), QString::fromUtf8(GetParam().text));
    const QLabel* line = redLine(*view);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    EXPECT_EQ(line->accessibleName(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(line->accessibleDescription(), QString::fromUtf8(GetParam().fullText));
    // A tooltip guesses whether its text is rich text. The conversion escapes the text, so a
    // calendar named "<b>Bookings</b>" appears with its brackets and not in bold.
    EXPECT_EQ(line->toolTip(), Qt::convertFromPlainText(QString::fromUtf8(GetParam().fullText)));
    // The lesson from the readable calendars stays in the schedule although the red line is shown.
    EXPECT_EQ(view->scheduleView().content().rows.size(), 1);
}

// In "twoOfThree" the readable School stands between two failing calendars: it is neither counted
// nor named, and the others keep their order. The first and last rows have one failing calendar,
// which is named without a count.
INSTANTIATE_TEST_SUITE_P(
    , BellPanelRedLineTest,
    ::testing::Values(
        RedLineCase{"oneOfTwo",
                    {school, bookingsMissing},
                    "Could not read “Bookings” since 09:12",
                    "Could not read “Bookings” since 09:12: The file could not be found. It may "
                    "have been moved, renamed or deleted."},
        RedLineCase{"twoOfThree",
                    {test::failedCalendar(QStringLiteral("Bookings"), QStringLiteral("timed out")),
                     school,
                     test::failedCalendar(QStringLiteral("Evening"), QStringLiteral("HTTP 404"))},
                    "Could not read 2 calendars since 09:12: “Bookings”, “Evening”",
                    "Could not read 2 calendars:\n“Bookings” since 09:12: The calendar could "
                    "not be read.\n“Evening” since 09:12: The server has no calendar at this "
                    "address. Check the address."},
        RedLineCase{"aNameWithMarkup",
                    {school, test::failedCalendar(QStringLiteral("<b>Bookings</b> &amp;"),
                                                  QStringLiteral("file not found"))},
                    "Could not read “<b>Bookings</b> &amp;” since 09:12",
                    "Could not read “<b>Bookings</b> &amp;” since 09:12: The file could not be "
                    "found. It may have been moved, renamed or deleted."}),
    [](const ::testing::TestParamInfo<RedLineCase>& info) { return std::string(info.param.name); });

TEST_F(BellPanelContentTest, theRedLineGoesWhenTheCalendarIsReadAgainAndItsTimeStartsAfresh) {
    t.clock->set(at(2026, 3, 2, 9, 12));
    t.schedule->calendars = QList{school, bookingsMissing};
    t.start(QList<Lesson>{});
    const auto view = panel();
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not read “Bookings” since 09:12"));

    // Still failing a minute later: the line keeps 09:12, the start of the failure, and does not
    // move to the latest attempt.
    t.clock->set(at(2026, 3, 2, 9, 13));
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not read “Bookings” since 09:12"));

    // One successful read ends the failure and forgets its start. That is why the next failure
    // below shows 09:20 and not 09:12.
    t.clock->set(at(2026, 3, 2, 9, 14));
    t.schedule->calendars = QList{school, test::readCalendar(QStringLiteral("Bookings"), 2)};
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->errorText(), std::nullopt);

    t.clock->set(at(2026, 3, 2, 9, 20));
    t.schedule->calendars = QList{school, bookingsMissing};
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not read “Bookings” since 09:20"));
}

TEST_F(BellPanelContentTest, aLoadFailingAsAWholeKeepsItsMessageAndTheTooltipNamesTheCalendar) {
    t.clock->set(at(2026, 3, 2, 9, 12));
    // Here the load itself gives an error and the calendar's status also says that it failed. The
    // general message wins the visible line, while the description keeps the detail.
    t.schedule->calendars = QList{bookingsMissing};
    t.start(std::unexpected(Error(QStringLiteral("Could not read the calendar Bookings."))));
    const auto view = panel();
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not load today's lessons."));
    const QLabel* line = redLine(*view);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->accessibleDescription(),
              QStringLiteral("Could not read “Bookings” since 09:12: The file could not be "
                             "found. It may have been moved, renamed or deleted."));
}

// The welcome opens once per start, from the application: a popup that opened it would lose
// the focus to it and close.
TEST_F(BellPanelContentTest, showingItNeverOpensTheWelcome) {
    t.start(QList<Lesson>{});
    const auto view = panel();
    // Shown twice, since a check made only at the first showing would otherwise go unnoticed at
    // the second. The welcome is left uncompleted here.
    for (int showing = 1; showing <= 2; ++showing) {
        view->show();
        settle();
        view->hide();
    }
    EXPECT_TRUE(windows.opened.isEmpty());
}

// A first run: no calendar listed or found, no lesson entered by hand.
TEST_F(BellPanelContentTest, withNoCalendarAtAllItInvitesToConnectOneInsteadOfAnError) {
    // The error's kind, not its wording, makes this an invitation. The plain errors in the other
    // tests have no such kind and give the red line.
    t.start(std::unexpected(
        Error(QStringLiteral("No calendar is connected yet."), Error::Kind::noCalendar)));
    const auto view = panel();
    view->show();
    settle();
    EXPECT_EQ(view->errorText(), std::nullopt);
    EXPECT_EQ(redLine(*view), nullptr);
    EXPECT_EQ(view->invitationText(), QStringLiteral("Connect a calendar"));
    const QStringList texts = visibleLabelTexts(*view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Connect a calendar")))
        << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains(QStringLiteral("Could not load")));
    // The schedule itself says why it is empty.
    EXPECT_TRUE(texts.contains(QStringLiteral("No calendar is connected yet")))
        << texts.join('|').toStdString();

    // The invitation's button must lead to the settings window, which the recording object notes
    // by its identifier.
    QAbstractButton* connect = button(*view, QStringLiteral("Open Calendar Settings"));
    ASSERT_NE(connect, nullptr);
    EXPECT_TRUE(connect->isVisibleTo(view.get()));
    connect->click();
    EXPECT_EQ(windows.opened, QStringList{QStringLiteral("settings")});

    // Once a calendar is read, the invitation goes; a failure is an error again.
    t.schedule->next = QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))};
    // After a successful load the invitation is gone, and the ordinary failure that follows brings
    // the red line without bringing the invitation back.
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->invitationText(), std::nullopt);
    t.schedule->next = std::unexpected(Error(QStringLiteral("timed out")));
    QCoro::waitFor(t.driver->reloadLessons());
    EXPECT_EQ(view->invitationText(), std::nullopt);
    EXPECT_EQ(view->errorText(), QStringLiteral("Could not load today's lessons."));
}

TEST_F(BellPanelContentTest, hasTheCommandRowsThenQuitAndRunsThem) {
    t.settings->setHasCompletedWelcome(true);
    t.start(QList<Lesson>{});
    const auto view = panel();
    // The two buttons of the schedule's mode switch come first in the panel, before the command
    // rows.
    QStringList expected{QStringLiteral("Compact"), QStringLiteral("All today")};
    // A command that follows the action (Join) is hidden without lessons.
    for (const TrayCommand& command : trayCommands()) {
        // A command with a currentLabel takes its text from the present state. With no lessons it
        // has nothing to offer, so its row is not expected.
        if (!command.currentLabel)
            expected << command.label;
    }
    expected << QStringLiteral("Quit Tavrin");
    EXPECT_EQ(buttonLabels(*view), expected);
    // Writes the six labels out as well, because the list built from trayCommands() alone would
    // agree with any change made there. mid(2, 6) skips the two mode buttons and leaves out Quit.
    EXPECT_EQ(expected.mid(2, 6), (QStringList{"Test Notification", "Quick Start", "User Manual",
                                               "About Tavrin", "Show Debug Window", "Settings"}));

    for (const QString& label : expected.mid(2, 6))
        button(*view, label)->click();
    // Six rows are clicked but five windows open: Test Notification goes to the presenter instead,
    // which the next lines check.
    EXPECT_EQ(windows.opened, (QStringList{"setup", "help", "about", "debug", "settings"}));
    ASSERT_EQ(t.presenter->actions().size(), 1);
    EXPECT_EQ(t.presenter->actions()[0].message, QStringLiteral("Notification system check"));

    button(*view, QStringLiteral("Quit Tavrin"))->click();
    EXPECT_EQ(quits, 1);
}

TEST_F(BellPanelContentTest, offersJoinForTheLessonsNotOverAndInTheCommandRows) {
    t.settings->setHasCompletedWelcome(true);
    // The default 30 minutes place the three lessons around 09:00: Ida ended at 08:30, Li runs
    // until 09:15, and Anna begins at 10:00.
    const auto linked = [](const QString& name, Date start, const char* link) {
        Lesson made = lesson(name, start);
        made.joinURL = QUrl(QString::fromLatin1(link));
        return made;
    };
    // At 09:00: Ida finished, Li in progress, Anna next; each has a link.
    t.start(QList<Lesson>{linked("Ida", at(2026, 3, 2, 8, 0), "https://zoom.us/j/1"),
                          linked("Li & Co", at(2026, 3, 2, 8, 45), "https://zoom.us/j/2"),
                          linked("Anna", at(2026, 3, 2, 10, 0), "https://us02web.zoom.us/j/3")});
    const auto view = panel();
    view->show();
    settle();

    QStringList joinable;
    LessonScheduleRow* upcoming = nullptr;
    for (LessonScheduleRow* row : view->findChildren<LessonScheduleRow*>()) {
        // A row without a Join button returns null here, which is how Ida's finished lesson drops
        // out although it has a link.
        if (QPushButton* join = row->joinButton()) {
            joinable << row->row().lesson.studentName + QLatin1Char(' ') + join->toolTip();
            if (row->row().lesson.studentName == QStringLiteral("Anna"))
                upcoming = row;
        }
    }
    // The tooltip names the platform and the link's host, so the user can see where Join leads
    // before clicking it.
    EXPECT_EQ(joinable, (QStringList{"Li & Co Zoom: zoom.us", "Anna Zoom: us02web.zoom.us"}));
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->joinButton()->text(), QStringLiteral("Join"));
    upcoming->joinButton()->click();
    EXPECT_EQ(t.links->opened, QList<QUrl>{QUrl("https://us02web.zoom.us/j/3")});
    // Joined through Tavrin: the row says so and still opens the meeting again.
    settle();
    // The rows are looked up again after the events have run, so the check does not depend on the
    // row widgets having been kept. Only Anna's lesson was joined, so Li's button still says Join.
    for (LessonScheduleRow* row : view->findChildren<LessonScheduleRow*>()) {
        if (QPushButton* join = row->joinButton()) {
            EXPECT_EQ(join->text(), row->row().lesson.studentName == QStringLiteral("Anna")
                                        ? QStringLiteral("Joined")
                                        : QStringLiteral("Join"));
        }
    }

    // The shared command list: Join for the lesson in progress.
    QAbstractButton* joinRow = button(*view, QStringLiteral("Join Li & Co"));
    // The command row follows the lesson in progress, Li's, even though Anna's was the one just
    // joined.
    ASSERT_NE(joinRow, nullptr);
    EXPECT_TRUE(joinRow->isVisibleTo(view.get()));
    EXPECT_EQ(joinRow->toolTip(), QStringLiteral("Zoom: zoom.us"));
    joinRow->click();
    EXPECT_EQ(t.links->opened.last(), QUrl("https://zoom.us/j/2"));
    // Joining opens links only; no notification may come from it.
    EXPECT_EQ(t.presenter->actions().size(), 0);

    // Once Li's lesson is over, the row follows the next lesson.
    t.simulation.tickAt(at(2026, 3, 2, 9, 20));
    // At 09:20 Li's lesson has been over for five minutes, so the same row now offers Anna's.
    EXPECT_NE(button(*view, QStringLiteral("Join Anna")), nullptr);
}

TEST_F(BellPanelContentTest, ctrlQQuitsWhileThePanelHasFocus) {
    t.settings->setHasCompletedWelcome(true);
    t.start(QList<Lesson>{});
    const auto view = panel();
    view->show();
    QApplication::setActiveWindow(view.get());
    button(*view, QStringLiteral("Settings"))->setFocus();
    // Qt first offers a key as a ShortcutOverride and then sends the KeyPress. Both go to the
    // focused button, as they would from the keyboard, and together they must quit exactly once.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::sendEvent(QApplication::focusWidget(), &key);
    EXPECT_EQ(quits, 1);
}

// As in a menu, one command row is lit: the pointer takes the keyboard focus to the row it
// enters, and the keys take it on from there.
TEST_F(BellPanelContentTest, theFocusedCommandRowIsTheOneHighlighted) {
    t.settings->setHasCompletedWelcome(true);
    t.start(QList<Lesson>{});
    const auto view = panel();
    view->show();
    QApplication::setActiveWindow(view.get());
    // The cast is unchecked, so this may only be called with the label of a command row that
    // exists.
    const auto row = [&](const char* label) {
        return static_cast<TrayCommandButton*>(button(*view, QString::fromLatin1(label)));
    };
    // Collects every lit row, so a row that stayed lit beside the new one would make the
    // comparison fail.
    const auto highlighted = [&] {
        QStringList lit;
        for (TrayCommandButton* each : view->findChildren<TrayCommandButton*>()) {
            if (each->isHighlighted())
                lit << each->text();
        }
        return lit;
    };
    row("Quick Start")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(highlighted(), QStringList{"Quick Start"});

    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    // The event is sent straight to the row, so the test does not depend on where the real pointer
    // is.
    QApplication::sendEvent(row("Settings"), &enter);
    EXPECT_EQ(highlighted(), QStringList{"Settings"});
    EXPECT_EQ(QApplication::focusWidget(), row("Settings"));

    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Settings is the last command before Quit, and Up moves to the row above it, Show Debug
    // Window. The keyboard goes on from the row the pointer chose.
    QApplication::sendEvent(row("Settings"), &up);
    EXPECT_EQ(highlighted(), QStringList{"Show Debug Window"});
}

TEST_F(BellPanelContentTest, isThreeHundredTwentyWide) {
    t.start(QList<Lesson>{});
    const auto view = panel();
    // The panel is not shown here, so it has to be told to take the size of its contents.
    view->adjustSize();
    EXPECT_EQ(view->width(), 320);
}

TEST_F(BellPanelContentTest, aPanelWindowFollowsTheHeightOfItsList) {
    t.settings->setHasCompletedWelcome(true);
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))});
    const auto view = panel();
    view->show();
    settle();
    const int compactHeight = view->height();
    const int compactList = view->scheduleView().findChild<QScrollArea*>()->height();

    view->scheduleView().setShowsAllLessons(true);
    settle();
    // The panel grows by exactly what the list grows. With a compact list of 120 points, the
    // 300-point list would make it 180 higher.
    EXPECT_EQ(view->height(), compactHeight + 300 - compactList);
    EXPECT_EQ(view->width(), 320);
    view->scheduleView().setShowsAllLessons(false);
    settle();
    // Going back must give the first height again; a window that only grows would leave empty
    // space under its rows.
    EXPECT_EQ(view->height(), compactHeight);
}

// Tests the schedule view alone, without the panel around it, at the width it has inside the
// panel, since names wrap according to that width.
class ScheduleStatusViewTest : public ::testing::Test {
protected:
    // The width the bell panel gives its schedule.
    static constexpr int viewWidth =
        BellPanelContent::panelWidth - 2 * BellPanelContent::sideMargin;

    QStringList shownNames(const ScheduleStatusView& view) const {
        QStringList names;
        for (const auto& row : view.content().rows)
            names << row.lesson.studentName;
        return names;
    }

    // Dereferences the result at once, so it relies on the view having a scroll area, also when
    // the list is hidden.
    QScrollArea& list(const ScheduleStatusView& view) const {
        return *view.findChild<QScrollArea*>();
    }

    test::PanelTestDriver t;
};

TEST_F(ScheduleStatusViewTest, switchesBetweenCompactAndAllTodayWithTheirHeights) {
    // At 09:00 none of the five lessons has begun, so the compact mode shows the next two and
    // leaves out the other three.
    t.clock->set(at(2026, 3, 2, 9, 0));
    QList<Lesson> lessons;
    for (int hour = 10; hour <= 14; ++hour)
        lessons << lesson(QStringLiteral("L%1").arg(hour), at(2026, 3, 2, hour, 0));
    t.start(lessons);
    ScheduleStatusView view(*t.driver, viewWidth);
    EXPECT_FALSE(view.showsAllLessons());
    EXPECT_EQ(shownNames(view), (QStringList{"L10", "L11"}));
    view.show();
    settle();
    // As high as its two cards.
    const QList<LessonScheduleRow*> compactCards = view.findChildren<LessonScheduleRow*>();
    ASSERT_EQ(compactCards.size(), 2);
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1: a card at y
    // 60 with height 50 has its bottom at 109 and needs a viewport of 110.
    EXPECT_EQ(list(view).viewport()->height(), compactCards.last()->geometry().bottom() + 1);

    button(view, QStringLiteral("All today"))->click();
    EXPECT_TRUE(view.showsAllLessons());
    EXPECT_EQ(shownNames(view), (QStringList{"L10", "L11", "L12", "L13", "L14"}));
    // The full list has a fixed height whatever it holds; the lessons that do not fit are reached
    // by scrolling.
    EXPECT_EQ(list(view).height(), 300);
    EXPECT_EQ(view.findChildren<LessonScheduleRow*>().size(), 5);

    button(view, QStringLiteral("Compact"))->click();
    EXPECT_EQ(shownNames(view), (QStringList{"L10", "L11"}));
}

TEST_F(ScheduleStatusViewTest, redrawsOnTheDriversClock) {
    t.clock->set(at(2026, 3, 2, 9, 59, 0));
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))});
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    ASSERT_EQ(view.content().rows.size(), 1);
    // Exactly 60 seconds remain, which still reads as a minute. One second later the text changes
    // to seconds, and at 10:00:00 itself the lesson already counts as in progress.
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("in 1m"));

    t.simulation.tickAt(at(2026, 3, 2, 9, 59, 1));
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("in 59s"));
    t.simulation.tickAt(at(2026, 3, 2, 10, 0, 0));
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("In progress"));
    EXPECT_EQ(view.content().rows[0].badge, QStringLiteral("IN PROGRESS"));
}

TEST_F(ScheduleStatusViewTest, reloadsEachTimeItIsShownUnlessClosedFirst) {
    t.start(QList<Lesson>{});
    ScheduleStatusView view(*t.driver, viewWidth);
    // The one call is the driver's start. Building the view asks for nothing.
    EXPECT_EQ(t.schedule->calls, 1);

    view.show();
    settle();
    EXPECT_EQ(t.schedule->calls, 2);
    view.hide();
    view.show();
    settle();
    EXPECT_EQ(t.schedule->calls, 3);

    // Closed before its reload began: none starts.
    view.hide();
    // No events run between show() and hide(), so the reload put off by showing finds the view
    // hidden again and the count stays at 3.
    view.show();
    view.hide();
    settle();
    EXPECT_EQ(t.schedule->calls, 3);
}

TEST_F(ScheduleStatusViewTest, theReloadsLessonsReachThePanelThroughTheDriver) {
    t.start(QList<Lesson>{});
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    EXPECT_EQ(view.content().emptyText, QStringLiteral("No lessons in your calendars today"));
    // Set after show() on purpose: the reload runs only in a later turn, so it still picks up this
    // answer.
    t.schedule->next = QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))};
    settle();
    EXPECT_EQ(shownNames(view), QStringList{"Anna"});
    EXPECT_EQ(view.content().emptyText, std::nullopt);
}

TEST_F(ScheduleStatusViewTest, showsLessonNamesAsPlainText) {
    t.start(QList<Lesson>{lesson(QStringLiteral("<b>Anna</b> &amp;"), at(2026, 3, 2, 10, 0))});
    ScheduleStatusView view(*t.driver, viewWidth);
    // Goes through all labels of the view, not just the one with the name, since a label left to
    // guess its format could render some other text as markup.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    EXPECT_TRUE(visibleLabelTexts(view).contains(QStringLiteral("<b>Anna</b> &amp;")));
}

// One state of a ten-lesson day: the time, what makes the cards taller, the mode, and which lesson
// should stand at the top.
struct WholeCardsCase {
    const char* name;
    bool withLinks;
    QString longName;
    bool all;
    int hour, minute;
    // The student at the top of the list as it opens.
    const char* topStudent;
};

void PrintTo(const WholeCardsCase& row, std::ostream* out) {
    *out << row.name;
}

class ScheduleStatusViewWholeCards : public ScheduleStatusViewTest,
                                     public testing::WithParamInterface<WholeCardsCase> {};

// Ten 45-minute lessons from 08:00, hourly. The compact list shows every card whole, however tall
// its Join buttons and wrapped names make it; "All today" opens at the lesson in progress, or
// else at the next one, whole.
TEST_P(ScheduleStatusViewWholeCards, showsTheCardsThatMatterWhole) {
    const WholeCardsCase& c = GetParam();
    t.clock->set(at(2026, 3, 2, c.hour, c.minute));
    QList<Lesson> lessons;
    const QStringList names{"Anna",  "Ben",   "Chloe", "Dmitri", "Emma",
                            "Farid", "Grace", "Hana",  "Ivan",   "Jun"};
    for (int i = 0; i < names.size(); ++i) {
        Lesson day = lesson(names[i], at(2026, 3, 2, 8 + i, 0), 45 * 60);
        if (c.withLinks)
            day.joinURL = QUrl(QStringLiteral("https://zoom.us/j/%1").arg(1000 + i));
        // Only every second name is lengthened, so tall and short cards alternate and a height
        // guessed from one card would not suit the next.
        if (!c.longName.isEmpty() && i % 2 == 1)
            day.studentName = names[i] + c.longName;
        lessons << day;
    }
    t.start(lessons);
    ScheduleStatusView view(*t.driver, viewWidth);
    // The mode is set before the first showing, so the test sees where the list opens and not
    // where a later switch would scroll it.
    view.setShowsAllLessons(c.all);
    view.show();
    settle();

    const QList<ScheduleSelection::Row>& rows = view.content().rows;
    // -1 stands for not found. The check after the loop stops the test before it is used as an
    // index.
    qsizetype top = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Compares the beginning only, because a lengthened name continues after the student's
        // own.
        if (rows[i].lesson.studentName.startsWith(QString::fromUtf8(c.topStudent)))
            top = i;
        if (!c.all) {
            EXPECT_TRUE(view.rowFullyVisible(i)) << rows[i].lesson.studentName.toStdString();
        }
    }
    ASSERT_GE(top, 0);
    EXPECT_TRUE(view.rowFullyVisible(top));
    const auto cards = view.findChildren<LessonScheduleRow*>();
    // The card's top edge must coincide with the viewport's, so the list begins with a whole card.
    // Cards and rows are matched by index, which takes both to be in the same order.
    EXPECT_EQ(cards[top]->mapTo(list(view).viewport(), QPoint(0, 0)).y(), 0);
    if (c.all) {
        EXPECT_EQ(list(view).height(), ScheduleStatusView::allLessonsListHeight);
        // The day's first lesson must be scrolled out of view; otherwise the list could have
        // stayed at its top.
        EXPECT_FALSE(view.rowFullyVisible(0));
    }
}

// The compact list keeps one finished lesson above: at 10:10 Chloe's runs and Ben's, over at
// 09:45, is on top. The full list does not: at 11:10 it opens at Dmitri's running lesson, and at
// 11:50, five minutes after that ended, at Emma's of 12:00.
INSTANTIATE_TEST_SUITE_P(
    , ScheduleStatusViewWholeCards,
    testing::Values(
        WholeCardsCase{"midDay", false, QString(), false, 10, 10, "Ben"},
        WholeCardsCase{"midDayWithJoin", true, QString(), false, 10, 10, "Ben"},
        WholeCardsCase{"midDayWithJoinAndWrappedNames", true,
                       QStringLiteral(" and the whole advanced conversation group of Thursday"),
                       false, 10, 10, "Ben"},
        WholeCardsCase{"betweenTwoLessonsWithJoin", true, QString(), false, 10, 50, "Chloe"},
        WholeCardsCase{"allTodayAtTheLessonInProgress", true, QString(), true, 11, 10, "Dmitri"},
        WholeCardsCase{"allTodayAtTheNextLesson", true, QString(), true, 11, 50, "Emma"}),
    [](const testing::TestParamInfo<WholeCardsCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ScheduleStatusViewTest, withNothingLoadedItSaysSoInBothModes) {
    t.start(QList<Lesson>{});
    ScheduleStatusView view(*t.driver, viewWidth);
    // The empty list is hidden in both modes, so the message does not stand above an empty scroll
    // area.
    for (const bool all : {false, true}) {
        view.setShowsAllLessons(all);
        EXPECT_TRUE(view.content().rows.isEmpty());
        EXPECT_TRUE(
            visibleLabelTexts(view).contains(QStringLiteral("No lessons in your calendars today")));
        EXPECT_TRUE(list(view).isHidden());
    }
}

TEST_F(ScheduleStatusViewTest, saysItReadsTheCalendarsUntilTheFirstLoadLands) {
    t.schedule->holdLoads();
    // The task is kept and not awaited yet, so the start stays pending while the view is checked.
    // It is awaited after the loads are released.
    QCoro::Task<void> starting = t.driver->start();
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    // Until the first load ends, an empty schedule must not claim that there are no lessons today.
    // That sentence may appear only once the calendars have been read.
    EXPECT_EQ(view.content().emptyText, QStringLiteral("Reading your calendars\u2026"));
    EXPECT_TRUE(visibleLabelTexts(view).contains(QStringLiteral("Reading your calendars\u2026")));

    t.schedule->releaseLoads();
    QCoro::waitFor(std::move(starting));
    EXPECT_EQ(view.content().emptyText, QStringLiteral("No lessons in your calendars today"));
    EXPECT_TRUE(
        visibleLabelTexts(view).contains(QStringLiteral("No lessons in your calendars today")));
}

TEST_F(ScheduleStatusViewTest, aReloadThatGivesTheSameLessonsNewIdsKeepsTheirCards) {
    t.clock->set(at(2026, 3, 2, 9, 0));
    const QList<Lesson> first{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0)),
                              lesson(QStringLiteral("Ben"), at(2026, 3, 2, 11, 0))};
    t.start(first);
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    settle();
    const QList<LessonScheduleRow*> cards = view.findChildren<LessonScheduleRow*>();
    ASSERT_EQ(cards.size(), 2);

    QList<Lesson> again = first;
    // The copies differ from the first list in their ids alone, so a view that matched cards by id
    // would rebuild them all.
    for (Lesson& each : again)
        each.id = QUuid::createUuid();
    t.schedule->next = again;
    QCoro::waitFor(t.driver->reloadLessons());
    // Compares pointers: the same widgets must still be there in the same order, not new ones that
    // look alike.
    EXPECT_EQ(view.findChildren<LessonScheduleRow*>(), cards);
    // The rows carry the new ids, for whoever acts on them.
    ASSERT_EQ(view.content().rows.size(), 2);
    EXPECT_EQ(view.content().rows[0].lesson.id, again[0].id);
    // The kept card must take over the new id too, or an action on it would name a lesson that the
    // driver no longer has.
    EXPECT_EQ(cards[0]->row().lesson.id, again[0].id);
}

// Counts the layout requests that reach the widgets it watches.
class LayoutRequests final : public QObject {
public:
    // The filter also sees events that a widget would handle without any visible change, which
    // makes needless layout work countable.
    explicit LayoutRequests(const QList<QWidget*>& watched) {
        for (QWidget* widget : watched)
            widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // False lets the event go on to its widget, so that counting does not disturb the layout.
        return false;
    }
};

TEST_F(ScheduleStatusViewTest, aCountdownsNextMinuteRepaintsItsTextWithoutANewLayout) {
    t.clock->set(at(2026, 3, 2, 9, 0));
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0)),
                          lesson(QStringLiteral("Ben"), at(2026, 3, 2, 11, 0))});
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    t.simulation.tickAt(at(2026, 3, 2, 9, 6));
    QList<QWidget*> watched = view.findChildren<QWidget*>();
    watched.append(&view);
    LayoutRequests requests(watched);
    // A layout's work asks its parent's for more, one round of events each.
    for (int seen = -1; seen != requests.count;) {
        // Repeats until a whole round adds no request. Only then can a later request be blamed on
        // the tick under test.
        seen = requests.count;
        settle();
    }
    requests.count = 0;
    const QLabel* status = nullptr;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        // At 09:06 Anna's lesson of 10:00 is 54 minutes away; Ben's reads differently, so the text
        // identifies her label.
        if (label->text() == QStringLiteral("in 54m"))
            status = label;
    }
    ASSERT_NE(status, nullptr);

    // The same digits in another order take the same room.
    t.simulation.tickAt(at(2026, 3, 2, 9, 15));
    settle();
    EXPECT_EQ(status->text(), QStringLiteral("in 45m"));
    // "in 54m" and "in 45m" use the same characters, so with no kerning between them they are
    // equally wide. The new text then needs a repaint but no new layout.
    EXPECT_EQ(requests.count, 0);

    // A text of another width is given its room.
    t.simulation.tickAt(at(2026, 3, 2, 9, 59, 50));
    settle();
    EXPECT_EQ(status->text(), QStringLiteral("in 10s"));
    // The label found earlier is still the one in use, and it must have been resized to its new
    // text; without a layout pass here it would keep the room of "in 45m".
    EXPECT_EQ(status->size(), status->sizeHint());
}

TEST_F(ScheduleStatusViewTest, followsTheDriversTicksWithNoTimerOfItsOwnAndCatchesUpWhenShown) {
    t.clock->set(at(2026, 3, 2, 9, 59, 0));
    t.start(QList<Lesson>{lesson(QStringLiteral("Anna"), at(2026, 3, 2, 10, 0))});
    ScheduleStatusView view(*t.driver, viewWidth);
    view.show();
    // Nothing of its own wakes the process every second: the driver's tick redraws it.
    for (const QTimer* timer : view.findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive() && !timer->isSingleShot());

    t.simulation.tickAt(at(2026, 3, 2, 9, 59, 30));
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("in 30s"));

    // Hidden, it draws nothing; shown again, it is up to date at once.
    view.hide();
    t.simulation.tickAt(at(2026, 3, 2, 9, 59, 40));
    // The content still has the text of the last tick it saw while visible, which shows that the
    // hidden view skipped this one.
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("in 30s"));
    // Only the clock moves and no tick is sent, so the "in 10s" below can come only from showing
    // the view.
    t.clock->set(at(2026, 3, 2, 9, 59, 50));
    view.show();
    EXPECT_EQ(view.content().rows[0].statusText, QStringLiteral("in 10s"));
}

} // namespace
} // namespace tavrin
