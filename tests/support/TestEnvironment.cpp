/*
 * Gives the test process a temporary home and a fixed time zone, and builds instants for the
 * tests. isolateHome() has to run before anything reads the environment; testHome() names the same
 * directory afterwards, as both go through one function-local static.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>

namespace tavrin::test {

namespace {
// Created at the first call, and removed with its contents when the process exits normally.
QTemporaryDir& home() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavrin-test-XXXXXX"));
    return dir;
}
} // namespace

QString testHome() {
    return home().path();
}

QString isolateHome() {
    const QString root = home().path();
    const auto set = [&](const char* name, const QString& sub) {
        const QString path = root + sub;
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    };
    set("HOME", QString());
    set("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    set("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    set("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    set("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    // A runtime folder the session provides stays in use; one made here is closed to other users,
    // as the XDG specification asks.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        set("XDG_RUNTIME_DIR", QStringLiteral("/runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
    }
    // The texts are the English source texts whatever the desktop's language: a test that wants
    // another sets it for the program it runs.
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("TAVRIN_TEST_KEEP_TZ")) {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    return root;
}

Date at(int year, int month, int day, int hour, int minute, double second, const QTimeZone& zone) {
    // QTime takes whole seconds, so 12.25 is split: 12 goes into the time, 0.25 is added to the
    // Date.
    const double whole = std::floor(second);
    QDateTime dt(QDate(year, month, day), QTime(hour, minute, static_cast<int>(whole)), zone);
    return Date::fromQDateTime(dt) + (second - whole);
}

bool toolsAreRequired() {
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

} // namespace tavrin::test
