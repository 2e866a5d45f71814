#pragma once

#include "model/Date.h"
#include "model/TeachingAction.h"

#include <QColor>
#include <QString>

namespace tavrin {

// What the tray icon shows besides the bell, at one instant: from the preparation to "start
// now" a badge in the state's colour (blue, then red for start now), holding the minutes to the
// next lesson ("!" at start now); otherwise, while the next lesson starts within the hour, the
// minutes in a dark badge; else nothing. Minutes are whole minutes rounded up, so the badge
// says 1 in the last minute and 60 an hour before.
struct TrayIconFace {
    enum class Tone { none, neutral, blue, red };

    Tone tone = Tone::none;
    QString text;

    bool operator==(const TrayIconFace&) const = default;

    static TrayIconFace of(const TeachingAction& action, Date now);

    // The badge's fill; the same on light and dark panels, framed by a light rim.
    QColor fill() const;
};

} // namespace tavrin
