#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tavrin {

// Writes one key of a settings file in place: the line of that key is replaced (or added to
// the [General] section) and every other byte of the file stays as the teacher left it,
// comments, spacing and values that do not read included. QSettings itself encodes the value.
class SettingsFileWriter {
public:
    // Stores value under key in the file of settings and makes settings read the file again.
    // A store that is not an INI file is written through QSettings.
    static void write(QSettings& settings, const QString& key, const QVariant& value);

    // "key=value" as QSettings writes it in an INI file; empty when it cannot be encoded.
    static QByteArray encodedLine(const QString& key, const QVariant& value);
};

} // namespace tavrin
