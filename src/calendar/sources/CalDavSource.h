#pragma once

#include "calendar/ics/IcsCalendarCopy.h"
#include "calendar/sources/CalDavAddress.h"
#include "calendar/sources/CalDavCollection.h"
#include "calendar/sources/IcsSource.h"
#include "calendar/sources/IcsThreadedSource.h"
#include "model/DateProviding.h"
#include "monitoring/CalDavAccountFinding.h"
#include "monitoring/CalDavPasswords.h"
#include "sources/OutsideInputLimits.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <memory>
#include <mutex>

namespace tavrin {

// One "caldav://" or "caldavs://" location: a calendar collection, whose events in the window
// are read from the server (CalDavCollection), or an account (the server's root or a
// principal), whose calendars CalDavDiscovery finds and the store then reads as sources of
// their own (calendarsWithin). Which one it is, the server's first answer says.
//
// Refreshed once per refresh interval whatever the reload rate, and at the next read after
// refreshAtNextRead(), within the bounds of BoundedHttpFetch; a read never waits for the
// network (unless the timing says to, for a one-shot command): it answers with the last good
// objects for its window while the refresh runs in the background. The password is asked of
// `passwords` before each refresh, by the account's key, and lives only in that refresh's
// requests; without one the server is asked without credentials, and a keyring that cannot be
// reached is said in the log once. A refresh that fails keeps the last good objects, which
// reads still answer with, naming the failure beside them (describe()). A refresh that brought
// other objects, or other calendars of an account, or that changed the failure, says so with
// changed. The objects of the
// last good refresh are also saved under the copy folder, one file per calendar for the day
// read, so that the first read after a start answers with them at once, even offline.
//
// The objects are parsed and expanded on worker threads of `pool` only (IcsThreadedSource),
// against the read's deadline.
class CalDavSource final : public QObject, public IcsSource {
    Q_OBJECT

public:
    struct Timing {
        // Silence that ends a request, and the longest one request may take in all.
        std::chrono::milliseconds timeout{20000};
        std::chrono::milliseconds deadline{60000};
        double refreshInterval = 300;
        qint64 maximumBytes = limits::calendarBytes;
        // Reads wait for a refresh under way (bounded by the deadlines).
        bool waitForFetch = false;
    };

    CalDavSource(CalDavAddress address, std::shared_ptr<QNetworkAccessManager> network,
                 std::shared_ptr<CalDavPasswords> passwords,
                 std::shared_ptr<const DateProviding> clock, Timing timing, QString copyFolder,
                 Log log, QThreadPool& pool, IcsThreadedSource::Timing reading = {});

    QCoro::Task<Result> events(IcsWindow window) override;
    QCoro::Task<std::optional<QStringList>> calendarsWithin(IcsWindow window) override;
    void refreshAtNextRead() override { refreshAtNextRead_ = true; }
    std::optional<Date> lastGoodFetch() const override { return lastGoodFetch_; }
    bool isFetching() const override { return refreshing_; }
    bool awaitsFirstCopy() const override;
    std::optional<QString> ownName() const override;
    void describe(CalendarSourceStatus& status) const override;

signals:
    // Just before refreshed, for a refresh that brought other objects or calendars, or that
    // changed the calendar's failure (it fails now, fails otherwise, or was read again).
    void changed();
    void refreshed();

private:
    enum class Role { unknown, calendar, account };

    // What the worker threads read: the objects' text for a span, and its parsed copy; under
    // `mutex`, never held long on this thread.
    struct Shared {
        std::mutex mutex;
        QByteArray text;
        std::optional<std::pair<Date, Date>> span;
        IcsCalendarCopy copy;
        bool savedCopyTried = false;
    };
    static Result readShared(Shared& shared, const QString& savedPrefix, qint64 maximumBytes,
                             const IcsWindow& window, const Log& log);
    // The saved copy of the day a window starts on: the prefix, then the day.
    static QString savedCopyPath(const QString& prefix, const IcsWindow& window);
    void keep(const QByteArray& text, const IcsWindow& window) const;

    bool isDue(const IcsWindow& window) const;
    bool hasObjectsFor(const IcsWindow& window) const;
    void startRefresh(const IcsWindow& window);
    QCoro::Task<void> refresh(IcsWindow window);
    QCoro::Task<CalDavClient> client();
    // Whether the refresh brought other objects or calendars; or why it failed.
    std::expected<bool, QString> takeCollection(CalDavCollection::Refreshed refreshed,
                                                const IcsWindow& window);
    bool takeCalendars(const QList<CalDavAccountFinding::Calendar>& calendars);
    void finishRefresh(const std::expected<bool, QString>& outcome);
    QString shownLocation() const;

    CalDavAddress address_;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<CalDavPasswords> passwords_;
    std::shared_ptr<const DateProviding> clock_;
    Timing timing_;
    QString copyFolder_;
    // The copy folder and the calendar's name in it; empty without a copy folder.
    QString savedPrefix_;
    Log log_;
    Role role_ = Role::unknown;
    CalDavCollection collection_;
    std::optional<QStringList> calendars_;
    std::optional<IcsWindow> asked_;
    bool refreshing_ = false;
    bool refreshAtNextRead_ = false;
    bool keyringNoted_ = false;
    std::optional<Date> lastRefresh_;
    std::optional<Date> lastGoodFetch_;
    QString lastError_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unique_ptr<IcsThreadedSource> reader_;
};

} // namespace tavrin
