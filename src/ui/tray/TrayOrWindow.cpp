/*
 * Switches between a tray icon and a plain panel window as the answer of the tray host probe
 * changes. start() makes the first choice; after that the driver's ticks lead to checkTray(),
 * which acts only when the answer disagrees with usesTray_. One panel serves both ways, as a popup
 * or as a window.
 */
#include "ui/tray/TrayOrWindow.h"

#include "monitoring/LessonMonitor.h"
#include "ui/tray/PopupPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace tavrin {

TrayOrWindow::TrayOrWindow(LessonMonitor& driver, std::unique_ptr<QWidget> panelContent,
                           WindowOpening& windows, std::function<void()> quit,
                           TrayHostProbe trayHost, std::shared_ptr<DebugLogService> logger,
                           std::shared_ptr<const DateProviding> clock,
                           std::shared_ptr<TrayLabelShowing> trayLabel, QObject* parent)
    : QObject(parent)
    , panel_(std::make_unique<BellPanel>(std::move(panelContent)))
    , makeTrayIcon_(
          [this, &driver, &windows, quit = std::move(quit), trayLabel = std::move(trayLabel)] {
              // quit and trayLabel are copied into the icon, so the factory keeps its own. driver
              // and windows are held by reference and must outlive this object.
              return std::make_unique<TrayIcon>(
                  driver, windows, quit, [this](std::optional<QRect> icon) { openPanelAt(icon); },
                  trayLabel);
          })
    , logger_(std::move(logger))
    , clock_(std::move(clock))
    , trayHost_(std::move(trayHost)) {
    // The task bar shows the state as the panel window's title.
    panel_->showMenuTitle(driver.menuTitle());
    connect(&driver, &LessonMonitor::menuTitleChanged, panel_.get(),
            [this, &driver] { panel_->showMenuTitle(driver.menuTitle()); });
    connect(&driver, &LessonMonitor::ticked, this, [this] {
        // With trayCheckTicks at 2, the first tick counts to 1 and returns; the second reaches 2,
        // resets the count and looks.
        if (++ticksSinceTrayCheck_ < trayCheckTicks)
            return;
        ticksSinceTrayCheck_ = 0;
        checkTray();
    });
}

void TrayOrWindow::start() {
    if (started_)
        return;
    started_ = true;
    if (const std::optional<QString> host = trayHost_())
        useTray(*host);
    else
        useWindow(QStringLiteral("no tray host, panel shown as a window"));
}

void TrayOrWindow::showPanel() {
    // Settles tray or window if that has not happened yet. Without a host this already shows the
    // window, and the branch below then only brings it to the front.
    start();
    if (panel_->isVisible()) {
        panel_->raise();
        panel_->activateWindow();
        return;
    }
    if (!usesTray_) {
        panel_->showAsWindow();
        return;
    }
    // trayIcon_ is not null here, because useTray() sets usesTray_ and makes the icon together. An
    // empty rectangle means that the tray does not tell where the icon is.
    const QRect icon = trayIcon_->systemTrayIcon().geometry();
    openPanelAt(icon.isEmpty() ? std::nullopt : std::optional<QRect>(icon));
}

void TrayOrWindow::openPanelAt(std::optional<QRect> icon) {
    // A second click on the icon closes the open popup, as a menu would.
    if (panel_->isVisible() && panel_->isPopup()) {
        panel_->close();
        return;
    }
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(icon ? icon->center() : pointer);
    // screenAt() gives null for a point outside every screen. If there is no primary screen
    // either, the available area below is an empty rectangle.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    panel_->adjustSize();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The place depends on the popup's size, so it is worked out in a callback that receives the
    // size.
    panel_->showAsPopup([icon, pointer, available](QSize size) {
        return PopupPlacement::topLeft(size, icon, pointer, available);
    });
    // The position is read back from the panel, so the log tells where it is, not where it was
    // asked to go.
    log(QStringLiteral("panel opened at=(%1, %2) icon=%3")
            .arg(panel_->x())
            .arg(panel_->y())
            .arg(icon ? QStringLiteral("(%1, %2, %3, %4)")
                            .arg(icon->x())
                            .arg(icon->y())
                            .arg(icon->width())
                            .arg(icon->height())
                      : QStringLiteral("none")));
}

void TrayOrWindow::checkTray() {
    if (!started_)
        return;
    const std::optional<QString> host = trayHost_();
    // When the answer matches the present way nothing happens, so a repeated check does not reopen
    // a window that the teacher has closed.
    if (host && !usesTray_)
        useTray(*host);
    else if (!host && usesTray_)
        useWindow(QStringLiteral("tray host gone, panel shown as a window"));
}

void TrayOrWindow::trayHostRestarted() {
    // In window mode there may be no icon yet; a host that appears is taken by checkTray().
    if (!usesTray_)
        return;
    trayIcon_->showAgain();
    log(QStringLiteral("tray host restarted, tray icon shown again"));
}

void TrayOrWindow::useTray(const QString& host) {
    usesTray_ = true;
    // Made once and kept, so a host that comes back gets the same icon through show().
    if (!trayIcon_)
        trayIcon_ = makeTrayIcon_();
    trayIcon_->show();
    log(QStringLiteral("tray icon shown host=") + host);
}

void TrayOrWindow::useWindow(const QString& reason) {
    usesTray_ = false;
    panel_->showAsWindow();
    log(reason);
}

void TrayOrWindow::log(const QString& message) {
    logger_->log(message, clock_->now());
}

} // namespace tavrin
