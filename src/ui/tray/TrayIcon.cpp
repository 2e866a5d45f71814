#include "ui/tray/TrayIcon.h"

#include "monitoring/LessonMonitor.h"
#include "ui/common/CalendarFailureText.h"
#include "ui/common/SymbolImage.h"
#include "ui/tray/TrayCommand.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace tavrin {

namespace {

const QColor rimColor(0x2b, 0x2b, 0x2b);
const QColor bellColor(0xf4, 0xf4, 0xf4);
const QColor warningColor(0xff, 0xb0, 0x20);
// The badge's side, as a share of the icon's.
constexpr double badgeShare = 0.62;

// Fills the symbol's outline, scaled from its 100 x 100 box into box, over its rim.
void paintWithRim(QPainter& painter, const QString& symbol, const QRectF& box, double rim,
                  const QColor& fill) {
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(box.width() / 100.0, box.height() / 100.0);
    const QPainterPath shape = transform.map(SymbolImage::path(symbol));
    QPainterPathStroker stroker;
    stroker.setWidth(2 * rim);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.fillPath(stroker.createStroke(shape).united(shape), rimColor);
    painter.fillPath(shape, fill);
}

} // namespace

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
    showState(driver);
    icon_.setContextMenu(&menu_);
    connect(&driver, &LessonMonitor::menuTitleChanged, this,
            [this, &driver] { showState(driver); });
    connect(&driver, &LessonMonitor::failingCalendarsChanged, this,
            [this, &driver] { showState(driver); });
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

void TrayIcon::showState(const LessonMonitor& driver) {
    const CalendarFailureText failing(driver.failingCalendars());
    // Drawn again, and sent to the tray host, only when the badge comes or goes.
    if (showsWarning_ != !failing.isEmpty()) {
        showsWarning_ = !failing.isEmpty();
        icon_.setIcon(showsWarning_ ? bellWithWarningIcon() : bellIcon());
    }
    // The title first: the host shows the tooltip as one title, Qt's own tooltip takes it for
    // markup only when its first line looks like some.
    // Each change is sent to the tray host: an unchanged tooltip is not set again.
    if (const QString tip =
            failing.isEmpty() ? driver.menuTitle() : driver.menuTitle() + u'\n' + failing.line();
        icon_.toolTip() != tip)
        icon_.setToolTip(tip);
}

QIcon TrayIcon::bellIcon() {
    return drawnBell(false);
}

QIcon TrayIcon::bellWithWarningIcon() {
    return drawnBell(true);
}

QIcon TrayIcon::drawnBell(bool withWarning) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset so that the rim stays inside the pixmap.
        const double rim = std::max(1.0, size / 16.0);
        paintWithRim(painter, QStringLiteral("bell.fill"),
                     QRectF(rim, rim, size - 2 * rim, size - 2 * rim), rim, bellColor);
        if (withWarning) {
            // The triangle itself, not its 100 x 100 box, ends a rim away from the corner.
            const QString warning = QStringLiteral("exclamationmark.triangle.fill");
            const QRectF outline = SymbolImage::path(warning).boundingRect();
            const double badge = size * badgeShare;
            const double scale = badge / 100.0;
            const QRectF box(size - rim - outline.right() * scale,
                             size - rim - outline.bottom() * scale, badge, badge);
            paintWithRim(painter, warning, box, rim, warningColor);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
