#pragma once

#include <QAbstractButton>
#include <QUrl>

namespace tavrin {

// The banner's Join button as the window system sees it: a rounded hit area whose tooltip
// names the host the link leads to, and whose text (Join, or Copy) the banner draws. The banner
// paints it, so that it scales with the card while animating. It never takes the keyboard focus.
class FloatingBannerJoinButton : public QAbstractButton {
    Q_OBJECT

public:
    static QString label() { return tr("Join"); }
    static QString copyLabel() { return tr("Copy"); }

    FloatingBannerJoinButton(QUrl link, QWidget* parent);

    // Once the link did not open: the button copies it instead, and its tooltip shows it whole.
    void showCopy();

    const QUrl& link() const { return link_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl link_;
};

} // namespace tavrin
