/*
 * Each load runs in one fixed order: access check, day window, event read, one verdict per timed
 * event, sort, log, lesson counts. An error in the first three steps ends the load before the
 * parser, the log or the status board is touched. Two things outlive a load: the decisions
 * remembered inside the parser, and the last logged reading, whose formatted lines are reused
 * while the day stays the same.
 */
#include "sources/CalendarLessonStore.h"

#include <cmath>

namespace tavrin {

CalendarLessonStore::CalendarLessonStore(std::shared_ptr<CalendarEventStore> eventStore,
                                         std::shared_ptr<const DateProviding> dateProvider,
                                         CalendarLessonParser parser, QTimeZone calendar,
                                         std::shared_ptr<DebugLogService> logger,
                                         std::shared_ptr<CalendarSourceStatusBoard> statusBoard)
    : eventStore_(std::move(eventStore))
    , dateProvider_(std::move(dateProvider))
    , parser_(std::move(parser))
    , calendar_(std::move(calendar))
    , logger_(std::move(logger))
    , statusBoard_(std::move(statusBoard)) {}

QCoro::Task<LessonsResult> CalendarLessonStore::lessonsForToday() {
    auto reading = co_await readToday();
    if (!reading)
        co_return std::unexpected(reading.error());
    co_return reading->lessons;
}

// Access is checked before the window is computed, so the clock is read after any wait for
// permission.
QCoro::Task<CalendarLessonStore::DayReadingResult> CalendarLessonStore::readToday() {
    if (auto access = co_await requestCalendarAccessIfNeeded(); !access)
        co_return std::unexpected(access.error());
    DayReading reading;
    std::tie(reading.windowStart, reading.windowEnd) =
        todayInterval(dateProvider_->now(), calendar_);
    auto events = co_await eventStore_->events(reading.windowStart, reading.windowEnd);
    if (!events)
        co_return std::unexpected(events.error());
    QList<Lesson> lessons;
    QHash<QString, qsizetype> lessonsByCalendar;
    // Must come before the first explain() of this load: the parser keeps decisions by reading,
    // and one call per load keeps those of the previous load available for reuse.
    parser_.startReading();
    for (const CalendarEventStore::Event& event : *events) {
        // An all-day event never reaches the parser but is still listed with a reason, so the
        // explained events cover the whole day.
        if (event.isAllDay) {
            reading.events.append({event, std::nullopt, QStringLiteral("all-day event")});
            continue;
        }
        auto verdict = parser_.explain(CalendarLessonEvent::from(event));
        if (verdict.lesson) {
            // The lesson is copied here because the verdict is moved into the explained event
            // below; swapping the two steps would read a moved-from value.
            lessons.append(*verdict.lesson);
            // A missing key starts at 0, so a calendar appears here only once it has a lesson. The
            // board looks these keys up by its source locations.
            ++lessonsByCalendar[event.calendar];
        }
        reading.events.append({event, std::move(verdict.lesson), std::move(verdict.reason)});
    }
    reading.lessons = CalendarLessonParser::sortedByStart(std::move(lessons));
    logReading(reading);
    if (statusBoard_)
        statusBoard_->countLessons(lessonsByCalendar);
    co_return reading;
}

QCoro::Task<std::expected<void, Error>> CalendarLessonStore::requestCalendarAccessIfNeeded() {
    if (eventStore_->authorizationStatus() == CalendarEventStore::AuthorizationStatus::fullAccess)
        co_return {};
    co_return co_await eventStore_->requestFullAccess();
}

QStringList CalendarLessonStore::readingMessages(const DayReading& reading,
                                                 qsizetype timedEvents) const {
    // The multi-argument arg() fills all places in one pass, so a "%2" inside an inserted text,
    // such as a student's name, is not replaced in turn.
    QStringList messages{QStringLiteral("calendar events loaded rawEvents=%1 parsedLessons=%2 "
                                        "windowStart=%3 windowEnd=%4 timezone=%5")
                             .arg(QString::number(timedEvents),
                                  QString::number(reading.lessons.size()),
                                  logDate(reading.windowStart), logDate(reading.windowEnd),
                                  QString::fromUtf8(calendar_.id()))};
    for (const Lesson& lesson : reading.lessons) {
        // The duration loses its fraction towards zero: 2700.9 is logged as 2700.
        messages.append(
            QStringLiteral("calendar lesson student=%1 platform=%2 start=%3 "
                           "end=%4 duration=%5")
                .arg(DebugLogService::quoted(lesson.studentName),
                     DebugLogService::quoted(rawValue(lesson.platform)), logDate(lesson.startTime),
                     logDate(lesson.endTime()),
                     QString::number(static_cast<qint64>(std::trunc(lesson.duration)))));
    }
    return messages;
}

void CalendarLessonStore::logReading(const DayReading& reading) const {
    // The messages stay empty at first, and sameReading() leaves them out of the comparison.
    LoggedReading logged{0, reading.windowStart, reading.windowEnd, {}, {}};
    for (const ExplainedEvent& explained : reading.events)
        logged.timedEvents += explained.event.isAllDay ? 0 : 1;
    for (const Lesson& lesson : reading.lessons)
        logged.lessons.append(
            {lesson.studentName, lesson.platform, lesson.startTime, lesson.duration});
    // The minute's reload of an unchanged day writes the same lines: they are formatted once.
    if (lastLogged_ && lastLogged_->sameReading(logged)) {
        logged.messages = lastLogged_->messages;
    } else {
        logged.messages = readingMessages(reading, logged.timedEvents);
    }
    // Read once, so that all lines of one reading carry the same time.
    const Date now = dateProvider_->now();
    for (const QString& message : logged.messages)
        logger_->logRepeating(message, now);
    // Moved only after the loop, which still reads the messages from it.
    lastLogged_ = std::move(logged);
}

std::pair<Date, Date> CalendarLessonStore::todayInterval(Date date, const QTimeZone& zone) {
    // The date is taken in the given zone, not in UTC, and startOfDay() gives the first moment
    // that exists where a clock change skips midnight.
    const QDateTime start = date.toQDateTime().toTimeZone(zone).date().startOfDay(zone);
    // Adds a calendar day, not 24 hours: in Berlin on 29 March 2026 the window runs from 23:00 UTC
    // on the 28th to 22:00 UTC, 23 hours. Only an invalid result falls back to 86400 seconds.
    const QDateTime next = start.addDays(1);
    const Date startDate = Date::fromQDateTime(start);
    return {startDate, next.isValid() ? Date::fromQDateTime(next) : startDate + 86400};
}

QString CalendarLessonStore::logDate(Date date) {
    // The offset is fixed text, true only because the time is converted to UTC first.
    return date.toQDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
}

} // namespace tavrin
