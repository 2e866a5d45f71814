#pragma once

#include "settings/AppSettings.h"

#include <QTemporaryDir>
#include <memory>

namespace tavrin::cli {

// The teacher's settings, read from a private copy in folder so that nothing is written back
// to the real file (and no login item is touched).
std::shared_ptr<AppSettings> copyOfSettings(const QTemporaryDir& folder);

} // namespace tavrin::cli
