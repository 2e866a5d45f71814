#pragma once

#include "monitoring/UserNotificationCenter.h"
#include "platform/notifications/linux/DesktopNotifier.h"

#include <QDBusConnection>
#include <QTimeZone>

namespace tavrin {

// The notification centre of the systemd user manager: each request is a transient timer
// whose service runs `tavrin-cli notify` with the request's content, so the plan outlives this
// process. The timer's Description holds the request identifier; its unit name is derived from
// the identifier, so user text never reaches a unit name. Permission means that a desktop
// notification service is on the bus (or can be started by it).
class SystemdNotificationCenter final : public UserNotificationCenter {
public:
    static inline const QString unitPrefix = QStringLiteral("tavrin-backup-");

    // bus: where the systemd user manager and the notification service answer.
    // cliPath: the absolute path of the tavrin-cli the timers run.
    // zone: the zone in which the triggers' date components are read.
    // serviceEnvironment: "NAME=value" entries set for the notify service.
    SystemdNotificationCenter(QDBusConnection bus, QString cliPath,
                              QTimeZone zone = QTimeZone::systemTimeZone(),
                              QStringList serviceEnvironment = {});

    QCoro::Task<std::expected<bool, Error>> requestAuthorization(bool alert, bool sound) override;
    // The pending requests carry only their identifiers.
    QCoro::Task<QList<NotificationRequest>> pendingNotificationRequests() override;
    QCoro::Task<void> removePendingNotificationRequests(const QStringList& identifiers) override;
    QCoro::Task<std::expected<void, Error>> add(const NotificationRequest& request) override;
    // Closes nothing: the notify service that showed a notification alone knows its id.
    QCoro::Task<void> removeDeliveredNotifications(const QStringList& identifiers) override;

    // What of this process's environment the notify service is given: the session bus it shows
    // the notification on, and the language it speaks (the user manager's own environment may
    // have another), as "NAME=value" entries of the variables that are set.
    static QStringList serviceEnvironmentOfThisProcess();

    // Whether a systemd user manager owns its name on the bus. Blocks for one bus round trip.
    static bool managerReachable(const QDBusConnection& bus);

    // "tavrin-backup-" and the SHA-1 of the identifier in hex: the start of the names of the
    // request's units, which add a random part and the unit type ("-<16 hex>.timer").
    static QString unitName(const QString& identifier);
    // The trigger as an OnCalendar expression: "2026-03-02 09:56:00 Europe/Berlin".
    static QString onCalendar(const NotificationTrigger& trigger, const QTimeZone& zone);
    // The argv of the notify service, the program first.
    static QStringList notifyArguments(const QString& cliPath, const NotificationRequest& request);

private:
    struct TimerUnit {
        QString name;
        QString identifier;
    };
    // Our active timers matching the pattern that are not being stopped, each with the
    // identifier kept in its Description; empty when the manager cannot be asked.
    QCoro::Task<QList<TimerUnit>> listTimers(QString pattern);
    // The arguments of StartTransientUnit: the timer and the service it starts.
    QVariantList transientUnitArguments(const QString& name,
                                        const NotificationRequest& request) const;
    // Calls of the manager. Not coroutines: GCC 12 rejects brace lists inside coroutines.
    QCoro::Task<std::expected<QDBusMessage, Error>> listUnits(const QString& pattern);
    QCoro::Task<std::expected<QDBusMessage, Error>> stopUnit(const QString& unit);
    QCoro::Task<std::expected<QDBusMessage, Error>> callManager(const QString& member,
                                                                const QVariantList& arguments);

    QDBusConnection bus_;
    QString cliPath_;
    QTimeZone zone_;
    QStringList serviceEnvironment_;
    DesktopNotifier notifier_;
};

} // namespace tavrin
