#pragma once

#include "sources/CalendarSourceStatus.h"

#include <QHash>
#include <QObject>

namespace tavrin {

// The state of every calendar source as of the calendar store's last read: the store publishes
// after each read, the settings window shows it. Used on the GUI thread only.
class CalendarSourceStatusBoard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The sources of the last read, in the order they were read.
    const QList<CalendarSourceStatus>& statuses() const { return statuses_; }
    std::optional<CalendarSourceStatus> status(const QString& location) const;

    // Replaces what is shown and notifies. A calendar read again keeps the lesson count it had
    // until countLessons() gives the new one, so that a reload that finds the same day changes
    // nothing on the way.
    void publish(QList<CalendarSourceStatus> statuses);
    // Sets the lessons found today in each calendar that was read (by location; one not named
    // has none), and notifies when a count changed.
    void countLessons(const QHash<QString, qsizetype>& lessonsByCalendar);
    // How often the board was published: a reader that finds the same count before and after a
    // load knows that the load read no calendar (there was none to read) and the board is older.
    quint64 publications() const { return publications_; }

signals:
    void changed();

private:
    QList<CalendarSourceStatus> statuses_;
    quint64 publications_ = 0;
};

} // namespace tavrin
