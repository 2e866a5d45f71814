#include "ui/common/FlowLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin {
namespace {

const QStringList labels{QStringLiteral("Add Calendar File…"), QStringLiteral("Add Folder…"),
                         QStringLiteral("Add Subscription…")};

// The buttons in a window of this width, laid out by the layout made for it.
struct Row {
    Row(QLayout* layout, int width) {
        window.setLayout(layout);
        for (const QString& label : labels) {
            buttons << new QPushButton(label);
            layout->addWidget(buttons.back());
        }
        layout->setContentsMargins(0, 0, 0, 0);
        // As high as the layout says it needs: a box, one row of buttons.
        window.resize(width, layout->hasHeightForWidth() ? layout->heightForWidth(width)
                                                         : buttons[0]->sizeHint().height());
        window.show();
    }
    QWidget window;
    QList<QPushButton*> buttons;
};

TEST(FlowLayoutTest, withRoomItPlacesTheItemsAsABoxWithAStretchAfterThemDoes) {
    auto* box = new QHBoxLayout;
    box->setSpacing(8);
    Row boxed(box, 600);
    box->addStretch();
    box->activate();
    Row flowing(new FlowLayout(8), 600);
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(flowing.buttons[i]->geometry(), boxed.buttons[i]->geometry()) << i;
}

TEST(FlowLayoutTest, tooNarrowItGoesOnInFurtherRowsThatItsHeightCounts) {
    auto* layout = new FlowLayout(8);
    Row row(layout, 200);
    const int rowHeight = row.buttons[0]->sizeHint().height();
    EXPECT_EQ(layout->heightForWidth(200), 3 * rowHeight + 2 * 8);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(row.buttons[i]->x(), 0) << i;
        EXPECT_EQ(row.buttons[i]->y(), i * (rowHeight + 8)) << i;
        EXPECT_EQ(row.buttons[i]->size(), row.buttons[i]->sizeHint()) << i;
    }
    EXPECT_EQ(layout->sizeHint().height(), rowHeight); // at its width of choice: one row
}

} // namespace
} // namespace tavrin
