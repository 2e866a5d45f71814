#include "ui/tray/TrayCommand.h"

#include "model/JoinLink.h"
#include "monitoring/LessonMonitor.h"
#include "ui/common/OpenFailureMessage.h"

namespace tavrin {

namespace {

TrayCommand opening(const QString& label, const AppWindow& window) {
    return {label, [window](LessonMonitor&, WindowOpening& windows) { windows.open(window); }};
}

} // namespace

void joinNextLesson(LessonMonitor& monitor) {
    if (const auto lesson = monitor.joinableLesson())
        monitor.join(*lesson, OpenFailureMessage::reportingMeetingLink(*lesson->joinURL));
}

const QList<TrayCommand>& trayCommands() {
    static const QList<TrayCommand> commands{
        {QString(), [](LessonMonitor& monitor, WindowOpening&) { joinNextLesson(monitor); },
         [](const LessonMonitor& monitor) -> std::optional<TrayCommand::Shown> {
             const auto lesson = monitor.joinableLesson();
             if (!lesson)
                 return std::nullopt;
             return TrayCommand::Shown{QStringLiteral("Join ") + lesson->studentName,
                                       JoinLink::destinationText(*lesson->joinURL)};
         }},
        {QStringLiteral("Test Notification"),
         [](LessonMonitor& monitor, WindowOpening&) { monitor.testNotification(); }},
        opening(QStringLiteral("Quick Start"), AppWindow::setup()),
        opening(QStringLiteral("User Manual"), AppWindow::help()),
        opening(QStringLiteral("About Tavrin"), AppWindow::about()),
        opening(QStringLiteral("Show Debug Window"), AppWindow::debug()),
        opening(QStringLiteral("Settings"), AppWindow::settings()),
    };
    return commands;
}

} // namespace tavrin
