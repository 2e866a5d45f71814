#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace tavrin {

// The objects of one calendar's window as Evolution Data Server handed them over: every
// component of each UID that occurs in the window (a recurring event with all of its moved and
// cancelled occurrences), and the VTIMEZONEs they name. text() is one VCALENDAR, read by the
// iCalendar engine exactly like a file, so that a calendar reads the same from either.
class EdsWindowObjects {
public:
    // Replaces every component of uid; none removes the UID.
    void setComponents(const QString& uid, QList<QByteArray> components);
    void remove(const QString& uid);
    void clear();
    bool holds(const QString& uid) const { return components_.contains(uid); }
    qsizetype uidCount() const { return components_.size(); }

    // Whether a component (its iCalendar text) is a part of a series: a rule, dates, excluded
    // dates or a recurrence ID, so that its other components must be read with it.
    static bool isPartOfSeries(const QByteArray& component);
    // Whether uid is held with any such component.
    bool isSeries(const QString& uid) const;

    // The zone IDs the component names that are neither held nor asked for yet.
    QList<QByteArray> unknownZones(const QByteArray& component) const;
    // A zone asked for; its VTIMEZONE (empty when the service has none: the engine then reads
    // the ID as a zone name it knows, or as local time).
    void markZoneAsked(const QByteArray& tzid) { asked_.insert(tzid); }
    void addZone(const QByteArray& tzid, QByteArray vtimezone);

    // One VCALENDAR: the zones, then the components by UID.
    QByteArray text() const;

private:
    QMap<QString, QList<QByteArray>> components_;
    QMap<QByteArray, QByteArray> zones_;
    QSet<QByteArray> asked_;
};

} // namespace tavrin
