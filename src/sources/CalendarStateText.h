#pragma once

#include "sources/CalendarSourceStatus.h"

#include <QCoreApplication>
#include <QString>

namespace tavrin {

// A calendar's state in the words the Settings window and tavrin-cli use.
class CalendarStateText {
    Q_DECLARE_TR_FUNCTIONS(CalendarStateText)

public:
    // "3 lessons today", "1 lesson today", "No lessons today".
    static QString lessonsToday(qsizetype lessons);
    // The lessons today of a calendar read ("Read" before they are counted); "Not used for
    // lessons"; "Downloading…"; why it could not be read, in a sentence (CalendarFailureSentence).
    static QString of(const CalendarSourceStatus& status);
};

} // namespace tavrin
