/*
 * Lays out a symbol, a column of three text labels and any trailing controls side by side. The
 * labels themselves hold the texts, so the getters read them back from there. The accessible name
 * is put together from the same labels, and setNote renews it because the note is part of it.
 */
#include "ui/windows/settings/SettingsRow.h"

#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int title3SymbolSize = 22;

QLabel* plainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QFont callout(QFont font) {
    font.setPointSizeF(font.pointSizeF() * 0.95);
    return font;
}

} // namespace

// row_ is made with this as parent and so becomes the widget's layout. column_ starts without a
// parent and belongs to row_ once addLayout takes it in.
SettingsRow::SettingsRow(const QString& title, const QString& detail, const QString& symbolName,
                         const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , title_(plainLabel(title))
    , detail_(plainLabel(detail))
    , note_(plainLabel(QString()))
    , row_(new QHBoxLayout(this))
    , column_(new QVBoxLayout) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(12);
    auto* symbol = new QLabel;
    symbol->setPixmap(SymbolImage::icon(symbolName, tint, 64).pixmap(title3SymbolSize));
    symbol->setFixedSize(title3SymbolSize, title3SymbolSize);
    row_->addWidget(symbol, 0, Qt::AlignTop);

    QFont semibold = title_->font();
    semibold.setWeight(QFont::DemiBold);
    title_->setFont(semibold);
    detail_->setFont(callout(detail_->font()));
    QPalette secondary = detail_->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondaryText(palette()));
    detail_->setPalette(secondary);
    detail_->setVisible(!detail.isEmpty());
    note_->setFont(callout(note_->font()));
    note_->hide();

    column_->setSpacing(3);
    column_->addWidget(title_);
    column_->addWidget(detail_);
    column_->addWidget(note_);
    // The stretch of 1 gives the column all spare width, which pushes widgets from addTrailing to
    // the far end.
    row_->addLayout(column_, 1);
    updateAccessibleName();
}

void SettingsRow::setNote(const QString& text, const QColor& color) {
    note_->setText(text);
    QPalette tinted = note_->palette();
    tinted.setColor(QPalette::WindowText, color);
    note_->setPalette(tinted);
    note_->setVisible(!text.isEmpty());
    updateAccessibleName();
}

void SettingsRow::addTrailing(QWidget* widget) {
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

// Appends to the column, so several controls stand in the order of the calls.
void SettingsRow::addBelow(QWidget* widget) {
    column_->addWidget(widget, 0, Qt::AlignLeft);
}

QString SettingsRow::title() const {
    return title_->text();
}

QString SettingsRow::detail() const {
    return detail_->text();
}

QString SettingsRow::note() const {
    return note_->text();
}

// Empty texts are skipped: title "School", no detail and note "Offline" give "School, Offline".
// The test is on the text, since isVisible is false for a row not yet on screen.
void SettingsRow::updateAccessibleName() {
    QStringList parts{title_->text()};
    for (const QLabel* label : {detail_, note_}) {
        if (!label->text().isEmpty())
            parts.append(label->text());
    }
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

} // namespace tavrin
