#pragma once

#include "model/DateProviding.h"
#include "settings/LaunchAtLogin.h"
#include "settings/NotificationPosition.h"
#include "sources/ManualLessonEntry.h"

#include <QObject>
#include <QSettings>
#include <memory>
#include <optional>

namespace tavrin {

// The one store of the teacher's preferences. Reading writes nothing; every assignment writes
// its own key back at once, even when the value is unchanged, and leaves the rest of the file
// as it was.
class AppSettings : public QObject, public ManualLessonProviding {
    Q_OBJECT
    Q_PROPERTY(double notificationDuration READ notificationDuration WRITE setNotificationDuration
                   NOTIFY notificationDurationChanged)
    Q_PROPERTY(bool startAtLogin READ startAtLogin WRITE setStartAtLogin NOTIFY startAtLoginChanged)
    Q_PROPERTY(bool playsSound READ playsSound WRITE setPlaysSound NOTIFY playsSoundChanged)
    Q_PROPERTY(bool hasCompletedWelcome READ hasCompletedWelcome WRITE setHasCompletedWelcome NOTIFY
                   hasCompletedWelcomeChanged)

public:
    // Reads from and writes to userDefaults; launchAtLogin is configured on construction and
    // on every assignment of startAtLogin.
    AppSettings(std::shared_ptr<QSettings> userDefaults,
                std::shared_ptr<LaunchAtLogin> launchAtLogin, QObject* parent = nullptr);
    // clock stamps the name of a preserved copy of unreadable manual lessons.
    AppSettings(std::shared_ptr<QSettings> userDefaults,
                std::shared_ptr<LaunchAtLogin> launchAtLogin,
                std::shared_ptr<const DateProviding> clock, QObject* parent = nullptr);

    double notificationDuration() const { return notificationDuration_; }
    bool startAtLogin() const { return startAtLogin_; }
    bool playsSound() const { return playsSound_; }
    NotificationPosition notificationPosition() const { return notificationPosition_; }
    bool hasCompletedWelcome() const { return hasCompletedWelcome_; }
    QList<ManualLessonEntry> manualLessons() const override { return manualLessons_; }

    void setNotificationDuration(double seconds);
    void setStartAtLogin(bool enabled);
    void setPlaysSound(bool enabled);
    void setNotificationPosition(NotificationPosition position);
    void setHasCompletedWelcome(bool completed);
    void setManualLessons(const QList<ManualLessonEntry>& entries);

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
    void manualLessonsChanged();

private:
    void write(const QString& key, const QVariant& value);
    void restoreManualLessons(const DateProviding& clock);

    std::shared_ptr<QSettings> userDefaults_;
    std::shared_ptr<LaunchAtLogin> launchAtLogin_;
    double notificationDuration_ = 10.0;
    bool startAtLogin_ = false;
    bool playsSound_ = true;
    NotificationPosition notificationPosition_ = NotificationPosition::center;
    bool hasCompletedWelcome_ = false;
    QList<ManualLessonEntry> manualLessons_;
    QString preservedManualLessonsPath_;
};

} // namespace tavrin
