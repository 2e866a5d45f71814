#pragma once

#include "calendar/ics/IcsCalendarCopy.h"
#include "calendar/sources/IcsSource.h"
#include "platform/calendar/linux/EdsCalendarInfo.h"
#include "platform/calendar/linux/EdsCalendars.h"
#include "platform/calendar/linux/eds/EdsWindowObjects.h"

#include "platform/calendar/linux/eds/LibEcal.h"
#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// One calendar of Evolution Data Server, read live through its ECalClient on the GLib loop
// that Qt's event dispatcher runs: a view of the objects that occur in the window (widened by
// a day each side, as the service reads floating times in a zone of its own), every component
// of a series that occurs in it, and the zones they name, kept as EdsWindowObjects and read by
// the iCalendar engine. The view's signals keep the window up to date, so a read of an
// unchanged window costs nothing; a new window starts a new view.
//
// Every call is asynchronous; whatever is asked and not answered within the deadline fails
// the calendar ("timed out"), and so does a calendar service that stops: the calendar then
// answers with its last good events for the same window, names the failure (describe()), and
// connects again after a pause that doubles up to a minute, or at once on reconnect().
class EdsCalendarSource final : public QObject, public IcsSource {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds deadline = EdsCalendars::deadline;

    // Where the calendar writes what it notices; repeating: a line that may come again and
    // again (a failure while the service stays away), folded in the log.
    using Log = std::function<void(const QString& message, bool repeating)>;

    // source is referenced while the calendar lives. changed is called on the GUI thread when
    // the calendar's window changed after it was read (or it came back), so its owner reads
    // again; none when empty.
    EdsCalendarSource(ESource* source, EdsCalendarInfo info, Log log,
                      std::function<void()> changed);
    ~EdsCalendarSource() override;

    QCoro::Task<Result> events(IcsWindow window) override;
    void describe(CalendarSourceStatus& status) const override;

    // The registry described the calendar again (a new name or colour, or the registry came
    // back with a new source object).
    void update(ESource* source, EdsCalendarInfo info);
    // Connects again now when the calendar has failed.
    void reconnect();

    const EdsCalendarInfo& info() const { return info_; }

signals:
    // The calendar has its window, or failed.
    void settled();

private:
    enum class State { idle, connecting, populating, ready, failed };
    struct Call;

    void start();
    void startView();
    void stopView();
    void teardown();
    void fail(const QString& reason);
    void began();
    void ended();
    void take(const QByteArray& component, const QString& uid);
    void readSeries(const QString& uid);
    void askZones(const QByteArray& component);
    void logLine(const QString& message, bool repeating = false) const;
    Call* call();

    static void connected(GObject* object, GAsyncResult* result, gpointer data);
    static void viewMade(GObject* object, GAsyncResult* result, gpointer data);
    static void seriesRead(GObject* object, GAsyncResult* result, gpointer data);
    static void zoneRead(GObject* object, GAsyncResult* result, gpointer data);
    static void objectsAdded(ECalClientView* view, const GSList* objects, gpointer data);
    static void objectsRemoved(ECalClientView* view, const GSList* ids, gpointer data);
    static void complete(ECalClientView* view, const GError* error, gpointer data);
    static void backendDied(EClient* client, gpointer data);

    ESource* source_ = nullptr;
    EdsCalendarInfo info_;
    Log log_;
    std::function<void()> changed_;
    State state_ = State::idle;
    QString failure_;
    // Numbers the attempts, so that an answer to an abandoned one is ignored.
    quint64 attempt_ = 0;
    GCancellable* cancellable_ = nullptr;
    ECalClient* client_ = nullptr;
    ECalClientView* view_ = nullptr;
    std::optional<IcsWindow> window_;
    EdsWindowObjects objects_;
    QSet<QString> seriesReading_;
    // Calls under way (the view's first population counts as one), and the deadline they share.
    int pending_ = 0;
    QTimer deadline_;
    QTimer retry_;
    std::chrono::milliseconds retryPause_{2000};
    // Whether the objects changed since the copy last read them; and the window of its good read.
    bool dirty_ = true;
    IcsCalendarCopy copy_;
    std::optional<IcsWindow> goodWindow_;
    // Whether the calendar failed since its window was last read.
    bool afterFailure_ = false;
};

} // namespace tavrin
