/*
 * Turns a list of lessons and an instant into the texts and rows of a day's schedule, keeping no
 * state between calls. content() orders the lessons with scheduleLessons(), narrows them with
 * visibleLessons() and builds a Row for each one left, while contentChangeAt() works out from the
 * ordered list how long that result holds. The instant is passed in, so the rows of one call are
 * judged at the same moment. visibleLessons() and nextLesson() don't sort: they pick by position
 * and need a list already in start order.
 */
#include "ui/tray/ScheduleSelection.h"

#include "ui/common/HourAndMinute.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tavrin::ScheduleSelection {

namespace {

// An unstable sort could swap lessons that start together, and with them the one picked as first
// or last.
void sortByStart(QList<Lesson>& lessons) {
    std::stable_sort(lessons.begin(), lessons.end(),
                     [](const Lesson& a, const Lesson& b) { return a.startTime < b.startTime; });
}

QList<Lesson> withStatus(const QList<Lesson>& lessons, Date now, LessonStatus wanted) {
    QList<Lesson> result;
    std::copy_if(lessons.begin(), lessons.end(), std::back_inserter(result),
                 [&](const Lesson& lesson) { return status(lesson, now) == wanted; });
    return result;
}

// QString::number ignores the locale, so the countdown's digits get no group separators.
QString number(qint64 value) {
    return QString::number(value);
}

} // namespace

// translate() gets literals rather than the constants because Qt's lupdate collects only literal
// text. An unknown badge comes back unchanged.
QString badgeText(const QString& badge) {
    if (badge == nextBadge)
        return QCoreApplication::translate("ScheduleSelection", "NEXT");
    if (badge == inProgressBadge)
        return QCoreApplication::translate("ScheduleSelection", "IN PROGRESS");
    return badge;
}

QString emptyText() {
    return QCoreApplication::translate("ScheduleSelection", "No lessons in your calendars today");
}

QString readingText() {
    return QCoreApplication::translate("ScheduleSelection", "Reading your calendars…");
}

QString noCalendarText() {
    return QCoreApplication::translate("ScheduleSelection", "No calendar is connected yet");
}

QString rawValue(LessonStatus status) {
    switch (status) {
    case LessonStatus::completed:
        return QStringLiteral("completed");
    case LessonStatus::inProgress:
        return QStringLiteral("inProgress");
    case LessonStatus::upcoming:
        break;
    }
    return QStringLiteral("upcoming");
}

LessonStatus status(const Lesson& lesson, Date now) {
    if (lesson.endTime() <= now)
        return LessonStatus::completed;
    // The end is known to be ahead here, so the start alone decides.
    if (lesson.startTime <= now)
        return LessonStatus::inProgress;
    return LessonStatus::upcoming;
}

QString statusText(const Lesson& lesson, Date now) {
    switch (status(lesson, now)) {
    case LessonStatus::completed:
        return QCoreApplication::translate("ScheduleSelection", "Completed");
    case LessonStatus::inProgress:
        return QCoreApplication::translate("ScheduleSelection", "In progress");
    case LessonStatus::upcoming:
        break;
    }
    // The fraction is dropped: 59.9 seconds left reads "in 59s", and less than one second reads
    // "in 0s".
    const auto seconds =
        std::max<qint64>(0, static_cast<qint64>(std::trunc(lesson.startTime - now)));
    // For 7325 seconds this gives 2 hours, and the remaining 125 seconds give 2 minutes: "in 2h
    // 2m".
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (seconds >= 3600)
        return QCoreApplication::translate("ScheduleSelection", "in %1h %2m")
            .arg(number(hours), number(minutes));
    if (seconds < 60)
        return QCoreApplication::translate("ScheduleSelection", "in %1s").arg(number(seconds));
    return QCoreApplication::translate("ScheduleSelection", "in %1m").arg(number(minutes));
}

QList<Lesson> scheduleLessons(const QList<Lesson>& lessons, const TeachingAction& currentAction) {
    QList<Lesson> result = lessons;
    if (result.isEmpty()) {
        QSet<QUuid> taken;
        for (const std::optional<Lesson>& lesson :
             {currentAction.lesson, currentAction.nextLesson}) {
            if (lesson && !taken.contains(lesson->id)) {
                taken.insert(lesson->id);
                result.append(*lesson);
            }
        }
    }
    // The fallback lessons are sorted too, so callers get start order from either source.
    sortByStart(result);
    return result;
}

