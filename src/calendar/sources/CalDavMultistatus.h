#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <expected>

namespace tavrin {

// A WebDAV multistatus answer (RFC 4918, with CalDAV's and RFC 6578's parts) as the CalDAV
// client reads it, on QXmlStreamReader: each response's address, status and the properties
// found (those of a propstat whose status is 2xx), and the sync-token of a sync-collection
// report. Property and element names are in Clark notation: "{DAV:}displayname". Text is
// taken as plain text, never as markup; an answer that is not well-formed XML is refused.
struct CalDavMultistatus {
    struct Property {
        // The property's text, trimmed (calendar-data's is kept as it is).
        QString text;
        // The hrefs inside it, as sent (relative to the request's address or absolute).
        QStringList hrefs;
        // The names of the elements inside it, at any depth ("{DAV:}collection").
        QStringList elements;
        // The "name" attributes inside it (a supported-calendar-component-set's components).
        QStringList names;
    };
    struct Response {
        QString href;
        // The response's own status (a sync-collection's removed member: 404); 200 when the
        // response gives its properties instead.
        int status = 200;
        QHash<QString, Property> properties;

        bool has(const QString& name) const { return properties.contains(name); }
        Property property(const QString& name) const { return properties.value(name); }
    };

    QList<Response> responses;
    QString syncToken;

    // Fails with a short reason for a body that is not a multistatus.
    static std::expected<CalDavMultistatus, QString> parse(const QByteArray& body);
    // The address an href names, against the address that answered.
    static QUrl resolved(const QUrl& base, const QString& href);
};

namespace dav {
inline const QString displayName = QStringLiteral("{DAV:}displayname");
inline const QString resourceType = QStringLiteral("{DAV:}resourcetype");
inline const QString currentUserPrincipal = QStringLiteral("{DAV:}current-user-principal");
inline const QString unauthenticated = QStringLiteral("{DAV:}unauthenticated");
inline const QString syncToken = QStringLiteral("{DAV:}sync-token");
inline const QString entityTag = QStringLiteral("{DAV:}getetag");
inline const QString supportedReports = QStringLiteral("{DAV:}supported-report-set");
inline const QString syncCollection = QStringLiteral("{DAV:}sync-collection");
inline const QString calendar = QStringLiteral("{urn:ietf:params:xml:ns:caldav}calendar");
inline const QString calendarHome =
    QStringLiteral("{urn:ietf:params:xml:ns:caldav}calendar-home-set");
inline const QString calendarData = QStringLiteral("{urn:ietf:params:xml:ns:caldav}calendar-data");
inline const QString components =
    QStringLiteral("{urn:ietf:params:xml:ns:caldav}supported-calendar-component-set");
inline const QString calendarColour = QStringLiteral("{http://apple.com/ns/ical/}calendar-color");
inline const QString collectionTag = QStringLiteral("{http://calendarserver.org/ns/}getctag");
} // namespace dav

} // namespace tavrin
