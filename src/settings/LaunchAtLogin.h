#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Registers the tray app to start at login. On Linux: the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/tavrin.desktop, written on true and deleted on false (the
// autostart generators do not all honour a disabled flag). Without an executable to start (a
// build tree and no installed tavrin) true deletes the entry too: a development build never
// starts at every login. Failures are silent.
class LaunchAtLogin {
public:
    explicit LaunchAtLogin(QString entryPath = defaultEntryPath(),
                           QString executablePath = defaultExecutablePath());
    virtual ~LaunchAtLogin() = default;
    virtual void configure(bool enabled);

    const QString& entryPath() const { return entryPath_; }
    const QString& executablePath() const { return executablePath_; }

    // The autostart entry's path and the executable it starts; overridable for tests.
    static QString defaultEntryPath();
    // loginExecutable() for the running program and the tavrin on PATH.
    static QString defaultExecutablePath();
    // What starts at login: the running executable when it is the tray app, otherwise the tray
    // app beside it (so tavrin-cli and the tests name the same program); from a build tree the
    // installed tray app instead (installed: the tavrin found on PATH, or empty), never the
    // development build.
    static QString loginExecutable(const QString& runningProgram, const QString& installed);
    // Whether the program in folder was built in place (CMake's cache lies beside it).
    static bool isBuildTree(const QString& folder);

    // The autostart entry's text for the given executable, quoted and escaped as desktop
    // entries require.
    static QByteArray desktopEntry(const QString& executablePath);

private:
    QString entryPath_;
    QString executablePath_;
};

} // namespace tavrin
