#pragma once

#include "calendar/sources/FolderWatch.h"

namespace tavrin {

// The folder watch of Linux: an inotify descriptor on the folder, read without blocking.
class InotifyFolderWatch final : public FolderWatch {
public:
    explicit InotifyFolderWatch(const QByteArray& encodedFolderPath);
    ~InotifyFolderWatch() override;
    InotifyFolderWatch(const InotifyFolderWatch&) = delete;
    InotifyFolderWatch& operator=(const InotifyFolderWatch&) = delete;

    bool isWatching() const override { return descriptor_ >= 0; }
    Changes takeChanges() override;

private:
    void stop();

    int descriptor_ = -1;
};

} // namespace tavrin
