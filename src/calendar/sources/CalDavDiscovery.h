#pragma once

#include "calendar/sources/CalDavAddress.h"
#include "calendar/sources/CalDavClient.h"
#include "monitoring/CalDavAccountFinding.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <memory>

namespace tavrin {

// Finds the calendars of a CalDAV account: from the server's root through its well-known
// address (RFC 6764: /.well-known/caldav, then the root itself), or from a principal's or a
// calendar's own address; then the user's principal (current-user-principal), its calendar
// home (calendar-home-set) and the calendars in it that hold events, with their display names
// and colours (Apple's calendar-color, as "#rrggbb"). The calendar source reads an account's
// calendars through discover(); the dialog that adds an account through find(). Lives on the
// GUI thread.
class CalDavDiscovery final : public CalDavAccountFinding {
public:
    // What an address names: one calendar (its own answer, which describes it), or the
    // calendars of an account.
    struct Found {
        std::optional<CalDavMultistatus::Response> calendar;
        QList<Calendar> calendars;
    };
    using Discovered = std::expected<Found, CalDavClient::Failure>;

    // The properties every PROPFIND of the CalDAV client asks for.
    static const QByteArray propertiesAsked;

    explicit CalDavDiscovery(std::shared_ptr<QNetworkAccessManager> network,
                             BoundedHttpFetch::Limits limits = defaultLimits());
    ~CalDavDiscovery() override;

    void find(const QString& server, const QString& user, const QString& password,
              std::function<void(const Result&)> done) override;

    // What address names, asked through client.
    static QCoro::Task<Discovered> discover(const CalDavClient& client, CalDavAddress address);

    // The calendar an answer describes, at the address that answered.
    static Calendar calendarOf(const CalDavMultistatus::Response& response, const QUrl& url,
                               const CalDavAddress& account);
    // "#rrggbb" of a colour as servers give it ("#RRGGBB", "#RRGGBBAA"); empty for anything else.
    static QString normalisedColour(const QString& colour);
    // The problem a failure shows the teacher in the dialog.
    static Problem problemOf(const CalDavClient::Failure& failure, const QString& location);

    static BoundedHttpFetch::Limits defaultLimits();

private:
    QCoro::Task<void> run(quint64 number, QString server, QString user, QString password,
                          std::function<void(const Result&)> done);

    std::shared_ptr<QNetworkAccessManager> network_;
    BoundedHttpFetch::Limits limits_;
    // Numbers the finds; the answer of one that a later find replaced is dropped.
    quint64 finds_ = 0;
    // Goes with the finder: a find still running then calls nothing.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
};

} // namespace tavrin
