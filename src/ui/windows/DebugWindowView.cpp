/*
 * Builds the debug window once and then only replaces its texts. The constructor makes a value
 * label for each row of DebugDiagnostics, and the driver's signals lead to refresh(), which fills
 * those labels and the backup plan, while the logger's signal leads to refreshLog(). The copy
 * button takes another path: diagnosticsText() reads the log files at the moment of the click, so
 * it can hold more lines than the window shows.
 */
#include "ui/windows/DebugWindowView.h"

#include "diagnostics/LogFileTail.h"
#include "monitoring/LessonMonitor.h"
#include "ui/common/AppWindow.h"
#include "ui/common/SystemStyle.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel* valueLabel(QWidget* parent) {
    // Lesson descriptions carry names from the calendar: never markup.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Wrapping makes a label's height depend on its width, which is why minimumSizeHint() has to
    // ask the layout for a height at a given width.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

DebugWindowView::DebugWindowView(const LessonMonitor& driver, FolderOpener openFolder,
                                 QWidget* parent)
    : QWidget(parent)
    , driver_(driver)
    , diagnostics_(driver)
    , openFolder_(openFolder ? std::move(openFolder)
                             : [](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);

    auto* heading = new QLabel(tr("Tavrin Debug"), this);
    SystemStyle::styleLabel(*heading, TextStyle::title3, QFont::DemiBold);
    column->addWidget(heading);

    form_ = new QFormLayout;
    // Level with the first line of a value that takes several (the calendars, the backups).
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form_->setHorizontalSpacing(14);
    form_->setVerticalSpacing(5);
    // Only the labels are used here; the values come with the refresh() at the end. values_ keeps
    // the order of rows(), and refresh() relies on that to match them by position.
    for (const DebugDiagnostics::Row& row : diagnostics_.rows()) {
        auto* value = valueLabel(this);
        value->setAccessibleName(row.label);
        auto* label = new QLabel(row.label + u':', this);
        SystemStyle::styleLabel(*label, TextStyle::body, QFont::Normal, true);
        label->setBuddy(value);
        form_->addRow(label, value);
        values_ << value;
    }
    // Not added to values_, since the plan is no part of rows(); refresh() sets it separately. It
    // is still a form row, so shownValue() finds it.
    backupPlan_ = valueLabel(this);
    backupPlan_->setAccessibleName(tr("Backup notifications"));
    auto* planLabel = new QLabel(tr("Backup notifications:"), this);
    SystemStyle::styleLabel(*planLabel, TextStyle::body, QFont::Normal, true);
    form_->addRow(planLabel, backupPlan_);
    column->addLayout(form_);

    auto* logHeading = new QLabel(tr("Latest log lines"), this);
    SystemStyle::styleLabel(*logHeading, TextStyle::headline);
    column->addWidget(logHeading);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setAccessibleName(tr("Latest log lines"));
    log_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    column->addWidget(log_, 1);

    openFolderButton_ = new QPushButton(tr("Open Log Folder"), this);
    copyButton_ = new QPushButton(tr("Copy Diagnostics"), this);
    copyButton_->setToolTip(
        tr("Copy the state above and the last %1 log lines").arg(DebugDiagnostics::copiedLogLines));
    // The path is read at the click, not when the window is built. The file's name is cut off:
    // /a/logs/x.log opens /a/logs.
    connect(openFolderButton_, &QPushButton::clicked, this, [this] {
        openFolder_(QUrl::fromLocalFile(QFileInfo(driver_.debugSnapshot().logPath).absolutePath()));
    });
    connect(copyButton_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(diagnosticsText()); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openFolderButton_);
    buttons->addStretch(1);
    buttons->addWidget(copyButton_);
    column->addLayout(buttons);

    // The rows draw on the snapshot, the error message and the failing calendars, which have
    // separate signals, so a change in one of them is enough to read the rows again.
    connect(&driver_, &LessonMonitor::debugSnapshotChanged, this, &DebugWindowView::refresh);
    connect(&driver_, &LessonMonitor::lastErrorMessageChanged, this, &DebugWindowView::refresh);
    connect(&driver_, &LessonMonitor::failingCalendarsChanged, this, &DebugWindowView::refresh);
    connect(driver_.debugLogger().get(), &DebugLogService::latestLinesChanged, this,
            &DebugWindowView::refreshLog);
    // The signals report later changes only, so the first texts are filled in here.
    refresh();
    refreshLog();
}

QSize DebugWindowView::minimumSizeHint() const {
    QSize size = QWidget::minimumSizeHint();
    const int width = std::max(size.width(), AppWindow::debug().defaultSize.width());
    // The layout's total counts the log at its preferred height; swapping that for its minimum
    // leaves the form whole and lets the log shrink. With a total of 900, a preferred log height
    // of 190 and a minimum of 70, the result is 780.
    const int tallest = layout()->totalHeightForWidth(width) - log_->sizeHint().height() +
                        log_->minimumSizeHint().height();
    size.setHeight(std::max(size.height(), tallest));
    return size;
}

QString DebugWindowView::shownValue(const QString& label) const {
    for (int row = 0; row < form_->rowCount(); ++row) {
        const auto* name =
            qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto* value =
            qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::FieldRole)->widget());
        // The form's labels end in a colon, so "State" is compared as "State:".
        if (name && value && name->text() == label + u':')
            return value->text();
    }
    return {};
}

QString DebugWindowView::diagnosticsText() const {
    const DebugLogService& log = *driver_.debugLogger();
    // The older log is named first, then the current one. The lines in memory replace an empty
    // result only; they are not added to a short one.
    QStringList lines =
        lastLinesOfFiles({log.olderLogPath(), log.logPath()}, DebugDiagnostics::copiedLogLines);
    // Lines the file lost (it could not be written) are still in memory.
    if (lines.isEmpty())
        lines = driver_.debugLogger()->latestLines();
    return diagnostics_.text(lines);
}

void DebugWindowView::refresh() {
    const QList<DebugDiagnostics::Row> rows = diagnostics_.rows();
    // Stops at the shorter of the two lists, so a differing row count cannot index past the
    // labels.
    for (int row = 0; row < rows.size() && row < values_.size(); ++row)
        values_[row]->setText(rows[row].value);
    const QStringList plan = diagnostics_.backupPlan();
    backupPlan_->setText(plan.isEmpty() ? tr("None scheduled") : plan.join(u'\n'));
}

void DebugWindowView::refreshLog() {
    QScrollBar* bar = log_->verticalScrollBar();
    // Must be read before the text is replaced, because that moves the scroll bar. The view
    // follows new lines only if it stood at the end; an empty log counts as such, with 0 equal to
    // 0.
    const bool atEnd = bar->value() == bar->maximum();
    log_->setPlainText(driver_.debugLogger()->latestLines().join(u'\n'));
    if (atEnd)
        bar->setValue(bar->maximum());
}

} // namespace tavrin
