/*
 * Turns a teaching action into an on-screen banner window and runs its life from fade-in to
 * deletion. present() closes the previous banner, logs, plays the sound, builds and shows the
 * window, then starts a timer unless the banner must wait for a join. The timer, the window's own
 * callbacks and the joined signal all end in dismiss(), which acts only on windows still in
 * visibleWindows_, so whichever comes first wins and later ones do nothing. Windows delete
 * themselves on close, which is why the list and the delayed callbacks hold QPointers.
 */
#include "ui/banner/FloatingBannerPresenter.h"

#include "model/DecimalText.h"
#include "monitoring/LessonMonitor.h"
#include "ui/banner/BannerPlacement.h"
#include "ui/banner/FloatingBannerView.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// animateIn() gives the entry group this object name and dismiss() looks it up by the same name,
// so both must use this constant.
const char* const entryAnimationName = "bannerEntry";

// Keeps the centre fixed: a 100 by 40 rectangle at (0, 0) scaled by 0.5 becomes 50 by 20 at (25,
// 10).
QRectF scaledAboutCentre(const QRectF& rect, double scale) {
    const QSizeF size = rect.size() * scale;
    return {rect.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

// cardRect() is relative to the window, so the window's position is added first. The result
// includes the current animation scale: logged right after the entry starts, it is smaller than
// the card's resting frame.
QRectF cardFrameOnScreen(const FloatingBannerView* window) {
    return scaledAboutCentre(QRectF(window->cardRect().translated(window->pos())),
                             window->cardScale());
}

// Animates the window's opacity and the card's scale together. Each step repaints the window:
// on X11, Qt only flushes an opacity change with a repaint.
QParallelAnimationGroup* animate(FloatingBannerView* window, double toOpacity, double toScale,
                                 double seconds, QEasingCurve::Type curve) {
    // The window owns the group, so closing the window in the middle of an animation also destroys
    // the animation.
    auto* group = new QParallelAnimationGroup(window);
    const int milliseconds = static_cast<int>(std::lround(seconds * 1000));
    for (const auto& [property, target] : {std::pair{QByteArrayLiteral("windowOpacity"), toOpacity},
                                           std::pair{QByteArrayLiteral("cardScale"), toScale}}) {
        auto* animation = new QPropertyAnimation(window, property, group);
        // No start value is set, so each animation begins at the property's value when it starts.
        // A banner dismissed halfway through its entry therefore fades from where it is, without a
        // jump.
        animation->setEndValue(target);
        animation->setDuration(milliseconds);
        animation->setEasingCurve(curve);
        QObject::connect(animation, &QVariantAnimation::valueChanged, window,
                         qOverload<>(&QWidget::update));
        group->addAnimation(animation);
    }
    return group;
}

void runWithTimer(double seconds, std::function<void()> work) {
    // Caps the delay at the largest int number of milliseconds, about 24.8 days, so that a huge or
    // infinite duration stays in range for the conversion and the timer.
    const double milliseconds =
        std::min(seconds * 1000, static_cast<double>(std::numeric_limits<int>::max()));
    QTimer::singleShot(std::chrono::milliseconds(std::llround(milliseconds)), std::move(work));
}

} // namespace

FloatingBannerPresenter::FloatingBannerPresenter(std::unique_ptr<SoundPlaying> soundPlayer,
                                                 std::shared_ptr<DebugLogService> logger,
                                                 std::shared_ptr<AppSettings> settings,
                                                 std::shared_ptr<const DateProviding> dateProvider,
                                                 std::shared_ptr<LinkOpening> linkOpener,
                                                 Timing timing)
    : soundPlayer_(std::move(soundPlayer))
    , logger_(std::move(logger))
    , settings_(std::move(settings))
    , dateProvider_(std::move(dateProvider))
    , linkOpener_(std::move(linkOpener))
    , timing_(std::move(timing)) {
    // Filled in once here, so scheduleDismissal() can call runLater without checking for an empty
    // function.
    if (!timing_.runLater)
        timing_.runLater = runWithTimer;
}

FloatingBannerPresenter::~FloatingBannerPresenter() {
    // A QPointer whose window is already gone yields null, and deleting null does nothing.
    for (const QPointer<FloatingBannerView>& window : visibleWindows_)
        delete window.data();
}

void FloatingBannerPresenter::present(const TeachingAction& action) {
    // Runs before the new window is recorded, which keeps at most one banner in visibleWindows_.
    dismissExistingWindows();
    logger_->log(QStringLiteral("notification actually fires state=") + rawValue(action.state) +
                     QStringLiteral(" message=") + DebugLogService::quoted(action.message),
                 dateProvider_->now());
    // The teacher's sound switch silences the banner; the banner itself always shows.
    if (settings_->playsSound())
        soundPlayer_->playNotificationSound();
    QScreen* screen = activeScreen();
    FloatingBannerView* window = makeWindow(action, screen);
    visibleWindows_ = {window};
    animateIn(window);
    const QRectF screenFrame = screen ? QRectF(screen->geometry()) : QRectF();
    logger_->log(QStringLiteral("popup shown screenFrame=") + formatFrame(screenFrame) +
                     QStringLiteral(" windowFrame=") + formatFrame(cardFrameOnScreen(window)),
                 dateProvider_->now());
    // A staying banner gets no timer at all; it leaves through Join, a click, the joined signal or
    // the next present().
    if (!staysUntilJoined(action))
        scheduleDismissal(window, displayDuration(action));
}

void FloatingBannerPresenter::setLessonJoins(std::shared_ptr<LessonJoins> joins) {
    // Without this, a replaced object that is still alive elsewhere would go on dismissing
    // banners. Passing null just detaches.
    if (lessonJoins_)
        disconnect(lessonJoins_.get(), nullptr, this, nullptr);
    lessonJoins_ = std::move(joins);
    if (!lessonJoins_)
        return;
    connect(lessonJoins_.get(), &LessonJoins::joined, this, [this](const Lesson& lesson) {
        // visibleWindows() returns a separate list, so dismiss() can remove entries from
        // visibleWindows_ during the loop.
        for (FloatingBannerView* window : visibleWindows()) {
            const std::optional<Lesson>& shown = window->action().lesson;
            if (shown &&
                LessonMonitor::lessonIdentity(shown) == LessonMonitor::lessonIdentity(lesson))
                dismiss(window);
        }
    });
}

// For startNow, joinLink() returns a link only when action.lesson is set, so the dereference in
// the last condition relies on the checks before it. The answer can change while a banner is up,
// since it depends on the setting and the recorded joins.
bool FloatingBannerPresenter::staysUntilJoined(const TeachingAction& action) const {
    return lessonJoins_ && settings_->remindsUntilJoined() &&
           action.state == LessonState::startNow && FloatingBannerView::joinLink(action) &&
           !lessonJoins_->hasJoined(*action.lesson);
}

QList<FloatingBannerView*> FloatingBannerPresenter::visibleWindows() const {
    QList<FloatingBannerView*> windows;
    for (const QPointer<FloatingBannerView>& window : visibleWindows_) {
        if (window)
            windows << window.data();
    }
    return windows;
}

void FloatingBannerPresenter::dismissExistingWindows() {
    // The list is emptied before any window closes, so code that runs during close() no longer
    // finds these banners in it.
    const QList<QPointer<FloatingBannerView>> windows = std::exchange(visibleWindows_, {});
    for (const QPointer<FloatingBannerView>& window : windows) {
        if (window)
            window->close();
    }
}

void FloatingBannerPresenter::dismiss(FloatingBannerView* window) {
    // Makes a repeated dismissal harmless, such as a timer that fires after the teacher has
    // clicked, or a second click during the fade.
    if (!window || !visibleWindows_.contains(window))
        return;
    // Entry and exit drive the same two properties; left running, the entry would pull opacity and
    // scale back towards 1.
    if (auto* entry = window->findChild<QAbstractAnimation*>(QLatin1String(entryAnimationName)))
        entry->stop();
    QParallelAnimationGroup* exit =
        animate(window, 0, exitScale, timing_.exitSeconds, QEasingCurve::InQuad);
    // The window has WA_DeleteOnClose, so closing it at the end of the fade also frees it.
    connect(exit, &QAbstractAnimation::finished, window, &QWidget::close);
    exit->start(QAbstractAnimation::DeleteWhenStopped);
    // Removed as the fade starts, not when it ends, so a leaving banner no longer counts as
    // visible.
    visibleWindows_.removeAll(window);
}

// With a setting of 8 and a join lead of 600 seconds, a lesson 240 seconds ahead gives 248, one
// 7200 seconds ahead gives 608, and one already started gives 8. The inner max keeps the upper
// bound from falling below the lower one, which std::clamp requires.
double FloatingBannerPresenter::displayDuration(const TeachingAction& action) const {
    const double setting = settings_->notificationDuration();
    const std::optional<Lesson>& lesson = action.lesson ? action.lesson : action.nextLesson;
    // A join banner stays until its lesson starts, which is at most the platform's join lead
    // away for the workflow's alerts; the test alert of a lesson hours ahead stays no longer.
    if (action.state == LessonState::joinPlatform && lesson)
        return std::clamp(lesson->startTime - action.effectiveDate, 0.0,
                          std::max(0.0, lesson->profile.joinEarlyTime)) +
               setting;
    return setting;
}

// A duration of 0.3 or -5 becomes 1, while 8 stays 8.
double FloatingBannerPresenter::dismissalDelay(double duration) {
    // A non-numeric duration also gives the shortest time.
    return duration >= shortestDisplaySeconds ? duration : shortestDisplaySeconds;
}

QScreen* FloatingBannerPresenter::activeScreen() {
    // Qt reports only this application's own active window, so while the teacher works in another
    // program the mouse position decides.
    if (QWidget* active = QApplication::activeWindow()) {
        if (QWindow* handle = active->windowHandle(); handle && handle->screen())
            return handle->screen();
    }
    if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary;
    // value(0) returns null for an empty list, where at(0) would be invalid.
    return QGuiApplication::screens().value(0);
}

QString FloatingBannerPresenter::formatFrame(const QRectF& frame) {
    return QLatin1Char('(') + shortestExactDecimal(frame.x()) + QStringLiteral(", ") +
           shortestExactDecimal(frame.y()) + QStringLiteral(", ") +
           shortestExactDecimal(frame.width()) + QStringLiteral(", ") +
           shortestExactDecimal(frame.height()) + QLatin1Char(')');
}

FloatingBannerView* FloatingBannerPresenter::makeWindow(const TeachingAction& action,
                                                        QScreen* screen) {
    auto* window = new FloatingBannerView(action, dateProvider_);
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
    // On X11 an unmanaged window is the one kind that shows on every workspace, above full-screen
    // windows, outside the task bar and exactly where it is put.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        flags |= Qt::X11BypassWindowManagerHint;
    // Set before the window is shown, because changing the flags of a visible window hides it.
    window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Tavrin reminder"));

    const QRectF visibleFrame = screen ? QRectF(screen->availableGeometry()) : QRectF();
    const QRectF card = BannerPlacement::bannerRect(
        QSizeF(FloatingBannerView::cardSize), visibleFrame, settings_->notificationPosition());
    // The placed card may be smaller than the design size; half the design width gives a scale of
    // 0.5.
    window->setFitScale(card.width() / FloatingBannerView::cardSize.width());
    // The window is larger than the card by the shadow margins, so the card's offset is
    // subtracted: a card meant for (100, 50) that sits at (60, 40) inside the window puts the
    // window at (40, 10). The fit scale must be set first, since cardRect() depends on it.
    window->move(card.topLeft().toPoint() - window->cardRect().topLeft());
    if (screen)
        window->setScreen(screen);

    QPointer<FloatingBannerPresenter> presenter(this);
    QPointer<FloatingBannerView> weakWindow(window);
    // Called for the close button, a press on the card, and the Copy button after it has copied
    // the link. The timer and the joined signal call dismiss() directly, so they never mark a
    // reminder as closed.
    window->setOnDismiss([presenter, weakWindow] {
        if (!presenter)
            return;
        // A staying reminder the teacher closes does not come back for its lesson.
        if (weakWindow && presenter->staysUntilJoined(weakWindow->action()))
            presenter->lessonJoins_->markReminderClosed(*weakWindow->action().lesson);
        presenter->dismiss(weakWindow.data());
    });
    // The view creates its Join button inside setOnJoin(), so without an opener the banner has no
    // button.
    if (linkOpener_) {
        // The opener logs the outcome; the banner leaves once the link opened, and otherwise
        // stays with the link to copy.
        window->setOnJoin([presenter, weakWindow](const QUrl& link) {
            if (!presenter)
                return;
            presenter->linkOpener_->open(
                link, [presenter, weakWindow](const LinkOpening::Result& result) {
                    // The outcome may arrive after the banner was closed or replaced, or after the
                    // presenter is gone.
                    if (!presenter || !weakWindow)
                        return;
                    if (result && presenter->lessonJoins_ && weakWindow->action().lesson)
                        presenter->lessonJoins_->markJoined(*weakWindow->action().lesson);
                    if (result)
                        presenter->dismiss(weakWindow.data());
                    else
                        weakWindow->showUnopenedLink();
                });
        });
    }
    return window;
}

void FloatingBannerPresenter::animateIn(FloatingBannerView* window) {
    // The starting scale and zero opacity are set before show(), otherwise the full card could
    // flash before the fade.
    window->setCardScale(entryScale);
    window->setWindowOpacity(0);
    // A newly shown window is the front one.
    window->show();
    // The banner never takes the focus, so screen readers learn of it from an alert.
    QAccessibleEvent alert(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QParallelAnimationGroup* entry =
        animate(window, 1, 1, timing_.entrySeconds, QEasingCurve::OutQuad);
    entry->setObjectName(QLatin1String(entryAnimationName));
    entry->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingBannerPresenter::scheduleDismissal(FloatingBannerView* window, double seconds) {
    QPointer<FloatingBannerPresenter> presenter(this);
    QPointer<FloatingBannerView> weakWindow(window);
    // The wait cannot be cancelled. If the banner has gone by then, weakWindow is null and
    // dismiss() ignores it, so an old timer cannot take away a newer banner.
    timing_.runLater(dismissalDelay(seconds), [presenter, weakWindow] {
        // A banner that shows an unopened link waits for the teacher, who has it to copy.
        if (presenter && !(weakWindow && weakWindow->showsUnopenedLink()))
            presenter->dismiss(weakWindow.data());
    });
}

} // namespace tavrin
