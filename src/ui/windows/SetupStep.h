#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// One page of the welcome guide.
struct SetupStep {
    QString title;
    QString symbolName;
    QString detail;
    // The page about calendars, which offers to open the calendar settings.
    bool offersCalendarSettings = false;

    // The five pages, in order.
    static const QList<SetupStep>& all();
};

} // namespace tavrin
