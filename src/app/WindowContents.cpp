#include "app/WindowContents.h"

#include "app/TavrinApplication.h"
#include "monitoring/LoggingLinkOpener.h"
#include "platform/files/DataFileLocator.h"
#include "platform/links/LinkOpenerFactory.h"
#include "ui/common/OpenFailureMessage.h"
#include "ui/common/ProductConfiguration.h"
#include "ui/common/WindowPresentation.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/DebugWindowView.h"
#include "ui/windows/FirstRunSetupView.h"
#include "ui/windows/HelpCenterView.h"
#include "ui/windows/UserManualPDF.h"
#include "ui/windows/settings/NativeCalendarSourcePicker.h"
#include "ui/windows/settings/SettingsView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace tavrin {

namespace {

// What "Open Log Folder" does: opens the folder and, when nothing opens it, says so over the
// debug window, whose button was just pressed.
DebugWindowView::FolderOpener revealingFolder(std::shared_ptr<LinkOpening> links) {
    return [links = std::move(links)](const QUrl& folder) {
        links->open(folder, [folder](const LinkOpening::Result& result) {
            if (!result)
                OpenFailureMessage::showFile(
                    QApplication::activeWindow(),
                    QCoreApplication::translate("OpenFailureMessage", "the log folder"), folder,
                    result.error());
        });
    };
}

} // namespace

// Lists one candidate path per data folder, in the folders' order, without checking that the file
// exists.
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
    // The windows' own links: the manual, the log folder, the web site, the support address.
    const std::shared_ptr<LinkOpening> links =
        std::make_shared<LoggingLinkOpener>(LinkOpenerFactory::create(), driver.debugLogger(),
                                            driver.dateProvider(), LoggingLinkOpener::linkLabel);
    const auto manual = std::make_shared<const UserManualPDF>(userManualPaths(), links);
    const ProductConfiguration product = ProductConfiguration::ofThisBuild();

    windows.registerContent(
        AppWindow::settings().identifier,
        [&app, &driver, picker = std::make_shared<NativeCalendarSourcePicker>()] {
            auto view = std::make_unique<SettingsView>(
                *driver.settings(), [&app] { app.reloadLessons(); }, app.windows(),
                *driver.calendarStatus(), *picker, *driver.dateProvider());
            view->followJoinShortcut(app.joinShortcut());
            return view;
        });
    windows.registerContent(AppWindow::setup().identifier, [&app, &driver] {
        return std::make_unique<FirstRunSetupView>(driver.settings(), app.windows());
    });
    windows.registerContent(AppWindow::help().identifier, [manual, product] {
        return std::make_unique<HelpCenterView>(manual, product);
    });
    windows.registerContent(AppWindow::about().identifier, [manual, product, links] {
        return std::make_unique<AboutView>(manual, product, links);
    });
    windows.registerContent(AppWindow::debug().identifier, [&driver, links] {
        return std::make_unique<DebugWindowView>(driver, revealingFolder(links));
    });
}

} // namespace tavrin
