/*
 * Wraps one asynchronous D-Bus call in a coroutine, so that callers get either a reply that is not
 * an error message or an Error to pass on.
 */
#include "platform/notifications/linux/DBusCall.h"

#include <QCoroDBusPendingCall>
#include <QDBusError>
#include <QDBusPendingCall>

namespace tavrin {

// Both parameters are taken by value: the coroutine may be suspended at co_await after the
// caller's own arguments are gone.
QCoro::Task<std::expected<QDBusMessage, Error>> callDBus(QDBusConnection bus,
                                                         QDBusMessage message) {
    // Service and member start both error texts, so a log line shows which call failed.
    const QString what = message.service() + u' ' + message.member();
    if (!bus.isConnected()) {
        co_return std::unexpected(Error(what + QStringLiteral(": no D-Bus session bus (") +
                                            bus.lastError().message() + u')',
                                        Error::Kind::notification));
    }
    const QDBusPendingCall pending = bus.asyncCall(message);
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        co_return std::unexpected(Error(what + QStringLiteral(": ") + reply.errorMessage() +
                                            QStringLiteral(" (") + reply.errorName() + u')',
                                        Error::Kind::notification));
    }
    co_return reply;
}

} // namespace tavrin
