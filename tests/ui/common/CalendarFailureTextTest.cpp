/*
 * Checks the words shown for calendars that could not be read: a short line, a full text with the
 * reasons, and a line cut down to a given width. Both parameterised suites take rows from a table,
 * build a CalendarFailureText from a row's failing calendars and a locale, and compare the result
 * with the row's strings. The calendars mostly come from `failing`, which fixes the day and the
 * hour, so a row varies the name, the minute and the reason. The fitted line is also laid out by a
 * real QLabel, which needs a QApplication to exist.
 */
#include "ScriptedSchedule.h"
#include "TestEnvironment.h"

#include "ui/common/CalendarFailureText.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

// GoogleTest looks for PrintTo in the namespace of the printed type, so this one stands outside
// tavrin, beside QString. It is inline so that another test file linked into the same program may
// hold the same definition.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using test::at;

// A calendar named `name` failing for `reason` since 09:mm.
FailingCalendar failing(const char* name, int minute, const char* reason = "file not found") {
    // The reason is the raw error text. The expected strings show it translated for the user:
    // "file not found" becomes advice about a moved file, while "timed out" becomes "The calendar
    // could not be read."
    return {test::failedCalendar(QString::fromUtf8(name), QString::fromUtf8(reason)),
            at(2026, 3, 2, 9, minute)};
}

struct TextCase {
    const char* name;
    QList<FailingCalendar> failing;
    const char* locale;
    const char* line;
    const char* fullText;
};

// Found through the namespace of TextCase. Without it GoogleTest would print a failing row as raw
// bytes.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class CalendarFailureTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(CalendarFailureTextCases, NameTheCalendarsWithTheEarliestStart) {
    // The locale decides only how the time is written: the same 09:12 reads "09:12" in C and "9:12
    // AM" in en_US.
    const CalendarFailureText text(GetParam().failing,
                                   QLocale(QString::fromUtf8(GetParam().locale)));
    EXPECT_EQ(text.line(), QString::fromUtf8(GetParam().line));
    EXPECT_EQ(text.fullText(), QString::fromUtf8(GetParam().fullText));
    EXPECT_EQ(text.isEmpty(), GetParam().failing.isEmpty());
}

// In "two", Bookings fails since 09:20 and School since 09:12. The line gives the earlier time,
// 09:12, yet names the calendars in the order they were passed; the full text gives each calendar
// its own time and reason.
INSTANTIATE_TEST_SUITE_P(
    , CalendarFailureTextCases,
    ::testing::Values(TextCase{"none", {}, "C", "", ""},
                      TextCase{"one",
                               {failing("Bookings", 12)},
                               "C",
                               "Could not read “Bookings” since 09:12",
                               "Could not read “Bookings” since 09:12: The file could not be "
                               "found. It may have been moved, renamed or deleted."},
                      TextCase{"oneInAnAmericanLocale",
                               {failing("Bookings", 12)},
                               "en_US",
                               "Could not read “Bookings” since 9:12 AM",
                               "Could not read “Bookings” since 9:12 AM: The file could not be "
                               "found. It may have been moved, renamed or deleted."},
                      TextCase{
                          "two",
                          {failing("Bookings", 20), failing("School", 12, "timed out")},
                          "C",
                          "Could not read 2 calendars since 09:12: “Bookings”, “School”",
                          "Could not read 2 calendars:\n“Bookings” since 09:20: The file could not "
                          "be found. It may have been moved, renamed or deleted.\n“School” "
                          "since 09:12: The calendar could not be read."},
                      TextCase{"markupStaysText",
                               {failing("<b>Anna</b> &amp;", 12)},
                               "C",
                               "Could not read “<b>Anna</b> &amp;” since 09:12",
                               "Could not read “<b>Anna</b> &amp;” since 09:12: The file could not "
                               "be found. It may have been moved, renamed or deleted."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    QList<FailingCalendar> failing;
    // What the fitted line starts and ends with.
    const char* start;
    // Only the two ends are fixed, because where the text is cut depends on the metrics of the
    // font the test runs with.
    const char* end;
};

void PrintTo(const FitCase& row, std::ostream* out) {
    *out << row.name;
}

class CalendarFailureFitCases : public ::testing::TestWithParam<FitCase> {};

// The panel's red line: at most two lines of its width, as a word-wrapped label lays them out.
TEST_P(CalendarFailureFitCases, KeepTheCountAndTheTimeInTwoLines) {
    const CalendarFailureText text(GetParam().failing, QLocale::c());
    const QFont font;
    constexpr int width = 296;
    // The font and width given here must be the ones the label below gets, or the height check
    // would measure another layout than the one the text was fitted to.
    const QString fitted = text.fitted(font, width, 2);
    EXPECT_TRUE(fitted.startsWith(QString::fromUtf8(GetParam().start))) << fitted.toStdString();
    EXPECT_TRUE(fitted.endsWith(QString::fromUtf8(GetParam().end))) << fitted.toStdString();
    QLabel label(fitted);
    label.setFont(font);
    label.setWordWrap(true);
    label.setTextFormat(Qt::PlainText);
    // The label wraps the fitted text by itself, so this proves the fit independently of how
    // fitted() measured it. Plain text format keeps the label from reading a calendar's name as
    // markup.
    EXPECT_LE(label.heightForWidth(width), 2 * QFontMetrics(font).lineSpacing());
}

// The run of 40 x's has no space to wrap at, so the name cannot be made to fit by word wrapping
// alone. The row that uses it expects the beginning of the name, its ".ics" ending and the time to
// survive.
const QString longName = QStringLiteral("Lessons of the spring term with every group and room ") +
                         QString(40, u'x') + QStringLiteral(".ics");

INSTANTIATE_TEST_SUITE_P(
    , CalendarFailureFitCases,
    ::testing::Values(FitCase{"shortAsItIs",
                              {failing("Bookings", 12)},
                              "Could not read “Bookings” since 09:12",
                              "Could not read “Bookings” since 09:12"},
                      FitCase{"aLongNameLosesItsMiddle",
                              {{test::failedCalendar(longName, QStringLiteral("file not found")),
                                at(2026, 3, 2, 9, 12)}},
                              "Could not read “Lessons",
                              "x.ics” since 09:12"},
                      FitCase{"manyGiveWayToACount",
                              {failing("Bookings with the long name of a shared calendar", 12),
                               failing("School timetable of the whole year", 13),
                               failing("Evening classes", 14), failing("Weekend workshops", 15),
                               failing("Private pupils", 16)},
                              "Could not read 5 calendars since 09:12: “Bookings",
                              "more"}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
