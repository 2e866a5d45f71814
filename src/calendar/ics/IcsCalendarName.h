#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// The calendar's own name, as calendar services write it into a published calendar
// (X-WR-CALNAME, the name Google and Outlook give the calendar), read from the calendar's
// properties before its first component; unfolded and unescaped, control characters dropped,
// at most limits::titleCharacters long. Nothing when the text names none.
std::optional<QString> icsCalendarName(const QByteArray& text);

} // namespace tavrin
