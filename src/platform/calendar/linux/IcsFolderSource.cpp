/*
 * Gathers the events of a whole folder of .ics files into one list. Each request opens the folder,
 * lists its matching names, takes the status of each one and hands it to a reader for that file,
 * which is kept in files_ between requests. A file that yields nothing is skipped, while a folder
 * that cannot be opened fails the request.
 */
#include "platform/calendar/linux/IcsFolderSource.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace tavrin {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

// The names of the .ics entries of an open folder, sorted; listed without a stat per entry.
QList<QByteArray> icsNames(DIR* folder) {
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        // A file system that reports DT_UNKNOWN passes the type test. The suffix is matched
        // without regard to case: "A.ICS" is listed, ".a.ics" is not.
        if (entry->d_type != DT_DIR && !name.startsWith('.') && name.toLower().endsWith(".ics"))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

IcsFolderSource::IcsFolderSource(QString path, Log log)
    : path_(std::move(path))
    , log_(std::move(log)) {}

QCoro::Task<IcsSource::Result> IcsFolderSource::events(IcsWindow window) {
    const OpenFolder folder(::opendir(QFile::encodeName(path_).constData()));
    if (!folder) {
        co_return std::unexpected(QFileInfo::exists(path_) ? QStringLiteral("permission denied")
                                                           : QStringLiteral("folder not found"));
    }
    const QList<QByteArray> names = icsNames(folder.get());
    QList<CalendarEventStore::Event> events;
    for (const QByteArray& name : names) {
        struct stat status {};
        // Flags of 0 follow a symbolic link to its target. An entry deleted since the listing
        // fails here and is passed over.
        if (::fstatat(::dirfd(folder.get()), name.constData(), &status, 0) != 0)
            continue;
        auto file = files_.find(name);
        if (file == files_.end())
            file =
                files_.insert(name, std::make_shared<IcsFileSource>(
                                        path_ + QLatin1Char('/') + QFile::decodeName(name), log_));
        if (auto found = file.value()->read(window, status))
            events.append(*found);
    }
    // The set of names is built only when the counts differ, as with three readers and two names
    // after a deletion.
    if (files_.size() != names.size()) {
        const QSet<QByteArray> present(names.begin(), names.end());
        files_.removeIf([&](const auto& entry) { return !present.contains(entry.key()); });
    }
    co_return events;
}

} // namespace tavrin
