/*
 * Answers each read of a calendar folder with as little file access as the folder's stamp and the
 * watch allow. read() chooses between a look at every file, a look at the files the watch named,
 * and a look at the unsettled ones, then collects the events from files_. The look at every file
 * loads the index first, lists the names, checks them and settles the listing's stamp. The index
 * is written again when either the files or the listing changed what it would hold.
 */
#include "calendar/sources/IcsFolderSource.h"

#include "calendar/sources/FreedMemory.h"
#include "diagnostics/DebugLogService.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tavrin {

namespace {

// The safety net: how often a watched, unchanged folder is still looked at file by file.
constexpr qint64 fullCheckIntervalMilliseconds = 15 * 60 * 1000;

// unique_ptr does not call its deleter for null, so a failed opendir never reaches closedir.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

} // namespace

// Members are initialised in the order the header declares them: path_ and log_ must stay ahead of
// encodedPath_, listing_ and files_, which are built from them after the parameters were moved
// away. An empty indexFolder leaves indexPath_ empty, which turns loadIndex() and saveIndex() off.
IcsFolderSource::IcsFolderSource(QString path, QString indexFolder, Log log,
                                 IcsFileStamp::Clock clock, FolderWatchFactory watchFolder)
    : path_(std::move(path))
    , encodedPath_(QFile::encodeName(path_))
    , indexPath_(indexFolder.isEmpty()
                     ? QString()
                     : IcsFolderIndex::pathFor(indexFolder, QFileInfo(path_).absoluteFilePath()))
    , log_(std::move(log))
    , clock_(std::move(clock))
    , watchFolder_(std::move(watchFolder))
    , listing_(path_, log_)
    , files_(path_, log_, clock_) {}

QCoro::Task<IcsSource::Result> IcsFolderSource::events(IcsWindow window) {
    co_return read(window);
}

IcsSource::Result IcsFolderSource::read(const IcsWindow& window) {
    struct stat status {};
    if (::stat(encodedPath_.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        const bool exists = QFileInfo::exists(path_);
        return std::unexpected(exists ? QStringLiteral("permission denied")
                                      : QStringLiteral("folder not found"));
    }
    // The watch starts before the first listing, so nothing written meanwhile goes unseen.
    if (!watch_ && watchFolder_)
        watch_ = watchFolder_(encodedPath_);
    // A factory that gave no watch is asked again at the next read.
    const FolderWatch::Changes changes = watch_ ? watch_->takeChanges() : FolderWatch::Changes{};
    const OpenFolder folder(::opendir(encodedPath_.constData()));
    if (!folder)
        return std::unexpected(QStringLiteral("permission denied"));
    // The descriptor belongs to the open folder and is valid until `folder` goes out of scope, so
    // it is not closed separately.
    const int descriptor = ::dirfd(folder.get());
    // Taken from the stat made before the folder was opened, so the listing is never older than
    // the stamp kept for it.
    const IcsFileStamp folderStamp = IcsFileStamp::of(status);
    bool listingChanged = false;
    bool fullCheck = needsFullCheck(folderStamp, changes);
    // Files written in place leave the folder's entries and stamp as they were: the watch
    // vouches for every other file, so only the written ones are looked at.
    if (!fullCheck && !changes.names.isEmpty())
        fullCheck = !files_.checkWrittenFiles(descriptor, changes.names, window);
    // Also reached when checkWrittenFiles() returned false for the names the watch gave.
    if (fullCheck)
        listingChanged = checkEveryFile(folder.get(), folderStamp, window, changes);
    else
        files_.checkUnsettledFiles(descriptor, window);
    QList<CalendarEventStore::Event> events = files_.collectEvents(descriptor, window);
    // takeIndexChange() stands first so that it is called even when listingChanged is already
    // true.
    if (files_.takeIndexChange() || listingChanged)
        saveIndex();
    // A look at every file read (or stat'ed) the whole folder: what it freed goes back.
    if (fullCheck)
        FreedMemory::release();
    return events;
}

bool IcsFolderSource::needsFullCheck(const IcsFileStamp& folderStamp,
                                     const FolderWatch::Changes& changes) {
    // At the first read folderStamp_ is empty and the timer was never started, so the first read
    // looks at every file.
    return folderStamp_ != folderStamp || changes.unknown || !sinceFullCheck_.isValid() ||
           sinceFullCheck_.hasExpired(fullCheckIntervalMilliseconds);
}

bool IcsFolderSource::checkEveryFile(DIR* folder, const IcsFileStamp& folderStamp,
                                     const IcsWindow& window, const FolderWatch::Changes& changes) {
    // Must come before list(), which uses restored names at its first call only.
    loadIndex();
    const QList<QByteArray> names = listing_.list(folder, folderStamp);
    const bool everyNameKnown = files_.checkEveryFile(::dirfd(folder), names, changes, window);
    // Set only after the look at every file, so a read that failed earlier leaves the next one
    // still due for it.
    folderStamp_ = folderStamp;
    sinceFullCheck_.start();
    return listing_.settle(folderStamp, everyNameKnown, clock_());
}

void IcsFolderSource::loadIndex() {
    if (indexLoaded_ || indexPath_.isEmpty())
        return;
    // Set before loading, so the index is read once per source whatever it turns out to hold.
    indexLoaded_ = true;
    IcsFolderIndex::Contents contents =
        IcsFolderIndex::load(indexPath_, QFileInfo(path_).absoluteFilePath());
    // Copies the names out of contents before the next line moves the entries away; the other
    // order would restore an empty listing.
    listing_.restore(contents);
    files_.restore(std::move(contents.entries), std::move(contents.window));
}

void IcsFolderSource::saveIndex() {
    if (indexPath_.isEmpty())
        return;
    const auto saved = IcsFolderIndex::save(
        indexPath_, QFileInfo(path_).absoluteFilePath(),
        {files_.indexEntries(), listing_.stamp(), files_.window(), listing_.listedFiles()});
    // Only the first failure is logged; later changes still try to save.
    if (!saved && !indexFailureLogged_) {
        indexFailureLogged_ = true;
        log_(QStringLiteral("calendar folder index not saved path=%1 reason=%2")
                 .arg(DebugLogService::quoted(indexPath_), DebugLogService::quoted(saved.error())));
    }
}

} // namespace tavrin
