// The clipped-text check against small windows that each hide one fault, and one that has none.
#include "TextFitCheck.h"

#include "ui/common/FittedLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin {
namespace {

// Builds small windows from real widgets and hands them to textFitOffenders. Each row of the
// faults table pairs a builder with parts of the report it must cause, and the parameterised test
// builds the window, shows it and expects exactly one offender. Two more tests cover a window
// without faults and a shortened name with and without an allowance. Children are either placed by
// hand in a bare window or laid out in a column; the parent owns them, and the caller owns the
// parent.
const QString sentence =
    QStringLiteral("A sentence long enough to need far more room than it is given here");

// Has no layout, so the geometry a row sets on a child stays as given. The accessible name is what
// the fault test expects back as the offender's window.
std::unique_ptr<QWidget> window(int width, int height) {
    auto top = std::make_unique<QWidget>();
    top->setAccessibleName(QStringLiteral("Fixture"));
    top->resize(width, height);
    return top;
}

// The height of 10 is only a start. The width is fixed before adjustSize, which then can change
// the height alone; the other way round the window could take the width its content would like,
// and a narrow column would not be narrow.
std::unique_ptr<QWidget> withColumn(int width, const std::function<void(QVBoxLayout*)>& fill) {
    auto top = window(width, 10);
    auto* column = new QVBoxLayout(top.get());
    fill(column);
    top->setFixedWidth(width);
    top->adjustSize();
    return top;
}

// Holds a function instead of a finished window because the table is filled during static
// initialisation, before main can create the QApplication that widgets need.
struct FaultCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> build;
    const char* problem; // a part of the one offender's problem
    const char* text;    // its text
};

// gtest calls this to print a parameter; otherwise it would show the bytes of the struct.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

const FaultCase faults[] = {
    {"labelNarrowerThanItsLine",
     [] {
         auto top = window(400, 100);
         auto* label = new QLabel(QStringLiteral("Open Calendar Settings"), top.get());
         label->setGeometry(0, 0, 60, 30);
         return top;
     },
     "needs", "Open Calendar Settings"},
    {"wrappedLabelTooShort",
     [] {
         auto top = window(400, 100);
         auto* label = new QLabel(sentence, top.get());
         label->setWordWrap(true);
         // One line high, while the sentence needs several at a width of 150: the height is what
         // is missing here.
         label->setGeometry(0, 0, 150, label->fontMetrics().height());
         return top;
     },
     "needs", "A sentence long enough"},
    {"wrappedWordWiderThanTheLabel",
     [] {
         auto top = window(400, 200);
         auto* label = new QLabel(QStringLiteral("Kalenderverbindungseinstellungen"), top.get());
         label->setWordWrap(true);
         // The height of 150 is ample, but a single word gives the wrapping no place to break, so
         // the width of 80 is what fails.
         label->setGeometry(0, 0, 80, 150);
         return top;
     },
     "needs", "Kalenderverbindungseinstellungen"},
    {"fittedLabelShortened",
     [] {
         return withColumn(120, [](QVBoxLayout* column) {
             column->addWidget(new FittedLabel(sentence, QApplication::font()));
         });
     },
     "shortened", "A sentence long enough"},
    {"buttonTextCutOff",
     [] {
         auto top = window(400, 100);
         auto* button = new QPushButton(QStringLiteral("Open Log Folder"), top.get());
         button->setGeometry(0, 0, 50, 30);
         return top;
     },
     "needs", "Open Log Folder"},
    {"checkBoxTextCutOff",
     [] {
         auto top = window(400, 100);
         auto* box = new QCheckBox(QStringLiteral("Start Tavrin at login"), top.get());
         box->setGeometry(0, 0, 70, 30);
         return top;
     },
     "needs", "Start Tavrin at login"},
    {"placeholderCutOff",
     [] {
         auto top = window(400, 100);
         auto* field = new QLineEdit(top.get());
         // The field gets no text, since a placeholder shows only while the field is empty.
         field->setPlaceholderText(QStringLiteral("Paste the meeting link here"));
         field->setGeometry(0, 0, 80, 30);
         return top;
     },
     "needs", "Paste the meeting link here"},
    {"comboTextCutOff",
     [] {
         auto top = window(400, 100);
         auto* combo = new QComboBox(top.get());
         combo->addItem(QStringLiteral("Until I close it"));
         combo->setGeometry(0, 0, 60, 30);
         return top;
     },
     "needs", "Until I close it"},
    {"rowSqueezedByAFixedWidth",
     [] {
         auto top = window(60, 40);
         auto* row = new QHBoxLayout(top.get());
         row->addWidget(new QPushButton(QStringLiteral("Copy Diagnostics")));
         // Left alone, the layout would keep the window at least as wide as the button's minimum.
         // The fixed width overrides that, and the button gets 60 less the layout's margins.
         top->setFixedWidth(60);
         return top;
     },
     "squeezed", "Copy Diagnostics"},
    {"siblingsOverlap",
     [] {
         // The first label covers x from 0 to 99 and the second starts at 90, so they share 10
         // pixels. The offender is expected to carry the first one's text.
         auto top = window(400, 100);
         (new QLabel(QStringLiteral("Prepare"), top.get()))->setGeometry(0, 0, 100, 30);
         (new QLabel(QStringLiteral("Join"), top.get()))->setGeometry(90, 0, 100, 30);
         return top;
     },
     "overlaps", "Prepare"},
    {"childOutsideItsParent",
     [] {
         // The label runs from 180 to 240 in a parent 200 wide, so its last 40 pixels lie outside.
         auto top = window(200, 100);
         (new QLabel(QStringLiteral("Join"), top.get()))->setGeometry(180, 0, 60, 30);
         return top;
     },
     "outside", "Join"},
    {"listItemWiderThanTheList",
     [] {
         auto top = window(400, 200);
         auto* list = new QListWidget(top.get());
         list->addItem(sentence);
         list->setGeometry(0, 0, 120, 150);
         return top;
     },
     "item needs", "A sentence long enough"},
    {"contentWiderThanAViewThatDoesNotScrollSideways",
     [] {
         auto top = window(200, 200);
         auto* area = new QScrollArea(top.get());
         // The view has no text of its own, so this name is what the row expects as the offender's
         // text.
         area->setAccessibleName(QStringLiteral("Lessons"));
         // With the scroll bar merely hidden until needed, content wider than the view could still
         // be reached; this policy makes the width a fault.
         area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         auto* content = new QLabel(sentence);
         // The area takes ownership and gives the label its size hint, so the label has room for
         // its own sentence and only the view is too narrow.
         area->setWidget(content);
         area->setGeometry(0, 0, 200, 200);
         return top;
     },
     "does not scroll sideways", "Lessons"},
};

class TextFitCheckFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TextFitCheckFaultTest, reportsTheFaultWithItsWindowAndText) {
    const std::unique_ptr<QWidget> top = GetParam().build();
    // The check walks visible widgets in their laid-out places, so the window must be shown first.
    top->show();
    const QList<test::TextFitOffender> offenders = test::textFitOffenders(*top);
    // An ASSERT, because the lines below read offenders[0]. Exactly one also means that a single
    // fault must not be reported a second time, for instance for a neighbouring widget.
    ASSERT_EQ(offenders.size(), 1) << test::describe(offenders).toStdString();
    EXPECT_EQ(offenders[0].window, QStringLiteral("Fixture"));
    EXPECT_TRUE(offenders[0].problem.contains(QLatin1String(GetParam().problem)))
        << test::describe(offenders).toStdString();
    EXPECT_TRUE(offenders[0].text.startsWith(QLatin1String(GetParam().text)))
        << test::describe(offenders).toStdString();
    EXPECT_FALSE(offenders[0].area.isEmpty());
}

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, TextFitCheckFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against false alarms: the widgets resemble those of the fault rows, but a column 420 wide
// gives them room.
TEST(TextFitCheckTest, aRoomyWindowOfEveryKindOfTextHasNoOffender) {
    const auto top = withColumn(420, [](QVBoxLayout* column) {
        column->addWidget(new QLabel(QStringLiteral("Today\u2019s schedule")));
        auto* wrapped = new QLabel(sentence + QStringLiteral(", and it wraps onto a second line."));
        wrapped->setWordWrap(true);
        column->addWidget(wrapped);
        column->addWidget(
            new QLabel(QStringLiteral("<b>Rich</b> text with a <a href=\"x\">link</a>")));
        column->addWidget(
            new FittedLabel(QStringLiteral("Fits at its size"), QApplication::font()));
        // The & marks the shortcut letter and is not drawn as a character.
        column->addWidget(new QPushButton(QStringLiteral("Open &Quick Start")));
        column->addWidget(new QCheckBox(QStringLiteral("Play a sound")));
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("10 seconds"), QStringLiteral("Until I close it")});
        column->addWidget(combo);
        auto* field = new QLineEdit;
        field->setPlaceholderText(QStringLiteral("Student name"));
        field->setClearButtonEnabled(true);
        column->addWidget(field);
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("Getting started"), QStringLiteral("Joining lessons")});
        column->addWidget(list);
    });
    top->show();
    const QList<test::TextFitOffender> offenders = test::textFitOffenders(*top);
    EXPECT_TRUE(offenders.isEmpty()) << test::describe(offenders).toStdString();
}

TEST(TextFitCheckTest, outsideInputMayBeShortenedOnlyWhereItIsAllowedAndWhole) {
    const QString name = QStringLiteral("Alexandra Konstantinou-Papadopoulou von Hohenberg");
    const auto top = withColumn(120, [&](QVBoxLayout* column) {
        column->addWidget(new FittedLabel(name, QApplication::font()));
    });
    top->show();
    // The window stays the same between the two calls, so only the allowance can turn the one
    // offender into none.
    EXPECT_EQ(test::textFitOffenders(*top).size(), 1);
    EXPECT_TRUE(test::textFitOffenders(*top, {{name}}).isEmpty());
}

} // namespace
} // namespace tavrin
