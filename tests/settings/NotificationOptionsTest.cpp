#include "settings/NotificationDurationOption.h"
#include "settings/NotificationPosition.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(NotificationOptionsTest, positionsInOfferedOrderWithRawValuesAndLabels) {
    const QList<std::pair<QString, QString>> expected{
        {"center", "Center"},           {"top", "Top"},
        {"bottom", "Bottom"},           {"topLeft", "Top Left"},
        {"topRight", "Top Right"},      {"bottomLeft", "Bottom Left"},
        {"bottomRight", "Bottom Right"}};
    QList<std::pair<QString, QString>> actual;
    for (NotificationPosition position : allNotificationPositions()) {
        actual.append({rawValue(position), label(position)});
        EXPECT_EQ(notificationPositionFromRawValue(rawValue(position)), position);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(notificationPositionFromRawValue(QStringLiteral("middle")), std::nullopt);
    EXPECT_EQ(notificationPositionFromRawValue(QStringLiteral("Top")), std::nullopt);
}

TEST(NotificationOptionsTest, durationOptionsAreExactlyFiveAndTenSeconds) {
    EXPECT_EQ(allNotificationDurationOptions(), (QList{NotificationDurationOption::fiveSeconds,
                                                       NotificationDurationOption::tenSeconds}));
    EXPECT_EQ(label(NotificationDurationOption::fiveSeconds), QStringLiteral("5 seconds"));
    EXPECT_EQ(label(NotificationDurationOption::tenSeconds), QStringLiteral("10 seconds"));
    EXPECT_EQ(rawValue(NotificationDurationOption::fiveSeconds), 5.0);
    EXPECT_EQ(rawValue(NotificationDurationOption::tenSeconds), 10.0);
}

TEST(NotificationOptionsTest, selectionShowsTenOnlyWhenStrictlyNearerToTen) {
    const std::pair<double, NotificationDurationOption> cases[] = {
        {3.0, NotificationDurationOption::fiveSeconds},
        {5.0, NotificationDurationOption::fiveSeconds},
        {7.5, NotificationDurationOption::fiveSeconds},
        {7.51, NotificationDurationOption::tenSeconds},
        {8.0, NotificationDurationOption::tenSeconds},
        {10.0, NotificationDurationOption::tenSeconds},
        {60.0, NotificationDurationOption::tenSeconds},
        {-1.0, NotificationDurationOption::fiveSeconds},
    };
    for (const auto& [duration, shown] : cases) {
        EXPECT_EQ(durationSelection(duration), shown) << duration;
        EXPECT_EQ(durationSelection(rawValue(shown)), shown);
    }
}

} // namespace
} // namespace tavrin
