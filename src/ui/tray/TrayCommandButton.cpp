#include "ui/tray/TrayCommandButton.h"

#include "ui/common/SemanticColors.h"
#include "ui/common/TextStyles.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 4;
constexpr double cornerRadius = 5;

} // namespace

TrayCommandButton::TrayCommandButton(const QString& label, const QString& shortcutText,
                                     QWidget* parent)
    : QPushButton(label, parent)
    , shortcutText_(shortcutText) {
    setFlat(true);
    setFont(TextStyles::body());
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TrayCommandButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // A label 80 pixels wide asks for 80 + 16 = 96; a shortcut 30 pixels wide adds a gap of 24 and
    // itself, giving 150.
    int width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding;
    if (!shortcutText_.isEmpty())
        width += 24 + metrics.horizontalAdvance(shortcutText_);
    return {width, metrics.height() + 2 * verticalPadding};
}

void TrayCommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& palette = this->palette();
    const bool highlighted = isHighlighted();
    if (highlighted) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, palette.color(QPalette::Highlight));
    }
    const QRect textArea = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    painter.setPen(highlighted ? palette.color(QPalette::HighlightedText)
                               : SemanticColors::primary(palette));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!shortcutText_.isEmpty()) {
        painter.setPen(highlighted ? palette.color(QPalette::HighlightedText)
                                   : SemanticColors::secondary(palette));
        painter.drawText(textArea, Qt::AlignRight | Qt::AlignVCenter, shortcutText_);
    }
}

void TrayCommandButton::keyPressEvent(QKeyEvent* event) {
    // Up and Down follow the window's tab order, so the rows must be neighbours there. Space
    // reaches the base class, which clicks on key release.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    case Qt::Key_Down:
        focusNextChild();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

bool TrayCommandButton::isHighlighted() const {
    // The window's focus row, also while the window is not the active one (the tray-less panel
    // window behind another), where the pointer still moves it.
    return isDown() || window()->focusWidget() == this;
}

void TrayCommandButton::enterEvent(QEnterEvent* event) {
    // The focus follows the pointer; the row it leaves loses its highlight with it (in a window
    // that is not active no focus events tell that row to redraw).
    QWidget* previous = window()->focusWidget();
    setFocus(Qt::MouseFocusReason);
    if (previous && previous != this)
        previous->update();
    update();
    QPushButton::enterEvent(event);
}

} // namespace tavrin
