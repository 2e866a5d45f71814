#pragma once

#include <QLabel>

namespace tavrin {

// A one-line plain-text label held at its size hint, so that a new text of the same size (a
// countdown's next minute: "in 5m", "in 4m") repaints the label alone: a label that may
// change its size asks every layout up to the window to work again at each setText. Only a
// text, font or style that changes the hint gives the label its new size, and then the layouts
// work again.
class SteadyLabel final : public QLabel {
    Q_OBJECT

public:
    explicit SteadyLabel(QWidget* parent = nullptr);

    // Shows text; a text already shown sets nothing.
    void showText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void holdSizeHint();
};

} // namespace tavrin
