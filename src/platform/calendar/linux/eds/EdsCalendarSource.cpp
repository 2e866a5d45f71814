/*
 * Keeps one calendar's window of events current over asynchronous service calls and serves reads
 * from a parsed copy. A read starts the connection when idle; connected() leads to startView(),
 * and viewMade() hooks up the signals that bring objects in. Recurring events and time zones need
 * further calls, so began() and ended() count what is under way and the calendar turns ready when
 * the count returns to zero. Each asynchronous call carries the attempt number it was made under,
 * and an answer from an older attempt is dropped. fail() releases the connection, wakes waiting
 * readers and schedules the next start().
 */
#include "platform/calendar/linux/eds/EdsCalendarSource.h"

#include "diagnostics/DebugLogService.h"
#include "sources/OutsideInputLimits.h"

#include <QCoroSignal>
#include <QPointer>
#include <algorithm>

namespace tavrin {

namespace {

constexpr std::chrono::milliseconds longestRetryPause{60000};
// The service reads floating times and dates in a zone of its own: the view asks for a day
// more on each side, and the engine keeps what lies in the window.
constexpr int widenedSeconds = 24 * 60 * 60;

// The fallback text stands in when there is no error or its message is empty, so a failure is not
// logged or shown without a reason.
QString reasonOf(const GError* error, const char* fallback) {
    if (error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return QStringLiteral("timed out");
    if (error && error->message && *error->message)
        return QString::fromUtf8(error->message);
    return QString::fromUtf8(fallback);
}

QByteArray serviceTime(Date instant) {
    return instant.toQDateTime().toUTC().toString(QStringLiteral("yyyyMMddTHHmmssZ")).toLatin1();
}

// The library allocates the string, so it is copied and freed here; the result stays valid after
// the component is released.
QByteArray textOf(ICalComponent* component) {
    gchar* text = i_cal_component_as_ical_string(component);
    QByteArray copy(text ? text : "");
    g_free(text);
    return copy;
}

} // namespace

// What an asynchronous call needs to find its calendar when it answers: nothing, when the
// calendar is gone or the answer belongs to an abandoned attempt.
struct EdsCalendarSource::Call {
    QPointer<EdsCalendarSource> self;
    // The value of attempt_ when the call was made. start(), startView() and teardown() move
    // attempt_ on, which makes live() return null for everything asked before.
    quint64 attempt;
    // Set for a series read only, so that seriesRead() knows whose components to replace.
    QString uid;
    // Set for a zone read only, so that zoneRead() can file the answer under the ID that was asked
    // for.
    QByteArray tzid;

    // The calendar the answer is for, or null.
    EdsCalendarSource* live() const {
        return self && self->attempt_ == attempt ? self.data() : nullptr;
    }
};

// Takes its own reference on source, released in the destructor or when update() swaps it. Nothing
// connects here: the first events() call does.
EdsCalendarSource::EdsCalendarSource(ESource* source, EdsCalendarInfo info, Log log,
                                     std::function<void()> changed)
    : source_(E_SOURCE(g_object_ref(source)))
    , info_(std::move(info))
    , log_(std::move(log))
    , changed_(std::move(changed)) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(deadline);
    // One timer covers all calls under way: it starts when the first begins and stops when the
    // last ends, so a stalled call fails the whole calendar.
    connect(&deadline_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("Evolution Data Server did not answer within %1 seconds")
                 .arg(deadline.count() / 1000));
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &EdsCalendarSource::start);
}

EdsCalendarSource::~EdsCalendarSource() {
    // The signal handlers hold a plain pointer to this object, so they must be disconnected before
    // it goes. Calls still under way hold a QPointer and find it null when they answer.
    teardown();
    // The store drops a calendar no longer listed (disabled, removed).
    logLine(QStringLiteral("evolution calendar closed name=%1")
                .arg(DebugLogService::quoted(info_.name)));
    g_object_unref(source_);
}

// The callback given the Call owns it and frees it through a unique_ptr, also when the answer is
// out of date. Call this after attempt_ was moved on, or the answer will be ignored.
EdsCalendarSource::Call* EdsCalendarSource::call() {
    return new Call{this, attempt_, {}, {}};
}

