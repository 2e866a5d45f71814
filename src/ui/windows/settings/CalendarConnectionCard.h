#pragma once

#include "model/DateProviding.h"
#include "settings/AppSettings.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "ui/windows/settings/CalDavServices.h"
#include "ui/windows/settings/CalendarSourcePicking.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class CalDavAccountDialog;
class CalDavPasswordDialog;
class SettingsRow;

// The content of the "Calendar Connection" card on Linux: every calendar Tavrin reads (the
// teacher's "calendarSources" entries, then the calendars the desktop keeps: GNOME Calendar /
// Evolution's local ones and those of its online accounts), grouped by account, each with its
// kind, its name, its colour, where it is, the state of the last load and a "Use for lessons"
// switch (a family calendar need not raise banners); buttons to add a calendar file, a folder, a
// subscription or, where the environment has a keyring and a finder of accounts, a CalDAV
// account; how to reach Google and Outlook calendars; and "Reload Today's Lessons". A CalDAV
// calendar whose server wants a password, or refused the one kept, offers "Give Password…".
// Adding, removing or switching a calendar reloads the lessons at once; removing the last
// calendar of a CalDAV account forgets its password.
class CalendarConnectionCard final : public QWidget {
    Q_OBJECT

public:
    CalendarConnectionCard(AppSettings& settings, const CalendarSourceStatusBoard& status,
                           CalendarSourcePicking& picker, std::function<void()> reloadLessons,
                           const DateProviding& clock, CalDavServices calDav = {},
                           QWidget* parent = nullptr);

    // One row per calendar shown, in order.
    QList<SettingsRow*> calendarRows() const;
    // The heading of each group of rows, in order: an account ("Google · anna@example.com", a
    // CalDAV account's "anna@cloud.example.com"), "Added in Tavrin" or "GNOME Calendar /
    // Evolution".
    QStringList groupTitles() const;
    // The "Use for lessons" switch of the calendar at location, if it is shown.
    QCheckBox* useForLessonsSwitch(const QString& location) const;

    void addCalendarFile();
    void addCalendarFolder();
    void addSubscription();
    // Opens the dialog that connects a CalDAV account (window-modal); its calendars chosen are
    // added once it is accepted. Null where no account can be added.
    CalDavAccountDialog* addCalDavAccount();
    // Opens the dialog that asks for the password of the CalDAV calendar at location; the
    // lessons are reloaded once it kept one. Null where there is no keyring.
    CalDavPasswordDialog* givePassword(const QString& location);
    // "Add CalDAV Account…", null where no account can be added.
    QPushButton* addCalDavAccountButton() const { return addCalDav_; }
    // The "Give Password…" button of the calendar at location, if it is shown.
    QPushButton* givePasswordButton(const QString& location) const;
    void removeCalendar(const QString& location);
    void setUsedForLessons(const QString& location, bool used);

    // "File", "Folder", "Subscription", "Local calendar", "Online account calendar" or "CalDAV
    // calendar".
    static QString kindText(CalendarSourceStatus::Kind kind);
    // "3 lessons today", "1 lesson today" or "No lessons today", with "· fetched 09:42" for a
    // subscription; why it could not be read, in a sentence; "Downloading…" while a new
    // subscription downloads; "Not used for lessons" when switched off; "Not read yet" before
    // the first load that included it (status absent).
    static QString stateText(const std::optional<CalendarSourceStatus>& status, Date now,
                             bool usedForLessons = true);

private:
    // One calendar as its row shows it.
    struct Shown {
        CalendarSourceStatus calendar;
        bool known = false; // read by a load since it was listed
        bool removable = false;
        bool usedForLessons = true;
        bool operator==(const Shown&) const = default;
    };
    QList<Shown> shownCalendars() const;
    // Rows are made again only when what they show changed, so a load every minute does not
    // take the keyboard focus from a row.
    void rebuild();
    SettingsRow* calendarRow(const Shown& shown);
    void add(const std::optional<QString>& source);

    AppSettings& settings_;
    const CalendarSourceStatusBoard& status_;
    CalendarSourcePicking& picker_;
    std::function<void()> reloadLessons_;
    const DateProviding& clock_;
    CalDavServices calDav_;
    QPushButton* addCalDav_ = nullptr;
    QVBoxLayout* list_;
    std::optional<QList<Shown>> shown_;
};

} // namespace tavrin
