/*
 * Plans notifications as transient timer units of the systemd user manager, over D-Bus. add builds
 * a timer and its service, stops the timers of the same identifier and starts the new pair; when
 * the timer elapses, the service runs the command-line program, which does the showing. No list of
 * requests is kept here: the manager holds the plan, and listTimers reads it back from unit names,
 * descriptions and job states, also for timers that an earlier process left. The helper types at
 * the top only give the call's arguments their D-Bus form.
 */
#include "platform/notifications/linux/SystemdNotificationCenter.h"

#include "model/SystemDateProvider.h"
#include "platform/notifications/linux/DBusCall.h"

#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRandomGenerator>

namespace tavrin {

namespace {

// The D-Bus shapes of StartTransientUnit: properties a(sv), auxiliary units a(sa(sv)) and the
// command lines of ExecStartEx a(sasas).
struct UnitProperty {
    QString name;
    // QDBusVariant makes this the "v" of (sv); each property carries its own type inside it.
    QDBusVariant value;
};
using UnitProperties = QList<UnitProperty>;
struct AuxiliaryUnit {
    QString name;
    UnitProperties properties;
};
using AuxiliaryUnits = QList<AuxiliaryUnit>;
// path is the file to execute and arguments the whole argv, so the program appears in both.
struct ExecCommand {
    QString path;
    QStringList arguments;
    QStringList flags;
};
using ExecCommands = QList<ExecCommand>;

} // namespace

} // namespace tavrin

// These must stand at global scope, which is why the namespace is closed and opened again around
// them.
Q_DECLARE_METATYPE(tavrin::UnitProperty)
Q_DECLARE_METATYPE(tavrin::AuxiliaryUnit)
Q_DECLARE_METATYPE(tavrin::ExecCommand)

namespace tavrin {

namespace {

// The order of the writes between begin and end is the signature, here (sv), and must match what
// the manager expects.
QDBusArgument& operator<<(QDBusArgument& out, const UnitProperty& property) {
    out.beginStructure();
    out << property.name << property.value;
    out.endStructure();
    return out;
}
// The types are only sent here, but qDBusRegisterMetaType needs the reading operator as well; it
// must read in the order of the writing one.
const QDBusArgument& operator>>(const QDBusArgument& in, UnitProperty& property) {
    in.beginStructure();
    in >> property.name >> property.value;
    in.endStructure();
    return in;
}
// The nested list is written through the UnitProperty operator, which gives (sa(sv)).
QDBusArgument& operator<<(QDBusArgument& out, const AuxiliaryUnit& unit) {
    out.beginStructure();
    out << unit.name << unit.properties;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, AuxiliaryUnit& unit) {
    in.beginStructure();
    in >> unit.name >> unit.properties;
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const ExecCommand& command) {
    out.beginStructure();
    out << command.path << command.arguments << command.flags;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, ExecCommand& command) {
    in.beginStructure();
    in >> command.path >> command.arguments >> command.flags;
    in.endStructure();
    return in;
}

// Without this registration Qt cannot marshal the lists inside a QVariant, and the call could not
// be sent. The static initialiser runs it once, however many centres are built.
void registerDBusTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<UnitProperty>();
        qDBusRegisterMetaType<UnitProperties>();
        qDBusRegisterMetaType<AuxiliaryUnit>();
        qDBusRegisterMetaType<AuxiliaryUnits>();
        qDBusRegisterMetaType<ExecCommand>();
        qDBusRegisterMetaType<ExecCommands>();
        return true;
    }();
    Q_UNUSED(registered);
}

// The C++ type of value decides the D-Bus type: quint64 becomes "t", bool "b", QString "s" and
// QStringList "as". The manager refuses a property of another type, so pass a QString and not a
// plain literal.
template <typename T> UnitProperty property(const QString& name, const T& value) {
    return {name, QDBusVariant(QVariant::fromValue(value))};
}

const QString managerService = QStringLiteral("org.freedesktop.systemd1");
// One second. By default systemd may let a timer elapse up to a minute late, to group wake-ups.
// The type must stay quint64, as the manager reads a "t".
constexpr quint64 accuracyMicroseconds = 1'000'000;

} // namespace

SystemdNotificationCenter::SystemdNotificationCenter(QDBusConnection bus, QString cliPath,
                                                     QTimeZone zone, QStringList serviceEnvironment)
    : bus_(bus)
    , cliPath_(std::move(cliPath))
    , zone_(std::move(zone))
    , serviceEnvironment_(std::move(serviceEnvironment))
    , notifier_(bus, std::make_shared<SystemDateProvider>()) {
    registerDBusTypes();
}

QCoro::Task<std::expected<bool, Error>> SystemdNotificationCenter::requestAuthorization(bool,
                                                                                        bool) {
    return notifier_.serviceAvailable();
}

