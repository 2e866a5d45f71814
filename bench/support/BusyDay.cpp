/*
 * Builds a day of lessons by arithmetic on the index: lesson 7 starts 7 * 1200 = 8400 seconds
 * after morning, on the platform at position 7 % 5 = 2. The ids are new on each call.
 */
#include "BusyDay.h"

#include "model/PlatformProfile.h"

#include <QUuid>

namespace tavrin::bench {

QList<Lesson> busyDay(Date morning) {
    QList<Lesson> lessons;
    for (int i = 0; i < 40; ++i) {
        const TeachingPlatform platform = allTeachingPlatforms().at(i % 5);
        lessons << Lesson{QUuid::createUuid(),
                          QStringLiteral("Student %1").arg(i),
                          platform,
                          morning + i * 1200.0,
                          1500,
                          PlatformProfile::defaults().value(platform)};
    }
    return lessons;
}

} // namespace tavrin::bench
