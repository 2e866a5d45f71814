/*
 * Turns lessons and actions into JSON, the larger converters calling the smaller ones, and writes
 * null for an absent value instead of dropping its key, so readers find the same keys each time.
 */
#include "CliJson.h"

#include <QJsonDocument>

namespace tavrin::cli {

QJsonValue instantJson(std::optional<Date> date) {
    return date ? QJsonValue(date->toIso8601()) : QJsonValue(QJsonValue::Null);
}

// QUuid writes its hex digits in lower case, hence the conversion.
QString uuidText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// FullyEncoded percent-encodes the link, so a space in it comes out as %20.
QJsonValue joinURLJson(const Lesson& lesson) {
    return lesson.joinURL ? QJsonValue(lesson.joinURL->toString(QUrl::FullyEncoded))
                          : QJsonValue(QJsonValue::Null);
}

// QJsonObject keeps its keys sorted, so the printed text begins with "duration" and not with "id"
// as written here.
QJsonObject lessonJson(const Lesson& lesson) {
    return QJsonObject{{QStringLiteral("id"), uuidText(lesson.id)},
                       {QStringLiteral("studentName"), lesson.studentName},
                       {QStringLiteral("platform"), rawValue(lesson.platform)},
                       {QStringLiteral("startTime"), instantJson(lesson.startTime)},
                       {QStringLiteral("duration"), lesson.duration},
                       {QStringLiteral("endTime"), instantJson(lesson.endTime())},
                       {QStringLiteral("joinURL"), joinURLJson(lesson)}};
}

// Dereferencing picks the overload for a plain Lesson; passing the optional on would call this
// function again without end.
QJsonValue lessonJson(const std::optional<Lesson>& lesson) {
    return lesson ? QJsonValue(lessonJson(*lesson)) : QJsonValue(QJsonValue::Null);
}

// Keeps the order of the list; no lessons give an empty array, not null.
QJsonArray lessonsJson(const QList<Lesson>& lessons) {
    QJsonArray array;
    for (const Lesson& lesson : lessons)
        array.append(lessonJson(lesson));
    return array;
}

QJsonObject actionJson(const TeachingAction& action) {
    return QJsonObject{
        {QStringLiteral("state"), rawValue(action.state)},
        {QStringLiteral("message"), action.message},
        {QStringLiteral("priority"), priorityName(action.priority)},
        {QStringLiteral("lesson"), lessonJson(action.lesson)},
        {QStringLiteral("nextLesson"), lessonJson(action.nextLesson)},
        {QStringLiteral("effectiveDate"), instantJson(action.effectiveDate)},
        {QStringLiteral("nextTransitionDate"), instantJson(action.nextTransitionDate)}};
}

// Takes an object, so a list from lessonsJson must be put under a key first.
QByteArray jsonText(const QJsonObject& document) {
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace tavrin::cli
