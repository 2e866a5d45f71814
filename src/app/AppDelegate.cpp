/*
 * Keeps the application running without windows and queues the launch callback on a zero timer, so
 * it runs from the event loop and not inside attach(), and is dropped if the delegate is destroyed
 * first.
 */
#include "app/AppDelegate.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace tavrin {

AppDelegate::AppDelegate(std::function<void()> didFinishLaunching, QObject* parent)
    : QObject(parent)
    , didFinishLaunching_(std::move(didFinishLaunching)) {}

void AppDelegate::attach(QGuiApplication& application) {
    application.setQuitOnLastWindowClosed(shouldTerminateAfterLastWindowClosed());
    QTimer::singleShot(0, this, [this] {
        if (didFinishLaunching_)
            didFinishLaunching_();
    });
}

} // namespace tavrin
