#pragma once

#include "ui/tray/ScheduleSelection.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tavrin {

class SteadyLabel;

// One lesson's card in the schedule list: start time, badge and status on the first line, the
// student on the second, the platform on the third, on a tint that says where the lesson stands.
// Its Join button, while it has the keyboard focus, is ringed in the selection colour.
class LessonScheduleRow final : public QWidget {
    Q_OBJECT

public:
    explicit LessonScheduleRow(const ScheduleSelection::Row& row, QWidget* parent = nullptr);

    // Shows the row's state at a later instant (the same lesson, or another one).
    void setRow(const ScheduleSelection::Row& row);
    const ScheduleSelection::Row& row() const { return row_; }
    // Null while the row offers no Join.
    QPushButton* joinButton() const;

signals:
    // Join was pressed for the row's lesson.
    void joinPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyRow();

    ScheduleSelection::Row row_;
    QLabel* time_;
    QLabel* badge_;
    // Its countdown changes every minute, and every second in the last one.
    SteadyLabel* status_;
    QLabel* student_;
    QLabel* platform_;
    QPushButton* join_;
};

} // namespace tavrin
