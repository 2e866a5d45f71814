/*
 * Lays items out in rows from left to right, starting a new row when the next item would not fit.
 * arrange does the work for both heightForWidth, which only wants the height, and setGeometry,
 * which also moves the items, so the two agree on where rows break.
 */
#include "ui/common/FlowLayout.h"

#include <algorithm>

namespace tavrin {

FlowLayout::FlowLayout(int spacing, QWidget* parent)
    : QLayout(parent) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items until takeAt hands one to the caller.
FlowLayout::~FlowLayout() {
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

// Qt walks a layout's items until it gets null, so an index out of range must return null.
QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// An item can have a row to itself, so the largest single minimum is enough, not the sum.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

QSize FlowLayout::sizeHint() const {
    // All in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The rows first, each as many items as fit (at least one); then each row placed, its items
    // centred on its height.
    QList<QList<QLayoutItem*>> rows{{}};
    int x = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        // With an area 250 wide, spacing 10 and items 100 wide, two items reach 210 and the third
        // would reach 320, so it starts a new row. An item wider than the area still gets a row,
        // as an empty row accepts anything.
        if (!rows.back().isEmpty() && x + spacing() + width > area.width()) {
            rows.emplace_back();
            x = 0;
        }
        x += (rows.back().isEmpty() ? 0 : spacing()) + width;
        rows.back().append(item);
    }
    int y = area.top();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            y += spacing();
        int height = 0;
        for (const QLayoutItem* item : rows[i])
            height = std::max(height, item->sizeHint().height());
        int left = area.left();
        for (QLayoutItem* item : rows[i]) {
            // An item wider than the area is narrowed to it here.
            const QSize size = item->sizeHint().boundedTo(QSize(area.width(), height));
            if (place)
                item->setGeometry(QRect(QPoint(left, y + (height - size.height()) / 2), size));
            left += size.width() + spacing();
        }
        y += height;
    }
    // Without visible items the single empty row adds nothing, leaving just the margins.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace tavrin
