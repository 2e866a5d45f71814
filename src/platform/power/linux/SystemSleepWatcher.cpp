/*
 * Turns logind's sleep signal into a call of the one stored callback, made on waking only. The
 * constructor subscribes; until watch has set a callback, signals pass without effect.
 */
#include "platform/power/SystemSleepWatcher.h"

namespace tavrin {

SystemSleepWatcher::SystemSleepWatcher(std::shared_ptr<DebugLogService> logger,
                                       std::shared_ptr<const DateProviding> dateProvider,
                                       QDBusConnection bus, QObject* parent)
    : QObject(parent) {
    // The slot is found by its text at run time, so renaming it or changing its bool parameter
    // breaks the subscription without a compile error.
    const bool watching =
        bus.isConnected() &&
        bus.connect(QStringLiteral("org.freedesktop.login1"),
                    QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"),
                    QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    if (!watching)
        logger->log(QStringLiteral("sleep watch off reason=no system bus"), dateProvider->now());
}

// A later call replaces the earlier callback, and an empty function turns the calls off.
void SystemSleepWatcher::watch(std::function<void()> woke) {
    woke_ = std::move(woke);
}

void SystemSleepWatcher::prepareForSleep(bool sleeping) {
    if (!sleeping && woke_)
        woke_();
}

} // namespace tavrin
