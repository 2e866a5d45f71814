#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

namespace tavrin::bench {

// org.kde.StatusNotifierWatcher on the given connection that takes every call and never
// answers one, as a watcher that hangs does.
class HangingStatusNotifierWatcher final : public QDBusVirtualObject {
public:
    explicit HangingStatusNotifierWatcher(QDBusConnection connection);
    ~HangingStatusNotifierWatcher() override;

    // Whether the watcher holds its name on the bus.
    bool isOnTheBus() const { return onTheBus_; }
    // The calls taken so far.
    int calls() const { return calls_.loadRelaxed(); }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection connection_;
    bool onTheBus_ = false;
    QAtomicInt calls_ = 0;
};

} // namespace tavrin::bench
