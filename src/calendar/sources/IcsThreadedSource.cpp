#include "calendar/sources/IcsThreadedSource.h"

#include <QCoroFuture>
#include <QPromise>

namespace tavrin {

IcsThreadedSource::IcsThreadedSource(BlockingRead read, QThreadPool& pool, Timing timing,
                                     std::function<QString()> notice)
    : read_(std::move(read))
    , pool_(pool)
    , timing_(std::move(timing))
    , notice_(std::move(notice)) {}

// A read still running finishes on its own; its result goes nowhere.
IcsThreadedSource::~IcsThreadedSource() = default;

QString IcsThreadedSource::stillReadingReason() const {
    return QStringLiteral("still reading after %1 s")
        .arg(QString::number(static_cast<double>(timing_.deadline.count()) / 1000.0, 'g', 3));
}

void IcsThreadedSource::start(const IcsWindow& window) {
    auto promise = std::make_shared<QPromise<Result>>();
    Running running{++readsBegun_, window, promise->future(),
                    std::make_unique<QFutureWatcher<Result>>()};
    promise->start();
    // The watcher lives on this thread: its signal comes here once the worker finished.
    QObject::connect(running.watcher.get(), &QFutureWatcherBase::finished, running.watcher.get(),
                     [this, number = running.number] { finished(number); });
    running.watcher->setFuture(running.future);
    running_ = std::move(running);
    pool_.start([promise, read = read_, work = timing_.work, window] {
        if (work)
            work();
        promise->addResult(read(window));
        promise->finish();
    });
}

void IcsThreadedSource::finished(quint64 number) {
    // A load waiting for the read takes its result itself.
    if (!running_ || running_->number != number || waiting_ > 0)
        return;
    LateResult late{running_->window, running_->future.result()};
    // The watcher is inside its own signal: it goes once it has returned, calling here no more.
    QFutureWatcher<Result>* watcher = running_->watcher.release();
    watcher->disconnect();
    watcher->deleteLater();
    running_.reset();
    if (!late.result)
        return;
    late_ = std::move(late);
    if (timing_.finishedLate)
        timing_.finishedLate();
}

QCoro::Task<IcsSource::Result> IcsThreadedSource::events(IcsWindow window) {
    if (!running_ && late_ && late_->window == window) {
        Result result = std::move(late_->result);
        late_.reset();
        co_return result;
    }
    late_.reset();
    const std::unique_ptr<IcsReadDeadline> deadline =
        timing_.makeDeadline ? timing_.makeDeadline()
                             : std::make_unique<IcsReadDeadline>(timing_.deadline);
    while (true) {
        if (!running_)
            start(window);
        // Copies: another load may take the read's result and start the next one meanwhile.
        const quint64 number = running_->number;
        const IcsWindow readWindow = running_->window;
        const QFuture<Result> future = running_->future;
        if (!future.isFinished() && !deadline->hasPassed()) {
            QPromise<void> gate;
            gate.start();
            const auto open = [&gate] {
                if (!gate.future().isFinished())
                    gate.finish();
            };
            // Both connections end with the watcher, before the gate goes.
            QFutureWatcher<Result> watcher;
            QObject::connect(&watcher, &QFutureWatcherBase::finished, &watcher, open);
            QObject::connect(deadline.get(), &IcsReadDeadline::passed, &watcher, open);
            watcher.setFuture(future);
            ++waiting_;
            co_await gate.future();
            --waiting_;
        }
        if (!future.isFinished())
            co_return std::unexpected(stillReadingReason());
        Result result = future.result();
        // Its watcher goes with it, and with the watcher its signal still to come.
        if (running_ && running_->number == number)
            running_.reset();
        if (readWindow == window)
            co_return result;
        // The read was for another window (an older load's day): read this one.
        if (deadline->hasPassed())
            co_return std::unexpected(stillReadingReason());
    }
}

} // namespace tavrin