void EdsCalendarSource::update(ESource* source, EdsCalendarInfo info) {
    // An open client keeps running on the source it was made from; the new one serves the next
    // start(). The new reference is taken before the old one is let go.
    if (source != source_) {
        g_object_ref(source);
        g_object_unref(source_);
        source_ = E_SOURCE(source);
    }
    info_ = std::move(info);
}

void EdsCalendarSource::reconnect() {
    if (state_ != State::failed)
        return;
    // Without this the pending retry would fire later and tear down the connection just begun.
    retry_.stop();
    start();
}

QCoro::Task<IcsSource::Result> EdsCalendarSource::events(IcsWindow window) {
    // While connecting or failed it is enough to store the window, since connected() starts the
    // view from window_. With a view already there, a new one must replace it.
    if (window_ != window) {
        window_ = window;
        if (state_ == State::populating || state_ == State::ready)
            startView();
    }
    if (state_ == State::idle)
        start();
    // A single wait for success or failure alike, so state_ is looked at again afterwards.
    // Connecting and populating each get a deadline of their own, so the wait can run out first;
    // the read then answers with the last failure or "not read yet".
    if (state_ == State::connecting || state_ == State::populating)
        co_await qCoro(this, &EdsCalendarSource::settled, deadline + std::chrono::seconds(1));
    const auto log = [this](const QString& message) { logLine(message, true); };
    if (state_ == State::ready) {
        if (dirty_) {
            // Cleared before the parse, so the same text is not parsed again on the next read; the
            // next change from the service sets it again.
            dirty_ = false;
            const QByteArray text = objects_.text();
            // The same bound as a calendar file's: a larger window is left as it was.
            auto read = text.size() > limits::calendarBytes
                            ? IcsSource::Result(
                                  std::unexpected(QStringLiteral("too large (more than %1 MB)")
                                                      .arg(limits::calendarBytes / (1024 * 1024))))
                            : copy_.offer(text, window, log);
            if (read) {
                goodWindow_ = window;
                co_return read;
            }
            // Text that does not read keeps the last good copy, as a file's does.
            logLine(QStringLiteral("evolution calendar unreadable name=%1 reason=%2")
                        .arg(DebugLogService::quoted(info_.name),
                             DebugLogService::quoted(read.error())),
                    true);
            if (!copy_.hasGoodCopy())
                co_return read;
        }
        // Reached with unchanged objects, or with new text that did not read: the events come from
        // the copy already held.
        if (auto kept = copy_.events(window, log)) {
            goodWindow_ = window;
            co_return *kept;
        }
    }
    // The kept copy was built from objects of one window only, so after a failure it answers for
    // that window and no other.
    if (state_ == State::failed && goodWindow_ == window) {
        if (auto kept = copy_.events(window, log))
            co_return *kept;
    }
    co_return std::unexpected(failure_.isEmpty() ? QStringLiteral("not read yet") : failure_);
}

void EdsCalendarSource::describe(CalendarSourceStatus& status) const {
    status.kind = CalendarSourceStatus::Kind::evolution;
    status.name = info_.name;
    status.account = info_.account;
    status.colour = info_.colour;
    // A failure the caller has already filled in takes precedence over the connection's own.
    if (status.failure.isEmpty() && state_ == State::failed)
        status.failure = failure_;
}

void EdsCalendarSource::start() {
    // teardown() leaves the state idle, so connecting is set after it, and the new cancellable is
    // made once the old one is released.
    teardown();
    ++attempt_;
    state_ = State::connecting;
    cancellable_ = g_cancellable_new();
    began();
    e_cal_client_connect(source_, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                         static_cast<guint32>(deadline.count() / 1000), cancellable_,
                         &EdsCalendarSource::connected, call());
}

