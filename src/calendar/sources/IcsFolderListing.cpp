/*
 * Produces the sorted, capped list of .ics names in one folder and decides whether that list may
 * be reused for a given folder stamp. Names given to restore() serve the first list() only, and
 * only if the folder's stamp equals the restored one; otherwise the directory is read. Both paths
 * pass through cap(), which sets what notice() tells. settle() belongs after list(), once the
 * caller knows whether it could account for every name.
 */
#include "calendar/sources/IcsFolderListing.h"

#include "diagnostics/DebugLogService.h"
#include "sources/OutsideInputLimits.h"

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The names of the .ics entries of an open folder, sorted; listed without a stat per entry.
QList<QByteArray> icsNames(DIR* folder) {
    QList<QByteArray> names;
    // Only entries reported as DT_DIR are dropped, so links and entries of unknown type
    // (DT_UNKNOWN) pass on their name alone.
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (entry->d_type != DT_DIR && IcsFolderListing::isCalendarName(name))
            names.append(name);
    }
    // readdir gives no fixed order; sorting makes the cap keep the same first names at every
    // listing.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool IcsFolderListing::isCalendarName(const QByteArray& name) {
    return !name.startsWith('.') && name.toLower().endsWith(".ics");
}

IcsFolderListing::IcsFolderListing(QString folderPath, IcsSource::Log log)
    : folderPath_(std::move(folderPath))
    , log_(std::move(log)) {}

void IcsFolderListing::restore(const IcsFolderIndex::Contents& indexed) {
    QList<QByteArray> names;
    names.reserve(indexed.entries.size());
    for (const IcsFolderIndex::NamedEntry& entry : indexed.entries)
        names.append(entry.name);
    // An index of a capped folder holds fewer names than the folder listed, so the larger number
    // is kept.
    restoredListedFiles_ = std::max<qint64>(indexed.listedFiles, names.size());
    restored_ = std::move(names);
    stamp_ = indexed.listing;
}

QList<QByteArray> IcsFolderListing::list(DIR* folder, const IcsFileStamp& folderStamp) {
    // Without a restored stamp the comparison is false, and the folder is read.
    const bool listedBefore = restored_ && stamp_ == folderStamp;
    QList<QByteArray> names = listedBefore ? *std::move(restored_) : icsNames(folder);
    listedFiles_ = listedBefore ? restoredListedFiles_ : names.size();
    restored_.reset();
    cap(names);
    return names;
}

void IcsFolderListing::cap(QList<QByteArray>& names) {
    // Judged by the count found, since restored names may already be cut to the limit and would
    // not look capped by their own size.
    const bool capped = listedFiles_ > limits::filesPerFolder;
    if (capped && !capped_)
        log_(QStringLiteral("calendar folder capped path=%1 files=%2 read=%3")
                 .arg(DebugLogService::quoted(folderPath_), QString::number(listedFiles_),
                      QString::number(limits::filesPerFolder)));
    capped_ = capped;
    if (names.size() > limits::filesPerFolder)
        names.resize(limits::filesPerFolder);
}

QString IcsFolderListing::notice() const {
    if (!capped_)
        return {};
    return QStringLiteral("only the first %1 of its %2 files are read (in name order)")
        .arg(limits::filesPerFolder)
        .arg(listedFiles_);
}

bool IcsFolderListing::settle(const IcsFileStamp& folderStamp, bool everyNameKnown, qint64 now) {
    // A capped folder keeps its stamp too: while it stays, its first names are the same.
    std::optional<IcsFileStamp> stamp;
    if (everyNameKnown && folderStamp.isSettled(now))
        stamp = folderStamp;
    // Compares the old stamp with the new one; losing a stamp counts as a change too.
    return std::exchange(stamp_, stamp) != stamp;
}

} // namespace tavrin
