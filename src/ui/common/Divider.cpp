#include "ui/common/Divider.h"

#include <QPainter>

namespace tavrin {

namespace {

// A theme's mid colour can be as dark as a dark card, so the line is drawn in a share of the
// text colour over the window colour instead, read from the palette at each paint.
class DividerLine final : public QFrame {
public:
    explicit DividerLine(QWidget* parent)
        : QFrame(parent) {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Plain);
    }

    static QColor lineColor(const QPalette& palette) {
        constexpr float textShare = 0.22f;
        const QColor text = palette.color(QPalette::WindowText);
        const QColor window = palette.color(QPalette::Window);
        return QColor::fromRgbF(window.redF() + (text.redF() - window.redF()) * textShare,
                                window.greenF() + (text.greenF() - window.greenF()) * textShare,
                                window.blueF() + (text.blueF() - window.blueF()) * textShare);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.fillRect(QRect(area.left(), area.center().y(), area.width(), lineWidth()),
                         lineColor(palette()));
    }
};

} // namespace

QFrame* divider(QWidget* parent) {
    return new DividerLine(parent);
}

} // namespace tavrin
