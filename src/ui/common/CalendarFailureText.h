#pragma once

#include "monitoring/FailingCalendar.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>

namespace tavrin {

// What the panel, the tray and the debug window say about the calendars that the last load
// could not read. The line names them, with the earliest "since" in the locale's hour and
// minute:
//   Could not read “Bookings” since 09:12
//   Could not read 2 calendars since 09:12: “Bookings”, “School”
// The full text adds each calendar's own time and reason. Names are outside input: the texts
// are for plain-text labels only.
class CalendarFailureText {
    Q_DECLARE_TR_FUNCTIONS(CalendarFailureText)

public:
    explicit CalendarFailureText(QList<FailingCalendar> failing, QLocale locale = QLocale());

    bool isEmpty() const { return failing_.isEmpty(); }
    // The line in full; empty when no calendar fails.
    QString line() const;
    // The line in at most `lines` lines of `width` pixels in `font`. When it does not fit, the
    // names after the first give way to "and N more", then the first name loses its middle;
    // the count and the time always stay.
    QString fitted(const QFont& font, int width, int lines) const;
    // For tooltips and accessible descriptions, each reason in a sentence
    // (CalendarFailureSentence):
    //   Could not read “Bookings” since 09:12: The file could not be found. ...
    //   Could not read 2 calendars:
    //   “Bookings” since 09:12: The file could not be found. ...
    //   “School” since 10:30: The server example.org did not answer in time. ...
    QString fullText() const;

    // “name”: a calendar's name as the texts quote it.
    static QString quoted(const QString& name);

private:
    // The line naming the first shownNames calendars, the first of them as firstName.
    QString composed(qsizetype shownNames, const QString& firstName) const;
    // “name” since 09:12: reason
    QString describedCalendar(const FailingCalendar& calendar) const;
    Date earliestSince() const;

    QList<FailingCalendar> failing_;
    QLocale locale_;
};

} // namespace tavrin
