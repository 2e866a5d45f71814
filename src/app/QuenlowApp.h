#pragma once

#include "app/AppDelegate.h"
#include "monitoring/AppEnvironment.h"
#include "monitoring/MenuBarViewModel.h"
#include "platform/tray/TrayHostRestarts.h"
#include "ui/common/WindowPresentation.h"
#include "ui/tray/StatusItem.h"

#include <QObject>

class QGuiApplication;

namespace tavrin {

// The application object: owns the one monitoring driver for the life of the process, starts
// monitoring once on construction (before any window exists), hosts the application's windows
// by identifier and, once launching has finished, puts the bell in the tray (or the panel's
// window where there is no tray).
class QuenlowApp final : public QObject {
    Q_OBJECT

public:
    QuenlowApp(QGuiApplication& application, AppEnvironment environment,
               StatusItem::TrayHostProbe trayHost, QObject* parent = nullptr);

    MenuBarViewModel& driver() { return driver_; }
    WindowPresentation& windows() { return windows_; }
    StatusItem& statusItem() { return statusItem_; }

    // Starts a reload of today's lessons and returns at once: the settings window's callback.
    void reloadLessons();
    // Shows the bell panel: what a second start of Tavrin asks for.
    void showPanel();
    // Ends the application: the panel's "Quit Tavrin".
    static void quit();

private:
    std::shared_ptr<const DateProviding> clock_;
    MenuBarViewModel driver_;
    WindowPresentation windows_;
    StatusItem statusItem_;
    TrayHostRestarts trayHostRestarts_;
    AppDelegate delegate_;
};

} // namespace tavrin
