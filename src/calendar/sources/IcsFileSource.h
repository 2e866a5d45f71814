#pragma once

#include "calendar/ics/IcsCalendarCopy.h"
#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsSource.h"

#include <sys/stat.h>

namespace tavrin {

// One .ics file. It is read and parsed again only when its stamp changed or could not be
// trusted (see IcsFileStamp), or for a new window; a change that does not read keeps the last
// good copy, logged once.
// Only a regular file (or a symlink to one) of at most limits::calendarBytes is read.
class IcsFileSource final : public IcsSource {
public:
    IcsFileSource(QString path, Log log, IcsFileStamp::Clock clock = IcsFileStamp::systemClock);

    QCoro::Task<Result> events(IcsWindow window) override;

    // The same, without suspending.
    Result read(const IcsWindow& window);

    // read() with the file's status already taken (a folder takes it relative to its own
    // descriptor, which is cheaper than a full path lookup per file).
    Result read(const IcsWindow& window, const struct stat& status);

    // read() as if the file had changed, whatever its stamp says (a watch saw it written).
    Result reread(const IcsWindow& window, const struct stat& status);

    // The events of the copy last read, for a file known not to have changed since (a folder
    // that watches its files knows).
    Result readUnchanged(const IcsWindow& window);

    // The days the last good copy's events can touch; open without a good copy.
    IcsTextPrefilter::DaySpan eventDays() const;

    // Whether the last read's stamp could be trusted (IcsFileStamp::isSettled()).
    bool isSettled() const { return stamp_ && settled_; }

private:
    Result readChanged(const IcsFileStamp& stamp, const IcsWindow& window);
    // Fails with reason, logged when it is new.
    Result refuse(const QString& reason);

    QString path_;
    QByteArray encodedPath_;
    Log log_;
    IcsFileStamp::Clock clock_;
    std::optional<IcsFileStamp> stamp_;
    bool settled_ = false;
    QString lastError_;
    IcsCalendarCopy copy_;
};

} // namespace tavrin
