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
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {

namespace {

constexpr double cornerRadius = 12;

// The two halves of the switch share one outline; the chosen one is filled.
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

ScheduleStatusView::ScheduleStatusView(LessonMonitor& monitor, QWidget* parent)
    : QWidget(parent)
    , monitor_(monitor)
    , reloadWhenShown_(this)
    , emptyLabel_(new QLabel(this))
    , list_(new QScrollArea(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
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
    // The driver publishes its action at every tick: a hidden panel costs nothing and catches
    // up when shown.
    connect(&monitor_, &LessonMonitor::lessonsChanged, this, &ScheduleStatusView::redrawIfVisible);
    connect(&monitor_, &LessonMonitor::currentActionChanged, this,
            &ScheduleStatusView::redrawIfVisible);
    redraw();
}

QBoxLayout* ScheduleStatusView::makeHeader() {
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* title =
        new FittedLabel(QStringLiteral("Today\u2019s schedule"), TextStyles::headline(), this);
    header->addWidget(title, 1, Qt::AlignVCenter); // the flexible space is the title's
    auto* switcher = new QWidget(this);
    switcher->setAccessibleName(QStringLiteral("Schedule view"));
    switcher->setFixedWidth(switchWidth);
    switcher->setStyleSheet(QString::fromLatin1(segmentStyle));
    auto* segments = new QHBoxLayout(switcher);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    compactSegment_ = segment(QStringLiteral("Compact"), false);
    allSegment_ = segment(QStringLiteral("All today"), true);
    compactSegment_->setObjectName(QStringLiteral("compact"));
    allSegment_->setObjectName(QStringLiteral("all"));
    segments->addWidget(compactSegment_);
    segments->addWidget(allSegment_);
    auto* group = new QButtonGroup(switcher);
    group->addButton(compactSegment_);
    group->addButton(allSegment_);
    compactSegment_->setChecked(true);
    header->addWidget(switcher, 0, Qt::AlignVCenter);
    return header;
}

void ScheduleStatusView::setUpEmptyLabel() {
    emptyLabel_->setTextFormat(Qt::PlainText);
    emptyLabel_->setText(ScheduleSelection::emptyText);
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
    list_->setAccessibleName(QStringLiteral("Today\u2019s lessons"));
    auto* rowsHolder = new QWidget;
    rowsHolder->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(rowsHolder);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(7);
    rowsLayout_->addStretch(1);
    list_->setWidget(rowsHolder);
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
    drawnLessons_ = monitor_.lessons();
    drawnAction_ = monitor_.currentAction();
    drawnAt_ = now;
    drawnUntil_ = ScheduleSelection::contentChangeAt(
        ScheduleSelection::scheduleLessons(drawnLessons_, drawnAction_), now);
    const bool same = drawn_ && content == content_;
    drawn_ = true;
    if (same)
        return;
    content_ = std::move(content);
    const bool empty = content_.rows.isEmpty();
    emptyLabel_->setVisible(empty);
    list_->setVisible(!empty);
    list_->setFixedHeight(showsAllLessons_ ? allLessonsListHeight : compactListHeight);
    if (sameLessons(rows_, content_.rows)) {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            rows_[i]->setRow(content_.rows[i]);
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
}

void ScheduleStatusView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, SemanticColors::windowBackground(palette()));
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::primary(palette()), 0.1), 1));
    painter.drawPath(shape);
}

void ScheduleStatusView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
    reloadWhenShown_.start();
}

void ScheduleStatusView::hideEvent(QHideEvent* event) {
    reloadWhenShown_.stop();
    QWidget::hideEvent(event);
}

} // namespace tavrin
