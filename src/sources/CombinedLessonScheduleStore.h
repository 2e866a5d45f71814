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
// it holds. Of the manual entries only today's earliest limits::lessonsPerDay distinct ones can
// be kept, so only those become lessons; they are picked again only when the entries or the day
// change, so that a reload costs the same for a hundred thousand entries as for a few.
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
    // Today's manual lessons, capped as lessonsForToday() caps them.
    std::optional<QList<Lesson>> lessonsAtHand() override;

    // Keeps the first of the lessons sharing student name (exactly) and start instant, then
    // sorts by start; lessons starting together keep their input order.
    static QList<Lesson> uniqueAndSorted(const QList<Lesson>& lessons);

private:
    // Today's manual lessons as far as the cap can reach them.
    struct ManualDay {
        // The entries they were picked from (shared with the provider's list, not copied).
        QList<ManualLessonEntry> entries;
        std::pair<Date, Date> day;
        // The earliest limits::lessonsPerDay distinct lessons of the day, sorted by start.
        QList<Lesson> earliest;
        // More distinct manual lessons fall on the day than `earliest` holds.
        bool trimmed = false;
    };

    // Picks them again only when the entries or the day differ from the last call's.
    const ManualDay& todaysManualLessons();
    static ManualDay pickEarliest(QList<ManualLessonEntry> entries, std::pair<Date, Date> day);
    // The first limits::lessonsPerDay lessons of a sorted list of the calendar's lessons (none
    // when it failed) and the manual ones.
    QList<Lesson> capped(QList<Lesson> lessons, const QList<Lesson>& calendarLessons,
                         const ManualDay& manual);

    const std::shared_ptr<LessonScheduleProviding> calendarStore_;
    const std::shared_ptr<const ManualLessonProviding> settings_;
    const std::shared_ptr<const DateProviding> dateProvider_;
    const QTimeZone calendar_;
    const std::shared_ptr<DebugLogService> logger_;
    bool capLogged_ = false;
    ManualDay manualDay_;
};

} // namespace tavrin
