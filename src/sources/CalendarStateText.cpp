#include "sources/CalendarStateText.h"

#include "sources/CalendarFailureSentence.h"

namespace tavrin {

QString CalendarStateText::lessonsToday(qsizetype lessons) {
    if (lessons == 0)
        return tr("No lessons today");
    // One lesson has its own text: English, the source language, needs no translation file.
    if (lessons == 1)
        return tr("1 lesson today");
    return tr("%n lessons today", nullptr, static_cast<int>(lessons));
}

QString CalendarStateText::of(const CalendarSourceStatus& status) {
    if (!status.usedForLessons)
        return tr("Not used for lessons");
    if (status.downloading)
        return tr("Downloading…");
    if (status.failed())
        return CalendarFailureSentence::of(status);
    return status.lessonCount ? lessonsToday(*status.lessonCount) : tr("Read");
}

} // namespace tavrin
