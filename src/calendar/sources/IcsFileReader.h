#pragma once

#include "calendar/ics/IcsCalendarCopy.h"
#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsSource.h"

#include <optional>
#include <sys/stat.h>

namespace tavrin {

// Reads one .ics file and keeps its last good copy: a read that does not give a calendar keeps
// the copy, and what it lacks is logged once while the file keeps its stamp. Only a regular
// file (or a symlink to one) of at most limits::calendarBytes is read. When the file needs
// reading again is for its owner to judge, from the file's stamp (see isSettled()).
class IcsFileReader {
public:
    IcsFileReader(QString path, IcsSource::Log log);

    // Whether what a read of a file with this status gives holds while the file keeps its stamp:
    // the file is regular and its stamp settled (IcsFileStamp::isSettled()). Judged before the
    // read, a write after that moment changes the stamp again.
    static bool isSettled(const struct stat& status, qint64 now);

    // Reads the file, its status just taken, for window. written: a watch saw the file written,
    // so a failure is logged again even when the stamp looks the same.
    IcsSource::Result read(const IcsWindow& window, const struct stat& status, bool written);

    // The events of the copy last read, for a file known not to have changed since.
    IcsSource::Result readUnchanged(const IcsWindow& window);

    // The days the last good copy's events can touch; open without a good copy.
    IcsTextPrefilter::DaySpan eventDays() const { return copy_.eventDays(); }

private:
    IcsSource::Result readText(const IcsFileStamp& stamp, const IcsWindow& window);
    // Fails with reason, logged when it is new.
    IcsSource::Result refuse(const QString& reason);

    QString path_;
    IcsSource::Log log_;
    // Why the last read failed, empty when it read; and the file's stamp then, none when the
    // file was refused for what it is (or a watch saw it written since).
    QString lastError_;
    std::optional<IcsFileStamp> failedStamp_;
    IcsCalendarCopy copy_;
};

} // namespace tavrin
