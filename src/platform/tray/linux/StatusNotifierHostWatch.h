#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QDBusPendingCallWatcher;

namespace tavrin {

// Whether a StatusNotifierItem host is registered with the session's StatusNotifierWatcher,
// followed without ever waiting: the watcher is asked asynchronously, its signals
// (StatusNotifierHostRegistered, StatusNotifierHostUnregistered, PropertiesChanged) and its
// coming and going on the bus are followed, and the last answer is kept. A watcher that hangs
// leaves the last answer as it was.
class StatusNotifierHostWatch final : public QObject {
    Q_OBJECT

public:
    static const QString serviceName;
    // A watcher answers at once; a question open this long is given up and may be asked again.
    static constexpr int questionTimeoutMilliseconds = 1500;

    // Asks the watcher at once.
    explicit StatusNotifierHostWatch(QDBusConnection bus, QObject* parent = nullptr);

    // The last known answer: false until the watcher answered and while no watcher runs.
    bool hostRegistered() const { return hostRegistered_; }
    // Asks the watcher again when its last question went unanswered (it timed out: the watcher
    // hangs) and none is open; returns at once. An answered question needs no repeating: the
    // watcher's signals and its coming and going keep the answer current.
    void refresh();

signals:
    // The answer changed.
    void changed();

private slots:
    void onHostRegistered();
    void onHostUnregistered();
    void onPropertiesChanged(const QString& interface, const QVariantMap& changedProperties,
                             const QStringList& invalidated);

private:
    void ask();
    void answered(QDBusPendingCallWatcher* call, quint64 question);
    void setHostRegistered(bool registered);

    QDBusConnection bus_;
    QDBusServiceWatcher service_;
    quint64 questions_ = 0;
    bool questionOpen_ = false;
    bool lastQuestionUnanswered_ = false;
    bool hostRegistered_ = false;
};

} // namespace tavrin
