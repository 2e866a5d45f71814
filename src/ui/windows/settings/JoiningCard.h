#pragma once

#include "monitoring/JoinShortcut.h"
#include "settings/AppSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavrin {

// The content of the settings window's "Joining Lessons" card: where Join opens a meeting ("Open
// meetings in": the app when installed, or the browser), whether the start-now reminder stays
// until the teacher joins, and the keys of "Join the next lesson" (written as text, "Ctrl+Alt+J",
// so the field never keeps the keyboard), with a line saying when they do nothing here. Writes
// straight into AppSettings and follows its changes made elsewhere.
class JoiningCard final : public QWidget {
    Q_OBJECT

public:
    explicit JoiningCard(AppSettings& settings, QWidget* parent = nullptr);

    QComboBox* openingPicker() const { return opening_; }
    QCheckBox* remindUntilJoinedToggle() const { return remindUntilJoined_; }
    QLineEdit* shortcutField() const { return shortcut_; }
    QLabel* shortcutNote() const { return shortcutNote_; }

    // Follows what the application's shortcut says of the keys (none: the line stays empty).
    void followShortcut(const JoinShortcut& shortcut);

private:
    void showSettings();
    void takeShortcut();
    void showShortcutNote();

    AppSettings& settings_;
    QComboBox* opening_ = nullptr;
    QCheckBox* remindUntilJoined_ = nullptr;
    QLineEdit* shortcut_ = nullptr;
    QLabel* shortcutNote_ = nullptr;
    const JoinShortcut* joinShortcut_ = nullptr;
    // The text typed that names no key combination, until it is corrected.
    bool typedUnreadable_ = false;
};

} // namespace tavrin
