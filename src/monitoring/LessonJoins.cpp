/*
 * Keeps two records, lessons joined and reminders closed, from a lesson's identity to its end
 * time. Both are filled and pruned in remember(); the queries look up the identity and change
 * nothing.
 */
#include "monitoring/LessonJoins.h"

#include "monitoring/LessonMonitor.h"

namespace tavrin {

namespace {

constexpr double keptAfterTheEnd = 86400;

QString identityOf(const Lesson& lesson) {
    // lessonIdentity() is empty only for an absent lesson, so the dereference holds.
    return *LessonMonitor::lessonIdentity(lesson);
}

} // namespace

void LessonJoins::remember(Record& record, const Lesson& lesson) {
    const Date end = lesson.endTime();
    // Age is measured against the end of the lesson being added, not a clock: marking one that
    // ends on Wednesday at 10:00 drops entries that ended before Tuesday at 10:00.
    record.removeIf([end](const auto& entry) { return entry.value() + keptAfterTheEnd < end; });
    record.insert(identityOf(lesson), end);
}

void LessonJoins::markJoined(const Lesson& lesson) {
    remember(joined_, lesson);
    emit joined(lesson);
}

bool LessonJoins::hasJoined(const Lesson& lesson) const {
    return joined_.contains(identityOf(lesson));
}

void LessonJoins::markReminderClosed(const Lesson& lesson) {
    remember(reminderClosed_, lesson);
}

bool LessonJoins::reminderClosed(const Lesson& lesson) const {
    return reminderClosed_.contains(identityOf(lesson));
}

} // namespace tavrin
