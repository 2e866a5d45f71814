/*
 * Formats lessons, instants and teaching actions as readable text, converting each instant to the
 * caller's zone and building the longer texts from the shorter ones.
 */
#include "CliText.h"

namespace tavrin::cli {

namespace {

QString optionalLesson(const std::optional<Lesson>& lesson, const QTimeZone& zone) {
    return lesson ? lessonRow(*lesson, zone) : QStringLiteral("-");
}

QString optionalInstant(const std::optional<Date>& date, const QTimeZone& zone) {
    // A missing value prints as "-", so the line keeps its place in the output.
    if (!date)
        return QStringLiteral("-");
    return date->toQDateTime().toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString clockTime(Date date, const QTimeZone& zone) {
    return date.toQDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

QString lessonRow(const Lesson& lesson, const QTimeZone& zone) {
    // Padding to 15 fits "Microsoft Teams" exactly and lines up the student names; a longer
    // platform name would not be cut.
    return QStringLiteral("%1-%2  %3  %4")
        .arg(clockTime(lesson.startTime, zone), clockTime(lesson.endTime(), zone),
             rawValue(lesson.platform).leftJustified(15), lesson.studentName);
}

QString actionText(const TeachingAction& action, const QTimeZone& zone) {
    // One arg() call fills all the places at once, so a "%1" inside a message or a student's name
    // stays as it is; chained calls would replace it.
    return QStringLiteral("state:           %1\n"
                          "message:         %2\n"
                          "priority:        %3\n"
                          "lesson:          %4\n"
                          "next lesson:     %5\n"
                          "effective:       %6\n"
                          "next transition: %7\n")
        .arg(rawValue(action.state), action.message, priorityName(action.priority),
             optionalLesson(action.lesson, zone), optionalLesson(action.nextLesson, zone),
             optionalInstant(action.effectiveDate, zone),
             optionalInstant(action.nextTransitionDate, zone));
}

} // namespace tavrin::cli
