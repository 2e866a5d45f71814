#pragma once

#include <QtGlobal>
#include <functional>
#include <sys/stat.h>

namespace tavrin {

// What tells that a file's content may have changed without reading it: its size, its
// modification and status-change times and its inode (a file replaced by a rename has a new
// one).
struct IcsFileStamp {
    // The clock the file system stamps files with, in nanoseconds since 1970: the machine's
    // real clock, never the simulated time of the application's clock.
    using Clock = std::function<qint64()>;
    static qint64 systemClock();

    qint64 size = -1;
    qint64 modifiedNanoseconds = -1;
    qint64 changedNanoseconds = -1;
    quint64 inode = 0;

    bool operator==(const IcsFileStamp&) const = default;

    static IcsFileStamp of(const struct stat& status);

    // Whether the stamp can be trusted to change with the next write. The file system's clock
    // ticks coarsely, so a file written less than two seconds before now may be written again
    // with the same times and size; such a file is read again at the next check.
    bool isSettled(qint64 now) const;
};

} // namespace tavrin