void EdsCalendarSource::connected(GObject*, GAsyncResult* result, gpointer data) {
    // Frees the Call on every path out of the callback.
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    // The finish call comes before the check for a live calendar because it hands over a reference
    // to the client, which an abandoned attempt must still release.
    EClient* client = e_cal_client_connect_finish(result, &error);
    EdsCalendarSource* self = call->live();
    if (!self) {
        if (client)
            g_object_unref(client);
        g_clear_error(&error);
        return;
    }
    // Ends the connect call while the state is still connecting, so ended() only stops the
    // deadline and announces nothing. startView() then starts a fresh deadline.
    self->ended();
    if (!client) {
        self->fail(reasonOf(error, "could not connect"));
        g_clear_error(&error);
        return;
    }
    self->client_ = E_CAL_CLIENT(client);
    g_signal_connect(client, "backend-died", G_CALLBACK(&EdsCalendarSource::backendDied), self);
    self->startView();
}

void EdsCalendarSource::startView() {
    stopView();
    // What the last view still has under way belongs to its window.
    ++attempt_;
    // Calls of the old view are not cancelled here, but their callbacks return before ended() once
    // attempt_ has moved on. The count therefore starts again from zero.
    pending_ = 0;
    deadline_.stop();
    state_ = State::populating;
    // Only the components go; zones already read are kept for the new window.
    objects_.clear();
    seriesReading_.clear();
    dirty_ = true;
    if (!window_) {
        // Nothing asked yet: the view starts with the first read.
        state_ = State::ready;
        return;
    }
    // Asks for every object that occurs in the widened window, in UTC. A window from 10 March
    // 00:00 to 17 March 00:00 UTC asks for 9 March 00:00 to 18 March 00:00.
    const QByteArray query = "(occur-in-time-range? (make-time \"" +
                             serviceTime(window_->start - widenedSeconds) + "\") (make-time \"" +
                             serviceTime(window_->end + widenedSeconds) + "\"))";
    began();
    e_cal_client_get_view(client_, query.constData(), cancellable_, &EdsCalendarSource::viewMade,
                          call());
}

void EdsCalendarSource::viewMade(GObject* object, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    ECalClientView* view = nullptr;
    const bool made = e_cal_client_get_view_finish(E_CAL_CLIENT(object), result, &view, &error);
    EdsCalendarSource* self = call->live();
    if (!self || !made) {
        if (view)
            g_object_unref(view);
        if (self) {
            self->ended();
            self->fail(reasonOf(error, "could not read the calendar"));
        }
        g_clear_error(&error);
        return;
    }
    self->view_ = view;
    // The handlers are connected before the view is started, so that no object of its first
    // population is missed. They carry a plain pointer, which stopView() disconnects.
    g_signal_connect(view, "objects-added", G_CALLBACK(&EdsCalendarSource::objectsAdded), self);
    g_signal_connect(view, "objects-modified", G_CALLBACK(&EdsCalendarSource::objectsAdded), self);
    g_signal_connect(view, "objects-removed", G_CALLBACK(&EdsCalendarSource::objectsRemoved), self);
    g_signal_connect(view, "complete", G_CALLBACK(&EdsCalendarSource::complete), self);
    // The view's population takes the place of the call that made it. Starting it is the one
    // call that waits: the factory that made the view just answered, and starting only sets
    // the view running (its population comes through the signals).
    e_cal_client_view_start(view, &error);
    if (error) {
        self->fail(reasonOf(error, "could not watch the calendar"));
        g_clear_error(&error);
    }
}

void EdsCalendarSource::objectsAdded(ECalClientView*, const GSList* objects, gpointer data) {
    auto* self = static_cast<EdsCalendarSource*>(data);
    for (const GSList* item = objects; item; item = item->next) {
        auto* component = static_cast<ICalComponent*>(item->data);
        const char* uid = i_cal_component_get_uid(component);
        if (uid)
            self->take(textOf(component), QString::fromUtf8(uid));
    }
    self->dirty_ = true;
    // This pair runs the check in ended() without a call of its own. On a ready calendar with
    // nothing under way the count goes 0, 1, 0 and the change is announced. With a series or zone
    // read pending, or during the first population, it falls back to its former value and the
    // announcement waits.
    self->began();
    self->ended();
}

