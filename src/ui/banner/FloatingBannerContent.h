#pragma once

#include "model/Date.h"
#include "model/TeachingAction.h"

#include <QColor>
#include <QString>
#include <optional>

namespace tavrin {

// The texts, colour and icon a banner shows for one action at one moment. Pure: everything is
// derived from the action and the moment the countdown is measured from.
class FloatingBannerContent {
public:
    FloatingBannerContent(TeachingAction action, Date currentDate);

    static QColor green();
    static QColor blue();
    static QColor red();

    const TeachingAction& action() const { return action_; }
    Date currentDate() const { return currentDate_; }

    QString title() const;
    QString joinTitle() const;
    QString studentLine() const;
    QString informationLine() const;
    QColor accentColor() const;
    QString iconSymbolName() const;
    // Whole seconds from currentDate to the lesson's start, rounded up; 0 without a lesson.
    int secondsUntilLessonStart() const;

    // "1 second", "89 seconds", "2 minutes": seconds rounded half away from zero, negatives as 0.
    static QString formattedDuration(double seconds);

private:
    // The action's lesson, else its next lesson.
    const std::optional<Lesson>& lesson() const;
    bool isUrgent() const;
    QString studentNameOrNotFound() const;

    TeachingAction action_;
    Date currentDate_;
};

} // namespace tavrin
