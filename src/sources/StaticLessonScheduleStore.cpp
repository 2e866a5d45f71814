/*
 * Each call completes with a copy of the list given at construction.
 */
#include "sources/StaticLessonScheduleStore.h"

namespace tavrin {

QCoro::Task<LessonsResult> StaticLessonScheduleStore::lessonsForToday() {
    co_return lessons_;
}

} // namespace tavrin
