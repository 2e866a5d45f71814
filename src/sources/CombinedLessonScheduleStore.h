#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "sources/LessonScheduleProviding.h"
#include "sources/ManualLessonEntry.h"

#include <QTimeZone>
#include <memory>

namespace tavrin {

// Today's lessons: the calendar's merged with today's manual entries, without duplicates,
// sorted by start. Keeps working from the manual entries when the calendar cannot be read.
// At most limits::lessonsPerDay lessons are kept (the earliest); the cap is logged once while
// it holds.
class CombinedLessonScheduleStore final : public LessonScheduleProviding {
public:
    // "Today" is the day of dateProvider's now in the calendar time zone. The cap is logged to
    // logger, when one is given.
    CombinedLessonScheduleStore(std::shared_ptr<LessonScheduleProviding> calendarStore,
                                std::shared_ptr<const ManualLessonProviding> settings,
                                std::shared_ptr<const DateProviding> dateProvider,
                                QTimeZone calendar,
                                std::shared_ptr<DebugLogService> logger = nullptr);

    // Reads the manual entries before waiting for the calendar, so an edit made during the
    // wait counts from the next call. Fails with the calendar's error, unchanged, only when
    // there is no manual lesson for today; otherwise the calendars that could not be read are
    // told by the calendar store's status board, which the monitoring driver follows.
    QCoro::Task<LessonsResult> lessonsForToday() override;

    // Keeps the first of the lessons sharing student name (exactly) and start instant, then
    // sorts by start; lessons starting together keep their input order.
    static QList<Lesson> uniqueAndSorted(const QList<Lesson>& lessons);

private:
    QList<Lesson> todaysManualLessons() const;
    // The first limits::lessonsPerDay lessons of a sorted list.
    QList<Lesson> capped(QList<Lesson> lessons);

    const std::shared_ptr<LessonScheduleProviding> calendarStore_;
    const std::shared_ptr<const ManualLessonProviding> settings_;
    const std::shared_ptr<const DateProviding> dateProvider_;
    const QTimeZone calendar_;
    const std::shared_ptr<DebugLogService> logger_;
    bool capLogged_ = false;
};

} // namespace tavrin
