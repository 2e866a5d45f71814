#include "ui/banner/FloatingBannerPresenter.h"
#include "TestLessons.h"

#include "TestEnvironment.h"
#include "model/SettableDateProvider.h"
#include "monitoring/LoggingLinkOpener.h"
#include "monitoring/simulation/RecordingLinkOpener.h"
#include "ui/banner/BannerPlacement.h"
#include "ui/banner/FloatingBannerCloseButton.h"
#include "ui/banner/FloatingBannerJoinButton.h"
#include "ui/banner/FloatingBannerView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

const Date start = test::at(2026, 3, 2, 10, 0);

// The presenter owns this object, but the count lives in the fixture through the reference. The
// counter must therefore outlive the presenter, and the test can still read it after the presenter
// is gone.
class CountingSound final : public SoundPlaying {
public:
    explicit CountingSound(int& plays)
        : plays_(plays) {}
    void playNotificationSound() override { ++plays_; }

private:
    int& plays_;
};

// A request for delayed work, kept with the delay that was asked for. Nothing here runs by itself:
// a test compares the seconds and calls the work when it wants the time to have passed.
struct PendingCall {
    double seconds;
    std::function<void()> work;
};

Lesson zoomLesson(Date startTime) {
    return test::makeLesson(QStringLiteral("Anna"), TeachingPlatform::zoom, startTime, 1500);
}

// The effective date is set apart from the lesson's start because a join banner's display time
// depends on the gap between them. An effective date of start - 30, for example, means the lesson
// begins 30 s after the banner appears.
TeachingAction actionAt(LessonState state, Date effective, std::optional<Lesson> lesson,
                        std::optional<Lesson> next) {
    return TeachingAction{state,
                          std::move(lesson),
                          std::move(next),
                          QStringLiteral("Get going"),
                          TeachingActionPriority::attention,
                          effective,
                          std::nullopt};
}

TeachingAction prepareAction() {
    return actionAt(LessonState::prepare, start - 240, zoomLesson(start), zoomLesson(start));
}

// Delivers press and release synchronously, so the effects of the click can be checked on the next
// line. The position is in the widget's own coordinates. The release passes Qt::NoButton as the
// held buttons, since after it the left button is up.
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

// deleteLater only posts an event, and without a running event loop processEvents does not carry
// it out. Sending the DeferredDelete events explicitly, with a null receiver for all objects,
// destroys the closed windows now.
void deletePendingWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Flushes deferred deletions first; otherwise banners that are closed but not yet destroyed would
// still be top-level widgets and be counted.
int bannerWindowCount() {
    deletePendingWindows();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<FloatingBannerView*>(widget) != nullptr;
    return count;
}

class FloatingBannerPresenterTest : public ::testing::Test {
protected:
    // Settings go to an INI file in the temporary folder, so a test neither reads nor changes the
    // user's own settings. The folder is declared before the settings and the logger, so it exists
    // before them and is removed after them.
    FloatingBannerPresenterTest() {
        settings = std::make_shared<AppSettings>(
            std::make_shared<QSettings>(folder.filePath(QStringLiteral("settings.conf")),
                                        QSettings::IniFormat),
            nullptr);
        logger = std::make_shared<DebugLogService>(folder.path());
    }

    // The presenter goes first, while the settings, the logger and the pending list still exist.
    // Flushing the deletions afterwards keeps leftover windows from reaching the next test, where
    // they could disturb a window count.
    ~FloatingBannerPresenterTest() override {
        presenter.reset();
        deletePendingWindows();
    }

