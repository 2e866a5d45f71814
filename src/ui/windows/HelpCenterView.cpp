/*
 * Shows the help topics in a searchable sidebar beside the chosen article. selection_ is the state
 * the rest follows: a click in the list reaches setSelection(), which stores the topic, marks its
 * row and swaps the article. A change of the search text only rebuilds the list through
 * showTopics() and leaves selection_ and the open article alone. The list's signals are blocked
 * while code changes its rows, so that just the user's own clicks count as a selection.
 */
#include "ui/windows/HelpCenterView.h"

#include "ui/common/SystemStyle.h"
#include "ui/windows/HelpArticleView.h"
#include "ui/windows/UserManualPDF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {

// Each row stores its topic's raw value under this role, so a click is traced back without relying
// on the translated title.
constexpr int topicRole = Qt::UserRole;
constexpr int sidebarWidth = 250;
constexpr int sidebarMargin = 10;

// The sidebar: its title, the search field, the line that says a search found nothing and the
// topic list.
QWidget* sidebar(QLineEdit* search, QLabel* noMatch, QListWidget* list) {
    // The panel has no parent yet; the splitter takes it over. The search field, label and list
    // become the panel's children when its layout adds them.
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(sidebarMargin, 12, sidebarMargin, 10);
    column->setSpacing(8);
    auto* title = new QLabel(HelpCenterView::tr("Tavrin Help"), panel);
    SystemStyle::styleLabel(*title, TextStyle::headline);
    column->addWidget(title);
    column->addWidget(search);
    column->addWidget(noMatch);
    // With factor 1 against the 0 of the stretch below, the list takes the spare height whenever
    // it is visible.
    column->addWidget(list, 1);
    // Keeps the sidebar's lines at the top while the list is hidden.
    column->addStretch();
    return panel;
}

// What the sidebar needs to show its longest topic title whole, beside a scroll bar.
int sidebarWidthFor(const QListWidget& list) {
    // A widest row of 200, spacing 1, frame 1, a scroll bar of 14 and margins of 10 give 200 + 2 +
    // 2 + 14 + 20 = 238. The constructor then still uses sidebarWidth, 250, as the larger.
    return list.sizeHintForColumn(0) + 2 * list.spacing() + 2 * list.frameWidth() +
           list.verticalScrollBar()->sizeHint().width() + 2 * sidebarMargin;
}

// The search as the no-match line quotes it: trimmed, and a long one cut with an ellipsis
// (never inside a surrogate pair), so that a pasted page does not fill the sidebar.
QString shownQuery(const QString& search) {
    constexpr qsizetype longest = 60;
    const QString query = search.trimmed();
    if (query.size() <= longest)
        return query;
    // Lengths count UTF-16 units. Of 80 units the first 60 stay; if the unit at index 59 is the
    // first half of a pair, only 59 stay, so the pair is dropped whole.
    const qsizetype cut = query.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
    return query.left(cut) + QStringLiteral("\u2026");
}

} // namespace

HelpCenterView::HelpCenterView(std::shared_ptr<const UserManualPDF> manual,
                               ProductConfiguration product, QWidget* parent)
    : QWidget(parent)
    , manual_(std::move(manual))
    , product_(std::move(product)) {
    searchField_ = new QLineEdit;
    searchField_->setPlaceholderText(tr("Search help"));
    searchField_->setAccessibleName(tr("Search help"));
    searchField_->setClearButtonEnabled(true);
    searchField_->addAction(QIcon(SystemStyle::symbol(QStringLiteral("magnifyingglass"),
                                                      SystemStyle::secondary(*this), 16, *this)),
                            QLineEdit::LeadingPosition);
    topicList_ = new QListWidget;
    topicList_->setAccessibleName(tr("Help topics"));
    topicList_->setIconSize({18, 18});
    topicList_->setSpacing(1);
    noMatch_ = new QLabel;
    noMatch_->setTextFormat(Qt::PlainText); // the search text is the teacher's
    noMatch_->setWordWrap(true);
    SystemStyle::styleLabel(*noMatch_, TextStyle::body, QFont::Normal, true);
    noMatch_->hide();

    manualButton_ = new QPushButton(tr("Open PDF Manual"));
    manualButton_->setIcon(QIcon(SystemStyle::symbol(
        QStringLiteral("doc.richtext"), palette().color(QPalette::ButtonText), 16, *this)));
    manualButton_->setToolTip(tr("Open the printable Tavrin User Manual"));
    manualButton_->setAccessibleDescription(manualButton_->toolTip());
    connect(manualButton_, &QPushButton::clicked, this, [this] { manual_->open(this); });

    detail_ = new QStackedWidget;
    auto* detailColumn = new QWidget;
    auto* detailLayout = new QVBoxLayout(detailColumn);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(8, 6, 8, 6);
    toolbar->addStretch(1);
    toolbar->addWidget(manualButton_);
    detailLayout->addLayout(toolbar);
    detailLayout->addWidget(detail_, 1);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(sidebar(searchField_, noMatch_, topicList_));
    split->addWidget(detailColumn);
    // Extra width goes to the article side; the sidebar keeps its own when the window grows.
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(searchField_, &QLineEdit::textChanged, this, [this] { showTopics(); });
    connect(topicList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = topicList_->selectedItems();
        // Rebuilding the list for a search blocks this signal, so rows leaving the list keep
        // the selection; only the user's deselecting clears it.
        setSelection(selected.isEmpty()
                         ? std::nullopt
                         : HelpTopic::fromRawValue(selected.front()->data(topicRole).toString()));
    });
    // The list has to be filled before its width is measured below. showSelection() is called
    // directly because setSelection() does nothing for an unchanged topic, which would leave the
    // detail side empty at the start.
    showTopics();
    showSelection();
    // In a language whose titles are longer the sidebar takes what they need.
    split->setSizes({std::max(sidebarWidth, sidebarWidthFor(*topicList_)), 670});
    setFocusProxy(searchField_);
}

