#pragma once

#include "PrivateBus.h"
#include "WaitUntil.h"

#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <utility>

namespace tavrin::test {

// gnome-keyring-daemon (gnome-keyring 42) as the real Secret Service, alone on a private bus.
// It runs headless, also as root, with:
//   --foreground          the QProcess owns it and ends it with the test
//   --components=secrets  the Secret Service only (no SSH or PKCS#11 agent)
//   --unlock              reads a password on stdin and opens the login keyring with it,
//                         creating it, unlocked, as the default collection
// and DBUS_SESSION_BUS_ADDRESS at the private bus. Its HOME, XDG_DATA_HOME (keyrings/
// login.keyring, encrypted with that password) and XDG_RUNTIME_DIR (its control socket) lie in
// `home`, a folder of the test's temporary home, so nothing of the machine's own keyring is
// touched.
class GnomeKeyring {
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.secrets");

    GnomeKeyring(const PrivateBus& bus, const QString& home)
        : home_(home) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        environment.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        daemon_.setProcessEnvironment(environment);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Ends with the test's process, also one that crashed or was stopped at its timeout.
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                       QStringLiteral("--unlock")});
        if (!daemon_.waitForStarted())
            return;
        daemon_.write("throwaway login keyring password");
        daemon_.closeWriteChannel();
    }
    ~GnomeKeyring() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished();
    }

    // Makes bus this process's session bus. libsecret keeps the first session bus it connected
    // to, so a process uses one: each case runs in a process of its own (ctest does, through
    // gtest_discover_tests).
    static void useAsSessionBus(const PrivateBus& bus) {
        static bool used = false;
        ASSERT_FALSE(std::exchange(used, true))
            << "run one case per process (ctest, or --gtest_filter): libsecret keeps its first bus";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    }

    static bool installed() {
        return !QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty();
    }

    // Whether the service offers an unlocked default collection within ten seconds.
    static bool awaitDefaultCollection(QDBusConnection connection) {
        return waitUntil([&] {
            const QDBusReply<QDBusObjectPath> alias = connection.call(
                QDBusMessage::createMethodCall(
                    serviceName, QStringLiteral("/org/freedesktop/secrets"),
                    QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"))
                << QStringLiteral("default"));
            // "/" is no collection.
            return alias.isValid() && alias.value().path() != u"/";
        });
    }

    // The file the login keyring keeps its items in, encrypted.
    QString loginKeyringFile() const {
        return home_ + QStringLiteral("/data/keyrings/login.keyring");
    }

private:
    QString home_;
    QProcess daemon_;
};

} // namespace tavrin::test
