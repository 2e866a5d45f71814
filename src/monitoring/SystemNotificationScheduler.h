#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "model/Lesson.h"
#include "model/LessonState.h"
#include "monitoring/UserNotificationCenter.h"

#include <QCoroTask>
#include <QSet>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace tavrin {

// Hands the operating system a plan of five backup notifications per remaining lesson, and
// changes it only when the remaining lessons change, and then only in the requests that
// differ: the others stay pending. A banner shown for an alert withdraws that alert's backup.
class SystemNotificationScheduler {
public:
    static inline const QString identifierPrefix = QStringLiteral("tavrin.backup.");
    // The delay the running application plans its backups with: a timer fires up to a second
    // after its instant, and the banner of the same instant must withdraw it first.
    static constexpr double bannerFirstDelay = 2;

    // zone: the user's time zone, in which the triggers' date components are taken.
    // delay: how many seconds after its alert's instant each backup is planned.
    SystemNotificationScheduler(std::shared_ptr<UserNotificationCenter> center,
                                std::shared_ptr<DebugLogService> logger,
                                std::shared_ptr<const DateProviding> dateProvider,
                                QTimeZone zone = QTimeZone::systemTimeZone(), double delay = 0);

    // Never fails towards the caller; every failure is logged.
    QCoro::Task<void> scheduleBackupNotifications(QList<Lesson> lessons);

    // The banner of this state of this lesson is shown: its backup leaves the plan and the
    // centre's pending requests, or, when it has fired already, is closed where the centre
    // can; it stays out of later passes. A state without a backup changes
    // nothing. Never fails towards the caller.
    QCoro::Task<void> withdrawBackup(Lesson lesson, LessonState state);

    // The kind of the backup that stands for an alert in this state; none for the others.
    static std::optional<QString> backupKind(LessonState state);
    // "tavrin.backup.<kind>.<the start's whole seconds since 1970>.<student>".
    static QString requestIdentifier(const QString& kind, const Lesson& lesson);

    // The requests of the backup plan in force, in plan order, for diagnostics.
    const QList<NotificationRequest>& scheduledRequests() const { return scheduledRequests_; }

    // The instant a trigger's wall-clock components name in zone.
    static Date triggerInstant(const NotificationTrigger& trigger, const QTimeZone& zone);

private:
    // The request of one backup; none when its trigger time is already past or its banner
    // withdrew it.
    std::optional<NotificationRequest> request(const Lesson& lesson, Date at, QString kind,
                                               QString title, QString body) const;
    Date now() const;
    void log(const QString& message);
    // Logs that the pass stopped at limits::backupRequestsPerDay (once per pass).
    void logCap(const Lesson& firstLeftOut);
    void logFailure(const Error& error);

    std::shared_ptr<UserNotificationCenter> center_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> dateProvider_;
    QTimeZone zone_;
    double delay_;
    std::optional<QString> lastScheduleSignature_;
    // The identifiers whose alerts a banner showed: never planned again.
    QSet<QString> withdrawn_;
    QList<NotificationRequest> scheduledRequests_;
};

} // namespace tavrin
