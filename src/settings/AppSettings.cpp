/*
 * Holds the application's settings in memory, loads them from a QSettings store at construction
 * and writes changes back. A setter updates its member, writes the key and then emits its signal.
 * Writes pass through write(), which asks fileProblem() first and turns to writeEveryKey() when
 * the file has lost its settings but may still be written. The calendar lists are also read again
 * by refreshCalendarSources(), which the methods that add, remove or exclude a calendar call
 * before their change, so that another writer's edits are kept.
 */
#include "settings/AppSettings.h"

#include "diagnostics/DebugLogService.h"
#include "model/SystemDateProvider.h"
#include "settings/SettingsFileGuard.h"
#include "settings/SettingsFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// These names are the file format: renaming one makes the value already stored under it read as
// absent.
const QString notificationDurationKey = QStringLiteral("notificationDuration");
const QString startAtLoginKey = QStringLiteral("startAtLogin");
const QString playsSoundKey = QStringLiteral("playsSound");
const QString notificationPositionKey = QStringLiteral("notificationPosition");
const QString hasCompletedWelcomeKey = QStringLiteral("hasCompletedWelcome");
const QString manualLessonsKey = QStringLiteral("manualLessons");
const QString calendarSourcesKey = QStringLiteral("calendarSources");
const QString calendarsNotUsedForLessonsKey = QStringLiteral("calendarsNotUsedForLessons");
const QString openMeetingsInKey = QStringLiteral("openMeetingsIn");
const QString remindsUntilJoinedKey = QStringLiteral("remindsUntilJoined");
const QString joinShortcutKey = QStringLiteral("joinShortcut");

// The order has to match values in writeEveryKey(), which pairs the two by index: index 5 is
// manualLessonsKey here and the encoded lessons there. A new setting needs an entry in both.
// holdsAKey() also goes by this list.
const QString everyKey[] = {notificationDurationKey, startAtLoginKey,
                            playsSoundKey,           notificationPositionKey,
                            hasCompletedWelcomeKey,  manualLessonsKey,
                            calendarSourcesKey,      calendarsNotUsedForLessonsKey,
                            openMeetingsInKey,       remindsUntilJoinedKey,
                            joinShortcutKey};

// Only the stored entry is trimmed here; callers pass wanted already trimmed.
bool holdsEntry(const QStringList& entries, const QString& wanted) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entry.trimmed() == wanted; });
}

// existingCopy() searches by the same prefix and suffix that freshCopyPath() writes. Changing
// either hides the earlier copies, and the same data would be copied again.
const QString preservedPrefix = QStringLiteral("manualLessons-unreadable-");
const QString preservedSuffix = QStringLiteral(".json");

// A file that cannot be opened reads as empty. It is never taken for a copy, since preserve() is
// called only with data that is not empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A preserved copy in folder holding exactly data, if there is one.
QString existingCopy(const QDir& folder, const QByteArray& data) {
    const QStringList names =
        folder.entryList({preservedPrefix + u'*' + preservedSuffix}, QDir::Files, QDir::Name);
    // Compared by content and not by name, so that repeated starts with the same unreadable data
    // leave a single copy.
    for (const QString& name : names) {
        if (contents(folder.filePath(name)) == data)
            return folder.filePath(name);
    }
    return {};
}

// A fresh name stamped with the UTC time, numbered when that name is taken.
QString freshCopyPath(const QDir& folder, Date now) {
    const QString stamp =
        now.toQDateTime().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // At 14:07:09 UTC the stamp ends in T140709Z; if that file exists, the next names tried end in
    // T140709Z-2.json and T140709Z-3.json.
    QString path = folder.filePath(preservedPrefix + stamp + preservedSuffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path =
            folder.filePath(preservedPrefix + stamp + u'-' + QString::number(n) + preservedSuffix);
    return path;
}

// Keeps data in a file of folder, once; returns its path, or empty when it cannot be written.
QString preserve(const QDir& folder, const QByteArray& data, Date now) {
    if (QString existing = existingCopy(folder, data); !existing.isEmpty())
        return existing;
    // QSaveFile does not create folders, so the folder has to exist before the file is opened.
    QDir().mkpath(folder.absolutePath());
    QSaveFile file(freshCopyPath(folder, now));
    // QSaveFile moves its temporary file into place only in commit(), so a short or failed write
    // leaves no partial copy under the final name.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return file.fileName();
    return {};
}

} // namespace

