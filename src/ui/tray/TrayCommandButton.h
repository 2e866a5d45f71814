#pragma once

#include <QPushButton>

namespace tavrin {

// A command row of the bell panel: flat like a menu item, with its shortcut (if any) at the
// right. As in a menu, one row is highlighted: the one with the keyboard focus, which the pointer
// moves to the row it enters, so that the mouse and the keys never light two rows. Return, Enter
// and Space run it; Up and Down move to the neighbouring rows.
class TrayCommandButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TrayCommandButton(const QString& label, const QString& shortcutText = QString(),
                               QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Drawn in the selection colour: pressed, or the row its window gives the keyboard focus.
    bool isHighlighted() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QString shortcutText_;
};

} // namespace tavrin
