#pragma once

#include <QObject>
#include <functional>

class QGuiApplication;

namespace tavrin {

// The application object's delegate: answers the platform's two questions about the life of
// the process. Closing the last window never ends the application (it lives in the tray), and
// once the event loop runs, launching has finished and the delegate says so.
class AppDelegate final : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(std::function<void()> didFinishLaunching, QObject* parent = nullptr);

    // Applies the answers to the running application and schedules didFinishLaunching for the
    // first turn of its event loop.
    void attach(QGuiApplication& application);

    static bool shouldTerminateAfterLastWindowClosed() { return false; }

private:
    std::function<void()> didFinishLaunching_;
};

} // namespace tavrin
