#pragma once

#include <sys/stat.h>

namespace tavrin {

// What stat() tells of an entry of an open folder (a symlink counts as what it points to), but
// only the fields a calendar folder needs: st_mode, st_size, st_ino, st_mtim and st_ctim; the
// others are zero. A folder of tens of thousands of files is looked at often, so no more is
// asked of the file system than that. False, with errno set, when it cannot be taken.
bool fileStatusAt(int folderDescriptor, const char* name, struct stat& status);

} // namespace tavrin
