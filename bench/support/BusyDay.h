#pragma once

#include "model/Date.h"
#include "model/Lesson.h"

#include <QList>

namespace tavrin::bench {

// 40 lessons of 25 minutes every 20 minutes from morning (some overlap, as busy days do), on
// the five platforms in turn.
QList<Lesson> busyDay(Date morning);

} // namespace tavrin::bench
