#pragma once

#include "calendar/sources/CalDavSource.h"
#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsFolderSource.h"
#include "calendar/sources/IcsReadDeadline.h"
#include "calendar/sources/IcsSource.h"
#include "calendar/sources/IcsSubscriptionSource.h"
#include "calendar/sources/IcsThreadedSource.h"
#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "sources/CalendarEventStore.h"
#include "sources/CalendarSourceStatusBoard.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QThreadPool>
#include <QTimeZone>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace tavrin {

// The calendar event store of iCalendar sources read with libical. A source is an
// absolute path (or one starting with ~/) of an .ics file or of a folder of .ics files, an
// http/https/webcal URL, or a CalDAV calendar or account (caldav://, caldavs://); anything
// else is refused with its reason (resolveCalendarLocation). A CalDAV account stands for the
// calendars found in it, each read and shown as a source of its own.
// There is no system permission: access is "full" while any source is listed and "not
// determined" otherwise, and asking for access fails with noCalendarMessage (kind noCalendar:
// sources are added in the Settings window). Unreadable sources are logged and skipped; a read
// fails only when none could be read. A new subscription still downloading counts as read, with
// no events yet. Each event names the location of its calendar.
//
// Each calendar's read (a file's or folder's, a subscription copy's parse and expansion) runs on
// a worker thread of the store's own pool, awaited against a deadline per calendar
// (IcsThreadedSource): a calendar past it fails this read with "still reading after 2 s" and the
// others' events stand. A subscription's download stays on the GUI thread, asynchronous.
class IcsCalendarEventStore final : public CalendarEventStore {
public:
    static inline const QString noCalendarMessage = QStringLiteral(
        "No calendar is connected yet. Add a calendar in Tavrin Settings to read today's "
        "lessons.");

    using SourceList = std::function<QStringList()>;

    // How long the application's reads wait for each calendar's work.
    static constexpr std::chrono::milliseconds defaultReadDeadline{2000};

    struct Options {
        IcsSubscriptionSource::Timing subscriptionTiming;
        CalDavSource::Timing calDavTiming;
        // The keyring of CalDAV passwords; without one every CalDAV server is asked without
        // credentials.
        std::shared_ptr<CalDavPasswords> calDavPasswords;
        // Holds the saved subscription copies; empty means defaultCacheFolder().
        QString cacheFolder;
        // Holds the saved objects of CalDAV calendars; empty means defaultCalDavFolder().
        QString calDavFolder;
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
        // Whether the teacher uses the calendar at a location for lessons: one that is not is
        // not read, and its state says so. Every calendar is used when empty.
        std::function<bool(const QString& location)> usedForLessons;
        // Where the state of every source is published after each read; none when absent.
        std::shared_ptr<CalendarSourceStatusBoard> statusBoard;
        // Called on the GUI thread when a subscription's background fetch brought a calendar
        // other than the one the last read answered with (or its first one), so that the owner
        // reads again before its next reload; none when empty.
        // Also called when a calendar's read that a read stopped waiting for finished with
        // events, which the next read takes.
        std::function<void()> changed;
        // How long a read waits for each calendar's read on its worker thread; none means
        // defaultReadDeadline.
        std::optional<std::chrono::milliseconds> readDeadline;
        // Makes the deadline of one calendar's wait, given its location; empty: a timer of
        // readDeadline. Tests pass deadlines they pass themselves.
        std::function<std::unique_ptr<IcsReadDeadline>(const QString& location)> makeDeadline;
        // Runs on the worker thread at the start of each calendar's read, given its location;
        // none when empty. Tests make a calendar slow with it.
        std::function<void(const QString& location)> readWork;
        // The source of a location that a calendar service of this system serves itself
        // (such as "evolution:" + a source UID), or null for any other location; none when
        // empty.
        std::function<std::shared_ptr<IcsSource>(const QString& location)> serviceSource;
        // Finishes once the calendar service of this system has said which calendars it has,
        // or that it does not run (within its own deadline), so that the first read lists
        // them; none when empty.
        std::function<QCoro::Task<void>()> serviceSettled;
        // Describes a location that a calendar service of this system serves (its kind, name,
        // account and colour) without reading it: a calendar switched off for lessons; none
        // when empty.
        std::function<void(const QString& location, CalendarSourceStatus& status)> describeService;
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

    // Every calendar read from a server fetches again at the next read (the teacher asked to
    // reload), whatever its refetch interval says.
    void refreshAtNextRead();

    // $XDG_CACHE_HOME/Tavrin/subscriptions.
    static QString defaultCacheFolder();

    // $XDG_CACHE_HOME/Tavrin/folders.
    static QString defaultFolderIndexFolder();

    // $XDG_CACHE_HOME/Tavrin/caldav.
    static QString defaultCalDavFolder();

private:
    // The locations to read: the listed ones, each CalDAV account replaced by its calendars
    // once they are found.
    QCoro::Task<QStringList> withAccountCalendars(QStringList listed, IcsWindow window);
    std::shared_ptr<IcsSource> sourceFor(const QString& location);
    std::shared_ptr<IcsSource> makeSource(const QString& location);
    // How a source's reads on worker threads wait for them.
    IcsThreadedSource::Timing threadedTiming(const QString& location) const;
    // The source that reads with `read` on a worker thread.
    std::shared_ptr<IcsSource>
    onWorkerThread(const QString& location,
                   std::function<IcsSource::Result(const IcsWindow&)> read);
    CalendarSourceStatus statusOf(const QString& location, const IcsSource* source,
                                  const IcsSource::Result& result) const;
    void log(const QString& message) const;
    // Writes the lines logged on worker threads so far, in their order.
    void writeWorkerLines() const;

    SourceList sourceList_;
    QTimeZone localZone_;
    std::shared_ptr<const DateProviding> clock_;
    std::shared_ptr<DebugLogService> logger_;
    Options options_;
    std::shared_ptr<QNetworkAccessManager> network();

    std::shared_ptr<QNetworkAccessManager> network_;
    QHash<QString, std::shared_ptr<IcsSource>> sources_;
    QList<std::pair<QString, QString>> lastSkipped_;
    // What the sources log from a worker thread is handed to this thread through it.
    std::unique_ptr<QObject> logContext_ = std::make_unique<QObject>();
    mutable std::mutex workerLinesMutex_;
    mutable QStringList workerLines_;
    // Last: destroyed first, it waits for the reads still running, which log through the store.
    QThreadPool readers_;
};

} // namespace tavrin
