/*
 * Builds the panel as one fixed-width column and keeps it in step with the LessonMonitor. Command
 * buttons whose label can change read the monitor again at each currentActionChanged. The red line
 * and the invitation are decided together in showError(), which runs at construction, at two of
 * the monitor's signals and when the palette changes. Whether they are shown is kept nowhere else:
 * errorText() and invitationText() ask the widgets themselves. The monitor and the window opener
 * are held by reference and must outlive the panel.
 */
#include "ui/tray/BellPanelContent.h"

#include "monitoring/LessonMonitor.h"
#include "ui/common/CalendarFailureText.h"
#include "ui/common/CalendarInvitation.h"
#include "ui/common/Divider.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/TextStyles.h"
#include "ui/tray/ScheduleStatusView.h"
#include "ui/tray/TrayCommand.h"
#include "ui/tray/TrayCommandButton.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QTextDocument>

namespace tavrin {

// The schedule gets the width left between the side margins: 320 - 2 * 12 = 296.
BellPanelContent::BellPanelContent(LessonMonitor& monitor, WindowOpening& windows,
                                   std::function<void()> quit, QWidget* parent)
    : QWidget(parent)
    , monitor_(monitor)
    , windows_(windows)
    , schedule_(new ScheduleStatusView(monitor, panelWidth - 2 * sideMargin, this))
    , error_(new QLabel(this))
    , invitation_(new CalendarInvitation(windows, this)) {
    setFixedWidth(panelWidth);
    setAccessibleName(QStringLiteral("Tavrin"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sideMargin, 6, sideMargin, 6);
    column->setSpacing(10);
    column->addWidget(schedule_);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(10);
    // Error texts and calendar names are not ours, so they must not be read as markup.
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setFont(TextStyles::caption());
    inner->addWidget(error_);
    inner->addWidget(invitation_);
    inner->addWidget(divider(this));
    auto* commands = new QVBoxLayout;
    commands->setSpacing(0);
    for (const TrayCommand& command : trayCommands()) {
        auto* button = new TrayCommandButton(command.label, QString(), this);
        // The command's function is copied into the connection, so a click does not depend on the
        // list this loop walks through.
        connect(button, &QAbstractButton::clicked, this,
                [this, run = command.run] { run(monitor_, windows_); });
        commands->addWidget(button);
        // Commands without a currentLabel keep the fixed label they were created with.
        if (command.currentLabel) {
            // Runs at every tick of the driver: only what changed is set, so that a quiet
            // second sends no tooltip or accessibility event.
            const auto follow = [this, button, currentLabel = command.currentLabel] {
                // Without a current label a default Shown stands in; whenever the label is empty,
                // the button is hidden below.
                const auto shown = currentLabel(monitor_).value_or(TrayCommand::Shown());
                if (button->text() != shown.label)
                    button->setText(shown.label);
                if (button->accessibleName() != shown.label)
                    button->setAccessibleName(shown.label);
                if (button->toolTip() != shown.toolTip)
                    button->setToolTip(shown.toolTip);
                // Asks isHidden(), not isVisible(): the latter is also false for every button
                // while the panel itself is closed, which would make this look like a change at
                // each tick.
                if (button->isHidden() != shown.label.isEmpty())
                    button->setVisible(!shown.label.isEmpty());
            };
            // The button is the connection's context, so the connection ends with it and the
            // captured pointer is never used after that.
            connect(&monitor_, &LessonMonitor::currentActionChanged, button, follow);
            // The signal reports later changes only; the first state is set here.
            follow();
        }
    }
    inner->addLayout(commands);
    inner->addWidget(divider(this));
    // The button only displays the shortcut's text. The key itself works through the action added
    // below.
    auto* quitButton = new TrayCommandButton(
        quitCommandLabel(), quitShortcut().toString(QKeySequence::NativeText), this);
    connect(quitButton, &QAbstractButton::clicked, this, [quit] { quit(); });
    inner->addWidget(quitButton);
    column->addLayout(inner);

    auto* quitAction = new QAction(quitCommandLabel(), this);
    quitAction->setShortcut(quitShortcut());
    // The key quits only while the focus is in the panel or one of its children, not from the
    // application's other windows.
    quitAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(quitAction, &QAction::triggered, this, [quit] { quit(); });
    addAction(quitAction);

    connect(&monitor_, &LessonMonitor::lastErrorMessageChanged, this, &BellPanelContent::showError);
    connect(&monitor_, &LessonMonitor::failingCalendarsChanged, this, &BellPanelContent::showError);
    showError();
}

// Tests isHidden(), so the answer is right even before the panel is first shown, when no child is
// visible yet.
std::optional<QString> BellPanelContent::errorText() const {
    if (error_->isHidden())
        return std::nullopt;
    return error_->text();
}

std::optional<QString> BellPanelContent::invitationText() const {
    if (invitation_->isHidden())
        return std::nullopt;
    return CalendarInvitation::headingText();
}

// heightForWidth() is negative when nothing in the layout depends on the width; the ordinary hint
// then gives the height.
QSize BellPanelContent::sizeHint() const {
    const int height = heightForWidth(panelWidth);
    return {panelWidth, height >= 0 ? height : QWidget::sizeHint().height()};
}

// Chooses between three states: the invitation alone, the red line alone, or neither. It may run
// at any time, as it reads everything from the monitor again.
void BellPanelContent::showError() {
    // With no calendar at all nothing failed: the teacher is invited to connect one instead.
    invitation_->setVisible(monitor_.hasNoCalendar());
    if (monitor_.hasNoCalendar()) {
        error_->hide();
        return;
    }
    const CalendarFailureText failing(monitor_.failingCalendars());
    const std::optional<QString>& loadError = monitor_.lastErrorMessage();
    const QMargins margins = layout()->contentsMargins();
    // A load error takes precedence over failing calendars. Those are fitted into the label's real
    // width, 320 - 12 - 12 = 296, on at most errorLines lines, so the width must follow the
    // layout's margins.
    const QString shown =
        loadError ? *loadError
                  : failing.fitted(error_->font(), panelWidth - margins.left() - margins.right(),
                                   errorLines);
    // The tooltip and description list the failing calendars even while the line shows a load
    // error; with none failing they repeat the line, and are empty when it is.
    const QString full = failing.isEmpty() ? shown : failing.fullText();
    // Each load publishes its error, most often the same: only what changed is set.
    error_->setVisible(!shown.isEmpty());
    error_->setText(shown);
    // A screen reader gets the whole line of calendars, not the one shortened to fit.
    if (const QString name = loadError ? shown : failing.line(); error_->accessibleName() != name)
        error_->setAccessibleName(name);
    if (error_->accessibleDescription() != full)
        error_->setAccessibleDescription(full);
    // A tooltip takes markup when it looks like some: the names are escaped into it.
    if (const QString tip = full.isEmpty() ? QString() : Qt::convertFromPlainText(full);
        error_->toolTip() != tip)
        error_->setToolTip(tip);
    // Taken from the panel's palette, because the label's own has already been changed here and no
    // longer follows the theme's text colour.
    const QColor red = SemanticColors::red(this->palette());
    if (error_->palette().color(QPalette::WindowText) != red) {
        QPalette palette = error_->palette();
        palette.setColor(QPalette::WindowText, red);
        error_->setPalette(palette);
    }
}

bool BellPanelContent::event(QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged; what follows
    // only adds to it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::PaletteChange)
        showError(); // its red follows the theme
    // Shown as a window of its own, the panel follows its content's height: the list grows and
    // shrinks with the switch, the red line comes and goes. Inside a container, the
    // container's layout does the same.
    if (event->type() == QEvent::LayoutRequest && isWindow())
        resize(sizeHint());
    return handled;
}

} // namespace tavrin
