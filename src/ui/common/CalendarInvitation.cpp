/*
 * Stacks a heading, a wrapped explanation and a button, and sends the button's click through the
 * static openCalendarSettings, which callers can also use without the widget. The explanation's
 * dimmer colour is set at construction and again after each palette change.
 */
#include "ui/common/CalendarInvitation.h"

#include "ui/common/SemanticColors.h"
#include "ui/common/TextStyles.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

CalendarInvitation::CalendarInvitation(WindowOpening& windows, QWidget* parent)
    : QWidget(parent)
    , heading_(new QLabel(headingText(), this))
    , detail_(new QLabel(detailText(), this))
    , button_(new QPushButton(buttonLabel(), this)) {
    setAccessibleName(headingText());
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(TextStyles::withWeight(TextStyles::subheadline(), QFont::DemiBold));
    detail_->setTextFormat(Qt::PlainText);
    detail_->setWordWrap(true);
    detail_->setFont(TextStyles::caption());
    button_->setAccessibleName(buttonLabel());
    button_->setAccessibleDescription(detailText());
    // The lambda holds windows by reference, so windows must outlive this widget.
    connect(button_, &QPushButton::clicked, this, [&windows] { openCalendarSettings(windows); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(heading_);
    column->addWidget(detail_);
    column->addSpacing(4);
    column->addWidget(button_, 0, Qt::AlignLeft);
    applyColors();
}

void CalendarInvitation::openCalendarSettings(WindowOpening& windows) {
    windows.open(AppWindow::calendarSettings());
}

void CalendarInvitation::applyColors() {
    QPalette palette = detail_->palette();
    // The colour comes from the widget's own palette, not the label's, whose text colour this
    // method has already replaced.
    palette.setColor(QPalette::WindowText, SemanticColors::secondary(this->palette()));
    detail_->setPalette(palette);
}

void CalendarInvitation::changeEvent(QEvent* event) {
    // Setting the label's palette sends the event to the label, not to this widget, so applyColors
    // does not trigger itself.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

} // namespace tavrin
