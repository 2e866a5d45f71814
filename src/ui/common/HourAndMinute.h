#pragma once

#include "model/Date.h"

#include <QLocale>
#include <QString>

namespace tavrin {

// The locale's short time format with hour and minute only ("HH:mm", "h:mm AP"): some locales'
// short form (the C locale's, for one) carries seconds.
QString hourAndMinuteFormat(const QLocale& locale);

// The local time of date in that format ("09:05", "9:05 AM").
QString hourAndMinute(Date date, const QLocale& locale);

} // namespace tavrin
