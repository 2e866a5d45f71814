#pragma once

#include "ui/common/WindowOpening.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin {

class MenuBarViewModel;
class ScheduleStatusView;

// The bell panel: today's schedule, the load error when there is one, the commands and Quit.
// Each showing opens the welcome window until the teacher has completed it.
class MenuBarContentView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 320;

    MenuBarContentView(MenuBarViewModel& viewModel, WindowOpening& windows,
                       std::function<void()> quit, QWidget* parent = nullptr);

    ScheduleStatusView& scheduleView() const { return *schedule_; }
    // The red line under the schedule, when shown.
    std::optional<QString> errorText() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showError();
    void openWelcomeUnlessCompleted();

    MenuBarViewModel& viewModel_;
    WindowOpening& windows_;
    ScheduleStatusView* schedule_;
    QLabel* error_;
};

} // namespace tavrin
