/*
 * Keeps a log in two places: a bounded list of recent lines in memory and, when a path is set, a
 * size-limited file with one older generation. log() and logRepeating() first settle any repeat
 * summary that is due, then escape and stamp the message. write() sends a line to both places,
 * while a folded repeat reaches only the list in memory and is counted for the next summary. The
 * open file and its known size are kept between calls. A line that cannot be written to the file
 * is dropped without an error.
 */
#include "diagnostics/DebugLogService.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace tavrin {

namespace {

// These characters change the direction in which text is displayed, so a raw one could make a line
// look different from what was logged. They are format characters, which the control category test
// in escapeControlCharacters does not cover.
bool isBidiControl(char16_t u) {
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

} // namespace

DebugLogService::DebugLogService(const QString& libraryFolder, QObject* parent)
    : DebugLogService(libraryFolder, Limits(), parent) {}

// Leaves logPath_ empty, which is what appendToFile takes as the sign to write no file.
DebugLogService::DebugLogService(Limits limits)
    : limits_(limits) {}

DebugLogService::DebugLogService(const QString& libraryFolder, Limits limits, QObject* parent)
    : QObject(parent)
    , limits_(limits) {
    // defaultLibraryFolder returns an empty path when HOME is missing; the temporary folder then
    // takes its place.
    const QString base = libraryFolder.isEmpty() ? QDir::tempPath() : libraryFolder;
    const QString folder = QDir(base).filePath(QStringLiteral("Logs/Tavrin"));
    QDir().mkpath(folder); // a failure shows up as dropped writes, never as an error
    logPath_ = QDir(folder).filePath(QStringLiteral("tavrin-debug.log"));
}

std::unique_ptr<DebugLogService> DebugLogService::inMemoryOnly() {
    return std::unique_ptr<DebugLogService>(new DebugLogService(Limits()));
}

QString DebugLogService::defaultLibraryFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is ignored, so XDG_STATE_HOME=state falls through to .local/state under
    // HOME.
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    return QDir(home).filePath(QStringLiteral(".local/state"));
}

