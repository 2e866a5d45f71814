#include "ui/tray/BellPanel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace tavrin {

BellPanel::BellPanel(std::unique_ptr<QWidget> content, QWidget* parent)
    : QFrame(parent, Qt::Window) {
    setObjectName(QStringLiteral("bellPanel"));
    setWindowTitle(windowTitleText);
    setAccessibleName(windowTitleText);
    // The same frame in both modes, so the size measured before a mode change stays right.
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content.release());
}

void BellPanel::showAsPopup(Placement placement) {
    setMode(Qt::Popup | Qt::FramelessWindowHint);
    placement_ = std::move(placement);
    move(placement_(size()));
    show();
    activateWindow();
}

void BellPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (isPopup() && placement_)
        move(placement_(size()));
}

void BellPanel::showAsWindow() {
    setMode(Qt::Window);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QString BellPanel::titleFor(const QString& menuTitle) {
    if (menuTitle.isEmpty() || menuTitle == windowTitleText)
        return windowTitleText;
    return menuTitle + QStringLiteral(" \u2013 ") + windowTitleText;
}

void BellPanel::showMenuTitle(const QString& menuTitle) {
    setWindowTitle(titleFor(menuTitle));
}

bool BellPanel::isPopup() const {
    return windowType() == Qt::Popup;
}

void BellPanel::setMode(Qt::WindowFlags flags) {
    // Qt adds hints of its own to the flags; the type is what tells the two modes apart.
    if (windowType() == (flags & Qt::WindowType_Mask))
        return;
    // Changing the flags hides the window; it is shown again by the caller.
    setWindowFlags(flags);
}

void BellPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void BellPanel::changeEvent(QEvent* event) {
    // A popup that another window took the focus from has done its job.
    if (event->type() == QEvent::ActivationChange && isPopup() && isVisible() && !isActiveWindow())
        close();
    QFrame::changeEvent(event);
}

} // namespace tavrin
