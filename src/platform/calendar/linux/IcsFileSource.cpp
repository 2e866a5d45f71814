/*
 * Answers for one calendar file and avoids reading it again while its size and modification time
 * stay the same. Both public ways in end at read() with a status, which serves an unchanged file
 * from the kept copy and sends a changed one to readChanged(). The stamp, the copy and the last
 * error form the state between calls.
 */
#include "platform/calendar/linux/IcsFileSource.h"

#include "diagnostics/DebugLogService.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace tavrin {

namespace {

QString reasonOf(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("file not found");
    case EACCES:
        return QStringLiteral("permission denied");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

// encodedPath_ is made from the member path_, as the argument has been moved from; this relies on
// path_ being declared first.
IcsFileSource::IcsFileSource(QString path, Log log)
    : path_(std::move(path))
    , encodedPath_(QFile::encodeName(path_))
    , log_(std::move(log)) {}

QCoro::Task<IcsSource::Result> IcsFileSource::events(IcsWindow window) {
    co_return read(window);
}

IcsSource::Result IcsFileSource::read(const IcsWindow& window) {
    struct stat status {};
    if (::stat(encodedPath_.constData(), &status) != 0)
        return std::unexpected(reasonOf(errno));
    return read(window, status);
}

IcsSource::Result IcsFileSource::read(const IcsWindow& window, const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return std::unexpected(QStringLiteral("is a folder"));
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    const Stamp stamp{static_cast<qint64>(status.st_size),
                      static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 +
                          status.st_mtim.tv_nsec};
    // stamp_ is empty before the first read and then equals no stamp, so that read goes to
    // readChanged().
    if (stamp_ == stamp) {
        if (auto events = copy_.events(window, log_))
            return *events;
        // An unchanged file with no copy to serve repeats its last error, without being opened or
        // logged again.
        return std::unexpected(lastError_);
    }
    return readChanged(stamp, window);
}

IcsSource::Result IcsFileSource::readChanged(const Stamp& stamp, const IcsWindow& window) {
    // Set before the read, so that a file that fails is not tried and logged again until it
    // changes.
    stamp_ = stamp;
    QFile file(path_);
    auto offered = file.open(QIODevice::ReadOnly) ? copy_.offer(file.readAll(), window, log_)
                                                  : Result(std::unexpected(file.errorString()));
    if (offered) {
        lastError_.clear();
        return offered;
    }
    lastError_ = offered.error();
    auto kept = copy_.events(window, log_);
    log_(QStringLiteral("calendar file unreadable path=%1 reason=%2%3")
             .arg(DebugLogService::quoted(path_), DebugLogService::quoted(lastError_),
                  kept ? QStringLiteral(" kept=last-good-copy") : QString()));
    if (kept)
        return *kept;
    return std::unexpected(lastError_);
}

} // namespace tavrin