AppSettings::AppSettings(std::shared_ptr<QSettings> userDefaults,
                         std::shared_ptr<LaunchAtLogin> launchAtLogin, QObject* parent)
    : AppSettings(std::move(userDefaults), std::move(launchAtLogin),
                  std::make_shared<SystemDateProvider>(), parent) {}

AppSettings::AppSettings(std::shared_ptr<QSettings> userDefaults,
                         std::shared_ptr<LaunchAtLogin> launchAtLogin,
                         std::shared_ptr<const DateProviding> clock, QObject* parent)
    : AppSettings(std::move(userDefaults), std::move(launchAtLogin), std::move(clock),
                  Persistence::writeBack) {
    // The constructor delegated to takes no parent, so it is set here.
    setParent(parent);
}

std::unique_ptr<AppSettings> AppSettings::readOnly(std::shared_ptr<QSettings> userDefaults) {
    // With no LaunchAtLogin the constructor skips configure(), so opening the settings this way
    // leaves the start at login alone.
    return std::unique_ptr<AppSettings>(new AppSettings(std::move(userDefaults), nullptr,
                                                        std::make_shared<SystemDateProvider>(),
                                                        Persistence::readOnly));
}

AppSettings::AppSettings(std::shared_ptr<QSettings> userDefaults,
                         std::shared_ptr<LaunchAtLogin> launchAtLogin,
                         std::shared_ptr<const DateProviding> clock, Persistence persistence)
    : userDefaults_(std::move(userDefaults))
    , launchAtLogin_(std::move(launchAtLogin))
    , persistence_(persistence) {
    // Construction writes nothing: values that do not read stay in the file as they are and
    // the defaults are used in memory.
    if (auto position = notificationPositionFromRawValue(
            userDefaults_->value(notificationPositionKey).toString()))
        notificationPosition_ = *position;
    // value_or() is given the member itself, so an absent or unreadable value leaves its initial
    // value in place.
    notificationDuration_ =
        readDouble(userDefaults_->value(notificationDurationKey)).value_or(notificationDuration_);
    playsSound_ = readBool(userDefaults_->value(playsSoundKey)).value_or(playsSound_);
    // Absent on the very first launch: the app then registers itself to start at login.
    startAtLogin_ = readBool(userDefaults_->value(startAtLoginKey)).value_or(true);
    // Runs at each construction that is given a LaunchAtLogin, also when the stored value has not
    // changed.
    if (launchAtLogin_)
        launchAtLogin_->configure(startAtLogin_);
    hasCompletedWelcome_ =
        readBool(userDefaults_->value(hasCompletedWelcomeKey)).value_or(hasCompletedWelcome_);
    if (auto opening =
            meetingOpeningFromRawValue(userDefaults_->value(openMeetingsInKey).toString()))
        openMeetingsIn_ = *opening;
    remindsUntilJoined_ =
        readBool(userDefaults_->value(remindsUntilJoinedKey)).value_or(remindsUntilJoined_);
    // The type is checked because an absent key and an empty string mean different things: the
    // first keeps the initial shortcut, the second is taken as the stored choice.
    if (const QVariant keys = userDefaults_->value(joinShortcutKey);
        keys.typeId() == QMetaType::QString)
        joinShortcut_ = keys.toString().trimmed();
    restoreManualLessons(*clock);
    // Read, never written back at start: the list is the teacher's, entries and all.
    calendarSources_ = storedCalendarSources();
    calendarsNotUsedForLessons_ = storedCalendarsNotUsedForLessons();
    // Remembered for fileProblem(), so that a first launch, whose file holds no key yet, is not
    // taken for a file that lost its settings.
    heldAKey_ = holdsAKey();
}

