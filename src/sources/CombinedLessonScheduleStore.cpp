#include "sources/CombinedLessonScheduleStore.h"

#include "model/DecimalText.h"
#include "sources/CalendarLessonStore.h"
#include "sources/OutsideInputLimits.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// The name, "|", and the start as seconds since 1970 as an exact decimal: equal keys mean
// equal names and exactly equal instants.
QString duplicateKey(const QString& studentName, Date start) {
    return studentName + QLatin1Char('|') + shortestExactDecimal(start.secondsSince1970());
}

bool isWithin(Date instant, const std::pair<Date, Date>& day) {
    return instant >= day.first && instant < day.second;
}

// Every manual lesson of the day, for the one count the cap's log line needs.
QList<Lesson> allLessonsOfDay(const QList<ManualLessonEntry>& entries,
                              const std::pair<Date, Date>& day) {
    QList<Lesson> lessons;
    for (const ManualLessonEntry& entry : entries) {
        if (isWithin(entry.startTime, day))
            lessons.append(entry.makeLesson());
    }
    return lessons;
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
    // A copy of shared lists: another call may pick again during the wait.
    const ManualDay manual = todaysManualLessons();
    // Held locally: the calendar store stays alive for the whole wait.
    const std::shared_ptr<LessonScheduleProviding> calendarStore = calendarStore_;
    const LessonsResult calendarLessons = co_await calendarStore->lessonsForToday();
    if (calendarLessons)
        co_return capped(uniqueAndSorted(*calendarLessons + manual.earliest), *calendarLessons,
                         manual);
    if (!manual.earliest.isEmpty())
        co_return capped(uniqueAndSorted(manual.earliest), {}, manual);
    co_return std::unexpected(calendarLessons.error());
}

std::optional<QList<Lesson>> CombinedLessonScheduleStore::lessonsAtHand() {
    const ManualDay& manual = todaysManualLessons();
    return capped(manual.earliest, {}, manual);
}

QList<Lesson> CombinedLessonScheduleStore::uniqueAndSorted(const QList<Lesson>& lessons) {
    QSet<QString> seen;
    QList<Lesson> kept;
    for (const Lesson& lesson : lessons) {
        const QString key = duplicateKey(lesson.studentName, lesson.startTime);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(lesson);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Lesson& a, const Lesson& b) { return a.startTime < b.startTime; });
    return kept;
}

const CombinedLessonScheduleStore::ManualDay& CombinedLessonScheduleStore::todaysManualLessons() {
    QList<ManualLessonEntry> entries = settings_->manualLessons();
    const auto day = CalendarLessonStore::todayInterval(dateProvider_->now(), calendar_);
    // Lists that share their data compare at once; others entry by entry.
    if (day != manualDay_.day || entries != manualDay_.entries)
        manualDay_ = pickEarliest(std::move(entries), day);
    return manualDay_;
}

// Today's entries in order of start, entries starting together in stored order, so that the
// first of each name and start is the one uniqueAndSorted would keep; a lesson beyond the
// first limits::lessonsPerDay distinct ones can never be among the lessons kept.
CombinedLessonScheduleStore::ManualDay
CombinedLessonScheduleStore::pickEarliest(QList<ManualLessonEntry> entries,
                                          std::pair<Date, Date> day) {
    ManualDay picked{std::move(entries), day, {}, false};
    std::vector<const ManualLessonEntry*> today;
    for (const ManualLessonEntry& entry : std::as_const(picked.entries)) {
        if (isWithin(entry.startTime, day))
            today.push_back(&entry);
    }
    std::stable_sort(today.begin(), today.end(),
                     [](const auto* a, const auto* b) { return a->startTime < b->startTime; });
    QSet<QString> seen;
    for (const ManualLessonEntry* entry : today) {
        const QString key = duplicateKey(entry->studentName, entry->startTime);
        if (seen.contains(key))
            continue;
        if (picked.earliest.size() == limits::lessonsPerDay) {
            picked.trimmed = true;
            break;
        }
        seen.insert(key);
        picked.earliest.append(entry->makeLesson());
    }
    return picked;
}

QList<Lesson> CombinedLessonScheduleStore::capped(QList<Lesson> lessons,
                                                  const QList<Lesson>& calendarLessons,
                                                  const ManualDay& manual) {
    const bool over = lessons.size() > limits::lessonsPerDay || manual.trimmed;
    if (over && !capLogged_ && logger_) {
        // Counted once while the cap holds, over all of the day's entries.
        const qsizetype count =
            manual.trimmed
                ? uniqueAndSorted(calendarLessons + allLessonsOfDay(manual.entries, manual.day))
                      .size()
                : lessons.size();
        logger_->log(QStringLiteral("lessons capped lessons=%1 kept=%2")
                         .arg(QString::number(count), QString::number(limits::lessonsPerDay)),
                     dateProvider_->now());
    }
    capLogged_ = over;
    if (lessons.size() > limits::lessonsPerDay)
        lessons.resize(limits::lessonsPerDay);
    return lessons;
}

} // namespace tavrin
