#include "sources/CombinedLessonScheduleStore.h"

#include "model/DecimalText.h"

#include <QSet>
#include <algorithm>

namespace tavrin {

namespace {

// The name, "|", and the start as seconds since 1970 as an exact decimal: equal keys mean
// equal names and exactly equal instants.
QString duplicateKey(const Lesson& lesson) {
    return lesson.studentName + QLatin1Char('|') +
           shortestExactDecimal(lesson.startTime.secondsSince1970());
}

} // namespace

CombinedLessonScheduleStore::CombinedLessonScheduleStore(
    std::shared_ptr<LessonScheduleProviding> calendarStore,
    std::shared_ptr<const ManualLessonProviding> settings,
    std::shared_ptr<const DateProviding> dateProvider, QTimeZone calendar)
    : calendarStore_(std::move(calendarStore))
    , settings_(std::move(settings))
    , dateProvider_(std::move(dateProvider))
    , calendar_(std::move(calendar)) {}

QCoro::Task<LessonsResult> CombinedLessonScheduleStore::lessonsForToday() {
    const QList<Lesson> manual = todaysManualLessons();
    // Held locally: the calendar store stays alive for the whole wait.
    const std::shared_ptr<LessonScheduleProviding> calendarStore = calendarStore_;
    const LessonsResult calendarLessons = co_await calendarStore->lessonsForToday();
    if (calendarLessons)
        co_return uniqueAndSorted(*calendarLessons + manual);
    if (!manual.isEmpty())
        co_return uniqueAndSorted(manual);
    co_return std::unexpected(calendarLessons.error());
}

QList<Lesson> CombinedLessonScheduleStore::uniqueAndSorted(const QList<Lesson>& lessons) {
    QSet<QString> seen;
    QList<Lesson> kept;
    for (const Lesson& lesson : lessons) {
        const QString key = duplicateKey(lesson);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(lesson);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Lesson& a, const Lesson& b) { return a.startTime < b.startTime; });
    return kept;
}

QList<Lesson> CombinedLessonScheduleStore::todaysManualLessons() const {
    const QDate today = dateProvider_->now().toQDateTime().toTimeZone(calendar_).date();
    QList<Lesson> lessons;
    for (const ManualLessonEntry& entry : settings_->manualLessons()) {
        if (entry.startTime.toQDateTime().toTimeZone(calendar_).date() == today)
            lessons.append(entry.makeLesson());
    }
    return lessons;
}

} // namespace tavrin
