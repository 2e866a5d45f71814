/*
 * Gathers what the settings view needs and builds the view over it. The constructor waits for one
 * load of today's lessons, so the status board is filled before makeSettingsWindow passes it on.
 * The view is given references into the parts, so keep them alive as long as the window.
 */
#include "SettingsWindow.h"

#include "calendar/sources/CalDavDiscovery.h"
#include "model/SystemDateProvider.h"
#include "platform/credentials/CalDavPasswordsFactory.h"
#include "ui/windows/settings/SettingsView.h"

#include <QCoroTask>

namespace tavrin::cli {

SettingsWindowParts::SettingsWindowParts()
    : settings(teacherSettings())
    , calendarStatus(std::make_shared<CalendarSourceStatusBoard>())
    , clock(std::make_shared<SystemDateProvider>())
    , calDav{makeCalDavPasswords(),
             std::make_shared<CalDavDiscovery>(std::make_shared<QNetworkAccessManager>())} {
    auto made = LessonSources::make(SourceOptions{}, clock, processZone(),
                                    DebugLogService::inMemoryOnly(), calendarStatus);
    // The window can still be built then, as makeSettingsWindow does not use sources.
    if (!made)
        return;
    sources = std::move(*made);
    // Fills the calendar states; a failed load is one of the states the window shows.
    QCoro::waitFor(sources->schedule->lessonsForToday());
}

std::unique_ptr<QWidget> makeSettingsWindow(SettingsWindowParts& parts) {
    return std::make_unique<SettingsView>(
        *parts.settings, [] {}, parts.windows, *parts.calendarStatus, parts.picker, *parts.clock,
        parts.calDav);
}

} // namespace tavrin::cli
