#pragma once

#include <QFrame>
#include <memory>

namespace tavrin {

// The container of the bell panel's content. Where a tray exists it opens as a popup beside the
// icon (no task-bar entry) and closes on Escape, on an outside click and when it loses focus;
// where none exists it is an ordinary small window, titled after the driver's label, that
// closing only hides.
class BellPanel final : public QFrame {
    Q_OBJECT

public:
    static inline const QString windowTitleText = QStringLiteral("Tavrin");

    explicit BellPanel(std::unique_ptr<QWidget> content, QWidget* parent = nullptr);

    // Opens as a popup with its top-left corner at this point (screen coordinates).
    void showAsPopup(QPoint topLeft);
    // Opens, or brings to the front, as an ordinary window.
    void showAsWindow();
    // The window's title for the driver's menuTitle: "Prepare – Tavrin", or "Tavrin" alone
    // when the label is the application's name. A task bar shows the state with it.
    void showMenuTitle(const QString& menuTitle);
    static QString titleFor(const QString& menuTitle);
    bool isPopup() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setMode(Qt::WindowFlags flags);
};

} // namespace tavrin