QList<Lesson> visibleLessons(const QList<Lesson>& scheduleLessons, Date now, bool showsAllLessons) {
    if (showsAllLessons)
        return scheduleLessons;
    // The last finished lesson is the one that started last, not the one that ended last: after
    // both are over, 10:00–10:30 comes after 9:00–12:00.
    const QList<Lesson> finished = withStatus(scheduleLessons, now, LessonStatus::completed);
    const QList<Lesson> current = withStatus(scheduleLessons, now, LessonStatus::inProgress);
    const QList<Lesson> upcoming = withStatus(scheduleLessons, now, LessonStatus::upcoming);
    QList<Lesson> result;
    if (!current.isEmpty()) {
        if (!finished.isEmpty())
            result.append(finished.last());
        result.append(current.first());
        // first(n) requires n to be within the list's size, so the count is capped; with nothing
        // upcoming it adds nothing.
        result.append(upcoming.first(std::min<qsizetype>(1, upcoming.size())));
    } else if (!upcoming.isEmpty()) {
        if (!finished.isEmpty())
            result.append(finished.last());
        result.append(upcoming.first(std::min<qsizetype>(2, upcoming.size())));
    } else {
        // Of five finished lessons this keeps the fourth and fifth, in order. An empty schedule
        // also ends here and gives an empty result.
        result.append(finished.last(std::min<qsizetype>(2, finished.size())));
    }
    return result;
}

std::optional<Lesson> nextLesson(const QList<Lesson>& scheduleLessons, Date now) {
    const auto found = std::find_if(scheduleLessons.begin(), scheduleLessons.end(),
                                    [now](const Lesson& lesson) { return lesson.startTime > now; });
    if (found == scheduleLessons.end())
        return std::nullopt;
    return *found;
}

QString timeText(Date startTime, const QLocale& locale) {
    return hourAndMinute(startTime, locale);
}

Content content(const QList<Lesson>& lessons, const TeachingAction& currentAction, Date now,
                bool showsAllLessons, const QLocale& locale) {
    const QList<Lesson> schedule = scheduleLessons(lessons, currentAction);
    const std::optional<Lesson> next = nextLesson(schedule, now);
    Content result;
    result.showsAllLessons = showsAllLessons;
    for (const Lesson& lesson : visibleLessons(schedule, now, showsAllLessons)) {
        // Next is matched by id, so ids must differ for a single row to be marked. joined stays
        // false here; ScheduleStatusView::redraw() fills it in.
        Row row{lesson,
                status(lesson, now),
                statusText(lesson, now),
                timeText(lesson.startTime, locale),
                next && next->id == lesson.id,
                std::nullopt};
        if (row.isNext)
            row.badge = nextBadge;
        else if (row.status == LessonStatus::inProgress)
            row.badge = inProgressBadge;
        result.rows.append(row);
    }
    if (result.rows.isEmpty())
        result.emptyText = emptyText();
    return result;
}

std::optional<Date> contentChangeAt(const QList<Lesson>& scheduleLessons, Date now) {
    std::optional<Date> first;
    const auto consider = [&first](Date instant) {
        if (!first || instant < *first)
            first = instant;
    };
    for (const Lesson& lesson : scheduleLessons) {
        // A finished lesson adds no instant; one in progress adds only its end.
        if (now < lesson.endTime())
            consider(lesson.endTime());
        if (now >= lesson.startTime)
            continue;
        consider(lesson.startTime);
        // statusText counts whole seconds left: it holds while they stay within one step.
        const auto seconds =
            std::max<qint64>(0, static_cast<qint64>(std::trunc(lesson.startTime - now)));
        // These steps must match statusText(), which shows seconds only below 60; otherwise a
        // drawn countdown would go stale.
        const qint64 step = seconds >= 60 ? 60 : 1;
        // With 125.5 seconds left, 125 / 60 * 60 is 120, so the instant is 5.5 seconds away: "in
        // 2m" still holds there and becomes "in 1m" just after.
        consider(lesson.startTime - static_cast<double>(seconds / step * step));
    }
    return first;
}

} // namespace tavrin::ScheduleSelection
