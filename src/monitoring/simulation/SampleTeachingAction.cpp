/*
 * Builds one or two made-up lessons around now, runs the real workflow engine on them and returns
 * its action. Each start time is worked out backwards from the mark or lead time that governs the
 * wanted state, so the samples follow the platform's default profile.
 */
#include "monitoring/simulation/SampleTeachingAction.h"

#include "model/LessonWorkflowEngine.h"
#include "model/PlatformProfile.h"

#include <QUuid>

namespace tavrin {

namespace {

Lesson lesson(const QString& student, const SampleLessons& sample, Date start) {
    const PlatformProfile profile = PlatformProfile::defaults().value(sample.platform);
    return Lesson{QUuid::createUuid(), student, sample.platform, start, 1500, profile,
                  sample.joinURL};
}

} // namespace

TeachingAction sampleTeachingAction(LessonState state, const SampleLessons& sample, Date now) {
    const PlatformProfile profile = PlatformProfile::defaults().value(sample.platform);
    const auto upcoming = [&](double secondsAhead) {
        return QList<Lesson>{lesson(sample.student, sample, now + secondsAhead)};
    };
    QList<Lesson> lessons;
    switch (state) {
    case LessonState::scheduled:
        // Ten minutes (600 s) before preparation would begin.
        lessons = upcoming(profile.preparationLeadTime + 600);
        break;
    case LessonState::prepare:
        lessons = upcoming(profile.preparationLeadTime);
        break;
    case LessonState::oneMinuteWarning:
        lessons = upcoming(LessonWorkflowEngine::oneMinuteMark);
        break;
    case LessonState::joinPlatform:
        lessons = upcoming(profile.joinEarlyTime);
        break;
    case LessonState::startNow:
        lessons = upcoming(LessonWorkflowEngine::startNowMark);
        break;
    case LessonState::wrapUp: {
        // Places now exactly finishUpLeadTime before the end of a 1500 s lesson: with a lead of
        // 300 s it began 1200 s ago. The next lesson follows 300 s after the end.
        const Lesson current =
            lesson(sample.student, sample, now - (1500 - profile.finishUpLeadTime));
        lessons = {current, lesson(sample.nextStudent, sample, current.endTime() + 300)};
        break;
    }
    case LessonState::teaching:
    case LessonState::feedback:
    case LessonState::completed:
        // These three states share a lesson that began a minute ago.
        lessons = upcoming(-60);
        break;
    }
    // The engine needs no clock here because now is passed in. The state is then overwritten,
    // since the engine's own answer for the shared lesson cannot match all three of the states
    // above.
    TeachingAction action = LessonWorkflowEngine(nullptr).action(lessons, now);
    action.state = state;
    return action;
}

} // namespace tavrin
