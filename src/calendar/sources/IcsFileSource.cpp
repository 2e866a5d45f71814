#include "calendar/sources/IcsFileSource.h"

#include "diagnostics/DebugLogService.h"
#include "sources/BoundedFileReader.h"
#include "sources/OutsideInputLimits.h"

#include <QFile>
#include <cerrno>

namespace tavrin {

IcsFileSource::IcsFileSource(QString path, Log log, IcsFileStamp::Clock clock)
    : path_(std::move(path))
    , encodedPath_(QFile::encodeName(path_))
    , log_(std::move(log))
    , clock_(std::move(clock)) {}

QCoro::Task<IcsSource::Result> IcsFileSource::events(IcsWindow window) {
    co_return read(window);
}

IcsSource::Result IcsFileSource::read(const IcsWindow& window) {
    struct stat status {};
    if (::stat(encodedPath_.constData(), &status) != 0)
        return std::unexpected(BoundedFileReader::reasonOf(errno));
    return read(window, status);
}

IcsSource::Result IcsFileSource::read(const IcsWindow& window, const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return std::unexpected(BoundedFileReader::reasonOf(EISDIR));
    // A FIFO or a device would block or never end.
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    const IcsFileStamp stamp = IcsFileStamp::of(status);
    if (stamp_ == stamp && settled_)
        return readUnchanged(window);
    return readChanged(stamp, window);
}

IcsSource::Result IcsFileSource::reread(const IcsWindow& window, const struct stat& status) {
    stamp_.reset();
    return read(window, status);
}

IcsSource::Result IcsFileSource::readUnchanged(const IcsWindow& window) {
    if (auto events = copy_.events(window, log_))
        return *events;
    return std::unexpected(lastError_);
}

IcsTextPrefilter::DaySpan IcsFileSource::eventDays() const {
    return copy_.hasGoodCopy() ? copy_.eventDays() : IcsTextPrefilter::DaySpan::open();
}

IcsSource::Result IcsFileSource::refuse(const QString& reason) {
    if (stamp_ || lastError_ != reason)
        log_(QStringLiteral("calendar file unreadable path=%1 reason=%2")
                 .arg(DebugLogService::quoted(path_), DebugLogService::quoted(reason)));
    stamp_.reset();
    lastError_ = reason;
    return std::unexpected(reason);
}

IcsSource::Result IcsFileSource::readChanged(const IcsFileStamp& stamp, const IcsWindow& window) {
    // Judged before the read: a write after this moment changes the stamp again.
    settled_ = stamp.isSettled(clock_());
    const bool sameStamp = stamp_ == stamp;
    stamp_ = stamp;
    const auto text = BoundedFileReader::read(path_, limits::calendarBytes);
    auto offered = text ? copy_.offer(*text, window, log_) : Result(std::unexpected(text.error()));
    if (offered) {
        lastError_.clear();
        return offered;
    }
    // An unsettled file is read again at every check; what it lacks is said once.
    const bool alreadySaid = sameStamp && lastError_ == offered.error();
    lastError_ = offered.error();
    auto kept = copy_.events(window, log_);
    if (!alreadySaid)
        log_(QStringLiteral("calendar file unreadable path=%1 reason=%2%3")
                 .arg(DebugLogService::quoted(path_), DebugLogService::quoted(lastError_),
                      kept ? QStringLiteral(" kept=last-good-copy") : QString()));
    if (kept)
        return *kept;
    return std::unexpected(lastError_);
}

} // namespace tavrin
