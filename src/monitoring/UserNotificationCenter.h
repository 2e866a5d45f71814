#pragma once

#include "model/Error.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <expected>

namespace tavrin {

struct NotificationContent {
    QString title;
    QString body;
    bool defaultSound = true;
    QString categoryIdentifier;
    // The meeting link a "Join" action on the notification opens; empty for none.
    QString joinURL{};
    bool operator==(const NotificationContent&) const = default;
};

// A calendar trigger: the wall-clock date and time in the user's calendar and time zone at
// scheduling time; never repeating.
struct NotificationTrigger {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const NotificationTrigger&) const = default;
};

struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    NotificationTrigger trigger;
    bool operator==(const NotificationRequest&) const = default;
};

// The operating system's store of scheduled notifications. Implementations copy what they need
// from reference arguments before their first suspension.
class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;
    // Yields whether alerts (and sounds) may be shown; fails when the question cannot be asked.
    virtual QCoro::Task<std::expected<bool, Error>> requestAuthorization(bool alert,
                                                                         bool sound) = 0;
    virtual QCoro::Task<QList<NotificationRequest>> pendingNotificationRequests() = 0;
    // Removes the pending requests with these identifiers, in one call.
    virtual QCoro::Task<void> removePendingNotificationRequests(const QStringList& identifiers) = 0;
    // Closes the delivered notifications of these identifiers that are still shown, where the
    // centre can; a centre that cannot leaves them.
    virtual QCoro::Task<void> removeDeliveredNotifications(const QStringList& identifiers) = 0;
    // Adds a request; a request with the identifier of a pending one replaces it.
    virtual QCoro::Task<std::expected<void, Error>> add(const NotificationRequest& request) = 0;
};

} // namespace tavrin
