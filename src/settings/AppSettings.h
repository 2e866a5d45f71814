#pragma once

#include "model/DateProviding.h"
#include "settings/LaunchAtLogin.h"
#include "settings/MeetingOpening.h"
#include "settings/NotificationPosition.h"
#include "sources/ManualLessonEntry.h"

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <memory>
#include <optional>

namespace tavrin {

// The one store of the teacher's preferences and the one owner of every stored key. Reading
// writes nothing; every assignment writes its own key back at once, even when the value is
// unchanged, and leaves the rest of the file as it was; into a file that has lost every key it
// held (replaced by garbage), every key held here is written, so that the garbage's absent values
// never stand for the teacher's. A read-only store (the command-line companion's) reads the
// same way and never writes anything, nor configures the login item.
class AppSettings : public QObject, public ManualLessonProviding {
    Q_OBJECT
    Q_PROPERTY(double notificationDuration READ notificationDuration WRITE setNotificationDuration
                   NOTIFY notificationDurationChanged)
    Q_PROPERTY(bool startAtLogin READ startAtLogin WRITE setStartAtLogin NOTIFY startAtLoginChanged)
    Q_PROPERTY(bool playsSound READ playsSound WRITE setPlaysSound NOTIFY playsSoundChanged)
    Q_PROPERTY(bool hasCompletedWelcome READ hasCompletedWelcome WRITE setHasCompletedWelcome NOTIFY
                   hasCompletedWelcomeChanged)
    Q_PROPERTY(QStringList calendarSources READ calendarSources WRITE setCalendarSources NOTIFY
                   calendarSourcesChanged)

public:
    enum class Persistence { writeBack, readOnly };

    // Reads from and writes to userDefaults; launchAtLogin is configured on construction and
    // on every assignment of startAtLogin.
    AppSettings(std::shared_ptr<QSettings> userDefaults,
                std::shared_ptr<LaunchAtLogin> launchAtLogin, QObject* parent = nullptr);
    // clock stamps the name of a preserved copy of unreadable manual lessons.
    AppSettings(std::shared_ptr<QSettings> userDefaults,
                std::shared_ptr<LaunchAtLogin> launchAtLogin,
                std::shared_ptr<const DateProviding> clock, QObject* parent = nullptr);

    // Reads userDefaults as the application does, without any side effect: no write, no
    // login item, no preserved copy. Assignments change only the values in memory.
    static std::unique_ptr<AppSettings> readOnly(std::shared_ptr<QSettings> userDefaults);

    double notificationDuration() const { return notificationDuration_; }
    bool startAtLogin() const { return startAtLogin_; }
    bool playsSound() const { return playsSound_; }
    NotificationPosition notificationPosition() const { return notificationPosition_; }
    bool hasCompletedWelcome() const { return hasCompletedWelcome_; }
    // Where Join opens a meeting ("openMeetingsIn": "app" or "browser"; the app by default).
    MeetingOpening openMeetingsIn() const { return openMeetingsIn_; }
    // Whether the start-now banner of a lesson with a meeting link stays until Join or its close
    // button, and comes back each minute of the lesson's first five ("remindsUntilJoined"; off
    // by default).
    bool remindsUntilJoined() const { return remindsUntilJoined_; }
    // The keys of "Join the next lesson" anywhere on the desktop, in QKeySequence's portable
    // text ("joinShortcut"; "Ctrl+Alt+J" by default, empty for none).
    QString joinShortcut() const { return joinShortcut_; }
    static inline const QString defaultJoinShortcut = QStringLiteral("Ctrl+Alt+J");
    QList<ManualLessonEntry> manualLessons() const override { return manualLessons_; }
    // Stored "manualLessons" data that does not decode was found at construction.
    bool manualLessonsUnreadable() const { return manualLessonsUnreadable_; }
    // The calendars the teacher listed ("calendarSources": paths of .ics files and folders,
    // subscription URLs), every entry as stored, in order, also those nothing can read.
    QStringList calendarSources() const { return calendarSources_; }
    // The locations of the calendars the teacher switched off for lessons
    // ("calendarsNotUsedForLessons"): a listed file or subscription, a local calendar's path,
    // "evolution:" + a calendar service's id. Kept while a calendar is away (an account offline).
    QStringList calendarsNotUsedForLessons() const { return calendarsNotUsedForLessons_; }
    // Whether the calendar at location is read for lessons (compared without surrounding white
    // space): every calendar is, unless switched off.
    bool usesForLessons(const QString& location) const;

