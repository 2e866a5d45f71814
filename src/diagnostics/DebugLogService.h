#pragma once

#include "model/Date.h"

#include <QFile>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tavrin {

// The plain-text diagnostic trail: every line goes to the log file and to a short in-memory
// list of the latest lines. Nothing here ever fails towards a caller.
//
// The file is opened once and kept open. When a line would take it past maximumFileSize it
// is renamed to "tavrin-debug.log.1" (replacing the older one) and a new file is started, so
// the log never takes more than about twice that size on disk.
class DebugLogService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList latestLines READ latestLines NOTIFY latestLinesChanged)

public:
    static constexpr int maximumVisibleLines = 80;

    struct Limits {
        qint64 maximumFileSize = 5 * 1024 * 1024;
        // How often the repeats of a folded line are counted in the file, in seconds of the
        // dates passed to logRepeating().
        double repeatSummaryInterval = 3600;
        // Folded lines counted one by one in a summary; the others share one count.
        int summarisedLinesPerInterval = 20;
        // Distinct lines remembered for folding; further ones are written every time.
        int rememberedLines = 50000;
    };

    // libraryFolder: the user's library folder (on Linux the XDG state home); empty means it
    // could not be determined and the temporary folder is used instead.
    explicit DebugLogService(const QString& libraryFolder, QObject* parent = nullptr);
    DebugLogService(const QString& libraryFolder, Limits limits, QObject* parent = nullptr);

    // A log that writes no file and creates no folder: its lines are only kept in
    // latestLines, and logPath() is empty. For runs whose lines nobody keeps, such as a
    // command on a simulated clock, which must not stamp the user's log with simulated times.
    static std::unique_ptr<DebugLogService> inMemoryOnly();

    // $XDG_STATE_HOME, else ~/.local/state; empty when neither can be determined.
    static QString defaultLibraryFolder();

    // Writes one line stamped with date.
    void log(const QString& message, Date date);
    // For a line that comes back unchanged at every reload or retry (a failing source, the
    // same skipped events): the file gets it when it first appears, and again when it comes
    // back after a quiet interval; in between, its repeats are counted and written once per
    // repeatSummaryInterval as `repeated count=N since=STAMP message="..."`. A changed
    // message is a new line and is written at once. latestLines gets every call.
    void logRepeating(const QString& message, Date date);

    const QStringList& latestLines() const { return latestLines_; }
    const QString& logPath() const { return logPath_; }
    // Where the log is moved when it rotates.
    QString olderLogPath() const { return logPath_ + QStringLiteral(".1"); }

    // Control characters, Unicode line and paragraph separators and bidirectional controls
    // written as escapes, so a message cannot break its line, forge another one or be shown
    // reordered.
    static QString escapeControlCharacters(const QString& message);
    // value in double quotes with `\` and `"` escaped, so outside text cannot close the quote
    // and forge a field: the form of every quoted value in a log message.
    static QString quoted(const QString& value);

signals:
    void latestLinesChanged();

private:
    explicit DebugLogService(Limits limits);

    struct Fold {
        Date lastSeen;
        qint64 repeats = 0;
        Date firstRepeat;
    };

    void remember(const QString& line);
    void write(const QString& line);
    void appendToFile(const QByteArray& bytes);
    bool createFile(const QByteArray& bytes);
    void rotate();
    void summariseRepeatsIfDue(Date date);
    QString stamped(const QString& message, Date date) const;

    Limits limits_;
    QStringList latestLines_;
    mutable std::optional<std::pair<Date, QString>> lastStamp_;
    QString logPath_;
    QFile file_;
    qint64 fileSize_ = 0;
    QHash<QString, Fold> folds_;
    std::optional<Date> foldIntervalStart_;
};

} // namespace tavrin
