#include "app/QuenlowApp.h"

#include "app/WindowContents.h"

#include <QGuiApplication>

namespace tavrin {

QuenlowApp::QuenlowApp(QGuiApplication& application, AppEnvironment environment, QObject* parent)
    : QObject(parent)
    , driver_(std::move(environment))
    , delegate_([this] { didFinishLaunching(); }) {
    delegate_.attach(application);
    registerWindowContents(windows_, *this);
    // Runs on by itself: the first load, then the once-a-second tick.
    driver_.start();
}

void QuenlowApp::reloadLessons() {
    // Runs on by itself; the driver publishes what it finds.
    driver_.reloadLessons();
}

void QuenlowApp::didFinishLaunching() {}

} // namespace tavrin
