#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// The banner durations the settings window offers; the store keeps seconds, not the option.
enum class NotificationDurationOption { fiveSeconds, tenSeconds };

double rawValue(NotificationDurationOption option);
QString label(NotificationDurationOption option);
const QList<NotificationDurationOption>& allNotificationDurationOptions();

// The option shown for a stored duration: ten seconds when strictly nearer to 10 than to 5,
// otherwise five seconds (7.5 shows five, 8 shows ten).
NotificationDurationOption durationSelection(double notificationDuration);

} // namespace tavrin
