#pragma once

#include <QLabel>

namespace tavrin {

// A one-line plain-text label that takes the width its layout leaves and, when that is too
// narrow, draws its text smaller (down to 70 % of the font's size) and only then cuts it off
// with an ellipsis. The accessible name keeps the whole text.
class FittedLabel final : public QLabel {
    Q_OBJECT

public:
    FittedLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width of the whole text at the smallest size it is drawn at: below it, it is cut off.
    int smallestWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The font at the size the text is drawn at within width, no smaller than its smallest.
    QFont fittedFont(double width) const;

    QString fullText_;
    QFont fullFont_;
};

} // namespace tavrin
