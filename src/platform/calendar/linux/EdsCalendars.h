#pragma once

#include "calendar/sources/IcsSource.h"
#include "platform/calendar/linux/EdsCalendarInfo.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {

// The enabled calendars of Evolution Data Server, read live through libecal. They live in a
// module of their own (tavrin-eds.so, made by the module's one C function below), loaded only
// where EDS's registry runs on the session bus, so that a desktop without EDS maps none of
// libecal's libraries. Lives on the GUI thread, whose GLib main context libecal answers on.
class EdsCalendars {
public:
    // What any call to EDS may take before it counts as failed.
    static constexpr std::chrono::milliseconds deadline{10000};
    // EDS's source registry on the session bus: the module is loaded once it is there.
    static inline const QString registryService =
        QStringLiteral("org.gnome.evolution.dataserver.Sources5");

    struct Hooks {
        // A log line; repeating: one that may come again and again, folded in the log.
        std::function<void(const QString& line, bool repeating)> log;
        // The calendars, or what one of them holds today, changed after they were read.
        std::function<void()> changed;
        // The first look at the registry has finished (it answered, or did not in time).
        std::function<void()> settled;
    };

    virtual ~EdsCalendars() = default;

    virtual bool isSettled() const = 0;
    // Whether the calendars come from the registry (it answered once in this run).
    virtual bool isKnown() const = 0;
    virtual const QList<EdsCalendarInfo>& calendars() const = 0;
    // The source of one of the calendars listed, the same while it is read; null for another.
    virtual std::shared_ptr<IcsSource> sourceFor(const QString& uid) = 0;
};

// The module's one exported function: the calendars, followed from now on. Its name carries
// the interface's version, so that a module of another build is not taken for this one.
using EdsCalendarsFactory = EdsCalendars* (*)(EdsCalendars::Hooks hooks);
inline constexpr const char* edsCalendarsFactoryName = "tavrin_eds_calendars_1";

} // namespace tavrin
