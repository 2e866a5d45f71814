#pragma once

#include "calendar/sources/IcsSource.h"
#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"

#include "sources/CalendarSourceStatus.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>

namespace tavrin {

// The calendars the desktop keeps itself, followed while Tavrin runs. On Linux: the enabled
// calendars of Evolution Data Server (GNOME Calendar, Evolution and GNOME Online Accounts keep
// theirs there), read live through its client library (in a module loaded then), where its
// registry runs on the session bus; elsewhere EDS's local calendar files, read as files.
// Lives on the GUI thread.
class DesktopCalendarService {
public:
    // changed is called on the GUI thread when the calendars, or what one of them holds
    // today, changed after they were read, so the owner reads again; none when empty.
    DesktopCalendarService(std::shared_ptr<DebugLogService> logger,
                           std::shared_ptr<const DateProviding> clock,
                           std::function<void()> changed);
    ~DesktopCalendarService();
    DesktopCalendarService(const DesktopCalendarService&) = delete;
    DesktopCalendarService& operator=(const DesktopCalendarService&) = delete;

    // The configured sources followed by the desktop's calendars, without repeats: what the
    // application reads ("evolution:" + a source UID for each calendar of the service).
    QStringList sourcesWith(const QStringList& configured) const;

    // Finishes once the service has said which calendars it has, or that it does not run.
    QCoro::Task<void> settled();

    // The source of one of the service's locations, or null for any other location.
    std::shared_ptr<IcsSource> sourceFor(const QString& location);

    // Fills in the kind, name, account and colour of one of the service's calendars, as its
    // registry knows them, without reading it; any other location is left as it is.
    void describe(const QString& location, CalendarSourceStatus& status) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tavrin