    // Animations of no length and delays that run only when the test says so.
    FloatingBannerPresenter& makePresenter(FloatingBannerTiming timing = {0, 0, {}}) {
        // Only a missing runLater is filled in, so a test can pass real animation lengths and
        // still control the dismissal by hand. The lambda captures the fixture, which must outlive
        // the presenter.
        if (!timing.runLater) {
            timing.runLater = [this](double seconds, std::function<void()> work) {
                pending.push_back({seconds, std::move(work)});
            };
        }
        // As the application wires it: the opener logs what became of each link.
        presenter = std::make_unique<FloatingBannerPresenter>(
            std::make_unique<CountingSound>(soundPlays), logger, settings, clock,
            std::make_shared<LoggingLinkOpener>(links, logger, clock,
                                                LoggingLinkOpener::joinLinkLabel),
            std::move(timing));
        // A second call replaces the presenter and destroys the earlier one, so a reference
        // returned before that must not be used again.
        return *presenter;
    }

    // Returns null both when no banner is visible and when there is more than one, so a non-null
    // result also proves that banners do not pile up.
    FloatingBannerView* onlyWindow() const {
        const auto windows = presenter->visibleWindows();
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    QTemporaryDir folder;
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<DebugLogService> logger;
    // Starts 240 s before the lesson, the same moment as the effective date in prepareAction.
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(start - 240);
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    int soundPlays = 0;
    // Entries stay after their work has run, which lets a test run the same one again. A test that
    // counts requests over several presentations clears the list itself.
    std::vector<PendingCall> pending;
    std::unique_ptr<FloatingBannerPresenter> presenter;
};

TEST_F(FloatingBannerPresenterTest, showsOneNonActivatingWindowWithSoundAndLogLines) {
    settings->setNotificationPosition(NotificationPosition::topLeft);
    makePresenter().present(prepareAction());

    FloatingBannerView* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isActiveWindow());
    for (Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(window->windowFlags().testFlag(flag)) << flag;
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(soundPlays, 1);

    // The expected place comes from the same placement function, fed with the card's designed
    // size. cardRect is relative to the window, so the window's position is added before comparing
    // on the screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRectF card =
        BannerPlacement::bannerRect(QSizeF(FloatingBannerView::cardSize),
                                    screen->availableGeometry(), NotificationPosition::topLeft);
    EXPECT_EQ(QRectF(window->cardRect().translated(window->pos())), card);
    // The offscreen screen (800 x 600) is narrower than the banner: scaled to fit inside it.
    EXPECT_TRUE(QRectF(screen->availableGeometry()).contains(card));
    EXPECT_EQ(window->fitScale(), card.width() / FloatingBannerView::cardSize.width());

    // Exactly two lines, in this order: the notification firing, then the popup with its frames.
    // An extra line or a swapped order fails the test.
    const QStringList lines = logger->latestLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral(" notification actually fires state=prepare message=\"Get going\"")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" popup shown screenFrame=")));
}

// The escaped space in the query matters: the link has to reach the opener, the message and the
// clipboard as %20, not decoded to a blank.
const QUrl meetingLink(QStringLiteral("https://us02web.zoom.us/j/123456789?pwd=a%20b"));

Lesson linkedLesson(std::optional<QUrl> link = meetingLink) {
    Lesson lesson = zoomLesson(start);
    lesson.joinURL = std::move(link);
    return lesson;
}

TEST_F(FloatingBannerPresenterTest, joinOpensExactlyTheLinkAndDismissesWithoutTakingFocus) {
    makePresenter().present(
        actionAt(LessonState::joinPlatform, start - 30, linkedLesson(), linkedLesson()));
    FloatingBannerView* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    FloatingBannerJoinButton* join = window->joinButton();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->toolTip(), "Zoom: us02web.zoom.us");
    EXPECT_EQ(join->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(window->cardRect().contains(join->geometry()));

    join->click();
    EXPECT_EQ(links->opened, QList<QUrl>{meetingLink});
    EXPECT_TRUE(presenter->visibleWindows().isEmpty());
    EXPECT_FALSE(window->isActiveWindow());
    // The line ends right after the host, so the meeting number and the pwd query of the link do
    // not follow it into the log.
    EXPECT_TRUE(logger->latestLines().last().endsWith(" join link opened host=us02web.zoom.us"))
        << logger->latestLines().last().toStdString();
}

