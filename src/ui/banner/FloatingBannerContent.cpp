#include "ui/banner/FloatingBannerContent.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Locale-independent full Unicode upper case (a sharp s becomes "SS").
QString upper(const QString& text) {
    return text.toUpper();
}

} // namespace

FloatingBannerContent::FloatingBannerContent(TeachingAction action, Date currentDate)
    : action_(std::move(action))
    , currentDate_(currentDate) {}

QColor FloatingBannerContent::green() {
    return QColor::fromRgbF(0.28f, 0.72f, 0.42f);
}

QColor FloatingBannerContent::blue() {
    return QColor::fromRgbF(0.26f, 0.54f, 0.94f);
}

QColor FloatingBannerContent::red() {
    return QColor::fromRgbF(0.94f, 0.26f, 0.24f);
}

const std::optional<Lesson>& FloatingBannerContent::lesson() const {
    return action_.lesson ? action_.lesson : action_.nextLesson;
}

bool FloatingBannerContent::isUrgent() const {
    return action_.priority == TeachingActionPriority::urgent;
}

bool FloatingBannerContent::isTestAlert() const {
    return action_.state == LessonState::joinPlatform && !lesson();
}

QString FloatingBannerContent::studentNameOrNotFound() const {
    return lesson() ? lesson()->studentName : QStringLiteral("Student not found");
}

QString FloatingBannerContent::title() const {
    if (isTestAlert())
        return upper(action_.message);
    switch (action_.state) {
    case LessonState::wrapUp:
        return action_.lesson ? QStringLiteral("FINISH UP ") + upper(action_.lesson->studentName)
                              : QStringLiteral("FINISH UP CURRENT LESSON");
    case LessonState::prepare:
        return QStringLiteral("4 MIN BEFORE NEXT LESSON");
    case LessonState::oneMinuteWarning:
        return QStringLiteral("1 MINUTE BEFORE NEXT LESSON");
    case LessonState::joinPlatform:
        return joinTitle();
    case LessonState::startNow:
        return QStringLiteral("START NOW");
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return upper(action_.message);
}

QString FloatingBannerContent::joinTitle() const {
    const int seconds = secondsUntilLessonStart();
    if (seconds < 1)
        return QStringLiteral("START NOW");
    if (seconds <= 30)
        return QString::number(std::max(seconds, 20)) + QStringLiteral(" SECONDS");
    // Only the action's own lesson names the platform; a next lesson only gives the countdown.
    if (!action_.lesson)
        return QStringLiteral("JOIN NOW");
    if (action_.lesson->platform == TeachingPlatform::onlineLesson)
        return QStringLiteral("JOIN LESSON NOW");
    return QStringLiteral("JOIN ") + upper(displayName(action_.lesson->platform)) +
           QStringLiteral(" NOW");
}

QString FloatingBannerContent::studentLine() const {
    if (isTestAlert())
        return QStringLiteral("Tavrin");
    switch (action_.state) {
    case LessonState::wrapUp:
        return action_.nextLesson
                   ? QStringLiteral("Next lesson is ") + action_.nextLesson->studentName
                   : QStringLiteral("Next lesson not found");
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
    case LessonState::startNow:
        return studentNameOrNotFound();
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return lesson() ? lesson()->studentName : QStringLiteral("Tavrin");
}

QString FloatingBannerContent::informationLine() const {
    if (isTestAlert())
        return testInformationLine;
    switch (action_.state) {
    case LessonState::wrapUp:
        // Measured from the action's instant, so it does not count down while shown.
        return action_.nextLesson
                   ? QStringLiteral("Starts in ") +
                         formattedDuration(action_.nextLesson->startTime - action_.effectiveDate)
                   : QStringLiteral("Prepare to transition");
    case LessonState::prepare:
        return QStringLiteral("Next lesson is ") + studentNameOrNotFound();
    case LessonState::oneMinuteWarning:
        return QStringLiteral("Open your lesson and be ready to start");
    case LessonState::joinPlatform:
        return secondsUntilLessonStart() < 1 ? QStringLiteral("Lesson begins now")
                                             : QStringLiteral("Get ready to start");
    case LessonState::startNow:
        return QStringLiteral("Lesson begins now");
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return action_.message;
}

QColor FloatingBannerContent::accentColor() const {
    switch (action_.state) {
    case LessonState::wrapUp:
        return green();
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
        return blue();
    case LessonState::startNow:
        return red();
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return isUrgent() ? red() : blue();
}

QString FloatingBannerContent::iconSymbolName() const {
    switch (action_.state) {
    case LessonState::wrapUp:
        return QStringLiteral("checkmark.circle.fill");
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
        return QStringLiteral("arrow.right.circle.fill");
    case LessonState::startNow:
        return QStringLiteral("exclamationmark.triangle.fill");
    case LessonState::scheduled:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    return isUrgent() ? QStringLiteral("exclamationmark.triangle.fill")
                      : QStringLiteral("bell.fill");
}

int FloatingBannerContent::secondsUntilLessonStart() const {
    if (!lesson())
        return 0;
    const double seconds = std::ceil(lesson()->startTime - currentDate_);
    // Far-off instants saturate instead of overflowing the integer.
    return static_cast<int>(std::clamp(seconds, -1e9, 1e9));
}

QString FloatingBannerContent::formattedDuration(double seconds) {
    const double rounded = std::round(seconds);
    const double whole = rounded > 0 ? rounded : 0; // also maps NaN to 0
    if (whole < 90)
        return whole == 1 ? QStringLiteral("1 second")
                          : QString::number(whole, 'f', 0) + QStringLiteral(" seconds");
    return QString::number(std::round(whole / 60), 'f', 0) + QStringLiteral(" minutes");
}

} // namespace tavrin
