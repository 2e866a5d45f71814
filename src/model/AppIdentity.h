#pragma once

#include <QString>

namespace tavrin {

// The names the application goes by on the desktop.
struct AppIdentity {
    // The reverse-DNS application id, the one name of the app everywhere: the single-instance
    // bus name, the desktop entry and icon name, the AppStream id, the notifications' hint. Set
    // by the build (cmake/TavrinProduct.cmake), like the version.
    static inline const QString applicationId = QStringLiteral(TAVRIN_APP_ID);
    static inline const QString version = QStringLiteral(TAVRIN_VERSION);
    // The object path the id gives on the session bus: "/org/tavrin/Tavrin".
    static QString objectPath() {
        return QLatin1Char('/') +
               QString(applicationId).replace(QLatin1Char('.'), QLatin1Char('/'));
    }
    static inline const QString name = QStringLiteral("Tavrin");
};

} // namespace tavrin
