#pragma once

#include <QFrame>
#include <functional>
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

    // Where a popup of a size has its top-left corner (screen coordinates).
    using Placement = std::function<QPoint(QSize)>;
    // Opens as a popup placed by placement, and placed again whenever its size changes (its
    // list follows the lessons shown once it is up).
    void showAsPopup(Placement placement);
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
    void resizeEvent(QResizeEvent* event) override;

private:
    void setMode(Qt::WindowFlags flags);

    Placement placement_;
};

} // namespace tavrin
