/*
 * Draws a row of page marks and remembers which page is current. sizeHint() and capsules() have to
 * agree on the geometry, as one reserves the room and the other places the marks that paintEvent()
 * fills.
 */
#include "ui/windows/SetupPageIndicator.h"

#include "ui/common/SystemStyle.h"

#include <QPainter>

namespace tavrin {

SetupPageIndicator::SetupPageIndicator(int pageCount, QWidget* parent)
    : QWidget(parent)
    , pageCount_(pageCount) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SetupPageIndicator::setCurrent(int page) {
    current_ = page;
    // Pages count from 0, people from 1: page 0 of 5 is announced as "Page 1 of 5".
    setAccessibleName(tr("Page %1 of %2").arg(page + 1).arg(pageCount_));
    update();
}

QList<QRect> SetupPageIndicator::capsules() const {
    QList<QRect> rects;
    int x = 0;
    for (int page = 0; page < pageCount_; ++page) {
        const int width = page == current_ ? currentWidth : otherWidth;
        rects << QRect(x, 0, width, capsuleHeight);
        x += width + spacing;
    }
    return rects;
}

QSize SetupPageIndicator::sizeHint() const {
    // One wide capsule plus a gap and a dot for each other page: five pages need 26 + 4 * (8 + 8)
    // = 90, whichever is current.
    return {currentWidth + (pageCount_ - 1) * (otherWidth + spacing), capsuleHeight};
}

void SetupPageIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor other = SystemStyle::secondary(*this);
    other.setAlphaF(0.25f);
    const QList<QRect> rects = capsules();
    for (int page = 0; page < rects.size(); ++page) {
        painter.setBrush(page == current_ ? SystemStyle::accent(*this) : other);
        painter.drawRoundedRect(rects[page], capsuleHeight / 2.0, capsuleHeight / 2.0);
    }
}

} // namespace tavrin
