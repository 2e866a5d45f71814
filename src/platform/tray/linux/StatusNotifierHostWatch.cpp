/*
 * Keeps one remembered answer, whether a tray host is registered, and feeds it from asynchronous
 * property reads and from bus signals. Signals that carry the answer set it directly, while those
 * that only hint at a change start a new question through ask(). Questions are numbered, so
 * answered() can drop a reply that a later question has overtaken. All updates end in
 * setHostRegistered(), which emits changed() only when the value differs.
 */
#include "platform/tray/linux/StatusNotifierHostWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace tavrin {

namespace {

const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString hostProperty = QStringLiteral("IsStatusNotifierHostRegistered");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

const QString StatusNotifierHostWatch::serviceName =
    QStringLiteral("org.kde.StatusNotifierWatcher");

StatusNotifierHostWatch::StatusNotifierHostWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(bus)
    , service_(serviceName, bus, QDBusServiceWatcher::WatchForOwnerChange) {
    // An empty new owner means the name has left the bus, and no host can be registered with it
    // then. A new owner starts without the old one's registrations, so it is asked afresh.
    connect(&service_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (newOwner.isEmpty())
                    setHostRegistered(false);
                else
                    ask();
            });
    // Any sender: a restarted watcher has a new unique name.
    bus_.connect(QString(), watcherPath, serviceName,
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(onHostRegistered()));
    bus_.connect(QString(), watcherPath, serviceName,
                 QStringLiteral("StatusNotifierHostUnregistered"), this,
                 SLOT(onHostUnregistered()));
    // The slot's parameters have to match the D-Bus signature sa{sv}as, or the connection fails
    // and no property change arrives.
    bus_.connect(QString(), watcherPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                 this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // Asked after the subscriptions are made, so that a change just after the answer still arrives
    // as a signal.
    ask();
}

void StatusNotifierHostWatch::refresh() {
    if (!questionOpen_ && lastQuestionUnanswered_)
        ask();
}

void StatusNotifierHostWatch::onHostRegistered() {
    setHostRegistered(true);
}

void StatusNotifierHostWatch::onHostUnregistered() {
    // Another host may still be registered.
    ask();
}

void StatusNotifierHostWatch::onPropertiesChanged(const QString& interface,
                                                  const QVariantMap& changedProperties,
                                                  const QStringList& invalidated) {
    if (interface != serviceName)
        return;
    // A changed property brings its value along; an invalidated one is only named and has to be
    // fetched.
    if (changedProperties.contains(hostProperty))
        setHostRegistered(changedProperties.value(hostProperty).toBool());
    else if (invalidated.contains(hostProperty))
        ask();
}

// A new question supersedes an open one: only the answer to the last question counts.
void StatusNotifierHostWatch::ask() {
    QDBusMessage get = QDBusMessage::createMethodCall(serviceName, watcherPath, propertiesInterface,
                                                      QStringLiteral("Get"));
    get << serviceName << hostProperty;
    // With question 3 open, another ask() makes questions_ 4: the reply to 3 then fails the
    // comparison in answered(), and questionOpen_ stays true until 4 finishes.
    const quint64 question = ++questions_;
    questionOpen_ = true;
    auto* call =
        new QDBusPendingCallWatcher(bus_.asyncCall(get, questionTimeoutMilliseconds), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* finished) { answered(finished, question); });
}

void StatusNotifierHostWatch::answered(QDBusPendingCallWatcher* call, quint64 question) {
    // Scheduled before the number is compared, so that superseded calls are freed too.
    call->deleteLater();
    if (question != questions_)
        return;
    questionOpen_ = false;
    const QDBusMessage reply = call->reply();
    // No watcher on the bus (or no bus) is an answer too: the watcher's arrival is followed.
    lastQuestionUnanswered_ =
        reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply");
    // Get wraps the value in a D-Bus variant, hence the two steps of unwrapping. An error reply
    // leaves the last answer as it was.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        setHostRegistered(reply.arguments().first().value<QDBusVariant>().variant().toBool());
}

void StatusNotifierHostWatch::setHostRegistered(bool registered) {
    if (registered == hostRegistered_)
        return;
    hostRegistered_ = registered;
    emit changed();
}

} // namespace tavrin
