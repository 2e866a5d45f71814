#include "ui/tray/ScheduleStatusView.h"

#include "monitoring/LessonMonitor.h"
#include "ui/common/FittedLabel.h"
#include "ui/common/OpenFailureMessage.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/TextStyles.h"
#include "ui/tray/LessonScheduleRow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <chrono>

namespace tavrin {

namespace {

constexpr double cornerRadius = 12;

// The two halves of the switch share one outline; the chosen one is filled. The focused half
// is outlined in the selection colour, or in the text colour when it is the filled one.
const char* segmentStyle = R"(
QPushButton {
    border: 1px solid palette(mid);
    background: palette(button);
    color: palette(button-text);
    padding: 3px 6px;
}
QPushButton:checked {
    background: palette(highlight);
    color: palette(highlighted-text);
    border-color: palette(highlight);
}
QPushButton:focus { border-color: palette(highlight); }
QPushButton:checked:focus { border-color: palette(window-text); }
QPushButton#compact { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }
QPushButton#all { border-top-right-radius: 6px; border-bottom-right-radius: 6px; border-left: none; }
)";

// A slim scroll bar without arrows, in the palette's colours.
const char* scrollBarStyle = R"(
QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar::handle:vertical { background: palette(mid); border-radius: 3px; min-height: 24px;
                              margin: 0 1px 0 1px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

bool sameLessons(const QList<LessonScheduleRow*>& rows,
                 const QList<ScheduleSelection::Row>& wanted) {
    if (rows.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A reload gives each calendar lesson a new id: the same lesson keeps its card.
        const Lesson& shown = rows[i]->row().lesson;
        Lesson alike = wanted[i].lesson;
        alike.id = shown.id;
        if (shown.id != wanted[i].lesson.id && shown != alike)
            return false;
    }
    return true;
}

} // namespace

ScheduleStatusView::ScheduleStatusView(LessonMonitor& monitor, int width, QWidget* parent)
    : QWidget(parent)
    , monitor_(monitor)
    , reloadWhenShown_(this)
    , emptyLabel_(new QLabel(this))
    , list_(new QScrollArea(this)) {
    // Fixed before the first cards are measured at it.
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);

    column->addLayout(makeHeader());
    setUpEmptyLabel();
    column->addWidget(emptyLabel_);
    setUpList();
    column->addWidget(list_);

    reloadWhenShown_.setSingleShot(true);
    reloadWhenShown_.setInterval(0);
    // The reload runs on by itself and reaches the panel through the driver's lessons.
    connect(&reloadWhenShown_, &QTimer::timeout, this, [this] { monitor_.reloadLessons(); });
    // A hidden panel costs nothing and catches up when shown. The rows' countdowns move on
    // with the ticks: a tick before the drawn content's next change sets nothing.
    connect(&monitor_, &LessonMonitor::lessonsChanged, this, &ScheduleStatusView::redrawIfVisible);
    connect(&monitor_, &LessonMonitor::readingCalendarsChanged, this,
            &ScheduleStatusView::redrawIfVisible);
    connect(&monitor_, &LessonMonitor::currentActionChanged, this,
            &ScheduleStatusView::redrawIfVisible);
    connect(&monitor_, &LessonMonitor::ticked, this, &ScheduleStatusView::redrawIfVisible);
    // A join changes what is drawn without a change of lessons or time.
    connect(monitor_.lessonJoins().get(), &LessonJoins::joined, this, [this] {
        drawn_ = false;
        redrawIfVisible();
    });
    redraw();
}

QBoxLayout* ScheduleStatusView::makeHeader() {
    constexpr int spacing = 10;
    auto* title = new FittedLabel(tr("Today’s schedule"), TextStyles::headline(), this);
    auto* switcher = new QWidget(this);
    switcher->setAccessibleName(tr("Schedule view"));
    // Its design width, or what longer segment labels need.
    switcher->setMinimumWidth(switchWidth);
    switcher->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    switcher->setStyleSheet(QString::fromLatin1(segmentStyle));
    auto* segments = new QHBoxLayout(switcher);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    compactSegment_ = segment(tr("Compact"), false);
    allSegment_ = segment(tr("All today"), true);
    compactSegment_->setObjectName(QStringLiteral("compact"));
    allSegment_->setObjectName(QStringLiteral("all"));
    segments->addWidget(compactSegment_);
    segments->addWidget(allSegment_);
    auto* group = new QButtonGroup(switcher);
    group->addButton(compactSegment_);
    group->addButton(allSegment_);
    compactSegment_->setChecked(true);
    // The title and the switch side by side, the title taking the flexible space; in a language
    // where even the title at its smallest leaves no room for the switch, the switch goes under it.
    const bool sideBySide =
        title->smallestWidth() + spacing + switcher->sizeHint().width() <= width() - 2 * margin;
    auto* header = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    header->setSpacing(spacing);
    header->addWidget(title, sideBySide ? 1 : 0, Qt::AlignVCenter);
    header->addWidget(switcher, 0, sideBySide ? Qt::AlignVCenter : Qt::AlignLeft);
    return header;
}

