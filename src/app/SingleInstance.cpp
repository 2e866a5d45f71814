/*
 * Uses ownership of one session bus name as the lock that keeps a second copy from running.
 * claim() exports this object and then requests the name. A process that loses calls
 * activateRunningInstance(), which blocks until the owner replies or the timeout ends, and in the
 * owner that call arrives at Activate() and runs the callback.
 */
#include "app/SingleInstance.h"

#include "model/AppIdentity.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace tavrin {

namespace {
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
// Long enough for a busy instance, short enough that a hung one does not keep a start waiting.
constexpr int activationTimeoutMilliseconds = 5000;
} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent) {}

SingleInstance::Claim SingleInstance::claim() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::withoutBus;
    // The object answers before the name is public, so an activation never finds it missing.
    bus.registerObject(AppIdentity::objectPath(), this, QDBusConnection::ExportScriptableSlots);
    // DontQueueService makes a taken name fail at once; otherwise the bus would queue this process
    // and could give it the name later. DontAllowReplacement keeps a later start from taking the
    // name over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(AppIdentity::applicationId,
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    // Any other outcome, an error reply included, makes this process secondary.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::primary;
    bus.unregisterObject(AppIdentity::objectPath());
    return Claim::secondary;
}

QString SingleInstance::activateRunningInstance() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(AppIdentity::applicationId, AppIdentity::objectPath(),
                                       applicationInterface, QStringLiteral("Activate"));
    // The interface's Activate takes one map of platform data, so an empty one is sent to match
    // the slot's signature.
    call << QVariantMap();
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, activationTimeoutMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorMessage();
}

void SingleInstance::Activate(const QVariantMap&) {
    // main sets the callback after claim(), so a call may arrive while it is still empty.
    if (onActivate_)
        onActivate_();
}

} // namespace tavrin
