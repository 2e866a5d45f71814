#pragma once

#include <QAbstractButton>
#include <QUrl>

namespace tavrin {

// The banner's Join button as the window system sees it: a rounded hit area whose tooltip
// names the host the link leads to. The banner paints it, so that it scales with the card while
// animating. It never takes the keyboard focus.
class FloatingBannerJoinButton : public QAbstractButton {
    Q_OBJECT

public:
    static inline const QString label = QStringLiteral("Join");

    FloatingBannerJoinButton(QUrl link, QWidget* parent);

    const QUrl& link() const { return link_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl link_;
};

} // namespace tavrin
