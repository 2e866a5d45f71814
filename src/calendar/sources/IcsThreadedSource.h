#pragma once

#include "calendar/sources/IcsReadDeadline.h"
#include "calendar/sources/IcsSource.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// A calendar source whose reads (the file read, the parse, the expansion) run on a worker
// thread, so that no calendar can hold up the GUI thread or the alerts. A load waits for the
// read until its deadline and then goes on without this calendar, which fails with "still
// reading after 2 s". At most one read of the source runs at a time: a load that finds one
// still running waits for that one instead of starting another, so a slow calendar holds at
// most one thread. A read that finishes after its load stopped waiting is handed, when it read,
// to the next load for the same window (and finishedLate is told, so that the owner loads again
// soon); a failed or other-window late read is dropped, and the next load reads again.
//
// A read calls nothing but `read`, which must touch no QObject and keep no libical object
// beyond the call; what `read` needs stays alive with the running read, also once this source
// is gone.
class IcsThreadedSource final : public IcsSource {
public:
    // The blocking read of the source, run on a worker thread.
    using BlockingRead = std::function<Result(const IcsWindow&)>;

    struct Timing {
        // How long a load waits for a read; the failure names it.
        std::chrono::milliseconds deadline{2000};
        // Makes the deadline of one load's wait; empty: a timer of `deadline`.
        std::function<std::unique_ptr<IcsReadDeadline>()> makeDeadline;
        // Runs on the worker thread at the start of each read (tests make a read slow with it).
        std::function<void()> work;
        // Told on the GUI thread when a read that its load stopped waiting for brought events.
        std::function<void()> finishedLate;
    };

    // The reads run on pool, which must outlive them (its owner waits for them). notice, when
    // given, answers notice() on this thread; it must not touch what a running read changes.
    IcsThreadedSource(BlockingRead read, QThreadPool& pool, Timing timing,
                      std::function<QString()> notice = {});
    ~IcsThreadedSource() override;
    IcsThreadedSource(const IcsThreadedSource&) = delete;
    IcsThreadedSource& operator=(const IcsThreadedSource&) = delete;

    QCoro::Task<Result> events(IcsWindow window) override;
    QString notice() const override { return notice_ ? notice_() : QString(); }

    // Whether a read runs on a worker thread now.
    bool isReading() const { return running_.has_value(); }

    // "still reading after 2 s".
    QString stillReadingReason() const;

private:
    struct Running {
        quint64 number;
        IcsWindow window;
        QFuture<Result> future;
        std::unique_ptr<QFutureWatcher<Result>> watcher;
    };
    struct LateResult {
        IcsWindow window;
        Result result;
    };

    void start(const IcsWindow& window);
    void finished(quint64 number);

    BlockingRead read_;
    QThreadPool& pool_;
    Timing timing_;
    std::function<QString()> notice_;
    std::optional<Running> running_;
    // The loads waiting for the running read now.
    int waiting_ = 0;
    quint64 readsBegun_ = 0;
    std::optional<LateResult> late_;
};

} // namespace tavrin
