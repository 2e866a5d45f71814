/*
 * Builds Lesson values for tests; each call creates a new id, so equal arguments still give
 * lessons that differ.
 */
#include "TestLessons.h"

namespace tavrin::test {

Lesson makeLesson(const QString& studentName, TeachingPlatform platform, Date start,
                  double duration) {
    return Lesson{QUuid::createUuid(),
                  studentName,
                  platform,
                  start,
                  duration,
                  PlatformProfile::defaults().value(platform)};
}

} // namespace tavrin::test
