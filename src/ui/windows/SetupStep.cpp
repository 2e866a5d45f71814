/*
 * Supplies the pages of the welcome guide as one list, built on the first call and shared from
 * then on. The texts are translated while the list is built, so the translator must be installed
 * before anything calls all(); one installed later leaves them as they are.
 */
#include "ui/windows/SetupStep.h"

#include <QCoreApplication>

namespace tavrin {

const QList<SetupStep>& SetupStep::all() {
    // The order of the entries is the order of the pages. Each gives title, symbol and detail; the
    // fourth value may be left out and is then false, so only the calendar page, which ends in
    // true, offers the calendar settings. The struct has no tr() of its own, which is why the
    // context "SetupStep" is spelled out each time.
    static const QList<SetupStep> steps{
        {QCoreApplication::translate("SetupStep", "Welcome to Tavrin"),
         QStringLiteral("graduationcap.fill"),
         QCoreApplication::translate(
             "SetupStep", "Tavrin watches your lesson calendar and gives you clear prompts to wrap "
                          "up and join your next lesson on time.")},
        {QCoreApplication::translate("SetupStep", "Connect Your Calendars"),
         QStringLiteral("calendar"),
         QCoreApplication::translate(
             "SetupStep", "Tavrin finds the calendars of GNOME Calendar and Evolution by itself. "
                          "For any other calendar, add its file, folder or subscription address "
                          "in Settings. Tavrin reads today's lesson times and titles. It never "
                          "edits your calendar."),
         true},
        {QCoreApplication::translate("SetupStep", "Check Your Notifications"),
         QStringLiteral("bell.badge.fill"),
         QCoreApplication::translate(
             "SetupStep", "Use Test Notification from the tray icon. You should see a banner and "
                          "hear a sound. If either is missing, use the Troubleshooting section in "
                          "Help.")},
        {QCoreApplication::translate("SetupStep", "Choose Your Preferences"),
         QStringLiteral("slider.horizontal.3"),
         QCoreApplication::translate(
             "SetupStep", "Open Settings from the tray icon to choose banner position, display "
                          "time, and sound. The default centre position is designed to be hard to "
                          "miss during a lesson.")},
        {QCoreApplication::translate("SetupStep", "You Are Ready"),
         QStringLiteral("checkmark.seal.fill"),
         QCoreApplication::translate(
             "SetupStep", "Keep Tavrin running in your tray while you teach. It will guide you "
                          "through the next transition so you can avoid late-start penalties.")},
    };
    return steps;
}

} // namespace tavrin
