/*
 * Maps each notification key to the time until which it is kept, and mirrors the map in a JSON
 * object of seconds since 1970. The file is read once at construction; lookups use memory, and
 * each insert drops expired keys before writing the whole map back.
 */
#include "monitoring/PresentedAlerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tavrin {

PresentedAlerts::PresentedAlerts(QString filePath)
    : filePath_(std::move(filePath)) {
    if (filePath_.isEmpty())
        return;
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // An unreadable file counts as no alerts presented: at worst one banner repeats.
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    // Entries that are not numbers are skipped. Expired ones are loaded too and go at the next
    // insert.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.value().isDouble())
            keys_.insert(it.key(), Date(it.value().toDouble()));
    }
}

void PresentedAlerts::insert(const QString& key, Date lessonEnd, Date now) {
    // A lesson ending at 1000 is kept until 87400: still there at 87400, dropped at 87401.
    keys_.removeIf([now](const auto& entry) { return entry.value() < now; });
    keys_.insert(key, lessonEnd + keptAfterLessonEnd);
    save();
}

QString PresentedAlerts::defaultFilePath(const QString& libraryFolder) {
    return QDir(libraryFolder).filePath(QStringLiteral("Tavrin/presented-alerts.json"));
}

void PresentedAlerts::save() const {
    if (filePath_.isEmpty())
        return;
    QJsonObject stored;
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
        stored.insert(it.key(), it.value().secondsSince1970());
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    // QSaveFile replaces the target only on commit, so an interrupted write leaves the old file
    // whole.
    QSaveFile file(filePath_);
    // A failed write is dropped: the keys in memory still hold for this run.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(stored).toJson()) >= 0)
        file.commit();
}

} // namespace tavrin
