/*
 * Answers from the reader's copy while the file keeps a stamp that was settled at its last read,
 * and reads the file again otherwise.
 */
#include "calendar/sources/IcsFileSource.h"

#include "sources/BoundedFileReader.h"

#include <QFile>
#include <cerrno>

namespace tavrin {

IcsFileSource::IcsFileSource(QString path, Log log, IcsFileStamp::Clock clock)
    : encodedPath_(QFile::encodeName(path))
    , clock_(std::move(clock))
    , reader_(std::move(path), std::move(log)) {}

QCoro::Task<IcsSource::Result> IcsFileSource::events(IcsWindow window) {
    co_return read(window);
}

IcsSource::Result IcsFileSource::read(const IcsWindow& window) {
    struct stat status {};
    if (::stat(encodedPath_.constData(), &status) != 0)
        return std::unexpected(BoundedFileReader::reasonOf(errno));
    const IcsFileStamp stamp = IcsFileStamp::of(status);
    if (stamp_ == stamp && settled_)
        return reader_.readUnchanged(window);
    // Both values come from the status taken before the read, so a write during the read shows up
    // as a changed stamp at the next call.
    settled_ = IcsFileReader::isSettled(status, clock_());
    stamp_ = stamp;
    return reader_.read(window, status, false);
}

} // namespace tavrin
