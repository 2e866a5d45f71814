#pragma once

#include <QObject>

namespace tavrin {

// Where the calendar store says, on the GUI thread, that a calendar brought other lessons
// between the driver's loads (a subscription's download landed); the composition root connects
// it to LessonMonitor::calendarChanged.
class CalendarChanges final : public QObject {
    Q_OBJECT

public:
    void notify() { emit changed(); }

signals:
    void changed();
};

} // namespace tavrin
