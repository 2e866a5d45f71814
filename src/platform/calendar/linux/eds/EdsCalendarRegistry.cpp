/*
 * Keeps a live list of the enabled calendars in an ESourceRegistry. The constructor and the bus
 * watcher both start connectRegistry; its answer arrives in registryMade, which hooks up the
 * change signals and calls refresh to rebuild calendars_ and sources_. dropRegistry cancels a
 * pending attempt or releases the registry, but leaves both lists in place. settle announces the
 * first outcome, good or bad, and does nothing after that.
 */
#include "platform/calendar/linux/eds/EdsCalendarRegistry.h"

#include "diagnostics/DebugLogService.h"
#include "platform/calendar/linux/EdsCalendars.h"

#include <QDBusConnection>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace tavrin {

namespace {

// Travels through the C callback. self becomes null if the registry object is destroyed first, and
// cancellable tells which attempt the answer belongs to; it is only compared, so no reference is
// held.
struct RegistryCall {
    QPointer<EdsCalendarRegistry> self;
    GCancellable* cancellable;
};

QString text(const gchar* value) {
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// The provider of an account as the teacher knows it, from its collection backend.
QString providerName(const QString& backend) {
    static const QHash<QString, QString> names{
        {QStringLiteral("google"), QStringLiteral("Google")},
        {QStringLiteral("microsoft365"), QStringLiteral("Microsoft 365")},
        {QStringLiteral("outlook"), QStringLiteral("Microsoft 365")},
        {QStringLiteral("ews"), QStringLiteral("Microsoft Exchange")},
        {QStringLiteral("nextcloud"), QStringLiteral("Nextcloud")},
        {QStringLiteral("owncloud"), QStringLiteral("Nextcloud")},
        {QStringLiteral("yahoo"), QStringLiteral("Yahoo")},
        {QStringLiteral("webdav"), QStringLiteral("CalDAV")},
        {QStringLiteral("caldav"), QStringLiteral("CalDAV")},
    };
    // A backend missing from the table is shown under its own name, in its original case.
    return names.value(backend.toLower(), backend);
}

// "#rrggbb" from the colour EDS keeps ("#rgb", "#rrggbb", "#rrrrggggbbbb"), else empty: the
// command-line tool links no GUI library to read colour names.
QString hexColour(const QString& colour) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{3}){1,4}$"));
    if (!hex.match(colour).hasMatch())
        return {};
    // The pattern admits 3, 6, 9 or 12 digits, so each channel has 1 to 4. One digit is doubled
    // and longer channels keep their first two: "#fa0" becomes "#ffaa00", and "#ffffaaaa0000" does
    // as well.
    const qsizetype digits = (colour.size() - 1) / 3;
    QString result(QLatin1Char('#'));
    for (int channel = 0; channel < 3; ++channel) {
        const QString part = colour.mid(1 + channel * digits, digits);
        result += digits == 1 ? part + part : part.left(2);
    }
    return result.toLower();
}

QString joined(const QString& provider, const QString& identity) {
    if (provider.isEmpty() || identity.isEmpty())
        return provider.isEmpty() ? identity : provider;
    return provider + QStringLiteral(" · ") + identity;
}

} // namespace

EdsCalendarRegistry::EdsCalendarRegistry(Log log)
    : log_(std::move(log))
    , watcher_(serviceName, QDBusConnection::sessionBus(),
               QDBusServiceWatcher::WatchForRegistration |
                   QDBusServiceWatcher::WatchForUnregistration)
    , factoryWatcher_(factoryName, QDBusConnection::sessionBus(),
                      QDBusServiceWatcher::WatchForRegistration) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(EdsCalendars::deadline);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        log_(QStringLiteral("evolution registry did not answer within %1 seconds")
                 .arg(EdsCalendars::deadline.count() / 1000));
        // Cancels the pending attempt, so a late answer is discarded and a new registration of the
        // service can start another.
        dropRegistry();
        settle();
    });
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &EdsCalendarRegistry::connectRegistry);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        log_(QStringLiteral("evolution registry left the session bus"));
        dropRegistry();
    });
    connect(&factoryWatcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &EdsCalendarRegistry::reconnected);
    // Without a bus no answer can come. The signal is emitted inside the constructor, before a
    // caller can connect to it, so callers have to ask isSettled as well.
    if (!QDBusConnection::sessionBus().isConnected()) {
        settle();
        return;
    }
    connectRegistry();
}

