#pragma once

#include "calendar/ics/IcsTextPrefilter.h"
#include "calendar/ics/IcsWindow.h"
#include "calendar/sources/IcsFileStamp.h"
#include "sources/CalendarEventStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <expected>
#include <optional>

namespace tavrin {

// What the files of one calendar folder held when they were last read, kept in the cache folder
// so that the next process need not read them again: for each file name its stamp, the days
// its events can touch and the events it gave for the last window read; and the folder's own
// stamp from a read that found an entry for every name the folder listed. The index only keeps
// these; when they may stand for the files is for its reader to judge (IcsFolderFiles,
// IcsFolderListing).
//
// Stored with QDataStream behind a magic number, a format version, the Tavrin version that wrote
// it and the folder's path, and closed by the magic number again and the SHA-256 of all that
// came before; the names and the numbers of all entries are two blocks. Every value is what that
// Tavrin version made of the files, so a missing, truncated, damaged or foreign file, one of
// another format or another Tavrin version, or whose names are not in increasing order, loads
// as empty and is written anew. So does anything in its place that is not a regular file of at
// most limits::folderIndexBytes (a FIFO, a link to a device, a huge sparse file): it is never
// read, and the next save puts a file of its own there. A whole file is written at once and
// replaces the old one atomically (QSaveFile), so a reader in another process sees one or the
// other.
class IcsFolderIndex {
public:
    struct Entry {
        IcsFileStamp stamp;
        IcsTextPrefilter::DaySpan days;
        bool operator==(const Entry&) const = default;
    };
    struct NamedEntry {
        QByteArray name;
        Entry entry;
        // What the file gave for Contents::window, when it read without a warning.
        std::optional<QList<CalendarEventStore::Event>> windowEvents;
        bool operator==(const NamedEntry&) const = default;
    };
    // In strictly increasing name order, the folder's order: a reader walks it beside the
    // folder's sorted listing instead of looking each name up.
    using Entries = QList<NamedEntry>;
    struct Contents {
        Entries entries;
        // The folder's stamp when entries named every file it listed; none otherwise.
        std::optional<IcsFileStamp> listing;
        // The window of the entries' windowEvents: the last one read.
        std::optional<IcsWindow> window;
        // How many .ics entries the folder listed under that stamp: more than the entries when
        // it held more files than are read.
        qint64 listedFiles = 0;
        bool operator==(const Contents&) const = default;
    };

    static Contents load(const QString& indexPath, const QString& folderPath);

    // Fails with the reason when the index cannot be written (an unwritable cache folder, or
    // contents larger than limits::folderIndexBytes).
    static std::expected<void, QString> save(const QString& indexPath, const QString& folderPath,
                                             const Contents& contents);

    // Where the index of folderPath is kept in indexFolder.
    static QString pathFor(const QString& indexFolder, const QString& folderPath);
};

} // namespace tavrin
