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
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (entry->d_type != DT_DIR && !name.startsWith('.') && name.toLower().endsWith(".ics"))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

IcsFolderListing::IcsFolderListing(QString folderPath, IcsSource::Log log)
    : folderPath_(std::move(folderPath))
    , log_(std::move(log)) {}

void IcsFolderListing::restore(const IcsFolderIndex::Contents& indexed) {
    QList<QByteArray> names;
    names.reserve(indexed.entries.size());
    for (const IcsFolderIndex::NamedEntry& entry : indexed.entries)
        names.append(entry.name);
    restored_ = std::move(names);
    stamp_ = indexed.listing;
}

QList<QByteArray> IcsFolderListing::list(DIR* folder, const IcsFileStamp& folderStamp) {
    const bool listedBefore = restored_ && stamp_ == folderStamp;
    QList<QByteArray> names = listedBefore ? *std::move(restored_) : icsNames(folder);
    restored_.reset();
    cap(names);
    return names;
}

void IcsFolderListing::cap(QList<QByteArray>& names) {
    const bool capped = names.size() > limits::filesPerFolder;
    if (capped && !capped_)
        log_(QStringLiteral("calendar folder capped path=%1 files=%2 read=%3")
                 .arg(DebugLogService::quoted(folderPath_), QString::number(names.size()),
                      QString::number(limits::filesPerFolder)));
    capped_ = capped;
    if (capped)
        names.resize(limits::filesPerFolder);
}

bool IcsFolderListing::settle(const IcsFileStamp& folderStamp, bool everyNameKnown, qint64 now) {
    std::optional<IcsFileStamp> stamp;
    if (!capped_ && everyNameKnown && folderStamp.isSettled(now))
        stamp = folderStamp;
    return std::exchange(stamp_, stamp) != stamp;
}

} // namespace tavrin
