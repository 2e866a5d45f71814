/*
 * Builds a rounded card with a heading and an empty content_ layout that the owner fills, and
 * paints its background itself. The heading symbol is a pixmap with its colour fixed when it is
 * made, so a palette change has to render it again, which changeEvent() does through
 * updateSymbol().
 */
#include "ui/windows/settings/SettingsCard.h"

#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int headlineSymbolSize = 18;

} // namespace

SettingsCard::SettingsCard(const QString& title, const QString& symbolName, QWidget* parent)
    : QFrame(parent)
    , title_(title)
    , symbolName_(symbolName)
    , symbol_(new QLabel)
    , content_(new QVBoxLayout) {
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    QFont headline = label->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    label->setFont(headline);
    heading->addWidget(symbol_);
    heading->addWidget(label);
    heading->addStretch();
    column->addLayout(heading);

    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(14);
    column->addLayout(content_);
    updateSymbol();
}

void SettingsCard::updateSymbol() {
    const QIcon icon = SymbolImage::icon(symbolName_, palette().color(QPalette::Highlight), 64);
    symbol_->setPixmap(icon.pixmap(headlineSymbolSize, headlineSymbolSize));
}

void SettingsCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        updateSymbol();
    QFrame::changeEvent(event);
}

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the middle of the 1 wide pen on pixel centres: at a width of 200
    // the outline runs from 0.5 to 199.5 and stays inside the widget, where 0 to 200 would lose
    // half of the line at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, palette().color(QPalette::Base));
    painter.setPen(QPen(SystemColors::separator(palette()), 1));
    painter.drawPath(shape);
}

} // namespace tavrin
