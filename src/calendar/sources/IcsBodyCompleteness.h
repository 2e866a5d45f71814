#pragma once

#include <QByteArray>

namespace tavrin {

// Whether a downloaded calendar arrived whole, judged by its structure: a body cut off where
// the server closed the connection (with no Content-Length to tell) must not replace a good
// copy, even when it was cut just after an event's text that ends in "END:VCALENDAR".
class IcsBodyCompleteness {
public:
    // The last non-blank line is END:VCALENDAR and not the continuation of a folded line, and
    // every VCALENDAR closes with nothing opened inside it left open. A leading UTF-8 byte
    // order mark, letter case, line ends and blank lines do not count.
    static bool isComplete(const QByteArray& body);
};

} // namespace tavrin
