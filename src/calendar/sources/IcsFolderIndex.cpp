#include "calendar/sources/IcsFolderIndex.h"

#include "model/AppIdentity.h"
#include "sources/BoundedFileReader.h"
#include "sources/OutsideInputLimits.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

constexpr quint32 magic = 0x54564649; // "TVFI"
constexpr quint16 formatVersion = 7;
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
// The whole payload is followed by its SHA-256: any damage to the file, a single flipped bit
// included, loads as empty instead of as other names, stamps or days.
constexpr QCryptographicHash::Algorithm digestAlgorithm = QCryptographicHash::Sha256;
constexpr qsizetype digestBytes = 32;

// An entry's numbers as they are stored: six little-endian 64-bit values, all entries in one
// block, so that tens of thousands of entries load without a stream call per field.
constexpr qsizetype fieldsPerEntry = 6;
constexpr qsizetype entryBytes = fieldsPerEntry * sizeof(qint64);

std::array<qint64, fieldsPerEntry> fieldsOf(const IcsFolderIndex::Entry& entry) {
    return {entry.stamp.size,
            entry.stamp.modifiedNanoseconds,
            entry.stamp.changedNanoseconds,
            static_cast<qint64>(entry.stamp.inode),
            entry.days.first,
            entry.days.last};
}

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

QDataStream& operator<<(QDataStream& out, const Date& date) {
    return out << date.secondsSince1970();
}

QDataStream& operator>>(QDataStream& in, Date& date) {
    double seconds = 0;
    in >> seconds;
    date = Date(seconds);
    return in;
}

QDataStream& operator<<(QDataStream& out, const IcsWindow& window) {
    return out << window.start << window.end << window.localZone.id();
}

QDataStream& operator>>(QDataStream& in, IcsWindow& window) {
    QByteArray zone;
    in >> window.start >> window.end >> zone;
    window.localZone = QTimeZone(zone);
    return in;
}

template <typename T> QDataStream& operator<<(QDataStream& out, const std::optional<T>& value) {
    out << value.has_value();
    if (value)
        out << *value;
    return out;
}

template <typename T> QDataStream& operator>>(QDataStream& in, std::optional<T>& value) {
    bool present = false;
    in >> present;
    value.reset();
    if (present) {
        T read{};
        in >> read;
        value = std::move(read);
    }
    return in;
}

QDataStream& operator<<(QDataStream& out, const CalendarEventStore::Event& event) {
    return out << event.title << event.start << event.end << event.location << event.notes
               << event.url << event.isAllDay << event.meetingLinks;
}

QDataStream& operator>>(QDataStream& in, CalendarEventStore::Event& event) {
    return in >> event.title >> event.start >> event.end >> event.location >> event.notes >>
           event.url >> event.isAllDay >> event.meetingLinks;
}

// The window's events of the entries that have them: each as its entry's position and its
// events, in increasing position.
void writeWindowEvents(QDataStream& out, const IcsFolderIndex::Entries& entries) {
    const auto kept = std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.windowEvents.has_value();
    });
    out << static_cast<quint32>(kept);
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (const auto& events = entries[index].windowEvents) {
            out << static_cast<quint32>(index) << static_cast<quint32>(events->size());
            for (const CalendarEventStore::Event& event : *events)
                out << event;
        }
    }
}

bool readWindowEvents(QDataStream& in, IcsFolderIndex::Entries& entries) {
    quint32 kept = 0;
    in >> kept;
    qint64 previous = -1;
    for (quint32 read = 0; read < kept && in.status() == QDataStream::Ok; ++read) {
        quint32 index = 0;
        in >> index;
        if (static_cast<qint64>(index) <= previous || index >= entries.size())
            return false;
        previous = index;
        quint32 count = 0;
        in >> count;
        QList<CalendarEventStore::Event> events;
        for (quint32 event = 0; event < count && in.status() == QDataStream::Ok; ++event)
            in >> events.emplace_back();
        entries[index].windowEvents = std::move(events);
    }
    return in.status() == QDataStream::Ok;
}

// The entries from their names (each ended by a zero byte, in increasing order) and their
// numbers; none when the two blocks do not agree or the names are out of order.
std::optional<IcsFolderIndex::Entries> entriesOf(const QByteArray& names, const QByteArray& numbers,
                                                 quint32 count) {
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
        if (name.isEmpty() || (!entries.isEmpty() && !(entries.constLast().name < name)))
            return std::nullopt;
        entries.append(
            {std::move(name), entryOf(numbers.constData() + index * entryBytes), std::nullopt});
        begin = end + 1;
    }
    if (begin != names.size())
        return std::nullopt;
    return entries;
}

