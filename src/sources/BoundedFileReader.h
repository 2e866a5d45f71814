#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

namespace tavrin {

// Reads files that come from outside (calendars, lesson lists): only regular files (a symlink
// counts as what it points to), never more than a limit. Opening never blocks, so a FIFO or a
// device in place of a file is refused at once instead of hanging the caller.
class BoundedFileReader {
public:
    // The whole file, or a short reason: "file not found", "permission denied", "not a
    // regular file", "too large (more than 20 MB)".
    static std::expected<QByteArray, QString> read(const QString& path, qint64 maximumBytes);

    // Whether path names nothing or a regular file: what can be opened without risk.
    static bool isRegularOrMissing(const QString& path);

    // The reason for a file larger than maximumBytes.
    static QString tooLarge(qint64 maximumBytes);

    // The short reason for an errno value of a failed open or stat.
    static QString reasonOf(int error);
};

} // namespace tavrin
