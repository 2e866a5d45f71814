#pragma once

#include "platform/calendar/linux/EdsCalendarInfo.h"
#include "platform/calendar/linux/EdsCalendars.h"

#include "platform/calendar/linux/eds/LibEcal.h"
#include <QDBusServiceWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

namespace tavrin {

// The enabled calendars of Evolution Data Server, followed live: its source registry
// (ESourceRegistry), made when the registry's service is on the session bus. The service is
// watched on the bus: while it is not there the calendars last known stay (a registry that
// restarts comes back to them). Every call is asynchronous, with a deadline.
class EdsCalendarRegistry final : public QObject {
    Q_OBJECT
public:
    using Log = std::function<void(const QString&)>;
    static inline const QString serviceName = EdsCalendars::registryService;
    // The calendar factory, whose return lets failed calendars connect again at once.
    static inline const QString factoryName =
        QStringLiteral("org.gnome.evolution.dataserver.Calendar8");

    explicit EdsCalendarRegistry(Log log);
    ~EdsCalendarRegistry() override;

    // Whether the first look has finished: the registry answered (or did not within the
    // deadline), or there is no session bus.
    bool isSettled() const { return settled_; }
    // Whether the calendars come from the registry (it answered once in this run).
    bool isKnown() const { return known_; }
    const QList<EdsCalendarInfo>& calendars() const { return calendars_; }
    // The source object of a calendar listed, or null.
    ESource* source(const QString& uid) const;

signals:
    void settledChanged();
    // The calendars listed, or what is known of them, changed.
    void calendarsChanged();
    // The registry answered again after it was gone, or the calendar factory came back.
    void reconnected();

private:
    void connectRegistry();
    void dropRegistry();
    void refresh();
    void settle();
    EdsCalendarInfo infoOf(ESource* source) const;
    QString accountOf(ESource* source) const;

    static void registryMade(GObject* object, GAsyncResult* result, gpointer data);
    static void sourcesChanged(ESourceRegistry* registry, ESource* source, gpointer data);

    Log log_;
    QDBusServiceWatcher watcher_;
    QDBusServiceWatcher factoryWatcher_;
    ESourceRegistry* registry_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    QTimer deadline_;
    bool settled_ = false;
    bool known_ = false;
    QList<EdsCalendarInfo> calendars_;
    QHash<QString, ESource*> sources_;
};

} // namespace tavrin
