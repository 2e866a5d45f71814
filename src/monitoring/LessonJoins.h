#pragma once

#include "model/Lesson.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace tavrin {

// What the teacher did with the day's lessons through Tavrin: the lessons joined (a Join that
// opened the meeting, from the banner, the panel or the tray) and those whose staying reminder
// was closed. A lesson is known by its identity (LessonMonitor::lessonIdentity), which outlives
// the reloads that give it a new id. What concerns a lesson that ended a day ago is forgotten.
class LessonJoins : public QObject {
    Q_OBJECT

public:
    void markJoined(const Lesson& lesson);
    bool hasJoined(const Lesson& lesson) const;
    void markReminderClosed(const Lesson& lesson);
    bool reminderClosed(const Lesson& lesson) const;

signals:
    // After markJoined, for each join (also a second one of the same lesson).
    void joined(const tavrin::Lesson& lesson);

private:
    // Identity to the end of the lesson, after which a day the entry goes.
    using Record = QHash<QString, Date>;
    void remember(Record& record, const Lesson& lesson);

    Record joined_;
    Record reminderClosed_;
};

} // namespace tavrin
