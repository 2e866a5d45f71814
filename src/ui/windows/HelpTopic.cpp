#include "ui/windows/HelpTopic.h"

#include <QLocale>

namespace tavrin {

namespace {

struct TopicInfo {
    const char* rawValue;
    const char* title;
    const char* symbolName;
};

// In the order of HelpTopic::Case.
constexpr TopicInfo topicInfo[] = {
    {"welcome", "Welcome", "graduationcap.fill"},
    {"installation", "Installation & Permissions", "lock.shield.fill"},
    {"quickStart", "Quick Start", "bolt.fill"},
    {"notifications", "Notification Guide", "bell.badge.fill"},
    {"settings", "Settings", "gearshape.fill"},
    {"troubleshooting", "Troubleshooting", "wrench.and.screwdriver.fill"},
    {"faq", "Frequently Asked Questions", "questionmark.circle.fill"},
    {"versionHistory", "Version History", "clock.arrow.circlepath"},
    {"contact", "About & Contact", "info.circle.fill"},
};

const TopicInfo& info(HelpTopic topic) {
    return topicInfo[topic.value()];
}

} // namespace

const QList<HelpTopic>& HelpTopic::allCases() {
    static const QList<HelpTopic> cases{welcome,       installation,   quickStart,
                                        notifications, settings,       troubleshooting,
                                        faq,           versionHistory, contact};
    return cases;
}

std::optional<HelpTopic> HelpTopic::fromRawValue(const QString& rawValue) {
    for (const HelpTopic topic : allCases()) {
        if (topic.rawValue() == rawValue)
            return topic;
    }
    return std::nullopt;
}

QString HelpTopic::rawValue() const {
    return QString::fromLatin1(info(*this).rawValue);
}

QString HelpTopic::title() const {
    return QString::fromUtf8(info(*this).title);
}

QString HelpTopic::symbolName() const {
    return QString::fromLatin1(info(*this).symbolName);
}

QList<HelpSection> HelpTopic::sections(const ProductConfiguration& product) const {
    switch (value_) {
    case welcome:
        return {{QStringLiteral("What Tavrin Does"),
                 {QStringLiteral("Tavrin reads your lesson schedule and shows the next action you "
                                 "need to take."),
                  QStringLiteral("It is designed to help you wrap up and join your next lesson "
                                 "before late-start penalties become a risk."),
                  QStringLiteral("Tavrin stays in the tray and does not show a task bar entry. "
                                 "On a desktop without a tray it shows its panel in a small "
                                 "window instead.")}}};
    case installation:
        return {{QStringLiteral("First Launch"),
                 {QStringLiteral("Open Tavrin from your applications menu. It appears as a bell "
                                 "in the tray of your desktop's panel."),
                  QStringLiteral("Tavrin reads the calendars of GNOME Calendar and Evolution by "
                                 "itself; add any other lesson calendar in Settings as a file, a "
                                 "folder or a subscription address. Tavrin only reads lesson "
                                 "information; it does not change calendar events."),
                  QStringLiteral("Keep your desktop's notifications switched on so alerts can "
                                 "reach you reliably.")}},
                {QStringLiteral("If Lessons or Alerts Are Missing"),
                 {QStringLiteral("Open Settings > Calendar Connection and check that each of "
                                 "your calendars is listed and shows no error."),
                  QStringLiteral("Open your desktop's notification settings and allow "
                                 "notifications and sounds for Tavrin.")}}};
    case quickStart:
        return {{QStringLiteral("Teaching in Under Two Minutes"),
                 {QStringLiteral("Launch Tavrin and leave the bell in the tray running."),
                  QStringLiteral("Add your lesson calendar in Settings if Tavrin does not list "
                                 "it yet."),
                  QStringLiteral("Open the bell menu and choose Test Notification."),
                  QStringLiteral("Confirm that you see the banner and hear the sound."),
                  QStringLiteral("Begin teaching. Tavrin will follow your calendar's lesson "
                                 "times.")}}};
    case notifications:
        return {{QStringLiteral("What Each Alert Means"),
                 {QStringLiteral("Green - Wrap up: begin closing the current lesson so you are "
                                 "ready for the next student."),
                  QStringLiteral("Blue - Prepare or join: open the next teaching platform and get "
                                 "ready to start."),
                  QStringLiteral("Red - Start now: the next lesson is due. Join immediately.")}},
                {QStringLiteral("Banner Behaviour"),
                 {QStringLiteral("Banners appear in the position selected in Settings and dismiss "
                                 "automatically."),
                  QStringLiteral("The centre position is recommended when you need a reminder "
                                 "that is difficult to miss.")}}};
    case settings:
        return {{QStringLiteral("Available Preferences"),
                 {QStringLiteral("Play sound turns the alert sound on or off."),
                  QStringLiteral("Popup Position controls where banners appear on your display."),
                  QStringLiteral("Notification Duration controls how long each banner stays "
                                 "visible."),
                  QStringLiteral("Start at Login starts Tavrin each time you log in to your "
                                 "desktop. It is on from the first launch; turn it off in "
                                 "Settings.")}}};
    case troubleshooting:
        return {{QStringLiteral("No Alerts"),
                 {QStringLiteral("Check that the Tavrin bell is still visible in the tray."),
                  QStringLiteral("Choose Test Notification. If nothing appears, quit Tavrin from "
                                 "the bell menu, start it again and try once more."),
                  QStringLiteral("Open Show Debug Window from the bell menu to check whether "
                                 "lessons were loaded.")}},
                {QStringLiteral("No Lessons Found"),
                 {QStringLiteral("Confirm your lesson events are present in your calendars."),
                  QStringLiteral("Confirm Settings lists your calendar and shows no error for "
                                 "it."),
                  QStringLiteral("Use clear event titles containing the student name and "
                                 "platform where possible.")}},
                {QStringLiteral("No Sound"),
                 {QStringLiteral("Confirm Play sound is enabled in Settings."),
                  QStringLiteral("Check your computer's volume and make sure it is not "
                                 "muted.")}}};
    case faq:
        return {{QStringLiteral("Answers"),
                 {QStringLiteral("Does Tavrin edit my calendar? No. It only reads upcoming lesson "
                                 "events."),
                  QStringLiteral("Does it work with Teams, Zoom, Chrome, Firefox, and LingoAce? "
                                 "Yes. Banners are designed to appear above your work while you "
                                 "teach."),
                  QStringLiteral("Can I test it before a real lesson? Yes. Choose Test "
                                 "Notification from the bell menu.")}}};
    case versionHistory:
        // Named by the version About shows, so the two always agree.
        return {{product.marketingVersion.value_or(QStringLiteral("1.0")),
                 {QStringLiteral("Calendar workflow integration: calendar files, folders, "
                                 "subscriptions, GNOME Calendar and Evolution."),
                  QStringLiteral("Reliable tray lesson reminders and custom floating banners."),
                  QStringLiteral("Built-in Help Centre, Quick Start, About window, and printable "
                                 "manual.")}}};
    case contact:
        return {{QStringLiteral("Tavrin"),
                 {QStringLiteral("Tavrin is designed for online teachers."),
                  QStringLiteral("For help, email ") + product.supportEmailAddress +
                      QStringLiteral(". Visit ") + product.webSiteHost +
                      QStringLiteral(" for updates."),
                  QStringLiteral("Use the Debug Window and this Help Centre when reporting a "
                                 "problem, and include the time and the lesson involved.")}}};
    }
    return {};
}

QString HelpTopic::summary(const ProductConfiguration& product) const {
    const QList<HelpSection> all = sections(product);
    if (all.isEmpty() || all.front().points.isEmpty())
        return {};
    return all.front().points.front();
}

QString HelpTopic::searchableText(const ProductConfiguration& product) const {
    QStringList parts{title()};
    for (const HelpSection& section : sections(product))
        parts << section.points;
    return parts.join(u' ');
}

QList<HelpTopic> visibleHelpTopics(const QString& searchText, const ProductConfiguration& product) {
    const QString query = searchText.trimmed();
    if (query.isEmpty())
        return HelpTopic::allCases();
    const QLocale locale;
    const QString needle = locale.toLower(query);
    QList<HelpTopic> visible;
    for (const HelpTopic topic : HelpTopic::allCases()) {
        if (locale.toLower(topic.searchableText(product)).contains(needle, Qt::CaseInsensitive))
            visible << topic;
    }
    return visible;
}

} // namespace tavrin
