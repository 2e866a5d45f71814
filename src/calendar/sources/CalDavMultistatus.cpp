/*
 * Reads a WebDAV multistatus body in one forward pass into plain structures. parse() walks the
 * root's children and hands each response to readResponse(), which passes propstats to
 * readPropstat() and those pass each property to readProperty(). They share one reader, and the
 * walk depends on each helper leaving it at the end of the element it was given. XML errors are
 * not handled on the way: the loops simply end, and parse() checks for an error once at the close.
 */
#include "calendar/sources/CalDavMultistatus.h"

#include <QXmlStreamReader>

namespace tavrin {

namespace {

QString clark(const QXmlStreamReader& xml) {
    return u'{' + xml.namespaceUri().toString() + u'}' + xml.name().toString();
}

bool is(const QXmlStreamReader& xml, QLatin1StringView name) {
    return xml.namespaceUri() == u"DAV:" && xml.name() == name;
}

// Gives 0 for a line without a second word or with one that is no number, which readResponse()
// does not count as success.
int statusCode(const QString& line) {
    // "HTTP/1.1 404 Not Found"
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// Reads one property element, the reader at its start; leaves it at its end.
CalDavMultistatus::Property readProperty(QXmlStreamReader& xml, bool keepText) {
    CalDavMultistatus::Property property;
    int depth = 0;
    bool inHref = false;
    QString href;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            property.elements.append(clark(xml));
            if (const auto name = xml.attributes().value(QLatin1String("name")); !name.isEmpty())
                property.names.append(name.toString());
            inHref = is(xml, QLatin1StringView("href"));
            href.clear();
            break;
        case QXmlStreamReader::EndElement:
            if (inHref)
                property.hrefs.append(href.trimmed());
            inHref = false;
            // depth counts the open elements inside the property, so an end tag met at 0 is the
            // property's own. For resourcetype holding collection, depth goes to 1 and back to 0,
            // and the next end tag returns.
            if (depth-- == 0) {
                if (!keepText)
                    property.text = property.text.trimmed();
                return property;
            }
            break;
        case QXmlStreamReader::Characters:
            // Text inside an href is gathered in pieces, since the reader may split it. Other text
            // counts only directly inside the property, so that of nested elements is ignored.
            if (inHref)
                href += xml.text();
            else if (depth == 0)
                property.text += xml.text();
            break;
        default:
            break;
        }
    }
    return property;
}

// Reads one propstat, the reader at its start: its properties and its status.
std::pair<QHash<QString, CalDavMultistatus::Property>, int> readPropstat(QXmlStreamReader& xml) {
    QHash<QString, CalDavMultistatus::Property> properties;
    int status = 0;
    while (xml.readNextStartElement()) {
        if (is(xml, QLatin1StringView("prop"))) {
            while (xml.readNextStartElement()) {
                const QString name = clark(xml);
                // Calendar data keeps its white space, because line breaks and leading blanks
                // carry meaning in iCalendar.
                properties.insert(name, readProperty(xml, name == dav::calendarData));
            }
        } else if (is(xml, QLatin1StringView("status"))) {
            status = statusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    return {properties, status};
}

CalDavMultistatus::Response readResponse(QXmlStreamReader& xml) {
    CalDavMultistatus::Response response;
    while (xml.readNextStartElement()) {
        if (is(xml, QLatin1StringView("href"))) {
            response.href = xml.readElementText().trimmed();
        } else if (is(xml, QLatin1StringView("status"))) {
            response.status = statusCode(xml.readElementText());
        } else if (is(xml, QLatin1StringView("propstat"))) {
            auto [properties, status] = readPropstat(xml);
            // The status usually follows the properties, so the propstat is read whole before it
            // is judged. Properties under a 404, or with no status at all, are dropped, and has()
            // is then false for them.
            if (status >= 200 && status < 300)
                response.properties.insert(properties);
        } else {
            xml.skipCurrentElement();
        }
    }
    return response;
}

} // namespace

std::expected<CalDavMultistatus, QString> CalDavMultistatus::parse(const QByteArray& body) {
    QXmlStreamReader xml(body);
    CalDavMultistatus multistatus;
    if (!xml.readNextStartElement() || !is(xml, QLatin1StringView("multistatus")))
        return std::unexpected(QStringLiteral("the server's answer is not a WebDAV multistatus"));
    while (xml.readNextStartElement()) {
        if (is(xml, QLatin1StringView("response")))
            multistatus.responses.append(readResponse(xml));
        else if (is(xml, QLatin1StringView("sync-token")))
            multistatus.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // A body cut off midway also ends the loop above; without this check its first responses would
    // pass for the complete answer, and objects would seem to be gone.
    if (xml.hasError())
        return std::unexpected(QStringLiteral("the server's answer is not well-formed XML (%1)")
                                   .arg(xml.errorString()));
    return multistatus;
}

QUrl CalDavMultistatus::resolved(const QUrl& base, const QString& href) {
    return base.resolved(QUrl::fromEncoded(href.toUtf8()));
}

} // namespace tavrin
