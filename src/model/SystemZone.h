#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

namespace tavrin {

// The time zone the day is read in. A zone name the system does not know (TZ=Europe/Berln)
// gives an invalid QTimeZone, in which a day has no hours and every lesson is missed without a
// word; UTC then stands in for it, with a warning for the log, the command line and the debug
// window.
class SystemZone {
public:
    // The zone this process runs in: the system's (TZ, /etc/localtime), or UTC.
    static SystemZone current();
    // The zone of that IANA name, or UTC when this system does not know it.
    static SystemZone named(const QByteArray& name);

    const QTimeZone& zone() const { return zone_; }
    // Why UTC stands in for the zone asked for; empty when it does not.
    const QString& warning() const { return warning_; }

private:
    SystemZone(QTimeZone zone, QString warning);
    static SystemZone utcInPlaceOf(const QString& name);

    QTimeZone zone_;
    QString warning_;
};

} // namespace tavrin