EdsCalendarRegistry::~EdsCalendarRegistry() {
    // Goes first because the registry's signal handlers and the pending attempt refer to this
    // object. The loop then gives back the one reference refresh took for each source.
    dropRegistry();
    for (ESource* source : std::as_const(sources_))
        g_object_unref(source);
}

ESource* EdsCalendarRegistry::source(const QString& uid) const {
    // The pointer is borrowed: a later refresh may release the source, so a caller that keeps it
    // longer needs a reference of its own.
    return sources_.value(uid);
}

void EdsCalendarRegistry::connectRegistry() {
    // At most one attempt runs at a time: cancellable_ is set while one is pending, registry_ once
    // it has succeeded.
    if (registry_ || cancellable_)
        return;
    cancellable_ = g_cancellable_new();
    deadline_.start();
    // The callback also runs after a cancellation, and it is there that the RegistryCall is freed.
    e_source_registry_new(cancellable_, &EdsCalendarRegistry::registryMade,
                          new RegistryCall{this, cancellable_});
}

void EdsCalendarRegistry::registryMade(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<RegistryCall> call(static_cast<RegistryCall*>(data));
    GError* error = nullptr;
    // The result is collected before self is checked, so that even an unwanted registry or error
    // can be released.
    ESourceRegistry* registry = e_source_registry_new_finish(result, &error);
    EdsCalendarRegistry* self = call->self.data();
    // After dropRegistry, cancellable_ is null or belongs to a newer attempt. A stale answer must
    // then leave the deadline and the state alone.
    if (!self || self->cancellable_ != call->cancellable) {
        if (registry)
            g_object_unref(registry);
        g_clear_error(&error);
        return;
    }
    self->deadline_.stop();
    g_clear_object(&self->cancellable_);
    if (!registry) {
        self->log_(QStringLiteral("evolution registry unreadable reason=%1")
                       .arg(DebugLogService::quoted(text(error ? error->message : nullptr))));
        g_clear_error(&error);
        self->settle();
        return;
    }
    self->registry_ = registry;
    // The handlers receive a bare pointer to this object, and dropRegistry disconnects them by
    // that same pointer.
    for (const char* signal :
         {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
        g_signal_connect(registry, signal, G_CALLBACK(&EdsCalendarRegistry::sourcesChanged), self);
    // Read before known_ is set, so the first connection does not count as a return. reconnected
    // is emitted last, when the lists are already fresh.
    const bool again = self->known_;
    self->known_ = true;
    self->refresh();
    self->log_(
        QStringLiteral("evolution registry connected calendars=%1").arg(self->calendars_.size()));
    self->settle();
    if (again)
        emit self->reconnected();
}

void EdsCalendarRegistry::sourcesChanged(ESourceRegistry*, ESource*, gpointer data) {
    // Whichever source changed, the whole list is read again; refresh emits calendarsChanged only
    // if the result differs.
    static_cast<EdsCalendarRegistry*>(data)->refresh();
}

void EdsCalendarRegistry::dropRegistry() {
    deadline_.stop();
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        // Clearing the pointer marks the attempt as abandoned for registryMade and lets
        // connectRegistry start again.
        g_clear_object(&cancellable_);
    }
    if (registry_) {
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_clear_object(&registry_);
    }
}

void EdsCalendarRegistry::refresh() {
    if (!registry_)
        return;
    QList<EdsCalendarInfo> calendars;
    QHash<QString, ESource*> sources;
    GList* enabled = e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = enabled; item; item = item->next) {
        auto* source = E_SOURCE(item->data);
        EdsCalendarInfo info = infoOf(source);
        // The enabled list is freed with its references below, so each source kept in the hash
        // needs one of its own.
        sources.insert(info.uid, E_SOURCE(g_object_ref(source)));
        calendars.append(std::move(info));
    }
    g_list_free_full(enabled, g_object_unref);
    // A fixed order by account, name and uid keeps the comparison below from seeing a change when
    // the registry merely lists the same calendars differently.
    std::stable_sort(
        calendars.begin(), calendars.end(), [](const EdsCalendarInfo& a, const EdsCalendarInfo& b) {
            return std::tie(a.account, a.name, a.uid) < std::tie(b.account, b.name, b.uid);
        });
    // The new references are already held, so a source found in both lists survives this release.
    for (ESource* source : std::as_const(sources_))
        g_object_unref(source);
    // Replaced even when the calendars compare equal, since the same details may now come from
    // other source objects.
    sources_ = std::move(sources);
    if (calendars == calendars_)
        return;
    calendars_ = std::move(calendars);
    emit calendarsChanged();
}

