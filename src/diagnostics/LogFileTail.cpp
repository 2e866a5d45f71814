#include "diagnostics/LogFileTail.h"

#include <QFile>
#include <algorithm>

namespace tavrin {

QStringList lastLinesOfFile(const QString& path, int count) {
    QFile file(path);
    if (count <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 chunk = 64 * 1024;
    QByteArray tail;
    qint64 start = file.size();
    // Read backwards until the tail holds more line feeds than lines wanted (the extra one
    // marks where the first wanted line begins), or the file's start is reached.
    while (start > 0 && tail.count('\n') <= count) {
        const qint64 from = std::max<qint64>(0, start - chunk);
        if (!file.seek(from))
            return {};
        tail.prepend(file.read(start - from));
        start = from;
    }
    if (tail.endsWith('\n'))
        tail.chop(1);
    QList<QByteArray> lines = tail.split('\n');
    if (start > 0)
        lines.removeFirst(); // cut in the middle
    QStringList result;
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - count); i < lines.size(); ++i)
        result << QString::fromUtf8(lines[i]);
    return result;
}

QStringList lastLinesOfFiles(const QStringList& pathsOldestFirst, int count) {
    QStringList lines;
    for (auto path = pathsOldestFirst.rbegin(); path != pathsOldestFirst.rend(); ++path) {
        if (lines.size() >= count)
            break;
        lines = lastLinesOfFile(*path, count - int(lines.size())) + lines;
    }
    return lines;
}

} // namespace tavrin
