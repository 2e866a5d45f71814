/*
 * Works out which installed applications take a link scheme by reading desktop entries and
 * mimeapps.list files. Each question first collects the installed entries, then walks the lists
 * from most to least important for defaults, additions and removals, and last adds the entries
 * that declare the scheme themselves. Nothing is cached between questions, so each one scans the
 * application folders again. An id counts only when its entry is installed and usable, whatever a
 * list says about it.
 */
#include "platform/links/linux/XdgSchemeHandlers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

namespace tavrin {

namespace {

// The keys of one group of a desktop entry or mimeapps.list file.
using Group = QHash<QString, QString>;

// The groups of a desktop-entry style file (comments, blank lines and localised keys need no
// care here: only plain keys are asked for). A file that cannot be read has none.
QHash<QString, Group> readGroups(const QString& path) {
    QHash<QString, Group> groups;
    QFile file(path);
    // Desktop entries are small; a huge file is no desktop entry.
    constexpr qint64 largestFile = 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return groups;
    // Points into groups, which grows only when a header is read. The pointer is set anew in that
    // same step, so a rehash cannot leave it dangling.
    Group* current = nullptr;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines before the first header and lines with an empty key. Only the first equals
        // sign splits, so "Exec=env A=b" gives the key "Exec" and the value "env A=b". A repeated
        // key keeps its last value.
        if (current && equals > 0)
            current->insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList listOf(const QString& value) {
    // Skipping empty parts drops the one after a closing semicolon: "a;b;" gives "a" and "b".
    return value.split(u';', Qt::SkipEmptyParts);
}

bool isExecutable(const QString& program) {
    // An entry without TryExec sets no condition, so it passes.
    if (program.isEmpty())
        return true;
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

struct DesktopEntry {
    QStringList mimeTypes;
    // False by default, so looking up an id that is not installed yields an unusable entry.
    bool usable = false;
};

// Every desktop entry of the folders by its id (its path below the folder, '/' as '-'), the
// first folder's where two folders hold the same id.
QHash<QString, DesktopEntry> installedEntries(const QStringList& folders, QStringList& order) {
    QHash<QString, DesktopEntry> entries;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // For example, "kde/viewer.desktop" below the folder becomes the id
            // "kde-viewer.desktop".
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (entries.contains(id))
                continue;
            const Group entry = readGroups(path).value(QStringLiteral("Desktop Entry"));
            DesktopEntry read;
            read.mimeTypes = listOf(entry.value(QStringLiteral("MimeType")));
            read.usable = entry.value(QStringLiteral("Type")) == u"Application" &&
                          entry.value(QStringLiteral("Hidden")) != u"true" &&
                          isExecutable(entry.value(QStringLiteral("TryExec")));
            // Unusable entries are stored as well. A hidden entry in a more important folder
            // thereby masks an entry with the same id further down.
            entries.insert(id, read);
            // QHash has no dependable iteration order, so the order of discovery is kept
            // separately, with more important folders first.
            order.append(id);
        }
    }
    return entries;
}

} // namespace

XdgSchemeHandlers::XdgSchemeHandlers(QStringList configFolders, QStringList applicationFolders,
                                     QStringList desktops)
    : configFolders_(std::move(configFolders))
    , applicationFolders_(std::move(applicationFolders))
    , desktops_(std::move(desktops)) {}

XdgSchemeHandlers XdgSchemeHandlers::ofThisSession() {
    QStringList desktops;
    // Lowercased to match the file names of the desktop-specific lists: "ubuntu:GNOME" leads to
    // "ubuntu-mimeapps.list" and "gnome-mimeapps.list".
    for (const QString& name :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops.append(name.toLower());
    return XdgSchemeHandlers(
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation), desktops);
}

bool XdgSchemeHandlers::hasHandler(const QString& scheme) const {
    return !handlers(scheme).isEmpty();
}

QStringList XdgSchemeHandlers::handlers(const QString& scheme) const {
    const QString type = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    QStringList order;
    const QHash<QString, DesktopEntry> installed = installedEntries(applicationFolders_, order);
    const auto usable = [&](const QString& id) { return installed.value(id).usable; };

    // The lists, most important first: each folder's desktop-specific lists, then its own.
    QStringList lists;
    for (const QString& folder : configFolders_ + applicationFolders_) {
        for (const QString& desktop : desktops_)
            lists.append(folder + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    }

    QStringList found;
    QSet<QString> removed;
    std::optional<QString> chosenDefault;
    for (const QString& list : lists) {
        if (!QFileInfo::exists(list))
            continue;
        const QHash<QString, Group> groups = readGroups(list);
        // The first usable default wins. A list that names only missing or removed applications
        // leaves the choice to the next list.
        if (!chosenDefault) {
            for (const QString& id :
                 listOf(groups.value(QStringLiteral("Default Applications")).value(type))) {
                if (usable(id) && !removed.contains(id)) {
                    chosenDefault = id;
                    break;
                }
            }
        }
        for (const QString& id :
             listOf(groups.value(QStringLiteral("Added Associations")).value(type))) {
            // At this point removed holds only what more important lists took away, so an
            // application added there survives a removal further down.
            if (usable(id) && !removed.contains(id) && !found.contains(id))
                found.append(id);
        }
        // A removal holds for the less important lists and the desktop entries.
        for (const QString& id :
             listOf(groups.value(QStringLiteral("Removed Associations")).value(type)))
            removed.insert(id);
    }
    // Declared types come last, so they rank behind the associations that the lists add.
    for (const QString& id : order) {
        if (usable(id) && !removed.contains(id) && !found.contains(id) &&
            installed.value(id).mimeTypes.contains(type))
            found.append(id);
    }
    // Moves the default to the front without duplicating it: "a, b" with the default "b" becomes
    // "b, a". A default absent from the result is added, even if its entry does not declare the
    // scheme.
    if (chosenDefault) {
        found.removeAll(*chosenDefault);
        found.prepend(*chosenDefault);
    }
    return found;
}

} // namespace tavrin
