#pragma once

#include "model/DateProviding.h"
#include "platform/calendar/linux/IcsCalendarCopy.h"
#include "platform/calendar/linux/IcsSource.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <memory>

namespace tavrin {

// A calendar subscription over http, https or webcal (read as https). Fetched asynchronously
// at most once per refetch interval whatever the reload rate, through the manager's disk cache
// (ETag and If-Modified-Since revalidation), with a transfer timeout. Each good copy is also
// saved under the copy folder. When a fetch fails or brings no readable calendar, the last
// good copy (in memory, else the saved one) is served and the failure logged.
class IcsSubscriptionSource final : public QObject, public IcsSource {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds timeout{20000};
        double refetchInterval = 300;
    };

    IcsSubscriptionSource(QUrl url, std::shared_ptr<QNetworkAccessManager> network,
                          std::shared_ptr<const DateProviding> clock, Timing timing,
                          QString copyFolder, Log log);

    QCoro::Task<Result> events(IcsWindow window) override;

    // webcal:// and webcals:// become https://; other URLs are unchanged.
    static QUrl fetchableUrl(const QUrl& url);

signals:
    void fetchFinished();

private:
    bool isFetchDue() const;
    QCoro::Task<void> fetch(IcsWindow window);
    std::expected<QByteArray, QString> receivedBody(QNetworkReply& reply) const;
    void keep(const QByteArray& text) const;
    void fallBackToSavedCopy(const IcsWindow& window);
    QString savedCopyPath() const;

    QUrl url_;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<const DateProviding> clock_;
    Timing timing_;
    QString copyFolder_;
    Log log_;
    std::optional<Date> lastFetch_;
    bool fetching_ = false;
    QString lastError_;
    IcsCalendarCopy copy_;
};

} // namespace tavrin
