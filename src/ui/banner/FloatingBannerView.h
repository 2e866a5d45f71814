#pragma once

#include "model/DateProviding.h"
#include "model/TeachingAction.h"
#include "ui/banner/FloatingBannerContent.h"

#include <QFont>
#include <QMargins>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace tavrin {

class FloatingBannerCloseButton;
class FloatingBannerJoinButton;

// The banner card for one action: a dark rounded card with the state's icon, three lines of
// text, a close button and, for a lesson with a meeting link, a Join button under the icon, drawn
// above its own drop shadow. The widget is larger than the card by shadowMargins; it paints nothing
// opaque outside the card's rounded shape. On a screen too small for it, the whole banner is
// drawn at a fit scale below 1, its widget and buttons shrunk alike.
class FloatingBannerView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double cardScale READ cardScale WRITE setCardScale)

public:
    static constexpr QSize cardSize{1000, 280};
    static constexpr QMargins shadowMargins{64, 40, 64, 96};

    // The countdown is measured from clock's now, read at construction and once a second
    // while the view is shown.
    FloatingBannerView(TeachingAction action, std::shared_ptr<const DateProviding> clock,
                       QWidget* parent = nullptr);
    ~FloatingBannerView() override;

    // Called once per click on the card or its close button; no callback, no effect.
    void setOnDismiss(std::function<void()> onDismiss);
    // Shows the Join button when the action leads into a lesson that has a meeting link; a
    // press hands the link to onJoin, whose owner dismisses the banner once the link opened.
    // The button takes no second press while the outcome is awaited.
    void setOnJoin(std::function<void(const QUrl&)> onJoin);
    // After a Join that opened nothing: the link goes on the clipboard, the information line
    // shows it as text and says so, and the button becomes Copy, which puts the link on the
    // clipboard again and dismisses the banner.
    void showUnopenedLink();
    bool showsUnopenedLink() const { return showsUnopenedLink_; }
    static QString unopenedLinkLine(const QUrl& link);

    // The link a Join button offers for the action: the lesson's safe link in the states that
    // lead into it (prepare, one-minute warning, join, start now), else nothing.
    static std::optional<QUrl> joinLink(const TeachingAction& action);

    FloatingBannerContent content() const { return {action_, currentDate_}; }
    const TeachingAction& action() const { return action_; }
    Date currentDate() const { return currentDate_; }
    // Re-reads the clock and redraws: what the one-second timer does.
    void refreshCurrentDate();
    bool isRefreshing() const { return refreshTimer_.isActive(); }

    // The card within the widget at the fit scale (the animations' cardScale aside).
    QRect cardRect() const;
    // The card's rounded outline at its design size, from (0, 0): what a picture of the card
    // alone keeps.
    static QPainterPath cardShape();
    // The scale the whole banner is drawn at, in (0, 1]; 1 until set.
    double fitScale() const { return fitScale_; }
    void setFitScale(double scale);
    FloatingBannerCloseButton* closeButton() const { return closeButton_; }
    // Null while no Join button is shown.
    FloatingBannerJoinButton* joinButton() const { return joinButton_; }

    // The card is drawn at this scale about its centre: the entry and exit animations.
    double cardScale() const { return cardScale_; }
    void setCardScale(double scale);

    // The fonts of the three lines after shrinking to fit (for checks and diagnostics).
    QFont titleFont() const;
    QFont studentFont() const;
    QFont informationFont() const;
    // The texts as drawn: shrunk to their minimum scale; then a name or link in a line still too
    // long loses its end, while a line of Tavrin's own words shrinks further instead.
    QStringList drawnLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct DrawnLine {
        QFont font;
        QString text;
        double opacity = 1;
    };

    void dismiss();
    void join();
    // A rectangle of the card's own drawing, in widget coordinates at the fit scale.
    QRect placedInWidget(const QRectF& inCard) const;
    void placeButtons();
    // Fits the three lines for the current date and updates what a screen reader says. The
    // lines change at most once a second; painting (every frame of an animation) reuses them.
    void updateTexts();
    // The names and the link the lines may hold: what may be shortened to fit.
    QStringList outsideInput() const;

    TeachingAction action_;
    std::shared_ptr<const DateProviding> clock_;
    Date currentDate_;
    std::function<void()> onDismiss_;
    std::function<void(const QUrl&)> onJoin_;
    double cardScale_ = 1.0;
    double fitScale_ = 1.0;
    bool showsUnopenedLink_ = false;
    QTimer refreshTimer_;
    FloatingBannerCloseButton* closeButton_ = nullptr;
    FloatingBannerJoinButton* joinButton_ = nullptr;
    std::array<DrawnLine, 3> lines_;
};

} // namespace tavrin
