#pragma once

#include "settings/SettingsFileGuard.h"

namespace tavrin::cli {

// Call right after the application object is made: names the application as the tray app is
// named (so the same settings and folders are found) and guards the settings file, saying on
// stderr when it was set aside. Keep the guard for the whole run.
SettingsFileGuard setUpCliApplication();

} // namespace tavrin::cli
