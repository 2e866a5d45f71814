#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace tavrin::test {

// A dbus-daemon of its own, with no activatable services unless the test adds them.
class PrivateBus {
public:
    PrivateBus() {
        QDir().mkpath(servicesFolder());
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral(
                R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                .arg(dir_.path(), servicesFolder())
                .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        // The daemon prints its address once it listens.
        while (daemon_.waitForReadyRead(10000) && !daemon_.canReadLine()) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        EXPECT_FALSE(address_.isEmpty()) << "dbus-daemon did not start";
    }

    ~PrivateBus() {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    // A new connection to this bus, with a unique unique name.
    QDBusConnection connect() {
        static std::atomic<int> counter = 0;
        const QString name = QStringLiteral("private-bus-%1").arg(++counter);
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

    const QString& address() const { return address_; }

    // Makes a service name activatable (the bus would start `program` for it).
    void addActivatableService(const QString& serviceName) {
        QFile file(QDir(servicesFolder()).filePath(serviceName + QStringLiteral(".service")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[D-BUS Service]\nName=" + serviceName.toUtf8() + "\nExec=/bin/false\n");
        file.close();
        QDBusMessage reload = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"));
        connect().call(reload);
    }

private:
    QString servicesFolder() const { return dir_.filePath(QStringLiteral("services")); }

    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

} // namespace tavrin::test
