/*
 * Derives a time format without seconds from the locale's short one and formats local times with
 * it.
 */
#include "ui/common/HourAndMinute.h"

#include <QRegularExpression>

namespace tavrin {

QString hourAndMinuteFormat(const QLocale& locale) {
    // Takes the separator along with the seconds, so "HH:mm:ss" becomes "HH:mm".
    static const QRegularExpression seconds(QStringLiteral("[^HhmAaPp]*s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString hourAndMinute(Date date, const QLocale& locale) {
    return locale.toString(date.toQDateTime().toLocalTime().time(), hourAndMinuteFormat(locale));
}

} // namespace tavrin