void ScheduleStatusView::setUpEmptyLabel() {
    emptyLabel_->setTextFormat(Qt::PlainText);
    emptyLabel_->setText(ScheduleSelection::emptyText());
    emptyLabel_->setFont(TextStyles::subheadline());
    emptyLabel_->setContentsMargins(0, 8, 0, 8);
    applyColors();
}

void ScheduleStatusView::setUpList() {
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->viewport()->setAutoFillBackground(false);
    list_->verticalScrollBar()->setStyleSheet(QString::fromLatin1(scrollBarStyle));
    list_->setAccessibleName(tr("Today’s lessons"));
    auto* rowsHolder = new QWidget;
    rowsHolder->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(rowsHolder);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(7);
    rowsLayout_->addStretch(1);
    list_->setWidget(rowsHolder);
    list_->setFixedHeight(0);
    // The scroll range follows the cards' layout; a scroll asked for before it did waits for it.
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ScheduleStatusView::applyPendingScroll);
}

void ScheduleStatusView::applyColors() {
    QPalette palette = emptyLabel_->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(this->palette()));
    emptyLabel_->setPalette(palette);
}

void ScheduleStatusView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

QAbstractButton* ScheduleStatusView::segment(const QString& label, bool showsAll) {
    auto* button = new QPushButton(label);
    button->setCheckable(true);
    button->setFont(TextStyles::caption());
    button->setAccessibleName(label);
    // A switch sends toggled from both segments, so only the one becoming checked acts.
    connect(button, &QAbstractButton::toggled, this, [this, showsAll](bool checked) {
        if (checked)
            setShowsAllLessons(showsAll);
    });
    return button;
}

void ScheduleStatusView::setShowsAllLessons(bool showsAll) {
    (showsAll ? allSegment_ : compactSegment_)->setChecked(true);
    if (showsAllLessons_ == showsAll)
        return;
    showsAllLessons_ = showsAll;
    redraw();
    if (showsAll)
        scrollToCurrentLesson();
}

bool ScheduleStatusView::rowFullyVisible(qsizetype index) const {
    if (index < 0 || index >= rows_.size() || list_->isHidden())
        return false;
    const LessonScheduleRow* card = rows_[index];
    const QRect inViewport(card->mapTo(list_->viewport(), QPoint(0, 0)), card->size());
    return list_->viewport()->rect().contains(inViewport);
}

int ScheduleStatusView::listWidth() const {
    return width() - 2 * margin;
}

int ScheduleStatusView::cardsHeight() const {
    const QWidget* holder = list_->widget();
    return holder->hasHeightForWidth() ? holder->heightForWidth(listWidth())
                                       : holder->sizeHint().height();
}

int ScheduleStatusView::roomOnScreen() const {
    // Only a panel on screen has a screen to fit; one drawn off screen keeps its whole list.
    const QScreen* screen = this->screen();
    const QWidget* top = window();
    if (!screen || top == this || !isVisible())
        return QWIDGETSIZE_MAX;
    // What the rest of the panel takes: the list's height is fixed, so the panel's size hint
    // holds it exactly.
    const int rest = top->sizeHint().height() - list_->maximumHeight();
    return std::max(0, screen->availableGeometry().height() - rest);
}

void ScheduleStatusView::fitListHeight() {
    const int wanted = showsAllLessons_ ? allLessonsListHeight : cardsHeight();
    const int height = std::min(wanted, roomOnScreen());
    if (list_->minimumHeight() != height || list_->maximumHeight() != height)
        list_->setFixedHeight(height);
}

void ScheduleStatusView::scrollToCurrentLesson() {
    const auto current = [this](auto isCurrent) -> qsizetype {
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            if (isCurrent(rows_[i]->row()))
                return i;
        }
        return -1;
    };
    qsizetype target = current([](const ScheduleSelection::Row& row) {
        return row.status == ScheduleSelection::LessonStatus::inProgress;
    });
    if (target < 0)
        target = current([](const ScheduleSelection::Row& row) { return row.isNext; });
    if (target < 0)
        return;
    // From the cards' heights at the list's width rather than their geometry, which a list
    // that has just grown has not been given yet.
    int top = 0;
    for (qsizetype i = 0; i < target; ++i) {
        const LessonScheduleRow* card = rows_[i];
        top += (card->hasHeightForWidth() ? card->heightForWidth(listWidth())
                                          : card->sizeHint().height()) +
               rowsLayout_->spacing();
    }
    pendingScroll_ = top;
    applyPendingScroll();
}

