#include "ui/common/WheelNeedsFocus.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tavrin {

WheelNeedsFocus::WheelNeedsFocus(QWidget* control)
    : QObject(control) {
    control->installEventFilter(this);
}

void WheelNeedsFocus::applyTo(QWidget* root) {
    for (QComboBox* box : root->findChildren<QComboBox*>())
        guard(box);
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>())
        guard(box);
}

void WheelNeedsFocus::guard(QWidget* control) {
    // Qt's default for these controls, Qt::WheelFocus, lets the wheel take the focus first.
    control->setFocusPolicy(Qt::StrongFocus);
    if (!control->findChild<WheelNeedsFocus*>(QString(), Qt::FindDirectChildrenOnly))
        new WheelNeedsFocus(control);
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* control = static_cast<QWidget*>(watched);
    if (control->hasFocus())
        return false;
    // The page around the control scrolls instead.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<QAbstractScrollArea*>(parent)) {
            QCoreApplication::sendEvent(page->viewport(), event);
            return true;
        }
    }
    // Not delivered and not accepted: Qt hands a wheel turned by the teacher to the parents.
    event->ignore();
    return true;
}

} // namespace tavrin
