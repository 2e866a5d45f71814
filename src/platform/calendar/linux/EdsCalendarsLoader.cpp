/*
 * Waits for the calendar registry to appear on the session bus, then loads the module and creates
 * its calendars, at most once. The constructor both watches for the service and asks whether it is
 * already there, and either route leads to load(). Every outcome, whether a missing bus, no
 * registry, a failed load or a first answer from the calendars, ends in settle(), which announces
 * itself a single time.
 */
#include "platform/calendar/linux/EdsCalendarsLoader.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

namespace tavrin {

QStringList EdsCalendarsLoader::moduleFolders() {
    const QString programs = QCoreApplication::applicationDirPath();
    // The folders are searched in this order, so a module beside the program wins over the other
    // two places.
    return {programs, QDir::cleanPath(programs + QStringLiteral("/" TAVRIN_EDS_MODULE_FROM_BIN)),
            QDir::cleanPath(programs + QStringLiteral("/" TAVRIN_EDS_MODULE_FROM_HELPER))};
}

EdsCalendarsLoader::EdsCalendarsLoader(QStringList folders, EdsCalendars::Hooks hooks)
    : folders_(std::move(folders))
    , hooks_(std::move(hooks))
    , watcher_(EdsCalendars::registryService, QDBusConnection::sessionBus(),
               QDBusServiceWatcher::WatchForRegistration) {
    // Watching begins before the question below is sent, so a registry that starts in between is
    // not missed. If both report it, load() ignores the second.
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &EdsCalendarsLoader::load);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        // Nobody can be connected to the signal yet during construction, so owners have to check
        // isSettled() before they wait.
        settle();
        return;
    }
    auto* asked = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), EdsCalendars::registryService),
        this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        // The watcher is still emitting its signal here, so it is deleted later from the event
        // loop.
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        if (!reply.isError() && reply.value())
            load();
        else
            settle();
    });
}

// The calendars go before the module's code could: the library is never unloaded.
EdsCalendarsLoader::~EdsCalendarsLoader() = default;

void EdsCalendarsLoader::load() {
    // A failed attempt is not repeated, even when the registry restarts.
    if (calendars_ || failed_)
        return;
    const auto found = std::find_if(folders_.cbegin(), folders_.cend(), [](const QString& folder) {
        return QFileInfo(folder + QLatin1Char('/') + moduleName).isFile();
    });
    if (found == folders_.cend()) {
        unavailable(QStringLiteral("no %1 in %2").arg(moduleName, folders_.join(QLatin1Char(':'))));
        return;
    }
    // The local QLibrary object going out of scope does not unload the module, so the calendars'
    // code stays mapped.
    QLibrary module(*found + QLatin1Char('/') + moduleName);
    if (!module.load()) {
        unavailable(module.errorString());
        return;
    }
    const auto make =
        reinterpret_cast<EdsCalendarsFactory>(module.resolve(edsCalendarsFactoryName));
    if (!make) {
        unavailable(module.errorString());
        return;
    }
    EdsCalendars::Hooks hooks = hooks_;
    // Only the copy gets this hook, so the calendars report their first look to the loader.
    hooks.settled = [this] { settle(); };
    calendars_.reset(make(std::move(hooks)));
    // The calendars may have settled while being created; calling settle() again is harmless.
    if (calendars_->isSettled())
        settle();
}

void EdsCalendarsLoader::unavailable(const QString& reason) {
    failed_ = true;
    hooks_.log(QStringLiteral("evolution calendars unavailable: %1, so local calendars are read "
                              "as files")
                   .arg(reason),
               false);
    settle();
}

void EdsCalendarsLoader::settle() {
    if (settled_)
        return;
    settled_ = true;
    emit settledChanged();
}

} // namespace tavrin
