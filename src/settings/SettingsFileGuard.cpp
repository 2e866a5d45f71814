/*
 * Checks the per-user settings file before QSettings can open it and, on a refusal, points
 * QSettings at an empty temporary folder, which is deleted with the guard, so the guard must
 * outlive every QSettings made after it.
 */
#include "settings/SettingsFileGuard.h"

#include "sources/BoundedFileReader.h"
#include "sources/OutsideInputLimits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tavrin {

QString SettingsFileGuard::refusalOf(const QString& path) {
    if (!BoundedFileReader::isRegularOrMissing(path))
        return QStringLiteral("is not a regular file");
    // A missing file has size 0 and passes, as does one of exactly the limit.
    if (QFileInfo(path).size() > limits::settingsBytes)
        return QStringLiteral("is ") + BoundedFileReader::tooLarge(limits::settingsBytes);
    return {};
}

QString SettingsFileGuard::settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

SettingsFileGuard::SettingsFileGuard() {
    const QString path = settingsPath();
    const QString refusal = refusalOf(path);
    if (refusal.isEmpty())
        return;
    replacement_ = std::make_unique<QTemporaryDir>();
    // setPath() covers one format per call and does not move QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, replacement_->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, replacement_->path());
    reason_ = QStringLiteral("the settings file %1 %2; this run uses the default settings and "
                             "leaves it alone")
                  .arg(path, refusal);
}

} // namespace tavrin
