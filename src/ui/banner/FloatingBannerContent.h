#pragma once

#include "model/Date.h"
#include "model/TeachingAction.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <optional>

namespace tavrin {

// The texts, colour and icon a banner shows for one action at one moment. Pure: everything is
// derived from the action and the moment the countdown is measured from. A join action without
// any lesson is the test alert's (the workflow engine gives every join its lesson): it shows its
// message and says that it is a test, never that a lesson starts now.
class FloatingBannerContent {
    Q_DECLARE_TR_FUNCTIONS(FloatingBannerContent)

public:
    FloatingBannerContent(TeachingAction action, Date currentDate);

    // The last line of the test alert.
    static QString testInformationLine();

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
    bool isTestAlert() const;
    QString studentNameOrNotFound() const;

    TeachingAction action_;
    Date currentDate_;
};

} // namespace tavrin
