/*
 * Gives the calendar tests fixture paths, the Berlin time zone, one-day windows and events as
 * readable lines. The windows take their bounds from the lesson store's own interval, so a test
 * asks for the same day as the application.
 */
#pragma once

#include "TestEnvironment.h"
#include "calendar/sources/IcsCalendarEventStore.h"
#include "sources/CalendarLessonStore.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tavrin::test {

inline QString calendarFixture(const QString& name) {
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/calendar/") + name;
}

inline QTimeZone berlinZone() {
    return QTimeZone("Europe/Berlin");
}

// The window of one Berlin calendar day.
inline IcsWindow berlinDay(int year, int month, int day) {
    // Noon lies well away from midnight and from the night hours in which Berlin's clocks change,
    // so it names the intended day without doubt.
    const auto [start, end] = CalendarLessonStore::todayInterval(
        at(year, month, day, 12, 0, 0, berlinZone()), berlinZone());
    return IcsWindow{start, end, berlinZone()};
}

// "Title 2026-03-02T08:00:00.000Z 2026-03-02T08:30:00.000Z" (with " all-day" for dates).
inline QStringList describe(const QList<CalendarEventStore::Event>& events) {
    QStringList lines;
    for (const auto& event : events) {
        lines.append(QStringLiteral("%1 %2 %3%4")
                         .arg(event.title, event.start.toIso8601(), event.end.toIso8601(),
                              event.isAllDay ? QStringLiteral(" all-day") : QString()));
    }
    return lines;
}

} // namespace tavrin::test
