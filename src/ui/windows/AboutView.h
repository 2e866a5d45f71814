#pragma once

#include "ui/common/ProductConfiguration.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tavrin {

class UserManualPDF;

// The about window: badge, name, tagline, version, a sentence about Tavrin, the manual and
// support buttons, and the publisher with the web site and support address. Stateless.
class AboutView : public QWidget {
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl&)>;

    // openLink hands a web or mail link to the desktop (default: QDesktopServices).
    AboutView(std::shared_ptr<const UserManualPDF> manual, ProductConfiguration product,
              LinkOpener openLink = {}, QWidget* parent = nullptr);

    QString versionText() const;
    QPushButton* manualButton() const { return manualButton_; }
    QPushButton* contactButton() const { return contactButton_; }
    QLabel* webSiteLink() const { return webSiteLink_; }
    QLabel* emailLink() const { return emailLink_; }

private:
    QLabel* linkLabel(const QString& text, const QUrl& url);

    std::shared_ptr<const UserManualPDF> manual_;
    ProductConfiguration product_;
    LinkOpener openLink_;
    QLabel* version_ = nullptr;
    QPushButton* manualButton_ = nullptr;
    QPushButton* contactButton_ = nullptr;
    QLabel* webSiteLink_ = nullptr;
    QLabel* emailLink_ = nullptr;
};

} // namespace tavrin
