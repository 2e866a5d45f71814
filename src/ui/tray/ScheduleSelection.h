#pragma once

#include "model/Lesson.h"
#include "model/TeachingAction.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace tavrin {

// What the schedule panel shows at one instant, without widgets: the lessons it considers, the
// rows of the compact or full list, the next lesson and each row's status. The panel's views and
// `tavrin-cli panel` both read it, so what is printed is what is drawn.
namespace ScheduleSelection {

enum class LessonStatus { completed, inProgress, upcoming };

// "completed", "inProgress", "upcoming".
QString rawValue(LessonStatus status);

// completed: ends at or before now; in progress: started at or before now and not ended;
// upcoming otherwise (so a zero-length lesson is completed from its start).
LessonStatus status(const Lesson& lesson, Date now);

// "Completed", "In progress", or the whole seconds until the start: "in 1h 5m", "in 59m",
// "in 59s".
QString statusText(const Lesson& lesson, Date now);

// The driver's lessons sorted by start (equal starts keep the driver's order); with none, the
// current action's lesson and next lesson, each id taken once.
QList<Lesson> scheduleLessons(const QList<Lesson>& lessons, const TeachingAction& currentAction);

// "All today": every lesson. Compact: the last finished lesson and the first in progress and the
// first upcoming, or the last finished and the first two upcoming, or the last two finished.
QList<Lesson> visibleLessons(const QList<Lesson>& scheduleLessons, Date now, bool showsAllLessons);

// The first lesson starting strictly after now.
std::optional<Lesson> nextLesson(const QList<Lesson>& scheduleLessons, Date now);

// The start's hour and minute in the locale's short time form ("09:05", "9:05 AM").
QString timeText(Date startTime, const QLocale& locale);

// One card of the list, as drawn.
struct Row {
    Lesson lesson;
    LessonStatus status = LessonStatus::upcoming;
    QString statusText;
    QString timeText;
    bool isNext = false;
    // "NEXT", "IN PROGRESS" or none.
    std::optional<QString> badge;
    // Joined through Tavrin (LessonJoins): its Join button reads Joined.
    bool joined = false;
    bool operator==(const Row&) const = default;
};

// The badges as Row holds them (and panel --json gives them); badgeText says them.
inline const QString nextBadge = QStringLiteral("NEXT");
inline const QString inProgressBadge = QStringLiteral("IN PROGRESS");
// A badge in the teacher's language.
QString badgeText(const QString& badge);
QString emptyText();
// In place of emptyText until the monitoring driver's first load has landed.
QString readingText();
// An empty schedule with no calendar at all: the panel invites the teacher to connect one.
QString noCalendarText();

// The whole list at now: the rows, or the empty text when there are none.
struct Content {
    bool showsAllLessons = false;
    QList<Row> rows;
    std::optional<QString> emptyText;
    bool operator==(const Content&) const = default;
};

Content content(const QList<Lesson>& lessons, const TeachingAction& currentAction, Date now,
                bool showsAllLessons, const QLocale& locale = QLocale());

// The instant up to which content() for these schedule lessons gives at every instant what it
// gives at now: the first start or end after now, or the step of an upcoming lesson's
// statusText (a minute, a second in its last minute). None while nothing can change.
std::optional<Date> contentChangeAt(const QList<Lesson>& scheduleLessons, Date now);

} // namespace ScheduleSelection

} // namespace tavrin
