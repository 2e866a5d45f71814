#pragma once

#include "ui/common/WindowOpening.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

namespace tavrin {

class MenuBarViewModel;

// One command of the bell panel and of the tray icon's context menu; both build their buttons
// and actions from trayCommands(), so a new command is one more line there.
struct TrayCommand {
    QString label;
    std::function<void(MenuBarViewModel& viewModel, WindowOpening& windows)> run;
};

// The commands between the panel's two dividers, in the order shown.
const QList<TrayCommand>& trayCommands();

// The last row of the panel and of the context menu; it ends the application.
inline const QString quitCommandLabel = QStringLiteral("Quit Tavrin");
inline QKeySequence quitShortcut() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

} // namespace tavrin
