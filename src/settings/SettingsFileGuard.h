#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tavrin {

// QSettings blocks forever reading a FIFO in place of Tavrin.conf, reads a device without end,
// and aborts on a file of gigabytes. When the settings file is no regular file or is larger than
// limits::settingsBytes, this run keeps its settings in a temporary folder instead: the
// defaults, and the file is never opened. Call once, after the
// application's names are set and before any QSettings is made.
class SettingsFileGuard {
public:
    SettingsFileGuard();

    // Why the settings file was set aside (for the user), empty when it was not.
    const QString& reason() const { return reason_; }

    // The native settings file of the application's names.
    static QString settingsPath();

    // What makes the settings file at path unsafe for QSettings to read ("is not a regular
    // file", "is too large (more than 4 MB)"); empty for a regular file of bounded size or none.
    static QString refusalOf(const QString& path);

private:
    std::unique_ptr<QTemporaryDir> replacement_;
    QString reason_;
};

} // namespace tavrin
