/*
 * Turns the lessons that have not ended into timed backup requests and brings the notification
 * centre in line with them. A scheduling pass compares the lessons' signature with that of the
 * last completed pass, asks for permission, builds the wanted requests, removes stale pending ones
 * and then adds those not yet there. scheduledRequests_ carries the plan between calls: the next
 * pass reads it to see what may stay, and withdrawBackup to find what to take back. withdrawBackup
 * also fills withdrawn_, which request() checks before planning a backup.
 */
#include "monitoring/SystemNotificationScheduler.h"

#include "sources/OutsideInputLimits.h"

#include "model/DecimalText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tavrin {

namespace {

const QString categoryIdentifier = QStringLiteral("tavrin.lesson");

// The five notifications of one lesson, in the order in which they are added. Their texts are
// said in the teacher's language when the plan is made; the timer's process shows them as given.
struct NotificationKind {
    const char* name;
    const char* title;
    // Gives the alert's own instant; the pass adds delay_ to it afterwards. A plain function
    // pointer is enough because the lambdas in the table capture nothing.
    Date (*triggerTime)(const Lesson&);
    const char* body; // %1: the student's name
};

// The names must match the strings backupKind returns, since both go into the identifier by which
// a withdrawal finds its request. For a start at 10:00:00, "one-minute" is due at 09:59:00 and
// "start" at 09:59:40, before the delay is added.
const std::array<NotificationKind, 5> kinds{{
    {"prepare", QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Tavrin: prepare"),
     [](const Lesson& l) { return l.startTime - l.profile.preparationLeadTime; },
     QT_TRANSLATE_NOOP("SystemNotificationScheduler", "%1 starts in 4 minutes.")},
    {"one-minute", QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Tavrin: 1 minute"),
     [](const Lesson& l) { return l.startTime - 60.0; },
     QT_TRANSLATE_NOOP("SystemNotificationScheduler", "%1 starts in 1 minute.")},
    {"join", QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Tavrin: join now"),
     [](const Lesson& l) { return l.startTime - l.profile.joinEarlyTime; },
     QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Join %1 now.")},
    {"start", QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Tavrin: START NOW"),
     [](const Lesson& l) { return l.startTime - 20.0; },
     QT_TRANSLATE_NOOP("SystemNotificationScheduler", "%1 starts in 20 seconds.")},
    {"finish", QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Tavrin: finish up"),
     [](const Lesson& l) { return l.endTime() - l.profile.finishUpLeadTime; },
     QT_TRANSLATE_NOOP("SystemNotificationScheduler", "Finish %1 now.")},
}};

// QT_TRANSLATE_NOOP only marks a text for extraction; the lookup happens here, and its context
// must be the one used in the table.
QString translated(const char* text) {
    return QCoreApplication::translate("SystemNotificationScheduler", text);
}

// Order counts: the same lessons in another order give another signature and so another pass.
QString signature(const QList<Lesson>& lessons) {
    QStringList entries;
    entries.reserve(lessons.size());
    // A lesson's meeting link rides in its notifications, so a changed link is a new plan.
    for (const Lesson& lesson : lessons)
        entries << lesson.studentName + u'|' +
                       shortestExactDecimal(lesson.startTime.secondsSince1970()) +
                       (lesson.joinURL ? u'|' + lesson.joinURL->toString(QUrl::FullyEncoded)
                                       : QString());
    return entries.join(u';');
}

// The calendar components of the whole second that holds the instant.
NotificationTrigger triggerComponents(Date time, const QTimeZone& zone) {
    // Rounds down rather than towards zero, so an instant before 1970 also lands in the second
    // that holds it: 100.9 gives 100 and -0.5 gives -1.
    const auto second = static_cast<qint64>(std::floor(time.secondsSince1970()));
    const QDateTime local = QDateTime::fromSecsSinceEpoch(second, zone);
    const QDate date = local.date();
    const QTime clock = local.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
}

} // namespace

SystemNotificationScheduler::SystemNotificationScheduler(
    std::shared_ptr<UserNotificationCenter> center, std::shared_ptr<DebugLogService> logger,
    std::shared_ptr<const DateProviding> dateProvider, QTimeZone zone, double delay)
    : center_(std::move(center))
    , logger_(std::move(logger))
    , dateProvider_(std::move(dateProvider))
    , zone_(std::move(zone))
    , delay_(delay) {}

QCoro::Task<void> SystemNotificationScheduler::scheduleBackupNotifications(QList<Lesson> lessons) {
    const Date now = dateProvider_->now();
    QList<Lesson> remaining;
    for (const Lesson& lesson : lessons) {
        // A lesson under way stays in, since its finish reminder may still lie ahead; one that
        // ends exactly now is dropped.
        if (lesson.endTime() > now)
            remaining << lesson;
    }
    const QString newSignature = signature(remaining);
    // An unset signature equals no string, so the first call goes on even without lessons and can
    // clear requests left pending earlier.
    if (lastScheduleSignature_ == newSignature)
        co_return;

    const auto authorization = co_await center_->requestAuthorization(true, true);
    // Neither a failed question nor a refusal stores the new signature, so a later call with the
    // same lessons asks again. Nothing has been removed from the centre by then.
    if (!authorization) {
        logFailure(authorization.error());
        co_return;
    }
    if (!*authorization) {
        logger_->logRepeating(QStringLiteral("system notification permission was not granted"),
                              dateProvider_->now());
        co_return;
    }

    // The new plan, in order.
    QList<NotificationRequest> wanted;
    // Counts triggers still ahead, over all lessons in list order. A withdrawn backup counts too,
    // because request() drops it only after the count; a past trigger does not.
    int requests = 0;
    for (const Lesson& lesson : remaining) {
        for (const NotificationKind& kind : kinds) {
            const Date at = kind.triggerTime(lesson) + delay_;
            if (at > dateProvider_->now() && ++requests > limits::backupRequestsPerDay) {
                logCap(lesson);
                break;
            }
            if (auto planned =
                    request(lesson, at, QString::fromLatin1(kind.name), translated(kind.title),
                            translated(kind.body).arg(lesson.studentName)))
                wanted << *planned;
        }
        // The break above leaves only the inner loop. The count stays over the limit and ends the
        // outer loop as well, so no later lesson is planned and the cap is logged once.
        if (requests > limits::backupRequestsPerDay)
            break;
    }

    const QList<NotificationRequest> pending = co_await center_->pendingNotificationRequests();
    QSet<QString> pendingOurs;
    for (const NotificationRequest& request : pending) {
        // Requests without the prefix never get into the removal list.
        if (request.identifier.startsWith(identifierPrefix))
            pendingOurs.insert(request.identifier);
    }
    // A request of the plan in force that is still pending and wanted as it is stays: a lesson
    // that ends, or a load that brings one more, touches only the requests it changes.
    QSet<QString> kept;
    for (const NotificationRequest& request : std::as_const(scheduledRequests_)) {
        // Compares the whole request, not just its identifier: a changed meeting link keeps the
        // identifier but alters the content, so the old request is removed and the new one added.
        // A fresh scheduler has no plan to compare with, so it replaces every prefixed request it
        // finds pending.
        if (pendingOurs.contains(request.identifier) && wanted.contains(request))
            kept.insert(request.identifier);
    }
    QStringList removed;
    for (const NotificationRequest& request : pending) {
        if (pendingOurs.contains(request.identifier) && !kept.contains(request.identifier))
            removed << request.identifier;
    }
    // Must come before the additions: a changed request can carry the identifier of the one it
    // replaces, and a later removal would take the new one away.
    co_await center_->removePendingNotificationRequests(removed);

    QList<NotificationRequest> inForce;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const NotificationRequest& request = wanted[i];
        // Still pending as it is, so it enters the new plan at its place without another add.
        if (kept.contains(request.identifier)) {
            inForce << request;
            continue;
        }
        const auto added = co_await center_->add(request);
        if (!added) {
            // Kept requests further on are still pending and must remain in the plan, or
            // withdrawBackup could not find them. With A added, B failing, C new and D kept, the
            // plan becomes A and D.
            for (qsizetype rest = i + 1; rest < wanted.size(); ++rest) {
                if (kept.contains(wanted[rest].identifier))
                    inForce << wanted[rest];
            }
            scheduledRequests_ = std::move(inForce);
            logFailure(added.error());
            co_return;
        }
        inForce << request;
    }
    scheduledRequests_ = std::move(inForce);

