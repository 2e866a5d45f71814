/*
 * Checks a translator that makes texts longer, so that layouts can be tried with long wording. The
 * parameterised suite calls the static lengthened() on sample texts and compares length,
 * placeholders and markup before and after. The other tests install the translator in the
 * application, ask through QCoreApplication::translate, and remove it again, since an installed
 * translator affects the whole process.
 */
#include "ui/common/PseudoLongTranslator.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// What a text keeps for its use: its placeholders, tags, entities and mnemonic.
QStringList kept(const QString& text) {
    // The order of the alternatives matters: "&amp;" is taken whole as an entity before "&\w"
    // could take its "&a" as a mnemonic. "%L?\d+" finds both %1 and %L1.
    static const QRegularExpression pattern(QStringLiteral(R"(<[^>]*>|&#?\w+;|&\w|%L?\d+|%L?n)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured();
    return found;
}

struct LengthenCase {
    const char* name;
    const char* text;
};

void PrintTo(const LengthenCase& row, std::ostream* out) {
    *out << row.name;
}

const LengthenCase texts[] = {
    {"word", "Join"},
    {"sentence", "Could not load today's lessons."},
    {"placeholders", "Could not read %1 calendars since %2: %3"},
    {"plural", "%n lesson(s) today"},
    {"localisedNumber", "in %L1 minutes"},
    {"markup", "Open <b>Settings</b> &amp; choose <a href=\"https://example.org/a\">a file</a>"},
    {"mnemonic", "&Quit Tavrin"},
    {"upperCase", "4 MIN BEFORE NEXT LESSON"},
};

class PseudoLongTranslatorTest : public ::testing::TestWithParam<LengthenCase> {};

TEST_P(PseudoLongTranslatorTest, makesTheTextAtLeastFortyPercentLongerAndKeepsWhatItNeeds) {
    const QString source = QString::fromUtf8(GetParam().text);
    const QString shown = PseudoLongTranslator::lengthened(source);
    // Tags and entities are removed before counting, so a long link address does not raise the
    // length the text must reach. Placeholders and the mnemonic's ampersand do count: "&Quit
    // Tavrin" counts as 12 characters.
    const auto visible = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("<[^>]*>|&#?\\w+;"))).size();
    };
    EXPECT_GE(visible(shown), visible(source) * (1 + PseudoLongTranslator::growth))
        << shown.toStdString();
    // Compares lists, so the kept parts must also stay in their order and number.
    EXPECT_EQ(kept(shown), kept(source)) << shown.toStdString();
    EXPECT_NE(shown, source);
}

INSTANTIATE_TEST_SUITE_P(Texts, PseudoLongTranslatorTest, ::testing::ValuesIn(texts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PseudoLongTranslatorInstalledTest, answersEveryContextAndLeavesTheLayoutDirectionToQt) {
    PseudoLongTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt puts the count in place of %n after the translator has answered, so the expected text is
    // lengthened first and gets its "3" afterwards.
    EXPECT_EQ(QCoreApplication::translate("LessonMonitor", "%n lesson(s) loaded", nullptr, 3),
              PseudoLongTranslator::lengthened(QStringLiteral("%n lesson(s) loaded"))
                  .replace(QStringLiteral("%n"), QStringLiteral("3")));
    // Qt reads the layout direction from the translation of this key, and only "RTL" turns the
    // layout round. The key must come back unchanged.
    EXPECT_EQ(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
              QStringLiteral("QT_LAYOUT_DIRECTION"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(QCoreApplication::translate("LessonMonitor", "Join"), QStringLiteral("Join"));
}

TEST(PseudoLongTranslatorInstalledTest, leavesATextWithoutWordsAsItIs) {
    EXPECT_EQ(PseudoLongTranslator::lengthened(QStringLiteral("%1 \u2013 %2")),
              QStringLiteral("%1 \u2013 %2"));
}

} // namespace
} // namespace tavrin
