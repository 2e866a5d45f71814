#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QTimeZone>
#include <memory>

namespace tavrin {

// Picks the user notification centre of this machine and logs once which one is in use.
class NotificationCenterFactory {
public:
    // On Linux: the systemd user manager's timers when the manager answers on the bus (the plan
    // then outlives the process), else the in-process centre. cliPath: the tavrin-cli the
    // timers run; empty means the one beside the running executable.
    static std::shared_ptr<UserNotificationCenter>
    create(std::shared_ptr<DebugLogService> logger,
           std::shared_ptr<const DateProviding> dateProvider,
           QTimeZone zone = QTimeZone::systemTimeZone(),
           QDBusConnection bus = QDBusConnection::sessionBus(), QString cliPath = {});
};

} // namespace tavrin
