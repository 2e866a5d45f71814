#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Registers the tray app to start at login. On Linux: the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/tavrin.desktop, written on true and deleted on false (the
// autostart generators do not all honour a disabled flag). Failures are silent.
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
    // The running executable when it is the tray app, otherwise the tray app beside it (so
    // tavrin-cli and the tests name the same program).
    static QString defaultExecutablePath();

    // The autostart entry's text for the given executable, quoted and escaped as desktop
    // entries require.
    static QByteArray desktopEntry(const QString& executablePath);

private:
    QString entryPath_;
    QString executablePath_;
};

} // namespace tavrin
