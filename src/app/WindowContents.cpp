#include "app/WindowContents.h"

#include "app/TavrinApplication.h"
#include "platform/files/DataFileLocator.h"
#include "ui/common/ProductConfiguration.h"
#include "ui/common/WindowPresentation.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/DebugWindowView.h"
#include "ui/windows/FirstRunSetupView.h"
#include "ui/windows/HelpCenterView.h"
#include "ui/windows/UserManualPDF.h"
#include "ui/windows/settings/NativeCalendarSourcePicker.h"
#include "ui/windows/settings/SettingsView.h"

#include <QCoreApplication>
#include <QDir>

namespace tavrin {

QStringList userManualPaths() {
    const DataFileLocator dataFiles =
        DataFileLocator::forExecutableIn(QCoreApplication::applicationDirPath());
    QStringList paths;
    for (const QString& folder : dataFiles.folders())
        paths << QDir(folder).filePath(UserManualPDF::fileName);
    return paths;
}

void registerWindowContents(WindowPresentation& windows, TavrinApplication& app) {
    // app gives the driver, its settings, reloadLessons() and the window opener. A window
    // without a factory opens empty, with its title and default size.
    LessonMonitor& driver = app.driver();
    const auto manual = std::make_shared<const UserManualPDF>(userManualPaths());
    const ProductConfiguration product = ProductConfiguration::ofThisBuild();

    windows.registerContent(
        AppWindow::settings().identifier,
        [&app, &driver, picker = std::make_shared<NativeCalendarSourcePicker>()] {
            return std::make_unique<SettingsView>(
                *driver.settings(), [&app] { app.reloadLessons(); }, app.windows(),
                *driver.calendarStatus(), *picker, *driver.dateProvider());
        });
    windows.registerContent(AppWindow::setup().identifier, [&driver] {
        return std::make_unique<FirstRunSetupView>(driver.settings());
    });
    windows.registerContent(AppWindow::help().identifier, [manual, product] {
        return std::make_unique<HelpCenterView>(manual, product);
    });
    windows.registerContent(AppWindow::about().identifier, [manual, product] {
        return std::make_unique<AboutView>(manual, product);
    });
    windows.registerContent(AppWindow::debug().identifier,
                            [&driver] { return std::make_unique<DebugWindowView>(driver); });
}

} // namespace tavrin
