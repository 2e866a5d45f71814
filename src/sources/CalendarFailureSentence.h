#pragma once

#include "sources/CalendarSourceStatus.h"

#include <QString>

namespace tavrin {

// Why a calendar could not be read, in a sentence a teacher understands ("The server
// calendar.google.com could not be found. Check the address and your connection."), from the
// short reason the calendar engine gave (file errors, network errors, HTTP statuses, data that
// is no calendar). The one place these words are chosen; the reason itself stays in the log.
class CalendarFailureSentence {
public:
    // The sentence for status's failure; empty when status did not fail.
    static QString of(const CalendarSourceStatus& status);
    // The sentence for reason, given by the calendar at location of kind.
    static QString of(const QString& reason, CalendarSourceStatus::Kind kind,
                      const QString& location);
};

} // namespace tavrin
