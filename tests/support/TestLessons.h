#pragma once

#include "model/Lesson.h"

namespace tavrin::test {

// A lesson with a fresh id and the default profile of its platform, as the sources build them.
Lesson makeLesson(const QString& studentName, TeachingPlatform platform, Date start,
                  double duration);

} // namespace tavrin::test
