#pragma once

#include "app/AppDelegate.h"
#include "monitoring/AppEnvironment.h"
#include "monitoring/JoinShortcut.h"
#include "monitoring/LessonMonitor.h"
#include "platform/tray/TrayHostRestarts.h"
#include "ui/common/WindowPresentation.h"
#include "ui/tray/TrayOrWindow.h"

#include <QObject>

class QGuiApplication;

namespace tavrin {

// The application object: owns the one monitoring driver for the life of the process, starts
// monitoring once on construction (before any window exists), has it reload when the system
// wakes, hosts the application's windows by identifier and, once launching has finished, puts
// the bell in the tray (or the panel's window where there is no tray) and opens the welcome
// window while the teacher has not completed it.
class TavrinApplication final : public QObject {
    Q_OBJECT

public:
    TavrinApplication(QGuiApplication& application, AppEnvironment environment,
                      TrayOrWindow::TrayHostProbe trayHost, QObject* parent = nullptr);

    LessonMonitor& driver() { return driver_; }
    WindowPresentation& windows() { return windows_; }
    TrayOrWindow& trayOrWindow() { return trayOrWindow_; }
    // "Join the next lesson" from anywhere on the desktop (the setting joinShortcut).
    const JoinShortcut& joinShortcut() const { return joinShortcut_; }

    // Starts a reload of today's lessons and returns at once: the settings window's callback.
    void reloadLessons();
    // Shows the bell panel: what a second start of Tavrin asks for.
    void showPanel();
    // Ends the application: the panel's "Quit Tavrin".
    static void quit();

private:
    void openWelcomeUnlessCompleted();

    std::shared_ptr<const DateProviding> clock_;
    std::shared_ptr<CalendarChanges> calendarChanges_;
    std::shared_ptr<SystemSleepWatching> sleepWatching_;
    std::function<void()> fetchCalendarsAgain_;
    LessonMonitor driver_;
    WindowPresentation windows_;
    TrayOrWindow trayOrWindow_;
    TrayHostRestarts trayHostRestarts_;
    JoinShortcut joinShortcut_;
    AppDelegate delegate_;
};

} // namespace tavrin
