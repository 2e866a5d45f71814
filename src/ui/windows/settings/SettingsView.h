#pragma once

#include "model/DateProviding.h"
#include "model/TeachingPlatform.h"
#include "settings/AppSettings.h"
#include "settings/NotificationDurationOption.h"
#include "sources/CalendarSourceStatusBoard.h"
#include "ui/common/WindowOpening.h"
#include "ui/windows/settings/CalendarSourcePicking.h"

#include <QScrollArea>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class JoinShortcut;
class JoiningCard;

// The content of the settings window: a header and the cards "Calendar Connection", "Manual
// Lesson Entry", "Reminders & Display", "Joining Lessons" and "Help" in a vertical scroll view.
// Every control writes straight into AppSettings (there is no Save or Cancel), and the view follows
// every change of the settings, also those made elsewhere while it is open. The form for a new
// manual lesson is the view's own state: an empty name, the online platform, a start 30 minutes
// after the view was made, 30 minutes long. The same form edits a stored manual lesson; a line
// under it says what was last added or changed.
class SettingsView final : public QScrollArea {
    Q_OBJECT

public:
    static constexpr double startOffset = 1800;
    static constexpr int initialDurationMinutes = 30;

    // reloadLessons asks the driver to reload today's lessons now; windows opens the welcome
    // window and the help centre; calendarStatus and picker serve the calendar card; the form's
    // start is read from clock.
    SettingsView(AppSettings& settings, std::function<void()> reloadLessons, WindowOpening& windows,
                 const CalendarSourceStatusBoard& calendarStatus, CalendarSourcePicking& picker,
                 const DateProviding& clock, QWidget* parent = nullptr);

    // The add button's action: a new entry from the form, appended to the stored list, then the
    // name cleared and the lessons reloaded. While a lesson is being edited, the entry with its id
    // is replaced in its place instead, keeping the id, and the form leaves editing. Does nothing
    // while the trimmed name is empty.
    void addManualLesson();
    // Fills the form with the stored entry of this id to edit it; nothing when there is none.
    void editManualLesson(const QUuid& id);
    // Leaves editing without changing the entry; the name and the link are cleared.
    void cancelEditing();
    // The id of the entry the form edits; none while it adds new lessons.
    std::optional<QUuid> editedLesson() const { return edited_; }
    // Removes every entry with this id, keeping the order of the others, then reloads.
    void removeManualLesson(const QUuid& id);
    // "Open Quick Start": the welcome is marked not completed, then the welcome window opens.
    void openQuickStart();
    // "Open User Manual": the help centre.
    void openUserManual();
    // Shows, under the join shortcut's keys, what the application's shortcut says of them.
    void followJoinShortcut(const JoinShortcut& shortcut);

    // The duration picker's binding to AppSettings::notificationDuration.
    NotificationDurationOption durationSelection() const;
    void setDurationSelection(NotificationDurationOption option);

    // The form's controls and the rows shown, for the window's tests.
    QLineEdit* studentNameField() const { return studentName_; }
    QComboBox* platformPicker() const { return platform_; }
    QDateTimeEdit* startPicker() const { return startTime_; }
    QComboBox* lengthPicker() const { return durationMinutes_; }
    QLineEdit* meetingLinkField() const { return meetingLink_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* cancelEditButton() const { return cancelEdit_; }
    // What the form last did ("Added ...", "Changed ..."), or what it edits; empty before.
    QString confirmationText() const;
    QCheckBox* soundToggle() const { return playsSound_; }
    QCheckBox* loginToggle() const { return startAtLogin_; }
    QComboBox* positionPicker() const { return position_; }
    QComboBox* durationPicker() const { return duration_; }
    // The manual lesson rows, top to bottom, and whether the divider above them is there.
    QList<QWidget*> manualLessonRows() const;
    bool showsManualLessonDivider() const;

    // The caption of a manual lesson row: start date and time, minutes, platform.
    static QString manualLessonCaption(const ManualLessonEntry& entry);
    // A lesson's length as the picker and the captions say it: "45 min".
    static QString minutesText(int minutes);

private:
    QWidget* header();
    QWidget* manualLessonCard();
    QWidget* remindersCard();
    QWidget* helpCard();
    QWidget* manualLessonRow(const ManualLessonEntry& entry);
    void showManualLessons();
    void showReminderSettings();
    void updateAddButton();
    void showFormMode();
    void confirm(const QString& text);

    AppSettings& settings_;
    std::function<void()> reloadLessons_;
    WindowOpening& windows_;
    const DateProviding& clock_;

    QLineEdit* studentName_ = nullptr;
    QComboBox* platform_ = nullptr;
    QDateTimeEdit* startTime_ = nullptr;
    QComboBox* durationMinutes_ = nullptr;
    QLineEdit* meetingLink_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* cancelEdit_ = nullptr;
    QLabel* confirmation_ = nullptr;
    std::optional<QUuid> edited_;
    QVBoxLayout* manualLessons_ = nullptr;
    QCheckBox* playsSound_ = nullptr;
    QCheckBox* startAtLogin_ = nullptr;
    QComboBox* position_ = nullptr;
    QComboBox* duration_ = nullptr;
    JoiningCard* joining_ = nullptr;
};

} // namespace tavrin