void ScheduleStatusView::applyPendingScroll() {
    if (!pendingScroll_)
        return;
    QScrollBar* bar = list_->verticalScrollBar();
    bar->setValue(*pendingScroll_);
    // Done once the range reaches the place (or ends before it, at the last cards).
    if (bar->value() == *pendingScroll_ || bar->maximum() >= cardsHeight() - list_->height())
        pendingScroll_.reset();
}

void ScheduleStatusView::redrawIfVisible() {
    // A hidden panel is brought up to date when it is shown again.
    if (isVisible())
        redraw();
}

bool ScheduleStatusView::drawnContentHolds(Date now) const {
    const QList<Lesson>& lessons = monitor_.lessons();
    const TeachingAction& action = monitor_.currentAction();
    // Without loaded lessons the schedule is the action's lessons.
    return drawn_ && content_.showsAllLessons == showsAllLessons_ && lessons == drawnLessons_ &&
           drawnReading_ == monitor_.isReadingCalendars() &&
           drawnNoCalendar_ == monitor_.hasNoCalendar() &&
           (!lessons.isEmpty() || (action.lesson == drawnAction_.lesson &&
                                   action.nextLesson == drawnAction_.nextLesson)) &&
           now >= drawnAt_ && (!drawnUntil_ || now < *drawnUntil_);
}

void ScheduleStatusView::redraw() {
    const Date now = monitor_.dateProvider()->now();
    // Most seconds change nothing that is drawn: then nothing is worked out or set.
    if (drawnContentHolds(now))
        return;
    ScheduleSelection::Content content = ScheduleSelection::content(
        monitor_.lessons(), monitor_.currentAction(), now, showsAllLessons_);
    for (ScheduleSelection::Row& row : content.rows)
        row.joined = monitor_.lessonJoins()->hasJoined(row.lesson);
    drawnLessons_ = monitor_.lessons();
    drawnAction_ = monitor_.currentAction();
    drawnAt_ = now;
    drawnReading_ = monitor_.isReadingCalendars();
    drawnNoCalendar_ = monitor_.hasNoCalendar();
    drawnUntil_ = ScheduleSelection::contentChangeAt(
        ScheduleSelection::scheduleLessons(drawnLessons_, drawnAction_), now);
    const bool same = drawn_ && content == content_;
    drawn_ = true;
    if (same)
        return;
    content_ = std::move(content);
    const bool empty = content_.rows.isEmpty();
    if (empty && drawnReading_)
        content_.emptyText = ScheduleSelection::readingText();
    else if (empty && drawnNoCalendar_)
        content_.emptyText = ScheduleSelection::noCalendarText();
    // Set only when it changes: the view redraws every second while shown.
    if (empty && emptyLabel_->text() != *content_.emptyText)
        emptyLabel_->setText(*content_.emptyText);
    emptyLabel_->setVisible(empty);
    list_->setVisible(!empty);
    if (sameLessons(rows_, content_.rows)) {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            rows_[i]->setRow(content_.rows[i]);
        fitListHeight();
        return;
    }
    qDeleteAll(rows_);
    rows_.clear();
    for (const ScheduleSelection::Row& row : content_.rows) {
        auto* card = new LessonScheduleRow(row);
        connect(card, &LessonScheduleRow::joinPressed, this, [this, card] {
            const Lesson& lesson = card->row().lesson;
            monitor_.join(
                lesson, OpenFailureMessage::reportingMeetingLink(lesson.joinURL.value_or(QUrl())));
        });
        rowsLayout_->insertWidget(rowsLayout_->count() - 1, card);
        rows_.append(card);
    }
    fitListHeight();
}

void ScheduleStatusView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inwards lets the 1-pixel outline cover whole pixels instead of being cut off at
    // the edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, SemanticColors::windowBackground(palette()));
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::primary(palette()), 0.1), 1));
    painter.drawPath(shape);
}

void ScheduleStatusView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
    if (showsAllLessons_)
        scrollToCurrentLesson();
    reloadWhenShown_.start();
}

void ScheduleStatusView::hideEvent(QHideEvent* event) {
    reloadWhenShown_.stop();
    QWidget::hideEvent(event);
}

} // namespace tavrin
