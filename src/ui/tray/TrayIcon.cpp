#include "ui/tray/TrayIcon.h"

#include "monitoring/LessonMonitor.h"
#include "ui/common/CalendarFailureText.h"
#include "ui/common/SymbolImage.h"
#include "ui/tray/TrayCommand.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

namespace tavrin {

namespace {

const QColor rimColor(0x2b, 0x2b, 0x2b);
const QColor bellColor(0xf4, 0xf4, 0xf4);
const QColor warningColor(0xff, 0xb0, 0x20);
// The warning badge's side, as a share of the icon's; beside a state badge it moves up and
// takes less.
constexpr double badgeShare = 0.62;
constexpr double warningBesideStateShare = 0.5;
// The state badge's height, as a share of the icon's, and the bell's size beside it.
constexpr double stateBadgeShare = 0.62;
constexpr double bellBesideStateShare = 0.8;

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

// The state badge: a rounded pill in the lower right corner with its text in white, in a light
// rim so that a dark pill stands out on a dark panel too.
void paintStateBadge(QPainter& painter, const TrayIconFace& face, int size, double rim) {
    const double height = std::round(size * stateBadgeShare);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, int(std::round(height * 0.82))));
    // The text's own height: digits have no descenders.
    while (font.pixelSize() > 6 &&
           QFontMetricsF(font).horizontalAdvance(face.text) > size - 2 * rim - 2)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    const double width = std::min<double>(
        size, std::max(height, metrics.horizontalAdvance(face.text) + 2 * rim + 2));
    const QRectF pill(size - width, size - height, width, height);
    const double radius = height / 2;
    QPainterPath outline;
    outline.addRoundedRect(pill, radius, radius);
    painter.fillPath(outline, bellColor);
    QPainterPath inside;
    inside.addRoundedRect(pill.adjusted(rim, rim, -rim, -rim), radius - rim, radius - rim);
    painter.fillPath(inside, face.fill());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, face.text);
}

} // namespace

TrayIcon::TrayIcon(LessonMonitor& driver, WindowOpening& windows, std::function<void()> quit,
                   std::function<void(std::optional<QRect>)> onOpenPanel,
                   std::shared_ptr<TrayLabelShowing> label, QObject* parent)
    : QObject(parent)
    , openPanel_(std::move(onOpenPanel))
    , label_(std::move(label)) {
    QAction* open = menu_.addAction(openLabel(), this, &TrayIcon::openPanel);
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
    QAction* quitAction = menu_.addAction(quitCommandLabel(), this, std::move(quit));
    quitAction->setShortcut(quitShortcut());
    menu_.setAccessibleName(QStringLiteral("Tavrin"));

    showState(driver);
    icon_.setContextMenu(&menu_);
    // The action is published on every tick; the icon is drawn again only when its face changes.
    connect(&driver, &LessonMonitor::currentActionChanged, this,
            [this, &driver] { showState(driver); });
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

void TrayIcon::show() {
    icon_.show();
    labelAgain();
}

void TrayIcon::showAgain() {
    icon_.hide();
    icon_.show();
    labelAgain();
}

void TrayIcon::labelAgain() {
    if (label_ && !labelText_.isEmpty())
        label_->showLabel(labelText_);
}

void TrayIcon::openPanel() {
    const QRect geometry = icon_.geometry();
    // An empty rectangle means the position is unknown, and the panel opener must cope without
    // one.
    openPanel_(geometry.isEmpty() ? std::nullopt : std::optional<QRect>(geometry));
}

void TrayIcon::showState(const LessonMonitor& driver) {
    const CalendarFailureText failing(driver.failingCalendars());
    const TrayIconFace face =
        TrayIconFace::of(driver.currentAction(), driver.dateProvider()->now());
    // Drawn again, and sent to the tray host, only when the badges change.
    if (!shownIcon_ || face != face_ || showsWarning_ != !failing.isEmpty()) {
        shownIcon_ = true;
        face_ = face;
        showsWarning_ = !failing.isEmpty();
        icon_.setIcon(drawnIcon(face_, showsWarning_));
    }
    // The title first: the host shows the tooltip as one title, Qt's own tooltip takes it for
    // markup only when its first line looks like some.
    const QString toolTip =
        failing.isEmpty() ? driver.menuTitle() : driver.menuTitle() + u'\n' + failing.line();
    if (icon_.toolTip() != toolTip)
        icon_.setToolTip(toolTip);
    // Beside the bell the application's own name says nothing.
    const QString label =
        driver.menuTitle() == QStringLiteral("Tavrin") ? QString() : driver.menuTitle();
    if (label != labelText_) {
        labelText_ = label;
        // An icon not shown yet gets it when it is.
        if (label_ && icon_.isVisible())
            label_->showLabel(labelText_);
    }
}

QIcon TrayIcon::bellIcon() {
    return drawnIcon(TrayIconFace(), false);
}

QIcon TrayIcon::bellWithWarningIcon() {
    return drawnIcon(TrayIconFace(), true);
}

QIcon TrayIcon::drawnIcon(const TrayIconFace& face, bool withWarning) {
    const bool withState = face.tone != TrayIconFace::Tone::none;
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Inset so that the rim stays inside the pixmap.
        const double rim = std::max(1.0, size / 16.0);
        // Beside a badge the bell moves up and left, so that both stay recognisable.
        const double bell = withState ? size * bellBesideStateShare : size - 2 * rim;
        paintWithRim(painter, QStringLiteral("bell.fill"), QRectF(rim, rim, bell, bell), rim,
                     bellColor);
        if (withState)
            paintStateBadge(painter, face, size, rim);
        if (withWarning) {
            // The triangle itself, not its 100 x 100 box, ends a rim away from the corner: the
            // lower right one, or the upper right one above a state badge.
            const QString warning = QStringLiteral("exclamationmark.triangle.fill");
            const QRectF outline = SymbolImage::path(warning).boundingRect();
            const double badge = size * (withState ? warningBesideStateShare : badgeShare);
            const double scale = badge / 100.0;
            const double top =
                withState ? rim - outline.top() * scale : size - rim - outline.bottom() * scale;
            const QRectF box(size - rim - outline.right() * scale, top, badge, badge);
            paintWithRim(painter, warning, box, rim, warningColor);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
