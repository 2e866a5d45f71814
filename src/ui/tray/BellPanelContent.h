#pragma once

#include "ui/common/WindowOpening.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin {

class LessonMonitor;
class ScheduleStatusView;

// The bell panel: today's schedule, the load error when there is one, the commands and Quit.
// Each showing opens the welcome window until the teacher has completed it.
class BellPanelContent final : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 320;

    BellPanelContent(LessonMonitor& monitor, WindowOpening& windows, std::function<void()> quit,
                     QWidget* parent = nullptr);

    ScheduleStatusView& scheduleView() const { return *schedule_; }
    // The red line under the schedule, when shown.
    std::optional<QString> errorText() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showError();
    void openWelcomeUnlessCompleted();

    LessonMonitor& monitor_;
    WindowOpening& windows_;
    ScheduleStatusView* schedule_;
    QLabel* error_;
};

} // namespace tavrin
