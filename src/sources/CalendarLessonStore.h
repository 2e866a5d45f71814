#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "sources/CalendarEventStore.h"
#include "sources/CalendarLessonParser.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "sources/LessonScheduleProviding.h"

#include <QTimeZone>
#include <memory>

namespace tavrin {

// Today's lessons from the calendar event store: checks the permission on every call, reads
// the events overlapping the current calendar day, leaves out all-day events, parses the rest
// and logs what it found; when given the calendar source status board, sets each calendar's
// count of today's lessons on it. Keeps no state between calls.
class CalendarLessonStore final : public LessonScheduleProviding {
public:
    // One event of the day with the lesson it made, if any, and why.
    struct ExplainedEvent {
        CalendarEventStore::Event event;
        std::optional<Lesson> lesson;
        QString reason;
    };

    // What one load of today found: every event of the day (all-day ones included) in store
    // order, and the lessons in parser order (the same Lesson values as in events).
    struct DayReading {
        Date windowStart;
        Date windowEnd;
        QList<ExplainedEvent> events;
        QList<Lesson> lessons;
    };
    using DayReadingResult = std::expected<DayReading, Error>;

    // calendar: the zone that decides where the day begins and ends. The current time is read
    // from dateProvider.
    CalendarLessonStore(std::shared_ptr<CalendarEventStore> eventStore,
                        std::shared_ptr<const DateProviding> dateProvider,
                        CalendarLessonParser parser, QTimeZone calendar,
                        std::shared_ptr<DebugLogService> logger,
                        std::shared_ptr<CalendarSourceStatusBoard> statusBoard = nullptr);

    // Fails with the error of the access request or the event store's error; logs a summary
    // line and one line per lesson on success.
    QCoro::Task<LessonsResult> lessonsForToday() override;

    // The load behind lessonsForToday(), logging the same lines, with every event explained.
    QCoro::Task<DayReadingResult> readToday();

    // [start of the day of date, start of the next day) in zone: 23 or 25 hours on the days
    // the clocks change.
    static std::pair<Date, Date> todayInterval(Date date, const QTimeZone& zone);

    // "2026-03-02 09:00:00 +0000": an instant as the log writes it, in UTC.
    static QString logDate(Date date);

private:
    QCoro::Task<std::expected<void, Error>> requestCalendarAccessIfNeeded();
    void logReading(const DayReading& reading) const;
    QStringList readingMessages(const DayReading& reading, qsizetype timedEvents) const;

    // What the last reading logged, and the lines it was logged with.
    struct LoggedReading {
        qsizetype timedEvents = 0;
        Date windowStart;
        Date windowEnd;
        QList<std::tuple<QString, TeachingPlatform, Date, double>> lessons;
        QStringList messages;

        bool sameReading(const LoggedReading& other) const {
            return timedEvents == other.timedEvents && windowStart == other.windowStart &&
                   windowEnd == other.windowEnd && lessons == other.lessons;
        }
    };

    std::shared_ptr<CalendarEventStore> eventStore_;
    std::shared_ptr<const DateProviding> dateProvider_;
    CalendarLessonParser parser_;
    QTimeZone calendar_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<CalendarSourceStatusBoard> statusBoard_;
    mutable std::optional<LoggedReading> lastLogged_;
};

} // namespace tavrin
