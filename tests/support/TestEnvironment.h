#pragma once

#include "model/Date.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tavrin::test {

// Sets HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR (when unset) to folders of a fresh temporary directory, and TZ to
// Europe/Berlin unless TAVRIN_TEST_KEEP_TZ is set. Returns the temporary home.
QString isolateHome();
QString testHome();

// An instant from a local wall-clock time in the given zone (default: the process zone).
Date at(int year, int month, int day, int hour, int minute, double second = 0,
        const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace tavrin::test
