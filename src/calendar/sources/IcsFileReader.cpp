/*
 * Turns one file's status and text into events for a window, falling back on the last copy that
 * was accepted when new text cannot be used. The caller takes the status first; read() turns away
 * what is not a regular file, and readText() offers the text to the copy. lastError_ and
 * failedStamp_ carry a failure over to the next read, so that the same one is not logged at every
 * check.
 */
#include "calendar/sources/IcsFileReader.h"

#include "diagnostics/DebugLogService.h"
#include "sources/BoundedFileReader.h"
#include "sources/OutsideInputLimits.h"

#include <cerrno>

namespace tavrin {

IcsFileReader::IcsFileReader(QString path, IcsSource::Log log)
    : path_(std::move(path))
    , log_(std::move(log)) {}

bool IcsFileReader::isSettled(const struct stat& status, qint64 now) {
    return S_ISREG(status.st_mode) && IcsFileStamp::of(status).isSettled(now);
}

IcsSource::Result IcsFileReader::read(const IcsWindow& window, const struct stat& status,
                                      bool written) {
    if (written)
        failedStamp_.reset();
    if (S_ISDIR(status.st_mode))
        return std::unexpected(BoundedFileReader::reasonOf(EISDIR));
    // A FIFO or a device would block or never end.
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    return readText(IcsFileStamp::of(status), window);
}

IcsSource::Result IcsFileReader::readUnchanged(const IcsWindow& window) {
    // After a failed read that kept a copy, this still gives the copy's events; lastError_ is
    // returned only when the copy has none to give.
    if (auto events = copy_.events(window, log_))
        return *events;
    return std::unexpected(lastError_);
}

IcsSource::Result IcsFileReader::refuse(const QString& reason) {
    // A set failedStamp_ means the last failure came from reading the text, so a refusal is news
    // even if worded the same. It is cleared below, which keeps a repeated refusal silent.
    if (failedStamp_ || lastError_ != reason)
        log_(QStringLiteral("calendar file unreadable path=%1 reason=%2")
                 .arg(DebugLogService::quoted(path_), DebugLogService::quoted(reason)));
    failedStamp_.reset();
    lastError_ = reason;
    return std::unexpected(reason);
}

IcsSource::Result IcsFileReader::readText(const IcsFileStamp& stamp, const IcsWindow& window) {
    const auto text = BoundedFileReader::read(path_, limits::calendarBytes);
    auto offered =
        text ? copy_.offer(*text, window, log_) : IcsSource::Result(std::unexpected(text.error()));
    if (offered) {
        lastError_.clear();
        failedStamp_.reset();
        return offered;
    }
    // An unsettled file is read again at every check; what it lacks is said once.
    const bool alreadySaid = failedStamp_ == stamp && lastError_ == offered.error();
    // Must follow the comparison above, which needs the previous failure's reason and stamp.
    lastError_ = offered.error();
    failedStamp_ = stamp;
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
