#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>

namespace tavrin {

// Tells when a StatusNotifierWatcher takes its bus name anew, as it does when the desktop's
// panel restarts. Qt does not always register its tray icon with the new watcher, so the icon
// has to be shown again.
class TrayHostRestarts final : public QObject {
    Q_OBJECT

public:
    explicit TrayHostRestarts(std::function<void()> onRestart, QObject* parent = nullptr);

private:
    QDBusServiceWatcher watcher_;
    std::function<void()> onRestart_;
};

} // namespace tavrin
