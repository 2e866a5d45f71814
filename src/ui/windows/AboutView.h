#pragma once

#include "monitoring/LinkOpening.h"
#include "ui/common/ProductConfiguration.h"

#include <QUrl>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace tavrin {

class UserManualPDF;

// The about window: badge, name, tagline, version, a sentence about Tavrin, the manual and
// support buttons, and the publisher with the web site and support address. Stateless. A link
// that nothing opens is reported in a message with its address to copy. The links are drawn in
// the theme's blue, light on a dark window, and follow a theme switch.
class AboutView : public QWidget {
    Q_OBJECT

public:
    // links hands the web and mail links to the desktop (default: DesktopLinkOpener).
    AboutView(std::shared_ptr<const UserManualPDF> manual, ProductConfiguration product,
              std::shared_ptr<LinkOpening> links = {}, QWidget* parent = nullptr);

    QString versionText() const;
    QPushButton* manualButton() const { return manualButton_; }
    QPushButton* contactButton() const { return contactButton_; }
    QLabel* webSiteLink() const { return webSiteLink_; }
    QLabel* emailLink() const { return emailLink_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* linkLabel(const QString& text, const QUrl& url);
    void colourLinks();
    // Opens the web site or the support address; on a failure tells why, with the address.
    void openLink(const QUrl& url);

    std::shared_ptr<const UserManualPDF> manual_;
    ProductConfiguration product_;
    std::shared_ptr<LinkOpening> links_;
    QLabel* version_ = nullptr;
    QPushButton* manualButton_ = nullptr;
    QPushButton* contactButton_ = nullptr;
    QLabel* webSiteLink_ = nullptr;
    QLabel* emailLink_ = nullptr;
};

} // namespace tavrin
