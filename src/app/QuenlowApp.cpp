#include "app/QuenlowApp.h"

#include "app/WindowContents.h"

#include "ui/tray/MenuBarContentView.h"

#include <QCoreApplication>

namespace tavrin {

QuenlowApp::QuenlowApp(QGuiApplication& application, AppEnvironment environment,
                       StatusItem::TrayHostProbe trayHost, QObject* parent)
    : QObject(parent)
    , clock_(environment.dateProvider)
    , driver_(std::move(environment))
    , statusItem_(driver_,
                  std::make_unique<MenuBarContentView>(driver_, windows_, &QuenlowApp::quit),
                  windows_, &QuenlowApp::quit, std::move(trayHost), driver_.debugLogger(), clock_)
    , trayHostRestarts_([this] { statusItem_.trayHostRestarted(); })
    , delegate_([this] { statusItem_.start(); }) {
    delegate_.attach(application);
    registerWindowContents(windows_, *this);
    // Runs on by itself: the first load, then the once-a-second tick.
    driver_.start();
}

void QuenlowApp::reloadLessons() {
    // Runs on by itself; the driver publishes what it finds.
    driver_.reloadLessons();
}

void QuenlowApp::showPanel() {
    statusItem_.showPanel();
}

void QuenlowApp::quit() {
    QCoreApplication::quit();
}

} // namespace tavrin
