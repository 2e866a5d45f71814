#pragma once

#include "CliSources.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "ui/common/WindowOpening.h"
#include "ui/windows/settings/CalDavServices.h"
#include "ui/windows/settings/CalendarSourcePicking.h"

#include <QWidget>
#include <memory>

namespace tavrin::cli {

// What the settings window of `tavrin-cli window settings` stands on, for as long as the
// command runs: the teacher's settings read without writing, and the calendar states of one
// load of today's lessons from the configured calendars (logged to a throwaway log).
struct SettingsWindowParts {
    SettingsWindowParts();

    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<CalendarSourceStatusBoard> calendarStatus;
    std::shared_ptr<const DateProviding> clock;
    std::optional<LessonSources> sources;
    // The desktop's keyring and the finder of an account's calendars, as the application gives
    // them: the window shows "Add CalDAV Account…", and "Give Password…" beside a calendar whose
    // server wants one. Nothing here clicks them.
    CalDavServices calDav;

    // Opens nothing: a rendering has no other windows.
    struct NoWindows final : WindowOpening {
        void open(const AppWindow&) override {}
    } windows;
    // Asks nothing: a rendering has no dialogs.
    struct NoPicker final : CalendarSourcePicking {
        std::optional<QString> pickCalendarFile(QWidget*) override { return std::nullopt; }
        std::optional<QString> pickCalendarFolder(QWidget*) override { return std::nullopt; }
        std::optional<QString> askSubscriptionAddress(QWidget*) override { return std::nullopt; }
    } picker;
};

// The real settings view over parts.
std::unique_ptr<QWidget> makeSettingsWindow(SettingsWindowParts& parts);

} // namespace tavrin::cli
