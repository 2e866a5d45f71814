#pragma once

#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsFolderIndex.h"
#include "calendar/sources/IcsSource.h"

#include <QByteArray>
#include <QList>
#include <dirent.h>
#include <optional>

namespace tavrin {

// The names of the .ics files of one calendar folder, in name order and at most
// limits::filesPerFolder of them (the cap is logged once, and told by notice()), and the
// folder's own stamp while every name it lists is known. Adding, removing or renaming an entry
// changes a folder's stamp, so while it stays the same the folder lists exactly these names: a
// new process takes them from the index instead of listing the folder again, a folder over the
// cap too (its first names stay the same).
class IcsFolderListing {
public:
    IcsFolderListing(QString folderPath, IcsSource::Log log);

    // Takes the names of the index's entries and the folder's stamp it holds for them, before
    // the first listing.
    void restore(const IcsFolderIndex::Contents& indexed);

    // The names of the open folder, whose stamp is folderStamp: at the first listing, the
    // restored ones while the folder's stamp is the one they are known for, and otherwise those
    // of its entries, listed without a stat per entry.
    QList<QByteArray> list(DIR* folder, const IcsFileStamp& folderStamp);

    // After the listed names were looked at: keeps folderStamp as the listing's stamp when every
    // name is known and the folder's stamp will change with its next entry. Whether the
    // listing's stamp changed.
    bool settle(const IcsFileStamp& folderStamp, bool everyNameKnown, qint64 now);

    // Whether an entry of this name is listed when it is no folder: a name ending in .ics (in
    // any case) that does not start with a dot.
    static bool isCalendarName(const QByteArray& name);

    // The folder's stamp while every name it lists is known; none otherwise.
    const std::optional<IcsFileStamp>& stamp() const { return stamp_; }
    // How many .ics entries the last listing found (more than it keeps when it was capped).
    qint64 listedFiles() const { return listedFiles_; }

    // For the teacher, when the last listing left files out: how many are read of how many.
    QString notice() const;

private:
    // Keeps the first limits::filesPerFolder names.
    void cap(QList<QByteArray>& names);

    QString folderPath_;
    IcsSource::Log log_;
    // The index's names, until the first listing.
    std::optional<QList<QByteArray>> restored_;
    std::optional<IcsFileStamp> stamp_;
    // How many entries the last listing found, and how many the index says the folder listed.
    qint64 listedFiles_ = 0;
    qint64 restoredListedFiles_ = 0;
    // Whether the last listing left names out.
    bool capped_ = false;
};

} // namespace tavrin
