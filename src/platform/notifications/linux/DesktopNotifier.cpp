/*
 * Shows and closes desktop notifications through the freedesktop notification service on D-Bus.
 * notify first asks the service what it supports, then shapes the body, buttons, hints and timeout
 * to fit and returns the id the service assigned, which close takes. Identifiers with the start
 * prefix are treated as lessons starting: they get critical urgency and a timeout that ends at the
 * start time. The D-Bus calls are coroutines that hand a failed call back as an Error, so the
 * notifier must outlive each task that is still waiting.
 */
#include "platform/notifications/linux/DesktopNotifier.h"

#include "model/AppIdentity.h"
#include "model/JoinLink.h"
#include "monitoring/SystemNotificationScheduler.h"
#include "platform/notifications/linux/DBusCall.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage notificationsCall(const QString& member) {
    return QDBusMessage::createMethodCall(DesktopNotifier::serviceName, objectPath,
                                          DesktopNotifier::serviceName, member);
}

QDBusMessage busCall(const QString& member) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), member);
}

// Freedesktop urgency levels.
constexpr uchar normalUrgency = 1;
constexpr uchar criticalUrgency = 2;

bool isStartNow(const QString& identifier) {
    return identifier.startsWith(SystemNotificationScheduler::identifierPrefix +
                                 QStringLiteral("start."));
}

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, std::shared_ptr<const DateProviding> clock)
    : bus_(std::move(bus))
    , clock_(std::move(clock)) {}

QCoro::Task<std::expected<bool, Error>> DesktopNotifier::serviceAvailable() {
    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << serviceName;
    const auto owned = co_await callDBus(bus_, hasOwner);
    if (!owned)
        co_return std::unexpected(owned.error());
    // A running service settles the question. Otherwise it still counts as available if the bus
    // can start it on demand, which the second call finds out.
    if (owned->arguments().value(0).toBool())
        co_return true;
    const auto activatable =
        co_await callDBus(bus_, busCall(QStringLiteral("ListActivatableNames")));
    if (!activatable)
        co_return std::unexpected(activatable.error());
    co_return activatable->arguments().value(0).toStringList().contains(serviceName);
}

// The request is taken by value so that the coroutine keeps its own copy while it waits for the
// capabilities.
QCoro::Task<std::expected<DesktopNotifier::Shown, Error>>
DesktopNotifier::notify(NotificationRequest request) {
    const auto capabilities =
        co_await callDBus(bus_, notificationsCall(QStringLiteral("GetCapabilities")));
    if (!capabilities)
        co_return std::unexpected(capabilities.error());
    const QStringList serverCapabilities = capabilities->arguments().value(0).toStringList();
    // A server without markup support would show the escapes literally, so it gets the plain body.
    const bool readsMarkup = serverCapabilities.contains(QStringLiteral("body-markup"));
    const QStringList offered = actions(request, serverCapabilities);

    QDBusMessage message = notificationsCall(QStringLiteral("Notify"));
    // The order and exact types form the signature of the D-Bus method. The zero id means that no
    // earlier notification is replaced, and the empty string leaves the icon unset. The clock is
    // read after the capabilities have arrived, so that wait does not lengthen the timeout.
    message << applicationName << quint32(0) << QString() << request.content.title
            << (readsMarkup ? escapeMarkup(request.content.body) : request.content.body) << offered
            << hints(request) << expireTimeout(request, clock_->now());
    const auto reply = co_await callDBus(bus_, message);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return Shown{reply->arguments().value(0).toUInt(), !offered.isEmpty()};
}

QCoro::Task<std::expected<void, Error>> DesktopNotifier::close(quint32 id) {
    QDBusMessage message = notificationsCall(QStringLiteral("CloseNotification"));
    message << id;
    const auto reply = co_await callDBus(bus_, message);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return std::expected<void, Error>{};
}

QStringList DesktopNotifier::actions(const NotificationRequest& request,
                                     const QStringList& capabilities) {
    // Buttons need both a server that supports them and a link that JoinLink accepts. Otherwise
    // the list is empty, and notify reports that no actions were offered.
    if (!capabilities.contains(QStringLiteral("actions")) ||
        !JoinLink::fromText(request.content.joinURL))
        return {};
    const QString label = QCoreApplication::translate("DesktopNotifier", "Join");
    // The list alternates keys and labels, so this offers two actions with the same label.
    return {defaultActionKey, label, joinActionKey, label};
}

QVariantMap DesktopNotifier::hints(const NotificationRequest& request) {
    QVariantMap result;
    if (request.content.defaultSound)
        result.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        result.insert(QStringLiteral("suppress-sound"), true);
    if (!request.content.categoryIdentifier.isEmpty())
        result.insert(QStringLiteral("category"), request.content.categoryIdentifier);
    // Lets the notification server show Tavrin's name and icon from its desktop entry.
    result.insert(QStringLiteral("desktop-entry"), AppIdentity::applicationId);
    // The constants are uchar so that the variant travels as a D-Bus byte, the type this hint
    // requires. A plain int would be sent as a 32-bit integer.
    result.insert(
        QStringLiteral("urgency"),
        QVariant::fromValue(isStartNow(request.identifier) ? criticalUrgency : normalUrgency));
    return result;
}

qint32 DesktopNotifier::expireTimeout(const NotificationRequest& request, Date now) {
    constexpr qint32 serversChoice = -1;
    if (!isStartNow(request.identifier))
        return serversChoice;
    // "tavrin.backup.start.<start>.<name>": the start is the whole seconds since 1970.
    bool read = false;
    // Counting from zero, part 3 is the start: "tavrin.backup.start.1000.x" gives 1000. Text that
    // is not a number falls back to the server's own timeout.
    const qint64 start = request.identifier.section(u'.', 3, 3).toLongLong(&read);
    if (!read)
        return serversChoice;
    // With a start of 1000 and a clock at 990.5, the notification stays for 9500 ms.
    const double milliseconds = (static_cast<double>(start) - now.secondsSince1970()) * 1000.0;
    // The lower bound is 1 because 0 would mean no expiry and -1 the server's choice, so a start
    // already past expires almost at once. The upper bound, about 24.8 days, keeps the cast from
    // overflowing.
    return static_cast<qint32>(
        std::clamp(std::llround(milliseconds), 1LL,
                   static_cast<long long>(std::numeric_limits<qint32>::max())));
}

QString DesktopNotifier::escapeMarkup(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the original characters keeps the ampersands of inserted escapes from being
    // escaped again.
    for (QChar c : text) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace tavrin
