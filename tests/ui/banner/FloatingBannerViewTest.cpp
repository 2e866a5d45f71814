/*
 * Checks the banner widget by itself: where clicks count, how lines shrink and elide, what is
 * painted, how the banner scales and how its countdown follows the clock. Views are built from a
 * TeachingAction and a settable clock, mostly without being shown; painting is checked on an image
 * grabbed from the widget. The designed geometry, a card of 1000 x 280 at (64, 40) in a window of
 * 1128 x 416, underlies the numbers in the tests.
 */
#include "ui/banner/FloatingBannerView.h"
#include "TestLessons.h"

#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"
#include "ui/banner/FloatingBannerCloseButton.h"
#include "ui/banner/FloatingBannerJoinButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTranslator>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace tavrin {
namespace {

const Date start = test::at(2026, 3, 2, 10, 0);

Lesson lessonOf(const QString& student) {
    return test::makeLesson(student, TeachingPlatform::zoom, start, 1500);
}

// Effective 45 s before the lesson, the same moment at which the fixture's clock stands, so a new
// view starts with 45 s to go.
TeachingAction joinAction(const QString& student = QStringLiteral("Anna")) {
    const Lesson lesson = lessonOf(student);
    return TeachingAction{
        LessonState::joinPlatform,      lesson,     lesson,      QStringLiteral("Join Zoom now"),
        TeachingActionPriority::urgent, start - 45, std::nullopt};
}

// The events go straight to the given widget, without Qt looking up what lies under the point. A
// test therefore chooses the receiver as well as the position, and the view need not be visible.
void sendClick(QWidget* widget, QPoint position) {
    const QPointF local(position);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class FloatingBannerViewTest : public ::testing::Test {
protected:
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(start - 45);
};

TEST_F(FloatingBannerViewTest, eachClickCallsOnDismissOnce) {
    FloatingBannerView view(joinAction(), clock);
    const QRect card = view.cardRect();
    const QRect close = view.closeButton()->geometry();
    // All clicks go to one view, which reports them but does not close itself. The card's whole
    // rectangle counts, including its transparent rounded corners, while the shadow around it does
    // not, although it is part of the window.
    const struct {
        const char* name;
        QWidget* target;
        QPoint position;
        int calls;
    } cases[] = {
        {"cardMiddle", &view, card.center(), 1},
        {"transparentCorner", &view, card.topLeft() + QPoint(1, 1), 1},
        {"closeButton", view.closeButton(), view.closeButton()->rect().center(), 1},
        // Beside the circle but inside its square: a click on the card.
        {"besideCloseCircle", view.closeButton(), QPoint(1, 1), 1},
        {"shadowBelowCard", &view, QPoint(card.center().x(), card.bottom() + 30), 0},
    };
    ASSERT_TRUE(card.contains(close));
    for (const auto& c : cases) {
        int calls = 0;
        view.setOnDismiss([&calls] { ++calls; });
        sendClick(c.target, c.position);
        EXPECT_EQ(calls, c.calls) << c.name;
    }
    // The previous callback refers to a counter that has gone out of scope, so it must be replaced
    // before the next click. An empty function has to be accepted as having no callback.
    view.setOnDismiss({});
    sendClick(&view, card.center()); // no callback: nothing happens
}

TEST_F(FloatingBannerViewTest, closeButtonIsNamedForTooltipAndAccessibility) {
    FloatingBannerView view(joinAction(), clock);
    EXPECT_EQ(view.closeButton()->toolTip(), QStringLiteral("Close reminder"));
    EXPECT_EQ(view.closeButton()->accessibleName(), QStringLiteral("Close reminder"));
    EXPECT_EQ(view.closeButton()->focusPolicy(), Qt::NoFocus);
    const QRect card = view.cardRect();
    // QRect::right() is the last column inside the rectangle, hence the + 1. With the designed
    // card the button starts at 1063 + 1 - 20 - 42 = 1002, which leaves 20 to the card's edge on
    // the right and at the top.
    EXPECT_EQ(view.closeButton()->geometry(),
              QRect(card.right() + 1 - 20 - 42, card.top() + 20, 42, 42));
}

TEST_F(FloatingBannerViewTest, longLinesShrinkToTheirMinimumThenElideOnOneLine) {
    const QString medium = QStringLiteral("Alexandra Konstantinopoulou-Smithson");
    const QString endless = QStringLiteral("Maximiliane Alexandrina Konstantinopoulou-"
                                           "Hohenzollern-Sigmaringen von und zu Habsburg");
    FloatingBannerView shortName(joinAction(QStringLiteral("Anna")), clock);
    FloatingBannerView mediumName(joinAction(medium), clock);
    FloatingBannerView longName(joinAction(endless), clock);

    // Three stages for the student line: a short name keeps the full 40, a medium one shrinks but
    // is drawn whole, and an endless one stops at 26 and loses its end.
    EXPECT_EQ(shortName.studentFont().pixelSize(), 40);
    EXPECT_EQ(shortName.drawnLines()[1], QStringLiteral("Anna"));
    EXPECT_LT(mediumName.studentFont().pixelSize(), 40);
    EXPECT_GE(mediumName.studentFont().pixelSize(), 26);
    EXPECT_EQ(mediumName.drawnLines()[1], medium);
    EXPECT_EQ(longName.studentFont().pixelSize(), 26); // 0.65 of 40, rounded up
    EXPECT_TRUE(longName.drawnLines()[1].endsWith(QChar(0x2026)));
    EXPECT_FALSE(longName.drawnLines()[1].contains(QLatin1Char('\n')));
    // The title and the information line keep their full size, as lines shrink independently of
    // one another.
    EXPECT_EQ(longName.titleFont().pixelSize(), 56);
    EXPECT_EQ(longName.informationFont().pixelSize(), 28);
}

// A language whose lines are longer than English: one puts the name first, one says more.
class LongerLanguage final : public QTranslator {
public:
    // A null string means there is no translation here, so Qt falls back to the source text. The
    // views compare the characters of the keys, not the addresses of the pointers.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArrayView(context) != "FloatingBannerContent")
            return {};
        if (QByteArrayView(source) == "FINISH UP %1")
            return QStringLiteral("%1 \u00b7 FINISH UP NOW");
        if (QByteArrayView(source) == "START NOW")
            return QStringLiteral("START THE LESSON NOW, THE STUDENT WAITS");
        return {};
    }
    // No file is loaded, so the base class would report an empty translator, which
    // installTranslator treats as a failure.
    bool isEmpty() const override { return false; }
};

TEST_F(FloatingBannerViewTest, aLineTooLongLosesOnlyTheEndOfItsNameWhileItsOwnWordsShrinkFurther) {
    LongerLanguage language;
    QCoreApplication::installTranslator(&language);
    const QString endless =
        QStringLiteral("Maximiliane Alexandrina Konstantinopoulou-Hohenzollern");
    const Lesson current = lessonOf(endless);
    FloatingBannerView finishing(TeachingAction{LessonState::wrapUp, current, std::nullopt,
                                                QString(), TeachingActionPriority::attention,
                                                start - 45, std::nullopt},
                                 clock);
    // The name stands first in this language, so cutting the end of the whole line would remove
    // the words that matter. The ellipsis has to fall inside the name, with the translated words
    // kept after it.
    const QString title = finishing.drawnLines()[0];
    EXPECT_TRUE(title.endsWith(QStringLiteral("\u2026 \u00b7 FINISH UP NOW")))
        << title.toStdString();
    EXPECT_TRUE(title.startsWith(QStringLiteral("MAXIMILIANE"))) << title.toStdString();
    EXPECT_EQ(finishing.titleFont().pixelSize(), 31); // its smallest: 0.55 of 56, rounded up

    Lesson next = lessonOf(QStringLiteral("Anna"));
    FloatingBannerView starting(TeachingAction{LessonState::startNow, next, next, QString(),
                                               TeachingActionPriority::urgent, start, std::nullopt},
                                clock);
    EXPECT_EQ(starting.drawnLines()[0], QStringLiteral("START THE LESSON NOW, THE STUDENT WAITS"));
    // This title holds no name that could be shortened, so it goes below the usual minimum of 31
    // instead of losing words.
    EXPECT_LT(starting.titleFont().pixelSize(), 31);
    // Later tests expect the English texts. The checks above are EXPECT and do not return early,
    // so this line is reached even when one of them fails.
    QCoreApplication::removeTranslator(&language);
}

TEST_F(FloatingBannerViewTest, paintsTheDarkCardAccentAndTransparentSurroundings) {
    FloatingBannerView view(joinAction(), clock);
    const QImage image = view.grab().toImage();
    // Equal sizes mean one image pixel per widget unit, so the widget's coordinates can be used
    // directly to read pixels below.
    ASSERT_EQ(image.size(), view.size());
    ASSERT_TRUE(image.hasAlphaChannel());
    const QRect card = view.cardRect();
    const QColor inside = image.pixelColor(card.left() + 500, card.top() + 30);
    EXPECT_GT(inside.alphaF(), 0.9);
    EXPECT_LT(inside.redF(), 0.1);
    EXPECT_LT(image.pixelColor(card.topLeft() + QPoint(1, 1)).alphaF(), 0.5); // rounded corner
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);                             // beyond the shadow
    EXPECT_GT(image.pixelColor(card.center().x(), card.bottom() + 30).alphaF(), 0.1); // shadow
    // The accent ring around the icon's symbol.
    const QColor ring = image.pixelColor(card.left() + 56 + 8, card.center().y());
    const QColor blue = FloatingBannerContent::blue();
    EXPECT_NEAR(ring.redF(), blue.redF(), 0.02);
    EXPECT_NEAR(ring.greenF(), blue.greenF(), 0.02);
    EXPECT_NEAR(ring.blueF(), blue.blueF(), 0.02);
}

