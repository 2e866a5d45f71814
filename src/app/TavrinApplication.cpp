#include "app/TavrinApplication.h"

#include "app/WindowContents.h"

#include "platform/shortcuts/GlobalShortcutFactory.h"
#include "platform/tray/TrayLabelFactory.h"
#include "ui/tray/BellPanelContent.h"
#include "ui/tray/TrayCommand.h"

#include <QCoreApplication>

namespace tavrin {

TavrinApplication::TavrinApplication(QGuiApplication& application, AppEnvironment environment,
                                     TrayOrWindow::TrayHostProbe trayHost, QObject* parent)
    : QObject(parent)
    , clock_(environment.dateProvider)
    , calendarChanges_(environment.calendarChanges)
    , sleepWatching_(environment.sleepWatching)
    , fetchCalendarsAgain_(environment.fetchCalendarsAgain)
    , driver_(std::move(environment))
    , trayOrWindow_(driver_,
                    std::make_unique<BellPanelContent>(driver_, windows_, &TavrinApplication::quit),
                    windows_, &TavrinApplication::quit, std::move(trayHost), driver_.debugLogger(),
                    clock_, TrayLabelFactory::create())
    , trayHostRestarts_([this] { trayOrWindow_.trayHostRestarted(); })
    , joinShortcut_(GlobalShortcutFactory::create(), driver_.settings(), driver_.debugLogger(),
                    clock_, [this] { joinNextLesson(driver_); })
    , delegate_([this] {
        trayOrWindow_.start();
        openWelcomeUnlessCompleted();
    }) {
    delegate_.attach(application);
    registerWindowContents(windows_, *this);
    // Lessons a download brought between the minute reloads are loaded at the next tick.
    connect(calendarChanges_.get(), &CalendarChanges::changed, &driver_,
            &LessonMonitor::calendarChanged);
    if (sleepWatching_)
        sleepWatching_->watch([this] { driver_.systemWoke(); });
    // Runs on by itself: the first load, then the once-a-second tick.
    driver_.start();
}

void TavrinApplication::openWelcomeUnlessCompleted() {
    // Once per start, beside the tray or the panel's window, and never again from the panel:
    // a popup that opened it would lose the focus to it and close.
    const std::shared_ptr<AppSettings>& settings = driver_.settings();
    if (settings && !settings->hasCompletedWelcome())
        windows_.open(AppWindow::setup());
}

void TavrinApplication::reloadLessons() {
    // The teacher asked: the calendars on servers are fetched now, not at their next interval.
    if (fetchCalendarsAgain_)
        fetchCalendarsAgain_();
    // Runs on by itself; the driver publishes what it finds.
    driver_.reloadLessons();
}

void TavrinApplication::showPanel() {
    trayOrWindow_.showPanel();
}

void TavrinApplication::quit() {
    QCoreApplication::quit();
}

} // namespace tavrin
