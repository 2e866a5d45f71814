#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

namespace tavrin {

// Turns a downloaded calendar into UTF-8, the text the reader takes, as its server declared
// it: a byte order mark (UTF-8, UTF-16 or UTF-32) first, else the charset of its Content-Type,
// else UTF-8 as iCalendar's default. A charset Qt cannot decode is refused by name.
class IcsBodyCharset {
public:
    // The text in UTF-8 without a byte order mark, or "unsupported charset X", or "too large"
    // when the decoded text passes maximumBytes.
    static std::expected<QByteArray, QString>
    toUtf8(const QByteArray& body, const QByteArray& contentType, qint64 maximumBytes);
};

} // namespace tavrin
