#pragma once

#include "sources/CalendarSourceStatus.h"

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

    // Replaces what is shown and notifies.
    void publish(QList<CalendarSourceStatus> statuses);

signals:
    void changed();

private:
    QList<CalendarSourceStatus> statuses_;
};

} // namespace tavrin
