#include "ui/tray/TrayIcon.h"

#include "monitoring/LessonMonitor.h"
#include "ui/common/SymbolImage.h"
#include "ui/tray/TrayCommand.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace tavrin {

TrayIcon::TrayIcon(LessonMonitor& driver, WindowOpening& windows, std::function<void()> quit,
                   std::function<void(std::optional<QRect>)> onOpenPanel, QObject* parent)
    : QObject(parent)
    , openPanel_(std::move(onOpenPanel)) {
    QAction* open = menu_.addAction(openLabel, this, &TrayIcon::openPanel);
    menu_.setDefaultAction(open);
    menu_.addSeparator();
    for (const TrayCommand& command : trayCommands()) {
        QAction* action = menu_.addAction(
            command.label, this, [&driver, &windows, run = command.run] { run(driver, windows); });
        if (command.currentLabel) {
            const auto follow = [action, &driver, currentLabel = command.currentLabel] {
                const auto shown = currentLabel(driver).value_or(TrayCommand::Shown());
                // A name is plain text: an ampersand in it marks no shortcut.
                action->setText(QString(shown.label).replace(u'&', QStringLiteral("&&")));
                action->setToolTip(shown.toolTip);
                action->setVisible(!shown.label.isEmpty());
            };
            connect(&driver, &LessonMonitor::currentActionChanged, action, follow);
            follow();
        }
    }
    menu_.addSeparator();
    QAction* quitAction = menu_.addAction(quitCommandLabel, this, std::move(quit));
    quitAction->setShortcut(quitShortcut());
    menu_.setAccessibleName(QStringLiteral("Tavrin"));

    icon_.setIcon(bellIcon());
    icon_.setToolTip(driver.menuTitle());
    icon_.setContextMenu(&menu_);
    connect(&driver, &LessonMonitor::menuTitleChanged, this,
            [this, &driver] { icon_.setToolTip(driver.menuTitle()); });
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason != QSystemTrayIcon::Context)
                    openPanel();
            });
}

void TrayIcon::showAgain() {
    icon_.hide();
    icon_.show();
}

void TrayIcon::openPanel() {
    const QRect geometry = icon_.geometry();
    openPanel_(geometry.isEmpty() ? std::nullopt : std::optional<QRect>(geometry));
}

QIcon TrayIcon::bellIcon() {
    const QString symbol = QStringLiteral("bell.fill");
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The symbol's 100 x 100 outline, inset so the rim stays inside the pixmap.
        const double rim = std::max(1.0, size / 16.0);
        const double scale = (size - 2 * rim) / 100.0;
        QTransform transform;
        transform.translate(rim, rim);
        transform.scale(scale, scale);
        const QPainterPath bell = transform.map(SymbolImage::path(symbol));
        QPainterPathStroker stroker;
        stroker.setWidth(2 * rim);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.fillPath(stroker.createStroke(bell).united(bell), QColor(0x2b, 0x2b, 0x2b));
        painter.fillPath(bell, QColor(0xf4, 0xf4, 0xf4));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
