#pragma once

#include "ui/common/WindowOpening.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tavrin {

// What a first run shows where today's lessons would come from, while no calendar is connected
// at all: "Connect a calendar", a line on what it is for, and a button that opens the calendar
// part of the Settings window. An invitation, not an error: nothing has failed yet.
class CalendarInvitation final : public QWidget {
    Q_OBJECT

public:
    static QString headingText() { return tr("Connect a calendar"); }
    static QString detailText() { return tr("Tavrin shows the lessons of your calendars here."); }
    // The button's label, here and on the welcome's calendar page.
    static QString buttonLabel() { return tr("Open Calendar Settings"); }

    explicit CalendarInvitation(WindowOpening& windows, QWidget* parent = nullptr);

    // Opens the Settings window at its calendar connection.
    static void openCalendarSettings(WindowOpening& windows);

    QPushButton* button() const { return button_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QLabel* heading_;
    QLabel* detail_;
    QPushButton* button_;
};

} // namespace tavrin
