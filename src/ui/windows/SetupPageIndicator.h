#pragma once

#include <QWidget>

namespace tavrin {

// A row of capsules, one per page: the current page's is wide and in the accent colour, the
// others small dots in the secondary colour.
class SetupPageIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int capsuleHeight = 8;
    static constexpr int currentWidth = 26;
    static constexpr int otherWidth = 8;
    static constexpr int spacing = 8;

    explicit SetupPageIndicator(int pageCount, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int page);
    // Each capsule's rectangle, in page order.
    QList<QRect> capsules() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pageCount_;
    int current_ = 0;
};

} // namespace tavrin
