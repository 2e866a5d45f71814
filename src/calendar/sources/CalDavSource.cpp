/*
 * Answers reads of a CalDAV address from the last objects taken off the server, and renews those
 * objects beside the reads. events() and calendarsWithin() start a refresh when isDue() says so.
 * refresh() gets a client with the password, runs discovery until the address proves to be a
 * calendar, queries the collection, and ends in finishRefresh(), which sends the signals. New text
 * goes into shared_ under its mutex, and readShared() parses it on a pool thread. That worker is
 * given shared_ and copies of the settings, not the source itself.
 */
#include "calendar/sources/CalDavSource.h"

#include "calendar/sources/CalDavDiscovery.h"
#include "diagnostics/DebugLogService.h"
#include "sources/BoundedFileReader.h"
#include "sources/CalendarSourceStatus.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <cmath>

namespace tavrin {

namespace {

// The stored password of account, or nullopt for none; the keyring's reason when it cannot
// answer. Holds the keyring while it answers.
QCoro::Task<CalDavPasswords::Lookup> passwordOf(std::shared_ptr<CalDavPasswords> passwords,
                                                QString account) {
    // No keyring counts as no password, not as a failure, so client() logs nothing for it.
    if (!passwords)
        co_return std::optional<QString>();
    // QPromise can only be moved; the shared pointer lets the callback that holds it be copied.
    auto promise = std::make_shared<QPromise<CalDavPasswords::Lookup>>();
    promise->start();
    // Taken before the question is put, so that an answer given before password() returns is
    // already in the future when it is awaited.
    const QFuture<CalDavPasswords::Lookup> answered = promise->future();
    passwords->password(account, [promise](const CalDavPasswords::Lookup& lookup) {
        promise->addResult(lookup);
        promise->finish();
    });
    co_return co_await answered;
}

} // namespace

CalDavSource::CalDavSource(CalDavAddress address, std::shared_ptr<QNetworkAccessManager> network,
                           std::shared_ptr<CalDavPasswords> passwords,
                           std::shared_ptr<const DateProviding> clock, Timing timing,
                           QString copyFolder, Log log, QThreadPool& pool,
                           IcsThreadedSource::Timing reading)
    : address_(std::move(address))
    , network_(std::move(network))
    , passwords_(std::move(passwords))
    , clock_(std::move(clock))
    , timing_(timing)
    , copyFolder_(std::move(copyFolder))
    , log_(std::move(log)) {
    collection_.url = address_.url;
    // The file name comes from a hash of the location, cut to 32 hex digits: it holds no character
    // a path could trip over, and the same location finds its copy again after a restart.
    if (!copyFolder_.isEmpty())
        savedPrefix_ = copyFolder_ + u'/' +
                       QString::fromLatin1(QCryptographicHash::hash(address_.location().toUtf8(),
                                                                    QCryptographicHash::Sha256)
                                               .toHex()
                                               .left(32));
    // Captures the shared state and copies of the settings instead of `this`, as a read still
    // running on a worker may outlast the source.
    reader_ = std::make_unique<IcsThreadedSource>(
        [shared = shared_, prefix = savedPrefix_, maximumBytes = timing_.maximumBytes,
         log = log_](const IcsWindow& window) {
            return readShared(*shared, prefix, maximumBytes, window, log);
        },
        pool, std::move(reading));
}

QString CalDavSource::savedCopyPath(const QString& prefix, const IcsWindow& window) {
    return prefix + u'-' + window.firstDay().toString(Qt::ISODate) + QStringLiteral(".ics");
}

// Runs on a worker thread and keeps the lock through the parse. An error with an empty reason
// means that there is nothing to answer with for this window; events() then puts the reason in.
IcsSource::Result CalDavSource::readShared(Shared& shared, const QString& savedPrefix,
                                           qint64 maximumBytes, const IcsWindow& window,
                                           const Log& log) {
    const std::lock_guard lock(shared.mutex);
    // Before the first refresh, the objects saved by the last run for the same day.
    if (!shared.span && !shared.savedCopyTried && !savedPrefix.isEmpty()) {
        // Set before the file is read, so a missing or oversized copy is tried once and not at
        // each read.
        shared.savedCopyTried = true;
        if (auto saved =
                BoundedFileReader::read(savedCopyPath(savedPrefix, window), maximumBytes)) {
            shared.text = std::move(*saved);
            shared.span = CalDavCollection::spanOf(window);
        }
    }
    // An unset span differs from any window's span, so this also covers the time before the first
    // objects.
    if (shared.span != CalDavCollection::spanOf(window))
        return std::unexpected(QString());
    // Empty text under a matching span is a calendar without objects: a good answer with no
    // events, not a failure.
    if (shared.text.isEmpty())
        return QList<CalendarEventStore::Event>();
    // The text is parsed only when the copy does not hold it yet; later reads of the same text
    // take their events from the parsed copy.
    if (!shared.copy.holds(shared.text))
        return shared.copy.offer(shared.text, window, log);
    if (auto events = shared.copy.events(window, log))
        return *events;
    return std::unexpected(QString());
}

// Asks collection_, which only a refresh fills. A saved copy sets the span in shared_ alone, so it
// answers reads without passing for a fresh download.
bool CalDavSource::hasObjectsFor(const IcsWindow& window) const {
    return collection_.span == CalDavCollection::spanOf(window);
}

bool CalDavSource::isDue(const IcsWindow& window) const {
    // The distance counts in both directions, so a clock set back cannot put off the refresh for
    // long. With an interval of 300, a difference of 299 is not due, while 300 and -300 are.
    if (refreshAtNextRead_ || !lastRefresh_ ||
        std::abs(clock_->now() - *lastRefresh_) >= timing_.refreshInterval)
        return true;
    // A new day is read at once, unless the last refresh of it failed.
    return role_ == Role::calendar && !hasObjectsFor(window) && lastError_.isEmpty();
}

bool CalDavSource::awaitsFirstCopy() const {
    // Once a refresh has failed, the failure is what there is to tell, even while the next attempt
    // runs.
    if (!refreshing_ || !lastError_.isEmpty())
        return false;
    return role_ != Role::calendar || !asked_ || !hasObjectsFor(*asked_);
}

std::optional<QString> CalDavSource::ownName() const {
    if (collection_.displayName.isEmpty())
        return std::nullopt;
    return collection_.displayName.left(limits::titleCharacters);
}

void CalDavSource::describe(CalendarSourceStatus& status) const {
    status.kind = CalendarSourceStatus::Kind::caldav;
    status.account = address_.accountName();
    status.colour = collection_.colour;
    // The last good events still answer; the failure since is named beside them.
    if (status.failure.isEmpty() && !status.downloading)
        status.failure = lastError_;
}

QCoro::Task<IcsSource::Result> CalDavSource::events(IcsWindow window) {
    // Remembered for awaitsFirstCopy(), which has no window of its own to judge by.
    asked_ = window;
    if (!refreshing_ && isDue(window))
        startRefresh(window);
    // refreshing_ is looked at again because a refresh may end before startRefresh() returns;
    // waiting then would be for a signal already sent.
    if (refreshing_ && timing_.waitForFetch)
        co_await qCoro(this, &CalDavSource::refreshed);
    // An account has no events of its own. Its calendars are read as separate sources, so this is
    // reached when none of them could be named.
    if (role_ == Role::account)
        co_return std::unexpected(lastError_.isEmpty()
                                      ? QStringLiteral("no CalDAV calendar at this address")
                                      : lastError_);
    Result read = co_await reader_->events(window);
    if (read || !read.error().isEmpty())
        co_return read;
    co_return std::unexpected(lastError_.isEmpty() ? QStringLiteral("not downloaded yet")
                                                   : lastError_);
}

QCoro::Task<std::optional<QStringList>> CalDavSource::calendarsWithin(IcsWindow window) {
    if (role_ == Role::calendar)
        co_return std::nullopt;
    asked_ = window;
    if (!refreshing_ && isDue(window))
        startRefresh(window);
    if (refreshing_ && timing_.waitForFetch)
        co_await qCoro(this, &CalDavSource::refreshed);
    std::optional<QStringList> within;
    // An account whose latest refresh failed still names the calendars found before. Without any,
    // nullopt makes the store read the address itself, and events() gives the reason.
    if (role_ == Role::account && calendars_ && !calendars_->isEmpty())
        within = calendars_;
    co_return within;
}

void CalDavSource::startRefresh(const IcsWindow& window) {
    // All three are set before refresh() runs, as it may get as far as finishRefresh() before it
    // returns. Since the flag is cleared here and not at the end, a refreshAtNextRead() during the
    // refresh leads to another one.
    refreshing_ = true;
    refreshAtNextRead_ = false;
    lastRefresh_ = clock_->now();
    // Runs on by itself; it ends with refreshed.
    refresh(window);
}

QCoro::Task<CalDavClient> CalDavSource::client() {
    // What the client needs is taken first: the source may go while the keyring answers.
    const QPointer<CalDavSource> self(this);
    std::shared_ptr<QNetworkAccessManager> network = network_;
    const BoundedHttpFetch::Limits limits{timing_.deadline, timing_.timeout, timing_.maximumBytes};
    const QString user = address_.user;
    const auto lookup = co_await passwordOf(passwords_, address_.accountKey());
    std::optional<QString> password;
    if (lookup)
        password = *lookup;
    else if (self && !std::exchange(keyringNoted_, true))
        log_(QStringLiteral("caldav keyring unavailable calendar=%1 reason=%2 reading without a "
                            "password")
                 .arg(DebugLogService::quoted(shownLocation()),
                      DebugLogService::quoted(lookup.error())));
    co_return CalDavClient(std::move(network), limits, user, password);
}

QCoro::Task<void> CalDavSource::refresh(IcsWindow window) {
    // The frame may outlive the source: `this` is touched only while self says it lives.
    const QPointer<CalDavSource> self(this);
    const CalDavAddress address = address_;
    // Written with `this->` because the new variable already hides the method of the same name.
    const CalDavClient client = co_await this->client();
    if (!self)
        co_return;
    // An account is discovered anew at each refresh, so calendars added on the server turn up.
    // Once the role is calendar, discovery is not run again.
    if (role_ != Role::calendar) {
        const CalDavDiscovery::Discovered found =
            co_await CalDavDiscovery::discover(client, address);
        if (!self)
            co_return;
        if (!found) {
            finishRefresh(std::unexpected(found.error().reason));
            co_return;
        }
        if (!found->calendar) {
            role_ = Role::account;
            const bool other = takeCalendars(found->calendars);
            // Finding no calendars is a failure, yet takeCalendars() has kept the earlier list, so
            // a passing empty answer does not drop them.
            finishRefresh(found->calendars.isEmpty()
                              ? std::expected<bool, QString>(std::unexpected(
                                    QStringLiteral("no CalDAV calendar at this address")))
                              : other);
            co_return;
        }
        role_ = Role::calendar;
        // Its first answer describes it: the query follows at once.
        collection_.describe(*found->calendar);
    }
    CalDavCollection::Refreshed refreshed =
        co_await CalDavCollection::refreshed(client, collection_, window);
    if (!self)
        co_return;
    finishRefresh(takeCollection(std::move(refreshed), window));
}

std::expected<bool, QString> CalDavSource::takeCollection(CalDavCollection::Refreshed refreshed,
                                                          const IcsWindow& window) {
    if (!refreshed)
        return std::unexpected(refreshed.error().reason);
    const QByteArray text = refreshed->text();
    // Checked before anything is replaced, so an oversized answer leaves the last good objects in
    // place.
    if (text.size() > timing_.maximumBytes)
        return std::unexpected(BoundedFileReader::tooLarge(timing_.maximumBytes));
    collection_ = std::move(*refreshed);
    bool other = false;
    {
        // A worker may be reading the text. Text and span change under one lock, so that no read
        // pairs the new text with the old day.
        const std::lock_guard lock(shared_->mutex);
        other = shared_->span != collection_.span || shared_->text != text;
        shared_->text = text;
        shared_->span = collection_.span;
        shared_->savedCopyTried = true;
    }
    // Unchanged objects are not written again, and the file is written after the lock is released,
    // so reads do not wait for the disk.
    if (other)
        keep(text, window);
    return other;
}

void CalDavSource::keep(const QByteArray& text, const IcsWindow& window) const {
    if (savedPrefix_.isEmpty() || !QDir().mkpath(copyFolder_))
        return;
    const QString path = savedCopyPath(savedPrefix_, window);
    // QSaveFile puts the new file in place only at commit(), so a write that fails midway leaves
    // the earlier copy whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return;
    // Only the day read is kept.
    const QString prefix = QFileInfo(savedPrefix_).fileName();
    for (const QString& older :
         QDir(copyFolder_).entryList({prefix + QStringLiteral("-*.ics")}, QDir::Files)) {
        if (copyFolder_ + u'/' + older != path)
            QFile::remove(copyFolder_ + u'/' + older);
    }
}

bool CalDavSource::takeCalendars(const QList<CalDavAccountFinding::Calendar>& calendars) {
    QStringList locations;
    for (const auto& calendar : calendars)
        locations.append(calendar.location);
    // The order counts too: the same locations in another order are taken as other calendars.
    if (locations.isEmpty() || calendars_ == locations)
        return false;
    calendars_ = locations;
    return true;
}

void CalDavSource::finishRefresh(const std::expected<bool, QString>& outcome) {
    // Cleared before either signal, so whoever is woken by them sees the refresh as over.
    refreshing_ = false;
    const QString failedBefore = lastError_;
    if (outcome) {
        if (!lastError_.isEmpty())
            log_(QStringLiteral("caldav calendar read again calendar=%1")
                     .arg(DebugLogService::quoted(shownLocation())));
        lastError_.clear();
        // The time the refresh began, not the time it ended.
        lastGoodFetch_ = lastRefresh_;
    } else {
        lastError_ = outcome.error();
        log_(QStringLiteral("caldav refresh failed calendar=%1 reason=%2")
                 .arg(DebugLogService::quoted(shownLocation()),
                      DebugLogService::quoted(lastError_)));
    }
    // Also a calendar that fails now, or is read again, or fails otherwise: what Settings, the
    // panel and the tray say of it follows at the next tick, not at the next minute's load (a
    // password given again is seen to work at once).
    if ((outcome && *outcome) || lastError_ != failedBefore)
        emit changed();
    // Sent after success and failure alike, as reads that wait for the refresh go on only at this
    // signal.
    emit refreshed();
}

QString CalDavSource::shownLocation() const {
    return CalendarSourceStatus::shownLocation(address_.location());
}

} // namespace tavrin
