/*
 * Builds one shared list of commands, each a label plus a function that is handed the monitor and
 * the window opener only when it runs, so the list itself holds neither. The first entry has no
 * fixed text: its label and its action each ask the monitor for the joinable lesson.
 */
#include "ui/tray/TrayCommand.h"

#include "model/JoinLink.h"
#include "monitoring/LessonMonitor.h"
#include "ui/common/OpenFailureMessage.h"

#include <QCoreApplication>

namespace tavrin {

namespace {

// The window is captured by value, so the stored function does not depend on the caller's argument
// living on.
TrayCommand opening(const QString& label, const AppWindow& window) {
    return {label, [window](LessonMonitor&, WindowOpening& windows) { windows.open(window); }};
}

} // namespace

QString quitCommandLabel() {
    return QCoreApplication::translate("TrayCommand", "Quit Tavrin");
}

void joinNextLesson(LessonMonitor& monitor) {
    // Asked again at the moment of the run; with no joinable lesson the command does nothing.
    // Dereferencing joinURL relies on joinableLesson() giving only lessons that have a link.
    if (const auto lesson = monitor.joinableLesson())
        monitor.join(*lesson, OpenFailureMessage::reportingMeetingLink(*lesson->joinURL));
}

const QList<TrayCommand>& trayCommands() {
    // Built at the first call and then kept, so the fixed labels stay in the language installed at
    // that time.
    static const QList<TrayCommand> commands{
        {QString(), [](LessonMonitor& monitor, WindowOpening&) { joinNextLesson(monitor); },
         [](const LessonMonitor& monitor) -> std::optional<TrayCommand::Shown> {
             const auto lesson = monitor.joinableLesson();
             // The tray menu turns this into an empty label and hides the action.
             if (!lesson)
                 return std::nullopt;
             return TrayCommand::Shown{
                 QCoreApplication::translate("TrayCommand", "Join %1").arg(lesson->studentName),
                 JoinLink::destinationText(*lesson->joinURL)};
         }},
        {QCoreApplication::translate("TrayCommand", "Test Notification"),
         [](LessonMonitor& monitor, WindowOpening&) { monitor.testNotification(); }},
        opening(QCoreApplication::translate("TrayCommand", "Quick Start"), AppWindow::setup()),
        opening(QCoreApplication::translate("TrayCommand", "User Manual"), AppWindow::help()),
        opening(QCoreApplication::translate("TrayCommand", "About Tavrin"), AppWindow::about()),
        opening(QCoreApplication::translate("TrayCommand", "Show Debug Window"),
                AppWindow::debug()),
        opening(QCoreApplication::translate("TrayCommand", "Settings"), AppWindow::settings()),
    };
    return commands;
}

} // namespace tavrin
