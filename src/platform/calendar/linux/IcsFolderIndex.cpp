/*
 * Keeps the names, stamps and day ranges of a folder's files in one index file and loads them
 * back. save() packs names and numbers into two blocks and closes the file with the same magic it
 * starts with; load() reads the parts in the same order and returns empty contents if a check
 * fails, so callers see a damaged index as an absent one. pathFor() derives the file's name from
 * the folder's path, and load() also compares the path stored inside.
 */
#include "platform/calendar/linux/IcsFolderIndex.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <array>

namespace tavrin {

namespace {

constexpr quint32 magic = 0x54564649; // "TVFI"
// Must change with the layout: load() ignores a file that has another number, where it would
// otherwise misread it.
constexpr quint16 formatVersion = 3;
// Pinned so that the encoding does not depend on the Qt version that writes or reads the file.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

// An entry's numbers as they are stored: six little-endian 64-bit values, all entries in one
// block, so that tens of thousands of entries load without a stream call per field.
constexpr qsizetype fieldsPerEntry = 6;
// 6 * 8 = 48 bytes.
constexpr qsizetype entryBytes = fieldsPerEntry * sizeof(qint64);

// The order must match entryOf(). The inode is unsigned; the cast to a signed value and back there
// keeps its bits.
std::array<qint64, fieldsPerEntry> fieldsOf(const IcsFolderIndex::Entry& entry) {
    return {entry.stamp.size,
            entry.stamp.modifiedNanoseconds,
            entry.stamp.changedNanoseconds,
            static_cast<qint64>(entry.stamp.inode),
            entry.days.first,
            entry.days.last};
}

// Reads entryBytes from bytes without a check of its own; entriesOf() has compared the block's
// size with the count before.
IcsFolderIndex::Entry entryOf(const char* bytes) {
    std::array<qint64, fieldsPerEntry> fields{};
    for (qsizetype field = 0; field < fieldsPerEntry; ++field)
        fields[field] = qFromLittleEndian<qint64>(bytes + field * sizeof(qint64));
    return {{fields[0], fields[1], fields[2], static_cast<quint64>(fields[3])},
            {static_cast<int>(fields[4]), static_cast<int>(fields[5])}};
}

QDataStream& operator>>(QDataStream& in, IcsFileStamp& stamp) {
    return in >> stamp.size >> stamp.modifiedNanoseconds >> stamp.changedNanoseconds >> stamp.inode;
}

QDataStream& operator<<(QDataStream& out, const IcsFileStamp& stamp) {
    return out << stamp.size << stamp.modifiedNanoseconds << stamp.changedNanoseconds
               << stamp.inode;
}

// The entries from their names (each ended by a zero byte, in increasing order) and their
// numbers; none when the two blocks do not agree or the names are out of order.
std::optional<IcsFolderIndex::Entries> entriesOf(const QByteArray& names, const QByteArray& numbers,
                                                 quint32 count) {
    // Three entries need exactly 144 bytes of numbers. This check comes before reserve(), so a
    // wrong count cannot ask for memory that the data does not back.
    if (numbers.size() != static_cast<qsizetype>(count) * entryBytes ||
        (count > 0 && !names.endsWith('\0')))
        return std::nullopt;
    IcsFolderIndex::Entries entries;
    entries.reserve(count);
    qsizetype begin = 0;
    for (quint32 index = 0; index < count; ++index) {
        const qsizetype end = names.indexOf('\0', begin);
        if (end < 0)
            return std::nullopt;
        QByteArray name = names.sliced(begin, end - begin);
        // The order must be strict, so a repeated name is refused as well as an empty one.
        if (name.isEmpty() || (!entries.isEmpty() && !(entries.constLast().name < name)))
            return std::nullopt;
        entries.append({std::move(name), entryOf(numbers.constData() + index * entryBytes)});
        begin = end + 1;
    }
    // Bytes left over mean more names than the count says.
    if (begin != names.size())
        return std::nullopt;
    return entries;
}

} // namespace

IcsFolderIndex::Contents IcsFolderIndex::load(const QString& indexPath, const QString& folderPath) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    quint32 header = 0;
    quint16 version = 0;
    in >> header >> version;
    // Checked before the rest is read, as the fields that follow have a meaning only in this
    // format.
    if (in.status() != QDataStream::Ok || header != magic || version != formatVersion)
        return {};
    QString folder;
    bool listed = false;
    IcsFileStamp listing;
    quint32 count = 0;
    QByteArray names;
    QByteArray numbers;
    quint32 trailer = 0;
    in >> folder >> listed >> listing >> count >> names >> numbers >> trailer;
    // The trailer and the end test reject a file that was cut short or has more data after it.
    if (in.status() != QDataStream::Ok || folder != folderPath || trailer != magic || !in.atEnd())
        return {};
    std::optional<Entries> entries = entriesOf(names, numbers, count);
    if (!entries)
        return {};
    Contents contents{std::move(*entries), std::nullopt};
    // save() writes a default stamp when there is no listing, to keep the layout fixed; only the
    // flag tells the two apart.
    if (listed)
        contents.listing = listing;
    return contents;
}

std::expected<void, QString> IcsFolderIndex::save(const QString& indexPath,
                                                  const QString& folderPath,
                                                  const Contents& contents) {
    if (!QDir().mkpath(QFileInfo(indexPath).path()))
        return std::unexpected(QStringLiteral("cannot create the folder"));
    QByteArray names;
    // Left uninitialized because the loop fills it completely, with six values for each entry.
    QByteArray numbers(contents.entries.size() * entryBytes, Qt::Uninitialized);
    char* number = numbers.data();
    // The entries must already be in increasing order of name, with no empty or repeated names, or
    // load() will refuse the file.
    for (const auto& [name, entry] : contents.entries) {
        names.append(name).append('\0');
        for (const qint64 field : fieldsOf(entry)) {
            qToLittleEndian(field, number);
            number += sizeof(qint64);
        }
    }
    // QSaveFile writes to a temporary file and replaces the index only in commit(), so a failed
    // save leaves the previous index in place.
    QSaveFile file(indexPath);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    QDataStream out(&file);
    out.setVersion(streamVersion);
    out << magic << formatVersion << folderPath << contents.listing.has_value()
        << contents.listing.value_or(IcsFileStamp{})
        << static_cast<quint32>(contents.entries.size()) << names << numbers << magic;
    if (out.status() != QDataStream::Ok || !file.commit())
        return std::unexpected(file.errorString());
    return {};
}

QString IcsFolderIndex::pathFor(const QString& indexFolder, const QString& folderPath) {
    // The digest turns a path of any length, slashes included, into a plain file name of 40 hex
    // digits.
    const QByteArray digest =
        QCryptographicHash::hash(folderPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(indexFolder).filePath(QString::fromLatin1(digest) + QStringLiteral(".index"));
}

} // namespace tavrin
