#pragma once

#include "calendar/sources/FolderWatch.h"
#include "calendar/sources/IcsFolderFiles.h"
#include "calendar/sources/IcsFolderListing.h"

#include <QElapsedTimer>
#include <dirent.h>
#include <memory>

namespace tavrin {

// A folder of .ics files, one item per file (vdir, as khal/vdirsyncer and KDE keep them).
// Files are read in name order, at most limits::filesPerFolder of them (IcsFolderListing), and
// only those that changed or whose events can touch the window are read (IcsFolderFiles).
//
// What is known of the folder is kept in an index in the cache folder (IcsFolderIndex), so
// that another process need not read the files again. Within a process the folder is looked
// at file by file only when its watch or its own stamp tells of a change (vdir writers replace
// files atomically), and otherwise every quarter of an hour as a safety net. A new process
// takes every file's stamp; it lists the folder again only when the folder's own stamp is not
// the indexed one, and parses no unchanged file for the window the index holds the files'
// events for.
class IcsFolderSource final : public IcsSource {
public:
    // indexFolder holds the indexes of folders; empty keeps none. watchFolder starts the watch
    // that sees files written in place between two reads; without one they are seen at the next
    // look at every file. A reader that reads once, or a day in simulated time, need not pay for
    // the watch.
    IcsFolderSource(QString path, QString indexFolder, Log log,
                    IcsFileStamp::Clock clock = IcsFileStamp::systemClock,
                    FolderWatchFactory watchFolder = {});

    QCoro::Task<Result> events(IcsWindow window) override;

    // The same, without suspending.
    Result read(const IcsWindow& window);

    // Whether the folder holds more files than are read (IcsFolderListing::notice()).
    QString notice() const override { return listing_.notice(); }

private:
    bool needsFullCheck(const IcsFileStamp& folderStamp, const FolderWatch::Changes& changes);
    // Whether the listing's stamp changed.
    bool checkEveryFile(DIR* folder, const IcsFileStamp& folderStamp, const IcsWindow& window,
                        const FolderWatch::Changes& changes);
    // Once, before the first listing.
    void loadIndex();
    void saveIndex();

    QString path_;
    QByteArray encodedPath_;
    QString indexPath_;
    Log log_;
    IcsFileStamp::Clock clock_;
    FolderWatchFactory watchFolder_;
    std::unique_ptr<FolderWatch> watch_;
    // The folder's stamp at the last look at every file, and the time since then.
    std::optional<IcsFileStamp> folderStamp_;
    QElapsedTimer sinceFullCheck_;
    IcsFolderListing listing_;
    IcsFolderFiles files_;
    bool indexLoaded_ = false;
    bool indexFailureLogged_ = false;
};

} // namespace tavrin
