#pragma once

#include "calendar/ics/IcsCalendarCopy.h"
#include "calendar/sources/BoundedHttpFetch.h"
#include "calendar/sources/IcsSource.h"
#include "calendar/sources/IcsThreadedSource.h"
#include "model/DateProviding.h"
#include "sources/OutsideInputLimits.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QObject>
#include <QThreadPool>
#include <QUrl>
#include <chrono>
#include <memory>
#include <mutex>

namespace tavrin {

// A calendar subscription over http, https or webcal (read as https). Fetched once per refetch
// interval whatever the reload rate and whatever the server's caching headers say, within the
// bounds of BoundedHttpFetch: a conditional GET with the validators (ETag, Last-Modified) of
// the copy in memory, whose 304 keeps that copy. A body becomes the copy only when it decodes
// from its declared charset (IcsBodyCharset), arrived whole (IcsBodyCompleteness) and reads;
// each good copy is also saved under the copy folder. A read serves the last good copy (in
// memory, else the saved one) at once and fetches in the background, so no read waits on the
// network, unless the timing says to wait for a fetch under way (a one-shot command). When a
// fetch fails or brings no readable calendar the last good copy stays and the failure is
// logged. A fetch whose calendar differs from the copy reads answered with until then (or is
// the first copy) says so with copyChanged, so that its owner can read again at once.
//
// The copy is parsed and expanded on worker threads of `pool` only, never on this one: a
// downloaded body in the background (the fetch ends once it is read), and a read's events
// through IcsThreadedSource, against the read's deadline (`reading`).
class IcsSubscriptionSource final : public QObject, public IcsSource {
    Q_OBJECT

public:
    struct Timing {
        // Silence that ends a fetch, and the longest a fetch may take in all.
        std::chrono::milliseconds timeout{20000};
        std::chrono::milliseconds deadline{60000};
        double refetchInterval = 300;
        qint64 maximumBytes = limits::calendarBytes;
        // Reads wait for a fetch under way (bounded by the deadline).
        bool waitForFetch = false;
    };

    IcsSubscriptionSource(QUrl url, std::shared_ptr<QNetworkAccessManager> network,
                          std::shared_ptr<const DateProviding> clock, Timing timing,
                          QString copyFolder, Log log, QThreadPool& pool,
                          IcsThreadedSource::Timing reading = {});

    QCoro::Task<Result> events(IcsWindow window) override;
    std::optional<Date> lastGoodFetch() const override { return lastGoodFetch_; }
    bool isFetching() const override { return fetch_ != nullptr || parse_ != nullptr; }
    bool awaitsFirstCopy() const override {
        return isFetching() && !hasGoodCopy() && lastError_.isEmpty();
    }
    std::optional<QString> ownName() const override;
    void refreshAtNextRead() override { lastFetch_.reset(); }

    // webcal:// and webcals:// become https://; other URLs are unchanged.
    static QUrl fetchableUrl(const QUrl& url);

signals:
    // Just before fetchFinished, for a fetch that replaced the copy with other content.
    void copyChanged();
    void fetchFinished();

private:
    struct LaterDeleter {
        void operator()(QObject* object) const { object->deleteLater(); }
    };

    // The copy and what the worker threads know of it; `copy` is used under `reading` only,
    // `goodText` (the good copy's text, empty without one) under `text`, never held long.
    struct SharedCopy {
        std::mutex reading;
        IcsCalendarCopy copy;
        bool savedCopyTried = false;
        std::mutex text;
        QByteArray goodText;
        // The good copy's X-WR-CALNAME.
        std::optional<QString> ownName;
    };
    // Under shared.text: text becomes the good copy.
    static void setGoodText(SharedCopy& shared, const QByteArray& text);

    bool isFetchDue() const;
    bool hasGoodCopy() const;
    void startFetch(const IcsWindow& window);
    void fetched(BoundedHttpFetch::Result answer, const IcsWindow& window);
    // What a downloaded body's parse gave, and whether it differs from the copy before it.
    struct Offered {
        Result result;
        bool changed = false;
    };

    // Parses a downloaded body on a worker thread; the fetch ends once it is read.
    void offer(QByteArray text, const IcsWindow& window, BoundedHttpFetch::Validators validators);
    // Ends the fetch: whether the answer changed the copy, or why it could not be taken.
    void finishFetch(const std::expected<bool, QString>& taken);
    void keep(const QByteArray& text) const;
    QString savedCopyPath() const;
    // The read on a worker thread: the copy's events in the window (the saved copy first, when
    // none was read yet); an empty reason when there is no good copy.
    // Under shared.reading: the saved copy becomes the copy, when there is none yet and it was
    // not tried.
    static void takeSavedCopy(SharedCopy& shared, const QString& savedPath, qint64 maximumBytes,
                              const Log& log, const IcsWindow& window);
    static Result readCopy(SharedCopy& shared, const QString& savedPath, qint64 maximumBytes,
                           const Log& log, const IcsWindow& window);

    QUrl url_;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<const DateProviding> clock_;
    Timing timing_;
    QString copyFolder_;
    Log log_;
    std::optional<Date> lastFetch_;
    std::unique_ptr<BoundedHttpFetch, LaterDeleter> fetch_;
    // Of the good copy in memory; empty until a fetch brought one.
    BoundedHttpFetch::Validators validators_;
    std::optional<Date> lastGoodFetch_;
    QString lastError_;
    QThreadPool& pool_;
    std::shared_ptr<SharedCopy> shared_ = std::make_shared<SharedCopy>();
    // A downloaded body being parsed; it goes, and with it its signal, with the source.
    std::unique_ptr<QFutureWatcher<Offered>> parse_;
    std::unique_ptr<IcsThreadedSource> reader_;
};

} // namespace tavrin
