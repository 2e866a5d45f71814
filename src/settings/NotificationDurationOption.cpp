/*
 * Maps the two banner durations to seconds and translated labels, and picks the option that stands
 * for an arbitrary number of seconds.
 */
#include "settings/NotificationDurationOption.h"

#include <QCoreApplication>
#include <cmath>

namespace tavrin {

double rawValue(NotificationDurationOption option) {
    switch (option) {
    case NotificationDurationOption::fiveSeconds:
        return 5.0;
    case NotificationDurationOption::tenSeconds:
        return 10.0;
    }
    // Reached only by a value outside the enumeration.
    return 0.0;
}

QString label(NotificationDurationOption option) {
    switch (option) {
    case NotificationDurationOption::fiveSeconds:
        return QCoreApplication::translate("NotificationDurationOption", "5 seconds");
    case NotificationDurationOption::tenSeconds:
        return QCoreApplication::translate("NotificationDurationOption", "10 seconds");
    }
    return {};
}

const QList<NotificationDurationOption>& allNotificationDurationOptions() {
    static const QList<NotificationDurationOption> all{NotificationDurationOption::fiveSeconds,
                                                       NotificationDurationOption::tenSeconds};
    return all;
}

// The literals repeat rawValue's seconds, so change both together. For 8, the distances 2 < 3 give
// ten; for 7.5 the tie 2.5 < 2.5 is false and gives five, as does NaN.
NotificationDurationOption durationSelection(double notificationDuration) {
    return std::abs(10.0 - notificationDuration) < std::abs(5.0 - notificationDuration)
               ? NotificationDurationOption::tenSeconds
               : NotificationDurationOption::fiveSeconds;
}

} // namespace tavrin
