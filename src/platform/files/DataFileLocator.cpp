/*
 * Builds an ordered list of folders and returns the first regular file of a given name in them;
 * the order decides which copy wins.
 */
#include "platform/files/DataFileLocator.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavrin {

namespace {

const QString dataSubfolder = QStringLiteral("tavrin");

} // namespace

DataFileLocator::DataFileLocator(QStringList folders)
    : folders_(std::move(folders)) {}

DataFileLocator DataFileLocator::forExecutableIn(const QString& executableFolder) {
    const QDir executable(executableFolder);
    QStringList folders{
        QDir::cleanPath(executable.filePath(QStringLiteral("../share/") + dataSubfolder)),
        QDir::cleanPath(executable.absolutePath()),
    };
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(dataSubfolder);
    // Keeps the first of equal entries, so the search order stands. For an executable in /usr/bin,
    // the prefix folder /usr/share/tavrin usually comes up again among the system's data folders.
    folders.removeDuplicates();
    return DataFileLocator(folders);
}

std::optional<QString> DataFileLocator::find(const QString& name) const {
    for (const QString& folder : folders_) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace tavrin
