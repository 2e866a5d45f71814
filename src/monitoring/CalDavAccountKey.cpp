/*
 * Reduces a calendar's location to its account by copying scheme, user, host and port into a fresh
 * URL, which leaves out path, query and password.
 */
#include "monitoring/CalDavPasswords.h"

#include <QUrl>

namespace tavrin {

QString calDavAccountKey(const QString& location) {
    const QUrl url(location.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"caldav" && scheme != u"caldavs") || url.host().isEmpty())
        return {};
    QUrl key;
    key.setScheme(scheme);
    key.setUserName(url.userName());
    key.setHost(url.host().toLower());
    // port() is -1 when the location names none, and setPort(-1) keeps it out of the key.
    key.setPort(url.port());
    return key.toString(QUrl::FullyEncoded);
}

} // namespace tavrin
