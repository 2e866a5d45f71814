/*
 * Checks what sits at the settings path before QSettings touches it, and redirects QSettings to a
 * temporary folder when that is something other than a regular file or nothing.
 */
#include "settings/SettingsFileGuard.h"

#include "sources/BoundedFileReader.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace tavrin {

QString SettingsFileGuard::settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

SettingsFileGuard::SettingsFileGuard() {
    const QString path = settingsPath();
    if (BoundedFileReader::isRegularOrMissing(path))
        return;
    replacement_ = std::make_unique<QTemporaryDir>();
    // setPath affects only QSettings objects created afterwards. The folder is deleted together
    // with replacement_, so this guard has to outlive the settings stored there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, replacement_->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, replacement_->path());
    reason_ = QStringLiteral("the settings file %1 is not a regular file; this run uses the "
                             "default settings and leaves it alone")
                  .arg(path);
}

} // namespace tavrin
