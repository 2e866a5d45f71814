/*
 * Stands in for a notification centre in memory: each interface call is first written to calls_,
 * then answered without waiting. pending_ holds the requests that additions and seeding put in and
 * removals take out, while authorization and additions can be made to fail.
 */
#include "monitoring/simulation/RecordingNotificationCenter.h"

#include <algorithm>

namespace tavrin {

QCoro::Task<std::expected<bool, Error>>
RecordingNotificationCenter::requestAuthorization(bool alert, bool sound) {
    // Recorded ahead of the error check, so a failed question shows up among the calls too.
    calls_ << Call{Call::Kind::requestAuthorization, {}, {}, alert, sound};
    if (authorizationError_)
        co_return std::unexpected(*authorizationError_);
    co_return authorizationGranted_;
}

QCoro::Task<QList<NotificationRequest>> RecordingNotificationCenter::pendingNotificationRequests() {
    calls_ << Call{Call::Kind::pendingNotificationRequests, {}, {}};
    // An explicit copy: GCC 12 moves from a member named in co_return.
    const QList<NotificationRequest> copy = pending_;
    co_return copy;
}

QCoro::Task<void>
RecordingNotificationCenter::removePendingNotificationRequests(const QStringList& identifiers) {
    calls_ << Call{Call::Kind::remove, identifiers, {}};
    // Identifiers that match nothing are ignored, yet the call is recorded even for an empty list.
    pending_.removeIf([&](const NotificationRequest& request) {
        return identifiers.contains(request.identifier);
    });
    co_return;
}

QCoro::Task<std::expected<void, Error>>
RecordingNotificationCenter::add(const NotificationRequest& request) {
    calls_ << Call{Call::Kind::add, {request.identifier}, request};
    if (additionError_) {
        // With two successes allowed, two additions pass and count down to 0; the third and later
        // ones fail until failAdditions is called again.
        if (successesBeforeFailure_ == 0)
            co_return std::unexpected(*additionError_);
        --successesBeforeFailure_;
    }
    replaceOrAppend(request);
    co_return std::expected<void, Error>{};
}

QCoro::Task<void>
RecordingNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers) {
    // Leaves pending_ alone; the recorded call is the only effect.
    calls_ << Call{Call::Kind::removeDelivered, identifiers, {}};
    co_return;
}

QList<RecordingNotificationCenter::Call::Kind> RecordingNotificationCenter::callKinds() const {
    QList<Call::Kind> kinds;
    for (const Call& call : calls_)
        kinds << call.kind;
    return kinds;
}

// Lists attempts in call order, including additions that failed.
QList<NotificationRequest> RecordingNotificationCenter::addedRequests() const {
    QList<NotificationRequest> requests;
    for (const Call& call : calls_) {
        if (call.kind == Call::Kind::add)
            requests << call.request;
    }
    return requests;
}

// Bypasses calls_, so a seeded request does not appear in callKinds or addedRequests.
void RecordingNotificationCenter::seedPending(const NotificationRequest& request) {
    replaceOrAppend(request);
}

void RecordingNotificationCenter::failAdditions(std::optional<Error> error, int successes) {
    additionError_ = std::move(error);
    // A negative count would step away from 0 and the failure would never come, so it is raised to
    // 0. Without an error the count is not used.
    successesBeforeFailure_ = std::max(successes, 0);
}

// A replacement keeps its predecessor's position, and no identifier is added twice.
void RecordingNotificationCenter::replaceOrAppend(const NotificationRequest& request) {
    const auto existing = std::find_if(pending_.begin(), pending_.end(), [&](const auto& pending) {
        return pending.identifier == request.identifier;
    });
    if (existing != pending_.end())
        *existing = request;
    else
        pending_ << request;
}

} // namespace tavrin
