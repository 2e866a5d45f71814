#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tavrin {

// What the product tells the teacher about itself: the publisher, the web site, the support
// address and the version. Fixed by the build (cmake/TavrinProduct.cmake) and shared by the about
// window, the help centre and the user manual.
struct ProductConfiguration {
    QString publisherName;
    QString webSiteHost;
    QString supportEmailAddress;
    // The marketing version; absent when the build sets none.
    std::optional<QString> marketingVersion;

    // "Version " and the marketing version, or "Version 1.0" when there is none.
    QString versionText() const;
    // https://HOST
    QUrl webSiteUrl() const;
    // mailto:ADDRESS
    QUrl supportMailUrl() const;

    // The values this build was configured with.
    static ProductConfiguration ofThisBuild();
};

} // namespace tavrin
