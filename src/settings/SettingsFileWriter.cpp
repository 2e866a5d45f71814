/*
 * Changes one key by editing the settings file as lines of text. A throwaway QSettings file
 * supplies the encoded line, which is then merged into the lines of the real file, and the result
 * replaces that file in one step. The caller's QSettings object is synced last so that it sees the
 * new text. Stores without INI text, and values that yield no line, go through QSettings directly.
 */
#include "settings/SettingsFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace tavrin {

namespace {

const QByteArray generalSection = "[General]";

// A line without '=' has an empty key, so blank lines and plain text never match the key being
// written.
QByteArray keyOf(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

bool isSectionHeader(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

// The native format is INI text only where its file ends in .conf; elsewhere it may be a registry
// path or a property list, which cannot be edited as lines.
bool isIniFile(const QSettings& settings) {
    return settings.format() == QSettings::IniFormat ||
           (settings.format() == QSettings::NativeFormat &&
            settings.fileName().endsWith(QStringLiteral(".conf")));
}

// The file's lines with `line` in place of the key's own lines, or added at the end of the
// general section (keys before any section header belong to it too).
QList<QByteArray> withLine(QList<QByteArray> lines, const QByteArray& line) {
    const QByteArray key = keyOf(line);
    bool inGeneral = true;
    bool replaced = false;
    // Index of the last header or non-blank line of the general section, -1 while there is none.
    // For "[General]", "a=1", "", "[Other]" it ends at 1, so a new key goes in at index 2, ahead
    // of the blank line.
    qsizetype endOfGeneral = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSectionHeader(lines[i])) {
            inGeneral = lines[i].trimmed() == generalSection;
            if (inGeneral)
                endOfGeneral = i;
            continue;
        }
        if (!inGeneral)
            continue;
        if (keyOf(lines[i]) == key) {
            // The loop goes on after a match, so duplicates of the key all get the new value. A
            // carriage return is kept to preserve the line's ending.
            lines[i] = lines[i].endsWith('\r') ? line + '\r' : line;
            replaced = true;
        }
        if (!lines[i].trimmed().isEmpty())
            endOfGeneral = i;
    }
    if (replaced)
        return lines;
    if (endOfGeneral >= 0) {
        lines.insert(endOfGeneral + 1, line);
        return lines;
    }
    // No general section exists, so one is put in front of the other sections, with a blank line
    // between them.
    QList<QByteArray> start{generalSection, line};
    if (!lines.isEmpty())
        start.append(QByteArray());
    return start + lines;
}

} // namespace

QByteArray SettingsFileWriter::encodedLine(const QString& key, const QVariant& value) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("line.conf"));
    {
        // The encoder lives in its own block so that it has written its file and is gone before
        // the file is read back.
        QSettings encoder(path, QSettings::IniFormat);
        encoder.setValue(key, value);
        encoder.sync();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!isSectionHeader(line) && !keyOf(line).isEmpty())
            return line;
    }
    return {};
}

void SettingsFileWriter::write(QSettings& settings, const QString& key, const QVariant& value) {
    const QByteArray line = isIniFile(settings) ? encodedLine(key, value) : QByteArray();
    if (line.isEmpty()) {
        settings.setValue(key, value);
        settings.sync();
        return;
    }
    const QString path = settings.fileName();
    QByteArray text;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        text = file.readAll();
    QList<QByteArray> lines = text.split('\n');
    // "a=1\n" splits into "a=1" and an empty piece. Keeping that piece would add a blank line at
    // the end on each write, because the join below appends a line feed of its own.
    if (text.isEmpty() || text.endsWith('\n'))
        lines.removeLast(); // the empty piece after the last line feed
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(withLine(lines, line).join('\n') + '\n');
        file.commit(); // a failed write leaves the old file; nothing is reported
    }
    settings.sync(); // reads the file again
}

} // namespace tavrin
