#pragma once

#include "settings/AppSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace tavrin {

// The content of the settings window's "Joining Lessons" card: where Join opens a meeting ("Open
// meetings in": the app when installed, or the browser) and whether the start-now reminder
// stays until the teacher joins. Writes straight into AppSettings and follows its changes made
// elsewhere.
class JoiningCard final : public QWidget {
    Q_OBJECT

public:
    explicit JoiningCard(AppSettings& settings, QWidget* parent = nullptr);

    QComboBox* openingPicker() const { return opening_; }
    QCheckBox* remindUntilJoinedToggle() const { return remindUntilJoined_; }

private:
    void showSettings();

    AppSettings& settings_;
    QComboBox* opening_ = nullptr;
    QCheckBox* remindUntilJoined_ = nullptr;
};

} // namespace tavrin
