#pragma once

#include "model/Lesson.h"
#include "model/TeachingAction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace tavrin::cli {

// The JSON the commands print. Instants are ISO 8601 UTC with milliseconds
// ("2026-03-02T09:00:00.000Z"), UUIDs upper case without braces, absent values null.

// "2026-03-02T09:00:00.000Z", or null.
QJsonValue instantJson(std::optional<Date> date);

// "0F8FAD5B-D9CB-469F-A165-70867728950E".
QString uuidText(const QUuid& id);

// The lesson's meeting link as text, or null.
QJsonValue joinURLJson(const Lesson& lesson);

// {"id","studentName","platform","startTime","duration","endTime","joinURL"}: platform its raw
// value, duration seconds as a number, joinURL the meeting link or null.
QJsonObject lessonJson(const Lesson& lesson);
QJsonValue lessonJson(const std::optional<Lesson>& lesson);
QJsonArray lessonsJson(const QList<Lesson>& lessons);

// {"state","message","priority","lesson","nextLesson","effectiveDate","nextTransitionDate"}:
// state its raw value, priority "calm", "attention" or "urgent".
QJsonObject actionJson(const TeachingAction& action);

// The document as indented UTF-8 text with a final line break, for stdout.
QByteArray jsonText(const QJsonObject& document);

} // namespace tavrin::cli
