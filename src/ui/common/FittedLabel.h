#pragma once

#include <QLabel>

namespace tavrin {

// A one-line plain-text label that takes the width its layout leaves and, when that is too
// narrow, draws its text smaller (down to 80 % of the font's size) rather than cutting it off.
class FittedLabel final : public QLabel {
    Q_OBJECT

public:
    FittedLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont fullFont_;
};

} // namespace tavrin
