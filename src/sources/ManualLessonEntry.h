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
    // The meeting link as the teacher typed it; empty for none. The lesson gets it only when
    // it is safe to open.
    QString joinURL{};

    bool operator==(const ManualLessonEntry&) const = default;

    Lesson makeLesson() const;

    // Whether a stored duration can be read: 0 to limits::manualLessonMinutes (a day). Others
    // would end before they start or years later; they make the stored list unreadable.
    static bool isDurationInRange(int minutes);

    // The stored form: {"id","studentName","platform","startTime","durationMinutes"}, the id
    // in upper-case canonical form, startTime in seconds since 2001-01-01 00:00:00 UTC, and
    // "joinURL" (a string) only when there is a link. Readers that know no "joinURL" ignore
    // it; a "joinURL" that is no string is ignored here, so the lesson itself is never lost.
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