// The icon stays centred on the card beside the three lines; the Join pill goes under it.
TEST_F(FloatingBannerViewTest, theIconStaysCentredWithTheJoinPillUnderIt) {
    TeachingAction action = joinAction();
    // The link and the join callback are both in place before the button is looked up.
    action.lesson->joinURL = QUrl(QStringLiteral("https://us02web.zoom.us/j/1"));
    FloatingBannerView view(action, clock);
    view.setOnJoin([](const QUrl&) {});
    ASSERT_NE(view.joinButton(), nullptr);
    const QImage image = view.grab().toImage();
    const QRect card = view.cardRect();
    const QColor blue = FloatingBannerContent::blue();
    // The ring's left and right edges at the card's middle height, 8 points inside the circle.
    for (const int x : {card.left() + 56 + 8, card.left() + 56 + 104 - 8}) {
        const QColor ring = image.pixelColor(x, card.center().y());
        EXPECT_NEAR(ring.redF(), blue.redF(), 0.02) << x;
        EXPECT_NEAR(ring.greenF(), blue.greenF(), 0.02) << x;
        EXPECT_NEAR(ring.blueF(), blue.blueF(), 0.02) << x;
    }
    const QRect pill = view.joinButton()->geometry();
    // The centred circle ends at 40 + (280 + 104) / 2 = 232 in the window, and the pill must begin
    // below that.
    EXPECT_GT(pill.top(), card.top() + (card.height() + 104) / 2);
    EXPECT_TRUE(card.contains(pill));
}