// The pattern "tavrin-backup-*.timer" matches the timers of every identifier, whichever process
// added them.
QCoro::Task<QList<NotificationRequest>> SystemdNotificationCenter::pendingNotificationRequests() {
    const QList<TimerUnit> timers = co_await listTimers(unitPrefix + QStringLiteral("*.timer"));
    QStringList identifiers;
    for (const TimerUnit& timer : timers)
        identifiers << timer.identifier;
    // A replacement may still see the timer it replaced: one request per identifier.
    identifiers.removeDuplicates();
    QList<NotificationRequest> requests;
    for (const QString& identifier : identifiers)
        requests << NotificationRequest{identifier, {}, {}};
    co_return requests;
}

QCoro::Task<void>
SystemdNotificationCenter::removePendingNotificationRequests(const QStringList& identifiers) {
    // Copied before the first wait, since the caller's list may be gone when the coroutine goes
    // on.
    const QStringList wanted = identifiers;
    const QList<TimerUnit> timers = co_await listTimers(unitPrefix + QStringLiteral("*.timer"));
    // Goes by the identifier in the description, so every timer of a wanted identifier is stopped.
    // The replies are not looked at; one failed stop does not keep the others from being tried.
    for (const TimerUnit& timer : timers) {
        if (wanted.contains(timer.identifier))
            co_await stopUnit(timer.name);
    }
}

QCoro::Task<std::expected<void, Error>>
SystemdNotificationCenter::add(const NotificationRequest& request) {
    // Each addition gets units of its own: a replaced timer may stay loaded for a moment
    // after it was stopped, and its name must not block the new one.
    const QString base = unitName(request.identifier);
    // Padded to a fixed 16 hex digits: a random value of 0x1f gives "000000000000001f".
    const QString name =
        base + u'-' +
        QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
    // Built before the first wait, because request is a reference and must not be read after it.
    const QVariantList startArguments = transientUnitArguments(name, request);
    // Listed before the new timer is started: its name matches this pattern too, and a later
    // listing would have it stopped with the old ones.
    const QList<TimerUnit> replaced = co_await listTimers(base + QStringLiteral("-*.timer"));
    for (const TimerUnit& timer : replaced)
        co_await stopUnit(timer.name);
    const auto started = co_await callManager(QStringLiteral("StartTransientUnit"), startArguments);
    if (!started)
        co_return std::unexpected(started.error());
    co_return std::expected<void, Error>{};
}

QCoro::Task<void> SystemdNotificationCenter::removeDeliveredNotifications(const QStringList&) {
    co_return;
}

QStringList SystemdNotificationCenter::serviceEnvironmentOfThisProcess() {
    QStringList environment;
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so
        // neither leaves an entry such as "LC_ALL=".
        if (!value.isEmpty())
            environment << QString::fromLatin1(name) + u'=' + QString::fromUtf8(value);
    }
    return environment;
}

bool SystemdNotificationCenter::managerReachable(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Only asks whether the name has an owner and does not start a manager. A failed query counts
    // as not reachable.
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(managerService);
    return registered.isValid() && registered.value();
}

// The same identifier gives the same 40 hex digits, in this process or a later one, and add relies
// on that to find the timers it replaces. With another hash or prefix, timers already planned
// would no longer be found by it. The length is fixed too: 14 characters of prefix and 40 of hash,
// whatever the identifier holds.
QString SystemdNotificationCenter::unitName(const QString& identifier) {
    const QByteArray hash =
        QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha1).toHex();
    return unitPrefix + QString::fromLatin1(hash);
}

QString SystemdNotificationCenter::onCalendar(const NotificationTrigger& trigger,
                                              const QTimeZone& zone) {
    // The full date makes the expression match one moment only, and the zone name at the end has
    // systemd read it in that zone instead of its own.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d ", trigger.year, trigger.month,
                             trigger.day, trigger.hour, trigger.minute, trigger.second) +
           QString::fromUtf8(zone.id());
}

QStringList SystemdNotificationCenter::notifyArguments(const QString& cliPath,
                                                       const NotificationRequest& request) {
    // Each value is an argv element of its own and no shell is involved, so spaces and quotes in a
    // title or body need no quoting.
    QStringList arguments{cliPath,
                          QStringLiteral("notify"),
                          QStringLiteral("--identifier"),
                          request.identifier,
                          QStringLiteral("--title"),
                          request.content.title,
                          QStringLiteral("--body"),
                          request.content.body};
    if (!request.content.categoryIdentifier.isEmpty())
        arguments << QStringLiteral("--category") << request.content.categoryIdentifier;
    if (!request.content.joinURL.isEmpty())
        arguments << QStringLiteral("--join-url") << request.content.joinURL;
    return arguments;
}

