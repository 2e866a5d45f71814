#pragma once

#include "calendar/sources/FolderWatch.h"
#include "calendar/sources/IcsFileSource.h"
#include "calendar/sources/IcsFolderIndex.h"

#include <QElapsedTimer>
#include <dirent.h>
#include <memory>
#include <vector>

namespace tavrin {

// A folder of .ics files, one item per file (vdir, as khal/vdirsyncer and KDE keep them).
// Files are read in name order, at most limits::filesPerFolder of them (the cap is logged once);
// an unreadable file, or an entry that is no regular file, is logged and left out.
//
// Only the files whose events can touch the window are parsed: every file's stamp and the
// days its events can touch are known from an earlier read, in this process or (through the
// index in the cache folder) in another one. A file whose stamp changed, or could not be
// trusted, is always read again. Within a process the folder is looked at file by file only
// when its watch or its own stamp tells of a change (vdir writers replace files atomically),
// and otherwise every quarter of an hour as a safety net. A new process takes every file's
// stamp; it lists the folder again only when the folder's own stamp is not the indexed one, and
// parses no unchanged file for the window the index holds the files' events for.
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

private:
    struct File {
        QByteArray name;
        IcsFolderIndex::Entry known;
        // Whether known.stamp can be trusted to change with the next write.
        bool settled = false;
        // Kept only while the file's events may touch the window (or it has no good copy).
        std::shared_ptr<IcsFileSource> reader;
        // What the file gave for eventsWindow_ since its stamp was last taken, unless that
        // read warned.
        std::optional<QList<CalendarEventStore::Event>> windowEvents;
        // Whether its last read logged a warning.
        bool warned = false;
    };

    bool needsFullCheck(const IcsFileStamp& folderStamp, const FolderWatch::Changes& changes);
    void checkEveryFile(DIR* folder, const IcsFileStamp& folderStamp, const IcsWindow& window,
                        const FolderWatch::Changes& changes);
    void checkUnsettledFiles(int folderDescriptor, const IcsWindow& window);
    // Reads the file again (after a change, or to parse it for a new window).
    void readFile(File& file, const struct stat& status, const IcsWindow& window, bool force);
    QList<CalendarEventStore::Event> collectEvents(int folderDescriptor, const IcsWindow& window);
    void findTouchingFiles(const IcsTextPrefilter::DaySpan& days);
    // Drops every file's windowEvents: they are for another window.
    void forgetWindowEvents(const IcsWindow& window);
    void saveIndex();
    // Keeps the first limits::filesPerFolder names; whether any were left out.
    bool capFiles(QList<QByteArray>& names);

    QString path_;
    QByteArray encodedPath_;
    QString indexPath_;
    Log log_;
    IcsFileStamp::Clock clock_;
    FolderWatchFactory watchFolder_;
    // By name, the folder's order.
    std::vector<File> files_;
    std::optional<IcsFileStamp> folderStamp_;
    std::unique_ptr<FolderWatch> watch_;
    QElapsedTimer sinceFullCheck_;
    qsizetype unsettledFiles_ = 0;
    // The files whose events may touch the days touchingDays_ (none known: look again).
    std::vector<size_t> touching_;
    std::optional<IcsTextPrefilter::DaySpan> touchingDays_;
    // The folder's stamp while every name it lists is known (see IcsFolderIndex::Contents), as
    // found by the last full check and as the index file holds it.
    std::optional<IcsFileStamp> listing_;
    std::optional<IcsFileStamp> savedListing_;
    std::optional<IcsWindow> eventsWindow_;
    // Warnings the files' readers logged.
    qsizetype warnings_ = 0;
    bool indexLoaded_ = false;
    bool indexChanged_ = false;
    bool indexFailureLogged_ = false;
    bool capLogged_ = false;
};

} // namespace tavrin
