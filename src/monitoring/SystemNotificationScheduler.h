#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "model/Lesson.h"
#include "monitoring/UserNotificationCenter.h"

#include <QCoroTask>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace tavrin {

// Hands the operating system a plan of five backup notifications per remaining lesson, and
// replaces it only when the remaining lessons change.
class SystemNotificationScheduler {
public:
    static inline const QString identifierPrefix = QStringLiteral("tavrin.backup.");

    // zone: the user's time zone, in which the triggers' date components are taken.
    SystemNotificationScheduler(std::shared_ptr<UserNotificationCenter> center,
                                std::shared_ptr<DebugLogService> logger,
                                std::shared_ptr<const DateProviding> dateProvider,
                                QTimeZone zone = QTimeZone::systemTimeZone());

    // Never fails towards the caller; every failure is logged.
    QCoro::Task<void> scheduleBackupNotifications(QList<Lesson> lessons);

    // The requests this scheduler handed to the centre since it last cleared the pending ones,
    // in the order added: the backup plan in force, for diagnostics.
    const QList<NotificationRequest>& scheduledRequests() const { return scheduledRequests_; }

    // The instant a trigger's wall-clock components name in zone.
    static Date triggerInstant(const NotificationTrigger& trigger, const QTimeZone& zone);

private:
    // Adds one request unless its trigger time is already past; passes the centre's error on.
    QCoro::Task<std::expected<void, Error>> schedule(Lesson lesson, Date at, QString kind,
                                                     QString title, QString body);
    void log(const QString& message);
    // Logs that the pass stopped at limits::backupRequestsPerDay (once per pass).
    void logCap(const Lesson& firstLeftOut);
    void logFailure(const Error& error);

    std::shared_ptr<UserNotificationCenter> center_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> dateProvider_;
    QTimeZone zone_;
    std::optional<QString> lastScheduleSignature_;
    QList<NotificationRequest> scheduledRequests_;
};

} // namespace tavrin
