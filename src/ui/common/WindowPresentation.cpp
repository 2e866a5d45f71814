/*
 * Keeps at most one window per identifier and fills it with the content its registered factory
 * makes. Opening looks for a live window first; only without one is a host created, placed on the
 * screen and shown. Placement takes two steps: an estimate of the decoration before showing, then
 * a correction from the real frame on a later turn of the event loop, after which the wanted part
 * is scrolled into view.
 */
#include "ui/common/WindowPresentation.h"

#include "ui/common/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

WindowPresentation::WindowPresentation(QObject* parent)
    : QObject(parent) {}

WindowPresentation::~WindowPresentation() {
    for (const QPointer<QWidget>& window : std::as_const(windows_))
        delete window.data();
}

// A second registration for the same identifier replaces the first; windows already open keep
// their content.
void WindowPresentation::registerContent(const QString& identifier, ContentFactory factory) {
    factories_.insert(identifier, std::move(factory));
}

void WindowPresentation::open(const AppWindow& window) {
    QWidget* shown = openWindow(window.identifier);
    const bool created = !shown;
    if (created) {
        shown = createWindow(window);
        windows_.insert(window.identifier, shown);
        placeInsideScreen(shown, window.defaultSize);
        shown->show();
    }
    bringToFront(shown);
    // Once more on the next turn of the event loop, when the window system has mapped a newly
    // created window and will let it be activated, has laid out its content, and tells how large
    // its decoration is.
    QTimer::singleShot(0, shown, [shown, created, part = window.part] {
        // The window is the timer's context object, so this does not run if it was deleted
        // meanwhile.
        bringToFront(shown);
        // A window that was already open stays where the teacher moved it.
        if (created)
            keepInsideScreen(shown);
        showPart(shown, part);
    });
}

QScreen* WindowPresentation::screenForNewWindow() {
    // Null when the pointer lies on no screen.
    if (QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos()))
        return underPointer;
    return QGuiApplication::primaryScreen();
}

void WindowPresentation::placeInsideScreen(QWidget* window, QSize wanted) {
    QScreen* screen = screenForNewWindow();
    if (!screen)
        return;
    // The larger of the set minimum and the layout's own, in each dimension.
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    // On a free area of 1280 x 800, a wanted 1000 x 900 with a smaller minimum becomes a client
    // area of 1000 x 760 at (140, 36), leaving 36 above for the title bar and 4 below.
    window->setGeometry(WindowPlacement::placed(wanted, minimum, screen->availableGeometry()));
}

void WindowPresentation::keepInsideScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect inside = WindowPlacement::keptInside(frame, screen->availableGeometry());
    // move() positions the frame, not the client area, so the corner needs no allowance for the
    // decoration.
    if (inside != frame)
        window->move(inside.topLeft());
}

void WindowPresentation::showPart(QWidget* window, const QString& part) {
    if (part.isEmpty())
        return;
    // The part is the object name of a widget inside the content; an unknown name leaves the page
    // unscrolled.
    QWidget* target = window->findChild<QWidget*>(part);
    if (!target)
        return;
    for (QWidget* parent = target->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent)) {
            // Its top at the top of the page, as far as the page scrolls.
            area->verticalScrollBar()->setValue(target->mapTo(area->widget(), QPoint()).y());
            return;
        }
    }
}

QWidget* WindowPresentation::openWindow(const QString& identifier) const {
    // Null both for an identifier never opened and for a window since deleted, as the QPointer
    // clears itself.
    return windows_.value(identifier).data();
}

QWidget* WindowPresentation::createWindow(const AppWindow& window) {
    auto* host = new QWidget;
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setWindowTitle(window.title);
    host->setAccessibleName(window.title);
    host->setObjectName(window.identifier);
    host->resize(window.defaultSize);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a factory, or when it returns null, the window opens empty. Once in the layout, the
    // content belongs to the host.
    if (const auto factory = factories_.constFind(window.identifier); factory != factories_.cend())
        if (std::unique_ptr<QWidget> content = (*factory)())
            layout->addWidget(content.release());
    // A closed window is gone; forget it so the next open() creates a fresh one.
    connect(host, &QObject::destroyed, this, [this, identifier = window.identifier] {
        // The closed window's pointer is already null here; a live one belongs to a newer window
        // and stays.
        if (!windows_.value(identifier))
            windows_.remove(identifier);
    });
    return host;
}

void WindowPresentation::bringToFront(QWidget* window) {
    // Clears only the minimized flag, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

} // namespace tavrin