TEST_F(FloatingBannerPresenterTest, aJoinThatOpensNothingKeepsTheBannerWithTheLinkToCopy) {
    // The opener still records the link but reports this reason as the outcome, which the banner
    // shows as a failed opening and the log repeats.
    links->failure = QStringLiteral("no application opens it");
    makePresenter().present(
        actionAt(LessonState::joinPlatform, start - 30, linkedLesson(), linkedLesson()));
    FloatingBannerView* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    FloatingBannerJoinButton* join = window->joinButton();
    ASSERT_NE(join, nullptr);

    join->click();
    EXPECT_EQ(links->opened, QList<QUrl>{meetingLink});
    // The same window must remain, not a new banner with the link, and its Join button turns into
    // the copy button.
    EXPECT_EQ(onlyWindow(), window);
    EXPECT_TRUE(window->showsUnopenedLink());
    EXPECT_EQ(join->text(), FloatingBannerJoinButton::copyLabel());
    const QString line = FloatingBannerView::unopenedLinkLine(meetingLink);
    EXPECT_EQ(line, QStringLiteral("Could not open the link. It is copied: "
                                   "https://us02web.zoom.us/j/123456789?pwd=a%20b"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), meetingLink.toString(QUrl::FullyEncoded));
    // Emptied so that the clipboard check after the second press proves that this press copied the
    // link again, rather than finding the first copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(window->accessibleDescription().endsWith(line));
    const QStringList lines = logger->latestLines();
    EXPECT_TRUE(lines.last().endsWith(
        " link open failed host=us02web.zoom.us reason=\"no application opens it\""))
        << lines.last().toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("opened")).isEmpty());

    // The display time ends: the banner waits for the teacher.
    ASSERT_EQ(pending.size(), 1U);
    pending.front().work();
    EXPECT_EQ(onlyWindow(), window);

    // This press copies and dismisses. It does not try the link again, so the number of openings
    // stays at one.
    join->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), meetingLink.toString(QUrl::FullyEncoded));
    EXPECT_TRUE(presenter->visibleWindows().isEmpty());
    EXPECT_EQ(links->opened.size(), 1);
}

// Keeps the outcome of each opening until the test gives it, as xdg-open's exit comes later.
class HeldLinkOpener final : public LinkOpening {
public:
    // Records the link and stores the callback without calling it, so the presenter stays in the
    // state between the press and the outcome until the test calls the stored function.
    void open(const QUrl& url, Done done) override {
        opened.append(url);
        pending.append(std::move(done));
    }
    QList<QUrl> opened;
    QList<Done> pending;
};

TEST_F(FloatingBannerPresenterTest, theBannerWaitsForTheOutcomeOfJoinAndTakesNoSecondPress) {
    const auto held = std::make_shared<HeldLinkOpener>();
    // Built without makePresenter because the opener must be the held one. The empty runLater
    // drops the timed dismissal, so the window can close here only through the outcome of the
    // opening.
    presenter = std::make_unique<FloatingBannerPresenter>(
        std::make_unique<CountingSound>(soundPlays), logger, settings, clock, held,
        FloatingBannerTiming{0, 0, [](double, std::function<void()>) {}});
    presenter->present(
        actionAt(LessonState::joinPlatform, start - 30, linkedLesson(), linkedLesson()));
    FloatingBannerView* window = onlyWindow();
    ASSERT_NE(window, nullptr);

    window->joinButton()->click();
    // The second press comes while the first opening has no outcome yet. It must not reach the
    // opener, or the meeting would be opened twice.
    window->joinButton()->click();
    EXPECT_EQ(held->opened, QList<QUrl>{meetingLink});
    EXPECT_EQ(onlyWindow(), window);
    ASSERT_EQ(held->pending.size(), 1);
    // An empty outcome means success. Only now may the banner leave.
    held->pending.front()({});
    EXPECT_TRUE(presenter->visibleWindows().isEmpty());
}