std::optional<bool> AppSettings::readBool(const QVariant& stored) {
    // A value set in this process comes back as a bool, one read from a text file as a string, so
    // both are accepted. " Yes " is trimmed and lowered to "yes" and gives true; "2" gives no
    // value, and the caller's default applies.
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = stored.toString().trimmed().toLower();
    if (text == u"yes" || text == u"on" || text == u"true" || text == u"1")
        return true;
    if (text == u"no" || text == u"off" || text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

std::optional<double> AppSettings::readDouble(const QVariant& stored) {
    // Starts false, so that a type matching neither branch below ends as no value. The text " 7.5
    // " gives 7.5, while "inf" and "nan" do parse but are turned away by the isfinite check.
    bool ok = false;
    double value = 0;
    if (stored.typeId() == QMetaType::QString)
        value = stored.toString().trimmed().toDouble(&ok);
    else if (stored.canConvert<double>() && stored.typeId() != QMetaType::QStringList)
        value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void AppSettings::restoreManualLessons(const DateProviding& clock) {
    // A missing key means that no list was saved yet, which must not count as unreadable.
    if (!userDefaults_->contains(manualLessonsKey))
        return;
    const QByteArray data = userDefaults_->value(manualLessonsKey).toByteArray();
    if (auto entries = ManualLessonEntry::decodeList(data)) {
        manualLessons_ = *entries;
        return;
    }
    // Left in the store as it is; the copy survives the next change of the list.
    manualLessonsUnreadable_ = true;
    if (!data.isEmpty() && persistence_ == Persistence::writeBack)
        preservedManualLessonsPath_ =
            preserve(QFileInfo(fileName()).absoluteDir(), data, clock.now());
}

QString AppSettings::preservedManualLessonsLogMessage(const QString& path) {
    return QStringLiteral("manual lessons unreadable, preserved path=") + path;
}

QString AppSettings::fileName() const {
    return userDefaults_->fileName();
}

void AppSettings::write(const QString& key, const QVariant& value) {
    // The setters of a read-only instance still change memory and emit their signals; just the
    // file stays untouched.
    if (persistence_ == Persistence::readOnly)
        return;
    if (const QString problem = fileProblem(); !problem.isEmpty()) {
        // One key written into garbage would make the file read again with every other key
        // absent: the calendars and manual lessons held here are written beside it instead. A
        // special or too large file is not written at all (it is never read).
        if (SettingsFileGuard::refusalOf(fileName()).isEmpty())
            writeEveryKey(key);
        return;
    }
    SettingsFileWriter::write(*userDefaults_, key, value);
}

void AppSettings::writeEveryKey(const QString& changed) {
    // Same order as everyKey. The values come from the members, which the setters update before
    // they call write(), so the changed setting is already included.
    const QVariant values[] = {notificationDuration_,
                               startAtLogin_,
                               playsSound_,
                               rawValue(notificationPosition_),
                               hasCompletedWelcome_,
                               ManualLessonEntry::encodeList(manualLessons_),
                               calendarSources_,
                               calendarsNotUsedForLessons_,
                               rawValue(openMeetingsIn_),
                               remindsUntilJoined_,
                               joinShortcut_};
    // With unreadable lessons found at start and playsSoundKey changed, index 5 is skipped and the
    // other ten keys are written. With manualLessonsKey changed, all eleven are, provided the list
    // can be encoded.
    for (std::size_t index = 0; index < std::size(everyKey); ++index) {
        // Lessons that cannot be encoded are never written; unreadable ones found at start are
        // left to their next change, as elsewhere.
        const bool keptAside = everyKey[index] == manualLessonsKey &&
                               (values[index].toByteArray().isEmpty() ||
                                (manualLessonsUnreadable_ && changed != manualLessonsKey));
        if (!keptAside)
            SettingsFileWriter::write(*userDefaults_, everyKey[index], values[index]);
    }
}

QString AppSettings::fileProblem() {
    // Has to come before sync(), which would read the file.
    if (QString refusal = SettingsFileGuard::refusalOf(fileName()); !refusal.isEmpty())
        return refusal;
    // Takes in changes another writer made to the file; this store has nothing pending.
    userDefaults_->sync();
    // Returning here leaves heldAKey_ true, so the problem is reported on each call until one of
    // the keys is back in the file.
    if (heldAKey_ && !holdsAKey())
        return QStringLiteral("holds none of Tavrin's settings any more");
    heldAKey_ = holdsAKey();
    return {};
}

bool AppSettings::holdsAKey() const {
    return std::any_of(std::begin(everyKey), std::end(everyKey),
                       [&](const QString& key) { return userDefaults_->contains(key); });
}

void AppSettings::setNotificationDuration(double seconds) {
    // The member comes first because write() may fall back to writeEveryKey(), which saves the
    // members and not the argument. The signal comes last, when the write has been dealt with.
    notificationDuration_ = seconds;
    write(notificationDurationKey, seconds);
    emit notificationDurationChanged();
}

void AppSettings::setStartAtLogin(bool enabled) {
    startAtLogin_ = enabled;
    write(startAtLoginKey, enabled);
    // A read-only instance must not alter the start at login of the real application.
    if (launchAtLogin_ && persistence_ == Persistence::writeBack)
        launchAtLogin_->configure(enabled);
    emit startAtLoginChanged();
}

void AppSettings::setPlaysSound(bool enabled) {
    playsSound_ = enabled;
    write(playsSoundKey, enabled);
    emit playsSoundChanged();
}

void AppSettings::setOpenMeetingsIn(MeetingOpening opening) {
    openMeetingsIn_ = opening;
    // Stored in the raw form that meetingOpeningFromRawValue() turns back into a value at the next
    // start.
    write(openMeetingsInKey, rawValue(opening));
    emit openMeetingsInChanged();
}

void AppSettings::setRemindsUntilJoined(bool enabled) {
    remindsUntilJoined_ = enabled;
    write(remindsUntilJoinedKey, enabled);
    emit remindsUntilJoinedChanged();
}

void AppSettings::setJoinShortcut(const QString& keys) {
    // Trimmed as it is on loading, so memory holds the same text before and after a restart.
    joinShortcut_ = keys.trimmed();
    write(joinShortcutKey, joinShortcut_);
    emit joinShortcutChanged();
}

void AppSettings::setNotificationPosition(NotificationPosition position) {
    notificationPosition_ = position;
    write(notificationPositionKey, rawValue(position));
    emit notificationPositionChanged();
}

// Like the other setters, this writes and emits even when the value is the one already held.
void AppSettings::setHasCompletedWelcome(bool completed) {
    hasCompletedWelcome_ = completed;
    write(hasCompletedWelcomeKey, completed);
    emit hasCompletedWelcomeChanged();
}

void AppSettings::setManualLessons(const QList<ManualLessonEntry>& entries) {
    // Memory and the signal follow the new list in either case; only the stored data depends on
    // the encoding.
    manualLessons_ = entries;
    // A list that cannot be encoded leaves the stored data untouched.
    if (const QByteArray data = ManualLessonEntry::encodeList(entries); !data.isEmpty())
        write(manualLessonsKey, data);
    emit manualLessonsChanged();
}

void AppSettings::setCalendarSources(const QStringList& sources) {
    // Replaces the whole list. A caller that changes a single entry should start from a refreshed
    // list, as the add and remove methods do, or entries another writer stored meanwhile are lost.
    calendarSources_ = sources;
    write(calendarSourcesKey, sources);
    emit calendarSourcesChanged();
}

QString AppSettings::refreshCalendarSources() {
    // The lists in memory stay as they are, so a damaged or emptied file cannot wipe out the
    // calendars in use. The text returned is a message for the caller; an empty one means the file
    // was taken in.
    if (const QString problem = fileProblem(); !problem.isEmpty())
        return QStringLiteral("settings file not taken in, keeping the calendars and manual "
                              "lessons last read path=%1 reason=%2")
            .arg(DebugLogService::quoted(fileName()), DebugLogService::quoted(problem));
    // Assigned directly, because the setter would write back what was just read. The signal is
    // sent only for a real difference, so repeated calls on an unchanged file stay silent.
    if (QStringList stored = storedCalendarSources(); stored != calendarSources_) {
        calendarSources_ = std::move(stored);
        emit calendarSourcesChanged();
    }
    if (QStringList stored = storedCalendarsNotUsedForLessons();
        stored != calendarsNotUsedForLessons_) {
        calendarsNotUsedForLessons_ = std::move(stored);
        emit calendarsNotUsedForLessonsChanged();
    }
    return {};
}

bool AppSettings::usesForLessons(const QString& location) const {
    // The list names exclusions, so a calendar that is not in it counts as used and a new one
    // needs no entry.
    return !holdsEntry(calendarsNotUsedForLessons_, location.trimmed());
}

void AppSettings::setUsedForLessons(const QString& location, bool used) {
    // The result is not needed: if the file is not taken in, the change is based on the lists last
    // read.
    refreshCalendarSources();
    const QString wanted = location.trimmed();
    QStringList locations = calendarsNotUsedForLessons_;
    // Removes each match, as an edited file may hold the same location twice or with spaces around
    // it.
    if (used)
        locations.removeIf([&](const QString& entry) { return entry.trimmed() == wanted; });
    else if (!holdsEntry(locations, wanted))
        locations.append(wanted);
    setCalendarsNotUsedForLessons(locations);
}

void AppSettings::setCalendarsNotUsedForLessons(const QStringList& locations) {
    calendarsNotUsedForLessons_ = locations;
    write(calendarsNotUsedForLessonsKey, locations);
    emit calendarsNotUsedForLessonsChanged();
}

void AppSettings::addCalendarSource(const QString& source) {
    addCalendarSources({source});
}

void AppSettings::addCalendarSources(const QStringList& added) {
    refreshCalendarSources();
    QStringList sources = calendarSources_;
    // Compared with the growing list, so repeats within added are caught too: " a" followed by "a"
    // appends a single "a". Entries already listed keep their spelling and order.
    for (const QString& source : added) {
        const QString wanted = source.trimmed();
        const bool listed = std::any_of(sources.begin(), sources.end(), [&](const QString& entry) {
            return entry.trimmed() == wanted;
        });
        if (!listed)
            sources.append(wanted);
    }
    setCalendarSources(sources);
}

void AppSettings::removeCalendarSource(const QString& source) {
    refreshCalendarSources();
    QStringList sources = calendarSources_;
    const QString unwanted = source.trimmed();
    sources.removeIf([&](const QString& entry) { return entry.trimmed() == unwanted; });
    setCalendarSources(sources);
    // Drops the exclusion along with the calendar, so that it counts as used if it is added again.
    // The check spares a second write and signal when there was no exclusion.
    if (!usesForLessons(unwanted))
        setUsedForLessons(unwanted, true);
}

// One entry is stored as a plain string, several as a list; either reads as a list.
QStringList AppSettings::storedCalendarSources() const {
    // An absent key gives an empty list.
    return userDefaults_->value(calendarSourcesKey).toStringList();
}

QStringList AppSettings::storedCalendarsNotUsedForLessons() const {
    return userDefaults_->value(calendarsNotUsedForLessonsKey).toStringList();
}

} // namespace tavrin
