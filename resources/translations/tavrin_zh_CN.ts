<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AppWindow</name>
    <message>
        <source>Tavrin Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin Debug</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarFailureSentence</name>
    <message>
        <source>%1 has no calendar at this address. Check the address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused access to this calendar. Check that the address is the calendar&apos;s secret address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is busy. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a problem (error %2). Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 answered with an error (%2). Check the address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be found. Check the address and your connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused the connection. Check the address; Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 closed the connection. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be reached securely. Check the address and this computer&apos;s date and time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network is not available. Check your connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The proxy server did not let Tavrin through. Check your network settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not answer in time. Check your connection; Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sent Tavrin on to an address it cannot follow. Check the address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sent no calendar. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sent a calendar Tavrin cannot unpack.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar has not been downloaded yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address does not give a calendar. Check that it is the calendar&apos;s iCal (.ics) address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a calendar file Tavrin can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar arrived incomplete. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar file is incomplete or damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar is written in a character set Tavrin cannot read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar is too large to read (more than %1 MB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar takes too long to read. Tavrin keeps reading it; the other calendars&apos; reminders go on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder could not be found. It may have been moved, renamed or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be found. It may have been moved, renamed or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin is not allowed to open this folder. Check its permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin is not allowed to read this file. Check its permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a folder, not a calendar file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a full path. Add the calendar again from Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This address is not a calendar file, folder or web calendar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar could not be read. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar could not be downloaded from %1. Tavrin tries again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarFailureText</name>
    <message>
        <source>Could not read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Could not read %1 since %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars since %1: %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars since %1: %2 and %3 more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 since %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarStateText</name>
    <message>
        <source>No lessons today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 lesson today</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lessons today</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Not used for lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FloatingBannerContent</name>
    <message>
        <source>Student not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FINISH UP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FINISH UP CURRENT LESSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 MIN BEFORE NEXT LESSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 MINUTE BEFORE NEXT LESSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n SECONDS</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>JOIN NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JOIN LESSON NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JOIN %1 NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next lesson is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next lesson not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a test: your reminders look like this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare to transition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open your lesson and be ready to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lesson begins now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get ready to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HelpTopic</name>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation &amp; Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About &amp; Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What Tavrin Does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin reads your lesson schedule and shows the next action you need to take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is designed to help you wrap up and join your next lesson before late-start penalties become a risk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin stays in the tray and does not show a task bar entry. On a desktop without a tray it shows its panel in a small window instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tavrin from your applications menu. It appears as a bell in the tray of your desktop&apos;s panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin reads the calendars of GNOME Calendar and Evolution by itself; add any other lesson calendar in Settings as a file, a folder or a subscription address. Tavrin only reads lesson information; it does not change calendar events.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep your desktop&apos;s notifications switched on so alerts can reach you reliably.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If Lessons or Alerts Are Missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings &gt; Calendar Connection and check that each of your calendars is listed and shows no error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open your desktop&apos;s notification settings and allow notifications and sounds for Tavrin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teaching in Under Two Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Tavrin and leave the bell in the tray running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your lesson calendar in Settings if Tavrin does not list it yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the bell menu and choose Test Notification.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm that you see the banner and hear the sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin teaching. Tavrin will follow your calendar&apos;s lesson times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What Each Alert Means</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green - Wrap up: begin closing the current lesson so you are ready for the next student.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue - Prepare or join: open the next teaching platform and get ready to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red - Start now: the next lesson is due. Join immediately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banner Behaviour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banners appear in the position selected in Settings and dismiss automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The centre position is recommended when you need a reminder that is difficult to miss.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound turns the alert sound on or off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Popup Position controls where banners appear on your display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Duration controls how long each banner stays visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Login starts Tavrin each time you log in to your desktop. It is on from the first launch; turn it off in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the Tavrin bell is still visible in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Test Notification. If nothing appears, quit Tavrin from the bell menu, start it again and try once more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Show Debug Window from the bell menu to check whether lessons were loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Lessons Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm your lesson events are present in your calendars.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Settings lists your calendar and shows no error for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use clear event titles containing the student name and platform where possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Play sound is enabled in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your computer&apos;s volume and make sure it is not muted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does Tavrin edit my calendar? No. It only reads upcoming lesson events.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does it work with Teams, Zoom, Chrome, Firefox, and LingoAce? Yes. Banners are designed to appear above your work while you teach.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can I test it before a real lesson? Yes. Choose Test Notification from the bell menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar workflow integration: calendar files, folders, subscriptions, GNOME Calendar and Evolution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reliable tray lesson reminders and custom floating banners.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in Help Centre, Quick Start, About window, and printable manual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin is designed for online teachers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For help, email %1. Visit %2 for updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the Debug Window and this Help Centre when reporting a problem, and include the time and the lesson involved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeetingOpening</name>
    <message>
        <source>The app when installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NativeCalendarSourcePicker</name>
    <message>
        <source>Add Calendar File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar files (*.ics *.ical *.icalendar *.ifb);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationDurationOption</name>
    <message>
        <source>5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationPosition</name>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotifyCommand</name>
    <message>
        <source>Tavrin could not open the meeting link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy it into your browser: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenFailureMessage</name>
    <message>
        <source>the log folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1: %2.

%3
%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the meeting link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is copied: paste it into your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcut</name>
    <message>
        <source>Join the next lesson</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductConfiguration</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleSelection</name>
    <message>
        <source>NEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lessons in your calendars today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading your calendars…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No calendar is connected yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupStep</name>
    <message>
        <source>Welcome to Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin watches your lesson calendar and gives you clear prompts to wrap up and join your next lesson on time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect Your Calendars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin finds the calendars of GNOME Calendar and Evolution by itself. For any other calendar, add its file, folder or subscription address in Settings. Tavrin reads today&apos;s lesson times and titles. It never edits your calendar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Your Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Test Notification from the tray icon. You should see a banner and hear a sound. If either is missing, use the Troubleshooting section in Help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Your Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings from the tray icon to choose banner position, display time, and sound. The default centre position is designed to be hard to miss during a lesson.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You Are Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Tavrin running in your tray while you teach. It will guide you through the next transition so you can avoid late-start penalties.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemNotificationScheduler</name>
    <message>
        <source>Tavrin: prepare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 starts in 4 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin: 1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 starts in 1 minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin: join now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join %1 now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin: START NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 starts in 20 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin: finish up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish %1 now.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeachingPlatform</name>
    <message>
        <source>Online Lesson</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayCommand</name>
    <message>
        <source>Quit Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Debug Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::AboutView</name>
    <message>
        <source>Start on time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A calm, reliable teaching assistant for finishing one lesson well and starting the next on time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the mail link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its address is:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::CalendarConnectionCard</name>
    <message>
        <source>GNOME Calendar / Evolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added in Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calendar File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calendar Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Subscription…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Google Calendar&apos;s settings, open your calendar, find &quot;Integrate calendar&quot; and copy its secret address in iCal format. Add that address here as a subscription.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish your calendar in Outlook&apos;s calendar settings (Shared calendars) and add the ICS link it gives here as a subscription.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Today&apos;s Lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online account calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CalDAV calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not used for lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · fetched %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No calendar connected yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a calendar file, a folder of calendar files or a subscription. Tavrin then reads today&apos;s lessons from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use for lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use %1 for lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::CalendarInvitation</name>
    <message>
        <source>Connect a calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin shows the lessons of your calendars here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Calendar Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::DebugWindowView</name>
    <message>
        <source>Tavrin Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup notifications:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest log lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the state above and the last %1 log lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None scheduled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::FirstRunSetupView</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerCloseButton</name>
    <message>
        <source>Close reminder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerJoinButton</name>
    <message>
        <source>Copy link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerPresenter</name>
    <message>
        <source>Tavrin reminder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerView</name>
    <message>
        <source>Could not open the link. It is copied: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::HelpCenterView</name>
    <message>
        <source>Tavrin Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open PDF Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the printable Tavrin User Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No help topic matches “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matching help topic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::JoiningCard</name>
    <message>
        <source>Open meetings in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the next lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys that join the next lesson from anywhere, written like Ctrl+Alt+J; empty for none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom and Microsoft Teams meetings open in their app where it is installed; every other meeting opens in the browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep reminding me until I join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start-now reminder stays until you press Join or close it, and comes back each minute of the lesson&apos;s first five.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a key combination: write it like Ctrl+Alt+J.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These keys do nothing here: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::LessonMonitor</name>
    <message>
        <source>Notification system check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load today&apos;s lessons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load today&apos;s lessons. Add a calendar in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::LessonScheduleRow</name>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::ScheduleStatusView</name>
    <message>
        <source>Today’s schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today’s lessons</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::SettingsView</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joining Lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose how Tavrin follows your teaching day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Lesson Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this if a lesson is not in your calendar. Manual lessons use the same working Tavrin reminders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting link (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual lesson status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminders &amp; Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound with reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Tavrin when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Popup Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your pop-up timings are already set to guide you through each lesson changeover.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Quick Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open User Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter an https:// or http:// link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Manual Lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 · %3 · %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::SetupPageIndicator</name>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::SubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a calendar subscription address. Enter an address that starts with https:// or webcal://.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This address names no server. Copy the whole address of the calendar, including the server name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrin::TrayIcon</name>
    <message>
        <source>Open Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