EdsCalendarInfo EdsCalendarRegistry::infoOf(ESource* source) const {
    EdsCalendarInfo info;
    info.uid = text(e_source_get_uid(source));
    info.name = text(e_source_get_display_name(source));
    if (info.name.isEmpty())
        info.name = info.uid;
    // The calendar extension is a selectable and also a backend, so one object gives both the
    // colour and the backend name.
    auto* calendar =
        E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    info.backend = text(e_source_backend_get_backend_name(E_SOURCE_BACKEND(calendar)));
    info.colour = hexColour(text(e_source_selectable_get_color(calendar)));
    info.account = accountOf(source);
    return info;
}

// Builds the label of the account a calendar belongs to. A parent with a collection gives provider
// and identity; otherwise the calendar's own sign-in details are used, so backend "caldav", user
// "ann" and host "cal" give "CalDAV · ann@cal". Without either the label is empty. registry_ must
// be set, as it is when refresh calls through infoOf.
QString EdsCalendarRegistry::accountOf(ESource* source) const {
    QString account;
    const QString parentUid = text(e_source_get_parent(source));
    ESource* parent =
        parentUid.isEmpty() ? nullptr : e_source_registry_ref_source(registry_, parentUid.toUtf8());
    // The presence of an extension is tested first because e_source_get_extension creates one that
    // is missing.
    if (parent && e_source_has_extension(parent, E_SOURCE_EXTENSION_COLLECTION)) {
        auto* collection =
            E_SOURCE_COLLECTION(e_source_get_extension(parent, E_SOURCE_EXTENSION_COLLECTION));
        QString identity = text(e_source_collection_get_identity(collection));
        if (identity.isEmpty())
            identity = text(e_source_get_display_name(parent));
        account = joined(
            providerName(text(e_source_backend_get_backend_name(E_SOURCE_BACKEND(collection)))),
            identity);
    } else if (e_source_has_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION)) {
        // A calendar added on its own (no online account): its server, and who signs in.
        auto* authentication = E_SOURCE_AUTHENTICATION(
            e_source_get_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION));
        const QString user = text(e_source_authentication_get_user(authentication));
        const QString host = text(e_source_authentication_get_host(authentication));
        auto* calendar =
            E_SOURCE_BACKEND(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        if (!host.isEmpty())
            account = joined(providerName(text(e_source_backend_get_backend_name(calendar))),
                             user.isEmpty() ? host : user + QLatin1Char('@') + host);
    }
    // Looking up the parent returned a new reference, released here for both branches.
    if (parent)
        g_object_unref(parent);
    return account;
}

void EdsCalendarRegistry::settle() {
    if (settled_)
        return;
    settled_ = true;
    emit settledChanged();
}

} // namespace tavrin
