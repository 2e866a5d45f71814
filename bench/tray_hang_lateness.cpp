// Runs the real transition scheduler on the system clock for 30 aligned ticks while the tray
// host is probed every TrayOrWindow::trayCheckTicks seconds and a StatusNotifierWatcher on the
// session bus never answers; prints how late each tick came after its whole second: median and
// worst, in milliseconds. Run it under dbus-run-session.
#include "HangingStatusNotifierWatcher.h"
#include "TickLateness.h"

#include "platform/tray/TrayHost.h"
#include "ui/tray/TrayOrWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const tavrin::bench::HangingStatusNotifierWatcher watcher(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher")));
    if (!watcher.isOnTheBus()) {
        std::printf("no session bus to put the hanging watcher on: run under dbus-run-session\n");
        return 1;
    }
    tavrin::TrayHost trayHost(QDBusConnection::sessionBus());
    QTimer trayCheck;
    trayCheck.setInterval(tavrin::TrayOrWindow::trayCheckTicks * 1000);
    QObject::connect(&trayCheck, &QTimer::timeout, [&trayHost] { trayHost.running(); });
    trayCheck.start();

    constexpr int measuredTicks = 30;
    const tavrin::bench::TickLateness lateness = tavrin::bench::measureTickLateness(measuredTicks);
    std::printf("scheduler lateness with a hanging StatusNotifierWatcher over %d ticks (%d "
                "questions it left unanswered): median %.2f ms, worst %.2f ms (goal: median < 5 "
                "ms, worst < 50 ms)\n",
                measuredTicks, watcher.calls(), lateness.median, lateness.worst);
    return lateness.median < 5.0 && lateness.worst < 50.0 ? 0 : 1;
}
