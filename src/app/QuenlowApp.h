#pragma once

#include "app/AppDelegate.h"
#include "monitoring/AppEnvironment.h"
#include "monitoring/MenuBarViewModel.h"
#include "ui/common/WindowPresentation.h"

#include <QObject>

class QGuiApplication;

namespace tavrin {

// The application object: owns the one monitoring driver for the life of the process, starts
// monitoring once on construction (before any window exists), and hosts the application's
// windows by identifier.
class QuenlowApp final : public QObject {
    Q_OBJECT

public:
    QuenlowApp(QGuiApplication& application, AppEnvironment environment, QObject* parent = nullptr);

    MenuBarViewModel& driver() { return driver_; }
    WindowPresentation& windows() { return windows_; }

    // Starts a reload of today's lessons and returns at once: the settings window's callback.
    void reloadLessons();

private:
    void didFinishLaunching();

    MenuBarViewModel driver_;
    WindowPresentation windows_;
    AppDelegate delegate_;
};

} // namespace tavrin
