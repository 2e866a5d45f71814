#pragma once

#include "ui/windows/DebugDiagnostics.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrin {

class LessonMonitor;

// The debug window: the monitoring driver's diagnostic snapshot, kept live, the backup plan,
// the latest log lines, the log's path with "Open Log Folder", and "Copy Diagnostics", which
// puts the snapshot and the last 200 log lines on the clipboard as plain text.
class DebugWindowView : public QWidget {
    Q_OBJECT

public:
    using FolderOpener = std::function<void(const QUrl&)>;

    // driver outlives the view. openFolder hands the log folder to the desktop's file manager
    // (default: QDesktopServices).
    explicit DebugWindowView(const LessonMonitor& driver, FolderOpener openFolder = {},
                             QWidget* parent = nullptr);

    // Tall enough, at the width the window opens with, for every row of the form on as many
    // lines as its values wrap onto in the language shown; the log gives up its height first.
    QSize minimumSizeHint() const override;

    // The text shown beside a label ("State", "Lessons loaded", "Backup notifications", ...);
    // empty for no such row.
    QString shownValue(const QString& label) const;
    // What "Copy Diagnostics" puts on the clipboard.
    QString diagnosticsText() const;

    QPushButton* openLogFolderButton() const { return openFolderButton_; }
    QPushButton* copyButton() const { return copyButton_; }

private:
    void refresh();
    void refreshLog();

    const LessonMonitor& driver_;
    DebugDiagnostics diagnostics_;
    FolderOpener openFolder_;
    QFormLayout* form_ = nullptr;
    QList<QLabel*> values_;
    QLabel* backupPlan_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
};

} // namespace tavrin