    // Set only once every addition has succeeded; set earlier, it would make the next call with
    // the same lessons return without trying again.
    lastScheduleSignature_ = newSignature;
    log(QStringLiteral("scheduled system backup notifications lessons=") +
        QString::number(remaining.size()));
}

std::optional<NotificationRequest> SystemNotificationScheduler::request(const Lesson& lesson,
                                                                        Date at, QString kind,
                                                                        QString title,
                                                                        QString body) const {
    NotificationRequest request;
    request.identifier = requestIdentifier(kind, lesson);
    // A trigger equal to the present instant counts as past.
    if (!(at > dateProvider_->now()) || withdrawn_.contains(request.identifier))
        return std::nullopt;
    request.content = {std::move(title), std::move(body), true, categoryIdentifier};
    // The join and start reminders are the ones a teacher acts on by joining.
    if (lesson.joinURL && (kind == u"join" || kind == u"start"))
        request.content.joinURL = lesson.joinURL->toString(QUrl::FullyEncoded);
    request.trigger = triggerComponents(at, zone_);
    return request;
}

QCoro::Task<void> SystemNotificationScheduler::withdrawBackup(Lesson lesson, LessonState state) {
    const std::optional<QString> kind = backupKind(state);
    if (!kind)
        co_return;
    const QString identifier = requestIdentifier(*kind, lesson);
    // Recorded before the plan is searched, so a banner shown while its backup is not in the plan
    // still keeps later passes from adding it.
    withdrawn_.insert(identifier);
    const auto planned =
        std::find_if(scheduledRequests_.cbegin(), scheduledRequests_.cend(),
                     [&](const NotificationRequest& r) { return r.identifier == identifier; });
    if (planned == scheduledRequests_.cend())
        co_return;
    // The frame keeps the centre alive even if the scheduler goes away meanwhile.
    const std::shared_ptr<UserNotificationCenter> center = center_;
    const QStringList identifiers(identifier);
    // A trigger of this very second may not have fired yet; an earlier one has, and its
    // notification may still be shown.
    if (triggerInstant(planned->trigger, zone_) < Date(std::floor(now().secondsSince1970()))) {
        co_await center->removeDeliveredNotifications(identifiers);
        co_return;
    }
    // The members are used before the suspension below: after it the scheduler may be gone, or a
    // pass may have replaced the list this iterator points into.
    scheduledRequests_.erase(planned);
    log(QStringLiteral("backup notification withdrawn for the banner identifier=") +
        DebugLogService::quoted(identifier));
    co_await center->removePendingNotificationRequests(identifiers);
}

