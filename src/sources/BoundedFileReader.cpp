/*
 * Reads a whole file into memory up to a byte limit, and reports failures as short texts for the
 * user. The file is opened without blocking, checked through the open descriptor, then read in a
 * loop that enforces the limit again, since the size seen at the start may be out of date.
 */
#include "sources/BoundedFileReader.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

QString BoundedFileReader::reasonOf(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("file not found");
    case EACCES:
        return QStringLiteral("permission denied");
    case EISDIR:
        return QStringLiteral("is a folder");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

// Closes the descriptor on every return path of read; a failed open leaves -1, which is skipped.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString BoundedFileReader::tooLarge(qint64 maximumBytes) {
    // Whole megabytes, rounded down: a limit of 1.5 MB is reported as 1.
    return QStringLiteral("too large (more than %1 MB)")
        .arg(QString::number(maximumBytes / (1024 * 1024)));
}

std::expected<QByteArray, QString> BoundedFileReader::read(const QString& path,
                                                           qint64 maximumBytes) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return std::unexpected(reasonOf(errno));
    struct stat status {};
    // fstat looks at the file already open, so the type and size belong to what is read below even
    // if the path is replaced meanwhile.
    if (::fstat(file.fd, &status) != 0)
        return std::unexpected(reasonOf(errno));
    if (S_ISDIR(status.st_mode))
        return std::unexpected(reasonOf(EISDIR));
    if (!S_ISREG(status.st_mode))
        return std::unexpected(QStringLiteral("not a regular file"));
    if (status.st_size > maximumBytes)
        return std::unexpected(tooLarge(maximumBytes));
    // One byte more than allowed tells a file that grew while it was read.
    QByteArray text(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(file.fd, text.data() + filled, text.size() - filled);
        // A signal interrupted the read before any data arrived; try again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::unexpected(reasonOf(errno));
        if (got == 0)
            break;
        filled += got;
        if (filled > maximumBytes)
            return std::unexpected(tooLarge(maximumBytes));
        // Filling the buffer means the file grew. With a limit of 10 and a size of 4 the buffer
        // goes 5, 10, 11, and an eleventh byte is refused above. As filled is within the limit
        // here, the buffer always gains room and a zero-length read cannot pass for the end of the
        // file.
        if (filled == text.size())
            text.resize(std::min<qsizetype>(text.size() * 2, maximumBytes + 1));
    }
    text.truncate(filled);
    return text;
}

bool BoundedFileReader::isRegularOrMissing(const QString& path) {
    struct stat status {};
    // stat follows links and opens nothing, so a FIFO cannot block it. A dangling link counts as
    // missing; other errors, such as a folder that may not be searched, give false.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

} // namespace tavrin
