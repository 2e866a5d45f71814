#include "diagnostics/DebugLogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavrin {

DebugLogService::DebugLogService(const QString& libraryFolder, QObject* parent)
    : QObject(parent) {
    const QString base = libraryFolder.isEmpty() ? QDir::tempPath() : libraryFolder;
    const QString folder = QDir(base).filePath(QStringLiteral("Logs/Tavrin"));
    QDir().mkpath(folder); // a failure shows up as dropped writes, never as an error
    logPath_ = QDir(folder).filePath(QStringLiteral("tavrin-debug.log"));
}

QString DebugLogService::defaultLibraryFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    return QDir(home).filePath(QStringLiteral(".local/state"));
}

QString DebugLogService::escapeControlCharacters(const QString& message) {
    QString escaped;
    escaped.reserve(message.size());
    for (QChar c : message) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            escaped += QStringLiteral("\\n");
        else if (u == u'\r')
            escaped += QStringLiteral("\\r");
        else if (u == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029)
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

void DebugLogService::log(const QString& message, Date date) {
    const QString line = date.toIso8601() + QLatin1Char(' ') + escapeControlCharacters(message);
    latestLines_.append(line);
    while (latestLines_.size() > maximumVisibleLines)
        latestLines_.removeFirst();
    emit latestLinesChanged();
    appendToFile((line + QLatin1Char('\n')).toUtf8());
}

void DebugLogService::appendToFile(const QByteArray& bytes) const {
    if (QFileInfo::exists(logPath_)) {
        QFile file(logPath_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(bytes);
        return;
    }
    // The first line creates the file atomically, so a reader never sees a partial file.
    QSaveFile file(logPath_);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

} // namespace tavrin
