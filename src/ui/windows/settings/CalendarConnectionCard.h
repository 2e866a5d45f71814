#pragma once

#include "model/DateProviding.h"
#include "settings/AppSettings.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "ui/windows/settings/CalendarSourcePicking.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QVBoxLayout;

namespace tavrin {

class SettingsRow;

// The content of the "Calendar Connection" card on Linux: every calendar Tavrin reads (the
// teacher's "calendarSources" entries, then the calendars the desktop keeps: GNOME Calendar /
// Evolution's local ones and those of its online accounts), grouped by account, each with its
// kind, its name, its colour, where it is, the state of the last load and a "Use for lessons"
// switch (a family calendar need not raise banners); buttons to add a calendar file, a folder or
// a subscription; how to reach Google and Outlook calendars; and "Reload Today's Lessons".
// Adding, removing or switching a calendar reloads the lessons at once.
class CalendarConnectionCard final : public QWidget {
    Q_OBJECT

public:
    CalendarConnectionCard(AppSettings& settings, const CalendarSourceStatusBoard& status,
                           CalendarSourcePicking& picker, std::function<void()> reloadLessons,
                           const DateProviding& clock, QWidget* parent = nullptr);

    // One row per calendar shown, in order.
    QList<SettingsRow*> calendarRows() const;
    // The heading of each group of rows, in order: an account ("Google · anna@example.com"),
    // "Added in Tavrin" or "GNOME Calendar / Evolution".
    QStringList groupTitles() const;
    // The "Use for lessons" switch of the calendar at location, if it is shown.
    QCheckBox* useForLessonsSwitch(const QString& location) const;

    void addCalendarFile();
    void addCalendarFolder();
    void addSubscription();
    void removeCalendar(const QString& location);
    void setUsedForLessons(const QString& location, bool used);

    // "File", "Folder", "Subscription" or "Local calendar".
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
    QVBoxLayout* list_;
    std::optional<QList<Shown>> shown_;
};

} // namespace tavrin
