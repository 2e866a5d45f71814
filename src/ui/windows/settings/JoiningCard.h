#pragma once

#include "settings/AppSettings.h"

#include <QWidget>

class QComboBox;

namespace tavrin {

// The content of the settings window's "Joining Lessons" card: where Join opens a meeting ("Open
// meetings in": the app when installed, or the browser). Writes straight into AppSettings and
// follows its changes made elsewhere.
class JoiningCard final : public QWidget {
    Q_OBJECT

public:
    explicit JoiningCard(AppSettings& settings, QWidget* parent = nullptr);

    QComboBox* openingPicker() const { return opening_; }

private:
    void showSettings();

    AppSettings& settings_;
    QComboBox* opening_ = nullptr;
};

} // namespace tavrin
