#include "ui/windows/SetupStep.h"

namespace tavrin {

const QList<SetupStep>& SetupStep::all() {
    static const QList<SetupStep> steps{
        {QStringLiteral("Welcome to Tavrin"), QStringLiteral("graduationcap.fill"),
         QStringLiteral("Tavrin watches your lesson calendar and gives you clear prompts to wrap "
                        "up and join your next lesson on time.")},
        {QStringLiteral("Connect Your Calendars"), QStringLiteral("calendar"),
         QStringLiteral("Tavrin finds the calendars of GNOME Calendar and Evolution by itself. "
                        "For any other calendar, add its file, folder or subscription address "
                        "in Settings. Tavrin reads today's lesson times and titles. It never "
                        "edits your calendar."),
         true},
        {QStringLiteral("Check Your Notifications"), QStringLiteral("bell.badge.fill"),
         QStringLiteral("Use Test Notification from the tray icon. You should see a banner and "
                        "hear a sound. If either is missing, use the Troubleshooting section in "
                        "Help.")},
        {QStringLiteral("Choose Your Preferences"), QStringLiteral("slider.horizontal.3"),
         QStringLiteral("Open Settings from the tray icon to choose banner position, display "
                        "time, and sound. The default centre position is designed to be hard to "
                        "miss during a lesson.")},
        {QStringLiteral("You Are Ready"), QStringLiteral("checkmark.seal.fill"),
         QStringLiteral("Keep Tavrin running in your tray while you teach. It will guide you "
                        "through the next transition so you can avoid late-start penalties.")},
    };
    return steps;
}

} // namespace tavrin
