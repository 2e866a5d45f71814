#include "sources/CalendarStateText.h"

#include "sources/CalendarFailureSentence.h"

namespace tavrin {

QString CalendarStateText::lessonsToday(qsizetype lessons) {
    if (lessons == 0)
        return QStringLiteral("No lessons today");
    if (lessons == 1)
        return QStringLiteral("1 lesson today");
    return QStringLiteral("%1 lessons today").arg(lessons);
}

QString CalendarStateText::of(const CalendarSourceStatus& status) {
    if (!status.usedForLessons)
        return QStringLiteral("Not used for lessons");
    if (status.downloading)
        return QStringLiteral("Downloading…");
    if (status.failed())
        return CalendarFailureSentence::of(status);
    return status.lessonCount ? lessonsToday(*status.lessonCount) : QStringLiteral("Read");
}

} // namespace tavrin
