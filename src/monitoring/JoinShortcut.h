#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/GlobalShortcutRegistering.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tavrin {

// "Join the next lesson" from anywhere on the desktop: registers the keys of the setting
// joinShortcut with the desktop, again whenever the setting changes, and runs join at each
// press. Says why it works not (problem()), for the Settings window and the debug log, once the
// desktop has answered (which may take a moment: it may be asked over D-Bus).
class JoinShortcut final : public QObject {
    Q_OBJECT

public:
    JoinShortcut(std::unique_ptr<GlobalShortcutRegistering> desktop,
                 std::shared_ptr<AppSettings> settings, std::shared_ptr<DebugLogService> logger,
                 std::shared_ptr<const DateProviding> clock, std::function<void()> join,
                 QObject* parent = nullptr);

    // Why the keys of the setting do nothing: the desktop takes no shortcut, or not these keys;
    // empty while they work or when the setting names none.
    const QString& problem() const { return problem_; }

signals:
    void problemChanged();

private:
    void apply();
    void settle(const QString& keys, const QString& problem);

    std::unique_ptr<GlobalShortcutRegistering> desktop_;
    std::shared_ptr<AppSettings> settings_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> clock_;
    std::function<void()> join_;
    QString problem_;
    quint64 attempts_ = 0;
};

} // namespace tavrin
