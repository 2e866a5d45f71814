#pragma once

#include "model/Error.h"
#include "model/Lesson.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QUuid>
#include <expected>

namespace tavrin {

// A lesson entered by hand, kept in the settings as JSON.
struct ManualLessonEntry {
    QUuid id;
    QString studentName;
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    Date startTime;
    int durationMinutes = 0;

    bool operator==(const ManualLessonEntry&) const = default;

    Lesson makeLesson() const;

    // The stored form: {"id","studentName","platform","startTime","durationMinutes"}, the id
    // in upper-case canonical form, startTime in seconds since 2001-01-01 00:00:00 UTC.
    QJsonObject toJson() const;
    static std::expected<ManualLessonEntry, Error> fromJson(const QJsonObject& object);

    // The whole list as one JSON array; empty when an entry cannot be encoded (a start time
    // that is no finite number). Any bad entry makes the whole array unreadable.
    static QByteArray encodeList(const QList<ManualLessonEntry>& entries);
    static std::expected<QList<ManualLessonEntry>, Error> decodeList(const QByteArray& data);
};

// Where the combined schedule reads the manual lessons from (the settings store).
class ManualLessonProviding {
public:
    virtual ~ManualLessonProviding() = default;
    virtual QList<ManualLessonEntry> manualLessons() const = 0;
};

} // namespace tavrin
