#pragma once

#include <QPushButton>

namespace tavrin {

// A command row of the bell panel: flat like a menu item, highlighted under the pointer and
// while it has the keyboard focus, with its shortcut (if any) at the right. Return, Enter and
// Space run it; Up and Down move to the neighbouring rows.
class TrayCommandButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TrayCommandButton(const QString& label, const QString& shortcutText = QString(),
                               QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString shortcutText_;
    bool hovered_ = false;
};

} // namespace tavrin
