#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/SystemSleepWatching.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

namespace tavrin {

// Follows the system's sleep: on Linux, logind's PrepareForSleep signal on the system bus (true
// before sleeping, false after waking). Without that bus it never calls back, and logs so once.
class SystemSleepWatcher final : public QObject, public SystemSleepWatching {
    Q_OBJECT

public:
    SystemSleepWatcher(std::shared_ptr<DebugLogService> logger,
                       std::shared_ptr<const DateProviding> dateProvider,
                       QDBusConnection bus = QDBusConnection::systemBus(),
                       QObject* parent = nullptr);

    void watch(std::function<void()> woke) override;

private slots:
    void prepareForSleep(bool sleeping);

private:
    std::function<void()> woke_;
};

} // namespace tavrin
