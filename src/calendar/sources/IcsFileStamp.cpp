/*
 * Builds stamps from file status, with times as whole nanoseconds so that they compare directly
 * with the clock.
 */
#include "calendar/sources/IcsFileStamp.h"

#include <algorithm>
#include <time.h>

namespace tavrin {

namespace {

constexpr qint64 nanosecondsPerSecond = 1000000000;
constexpr qint64 settlingNanoseconds = 2 * nanosecondsPerSecond;

qint64 nanoseconds(const struct timespec& time) {
    return static_cast<qint64>(time.tv_sec) * nanosecondsPerSecond + time.tv_nsec;
}

} // namespace

IcsFileStamp IcsFileStamp::of(const struct stat& status) {
    return {static_cast<qint64>(status.st_size), nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim), static_cast<quint64>(status.st_ino)};
}

qint64 IcsFileStamp::systemClock() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The later time counts because a program can set a modification time back, while doing so
// advances the change time. A difference of exactly two seconds, or a time ahead of now, is still
// unsettled.
bool IcsFileStamp::isSettled(qint64 now) const {
    return now - std::max(modifiedNanoseconds, changedNanoseconds) > settlingNanoseconds;
}

} // namespace tavrin
