/*
 * Turns a teaching action and the present time into the badge's tone, text and colour. The state
 * picks the tone first; the time left to the next lesson then adds the minutes.
 */
#include "ui/tray/TrayIconFace.h"

#include <cmath>

namespace tavrin {

namespace {

constexpr double withinTheHour = 3600;

} // namespace

TrayIconFace TrayIconFace::of(const TeachingAction& action, Date now) {
    TrayIconFace face;
    switch (action.state) {
    case LessonState::prepare:
    case LessonState::oneMinuteWarning:
    case LessonState::joinPlatform:
        face.tone = Tone::blue;
        break;
    case LessonState::startNow:
        face.tone = Tone::red;
        face.text = QStringLiteral("!");
        // Returns before the minutes are worked out, as they would replace the exclamation mark.
        return face;
    case LessonState::scheduled:
    case LessonState::wrapUp:
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        break;
    }
    if (action.nextLesson) {
        const double left = action.nextLesson->startTime - now;
        // A lesson that has already begun gives no number; a blue badge then stays, with empty
        // text.
        if (left > 0 && left <= withinTheHour) {
            // With 61 seconds left, 61 / 60 is about 1.02 and becomes 2.
            face.text = QString::number(int(std::ceil(left / 60)));
            if (face.tone == Tone::none)
                face.tone = Tone::neutral;
        }
    }
    return face;
}

QColor TrayIconFace::fill() const {
    switch (tone) {
    case Tone::blue:
        return {0x0a, 0x6c, 0xe0};
    case Tone::red:
        return {0xe0, 0x24, 0x1b};
    case Tone::neutral:
        return {0x3a, 0x3a, 0x3c};
    case Tone::none:
        break;
    }
    return Qt::transparent;
}

} // namespace tavrin
