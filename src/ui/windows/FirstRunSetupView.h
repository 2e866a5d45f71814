#pragma once

#include "ui/common/WindowOpening.h"
#include "ui/windows/SetupStep.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tavrin {

class AppSettings;
class SetupPageIndicator;

// The welcome guide: five pages with Back and Continue, and Finish on the last one. Finish
// records that the welcome was completed, then closes the window; closing the window any other
// way changes nothing. The calendar page offers to open the calendar settings. Every page takes
// the same height, so that the buttons stay in one place from page to page.
class FirstRunSetupView : public QWidget {
    Q_OBJECT

public:
    // windows opens the Settings window; closeWindow closes the window that hosts the view; by
    // default the view closes its own top-level window.
    FirstRunSetupView(std::shared_ptr<AppSettings> settings, WindowOpening& windows,
                      std::function<void()> closeWindow = {}, QWidget* parent = nullptr);

    int step() const { return step_; }
    const QList<SetupStep>& steps() const { return SetupStep::all(); }

    QPushButton* backButton() const { return backButton_; }
    // "Continue", or "Finish" on the last page.
    QPushButton* forwardButton() const { return forwardButton_; }
    // Shown on the calendar page only; its place is kept on the others.
    QPushButton* calendarSettingsButton() const { return calendarButton_; }
    const SetupPageIndicator* pageIndicator() const { return indicator_; }
    QString shownTitle() const;

    // Shows page step (0 to 4); for rendering a given page.
    void showStep(int step);

private:
    void goForward();

    std::shared_ptr<AppSettings> settings_;
    std::function<void()> closeWindow_;
    int step_ = 0;
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    SetupPageIndicator* indicator_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QPushButton* calendarButton_ = nullptr;
};

} // namespace tavrin
