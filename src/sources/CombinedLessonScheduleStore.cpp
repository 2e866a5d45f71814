#include "sources/CombinedLessonScheduleStore.h"

#include "model/DecimalText.h"
#include "sources/CalendarLessonStore.h"
#include "sources/OutsideInputLimits.h"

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
    std::shared_ptr<const DateProviding> dateProvider, QTimeZone calendar,
    std::shared_ptr<DebugLogService> logger)
    : calendarStore_(std::move(calendarStore))
    , settings_(std::move(settings))
    , dateProvider_(std::move(dateProvider))
    , calendar_(std::move(calendar))
    , logger_(std::move(logger)) {}

QCoro::Task<LessonsResult> CombinedLessonScheduleStore::lessonsForToday() {
    const QList<Lesson> manual = todaysManualLessons();
    // Held locally: the calendar store stays alive for the whole wait.
    const std::shared_ptr<LessonScheduleProviding> calendarStore = calendarStore_;
    const LessonsResult calendarLessons = co_await calendarStore->lessonsForToday();
    if (calendarLessons)
        co_return capped(uniqueAndSorted(*calendarLessons + manual));
    if (!manual.isEmpty())
        co_return capped(uniqueAndSorted(manual));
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
    // The day as an interval: one comparison per entry, however many entries are stored.
    const auto [start, end] = CalendarLessonStore::todayInterval(dateProvider_->now(), calendar_);
    QList<Lesson> lessons;
    for (const ManualLessonEntry& entry : settings_->manualLessons()) {
        if (entry.startTime >= start && entry.startTime < end)
            lessons.append(entry.makeLesson());
    }
    return lessons;
}

QList<Lesson> CombinedLessonScheduleStore::capped(QList<Lesson> lessons) {
    const bool over = lessons.size() > limits::lessonsPerDay;
    if (over && !capLogged_ && logger_)
        logger_->log(
            QStringLiteral("lessons capped lessons=%1 kept=%2")
                .arg(QString::number(lessons.size()), QString::number(limits::lessonsPerDay)),
            dateProvider_->now());
    capLogged_ = over;
    if (over)
        lessons.resize(limits::lessonsPerDay);
    return lessons;
}

} // namespace tavrin