// The pattern is taken by value so that the coroutine's frame owns it across the wait. A failed
// call looks to the callers like an empty plan.
QCoro::Task<QList<SystemdNotificationCenter::TimerUnit>>
SystemdNotificationCenter::listTimers(QString pattern) {
    const auto reply = co_await listUnits(pattern);
    QList<TimerUnit> timers;
    if (!reply)
        co_return timers;
    // a(ssssssouso): name, description, load, active and sub state, followed unit, object path,
    // job id, job type, job path.
    const QDBusArgument units = reply->arguments().value(0).value<QDBusArgument>();
    units.beginArray();
    while (!units.atEnd()) {
        QString name, description, load, active, sub, following, jobType;
        QDBusObjectPath path, jobPath;
        quint32 jobId = 0;
        units.beginStructure();
        // All ten fields must be read, in this order, to reach the next unit, though only name,
        // description, active state and job type are used.
        units >> name >> description >> load >> active >> sub >> following >> path >> jobId >>
            jobType >> jobPath;
        units.endStructure();
        // A timer being stopped still shows as active, with its stop job; one just added is
        // still inactive until its start job has run, and counts already, so that a quick
        // replacement stops it too.
        const bool starting = jobType == QLatin1String("start");
        // So "active" without a job and "inactive" with a "start" job count, while "active" with a
        // "stop" job and "inactive" without a job do not.
        if ((active == QLatin1String("active") || starting) && jobType != QLatin1String("stop"))
            timers << TimerUnit{name, description};
    }
    units.endArray();
    co_return timers;
}

QVariantList
SystemdNotificationCenter::transientUnitArguments(const QString& name,
                                                  const NotificationRequest& request) const {
    // Description is where listTimers finds the identifier again. RemainAfterElapse is off so that
    // an elapsed timer is unloaded and does not stay in the list as pending.
    const UnitProperties timerProperties{
        property(QStringLiteral("Description"), request.identifier),
        property(QStringLiteral("OnCalendar"), onCalendar(request.trigger, zone_)),
        property(QStringLiteral("AccuracySec"), accuracyMicroseconds),
        property(QStringLiteral("RemainAfterElapse"), false),
    };
    // no-env-expand: systemd would otherwise expand "$NAME" inside the student's name.
    const ExecCommands command{
        {cliPath_, notifyArguments(cliPath_, request), {QStringLiteral("no-env-expand")}}};
    // CollectMode lets systemd unload the service after a failed run too; by default a failed unit
    // stays loaded.
    UnitProperties serviceProperties{
        property(QStringLiteral("Description"), request.identifier),
        property(QStringLiteral("ExecStartEx"), command),
        property(QStringLiteral("CollectMode"), QStringLiteral("inactive-or-failed")),
    };
    if (!serviceEnvironment_.isEmpty())
        serviceProperties << property(QStringLiteral("Environment"), serviceEnvironment_);
    // The timer names no unit to start, so systemd starts the service of the same name: both must
    // differ in nothing but the suffix.
    const AuxiliaryUnits service{{name + QStringLiteral(".service"), serviceProperties}};
    // With "fail" the start is refused if it conflicts with a job already queued, instead of
    // replacing that job.
    return {name + QStringLiteral(".timer"), QStringLiteral("fail"),
            QVariant::fromValue(timerProperties), QVariant::fromValue(service)};
}

QCoro::Task<std::expected<QDBusMessage, Error>>
SystemdNotificationCenter::listUnits(const QString& pattern) {
    // The empty first list means no filter by state; listTimers sorts the states out itself, as it
    // needs the job type too.
    return callManager(QStringLiteral("ListUnitsByPatterns"),
                       {QStringList(), QStringList{pattern}});
}

QCoro::Task<std::expected<QDBusMessage, Error>>
SystemdNotificationCenter::stopUnit(const QString& unit) {
    // "replace" lets the stop displace a queued start job, as a timer just added may have. The
    // reply comes once the job is queued, not when the unit has stopped, so a stopped timer can
    // still be listed for a moment.
    return callManager(QStringLiteral("StopUnit"), {unit, QStringLiteral("replace")});
}

QCoro::Task<std::expected<QDBusMessage, Error>>
SystemdNotificationCenter::callManager(const QString& member, const QVariantList& arguments) {
    // Listing, stopping and starting all go through this one object and interface of the manager.
    QDBusMessage message =
        QDBusMessage::createMethodCall(managerService, QStringLiteral("/org/freedesktop/systemd1"),
                                       QStringLiteral("org.freedesktop.systemd1.Manager"), member);
    message.setArguments(arguments);
    return callDBus(bus_, message);
}

} // namespace tavrin
