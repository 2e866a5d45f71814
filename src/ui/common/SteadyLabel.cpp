#include "ui/common/SteadyLabel.h"

#include <QEvent>

namespace tavrin {

SteadyLabel::SteadyLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    holdSizeHint();
}

void SteadyLabel::showText(const QString& text) {
    if (text == this->text())
        return;
    // Held at its size, the label's own request for a new layout stops at it.
    setText(text);
    holdSizeHint();
}

void SteadyLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::ApplicationFontChange ||
        type == QEvent::StyleChange)
        holdSizeHint();
}

void SteadyLabel::holdSizeHint() {
    const QSize hint = sizeHint();
    if (minimumSize() != hint || maximumSize() != hint)
        setFixedSize(hint);
}

} // namespace tavrin
