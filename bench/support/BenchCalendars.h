#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tavrin::bench {

// The generated calendars the benchmarks read: a teacher's bookings over five years from
// firstDay, in Europe/Berlin. The first seriesCount events are weekly series of 260 lessons,
// the rest single 30-minute events spread over the years, about a third on Zoom; each carries
// notes, a link and an alarm as booking systems write them. targetDay is a busy Monday.
inline constexpr int seriesCount = 200;
inline const QDate firstDay(2022, 1, 3);
inline const QDate targetDay(2026, 3, 2);

// One VCALENDAR holding events first to first + count - 1.
QByteArray calendar(int first, int count);

// A folder of one-event files item-00000.ics ... (count files).
void writeFolder(const QString& path, int count);

// The same with every event a single one on `day` (an extreme day: far more lessons than the cap
// keeps), in files prefix-00000.ics ... of events first, first + 1, ...
void writeDayFolder(const QString& path, int count, QDate day,
                    const QString& prefix = QStringLiteral("item"), int first = 0);

void writeFile(const QString& path, const QByteArray& text);

// libical's own parse of the text, nothing else: the measure each figure is compared with.
double plainParseMilliseconds(const QByteArray& text);

// The same for every file of a folder written by writeFolder().
double plainParseMilliseconds(const QString& folder, int count);

} // namespace tavrin::bench
