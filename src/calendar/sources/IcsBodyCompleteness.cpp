#include "calendar/sources/IcsBodyCompleteness.h"

#include <QByteArrayList>

namespace tavrin {

namespace {

constexpr QByteArrayView endOfCalendar = "END:VCALENDAR";

// Follows one BEGIN or END line on the stack of open components. An END:VCALENDAR closes only
// a calendar whose components are all closed; other mismatched ends are left to the reader.
bool follow(QByteArrayList& open, const QByteArray& line) {
    if (line.startsWith("BEGIN:")) {
        open.append(line.sliced(6));
        return true;
    }
    if (!line.startsWith("END:"))
        return true;
    const QByteArray name = line.sliced(4);
    if (line == endOfCalendar && (open.isEmpty() || open.back() != "VCALENDAR"))
        return false;
    if (!open.isEmpty() && open.back() == name)
        open.removeLast();
    return true;
}

} // namespace

bool IcsBodyCompleteness::isComplete(const QByteArray& body) {
    const QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body;
    QByteArrayList open;
    QByteArray last;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline;
        QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // A folded line's continuation (starting with a space or tab) is text, never a line.
        const bool continuation = line.startsWith(' ') || line.startsWith('\t');
        last = continuation ? QByteArray() : line.trimmed().toByteArray().toUpper();
        if (!continuation && !follow(open, last))
            return false;
    }
    return open.isEmpty() && last == endOfCalendar;
}

} // namespace tavrin
