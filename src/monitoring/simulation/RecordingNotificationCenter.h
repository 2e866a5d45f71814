#pragma once

#include "monitoring/UserNotificationCenter.h"

#include <optional>

namespace tavrin {

// An in-memory notification centre that shows nothing: it keeps a pending list as the
// operating system would (an addition with a pending identifier replaces that request in
// place) and records every call in order. It grants permission unless told otherwise, and can
// be told to fail the permission request or additions. Every operation completes at once.
// Used by tests and by the CLI to see the plan a scheduler hands over.
class RecordingNotificationCenter final : public UserNotificationCenter {
public:
    struct Call {
        enum class Kind {
            requestAuthorization,
            pendingNotificationRequests,
            remove,
            add,
            removeDelivered
        };
        Kind kind;
        // remove, removeDelivered: the identifiers asked for; add: the request's identifier;
        // otherwise empty.
        QStringList identifiers;
        // add: the request; otherwise empty.
        NotificationRequest request;
        // requestAuthorization: what was asked for.
        bool alert = false;
        bool sound = false;
        bool operator==(const Call&) const = default;
    };

    QCoro::Task<std::expected<bool, Error>> requestAuthorization(bool alert, bool sound) override;
    QCoro::Task<QList<NotificationRequest>> pendingNotificationRequests() override;
    QCoro::Task<void> removePendingNotificationRequests(const QStringList& identifiers) override;
    QCoro::Task<std::expected<void, Error>> add(const NotificationRequest& request) override;
    // Records the call; nothing is shown, so nothing closes.
    QCoro::Task<void> removeDeliveredNotifications(const QStringList& identifiers) override;

    const QList<Call>& calls() const { return calls_; }
    // The kinds of the recorded calls, in order: the shape of a pass at a glance.
    QList<Call::Kind> callKinds() const;
    // The requests of the recorded additions, in order (also those that failed).
    QList<NotificationRequest> addedRequests() const;
    void clearCalls() { calls_.clear(); }

    const QList<NotificationRequest>& pending() const { return pending_; }
    // Puts a request on the pending list without recording a call, as left by an earlier run.
    void seedPending(const NotificationRequest& request);

    // What requestAuthorization yields from now on: granted or not, or this error.
    void setAuthorizationGranted(bool granted) { authorizationGranted_ = granted; }
    void setAuthorizationError(std::optional<Error> error) {
        authorizationError_ = std::move(error);
    }
    // From now on, additions after the next `successes` ones fail with this error and add nothing;
    // std::nullopt lets every addition succeed again.
    void failAdditions(std::optional<Error> error, int successes = 0);

private:
    void replaceOrAppend(const NotificationRequest& request);

    QList<Call> calls_;
    QList<NotificationRequest> pending_;
    bool authorizationGranted_ = true;
    std::optional<Error> authorizationError_;
    std::optional<Error> additionError_;
    int successesBeforeFailure_ = 0;
};

} // namespace tavrin
