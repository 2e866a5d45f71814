/*
 * Fills a struct stat through statx for a name looked up relative to an open folder; on failure it
 * answers false and leaves the caller's struct as it was.
 */
#include "calendar/sources/FileStatusAt.h"

#include <fcntl.h>

namespace tavrin {

bool fileStatusAt(int folderDescriptor, const char* name, struct stat& status) {
    constexpr unsigned int fields =
        STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_INO | STATX_MTIME | STATX_CTIME;
    struct statx found {};
    if (::statx(folderDescriptor, name, AT_STATX_SYNC_AS_STAT, fields, &found) != 0)
        return false;
    // Fields not copied below, such as st_dev, st_nlink and st_uid, read zero.
    status = {};
    status.st_mode = found.stx_mode;
    status.st_size = static_cast<off_t>(found.stx_size);
    status.st_ino = found.stx_ino;
    status.st_mtim = {static_cast<time_t>(found.stx_mtime.tv_sec),
                      static_cast<long>(found.stx_mtime.tv_nsec)};
    status.st_ctim = {static_cast<time_t>(found.stx_ctime.tv_sec),
                      static_cast<long>(found.stx_ctime.tv_nsec)};
    return true;
}

} // namespace tavrin
