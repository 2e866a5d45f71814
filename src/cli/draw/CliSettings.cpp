/*
 * Asks a throwaway QSettings only for the path of the native settings file, copies that file into
 * the caller's folder and opens the copy, so the folder has to outlive the returned settings.
 */
#include "CliSettings.h"

#include <QApplication>
#include <QFile>
#include <QSettings>

namespace tavrin::cli {

std::shared_ptr<AppSettings> copyOfSettings(const QTemporaryDir& folder) {
    const QString original =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QApplication::organizationName(),
                  QApplication::applicationName())
            .fileName();
    const QString copy = folder.filePath(QStringLiteral("settings.conf"));
    QFile::copy(original, copy);
    return std::make_shared<AppSettings>(std::make_shared<QSettings>(copy, QSettings::IniFormat),
                                         nullptr);
}

} // namespace tavrin::cli