TEST_F(FloatingBannerViewTest, aFitScaleShrinksTheWholeBannerAndItsButtonsAlike) {
    TeachingAction action = joinAction();
    action.lesson->joinURL = QUrl(QStringLiteral("https://zoom.us/j/1"));
    // Kept at the designed size as the measure for the buttons of the scaled views.
    FloatingBannerView full(action, clock);
    full.setOnJoin([](const QUrl&) {});
    // Sizes and positions are rounded to the nearest whole unit. At 0.8 the window is 902.4 x
    // 332.8, so 902 x 333, and the card's left edge moves from 64 to 51.2, so 51. A factor above 1
    // gives the same result as 1.
    const struct {
        double scale;
        QSize size;
        QRect card;
    } cases[] = {
        {1, {1128, 416}, {64, 40, 1000, 280}},
        {0.8, {902, 333}, {51, 32, 800, 224}},
        {0.5, {564, 208}, {32, 20, 500, 140}},
        {1.5, {1128, 416}, {64, 40, 1000, 280}}, // never larger than designed
    };
    for (const auto& c : cases) {
        FloatingBannerView view(action, clock);
        view.setOnJoin([](const QUrl&) {});
        view.setFitScale(c.scale);
        EXPECT_EQ(view.size(), c.size) << c.scale;
        EXPECT_EQ(view.cardRect(), c.card) << c.scale;
        const double scale = std::min(c.scale, 1.0);
        using Buttons = std::pair<QWidget*, QWidget*>;
        for (const auto& [scaled, designed] : {Buttons{view.closeButton(), full.closeButton()},
                                               Buttons{view.joinButton(), full.joinButton()}}) {
            EXPECT_TRUE(view.cardRect().contains(scaled->geometry())) << c.scale;
            // One unit of tolerance for rounding: a close button of 42 at 0.8 would be 33.6 wide.
            EXPECT_NEAR(scaled->width(), designed->width() * scale, 1) << c.scale;
        }
        const QImage image = view.grab().toImage();
        EXPECT_GT(image.pixelColor(c.card.center()).alphaF(), 0.9) << c.scale;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.scale;
    }
}

TEST_F(FloatingBannerViewTest, countsDownWithTheClockOnceASecondWhileShown) {
    FloatingBannerView view(joinAction(), clock);
    EXPECT_EQ(view.content().title(), QStringLiteral("JOIN ZOOM NOW"));
    // The view does not run its timer before it is shown, so the first step needs an explicit
    // refresh: 45 - 20 leaves 25 seconds.
    EXPECT_FALSE(view.isRefreshing());
    clock->advance(20);
    view.refreshCurrentDate();
    EXPECT_EQ(view.content().title(), QStringLiteral("25 SECONDS"));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("25 SECONDS"));

    view.show();
    EXPECT_TRUE(view.isRefreshing());
    // Uses up the remaining 25 s, so the next tick finds the lesson starting.
    clock->advance(25);
    QElapsedTimer elapsed;
    elapsed.start();
    // Waits for the view's own timer to pick up the new time. The limit of 2.5 s leaves room for
    // two ticks, and without one the title check below fails instead of the test hanging.
    while (view.currentDate() != clock->now() && elapsed.elapsed() < 2500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The action is still joinPlatform; the changed text comes from the clock having reached the
    // start.
    EXPECT_EQ(view.content().title(), QStringLiteral("START NOW"));
    EXPECT_EQ(view.content().informationLine(), QStringLiteral("Lesson begins now"));
    // Hiding must stop the refresh again, so a banner that is not on screen does no work each
    // second.
    view.hide();
    EXPECT_FALSE(view.isRefreshing());
}

} // namespace
} // namespace tavrin
