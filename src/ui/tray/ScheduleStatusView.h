#pragma once

#include "ui/tray/ScheduleSelection.h"

#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class LessonScheduleRow;
class LessonMonitor;

// Today's schedule in the bell panel: a header with the Compact / All today switch, then the
// lesson cards or a line saying there are none. While shown it follows the driver: each
// lessons or action it publishes (the driver's tick, once a second) redraws what changed, on
// the driver's clock, with no timer of its own; hidden, it catches up when shown. It asks the
// driver to reload the lessons each time it is shown. The compact list is as high as its cards,
// so that every card shows whole; "All today" keeps a fixed height and opens scrolled to the
// lesson in progress, or else the next one. Neither list grows past what its screen has room for.
class ScheduleStatusView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int allLessonsListHeight = 300;
    static constexpr int margin = 12;
    static constexpr int switchWidth = 150;

    // width: the view's width, which its container gives it; the cards are measured at it.
    ScheduleStatusView(LessonMonitor& monitor, int width, QWidget* parent = nullptr);

    bool showsAllLessons() const { return showsAllLessons_; }
    void setShowsAllLessons(bool showsAll);
    // What is drawn now.
    const ScheduleSelection::Content& content() const { return content_; }
    // Whether the card of content().rows[index] lies wholly inside the list's viewport, as the
    // view was last laid out.
    bool rowFullyVisible(qsizetype index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QBoxLayout* makeHeader();
    void setUpEmptyLabel();
    void setUpList();
    void applyColors();
    // Sets what changed since the last redraw.
    void redraw();
    // Whether what was drawn last still holds at now: same lessons, and no start, end or step
    // of a countdown came since.
    bool drawnContentHolds(Date now) const;
    void redrawIfVisible();
    // The list's height for its cards and mode, within the room left on the screen.
    void fitListHeight();
    int cardsHeight() const;
    int listWidth() const;
    int roomOnScreen() const;
    // Scrolls "All today" so that the lesson in progress (or else the next one) is at the top.
    void scrollToCurrentLesson();
    void applyPendingScroll();
    QAbstractButton* segment(const QString& label, bool showsAll);

    LessonMonitor& monitor_;
    bool showsAllLessons_ = false;
    ScheduleSelection::Content content_;
    // What content_ was worked out from, and until when it holds.
    bool drawn_ = false;
    bool drawnReading_ = false;
    bool drawnNoCalendar_ = false;
    QList<Lesson> drawnLessons_;
    TeachingAction drawnAction_;
    Date drawnAt_;
    std::optional<Date> drawnUntil_;
    // Starts the reload on the turn after the panel is shown; a panel closed before then
    // cancels it.
    QTimer reloadWhenShown_;
    QAbstractButton* compactSegment_;
    QAbstractButton* allSegment_;
    QLabel* emptyLabel_;
    QScrollArea* list_;
    QVBoxLayout* rowsLayout_;
    QList<LessonScheduleRow*> rows_;
    // Where "All today" is to be scrolled once its scroll range has caught up with its cards.
    std::optional<int> pendingScroll_;
};

} // namespace tavrin
