#include "platform/calendar/linux/IcsFolderIndex.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace tavrin {

namespace {

constexpr quint32 magic = 0x54564649; // "TVFI"
constexpr quint16 formatVersion = 3;
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
// A count read from a damaged file is not trusted with memory before its entries are read.
constexpr quint32 maximumReserved = 1 << 16;

QDataStream& operator>>(QDataStream& in, IcsFileStamp& stamp) {
    return in >> stamp.size >> stamp.modifiedNanoseconds >> stamp.changedNanoseconds >> stamp.inode;
}

QDataStream& operator<<(QDataStream& out, const IcsFileStamp& stamp) {
    return out << stamp.size << stamp.modifiedNanoseconds << stamp.changedNanoseconds
               << stamp.inode;
}

} // namespace

IcsFolderIndex::Contents IcsFolderIndex::load(const QString& indexPath, const QString& folderPath) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read whole: the stream then decodes from memory, not through a device call per field.
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    quint32 header = 0;
    quint16 version = 0;
    QString folder;
    bool listed = false;
    IcsFileStamp listing;
    quint32 count = 0;
    in >> header >> version;
    if (in.status() != QDataStream::Ok || header != magic || version != formatVersion)
        return {};
    in >> folder >> listed >> listing >> count;
    if (in.status() != QDataStream::Ok || folder != folderPath)
        return {};
    Contents contents;
    Entries& entries = contents.entries;
    entries.reserve(std::min<quint32>(count, maximumReserved));
    for (quint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        NamedEntry named;
        in >> named.name >> named.entry.stamp >> named.entry.days.first >> named.entry.days.last;
        if (!entries.isEmpty() && !(entries.constLast().name < named.name))
            return {};
        entries.append(std::move(named));
    }
    quint32 trailer = 0;
    in >> trailer;
    if (in.status() != QDataStream::Ok || trailer != magic || !in.atEnd() ||
        static_cast<quint32>(entries.size()) != count)
        return {};
    if (listed)
        contents.listing = listing;
    return contents;
}

std::expected<void, QString> IcsFolderIndex::save(const QString& indexPath,
                                                  const QString& folderPath,
                                                  const Contents& contents) {
    if (!QDir().mkpath(QFileInfo(indexPath).path()))
        return std::unexpected(QStringLiteral("cannot create the folder"));
    QSaveFile file(indexPath);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    QDataStream out(&file);
    out.setVersion(streamVersion);
    out << magic << formatVersion << folderPath << contents.listing.has_value()
        << contents.listing.value_or(IcsFileStamp{})
        << static_cast<quint32>(contents.entries.size());
    for (const auto& [name, value] : contents.entries)
        out << name << value.stamp << value.days.first << value.days.last;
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
