#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/UserNotificationCenter.h"
#include "platform/notifications/linux/DesktopNotifier.h"

#include <QHash>
#include <QObject>
#include <QTimeZone>
#include <QTimer>
#include <memory>

namespace tavrin {

// The centre used where no systemd user manager can be reached: it keeps the pending requests
// in this process and shows each through the desktop notifier when its own timer fires, so
// requests are delivered only while the application runs. Permission means that a desktop
// notification service is on the bus (or can be started by it).
class InProcessNotificationCenter final : public QObject, public UserNotificationCenter {
    Q_OBJECT

public:
    // zone: the zone in which the triggers' date components are read; the delay of each
    // request is measured from the clock's now when it is added.
    InProcessNotificationCenter(std::shared_ptr<DesktopNotifier> notifier,
                                std::shared_ptr<DebugLogService> logger,
                                std::shared_ptr<const DateProviding> dateProvider,
                                QTimeZone zone = QTimeZone::systemTimeZone());

    QCoro::Task<std::expected<bool, Error>> requestAuthorization(bool alert, bool sound) override;
    QCoro::Task<QList<NotificationRequest>> pendingNotificationRequests() override;
    QCoro::Task<void> removePendingNotificationRequests(const QStringList& identifiers) override;
    // A trigger already past is accepted and never delivered, as the system centres do.
    QCoro::Task<std::expected<void, Error>> add(const NotificationRequest& request) override;
    // Closes the notifications this centre showed for these identifiers.
    QCoro::Task<void> removeDeliveredNotifications(const QStringList& identifiers) override;

private:
    std::expected<void, Error> arm(const NotificationRequest& request);
    void remove(const QString& identifier);
    void deliver(const QString& identifier);
    QCoro::Task<void> show(NotificationRequest request);

    std::shared_ptr<DesktopNotifier> notifier_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> dateProvider_;
    QTimeZone zone_;
    QList<NotificationRequest> pending_;
    QHash<QString, QTimer*> timers_;
    // The notification id of each delivered request, by identifier.
    QHash<QString, quint32> delivered_;
};

} // namespace tavrin