// The next lesson is absent in these cases, so the button depends on the current lesson's link.
// Wrapping up and teaching show none even with a good link, and a javascript address is refused in
// a state that would otherwise show the button.
TEST_F(FloatingBannerPresenterTest, joinShowsOnlyWhereTheStateLeadsIntoALessonWithALink) {
    const struct {
        LessonState state;
        std::optional<QUrl> link;
        bool shown;
    } cases[] = {
        {LessonState::prepare, meetingLink, true},
        {LessonState::oneMinuteWarning, meetingLink, true},
        {LessonState::joinPlatform, meetingLink, true},
        {LessonState::startNow, meetingLink, true},
        {LessonState::wrapUp, meetingLink, false},
        {LessonState::teaching, meetingLink, false},
        {LessonState::prepare, std::nullopt, false},
        {LessonState::prepare, QUrl("javascript:alert(1)"), false},
    };
    // One presenter serves all cases: a new banner replaces the one before, so onlyWindow gives
    // the banner of the current case.
    makePresenter();
    for (const auto& c : cases) {
        presenter->present(actionAt(c.state, start - 30, linkedLesson(c.link), std::nullopt));
        FloatingBannerView* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->joinButton() != nullptr, c.shown) << rawValue(c.state).toStdString();
    }
    EXPECT_TRUE(links->opened.isEmpty());
}

// Finishing one lesson leads into the next: the wrap-up banner joins the next lesson, never the
// one that is ending.
TEST_F(FloatingBannerPresenterTest, theWrapUpBannerJoinsTheNextLessonWhenItHasALink) {
    // Differs from meetingLink so that the recorded opening tells which of the two lessons was
    // joined.
    const QUrl endingLink(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    makePresenter();
    presenter->present(
        actionAt(LessonState::wrapUp, start - 60, linkedLesson(endingLink), std::nullopt));
    ASSERT_NE(onlyWindow(), nullptr);
    EXPECT_EQ(onlyWindow()->joinButton(), nullptr);
    presenter->present(
        actionAt(LessonState::wrapUp, start - 60, linkedLesson(endingLink), linkedLesson()));
    FloatingBannerView* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->joinButton(), nullptr);
    EXPECT_TRUE(window->cardRect().contains(window->joinButton()->geometry()));
    window->joinButton()->click();
    EXPECT_EQ(links->opened, QList<QUrl>{meetingLink});
    EXPECT_TRUE(presenter->visibleWindows().isEmpty());
}

TEST_F(FloatingBannerPresenterTest, playsNoSoundWhenTheTeacherSwitchedItOff) {
    settings->setPlaysSound(false);
    makePresenter().present(prepareAction());
    EXPECT_EQ(soundPlays, 0);
    EXPECT_NE(onlyWindow(), nullptr);
}