QString HelpCenterView::searchText() const {
    return searchField_->text();
}

void HelpCenterView::setSearchText(const QString& text) {
    // Takes the same path as typing: the field's textChanged signal rebuilds the list.
    searchField_->setText(text);
}

QList<HelpTopic> HelpCenterView::visibleTopics() const {
    return visibleHelpTopics(searchText(), product_);
}

void HelpCenterView::setSelection(std::optional<HelpTopic> topic) {
    if (topic == selection_)
        return;
    // Stored first, since both calls below read it.
    selection_ = topic;
    markSelectedRow();
    showSelection();
}

QString HelpCenterView::noMatchText() const {
    return noMatch_->text();
}

const QWidget* HelpCenterView::articleView() const {
    // Null while the placeholder is the page shown.
    return detail_->currentWidget() == article_ ? article_ : nullptr;
}

void HelpCenterView::showTopics() {
    const QSignalBlocker blocker(topicList_);
    topicList_->clear();
    const QColor accent = SystemStyle::accent(*this);
    const QColor onSelection = palette().color(QPalette::HighlightedText);
    const QList<HelpTopic> visible = visibleTopics();
    noMatch_->setText(visible.isEmpty()
                          ? tr("No help topic matches “%1”.").arg(shownQuery(searchText()))
                          : QString());
    noMatch_->setVisible(visible.isEmpty());
    // Either the list or the no-match line is visible, never both.
    topicList_->setVisible(!visible.isEmpty());
    for (const HelpTopic topic : visible) {
        // Accent-coloured, and in the selection's text colour on the selected row.
        QIcon icon(SystemStyle::symbol(topic.symbolName(), accent, 18, *this));
        icon.addPixmap(SystemStyle::symbol(topic.symbolName(), onSelection, 18, *this),
                       QIcon::Selected);
        auto* item = new QListWidgetItem(icon, topic.title(), topicList_);
        item->setData(topicRole, topic.rawValue());
    }
    // The new rows start unselected. If the chosen topic is among them it is marked again; if the
    // search hides it, its article stays open.
    markSelectedRow();
}

void HelpCenterView::markSelectedRow() {
    // Without this, selecting a row here would call setSelection() halfway through the loop.
    // Called from showTopics(), it leaves the signals blocked on return, since a blocker restores
    // the state it found.
    const QSignalBlocker blocker(topicList_);
    for (int row = 0; row < topicList_->count(); ++row) {
        QListWidgetItem* item = topicList_->item(row);
        const bool selected =
            selection_ && selection_->rawValue() == item->data(topicRole).toString();
        item->setSelected(selected);
        // Moves the keyboard's current row to the selected one, so the arrow keys go on from
        // there; NoUpdate keeps the selection as it is.
        if (selected)
            topicList_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
}

void HelpCenterView::showSelection() {
    if (article_) {
        // removeWidget() takes the page out of the stack but does not delete it. deleteLater()
        // frees it from the event loop, and clearing article_ keeps the old page from being used
        // until then.
        detail_->removeWidget(article_);
        article_->deleteLater();
        article_ = nullptr;
    }
    if (!selection_) {
        detail_->setCurrentWidget(placeholder());
        return;
    }
    article_ = new HelpArticleView(*selection_, product_);
    detail_->addWidget(article_);
    // Needed because a stack that already has a page does not switch to one that is added.
    detail_->setCurrentWidget(article_);
}

QWidget* HelpCenterView::placeholder() {
    // Built on first use and kept for later, unlike the articles, which are made anew for each
    // selection. It joins the stack before it is returned, as setCurrentWidget() requires.
    if (placeholder_)
        return placeholder_;
    placeholder_ = new QWidget;
    auto* column = new QVBoxLayout(placeholder_);
    column->addStretch(1);
    auto* symbol = new QLabel(placeholder_);
    symbol->setPixmap(SystemStyle::symbol(QStringLiteral("magnifyingglass"),
                                          SystemStyle::secondary(*this), 44, *this));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    auto* title = new QLabel(tr("No matching help topic"), placeholder_);
    SystemStyle::styleLabel(*title, TextStyle::title3, QFont::DemiBold, true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addStretch(1);
    detail_->addWidget(placeholder_);
    return placeholder_;
}

} // namespace tavrin
