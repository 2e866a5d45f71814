/*
 * Starts the program at login by writing a desktop entry into the user's autostart folder, and
 * stops that by deleting the entry. defaultEntryPath() and defaultExecutablePath() supply paths
 * fit for the constructor, and configure() acts on the two stored there. An empty executable path
 * means no program fit to start was found, and configure() then treats enabling as disabling.
 */
#include "settings/LaunchAtLogin.h"

#include "model/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace tavrin {

namespace {

const QString trayExecutableName = QStringLiteral("tavrin");

// Escapes of a desktop entry string value.
QString escapeString(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

// One Exec argument: double-quoted when it holds a reserved character, '%' doubled so it is
// no field code.
QString execArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes =
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString quoted;
    for (QChar c : argument) {
        // Inside double quotes only these four need a backslash; the quotes cover the other
        // reserved characters.
        if (needsQuotes && QStringLiteral("\"`$\\").contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return needsQuotes ? QLatin1Char('"') + quoted + QLatin1Char('"') : quoted;
}

} // namespace

LaunchAtLogin::LaunchAtLogin(QString entryPath, QString executablePath)
    : entryPath_(std::move(entryPath))
    , executablePath_(std::move(executablePath)) {}

QString LaunchAtLogin::defaultEntryPath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/tavrin.desktop"));
}

QString LaunchAtLogin::defaultExecutablePath() {
    return loginExecutable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                           QStandardPaths::findExecutable(trayExecutableName));
}

QString LaunchAtLogin::loginExecutable(const QString& runningProgram, const QString& installed) {
    const QFileInfo running(runningProgram);
    if (!isBuildTree(running.absolutePath())) {
        if (running.fileName() == trayExecutableName)
            return running.filePath();
        // Another program of the same folder is running, so the entry names its neighbour:
        // /usr/bin/other gives /usr/bin/tavrin.
        return running.dir().filePath(trayExecutableName);
    }
    // Links are resolved first, so a link that leads into a build folder is refused too. A missing
    // file gives an empty path.
    const QString found = QFileInfo(installed).canonicalFilePath();
    if (found.isEmpty() || isBuildTree(QFileInfo(found).absolutePath()))
        return {};
    return found;
}

bool LaunchAtLogin::isBuildTree(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("CMakeCache.txt")));
}

QByteArray LaunchAtLogin::desktopEntry(const QString& executablePath) {
    // Exec is escaped twice, as an argument and then as a string: /opt/a$b becomes "/opt/a\$b"
    // with its quotes, then "/opt/a\\$b" in the file. TryExec is a plain path and gets the second
    // step only.
    const QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Tavrin"),
        QStringLiteral("Exec=") + escapeString(execArgument(executablePath)),
        QStringLiteral("TryExec=") + escapeString(executablePath),
        QStringLiteral("Icon=") + AppIdentity::applicationId,
        QStringLiteral("Terminal=false"),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void LaunchAtLogin::configure(bool enabled) {
    if (!enabled || executablePath_.isEmpty()) {
        QFile::remove(entryPath_);
        return;
    }
    QDir().mkpath(QFileInfo(entryPath_).absolutePath());
    // QSaveFile writes a temporary file and replaces the entry only on commit(), so a failed or
    // short write leaves the old entry whole.
    QSaveFile file(entryPath_);
    const QByteArray entry = desktopEntry(executablePath_);
    if (file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size())
        file.commit();
}

} // namespace tavrin
