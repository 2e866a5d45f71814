/*
 * Turns a teaching action and an instant into what a reminder banner shows: a title, two lines of
 * text, an accent colour and an icon name. Each of these switches on the action's state
 * separately, and states without an answer of their own leave the switch for a general one after
 * it. The three text methods check for a test alert first, because it shares its state with a real
 * join reminder. Join wording counts from the stored instant, the wrap-up line from the action's
 * own.
 */
#include "ui/banner/FloatingBannerContent.h"

#include "monitoring/LessonMonitor.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Locale-independent full Unicode upper case (a sharp s becomes "SS").
QString upper(const QString& text) {
    return text.toUpper();
}

// The title with the name in it: in capitals where the title is written in capitals (English),
// as it is where the title's script has no capitals (Chinese).
QString titleWith(const QString& title, const QString& name) {
    // Text in a script without capitals also equals its own upper case, so the search for a cased
    // letter is what leaves the name unchanged there.
    const bool capitals =
        title == upper(title) && std::any_of(title.begin(), title.end(), [](QChar c) {
            return c.isLetter() && c.toLower() != c.toUpper();
        });
    return title.arg(capitals ? upper(name) : name);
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
    // The action's own lesson wins; the next lesson only stands in when there is none.
    return action_.lesson ? action_.lesson : action_.nextLesson;
}

bool FloatingBannerContent::isUrgent() const {
    return action_.priority == TeachingActionPriority::urgent;
}

bool FloatingBannerContent::isTestAlert() const {
    // A join action with neither a lesson nor a next lesson counts as a test.
    return action_.state == LessonState::joinPlatform && !lesson();
}

QString FloatingBannerContent::studentNameOrNotFound() const {
    return lesson() ? lesson()->studentName : tr("Student not found");
}

QString FloatingBannerContent::title() const {
    // This must come before the switch: with no lesson the countdown is 0, and joinTitle() would
    // answer "START NOW".
    if (isTestAlert())
        return upper(LessonMonitor::testAlertMessage(action_));
    switch (action_.state) {
    case LessonState::wrapUp:
        // Uses action_.lesson and not lesson(), which could fall back to the next lesson and name
        // the wrong student as the one to finish with.
        return action_.lesson ? titleWith(tr("FINISH UP %1"), action_.lesson->studentName)
                              : tr("FINISH UP CURRENT LESSON");
    case LessonState::prepare:
        // This title and the one-minute one are fixed texts, not computed from currentDate_.
        return tr("4 MIN BEFORE NEXT LESSON");
    case LessonState::oneMinuteWarning:
        return tr("1 MINUTE BEFORE NEXT LESSON");
    case LessonState::joinPlatform:
        return joinTitle();
    case LessonState::startNow:
        return tr("START NOW");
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
        return tr("START NOW");
    // Within the last 30 seconds the number shown is held at 20 or more: 27 gives 27, 12 gives 20.
    if (seconds <= 30)
        return tr("%n SECONDS", nullptr, std::max(seconds, 20));
    // Only the action's own lesson names the platform; a next lesson only gives the countdown.
    if (!action_.lesson)
        return tr("JOIN NOW");
    if (action_.lesson->platform == TeachingPlatform::onlineLesson)
        return tr("JOIN LESSON NOW");
    // The platform's name follows the title's capitals, just as a student's name does.
    return titleWith(tr("JOIN %1 NOW"), displayName(action_.lesson->platform));
}

QString FloatingBannerContent::studentLine() const {
    if (isTestAlert())
        return QStringLiteral("Tavrin");
    switch (action_.state) {
    case LessonState::wrapUp:
        // While wrapping up, the title names the current student, so this line looks only at the
        // next lesson.
        return action_.nextLesson ? tr("Next lesson is %1").arg(action_.nextLesson->studentName)
                                  : tr("Next lesson not found");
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

QString FloatingBannerContent::testInformationLine() {
    return tr("This is a test: your reminders look like this");
}

QString FloatingBannerContent::informationLine() const {
    if (isTestAlert())
        return testInformationLine();
    switch (action_.state) {
    case LessonState::wrapUp:
        // Measured from the action's instant, so it does not count down while shown.
        return action_.nextLesson ? tr("Starts in %1")
                                        .arg(formattedDuration(action_.nextLesson->startTime -
                                                               action_.effectiveDate))
                                  : tr("Prepare to transition");
    case LessonState::prepare:
        return tr("Next lesson is %1").arg(studentNameOrNotFound());
    case LessonState::oneMinuteWarning:
        return tr("Open your lesson and be ready to start");
    case LessonState::joinPlatform:
        // The same limit of 1 as in joinTitle(), so this line changes together with the title's
        // "START NOW".
        return secondsUntilLessonStart() < 1 ? tr("Lesson begins now") : tr("Get ready to start");
    case LessonState::startNow:
        return tr("Lesson begins now");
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
    // Priority decides the colour only for the states that left the switch; a wrap-up stays green
    // even when urgent. iconSymbolName() groups the states the same way, so keep the two in step.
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
    // 0 reads as already started to callers that test for less than 1.
    if (!lesson())
        return 0;
    // Rounding up keeps the count at 1 until the start is reached: 0.2 seconds left gives 1, and
    // 30.2 gives 31, still outside the seconds title.
    const double seconds = std::ceil(lesson()->startTime - currentDate_);
    // Far-off instants saturate instead of overflowing the integer.
    return static_cast<int>(std::clamp(seconds, -1e9, 1e9));
}

QString FloatingBannerContent::formattedDuration(double seconds) {
    const double rounded = std::round(seconds);
    // A negative duration becomes 0 too, so a lesson that has already begun reads as 0 seconds.
    const double whole = rounded > 0 ? rounded : 0; // also maps NaN to 0
    // The limit applies after rounding: 89.4 stays "89 seconds", while 89.5 becomes 90 and moves
    // on to minutes.
    if (whole < 90)
        return whole == 1 ? tr("1 second") : tr("%n seconds", nullptr, static_cast<int>(whole));
    // From 90 seconds up, the rounded value is at least 2 (90 / 60 = 1.5), so no text for a single
    // minute is needed; 150 seconds gives 3.
    return tr("%n minutes", nullptr, static_cast<int>(std::round(whole / 60)));
}

} // namespace tavrin
