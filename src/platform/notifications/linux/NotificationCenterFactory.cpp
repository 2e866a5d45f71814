/*
 * Chooses where planned notifications are kept: with the systemd user manager if it answers on the
 * bus, so that they survive this process, else in timers of this process. The choice is made once
 * per call, so a manager that appears later does not change a centre already returned.
 */
#include "platform/notifications/NotificationCenterFactory.h"

#include "platform/notifications/linux/InProcessNotificationCenter.h"
#include "platform/notifications/linux/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDir>

namespace tavrin {

std::shared_ptr<UserNotificationCenter>
NotificationCenterFactory::create(std::shared_ptr<DebugLogService> logger,
                                  std::shared_ptr<const DateProviding> dateProvider, QTimeZone zone,
                                  QDBusConnection bus, QString cliPath) {
    if (SystemdNotificationCenter::managerReachable(bus)) {
        // The fallback is the program beside this executable; applicationDirPath needs the
        // application object to exist.
        if (cliPath.isEmpty())
            cliPath =
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavrin-cli"));
        logger->log(QStringLiteral("system notification center=systemd-user-timers"),
                    dateProvider->now());
        return std::make_shared<SystemdNotificationCenter>(
            bus, cliPath, zone, SystemdNotificationCenter::serviceEnvironmentOfThisProcess());
    }
    logger->log(QStringLiteral("system notification center=in-process reason=no systemd user "
                               "manager on the session bus"),
                dateProvider->now());
    // Notifier and centre share one clock, so lifetimes and delays are measured from the same now.
    return std::make_shared<InProcessNotificationCenter>(
        std::make_shared<DesktopNotifier>(bus, dateProvider), logger, dateProvider, zone);
}

} // namespace tavrin
