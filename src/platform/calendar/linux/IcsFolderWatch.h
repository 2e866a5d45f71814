#pragma once

#include <QByteArray>
#include <QSet>

namespace tavrin {

// A watch on the entries of one folder (inotify): which files were created, removed, renamed,
// written or changed in their attributes since the last ask. Asking never blocks and needs no
// event loop.
class IcsFolderWatch {
public:
    explicit IcsFolderWatch(const QByteArray& encodedFolderPath);
    ~IcsFolderWatch();
    IcsFolderWatch(const IcsFolderWatch&) = delete;
    IcsFolderWatch& operator=(const IcsFolderWatch&) = delete;

    struct Changes {
        // The names of the changed entries.
        QSet<QByteArray> names;
        // Events were lost or the watch ended: anything may have changed.
        bool unknown = false;
    };

    // Whether the watch is in place; without it only a look at every file tells a change.
    bool isWatching() const { return descriptor_ >= 0; }

    // What changed since the last call.
    Changes takeChanges();

private:
    void stop();

    int descriptor_ = -1;
};

} // namespace tavrin
