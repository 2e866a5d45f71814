#pragma once

#include <QString>

namespace tavrin {

// One enabled calendar of Evolution Data Server as its source registry describes it.
struct EdsCalendarInfo {
    QString uid;
    QString name;
    // "Google · anna@example.com", from the account (collection) the calendar belongs to;
    // empty for a calendar on this computer.
    QString account;
    // "#rrggbb", or empty.
    QString colour;
    // The backend that serves it: "local", "caldav", "google", "ews", "webcal", ...
    QString backend;

    bool operator==(const EdsCalendarInfo&) const = default;
};

} // namespace tavrin
