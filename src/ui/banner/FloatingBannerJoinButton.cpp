/*
 * Sets the text, tooltip and accessible strings of a button that paints nothing itself, and later
 * switches them from joining to copying.
 */
#include "ui/banner/FloatingBannerJoinButton.h"

#include "model/JoinLink.h"

namespace tavrin {

FloatingBannerJoinButton::FloatingBannerJoinButton(QUrl link, QWidget* parent)
    : QAbstractButton(parent)
    , link_(std::move(link)) {
    setText(label());
    setToolTip(JoinLink::destinationText(link_));
    setAccessibleName(label());
    setAccessibleDescription(JoinLink::destinationText(link_));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void FloatingBannerJoinButton::showCopy() {
    setText(copyLabel());
    setAccessibleName(tr("Copy link"));
    setToolTip(link_.toString(QUrl::FullyEncoded));
    // toolTip() returns the full link only once setToolTip has run, so this line stays after it.
    setAccessibleDescription(toolTip());
}

void FloatingBannerJoinButton::paintEvent(QPaintEvent*) {}

} // namespace tavrin
