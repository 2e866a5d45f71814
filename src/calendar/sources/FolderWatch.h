#pragma once

#include <QByteArray>
#include <QSet>
#include <functional>
#include <memory>

namespace tavrin {

// A watch on the entries of one folder: which files were created, removed, renamed, written or
// changed in their attributes since the last ask. Asking never blocks and needs no event loop.
class FolderWatch {
public:
    struct Changes {
        // The names of the changed entries.
        QSet<QByteArray> names;
        // Events were lost or the watch ended: anything may have changed.
        bool unknown = false;
    };

    virtual ~FolderWatch() = default;

    // Whether the watch is in place; without it only a look at every file tells a change.
    virtual bool isWatching() const = 0;

    // What changed since the last call.
    virtual Changes takeChanges() = 0;
};

// Starts a watch on the folder at this encoded path. An empty factory watches nothing: files
// written in place are then seen at the next look at every file.
using FolderWatchFactory =
    std::function<std::unique_ptr<FolderWatch>(const QByteArray& encodedFolderPath)>;

} // namespace tavrin