void EdsCalendarSource::objectsRemoved(ECalClientView*, const GSList* ids, gpointer data) {
    auto* self = static_cast<EdsCalendarSource*>(data);
    for (const GSList* item = ids; item; item = item->next) {
        const auto* id = static_cast<const ECalComponentId*>(item->data);
        const QString uid = QString::fromUtf8(e_cal_component_id_get_uid(id));
        const char* rid = e_cal_component_id_get_rid(id);
        // A recurrence ID means that one occurrence was taken out of a series, so the rest is read
        // again. Without one the whole UID leaves the window.
        if (rid && *rid && self->objects_.holds(uid))
            self->readSeries(uid);
        else
            self->objects_.remove(uid);
    }
    self->dirty_ = true;
    self->began();
    self->ended();
}

void EdsCalendarSource::complete(ECalClientView*, const GError* error, gpointer data) {
    auto* self = static_cast<EdsCalendarSource*>(data);
    // Only the first population is counted in pending_. A later completion would otherwise take
    // away the count of some other call.
    if (self->state_ != State::populating)
        return;
    // Ends the count that startView() began. The state stays populating while series or zone reads
    // from the population are still out.
    self->ended();
    if (error)
        self->fail(reasonOf(error, "could not read the calendar"));
}

void EdsCalendarSource::backendDied(EClient*, gpointer data) {
    static_cast<EdsCalendarSource*>(data)->fail(QStringLiteral("the calendar service stopped"));
}

void EdsCalendarSource::take(const QByteArray& component, const QString& uid) {
    askZones(component);
    // A recurring event may arrive as one component of several, so all of them are fetched by UID.
    // The second test covers a plain component for a UID held as a series: storing it directly
    // would mix up what belongs to the series before the service is asked.
    if (EdsWindowObjects::isPartOfSeries(component) || objects_.isSeries(uid)) {
        readSeries(uid);
        return;
    }
    objects_.setComponents(uid, {component});
}

void EdsCalendarSource::readSeries(const QString& uid) {
    // Several components of one series in the same signal lead to one read: 30 moved occurrences
    // of a UID make one call, not 30.
    if (seriesReading_.contains(uid))
        return;
    seriesReading_.insert(uid);
    Call* call = this->call();
    call->uid = uid;
    began();
    e_cal_client_get_objects_for_uid(client_, uid.toUtf8().constData(), cancellable_,
                                     &EdsCalendarSource::seriesRead, call);
}

