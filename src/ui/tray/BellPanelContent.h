#pragma once

#include "ui/common/WindowOpening.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin {

class CalendarInvitation;
class LessonMonitor;
class ScheduleStatusView;

// The bell panel: today's schedule, a red line when the load failed or some calendar could not
// be read (or, with no calendar at all, the invitation to connect one), the commands and Quit.
class BellPanelContent final : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 320;
    static constexpr int sideMargin = 12;
    // The red line naming the calendars that fail takes at most this many lines.
    static constexpr int errorLines = 2;

    BellPanelContent(LessonMonitor& monitor, WindowOpening& windows, std::function<void()> quit,
                     QWidget* parent = nullptr);

    ScheduleStatusView& scheduleView() const { return *schedule_; }
    // The red line under the schedule, when shown: the load's error when the load failed,
    // else the calendars that could not be read, as far as they fit (CalendarFailureText).
    // Its tooltip and accessible description give each failing calendar's time and reason.
    std::optional<QString> errorText() const;
    // The invitation's heading while there is no calendar at all (then there is no red line).
    std::optional<QString> invitationText() const;

    // The panel's width and the height its content takes at that width (a red line on two
    // lines included). Shown as a window of its own, the panel is resized to it: QWidget's
    // adjustSize() would cap a window at two thirds of the screen's height and cut the content.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void showError();

    LessonMonitor& monitor_;
    WindowOpening& windows_;
    ScheduleStatusView* schedule_;
    QLabel* error_;
    CalendarInvitation* invitation_;
};

} // namespace tavrin
