#include "platform/calendar/linux/IcsFolderIndex.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tavrin {

namespace {

constexpr quint32 magic = 0x54564649; // "TVFI"
constexpr quint16 formatVersion = 2;
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

} // namespace

IcsFolderIndex::Entries IcsFolderIndex::load(const QString& indexPath, const QString& folderPath) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    in.setVersion(streamVersion);
    quint32 header = 0;
    quint16 version = 0;
    QString folder;
    quint32 count = 0;
    in >> header >> version;
    if (in.status() != QDataStream::Ok || header != magic || version != formatVersion)
        return {};
    in >> folder >> count;
    if (in.status() != QDataStream::Ok || folder != folderPath)
        return {};
    Entries entries;
    for (quint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        NamedEntry named;
        Entry& entry = named.entry;
        in >> named.name >> entry.stamp.size >> entry.stamp.modifiedNanoseconds >>
            entry.stamp.changedNanoseconds >> entry.stamp.inode >> entry.days.first >>
            entry.days.last;
        if (!entries.isEmpty() && !(entries.constLast().name < named.name))
            return {};
        entries.append(std::move(named));
    }
    quint32 trailer = 0;
    in >> trailer;
    if (in.status() != QDataStream::Ok || trailer != magic || !in.atEnd() ||
        static_cast<quint32>(entries.size()) != count)
        return {};
    return entries;
}

std::expected<void, QString>
IcsFolderIndex::save(const QString& indexPath, const QString& folderPath, const Entries& entries) {
    if (!QDir().mkpath(QFileInfo(indexPath).path()))
        return std::unexpected(QStringLiteral("cannot create the folder"));
    QSaveFile file(indexPath);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    QDataStream out(&file);
    out.setVersion(streamVersion);
    out << magic << formatVersion << folderPath << static_cast<quint32>(entries.size());
    for (const auto& [name, value] : entries) {
        out << name << value.stamp.size << value.stamp.modifiedNanoseconds
            << value.stamp.changedNanoseconds << value.stamp.inode << value.days.first
            << value.days.last;
    }
    out << magic;
    if (out.status() != QDataStream::Ok || !file.commit())
        return std::unexpected(file.errorString());
    return {};
}

QString IcsFolderIndex::pathFor(const QString& indexFolder, const QString& folderPath) {
    const QByteArray digest =
        QCryptographicHash::hash(folderPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(indexFolder).filePath(QString::fromLatin1(digest) + QStringLiteral(".index"));
}

} // namespace tavrin
