#pragma once

#include "ui/common/WindowOpening.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QScreen;

namespace tavrin {

// Hosts the application's single-instance windows by identifier: the first open() creates the
// window with fresh content, its title and its default size (less where the available area of
// the pointer's screen is smaller), centred inside that area; later ones bring the open window
// to the front and activate it; closing a window deletes it with its content, so the next
// open() starts afresh. The contents come from factories the composition root registers; an
// identifier without one opens an empty window. A window opened for one of its parts is
// scrolled to it, on the turn after it was brought forward.
class WindowPresentation final : public QObject, public WindowOpening {
    Q_OBJECT

public:
    using ContentFactory = std::function<std::unique_ptr<QWidget>()>;

    explicit WindowPresentation(QObject* parent = nullptr);
    ~WindowPresentation() override;

    // The content of every window opened from now on under this identifier.
    void registerContent(const QString& identifier, ContentFactory factory);

    void open(const AppWindow& window) override;

    // The open window of this identifier, or null.
    QWidget* openWindow(const QString& identifier) const;

private:
    QWidget* createWindow(const AppWindow& window);
    static QScreen* screenForNewWindow();
    static void placeInsideScreen(QWidget* window, QSize wanted);
    // Once the decoration is known: moved back inside the available area where it reaches out.
    static void keepInsideScreen(QWidget* window);
    static void bringToFront(QWidget* window);
    // Scrolls the page holding the widget named part to it.
    static void showPart(QWidget* window, const QString& part);

    QHash<QString, ContentFactory> factories_;
    QHash<QString, QPointer<QWidget>> windows_;
};

} // namespace tavrin
