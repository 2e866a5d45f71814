/*
 * Registers a virtual object on a bus connection and claims the notification service's name, so
 * that calls sent there arrive in handleMessage. GetCapabilities is answered from the
 * constructor's list, while Notify appends to a list that tests read afterwards.
 */
#pragma once

// A stand-in freedesktop notification service that records every Notify call.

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
        // The object goes up before the name, so whoever sees the name on the bus also finds the
        // object behind it.
        EXPECT_TRUE(connection_.registerVirtualObject(
            QStringLiteral("/org/freedesktop/Notifications"), this));
        EXPECT_TRUE(connection_.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    ~FakeNotificationService() override {
        connection_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        connection_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    // Keeps the arguments tests look at; the replaced id and the icon, arguments 1 and 2, are
    // dropped.
    struct Notification {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
        int expireTimeout = 0;
        QStringList actions{};
    };
    const QList<Notification>& notifications() const { return notifications_; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            const QVariantList a = message.arguments();
            // A mismatch fails the test without a crash, because value() gives an empty QVariant
            // for a missing argument.
            EXPECT_EQ(message.signature(), QStringLiteral("susssasa{sv}i"));
            // The hints arrive still packed as a QDBusArgument and need qdbus_cast to become a
            // map.
            notifications_ << Notification{
                a.value(0).toString(), a.value(3).toString(),
                a.value(4).toString(), qdbus_cast<QVariantMap>(a.value(6)),
                a.value(7).toInt(),    a.value(5).toStringList()};
            // Counted after the append, so ids start at 1. The protocol expects an unsigned 32-bit
            // number.
            connection.send(message.createReply(
                QVariant::fromValue(static_cast<quint32>(notifications_.size()))));
            return true;
        }
        // Leaves the call to Qt, which replies with an error.
        return false;
    }

private:
    QDBusConnection connection_;
    QStringList capabilities_;
    QList<Notification> notifications_;
};

} // namespace tavrin::test
