#pragma once

#include "model/Date.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tavrin::test {

// Sets HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR (when unset) to folders of a fresh temporary directory, and TZ to
// Europe/Berlin unless TAVRIN_TEST_KEEP_TZ is set; unsets LANGUAGE. Returns the temporary home.
QString isolateHome();
QString testHome();

// An instant from a local wall-clock time in the given zone (default: the process zone).
Date at(int year, int month, int day, int hour, int minute, double second = 0,
        const QTimeZone& zone = QTimeZone::systemTimeZone());

// True where the bootstrap has installed every tool the tests use: CI sets CI=true. A test that
// would skip for a missing tool fails there instead (TAVRIN_SKIP_FOR_MISSING_TOOL).
bool toolsAreRequired();

} // namespace tavrin::test

// Skips the test because a tool is missing, or fails it where every tool must be installed.
#define TAVRIN_SKIP_FOR_MISSING_TOOL(why)                                                          \
    do {                                                                                           \
        if (::tavrin::test::toolsAreRequired())                                                    \
            GTEST_FAIL() << why << " (CI=true: scripts/bootstrap installs it)";                    \
        GTEST_SKIP() << why;                                                                       \
    } while (false)
