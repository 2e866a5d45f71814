/*
 * Holds the built-in help and answers questions about it: a topic's names, its article and which
 * topics a search finds. A topic is just an enum value; its names come from a table indexed by
 * that value, and a switch builds its article anew on each call, so the text follows the
 * translator installed at that moment. The summary and the searchable text are both drawn from the
 * article, and the search compares its query with the searchable text.
 */
#include "ui/windows/HelpTopic.h"

#include <QCoreApplication>
#include <QLocale>

namespace tavrin {

namespace {

// The names of one topic as plain character pointers, which lets the whole table be constexpr.
struct TopicInfo {
    const char* rawValue;
    // English source text, only marked for translation in the table; title() looks it up later.
    // The context "HelpTopic" in the marks has to equal the one that Q_DECLARE_TR_FUNCTIONS gives
    // tr(), or the lookup would miss and the English would show.
    const char* title;
    const char* symbolName;
};

// In the order of HelpTopic::Case.
constexpr TopicInfo topicInfo[] = {
    {"welcome", QT_TRANSLATE_NOOP("HelpTopic", "Welcome"), "graduationcap.fill"},
    {"installation", QT_TRANSLATE_NOOP("HelpTopic", "Installation & Permissions"),
     "lock.shield.fill"},
    {"quickStart", QT_TRANSLATE_NOOP("HelpTopic", "Quick Start"), "bolt.fill"},
    {"notifications", QT_TRANSLATE_NOOP("HelpTopic", "Notification Guide"), "bell.badge.fill"},
    {"settings", QT_TRANSLATE_NOOP("HelpTopic", "Settings"), "gearshape.fill"},
    {"troubleshooting", QT_TRANSLATE_NOOP("HelpTopic", "Troubleshooting"),
     "wrench.and.screwdriver.fill"},
    {"faq", QT_TRANSLATE_NOOP("HelpTopic", "Frequently Asked Questions"),
     "questionmark.circle.fill"},
    {"versionHistory", QT_TRANSLATE_NOOP("HelpTopic", "Version History"), "clock.arrow.circlepath"},
    {"contact", QT_TRANSLATE_NOOP("HelpTopic", "About & Contact"), "info.circle.fill"},
};

const TopicInfo& info(HelpTopic topic) {
    // The enum value is the row number, with no bounds check: welcome is 0 and contact is 8, the
    // last row. A new case needs its row at the same position, or later topics would take a
    // neighbour's names.
    return topicInfo[topic.value()];
}

} // namespace

// The enum can't be iterated, so this list is kept by hand. A case left out here would be unknown
// to fromRawValue() and to the search. It is built on the first call, and the reference stays
// valid after that.
const QList<HelpTopic>& HelpTopic::allCases() {
    static const QList<HelpTopic> cases{welcome,       installation,   quickStart,
                                        notifications, settings,       troubleshooting,
                                        faq,           versionHistory, contact};
    return cases;
}

// The comparison is exact and heeds case: "faq" gives the topic, "FAQ" gives nothing.
std::optional<HelpTopic> HelpTopic::fromRawValue(const QString& rawValue) {
    for (const HelpTopic topic : allCases()) {
        if (topic.rawValue() == rawValue)
            return topic;
    }
    return std::nullopt;
}

QString HelpTopic::rawValue() const {
    // Not translated, so the value stays the same in whatever language the interface runs.
    return QString::fromLatin1(info(*this).rawValue);
}

QString HelpTopic::title() const {
    return tr(info(*this).title);
}

QString HelpTopic::symbolName() const {
    return QString::fromLatin1(info(*this).symbolName);
}

QList<HelpSection> HelpTopic::sections(const ProductConfiguration& product) const {
    // There is no default branch, so a compiler that checks enum switches can point out a case
    // without an article. In each result the outer braces are the list of sections, and each
    // section is a title followed by its points; installation, for example, gives two sections
    // with three and two points.
    switch (value_) {
    case welcome:
        return {{tr("What Tavrin Does"),
                 {tr("Tavrin reads your lesson schedule and shows the next action you "
                     "need to take."),
                  tr("It is designed to help you wrap up and join your next lesson "
                     "before late-start penalties become a risk."),
                  tr("Tavrin stays in the tray and does not show a task bar entry. "
                     "On a desktop without a tray it shows its panel in a small "
                     "window instead.")}}};
    case installation:
        return {{tr("First Launch"),
                 {tr("Open Tavrin from your applications menu. It appears as a bell "
                     "in the tray of your desktop's panel."),
                  tr("Tavrin reads the calendars of GNOME Calendar and Evolution by "
                     "itself; add any other lesson calendar in Settings as a file, a "
                     "folder or a subscription address. Tavrin only reads lesson "
                     "information; it does not change calendar events."),
                  tr("Keep your desktop's notifications switched on so alerts can "
                     "reach you reliably.")}},
                {tr("If Lessons or Alerts Are Missing"),
                 {tr("Open Settings > Calendar Connection and check that each of "
                     "your calendars is listed and shows no error."),
                  tr("Open your desktop's notification settings and allow "
                     "notifications and sounds for Tavrin.")}}};
    case quickStart:
        return {{tr("Teaching in Under Two Minutes"),
                 {tr("Launch Tavrin and leave the bell in the tray running."),
                  tr("Add your lesson calendar in Settings if Tavrin does not list "
                     "it yet."),
                  tr("Open the bell menu and choose Test Notification."),
                  tr("Confirm that you see the banner and hear the sound."),
                  tr("Begin teaching. Tavrin will follow your calendar's lesson "
                     "times.")}}};
    case notifications:
        return {{tr("What Each Alert Means"),
                 {tr("Green - Wrap up: begin closing the current lesson so you are "
                     "ready for the next student."),
                  tr("Blue - Prepare or join: open the next teaching platform and get "
                     "ready to start."),
                  tr("Red - Start now: the next lesson is due. Join immediately.")}},
                {tr("Banner Behaviour"),
                 {tr("Banners appear in the position selected in Settings and dismiss "
                     "automatically."),
                  tr("The centre position is recommended when you need a reminder "
                     "that is difficult to miss.")}}};
    case settings:
        return {{tr("Available Preferences"),
                 {tr("Play sound turns the alert sound on or off."),
                  tr("Popup Position controls where banners appear on your display."),
                  tr("Notification Duration controls how long each banner stays "
                     "visible."),
                  tr("Start at Login starts Tavrin each time you log in to your "
                     "desktop. It is on from the first launch; turn it off in "
                     "Settings.")}}};
    case troubleshooting:
        return {{tr("No Alerts"),
                 {tr("Check that the Tavrin bell is still visible in the tray."),
                  tr("Choose Test Notification. If nothing appears, quit Tavrin from "
                     "the bell menu, start it again and try once more."),
                  tr("Open Show Debug Window from the bell menu to check whether "
                     "lessons were loaded.")}},
                {tr("No Lessons Found"),
                 {tr("Confirm your lesson events are present in your calendars."),
                  tr("Confirm Settings lists your calendar and shows no error for "
                     "it."),
                  tr("Use clear event titles containing the student name and "
                     "platform where possible.")}},
                {tr("No Sound"),
                 {tr("Confirm Play sound is enabled in Settings."),
                  tr("Check your computer's volume and make sure it is not "
                     "muted.")}}};
    case faq:
        return {{tr("Answers"),
                 {tr("Does Tavrin edit my calendar? No. It only reads upcoming lesson "
                     "events."),
                  tr("Does it work with Teams, Zoom, Chrome, Firefox, and LingoAce? "
                     "Yes. Banners are designed to appear above your work while you "
                     "teach."),
                  tr("Can I test it before a real lesson? Yes. Choose Test "
                     "Notification from the bell menu.")}}};
    // The title is a version number and so does not go through tr(); it reads "1.0" when the
    // product carries no marketing version.
    case versionHistory:
        // Named by the version About shows, so the two always agree.
        return {{product.marketingVersion.value_or(QStringLiteral("1.0")),
                 {tr("Calendar workflow integration: calendar files, folders, "
                     "subscriptions, GNOME Calendar and Evolution."),
                  tr("Reliable tray lesson reminders and custom floating banners."),
                  tr("Built-in Help Centre, Quick Start, About window, and printable "
                     "manual.")}}};
    case contact:
        // Both placeholders are filled by a single arg() call, which does not look again at what
        // it has inserted: a "%2" inside the address would stay as it is.
        return {{QStringLiteral("Tavrin"),
                 {tr("Tavrin is designed for online teachers."),
                  tr("For help, email %1. Visit %2 for updates.")
                      .arg(product.supportEmailAddress, product.webSiteHost),
                  tr("Use the Debug Window and this Help Centre when reporting a "
                     "problem, and include the time and the lesson involved.")}}};
    }
    // Reached only if the value is none of the enumerators; summary() then returns an empty
    // string.
    return {};
}

QString HelpTopic::summary(const ProductConfiguration& product) const {
    const QList<HelpSection> all = sections(product);
    // front() must not be called on an empty list, so the sections are tested first and the points
    // of the first one after that.
    if (all.isEmpty() || all.front().points.isEmpty())
        return {};
    return all.front().points.front();
}

QString HelpTopic::searchableText(const ProductConfiguration& product) const {
    QStringList parts{title()};
    for (const HelpSection& section : sections(product))
        parts << section.points;
    // The space keeps the last word of one part from running into the first of the next. It also
    // lets a phrase match across the border: "start launch" finds the quick start through its
    // title and first point.
    return parts.join(u' ');
}

QList<HelpTopic> visibleHelpTopics(const QString& searchText, const ProductConfiguration& product) {
    // Only the ends are trimmed. What remains is looked for as one phrase, not word by word, so
    // the order of the words counts.
    const QString query = searchText.trimmed();
    if (query.isEmpty())
        return HelpTopic::allCases();
    const QLocale locale;
    // Query and text are lowered by the same locale, because the rules for case differ between
    // languages; lowering just one side could keep equal words apart.
    const QString needle = locale.toLower(query);
    QList<HelpTopic> visible;
    // Going through allCases() gives the matches the order of the full list. In English, " MUTED "
    // becomes "muted", which occurs only in the last point of troubleshooting, so the result is
    // that one topic.
    for (const HelpTopic topic : HelpTopic::allCases()) {
        if (locale.toLower(topic.searchableText(product)).contains(needle, Qt::CaseInsensitive))
            visible << topic;
    }
    return visible;
}

} // namespace tavrin
