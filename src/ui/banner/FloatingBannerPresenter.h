#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/LessonJoins.h"
#include "monitoring/LinkOpening.h"
#include "monitoring/SoundPlaying.h"
#include "monitoring/TeachingNotificationPresenting.h"
#include "settings/AppSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

class QScreen;

namespace tavrin {

class FloatingBannerView;

// How long the banner animates, and how its delayed work waits (tests wait without a clock).
struct FloatingBannerTiming {
    // Runs work once on the GUI thread after the delay in seconds.
    using DelayedCall = std::function<void(double seconds, std::function<void()> work)>;

    double entrySeconds = 0.22;
    double exitSeconds = 0.24;
    // Empty: a single-shot QTimer.
    DelayedCall runLater;
};

// Shows each action it is given as one floating banner on the screen the teacher works on,
// with the alert sound, and fades it out after the display duration or when clicked. The
// banner window stays above other windows and never takes the keyboard focus; on a screen too
// small for it, it is scaled down to fit. A banner about a lesson with a meeting link offers
// Join, which opens the link and dismisses the banner; when nothing opens the link, the banner
// stays, shows the link and offers to copy it.
class FloatingBannerPresenter : public QObject, public TeachingNotificationPresenting {
    Q_OBJECT

public:
    static constexpr double entryScale = 0.95;
    static constexpr double exitScale = 0.97;
    static constexpr double shortestDisplaySeconds = 1;

    using Timing = FloatingBannerTiming;

    FloatingBannerPresenter(std::unique_ptr<SoundPlaying> soundPlayer,
                            std::shared_ptr<DebugLogService> logger,
                            std::shared_ptr<AppSettings> settings,
                            std::shared_ptr<const DateProviding> dateProvider,
                            std::shared_ptr<LinkOpening> linkOpener, Timing timing = Timing());
    ~FloatingBannerPresenter() override;

    void present(const TeachingAction& action) override;

    // Where a Join that opened the meeting is recorded, and the close of a staying reminder; a
    // lesson joined elsewhere (the panel, the tray) takes its banner away.
    void setLessonJoins(std::shared_ptr<LessonJoins> joins);
    // With the setting remindsUntilJoined: the start-now banner of a lesson with a meeting link
    // not joined yet stays until Join opens the meeting or the teacher closes it.
    bool staysUntilJoined(const TeachingAction& action) const;

    // The banners on screen and not yet fading out (at most one).
    QList<FloatingBannerView*> visibleWindows() const;

    // Closes every banner on screen at once, without animation.
    void dismissExistingWindows();
    // Fades the banner out and closes it; nothing for a window that is gone or already leaving.
    void dismiss(FloatingBannerView* window);

    // The join banner stays until its lesson starts (at most the platform's join lead), then
    // for the setting; others for the setting.
    double displayDuration(const TeachingAction& action) const;
    // The wait before the dismissal: the duration, at least one second.
    static double dismissalDelay(double duration);

    // The active window's screen, else the one under the mouse, else the primary, else the
    // first; null only without any screen.
    static QScreen* activeScreen();

    // "(x, y, width, height)", each number in its shortest exact form with a fractional part.
    static QString formatFrame(const QRectF& frame);

private:
    FloatingBannerView* makeWindow(const TeachingAction& action, QScreen* screen);
    void animateIn(FloatingBannerView* window);
    void scheduleDismissal(FloatingBannerView* window, double seconds);

    std::unique_ptr<SoundPlaying> soundPlayer_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<AppSettings> settings_;
    std::shared_ptr<const DateProviding> dateProvider_;
    std::shared_ptr<LinkOpening> linkOpener_;
    std::shared_ptr<LessonJoins> lessonJoins_;
    Timing timing_;
    QList<QPointer<FloatingBannerView>> visibleWindows_;
};

} // namespace tavrin
