/*
 * Turns the values compiled in by the build into the version text and the web and mail links.
 */
#include "ui/common/ProductConfiguration.h"

#include <QCoreApplication>

namespace tavrin {

QString ProductConfiguration::versionText() const {
    return QCoreApplication::translate("ProductConfiguration", "Version %1")
        .arg(marketingVersion.value_or(QStringLiteral("1.0")));
}

QUrl ProductConfiguration::webSiteUrl() const {
    // Assembled from parts, so webSiteHost must be a bare host name without scheme or path.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(webSiteHost);
    return url;
}

QUrl ProductConfiguration::supportMailUrl() const {
    return QUrl(QStringLiteral("mailto:") + supportEmailAddress);
}

ProductConfiguration ProductConfiguration::ofThisBuild() {
    // Set by the build (cmake/TavrinProduct.cmake and the project's version).
    const QString version = QStringLiteral(TAVRIN_VERSION);
    // Positional: the order must match the fields' declaration. An empty version becomes nullopt,
    // which versionText() replaces.
    return {QStringLiteral(TAVRIN_PUBLISHER), QStringLiteral(TAVRIN_WEBSITE_HOST),
            QStringLiteral(TAVRIN_SUPPORT_EMAIL),
            version.isEmpty() ? std::nullopt : std::optional(version)};
}

} // namespace tavrin