void EdsCalendarSource::seriesRead(GObject* object, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    GSList* components = nullptr;
    const bool read =
        e_cal_client_get_objects_for_uid_finish(E_CAL_CLIENT(object), result, &components, &error);
    EdsCalendarSource* self = call->live();
    if (self) {
        // Taken out first, so that a later change to the same UID can start a new read.
        self->seriesReading_.remove(call->uid);
        QList<QByteArray> texts;
        for (const GSList* item = components; item; item = item->next) {
            ICalComponent* component =
                e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(item->data));
            texts.append(textOf(component));
            // Zone calls begin before this read ends, so the count cannot touch zero in between
            // and announce a window whose zones are still missing.
            self->askZones(texts.back());
        }
        // A series removed meanwhile is no longer found: it leaves the window.
        if (read || g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
            self->objects_.setComponents(call->uid, std::move(texts));
        self->dirty_ = true;
        self->ended();
        if (!read && error &&
            !g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
            self->fail(reasonOf(error, "could not read a recurring event"));
    }
    // The list and its components belong to this callback, also for an abandoned attempt; the
    // texts stored above are copies.
    g_slist_free_full(components, g_object_unref);
    g_clear_error(&error);
}

void EdsCalendarSource::askZones(const QByteArray& component) {
    for (const QByteArray& tzid : objects_.unknownZones(component)) {
        // Marked before the answer arrives, so the next component naming this zone does not ask
        // for it again.
        objects_.markZoneAsked(tzid);
        Call* call = this->call();
        call->tzid = tzid;
        began();
        e_cal_client_get_timezone(client_, tzid.constData(), cancellable_,
                                  &EdsCalendarSource::zoneRead, call);
    }
}

void EdsCalendarSource::zoneRead(GObject* object, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    ICalTimezone* zone = nullptr; // owned by the client
    e_cal_client_get_timezone_finish(E_CAL_CLIENT(object), result, &zone, &error);
    EdsCalendarSource* self = call->live();
    if (self) {
        QByteArray text;
        if (zone) {
            if (ICalComponent* component = i_cal_timezone_get_component(zone)) {
                text = textOf(component);
                // The component comes with a reference of its own, unlike the zone, and must be
                // released here.
                g_object_unref(component);
            }
        }
        // A zone the service does not have is read by its ID (a zone name the engine knows).
        self->objects_.addZone(call->tzid, std::move(text));
        self->dirty_ = true;
        // A zone that could not be read does not fail the calendar; the call simply counts as
        // answered.
        self->ended();
    }
    g_clear_error(&error);
}

// Only the step from zero starts the deadline, so further calls do not extend it: a call made 5
// seconds after the first has 5 seconds less.
void EdsCalendarSource::began() {
    if (pending_++ == 0)
        deadline_.start();
}

// Nothing happens until the last call ends. For example, a population counts 1 and a recurring
// event in it raises that to 2; complete() brings it to 1, and seriesRead() to 0, which makes the
// calendar ready.
void EdsCalendarSource::ended() {
    if (pending_ > 0 && --pending_ > 0)
        return;
    deadline_.stop();
    if (state_ != State::populating && state_ != State::ready)
        return;
    const bool first = state_ == State::populating;
    // The state is set before settled() is emitted, because the readers it wakes decide by state_
    // what to return.
    state_ = State::ready;
    retryPause_ = std::chrono::milliseconds(2000);
    if (first) {
        logLine(QStringLiteral("evolution calendar read name=%1 objects=%2")
                    .arg(DebugLogService::quoted(info_.name))
                    .arg(objects_.uidCount()));
        emit settled();
    } else {
        logLine(QStringLiteral("evolution calendar changed name=%1 objects=%2")
                    .arg(DebugLogService::quoted(info_.name))
                    .arg(objects_.uidCount()));
    }
    // A change once read, or the window read again after a failure: the owner reads again.
    const bool announce = !first || afterFailure_;
    afterFailure_ = false;
    if (announce && changed_)
        changed_();
}

void EdsCalendarSource::fail(const QString& reason) {
    // A second failure report must not restart the retry timer or double the pause again.
    if (state_ == State::failed)
        return;
    teardown();
    // teardown() sets idle, so this has to follow it, and it comes before settled() so that
    // waiting readers see the failure.
    state_ = State::failed;
    failure_ = reason;
    afterFailure_ = true;
    logLine(QStringLiteral("evolution calendar failed name=%1 reason=%2 retry=%3s")
                .arg(DebugLogService::quoted(info_.name), DebugLogService::quoted(reason))
                .arg(retryPause_.count() / 1000),
            true);
    retry_.start(retryPause_);
    // While ended() does not reach ready in between, the pauses run 2, 4, 8, 16, 32 and then 60
    // seconds, as 64 is cut to the limit.
    retryPause_ = std::min(retryPause_ * 2, longestRetryPause);
    emit settled();
    if (changed_)
        changed_();
}

void EdsCalendarSource::stopView() {
    if (!view_)
        return;
    // Others may still hold the view, so letting go of the reference alone would not stop its
    // signals from reaching this object.
    g_signal_handlers_disconnect_by_data(view_, this);
    // Stopping tells the factory; a view dropped without it is stopped when its client goes.
    g_object_unref(view_);
    view_ = nullptr;
}

// Leaves objects_, copy_ and failure_ as they are: a failed calendar still answers from the copy,
// and startView() clears the objects later.
void EdsCalendarSource::teardown() {
    // Moved on before the cancel below, so that the cancelled calls find no live calendar and are
    // not taken for failures.
    ++attempt_;
    pending_ = 0;
    deadline_.stop();
    stopView();
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        g_object_unref(cancellable_);
        cancellable_ = nullptr;
    }
    if (client_) {
        g_signal_handlers_disconnect_by_data(client_, this);
        g_object_unref(client_);
        client_ = nullptr;
    }
    // The abandoned reads will not take their UIDs out, and a UID left here would block its next
    // read.
    seriesReading_.clear();
    state_ = State::idle;
}

void EdsCalendarSource::logLine(const QString& message, bool repeating) const {
    if (log_)
        log_(message, repeating);
}

} // namespace tavrin
