/*
 * Draws one lesson as a card and redraws it only when something visible has changed. The
 * constructor creates and lays out the child widgets once; after that applyRow() alone turns row_
 * into texts, fonts, colours and visibility, called by the constructor, by setRow() and after a
 * palette or font change. The tint and the focus ring are not child widgets: paintEvent() draws
 * them from row_ and the Join button's state, so a change to either needs an update() of the row.
 * A click on Join leaves as joinPressed(), which carries no data; the receiver reads row().
 */
#include "ui/tray/LessonScheduleRow.h"

#include "model/JoinLink.h"

#include "ui/common/SemanticColors.h"
#include "ui/common/SteadyLabel.h"
#include "ui/common/TextStyles.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tavrin {

namespace {

using ScheduleSelection::LessonStatus;

constexpr double cornerRadius = 9;

QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // lesson titles and names come from calendars
    return label;
}

// Changes the text colour alone and keeps the label's other colours. A colour set this way no
// longer follows the parent's palette, which is why a theme switch has to run applyRow() again.
void setColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

LessonScheduleRow::LessonScheduleRow(const ScheduleSelection::Row& row, QWidget* parent)
    : QWidget(parent)
    , row_(row)
    , time_(plainLabel(this))
    , badge_(plainLabel(this))
    , status_(new SteadyLabel(this))
    , student_(plainLabel(this))
    , platform_(plainLabel(this))
    , join_(new QPushButton(tr("Join"), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(6);
    // The three labels use different font sizes; aligned on the baseline, their text still stands
    // on one line.
    firstLine->addWidget(time_, 0, Qt::AlignBaseline);
    firstLine->addWidget(badge_, 0, Qt::AlignBaseline);
    // The stretch pushes the status to the right edge. When a long text uses up the stretch, the
    // fixed spacing after it still keeps badge and status apart.
    firstLine->addStretch(1);
    firstLine->addSpacing(6);
    firstLine->addWidget(status_, 0, Qt::AlignBaseline);
    column->addLayout(firstLine);
    column->addWidget(student_);
    auto* lastLine = new QHBoxLayout;
    lastLine->setSpacing(6);
    // The platform takes all the spare width, which keeps Join at the right edge.
    lastLine->addWidget(platform_, 1);
    lastLine->addWidget(join_, 0, Qt::AlignVCenter);
    column->addLayout(lastLine);
    join_->setAccessibleName(tr("Join"));
    // As small as the platform line beside it, so the card keeps its height.
    join_->setFont(TextStyles::withWeight(TextStyles::caption(), QFont::DemiBold));
    join_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One signal forwarded to another: the row does not open the meeting itself.
    connect(join_, &QAbstractButton::clicked, this, &LessonScheduleRow::joinPressed);
    // The style draws no focus of its own on this small button: the row rings it.
    join_->installEventFilter(this);
    // A long name wraps rather than widening the list, and so do the badge and the status in a
    // language where the first line has no room for them.
    student_->setWordWrap(true);
    badge_->setWordWrap(true);
    status_->setWordWrap(true);
    applyRow();
}

void LessonScheduleRow::setRow(const ScheduleSelection::Row& row) {
    // Each reload gives every lesson a new id: a row that differs in nothing else is kept as it
    // is drawn.
    ScheduleSelection::Row alike = row;
    // If only the id went from A to B, the copy gets A back and compares equal, so nothing is
    // redrawn.
    alike.lesson.id = row_.lesson.id;
    const bool drawnAlike = alike == row_;
    // Stored even when nothing is redrawn: row() must return the new id, as the old one may no
    // longer be known after a reload.
    row_ = row;
    if (!drawnAlike)
        applyRow();
}

// Sets every property for every state, also the empty ones, because the same row can be given
// another lesson and must keep nothing of the previous one.
void LessonScheduleRow::applyRow() {
    const QPalette& palette = this->palette();
    const bool completed = row_.status == LessonStatus::completed;
    const bool inProgress = row_.status == LessonStatus::inProgress;
    // The next lesson and a running one both get the heavier fonts; their colours tell them apart.
    const bool emphasised = row_.isNext || inProgress;
    const QColor foreground =
        completed ? SemanticColors::secondary(palette) : SemanticColors::primary(palette);

    time_->setText(row_.timeText);
    time_->setFont(TextStyles::withWeight(TextStyles::subheadline(),
                                          emphasised ? QFont::Bold : QFont::Medium));
    setColor(time_, foreground);

    badge_->setVisible(row_.badge.has_value());
    badge_->setText(row_.badge ? ScheduleSelection::badgeText(*row_.badge) : QString());
    badge_->setFont(TextStyles::withWeight(TextStyles::caption2(), QFont::Bold));
    setColor(badge_, row_.isNext ? SemanticColors::red(palette) : SemanticColors::green(palette));

    status_->showText(row_.statusText);
    status_->setFont(
        TextStyles::withWeight(TextStyles::caption(), row_.isNext ? QFont::Bold : QFont::Medium));
    // The next lesson comes before a running one, in the same order as the tint in paintEvent(): a
    // row that is both is red in both places.
    QColor statusColor = foreground;
    if (row_.isNext)
        statusColor = SemanticColors::red(palette);
    else if (inProgress)
        statusColor = SemanticColors::green(palette);
    setColor(status_, statusColor);

    student_->setText(row_.lesson.studentName);
    student_->setFont(
        TextStyles::withWeight(TextStyles::body(), emphasised ? QFont::DemiBold : QFont::Normal));
    setColor(student_, foreground);

    // Join needs a link and a lesson that is not over. The link may be read below only when this
    // holds.
    const bool joinable = row_.status != LessonStatus::completed && row_.lesson.joinURL;
    join_->setVisible(joinable);
    // Joined through Tavrin already: the button still opens the meeting again.
    join_->setText(row_.joined ? tr("Joined") : tr("Join"));
    // The visible "Joined" would not tell a screen reader that pressing the button does something,
    // so its name says so.
    join_->setAccessibleName(row_.joined ? tr("Join again") : tr("Join"));
    // Shows where the link leads before it is pressed; the description passes the same to a screen
    // reader.
    join_->setToolTip(joinable ? JoinLink::destinationText(*row_.lesson.joinURL) : QString());
    join_->setAccessibleDescription(join_->toolTip());

    platform_->setText(displayName(row_.lesson.platform));
    platform_->setFont(TextStyles::caption());
    setColor(platform_, SemanticColors::secondary(palette));

    // Read out as one sentence: time, student, platform, badge, status. Without a badge its comma
    // is left out too, so no empty item is heard.
    setAccessibleName(row_.timeText + QStringLiteral(", ") + row_.lesson.studentName +
                      QStringLiteral(", ") + displayName(row_.lesson.platform) +
                      QStringLiteral(", ") +
                      (row_.badge ? ScheduleSelection::badgeText(*row_.badge) : QString()) +
                      (row_.badge ? QStringLiteral(", ") : QString()) + row_.statusText);
    // The tint depends on row_ but belongs to no child, so changing the labels alone might not
    // repaint all of it.
    update();
}

// Asks isHidden() rather than isVisible(), so the button is also found while the list itself is
// not on screen.
QPushButton* LessonScheduleRow::joinButton() const {
    return join_->isHidden() ? nullptr : join_;
}

// Paints beneath the children. The tints are nearly transparent, from 3.5 % to 12 %, so the
// background behind the row shows through.
void LessonScheduleRow::paintEvent(QPaintEvent*) {
    const QPalette& palette = this->palette();
    QColor background;
    if (row_.isNext)
        background = SemanticColors::withOpacity(SemanticColors::red(palette), 0.08);
    else if (row_.status == LessonStatus::inProgress)
        background = SemanticColors::withOpacity(SemanticColors::green(palette), 0.12);
    else if (row_.status == LessonStatus::completed)
        background = SemanticColors::withOpacity(SemanticColors::secondary(palette), 0.06);
    else
        background = SemanticColors::withOpacity(SemanticColors::primary(palette), 0.035);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, background);
    if (join_->isVisible() && join_->hasFocus()) {
        constexpr double ringWidth = 2;
        // The 2 pixel pen runs centred on a rectangle 2 pixels outside the button, so the ring
        // covers 1 to 3 pixels from its edge. A button at (200, 50) of 60 x 20 gets the rectangle
        // (198, 48) of 64 x 24. The button does not cover it, and the layout's margins of 10 and 8
        // leave room for it.
        const QRectF ring = QRectF(join_->geometry()).adjusted(-2, -2, 2, 2);
        painter.setPen(QPen(palette.color(QPalette::Highlight), ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, 5, 5);
    }
}

// A focus change repaints the button, not the row around it, so the ring would appear or vanish
// late. The event is only observed and still reaches the button.
bool LessonScheduleRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == join_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

// applyRow() sets fonts and palettes on the children only, never on the row, so it does not bring
// about another call of this handler.
void LessonScheduleRow::changeEvent(QEvent* event) {
    // A theme switch changes the palette; the colours are derived from it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        applyRow();
    QWidget::changeEvent(event);
}

} // namespace tavrin
