#pragma once

// A private D-Bus for one test (PrivateBus.h), and a stand-in freedesktop notification service
// on it that records every Notify call.

#include "PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace tavrin::test {

// org.freedesktop.Notifications answering GetCapabilities with the given capabilities and
// recording the arguments of every Notify call.
class FakeNotificationService : public QDBusVirtualObject {
public:
    FakeNotificationService(QDBusConnection connection, QStringList capabilities)
        : connection_(connection)
        , capabilities_(std::move(capabilities)) {
        EXPECT_TRUE(connection_.registerVirtualObject(
            QStringLiteral("/org/freedesktop/Notifications"), this));
        EXPECT_TRUE(connection_.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    ~FakeNotificationService() override {
        connection_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        connection_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    struct Notification {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
        int expireTimeout = 0;
        QStringList actions{};
    };
    const QList<Notification>& notifications() const { return notifications_; }
    // When set, the teacher at once chooses this action of each notification that offers any.
    QString actionToInvoke;

    // The ids of the CloseNotification calls, in order.
    const QList<quint32>& closed() const { return closed_; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            const QVariantList a = message.arguments();
            EXPECT_EQ(message.signature(), QStringLiteral("susssasa{sv}i"));
            notifications_ << Notification{
                a.value(0).toString(), a.value(3).toString(),
                a.value(4).toString(), qdbus_cast<QVariantMap>(a.value(6)),
                a.value(7).toInt(),    a.value(5).toStringList()};
            const auto id = static_cast<quint32>(notifications_.size());
            connection.send(message.createReply(QVariant::fromValue(id)));
            if (!actionToInvoke.isEmpty() && !notifications_.last().actions.isEmpty()) {
                QDBusMessage invoked =
                    QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                               QStringLiteral("org.freedesktop.Notifications"),
                                               QStringLiteral("ActionInvoked"));
                invoked << id << actionToInvoke;
                connection.send(invoked);
            }
            return true;
        }
        if (message.member() == QLatin1String("CloseNotification")) {
            closed_ << message.arguments().value(0).toUInt();
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

private:
    QDBusConnection connection_;
    QStringList capabilities_;
    QList<Notification> notifications_;
    QList<quint32> closed_;
};

} // namespace tavrin::test
