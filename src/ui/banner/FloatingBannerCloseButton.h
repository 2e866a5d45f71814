#pragma once

#include <QAbstractButton>

namespace tavrin {

// The banner's close button as the window system sees it: a round hit area with its tooltip
// and accessible name. The banner paints it, so that it scales with the card while animating.
class FloatingBannerCloseButton : public QAbstractButton {
    Q_OBJECT

public:
    static QString label() { return tr("Close reminder"); }

    explicit FloatingBannerCloseButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Only the circle takes clicks; a click beside it belongs to the card.
    bool hitButton(const QPoint& position) const override;
};

} // namespace tavrin
