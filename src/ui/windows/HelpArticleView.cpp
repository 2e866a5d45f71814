/*
 * Lays out one help topic as a scrolling column of labels, all built in the constructor and not
 * refreshed later, so another topic needs another view. The topic supplies the texts, given the
 * product details, and small helpers turn each text and symbol into labels and pair them in rows.
 * An inner article widget limits the line length while the page around it fills the scroll area.
 */
#include "ui/windows/HelpArticleView.h"

#include "ui/common/SystemStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Plain text keeps a character such as the ampersand in "Installation & Permissions" as written.
// The label wraps, so its height depends on the width it gets.
QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// parent must not be null, since it is also dereferenced to draw the symbol.
QLabel* symbolLabel(const QString& symbolName, const QColor& color, int side, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(SystemStyle::symbol(symbolName, color, side, *parent));
    label->setFixedSize(side, side);
    return label;
}

// The symbol beside a text, both on the first line.
QHBoxLayout* symbolRow(QLabel* symbol, QLabel* text, int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return row;
}

} // namespace

HelpArticleView::HelpArticleView(HelpTopic topic, const ProductConfiguration& product,
                                 QWidget* parent)
    : QScrollArea(parent)
    , topic_(topic) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the text width, and so the line breaks, from changing with
    // the length of the article.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAccessibleName(topic.title());

    auto* page = new QWidget;
    page->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);

    auto* article = new QWidget(page);
    article->setMaximumWidth(650);
    auto* stack = new QVBoxLayout(article);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);

    const QColor accent = SystemStyle::accent(*this);
    auto* title = textLabel(topic.title(), article);
    SystemStyle::styleLabel(*title, TextStyle::largeTitle, QFont::Bold);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, accent);
    title->setPalette(titlePalette);
    // Measured after styling, so the symbol is as tall as one line of the title in its final font.
    const int titleHeight = QFontMetrics(title->font()).height();
    stack->addLayout(
        symbolRow(symbolLabel(topic.symbolName(), accent, titleHeight, article), title, 10));

    auto* summary = textLabel(topic.summary(product), article);
    SystemStyle::styleLabel(*summary, TextStyle::title3);
    stack->addWidget(summary);

    const QColor primary = palette().color(QPalette::Text);
    for (const HelpSection& section : topic.sections(product)) {
        auto* block = new QVBoxLayout;
        block->setSpacing(8);
        auto* heading = textLabel(section.title, article);
        SystemStyle::styleLabel(*heading, TextStyle::title3, QFont::DemiBold);
        block->addWidget(heading);
        for (const QString& point : section.points) {
            auto* text = textLabel(point, article);
            const int side = QFontMetrics(text->font()).height();
            block->addLayout(symbolRow(
                symbolLabel(QStringLiteral("checkmark.circle.fill"), primary, side, article), text,
                8));
        }
        stack->addLayout(block);
    }

    // At most 650 wide, against the leading edge.
    auto* row = new QHBoxLayout;
    // The article grows first, up to its maximum, and the empty stretch gets what is left: of 900
    // to share, 650 and 250.
    row->addWidget(article, 1);
    row->addStretch(0);
    column->addLayout(row);
    column->addStretch(1);
    // The scroll area becomes the owner of page, which was created without a parent.
    setWidget(page);
}

} // namespace tavrin
