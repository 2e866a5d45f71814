/*
 * Derives fonts from the application font and colours from a widget's palette, then applies them
 * to labels, buttons and symbol pixmaps. styleLabel() combines font() and secondary(), while
 * symbol() draws through SymbolImage. Colours put into a label's palette, a style sheet or a
 * pixmap are those of the moment of the call, so a later theme change needs another call.
 */
#include "ui/common/SystemStyle.h"

#include "ui/common/SymbolImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace tavrin {

namespace {

// Point sizes of the styles for a 13-point body text; scaled to the desktop's font.
double nominalSize(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle:
        return 26;
    case TextStyle::title:
        return 22;
    case TextStyle::title3:
        return 15;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::caption:
        return 10;
    }
    return 13;
}

} // namespace

QFont SystemStyle::font(TextStyle style, QFont::Weight weight) {
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 points, so 10 stands in as the base.
    const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    // With a 10-point base, largeTitle becomes 10 * 26 / 13 = 20 points and body stays at 10.
    font.setPointSizeF(base * nominalSize(style) / 13);
    // Normal is also the default argument, so a headline asked for in Normal comes out DemiBold;
    // other weights are kept.
    font.setWeight(style == TextStyle::headline && weight == QFont::Normal ? QFont::DemiBold
                                                                           : weight);
    return font;
}

QColor SystemStyle::accent(const QWidget& widget) {
    return widget.palette().color(QPalette::Highlight);
}

QColor SystemStyle::secondary(const QWidget& widget) {
    return widget.palette().color(QPalette::PlaceholderText);
}

void SystemStyle::styleLabel(QLabel& label, TextStyle style, QFont::Weight weight, bool secondary) {
    label.setFont(font(style, weight));
    if (secondary) {
        QPalette palette = label.palette();
        // The class name is needed here because the bool parameter hides the function secondary().
        palette.setColor(QPalette::WindowText, SystemStyle::secondary(label));
        label.setPalette(palette);
    }
}

void SystemStyle::makeProminent(QAbstractButton& button) {
    const QPalette palette = button.palette();
    // name() writes colours as #rrggbb, without alpha. The focus border uses the text colour,
    // which stands out against the highlight fill.
    button.setStyleSheet(
        QStringLiteral("QAbstractButton { background: %1; color: %2; border: none;"
                       " border-radius: 6px; padding: 5px 16px; font-weight: 600; }"
                       "QAbstractButton:focus { outline: none; border: 2px solid %3; }"
                       "QAbstractButton:pressed { background: %4; }")
            .arg(palette.color(QPalette::Highlight).name(),
                 palette.color(QPalette::HighlightedText).name(),
                 palette.color(QPalette::HighlightedText).name(),
                 palette.color(QPalette::Highlight).darker(120).name()));
}

QPixmap SystemStyle::symbol(const QString& symbolName, const QColor& color, int side,
                            const QWidget& widget) {
    const double ratio = widget.devicePixelRatioF();
    // At ratio 2 a side of 16 allocates 32 x 32 device pixels. The ratio is set before the painter
    // starts, so drawing still uses coordinates from 0 to 16.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SymbolImage::paint(painter, symbolName, QRectF(0, 0, side, side), color);
    return pixmap;
}

} // namespace tavrin
