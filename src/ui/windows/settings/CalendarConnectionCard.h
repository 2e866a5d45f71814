#pragma once

#include "model/DateProviding.h"
#include "settings/AppSettings.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "ui/windows/settings/CalendarSourcePicking.h"

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace tavrin {

class SettingsRow;

// The content of the "Calendar Connection" card on Linux: every calendar Tavrin reads (the
// teacher's "calendarSources" entries, then the local calendars of GNOME Calendar / Evolution
// found), each with its kind, its name and where it is, and the state of the last load; buttons
// to add a calendar file, a folder or a subscription; how to reach Google and Outlook calendars;
// and "Reload Today's Lessons". Adding or removing a calendar reloads the lessons at once.
class CalendarConnectionCard final : public QWidget {
    Q_OBJECT

public:
    CalendarConnectionCard(AppSettings& settings, const CalendarSourceStatusBoard& status,
                           CalendarSourcePicking& picker, std::function<void()> reloadLessons,
                           const DateProviding& clock, QWidget* parent = nullptr);

    // One row per calendar shown, in order.
    QList<SettingsRow*> calendarRows() const;

    void addCalendarFile();
    void addCalendarFolder();
    void addSubscription();
    void removeCalendar(const QString& location);

    // "File", "Folder", "Subscription" or "Local calendar".
    static QString kindText(CalendarSourceStatus::Kind kind);
    // "3 events today", with "· fetched 09:42" for a subscription; why it could not be read;
    // "Not read yet" before the first load that included it.
    static QString stateText(const std::optional<CalendarSourceStatus>& status, Date now);

private:
    void rebuild();
    SettingsRow* calendarRow(const CalendarSourceStatus& shown, bool known, bool removable);
    void add(const std::optional<QString>& source);

    AppSettings& settings_;
    const CalendarSourceStatusBoard& status_;
    CalendarSourcePicking& picker_;
    std::function<void()> reloadLessons_;
    const DateProviding& clock_;
    QVBoxLayout* list_;
};

} // namespace tavrin
