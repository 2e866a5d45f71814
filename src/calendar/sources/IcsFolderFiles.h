#pragma once

#include "calendar/sources/FolderWatch.h"
#include "calendar/sources/IcsFolderFile.h"
#include "calendar/sources/IcsFolderIndex.h"

#include <QtGlobal>
#include <vector>

namespace tavrin {

// The .ics files of one calendar folder, in name order, each with all that is known of it
// (IcsFolderFile), and their events for a window.
//
// Only the files whose events can touch the window are parsed: every file's stamp and the days
// its events can touch are known from an earlier read, in this process or (through the index)
// in another one. A file whose stamp changed, or could not be trusted, is always read again; a
// file read without a warning keeps what it gave for the window, so that reading the same
// window again parses none of the unchanged files. An unreadable file, or an entry that is no
// regular file, is logged and left out.
class IcsFolderFiles {
public:
    IcsFolderFiles(QString folderPath, IcsSource::Log log, IcsFileStamp::Clock clock);
    // The files' readers log through this object.
    Q_DISABLE_COPY_MOVE(IcsFolderFiles)

    // Takes what the index holds of the files, before the first check, which takes the entry
    // of each name it lists as that file: trusted while the file keeps its stamp, and its events
    // for window while nothing changes.
    void restore(IcsFolderIndex::Entries entries, std::optional<IcsWindow> window);

    // Takes the stamp of each of names (the folder's listing, in name order) and reads again
    // each file whose stamp changed or could not be trusted, or that the watch saw written.
    // Whether every name is known now, each with a stamp that can be trusted.
    bool checkEveryFile(int folderDescriptor, const QList<QByteArray>& names,
                        const FolderWatch::Changes& changes, const IcsWindow& window);

    // Reads again each file whose stamp could not be trusted.
    void checkUnsettledFiles(int folderDescriptor, const IcsWindow& window);

    // Reads again the files of these names that the watch saw written, while the folder's
    // entries stayed the same. False, having read none, when one of them cannot be looked at
    // (it went meanwhile): then only a look at every file tells.
    bool checkWrittenFiles(int folderDescriptor, const QSet<QByteArray>& names,
                           const IcsWindow& window);

    // The events of every file in the window.
    QList<CalendarEventStore::Event> collectEvents(int folderDescriptor, const IcsWindow& window);

    // What the index keeps of the files: every settled one, with what it gave for window().
    IcsFolderIndex::Entries indexEntries() const;
    // The window the files' kept events are for: the last one read.
    const std::optional<IcsWindow>& window() const { return window_; }

    // Whether anything the index keeps of the files changed since the last call.
    bool takeIndexChange();

private:
    // A file to read again, with its status just taken, and the days its events touch once read.
    struct PendingRead {
        size_t file = 0;
        const struct stat* status = nullptr;
        bool written = false;
        IcsTextPrefilter::DaySpan days = IcsTextPrefilter::DaySpan::open();
    };

    // Reads the files of reads, side by side when there are many, and takes what each found
    // and logged in their order.
    void readAll(std::vector<IcsFolderFile>& files, std::vector<PendingRead>& reads,
                 const IcsWindow& window);
    // Reads the file again (after a change, or to parse it for a new window).
    void read(IcsFolderFile& file, const struct stat& status, const IcsWindow& window,
              bool written);
    // The part of a read that touches nothing but the file's own record (files are read side by
    // side): the days its events touch.
    IcsTextPrefilter::DaySpan readText(IcsFolderFile& file, const struct stat& status,
                                       const IcsWindow& window, bool written) const;
    // Takes a read's outcome: what it logged, and the file's stamp, days and settledness.
    void finishRead(IcsFolderFile& file, const struct stat& status, bool settled,
                    const IcsTextPrefilter::DaySpan& days);
    // Logs what the file's reader said since the last call; how many lines.
    qsizetype logHeldLines(IcsFolderFile& file) const;
    void findTouchingFiles(const IcsTextPrefilter::DaySpan& days);
    // Drops every file's windowEvents: they are for another window.
    void forgetWindowEvents(const IcsWindow& window);
    void countUnsettledFiles();

    QString folderPath_;
    IcsSource::Log log_;
    IcsFileStamp::Clock clock_;
    // By name, the folder's order.
    std::vector<IcsFolderFile> files_;
    // What the index holds of the files, until the first check.
    IcsFolderIndex::Entries indexed_;
    qsizetype unsettledFiles_ = 0;
    // The files whose events may touch the days touchingDays_ (none known: look again).
    std::vector<size_t> touching_;
    std::optional<IcsTextPrefilter::DaySpan> touchingDays_;
    std::optional<IcsWindow> window_;
    bool indexChanged_ = false;
};

} // namespace tavrin
