/*
 * Decides what the teacher should do at one instant. action() finds the running lesson and the
 * first one still to come, then tries its cases in a fixed order: finishing the running lesson,
 * the minutes before the next, the first seconds of the running one, teaching, and idle. The first
 * match wins, so reordering the cases changes results. Time windows include their start and
 * exclude their end, so adjoining windows do not overlap.
 */
#include "model/LessonWorkflowEngine.h"

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

TeachingAction makeAction(LessonState state, const Lesson& lesson,
                          const std::optional<Lesson>& next, QString message,
                          TeachingActionPriority priority, Date now,
                          std::optional<Date> nextTransition) {
    return TeachingAction{state, lesson, next, std::move(message), priority, now, nextTransition};
}

// The four states before the next lesson, checked in order; none while it is further away
// than its preparation lead.
std::optional<TeachingAction> beforeNextLesson(const Lesson& next, Date now) {
    // For a 10:00:00 start with leads of 240 and 30 seconds, prepare begins at 9:56:00, the
    // one-minute warning at 9:59:00, joining at 9:59:30 and startNow at 9:59:40. Each action's
    // transition date is the end of its window.
    const Date start = next.startTime;
    const Date oneMinute = start - LessonWorkflowEngine::oneMinuteMark;
    const Date join = start - next.profile.joinEarlyTime;
    const Date startNow = start - LessonWorkflowEngine::startNowMark;
    using P = TeachingActionPriority;
    if (now >= start - next.profile.preparationLeadTime && now < oneMinute)
        return makeAction(LessonState::prepare, next, next,
                          QStringLiteral("4 min before next lesson"), P::attention, now, oneMinute);
    // With a joinEarlyTime of 60 seconds this window is empty, and prepare passes straight to
    // joinPlatform.
    if (now >= oneMinute && now < join)
        return makeAction(LessonState::oneMinuteWarning, next, next,
                          QStringLiteral("1 minute before next lesson"), P::attention, now, join);
    if (now >= join && now < startNow)
        return makeAction(LessonState::joinPlatform, next, next,
                          LessonWorkflowEngine::joinMessage(next), P::urgent, now, startNow);
    if (now >= startNow && now < start)
        return makeAction(LessonState::startNow, next, next,
                          QStringLiteral("START NOW - 20 seconds remaining"), P::urgent, now,
                          start);
    return std::nullopt;
}

} // namespace

LessonWorkflowEngine::LessonWorkflowEngine(std::shared_ptr<const DateProviding> dateProvider)
    : dateProvider_(std::move(dateProvider)) {}

TeachingAction LessonWorkflowEngine::action(const QList<Lesson>& lessons,
                                            std::optional<Date> date) const {
    const Date now = date ? *date : dateProvider_->now();
    const auto byStart = [](const Lesson& a, const Lesson& b) { return a.startTime < b.startTime; };
    // Callers usually hold their list in start order (the driver asks once a second): only an
    // unsorted list is copied and sorted, stably, so equal starts keep their given order.
    QList<Lesson> sortedCopy;
    // Points at the caller's list or at sortedCopy, which is declared outside the branch so that
    // it outlives the pointer's use.
    const QList<Lesson>* sorted = &lessons;
    if (!std::is_sorted(lessons.cbegin(), lessons.cend(), byStart)) {
        sortedCopy = lessons;
        std::stable_sort(sortedCopy.begin(), sortedCopy.end(), byStart);
        sorted = &sortedCopy;
    }

    std::optional<Lesson> current;
    std::optional<Lesson> next;
    for (const Lesson& lesson : std::as_const(*sorted)) {
        // When lessons overlap, the one that started first is kept as current. A lesson ending
        // exactly now is over, and one starting exactly now is current, not next.
        if (!current && lesson.startTime <= now && lesson.endTime() > now)
            current = lesson;
        if (lesson.startTime > now) {
            next = lesson; // every later lesson starts later still: none of them is current
            break;
        }
    }

    using P = TeachingActionPriority;
    // Tested first, so finishing outranks the start and teaching cases: with a 60-second lead, a
    // lesson of a minute or less is in wrapUp from its first second.
    if (current && now >= current->endTime() - current->profile.finishUpLeadTime &&
        now < current->endTime())
        return makeAction(LessonState::wrapUp, *current, next, wrapUpMessage(current), P::attention,
                          now, current->endTime());
    // The countdown runs only between lessons; a running lesson keeps the screen even when the
    // next is close.
    if (next && !current) {
        if (auto action = beforeNextLesson(*next, now))
            return *action;
    }
    if (current && now >= current->startTime && now < current->startTime + startGrace)
        return makeAction(LessonState::startNow, *current, next, QStringLiteral("START NOW"),
                          P::urgent, now, current->startTime + startGrace);
    if (current)
        return makeAction(LessonState::teaching, *current, next,
                          QStringLiteral("Teach ") + current->studentName, P::calm, now,
                          nextTransitionDate(*current, next, now));
    return TeachingAction::idle(now, next);
}

QString LessonWorkflowEngine::wrapUpMessage(const std::optional<Lesson>& lesson) {
    if (!lesson)
        return QStringLiteral("Finish up current lesson");
    return QStringLiteral("Finish up ") + lesson->studentName;
}

QString LessonWorkflowEngine::joinMessage(const Lesson& lesson) {
    const QString name = lesson.platform == TeachingPlatform::onlineLesson
                             ? lesson.studentName
                             : displayName(lesson.platform);
    return QStringLiteral("Join ") + name + QStringLiteral(" now");
}

// Takes the earliest mark strictly after now, since a mark at or before now is no longer ahead.
// For a lesson ending at 10:25 with a 60-second finish lead, and the next at 10:30, the answer at
// 10:10 is 10:24. Empty when all marks have passed.
std::optional<Date>
LessonWorkflowEngine::nextTransitionDate(const Lesson& whileTeaching,
                                         const std::optional<Lesson>& upcomingLesson, Date now) {
    QList<Date> candidates{whileTeaching.endTime() - whileTeaching.profile.finishUpLeadTime,
                           whileTeaching.endTime()};
    if (upcomingLesson) {
        const Date start = upcomingLesson->startTime;
        candidates << start - upcomingLesson->profile.preparationLeadTime << start - oneMinuteMark
                   << start - upcomingLesson->profile.joinEarlyTime << start;
    }
    std::optional<Date> earliest;
    for (Date candidate : candidates) {
        if (candidate > now && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    return earliest;
}

} // namespace tavrin