// The expected delays follow one rule: the setting, plus for joinPlatform the time left until the
// start, limited to 0 to 30 s, and the sum raised to at least 1 s. With 10 s and a start 30 s away
// that gives 40; three hours away also gives 40; 3 s after the start gives 10. The minimum comes
// after the sum: 0.25 + 0.5 = 0.75 becomes 1, not 1.5. A setting that is not a number also ends at
// 1. Without a current lesson the next one supplies the start.
TEST_F(FloatingBannerPresenterTest, schedulesTheDismissalAfterTheDisplayDuration) {
    const Lesson lesson = zoomLesson(start);
    const struct {
        const char* name;
        double setting;
        TeachingAction action;
        double expectedDelay;
    } cases[] = {
        {"prepare", 10, prepareAction(), 10},
        {"shortSetting", 0.5, prepareAction(), 1},
        {"zeroSetting", 0, prepareAction(), 1},
        {"notANumber", std::nan(""), prepareAction(), 1},
        {"joinBeforeStart", 10, actionAt(LessonState::joinPlatform, start - 30, lesson, lesson),
         40},
        {"joinAfterStart", 10, actionAt(LessonState::joinPlatform, start + 3, lesson, lesson), 10},
        {"joinNextLessonOnly", 5,
         actionAt(LessonState::joinPlatform, start - 30, std::nullopt, lesson), 35},
        {"joinWithoutLesson", 10,
         actionAt(LessonState::joinPlatform, start - 30, std::nullopt, std::nullopt), 10},
        {"joinJustBeforeStart", 0.25,
         actionAt(LessonState::joinPlatform, start - 0.5, lesson, lesson), 1},
        {"startNowIsNotExtended", 10, actionAt(LessonState::startNow, start - 20, lesson, lesson),
         10},
        // The test alert of a lesson three hours ahead: no longer than the join lead of 30 s.
        {"joinHoursAhead", 10, actionAt(LessonState::joinPlatform, start - 10800, lesson, lesson),
         40},
    };
    makePresenter();
    for (const auto& c : cases) {
        // Changed while the presenter exists, so the test also requires that the duration is read
        // for each banner and not once at construction.
        settings->setNotificationDuration(c.setting);
        pending.clear();
        presenter->present(c.action);
        ASSERT_EQ(pending.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(pending.front().seconds, c.expectedDelay) << c.name;
    }
}

TEST_F(FloatingBannerPresenterTest, timedDismissalFadesOutAndClosesTheWindow) {
    makePresenter().present(prepareAction());
    // QPointer turns null when the window is destroyed, so the test can tell a window that is
    // merely closed from one that is really gone.
    QPointer<FloatingBannerView> window = onlyWindow();
    ASSERT_EQ(pending.size(), 1u);
    pending.front().work();
    EXPECT_TRUE(presenter->visibleWindows().isEmpty());
    deletePendingWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FloatingBannerPresenterTest, replacingClosesTheOldBannerAtOnceAndItsDismissalDoesNothing) {
    makePresenter().present(prepareAction());
    QPointer<FloatingBannerView> first = onlyWindow();
    presenter->present(
        actionAt(LessonState::startNow, start - 20, zoomLesson(start), std::nullopt));
    FloatingBannerView* second = onlyWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(first.isNull() || !first->isVisible());

    // Replacing a banner does not withdraw its timer; both requests remain, the first banner's in
    // front.
    ASSERT_EQ(pending.size(), 2u);
    pending[0].work(); // the first banner's timer, whether or not its window still exists
    deletePendingWindows();
    // Run again once the old window is surely destroyed, so the callback has to cope with a
    // missing window as well as a closed one.
    pending[0].work();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(onlyWindow(), second);
    EXPECT_TRUE(second->isVisible());
    // A late timer that faded whichever banner is current would lower this opacity.
    EXPECT_EQ(second->windowOpacity(), 1.0);
}

// With "keep reminding me until I join": the start-now banner of a lesson with a link stays
// (no timed dismissal) until Join opens the meeting, its close button is pressed or the lesson
// is joined elsewhere; each is recorded for the lesson.
TEST_F(FloatingBannerPresenterTest, aStayingReminderLeavesOnlyOnJoinOrClose) {
    settings->setRemindsUntilJoined(true);
    const auto startNow = [] {
        return actionAt(LessonState::startNow, start - 20, linkedLesson(), linkedLesson());
    };
    const struct {
        const char* name;
        // "join", "close" or "elsewhere" (the panel's Join).
        const char* how;
        bool joined;
        bool closed;
    } cases[] = {
        {"join", "join", true, false},
        {"close", "close", false, true},
        {"elsewhere", "elsewhere", true, false},
    };
    for (const auto& c : cases) {
        // A new record and a new presenter per case, so that a lesson joined in one case does not
        // count as joined in the next.
        auto joins = std::make_shared<LessonJoins>();
        makePresenter().setLessonJoins(joins);
        pending.clear();
        presenter->present(startNow());
        QPointer<FloatingBannerView> window = onlyWindow();
        ASSERT_FALSE(window.isNull()) << c.name;
        // No timer at all may be requested: a staying banner is one without a scheduled dismissal,
        // not one with a long delay.
        EXPECT_TRUE(pending.empty()) << c.name;
        if (QLatin1String(c.how) == QLatin1String("join"))
            window->joinButton()->click();
        else if (QLatin1String(c.how) == QLatin1String("close"))
            sendClick(window->closeButton(), window->closeButton()->rect().center());
        else
            joins->markJoined(linkedLesson());
        // Checked right after the action, so marking the lesson joined elsewhere must close the
        // banner within that call.
        EXPECT_TRUE(presenter->visibleWindows().isEmpty()) << c.name;
        EXPECT_EQ(joins->hasJoined(linkedLesson()), c.joined) << c.name;
        EXPECT_EQ(joins->reminderClosed(linkedLesson()), c.closed) << c.name;
        // A lesson joined already gets the usual banner, which fades after its time.
        if (c.joined) {
            presenter->present(startNow());
            EXPECT_EQ(pending.size(), 1U) << c.name;
        }
    }
    // Without the setting, or a banner of another state, the banner fades as usual.
    settings->setRemindsUntilJoined(false);
    makePresenter().setLessonJoins(std::make_shared<LessonJoins>());
    pending.clear();
    presenter->present(startNow());
    EXPECT_EQ(pending.size(), 1U);
    settings->setRemindsUntilJoined(true);
    presenter->present(
        actionAt(LessonState::joinPlatform, start - 30, linkedLesson(), linkedLesson()));
    // The list was not cleared after the banner before, so the second entry belongs to the
    // joinPlatform banner, which fades although the setting is on.
    EXPECT_EQ(pending.size(), 2U);
}

TEST_F(FloatingBannerPresenterTest, clickingTheCardOrTheCloseButtonDismissesOnce) {
    const struct {
        const char* name;
        bool onCloseButton;
    } cases[] = {{"card", false}, {"closeButton", true}};
    makePresenter();
    for (const auto& c : cases) {
        presenter->present(prepareAction());
        QPointer<FloatingBannerView> window = onlyWindow();
        ASSERT_FALSE(window.isNull());
        // The two pointers have no common type of their own, so one is cast to QWidget* for the
        // conditional. The position below is in the chosen target's coordinates.
        QWidget* target =
            c.onCloseButton ? static_cast<QWidget*>(window->closeButton()) : window.data();
        const QPoint where =
            c.onCloseButton ? window->closeButton()->rect().center() : window->cardRect().center();
        sendClick(target, where);
        EXPECT_TRUE(presenter->visibleWindows().isEmpty()) << c.name;
        // A second click while it fades and the later timed dismissal change nothing.
        if (!window.isNull())
            sendClick(target, where);
        // The last entry is this case's timer, since the list also keeps the one from the case
        // before.
        pending.back().work();
        deletePendingWindows();
        EXPECT_TRUE(window.isNull()) << c.name;
    }
}

TEST_F(FloatingBannerPresenterTest, leavesNoWindowBehindAfterADayOfBanners) {
    // Compared as a difference, so banner windows that existed before this test do not matter.
    const int before = bannerWindowCount();
    makePresenter();
    for (int i = 0; i < 100; ++i) {
        clock->advance(60);
        presenter->present(prepareAction());
        // Clicks away banners 1, 4, 7 and so on up to 97, so closing by hand and replacing
        // alternate. The last banner, number 99, is not clicked, which is why exactly one extra
        // window remains after the loop.
        if (i % 3 == 1)
            sendClick(onlyWindow(), onlyWindow()->cardRect().center());
        ASSERT_LE(presenter->visibleWindows().size(), 1);
    }
    EXPECT_EQ(bannerWindowCount(), before + 1);
    for (const PendingCall& call : pending)
        call.work();
    EXPECT_EQ(bannerWindowCount(), before);
    EXPECT_EQ(soundPlays, 100);
}

TEST_F(FloatingBannerPresenterTest, pendingWorkOutlivingThePresenterDoesNothing) {
    makePresenter().present(prepareAction());
    QPointer<FloatingBannerView> window = onlyWindow();
    // Destroying the presenter must delete its window at once: the pointer is checked without
    // flushing deferred deletions.
    presenter.reset();
    EXPECT_TRUE(window.isNull());
    // The timer still holds its callback, which must find out that the presenter is gone before it
    // touches it.
    pending.front().work();
}

// Whole numbers keep a ".0", and other values get the fewest digits that read back as the same
// double. The sum 0.1 + 0.2 is not exactly 0.3, so it needs all 17 digits.
TEST(FloatingBannerPresenterFrame, writesShortestExactNumbersWithAFraction) {
    EXPECT_EQ(FloatingBannerPresenter::formatFrame(QRectF(0, 25, 1512, 919)),
              QStringLiteral("(0.0, 25.0, 1512.0, 919.0)"));
    EXPECT_EQ(FloatingBannerPresenter::formatFrame(QRectF(-223, 55.5, 950, 0.1 + 0.2)),
              QStringLiteral("(-223.0, 55.5, 950.0, 0.30000000000000004)"));
}

// The real animations: the banner grows in from 0.95 and fades in over 0.22 s, and fades out
// over 0.24 s before it closes.
TEST_F(FloatingBannerPresenterTest, animatesInAndOutWithTheRealDurations) {
    settings->setNotificationPosition(NotificationPosition::topRight);
    makePresenter(FloatingBannerTiming{0.22, 0.24, {}}).present(prepareAction());
    QPointer<FloatingBannerView> window = onlyWindow();
    ASSERT_FALSE(window.isNull());
    // Read before any event is processed, so these are the starting values of the entry animation.
    EXPECT_EQ(window->windowOpacity(), 0.0);
    EXPECT_EQ(window->cardScale(), FloatingBannerPresenter::entryScale);

    // The card as the screen shows it, grown in from 95 % of its size (fitted to the screen).
    const QRectF card(window->cardRect().translated(window->pos()));
    const QSizeF entrySize = card.size() * FloatingBannerPresenter::entryScale;
    // Shrinks the card about its centre. For a card of 1000 x 280 the entry size is 950 x 266, so
    // the left edge moves in by 25 and the top by 7. The log is expected to give this starting
    // frame, not the final one.
    const QRectF shown(card.center() - QPointF(entrySize.width() / 2, entrySize.height() / 2),
                       entrySize);
    EXPECT_TRUE(logger->latestLines().back().endsWith(
        QStringLiteral("popup shown screenFrame=") +
        FloatingBannerPresenter::formatFrame(QGuiApplication::primaryScreen()->geometry()) +
        QStringLiteral(" windowFrame=") + FloatingBannerPresenter::formatFrame(shown)))
        << logger->latestLines().back().toStdString();

    // Runs the event loop so that the animations advance, for at most 2 s; a stuck animation then
    // fails the check instead of hanging the test.
    const auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    QElapsedTimer entry;
    entry.start();
    ASSERT_TRUE(
        waitFor([&] { return window->windowOpacity() == 1.0 && window->cardScale() == 1.0; }));
    // The stopwatch starts a little after the animation does, so the bound is 200 ms rather than
    // the full 220.
    EXPECT_GE(entry.elapsed(), 200);

    pending.front().work();
    EXPECT_TRUE(window->isVisible()); // still fading
    // Asks for null first because the window may already have been deleted by the time it is
    // checked.
    ASSERT_TRUE(waitFor([&] { return window.isNull() || !window->isVisible(); }));
    // The same stopwatch is still running, so both animations add up: 200 ms for the entry and 220
    // of the 240 ms for the exit.
    EXPECT_GE(entry.elapsed(), 200 + 220);
}

} // namespace
} // namespace tavrin