// Whether path, not followed if it is a symbolic link, names a regular file: anything else in
// its place (a FIFO, a device, a link to one) is never opened.
bool isRegularFile(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The payload of the file at path when its digest matches it; none for a file that is missing,
// not regular, too large, or damaged.
std::optional<QByteArray> verifiedPayload(const QString& path) {
    if (!isRegularFile(path))
        return std::nullopt;
    std::expected<QByteArray, QString> bytes =
        BoundedFileReader::read(path, limits::folderIndexBytes);
    if (!bytes || bytes->size() < digestBytes)
        return std::nullopt;
    const QByteArrayView payload = QByteArrayView(*bytes).chopped(digestBytes);
    if (QCryptographicHash::hash(payload, digestAlgorithm) !=
        QByteArrayView(*bytes).last(digestBytes))
        return std::nullopt;
    bytes->chop(digestBytes);
    return std::move(*bytes);
}

IcsFolderIndex::Contents contentsOf(const QByteArray& bytes, const QString& folderPath) {
    using Contents = IcsFolderIndex::Contents;
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    quint32 header = 0;
    quint16 version = 0;
    in >> header >> version;
    if (in.status() != QDataStream::Ok || header != magic || version != formatVersion)
        return {};
    QString writer;
    QString folder;
    Contents contents;
    quint32 count = 0;
    QByteArray names;
    QByteArray numbers;
    in >> writer >> folder >> contents.listing >> contents.listedFiles >> count >> names >> numbers;
    if (in.status() != QDataStream::Ok || writer != AppIdentity::version || folder != folderPath)
        return {};
    std::optional<IcsFolderIndex::Entries> entries = entriesOf(names, numbers, count);
    if (!entries)
        return {};
    contents.entries = std::move(*entries);
    in >> contents.window;
    if (!readWindowEvents(in, contents.entries))
        return {};
    quint32 trailer = 0;
    in >> trailer;
    if (in.status() != QDataStream::Ok || trailer != magic || !in.atEnd())
        return {};
    // Events are for a window: without one that this system's zones can give, they load as none.
    if (!contents.window || !contents.window->localZone.isValid()) {
        contents.window.reset();
        for (IcsFolderIndex::NamedEntry& entry : contents.entries)
            entry.windowEvents.reset();
    }
    return contents;
}

QByteArray payloadOf(const QString& folderPath, const IcsFolderIndex::Contents& contents) {
    QByteArray names;
    QByteArray numbers(contents.entries.size() * entryBytes, Qt::Uninitialized);
    char* number = numbers.data();
    for (const IcsFolderIndex::NamedEntry& entry : contents.entries) {
        names.append(entry.name).append('\0');
        for (const qint64 field : fieldsOf(entry.entry)) {
            qToLittleEndian(field, number);
            number += sizeof(qint64);
        }
    }
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << magic << formatVersion << AppIdentity::version << folderPath << contents.listing
        << contents.listedFiles << static_cast<quint32>(contents.entries.size()) << names << numbers
        << contents.window;
    writeWindowEvents(out, contents.entries);
    out << magic;
    return payload;
}

// Takes away what is in the index's place when it is no regular file (a FIFO, a link): QSaveFile
// would write through a link, and the index must be a file of its own.
std::expected<void, QString> clearPlaceOf(const QString& path) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &status) != 0 || S_ISREG(status.st_mode) ||
        ::unlink(name.constData()) == 0)
        return {};
    return std::unexpected(BoundedFileReader::reasonOf(errno));
}

} // namespace

IcsFolderIndex::Contents IcsFolderIndex::load(const QString& indexPath, const QString& folderPath) {
    const std::optional<QByteArray> payload = verifiedPayload(indexPath);
    if (!payload)
        return {};
    return contentsOf(*payload, folderPath);
}

std::expected<void, QString> IcsFolderIndex::save(const QString& indexPath,
                                                  const QString& folderPath,
                                                  const Contents& contents) {
    QByteArray bytes = payloadOf(folderPath, contents);
    bytes.append(QCryptographicHash::hash(bytes, digestAlgorithm));
    if (bytes.size() > limits::folderIndexBytes)
        return std::unexpected(BoundedFileReader::tooLarge(limits::folderIndexBytes));
    if (!QDir().mkpath(QFileInfo(indexPath).path()))
        return std::unexpected(QStringLiteral("cannot create the folder"));
    if (const auto cleared = clearPlaceOf(indexPath); !cleared)
        return cleared;
    QSaveFile file(indexPath);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return std::unexpected(file.errorString());
    return {};
}

QString IcsFolderIndex::pathFor(const QString& indexFolder, const QString& folderPath) {
    const QByteArray digest =
        QCryptographicHash::hash(folderPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(indexFolder).filePath(QString::fromLatin1(digest) + QStringLiteral(".index"));
}

} // namespace tavrin
