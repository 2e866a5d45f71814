#pragma once

#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsFolderSource.h"
#include "calendar/sources/IcsSource.h"
#include "calendar/sources/IcsSubscriptionSource.h"
#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "sources/CalendarEventStore.h"
#include "sources/CalendarSourceStatusBoard.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <memory>

namespace tavrin {

// The calendar event store of iCalendar sources read with libical. A source is an
// absolute path (or one starting with ~/) of an .ics file or of a folder of .ics files, or an
// http/https/webcal URL; anything else is refused with its reason (resolveCalendarLocation).
// There is no system permission: access is "full" while any source is listed and "not
// determined" otherwise, and asking for access fails with noCalendarMessage (kind noCalendar:
// sources are added in the Settings window). Unreadable sources are logged and skipped; a read
// fails only when none could be read.
class IcsCalendarEventStore final : public CalendarEventStore {
public:
    static inline const QString noCalendarMessage = QStringLiteral(
        "No calendar is connected yet. Add a calendar in Tavrin Settings to read today's "
        "lessons.");

    using SourceList = std::function<QStringList()>;

    struct Options {
        IcsSubscriptionSource::Timing subscriptionTiming;
        // Holds the saved subscription copies; empty means defaultCacheFolder().
        QString cacheFolder;
        // Holds the indexes of calendar folders; empty means defaultFolderIndexFolder().
        QString folderIndexFolder;
        // The clock files are stamped with; empty means IcsFileStamp::systemClock.
        IcsFileStamp::Clock fileClock;
        // Starts the watch that sees files written in place between reads of a folder; none
        // when empty (see IcsFolderSource).
        FolderWatchFactory watchFolder;
        // The name the desktop gave a calendar it keeps itself (shown with the kind "local"),
        // or nothing for any other location; none when empty.
        std::function<std::optional<QString>(const QString& location)> desktopCalendarName;
        // Where the state of every source is published after each read; none when absent.
        std::shared_ptr<CalendarSourceStatusBoard> statusBoard;
        // Called on the GUI thread when a subscription's background fetch brought a calendar
        // other than the one the last read answered with (or its first one), so that the owner
        // reads again before its next reload; none when empty.
        std::function<void()> changed;
        // The source of a location that a calendar service of this system serves itself
        // (such as "evolution:" + a source UID), or null for any other location; none when
        // empty.
        std::function<std::shared_ptr<IcsSource>(const QString& location)> serviceSource;
        // Finishes once the calendar service of this system has said which calendars it has,
        // or that it does not run (within its own deadline), so that the first read lists
        // them; none when empty.
        std::function<QCoro::Task<void>()> serviceSettled;
    };

    // sources is asked on every call, so a changed setting counts at the next read. Floating
    // times and dates are read in localZone.
    IcsCalendarEventStore(SourceList sources, QTimeZone localZone,
                          std::shared_ptr<const DateProviding> clock,
                          std::shared_ptr<DebugLogService> logger, Options options = {});

    AuthorizationStatus authorizationStatus() const override;
    QCoro::Task<std::expected<void, Error>> requestFullAccess() override;
    QCoro::Task<EventsResult> events(Date start, Date end) override;

    // The sources the last read left out, each with why, in their listed order.
    const QList<std::pair<QString, QString>>& lastSkipped() const { return lastSkipped_; }

    // Subscription downloads begun and not finished yet, so a simulation can let them finish
    // between ticks.
    int fetchesUnderWay() const;

    // $XDG_CACHE_HOME/Tavrin/subscriptions.
    static QString defaultCacheFolder();

    // $XDG_CACHE_HOME/Tavrin/folders.
    static QString defaultFolderIndexFolder();

private:
    std::shared_ptr<IcsSource> sourceFor(const QString& location);
    std::shared_ptr<IcsSource> makeSource(const QString& location);
    CalendarSourceStatus statusOf(const QString& location, const IcsSource& source,
                                  const IcsSource::Result& result) const;
    void log(const QString& message) const;

    SourceList sourceList_;
    QTimeZone localZone_;
    std::shared_ptr<const DateProviding> clock_;
    std::shared_ptr<DebugLogService> logger_;
    Options options_;
    std::shared_ptr<QNetworkAccessManager> network_;
    QHash<QString, std::shared_ptr<IcsSource>> sources_;
    QList<std::pair<QString, QString>> lastSkipped_;
};

} // namespace tavrin
