/*
 * Pins down the help content as data: the nine topics with their identifiers, titles and symbols,
 * the text built from their sections, and the search over that text. Texts that depend on the
 * product are produced from a ProductConfiguration passed in by the caller, so the tests use an
 * invented one and look for its values. The search tests build on the earlier ones: what
 * searchableText includes decides which topics visibleHelpTopics lists.
 */
#include "ui/windows/HelpTopic.h"

#include <gtest/gtest.h>

// Inline, so that another test file of the same program may define the same function without a
// clash at link time.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

// The host and mail address are made up, so a text can contain them only if it was built from this
// configuration.
const ProductConfiguration product{QStringLiteral("Example Publisher"),
                                   QStringLiteral("tavrin.example.net"),
                                   QStringLiteral("help@tavrin.example.net"), std::nullopt};

// Keeps the order of the topics, so comparing the result checks order as well as membership.
QStringList ids(const QList<HelpTopic>& topics) {
    QStringList result;
    for (const HelpTopic topic : topics)
        result << topic.id();
    return result;
}

TEST(HelpTopicTest, NineTopicsInOrderWithTheirRawValuesTitlesAndSymbols) {
    // One row for each topic, in the order of allCases(): raw value, title, symbol name.
    const QStringList expected[] = {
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
    // Stops before the loop when the number differs, since the loop indexes the table by position.
    ASSERT_EQ(HelpTopic::allCases().size(), 9);
    for (qsizetype i = 0; i < HelpTopic::allCases().size(); ++i) {
        const HelpTopic topic = HelpTopic::allCases()[i];
        EXPECT_EQ(topic.rawValue(), expected[i][0]);
        EXPECT_EQ(topic.id(), topic.rawValue());
        EXPECT_EQ(topic.title(), expected[i][1]);
        EXPECT_EQ(topic.symbolName(), expected[i][2]);
        // The raw value has to lead back to the same topic.
        EXPECT_EQ(HelpTopic::fromRawValue(topic.rawValue()), topic);
        EXPECT_FALSE(topic.sections(product).isEmpty());
    }
}

// The match is exact: another case ("FAQ"), a title in place of a raw value ("Welcome") and an
// empty string give no topic.
TEST(HelpTopicTest, OnlyARawValueGivesATopic) {
    EXPECT_EQ(HelpTopic::fromRawValue(QStringLiteral("faq")), HelpTopic(HelpTopic::faq));
    EXPECT_FALSE(HelpTopic::fromRawValue(QStringLiteral("FAQ")));
    EXPECT_FALSE(HelpTopic::fromRawValue(QStringLiteral("Welcome")));
    EXPECT_FALSE(HelpTopic::fromRawValue(QString()));
}

TEST(HelpTopicTest, SummaryIsTheFirstPointOfTheFirstSection) {
    EXPECT_EQ(HelpTopic(HelpTopic::welcome).summary(product),
              QStringLiteral("Tavrin reads your lesson schedule and shows the next action you "
                             "need to take."));
    // Compares with the sections themselves, so rewording a first point changes the summary with
    // it. front() needs a section and a point to be there.
    for (const HelpTopic topic : HelpTopic::allCases())
        EXPECT_EQ(topic.summary(product), topic.sections(product).front().points.front());
}

TEST(HelpTopicTest, SearchableTextIsTheTitleAndEveryPointWithoutSectionTitles) {
    const HelpTopic notifications = HelpTopic::notifications;
    const QString text = notifications.searchableText(product);
    // The title comes first and a single space joins the parts, as in "Notification Guide" + " " +
    // "Green - Wrap up: begin".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Notification Guide Green - Wrap up: begin")));
    EXPECT_TRUE(text.contains(QStringLiteral("Join immediately. Banners appear in the position")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("a reminder that is difficult to miss.")));
    // Section titles are left out, which is why a search for a word found only in one of them
    // gives no topic.
    EXPECT_FALSE(text.contains(QStringLiteral("What Each Alert Means")));
    EXPECT_FALSE(text.contains(QStringLiteral("Banner Behaviour")));
}

TEST(HelpTopicTest, TheContactTopicNamesTheProductsAddressAndHost) {
    // Index 1 is the second point of the first section; its wording surrounds the address and host
    // taken from the configuration.
    EXPECT_EQ(HelpTopic(HelpTopic::contact).sections(product).front().points[1],
              QStringLiteral("For help, email help@tavrin.example.net. Visit tavrin.example.net "
                             "for updates."));
}

// The version history is headed by the version About shows.
TEST(HelpTopicTest, TheVersionHistoryNamesTheVersionAboutShows) {
    // Runs once with a version and once without. The two texts are compared with each other, so
    // the wording used when no version is set is not fixed here.
    for (const std::optional<QString>& version :
         {std::optional<QString>(QStringLiteral("0.1.0")), std::optional<QString>()}) {
        // A copy, because product is shared by the other tests and constant.
        ProductConfiguration build = product;
        build.marketingVersion = version;
        const QList<HelpSection> sections = HelpTopic(HelpTopic::versionHistory).sections(build);
        ASSERT_FALSE(sections.isEmpty());
        EXPECT_EQ(QStringLiteral("Version ") + sections.front().title, build.versionText());
    }
}

// The search as typed, and the raw values of the topics it should list, in order.
struct SearchCase {
    const char* text;
    QStringList expected;
};

// Empty, since gtest only needs a class that carries the parameter.
class HelpSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(HelpSearchTest, ListsTheMatchingTopicsInOrder) {
    EXPECT_EQ(ids(visibleHelpTopics(QString::fromUtf8(GetParam().text), product)),
              GetParam().expected);
}

// What a blank search gives: every topic, in the order of allCases().
const QStringList all{"welcome",       "installation",   "quickStart",
                      "notifications", "settings",       "troubleshooting",
                      "faq",           "versionHistory", "contact"};
// Shared by the three spellings of "banner" below, because neither case nor outer white space may
// change the result: "  BaNnEr \n" is trimmed and then matched without regard to case. The topics
// keep the order they have in the full list.
const QStringList bannerTopics{"quickStart", "notifications", "settings", "faq", "versionHistory"};

// The search for the host finds the contact topic only because the configuration's host is part of
// that topic's text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpSearchTest,
    ::testing::Values(SearchCase{"", all}, SearchCase{"   ", all}, SearchCase{" \n\t \r\n", all},
                      SearchCase{"banner", bannerTopics}, SearchCase{"BANNER", bannerTopics},
                      SearchCase{"  BaNnEr \n", bannerTopics},
                      // Only in a section title, and section titles are not searched.
                      SearchCase{"Behaviour", {}}, SearchCase{"zoom", {"faq"}},
                      // The task bar took the Dock's place; the Dock is gone.
                      SearchCase{"task bar", {"welcome"}}, SearchCase{"Dock", {}},
                      SearchCase{"Show Debug Window", {"troubleshooting"}},
                      SearchCase{"tavrin.example.net", {"contact"}},
                      SearchCase{"no such words", {}}));

} // namespace
} // namespace tavrin
