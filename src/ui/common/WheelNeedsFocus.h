#pragma once

#include <QObject>

class QWidget;

namespace tavrin {

// Keeps the mouse wheel from changing a value the teacher did not pick: a closed combo box, a
// spin box or a date and time field takes the wheel only while it has the keyboard focus (a
// click or Tab gives it that; the wheel itself no longer does). Otherwise the wheel goes to the
// scroll area around it, which scrolls the page.
class WheelNeedsFocus final : public QObject {
    Q_OBJECT

public:
    // Guards every combo box and spin box (date and time fields included) inside root as it is
    // now.
    static void applyTo(QWidget* root);
    // Guards one control, for one made after applyTo. The guard lives as long as the control.
    static void guard(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QWidget* control);
};

} // namespace tavrin
