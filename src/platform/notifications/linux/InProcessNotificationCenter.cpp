/*
 * Turns each added request into a single-shot timer and, when that fires, into one desktop
 * notification: arm checks and plans, deliver takes the request out of the plan, and show sends it
 * and notes the id the service gave. pending_ and timers_ hold the same identifiers and change
 * together in arm and remove. delivered_ takes over once a notification is shown, so that
 * removeDeliveredNotifications can close it by id. The timers need a running event loop.
 */
#include "platform/notifications/linux/InProcessNotificationCenter.h"

#include <QDateTime>
#include <QPointer>
#include <chrono>
#include <cmath>
#include <limits>

namespace tavrin {

InProcessNotificationCenter::InProcessNotificationCenter(
    std::shared_ptr<DesktopNotifier> notifier, std::shared_ptr<DebugLogService> logger,
    std::shared_ptr<const DateProviding> dateProvider, QTimeZone zone)
    : notifier_(std::move(notifier))
    , logger_(std::move(logger))
    , dateProvider_(std::move(dateProvider))
    , zone_(std::move(zone)) {}

QCoro::Task<std::expected<bool, Error>> InProcessNotificationCenter::requestAuthorization(bool,
                                                                                          bool) {
    return notifier_->serviceAvailable();
}

QCoro::Task<QList<NotificationRequest>> InProcessNotificationCenter::pendingNotificationRequests() {
    // An explicit copy: GCC 12 moves from a member named in co_return.
    const QList<NotificationRequest> copy = pending_;
    co_return copy;
}

QCoro::Task<void>
InProcessNotificationCenter::removePendingNotificationRequests(const QStringList& identifiers) {
    for (const QString& identifier : identifiers)
        remove(identifier);
    co_return;
}

QCoro::Task<std::expected<void, Error>>
InProcessNotificationCenter::add(const NotificationRequest& request) {
    co_return arm(request);
}

std::expected<void, Error> InProcessNotificationCenter::arm(const NotificationRequest& request) {
    const NotificationTrigger& t = request.trigger;
    const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), zone_);
    // Catches components that form no date, such as 30 February. This and the range check come
    // before remove, so a refused request leaves an earlier one with its identifier armed.
    if (!local.isValid())
        return std::unexpected(
            Error(QStringLiteral("invalid trigger date for ") + request.identifier,
                  Error::Kind::notification));
    const double delay = Date::fromQDateTime(local) - dateProvider_->now();
    // QTimer counts milliseconds in an int: 2147483647 ms is about 24.8 days, so a trigger 30 days
    // ahead (2592000000 ms) is refused instead of overflowing.
    if (delay * 1000.0 > std::numeric_limits<int>::max())
        return std::unexpected(
            Error(QStringLiteral("trigger too far ahead for ") + request.identifier,
                  Error::Kind::notification));
    remove(request.identifier);
    // A past trigger still replaces: the earlier request is gone by now, and nothing is armed in
    // its place. A delay of exactly 0 is armed.
    if (delay < 0)
        return {};

    pending_ << request;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The default coarse timer may be off by 5 percent, which is 30 seconds on a 10-minute delay.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(std::chrono::milliseconds(std::llround(delay * 1000.0)));
    const QString identifier = request.identifier;
    connect(timer, &QTimer::timeout, this, [this, identifier] { deliver(identifier); });
    timers_.insert(identifier, timer);
    timer->start();
    return {};
}

void InProcessNotificationCenter::remove(const QString& identifier) {
    // deliver gets here from this timer's own timeout signal, so the timer must not be deleted on
    // the spot.
    if (QTimer* timer = timers_.take(identifier))
        timer->deleteLater();
    pending_.removeIf([&](const NotificationRequest& r) { return r.identifier == identifier; });
}

void InProcessNotificationCenter::deliver(const QString& identifier) {
    const auto found = std::find_if(pending_.cbegin(), pending_.cend(),
                                    [&](const auto& r) { return r.identifier == identifier; });
    if (found == pending_.cend())
        return;
    // Copied first, because remove erases the element that found points to.
    NotificationRequest request = *found;
    remove(identifier);
    // No Join here: the application does not follow the notification's actions.
    request.content.joinURL.clear();
    show(std::move(request));
}

QCoro::Task<void> InProcessNotificationCenter::show(NotificationRequest request) {
    // The frame holds what it needs itself, so it may outlive the centre.
    const QPointer<InProcessNotificationCenter> self(this);
    const std::shared_ptr<DesktopNotifier> notifier = notifier_;
    const std::shared_ptr<DebugLogService> logger = logger_;
    const std::shared_ptr<const DateProviding> dateProvider = dateProvider_;
    const auto shown = co_await notifier->notify(request);
    if (!shown) {
        logger->log(QStringLiteral("backup notification delivery failed error=") +
                        shown.error().localizedDescription(),
                    dateProvider->now());
        co_return;
    }
    // The centre may have been destroyed during the wait, so its map is reached only through self.
    if (self)
        self->delivered_.insert(request.identifier, shown->id);
}

QCoro::Task<void>
InProcessNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers) {
    const std::shared_ptr<DesktopNotifier> notifier = notifier_;
    // The ids are collected before the first wait, after which neither the identifiers reference
    // nor this object is used. A repeated identifier finds its entry gone and adds no second id.
    QList<quint32> ids;
    for (const QString& identifier : identifiers) {
        if (const auto found = delivered_.constFind(identifier); found != delivered_.cend())
            ids << *found;
        delivered_.remove(identifier);
    }
    // A notification already closed by the teacher or by its lifetime is no failure.
    for (const quint32 id : ids)
        co_await notifier->close(id);
}

} // namespace tavrin
