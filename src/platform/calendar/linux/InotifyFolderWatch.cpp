/*
 * Reports changed folder entries by draining a non-blocking inotify descriptor. takeChanges first
 * compares the folder the path names now with the one recorded at the start; a difference restarts
 * the watch and reports unknown, otherwise readEvents empties the queue. Without a descriptor the
 * answer is unknown too.
 */
#include "platform/calendar/linux/InotifyFolderWatch.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

InotifyFolderWatch::InotifyFolderWatch(const QByteArray& encodedFolderPath)
    : path_(encodedFolderPath) {
    start();
}

std::optional<InotifyFolderWatch::Identity>
InotifyFolderWatch::identityOf(const QByteArray& encodedPath) {
    struct stat status {};
    // stat follows symbolic links, so a link switched to another folder gives a new identity.
    if (::stat(encodedPath.constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

void InotifyFolderWatch::start() {
    // Taken before the watch is added: a switch in between shows as a difference at the next
    // ask, which starts the watch again.
    watched_ = identityOf(path_);
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
        return;
    constexpr uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                IN_ONLYDIR;
    // IN_ONLYDIR makes this fail for a path that is not a folder. Closing the descriptor then
    // turns isWatching false.
    if (::inotify_add_watch(descriptor_, path_.constData(), events) < 0)
        stop();
}

InotifyFolderWatch::~InotifyFolderWatch() {
    stop();
}

void InotifyFolderWatch::stop() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

InotifyFolderWatch::Changes InotifyFolderWatch::takeChanges() {
    // A path that stays missing compares equal, nothing to nothing, and causes no restart; once
    // the folder appears the two differ and the watch starts.
    if (identityOf(path_) != watched_) {
        stop();
        start();
        return {{}, true};
    }
    return readEvents();
}

InotifyFolderWatch::Changes InotifyFolderWatch::readEvents() {
    Changes changes;
    if (!isWatching()) {
        changes.unknown = true;
        return changes;
    }
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t length = ::read(descriptor_, buffer.data(), buffer.size());
        if (length < 0 && errno == EINTR)
            continue;
        // An empty queue ends the loop here, as read fails with EAGAIN.
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            if (event.mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF))
                changes.unknown = true;
            // The kernel pads the name with null bytes up to len, and this constructor stops at
            // the first one. Events about the folder itself have a len of 0.
            if (event.len > 0)
                changes.names.insert(QByteArray(buffer.data() + offset + sizeof event));
            // The kernel has removed the watch, so nothing more will come. Records already in the
            // buffer are still read.
            if (event.mask & IN_IGNORED)
                stop();
            // Records vary in size: a header of 16 bytes with a len of 16 moves the offset by 32.
            offset += static_cast<ssize_t>(sizeof event + event.len);
        }
        if (!isWatching())
            break;
    }
    return changes;
}

} // namespace tavrin
