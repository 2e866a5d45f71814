#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// The last count lines of the text file at path, oldest first, without their line feeds.
// Reads only the end of the file, so a log that has grown for months costs no more than a short
// one. Empty when the file cannot be read.
QStringList lastLinesOfFile(const QString& path, int count);

// The last count lines of the files read one after the other, oldest file first: a log and
// the copy it was rotated to.
QStringList lastLinesOfFiles(const QStringList& pathsOldestFirst, int count);

} // namespace tavrin
