/*
 * Sets the organization and application names first, because a default QSettings derives its file
 * from them, then makes the guard and returns it.
 */
#include "CliApplicationSetup.h"

#include <QCoreApplication>
#include <QTextStream>

namespace tavrin::cli {

SettingsFileGuard setUpCliApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    SettingsFileGuard guard;
    if (!guard.reason().isEmpty())
        QTextStream(stderr) << "tavrin-cli: " << guard.reason() << '\n';
    return guard;
}

} // namespace tavrin::cli
