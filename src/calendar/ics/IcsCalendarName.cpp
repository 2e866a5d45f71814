/*
 * Finds a calendar's display name in the raw text without parsing it as iCalendar. The start of
 * the text is split into lines, folded lines are joined, and the first matching property whose
 * cleaned value is not empty gives the name. The search ends at the first component inside the
 * calendar.
 */
#include "calendar/ics/IcsCalendarName.h"

#include "sources/OutsideInputLimits.h"

#include <QList>

namespace tavrin {

namespace {

// The calendar's properties come first; the name is never far from the start.
constexpr qsizetype headerBytes = 64 * 1024;

// A backslash gives way to the character after it, with \n and \N becoming a space: Team\,
// north\nwing reads as Team, north wing. A backslash at the very end stays.
QString unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            c = next == u'n' || next == u'N' ? QChar(u' ') : next;
        }
        if (c.category() == QChar::Other_Control)
            c = u' ';
        text.append(c);
    }
    return text.simplified();
}

} // namespace

std::optional<QString> icsCalendarName(const QByteArray& text) {
    const QByteArray header = text.left(headerBytes);
    // Unfolded lines: a line that begins with a space or a tab continues the one before.
    QList<QByteArray> lines;
    for (QByteArray line : header.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t')))
            lines.last().append(line.mid(1));
        else
            lines.append(line);
    }
    for (const QByteArray& line : lines) {
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("BEGIN:") && upper != "BEGIN:VCALENDAR")
            break;
        // The name fills indexes 0 to 11, so index 12 must hold its end:
        // X-WR-CALNAME;VALUE=TEXT:Work is taken, X-WR-CALNAMES:Work is not.
        if (!upper.startsWith("X-WR-CALNAME") ||
            (upper.size() > 12 && upper[12] != ':' && upper[12] != ';'))
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        QString name = unescaped(QString::fromUtf8(line.mid(colon + 1)));
        if (name.size() > limits::titleCharacters)
            name = name.left(limits::titleCharacters);
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

} // namespace tavrin
