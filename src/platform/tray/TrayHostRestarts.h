#pragma once

#include <QObject>
#include <functional>

namespace tavrin {

// Tells when a tray host registers with the StatusNotifierWatcher, as the desktop's panel does
// when it (and the watcher with it) restarts. Qt does not always register its tray icon with a
// new watcher, so the icon has to be shown again.
class TrayHostRestarts final : public QObject {
    Q_OBJECT

public:
    explicit TrayHostRestarts(std::function<void()> onRestart, QObject* parent = nullptr);

private slots:
    void hostRegistered();

private:
    std::function<void()> onRestart_;
};

} // namespace tavrin
