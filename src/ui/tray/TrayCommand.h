#pragma once

#include "ui/common/WindowOpening.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tavrin {

class LessonMonitor;

// One command of the bell panel and of the tray icon's context menu; both build their buttons
// and actions from trayCommands(), so a new command is one more line there.
struct TrayCommand {
    // How a command that follows the current action shows now.
    struct Shown {
        QString label;
        QString toolTip;
    };

    QString label;
    std::function<void(LessonMonitor& monitor, WindowOpening& windows)> run;
    // For a command that follows the current action: how it shows now, or none while it is
    // hidden. Views update it on every change of the action; empty for a fixed command.
    std::function<std::optional<Shown>(const LessonMonitor& monitor)> currentLabel{};
};

// The commands between the panel's two dividers, in the order shown.
const QList<TrayCommand>& trayCommands();

// Joins the lesson in progress, else the next one, when it has a meeting link; a link nothing
// opens is shown to the teacher (OpenFailureMessage). The first command's action, and the join
// shortcut's.
void joinNextLesson(LessonMonitor& monitor);

// The last row of the panel and of the context menu; it ends the application.
QString quitCommandLabel();
inline QKeySequence quitShortcut() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

} // namespace tavrin