std::optional<QString> SystemNotificationScheduler::backupKind(LessonState state) {
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a state is added.
    switch (state) {
    case LessonState::wrapUp:
        return QStringLiteral("finish");
    case LessonState::prepare:
        return QStringLiteral("prepare");
    case LessonState::oneMinuteWarning:
        return QStringLiteral("one-minute");
    case LessonState::joinPlatform:
        return QStringLiteral("join");
    case LessonState::startNow:
        return QStringLiteral("start");
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return std::nullopt;
}

QString SystemNotificationScheduler::requestIdentifier(const QString& kind, const Lesson& lesson) {
    // The start's fraction is dropped: 1700000000.6 gives 1700000000. A moved start therefore
    // makes a new identifier, while a changed link or length keeps the old one.
    const auto wholeSeconds =
        static_cast<std::int64_t>(std::trunc(lesson.startTime.secondsSince1970()));
    return identifierPrefix + kind + u'.' + QString::number(wholeSeconds) + u'.' +
           lesson.studentName;
}

// Reverses triggerComponents when given the same zone. The result has no fraction, which is why
// withdrawBackup rounds the present down before comparing.
Date SystemNotificationScheduler::triggerInstant(const NotificationTrigger& trigger,
                                                 const QTimeZone& zone) {
    return Date::fromQDateTime(QDateTime(QDate(trigger.year, trigger.month, trigger.day),
                                         QTime(trigger.hour, trigger.minute, trigger.second),
                                         zone));
}

Date SystemNotificationScheduler::now() const {
    return dateProvider_->now();
}

void SystemNotificationScheduler::log(const QString& message) {
    logger_->log(message, now());
}

// The lesson named is the one at which the limit was hit; some of its earlier reminders may
// already be in the plan.
void SystemNotificationScheduler::logCap(const Lesson& firstLeftOut) {
    log(QStringLiteral("backup notifications capped requests=%1 firstLeftOut=%2")
            .arg(QString::number(limits::backupRequestsPerDay),
                 DebugLogService::quoted(firstLeftOut.studentName)));
}

void SystemNotificationScheduler::logFailure(const Error& error) {
    log(QStringLiteral("system notification scheduling failed error=") +
        error.localizedDescription());
}

} // namespace tavrin
