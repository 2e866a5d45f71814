#pragma once

#include "model/Date.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tavrin {

// The plain-text diagnostic trail: every line goes to the log file and to a short in-memory
// list of the latest lines. Nothing here ever fails towards a caller.
class DebugLogService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList latestLines READ latestLines NOTIFY latestLinesChanged)

public:
    static constexpr int maximumVisibleLines = 80;

    // libraryFolder: the user's library folder (on Linux the XDG state home); empty means it
    // could not be determined and the temporary folder is used instead.
    explicit DebugLogService(const QString& libraryFolder, QObject* parent = nullptr);

    // $XDG_STATE_HOME, else ~/.local/state; empty when neither can be determined.
    static QString defaultLibraryFolder();

    void log(const QString& message, Date date);

    const QStringList& latestLines() const { return latestLines_; }
    const QString& logPath() const { return logPath_; }

    // Control characters (and Unicode line and paragraph separators) written as escapes, so a
    // message cannot break its line or forge another one.
    static QString escapeControlCharacters(const QString& message);

signals:
    void latestLinesChanged();

private:
    void appendToFile(const QByteArray& bytes) const;

    QStringList latestLines_;
    QString logPath_;
};

} // namespace tavrin
