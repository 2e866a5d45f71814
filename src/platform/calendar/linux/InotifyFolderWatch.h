#pragma once

#include "calendar/sources/FolderWatch.h"

#include <optional>
#include <sys/types.h>

namespace tavrin {

// The folder watch of Linux: an inotify descriptor on the folder, read without blocking.
// inotify watches the folder the path resolved to when the watch started; when the path comes to
// name another folder (a symbolic link switched to another target, the folder replaced), the
// watch starts again on that one and reports that anything may have changed, so the reader lists
// it anew.
class InotifyFolderWatch final : public FolderWatch {
public:
    explicit InotifyFolderWatch(const QByteArray& encodedFolderPath);
    ~InotifyFolderWatch() override;
    InotifyFolderWatch(const InotifyFolderWatch&) = delete;
    InotifyFolderWatch& operator=(const InotifyFolderWatch&) = delete;

    bool isWatching() const override { return descriptor_ >= 0; }
    Changes takeChanges() override;

private:
    // Which folder a path names: its device and inode.
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identityOf(const QByteArray& encodedPath);

    void start();
    void stop();
    Changes readEvents();

    QByteArray path_;
    std::optional<Identity> watched_;
    int descriptor_ = -1;
};

} // namespace tavrin