    void setNotificationDuration(double seconds);
    void setStartAtLogin(bool enabled);
    void setPlaysSound(bool enabled);
    void setNotificationPosition(NotificationPosition position);
    void setHasCompletedWelcome(bool completed);
    void setOpenMeetingsIn(MeetingOpening opening);
    void setRemindsUntilJoined(bool enabled);
    void setJoinShortcut(const QString& keys);
    void setManualLessons(const QList<ManualLessonEntry>& entries);
    // Writes the whole list under "calendarSources".
    void setCalendarSources(const QStringList& sources);
    // Switches the calendar at location on or off for lessons, after taking in the file's
    // current list, so every other entry is kept as it is.
    void setUsedForLessons(const QString& location, bool used);

    // Takes in a "calendarSources" list (and a "calendarsNotUsedForLessons" list) edited in the
    // settings file since it was last read (notifying when it differs) and writes nothing:
    // called before each load of lessons.
    // A file that no longer reads as settings (see fileProblem()) is not taken in: the calendars
    // and manual lessons last read stay. Returns the line for the debug log then, else empty.
    QString refreshCalendarSources();
    // Append source unless it is listed already / remove every entry that is source (both
    // compared without surrounding white space), after taking in the file's current list, so
    // every other entry, also one edited by hand, is kept as it is. A calendar removed is used
    // for lessons again if it is ever added back.
    void addCalendarSource(const QString& source);
    // The same for several at once, in their order, written once.
    void addCalendarSources(const QStringList& added);
    void removeCalendarSource(const QString& source);

    // Where unreadable "manualLessons" data found at construction was preserved; empty if none.
    // Unreadable data is kept in a file beside the settings file, once: a copy with the same
    // bytes is reused. The list still starts empty and its next change overwrites the key.
    QString preservedManualLessonsPath() const { return preservedManualLessonsPath_; }
    // The debug log line that reports a preserved copy (the log is built after the settings).
    static QString preservedManualLessonsLogMessage(const QString& path);

    // The settings file (for the teacher and for diagnostics).
    QString fileName() const;

    // A stored boolean as a teacher may write it: "yes", "on", "true", "1" or "no", "off",
    // "false", "0" in any case; absent for anything else.
    static std::optional<bool> readBool(const QVariant& stored);
    // A stored finite number with a decimal point; absent for anything else ("7,5" included).
    static std::optional<double> readDouble(const QVariant& stored);

signals:
    void notificationDurationChanged();
    void startAtLoginChanged();
    void playsSoundChanged();
    void notificationPositionChanged();
    void hasCompletedWelcomeChanged();
    void openMeetingsInChanged();
    void remindsUntilJoinedChanged();
    void joinShortcutChanged();
    void manualLessonsChanged();
    void calendarSourcesChanged();
    void calendarsNotUsedForLessonsChanged();

private:
    AppSettings(std::shared_ptr<QSettings> userDefaults,
                std::shared_ptr<LaunchAtLogin> launchAtLogin,
                std::shared_ptr<const DateProviding> clock, Persistence persistence);
    void write(const QString& key, const QVariant& value);
    // Writes every key held here, changed among them, beside garbage in the file.
    void writeEveryKey(const QString& changed);
    // Why the settings file cannot be taken in, after reading it again when it is safe to: a
    // special or too large file (never read), or one that held Tavrin's keys when last read and
    // holds none now (replaced by garbage, emptied, removed). Empty when it can.
    QString fileProblem();
    bool holdsAKey() const;
    void restoreManualLessons(const DateProviding& clock);
    QStringList storedCalendarSources() const;
    QStringList storedCalendarsNotUsedForLessons() const;
    void setCalendarsNotUsedForLessons(const QStringList& locations);

    std::shared_ptr<QSettings> userDefaults_;
    std::shared_ptr<LaunchAtLogin> launchAtLogin_;
    Persistence persistence_ = Persistence::writeBack;
    double notificationDuration_ = 10.0;
    bool startAtLogin_ = false;
    bool playsSound_ = true;
    NotificationPosition notificationPosition_ = NotificationPosition::center;
    bool hasCompletedWelcome_ = false;
    MeetingOpening openMeetingsIn_ = MeetingOpening::appWhenInstalled;
    bool remindsUntilJoined_ = false;
    QString joinShortcut_ = defaultJoinShortcut;
    QList<ManualLessonEntry> manualLessons_;
    bool manualLessonsUnreadable_ = false;
    QStringList calendarSources_;
    QStringList calendarsNotUsedForLessons_;
    QString preservedManualLessonsPath_;
    // Whether the file held any of Tavrin's keys when it was last taken in.
    bool heldAKey_ = false;
};

} // namespace tavrin