QString DebugLogService::escapeControlCharacters(const QString& message) {
    // Printable ASCII needs no escape, and most lines are nothing else.
    if (std::all_of(message.cbegin(), message.cend(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return message;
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
        else if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 ||
                 isBidiControl(u))
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

QString DebugLogService::quoted(const QString& value) {
    QString text = value;
    // Backslashes are doubled first; in the other order the ones added before quotes would be
    // doubled as well. The text a"b comes out as "a\"b".
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + text + u'"';
}

QString DebugLogService::stamped(const QString& message, Date date) const {
    // The lines of one moment share their stamp; it is formatted once.
    if (!lastStamp_ || lastStamp_->first != date)
        lastStamp_ = std::pair{date, date.toIso8601()};
    return lastStamp_->second + QLatin1Char(' ') + message;
}

void DebugLogService::log(const QString& message, Date date) {
    summariseRepeatsIfDue(date);
    write(stamped(escapeControlCharacters(message), date));
}

// Messages are matched by their escaped text without the stamp. With an interval of 60 s, calls at
// 0, 10 and 20 s write one line to the file and leave a count of 2 with the first repeat at 10 s.
void DebugLogService::logRepeating(const QString& message, Date date) {
    summariseRepeatsIfDue(date);
    const QString escaped = escapeControlCharacters(message);
    const QString line = stamped(escaped, date);
    const auto found = folds_.find(escaped);
    // lastSeen moves forward with each repeat, so a steady message stays folded for as long as its
    // gaps are shorter than the interval.
    if (found != folds_.end() && date - found->lastSeen < limits_.repeatSummaryInterval) {
        if (found->repeats++ == 0)
            found->firstRepeat = date;
        found->lastSeen = date;
        remember(line);
        return;
    }
    // A known message gets here after a long enough pause and is written in full again. Once the
    // table is full, new messages are not remembered and so are written each time.
    if (found != folds_.end())
        found->lastSeen = date;
    else if (folds_.size() < limits_.rememberedLines)
        folds_.insert(escaped, Fold{date, 0, date});
    write(line);
}

// Runs only when something is logged, ahead of that line; no timer drives it, so a silent log
// writes no summaries.
void DebugLogService::summariseRepeatsIfDue(Date date) {
    if (!foldIntervalStart_ || date < *foldIntervalStart_) {
        foldIntervalStart_ = date; // a clock set back starts the interval again
        return;
    }
    if (date - *foldIntervalStart_ < limits_.repeatSummaryInterval)
        return;
    QList<std::pair<QString, Fold>> repeated;
    for (auto it = folds_.cbegin(); it != folds_.cend(); ++it) {
        if (it->repeats > 0)
            repeated.append({it.key(), *it});
    }
    // Oldest first repeat first, with ties settled by the text, so the order of the summary lines
    // is fully determined.
    std::sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) {
        return a.second.firstRepeat < b.second.firstRepeat ||
               (a.second.firstRepeat == b.second.firstRepeat && a.first < b.first);
    });
    // Messages beyond the limit share one closing line. With a limit of 5 and 7 repeated messages,
    // five get their own line and the last line says lines=2.
    const qsizetype counted =
        std::min<qsizetype>(repeated.size(), limits_.summarisedLinesPerInterval);
    for (qsizetype i = 0; i < counted; ++i) {
        const auto& [message, fold] = repeated[i];
        write(stamped(
            QStringLiteral("repeated count=%1 since=%2 message=%3")
                .arg(QString::number(fold.repeats), fold.firstRepeat.toIso8601(), quoted(message)),
            date));
    }
    if (repeated.size() > counted) {
        qint64 repeats = 0;
        Date since = repeated[counted].second.firstRepeat;
        for (qsizetype i = counted; i < repeated.size(); ++i) {
            repeats += repeated[i].second.repeats;
            since = std::min(since, repeated[i].second.firstRepeat);
        }
        write(stamped(QStringLiteral("repeated count=%1 lines=%2 since=%3 message=(other lines)")
                          .arg(QString::number(repeats), QString::number(repeated.size() - counted),
                               since.toIso8601()),
                      date));
    }
    // Lines quiet for a whole interval are forgotten: when they come back they are news.
    const Date start = *foldIntervalStart_;
    folds_.removeIf([start](const auto& entry) { return entry.value().lastSeen < start; });
    // Surviving entries keep lastSeen, so folding continues across the interval boundary and only
    // the count starts over.
    for (Fold& fold : folds_)
        fold.repeats = 0;
    foldIntervalStart_ = date;
}

// Trims from the front, so the oldest lines go first, and signals only once the list is back
// within its limit.
void DebugLogService::remember(const QString& line) {
    latestLines_.append(line);
    while (latestLines_.size() > maximumVisibleLines)
        latestLines_.removeFirst();
    emit latestLinesChanged();
}

void DebugLogService::write(const QString& line) {
    remember(line);
    appendToFile((line + QLatin1Char('\n')).toUtf8());
}

void DebugLogService::appendToFile(const QByteArray& bytes) {
    if (logPath_.isEmpty())
        return; // kept in memory only
    if (!file_.isOpen()) {
        // createFile writes this first line itself and leaves file_ closed; the next line finds
        // the file and opens it for appending.
        if (!QFileInfo::exists(logPath_)) {
            createFile(bytes);
            return;
        }
        file_.setFileName(logPath_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
            return; // dropped; the next line tries again
        // Counts what earlier runs left behind, so the size limit applies to the whole file.
        fileSize_ = file_.size();
    }
    // With a limit of 100 and 90 bytes present, a line of 10 still fits and one of 20 rotates. An
    // empty file is not rotated, since that would only replace the older log with nothing.
    if (fileSize_ > 0 && fileSize_ + bytes.size() > limits_.maximumFileSize) {
        rotate();
        createFile(bytes);
        return;
    }
    // Flushed for every line, so it does not wait in the buffer. The size grows only on full
    // success; after a failure it is read again on reopening.
    if (file_.write(bytes) == bytes.size() && file_.flush()) {
        fileSize_ += bytes.size();
        return;
    }
    file_.close(); // reopened for the next line
}

bool DebugLogService::createFile(const QByteArray& bytes) {
    // A new file is written atomically, so a reader never sees a partial first line.
    QSaveFile file(logPath_);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The older log has to be removed first because QFile::rename does not overwrite an existing file.
// One earlier generation is kept.
void DebugLogService::rotate() {
    file_.close();
    QFile::remove(olderLogPath());
    QFile::rename(logPath_, olderLogPath());
}

} // namespace tavrin
