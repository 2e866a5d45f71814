/*
 * Takes one global shortcut through the desktop portal on the session bus and hands the keys to a
 * fallback where the portal cannot serve them. A wish waits in wanted_, and advance() carries it
 * as far as portal_ allows: ask for the version, create a session, bind the keys; the answers call
 * advance() again while a wish waits. CreateSession and BindShortcuts go through request() and end
 * in finish(), be it by Response, error or deadline. A wish made while an answer is pending
 * replaces the waiting one, so the newest keys win. A press arrives as an Activated signal and is
 * checked against session_ before pressed_ runs.
 */
#include "platform/shortcuts/linux/PortalGlobalShortcut.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// One shortcut as BindShortcuts takes it: (sa{sv}), its id and its description and trigger.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// The structure brackets and the order of the two fields give the D-Bus signature (sa{sv});
// operator>> must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Needed although the type is only sent here: qDBusRegisterMetaType takes both directions.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace tavrin {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString shortcutId = QStringLiteral("join-next-lesson");

// Takes a handle either as a D-Bus object path or as a plain string. A missing value gives an
// empty text, which createSession() treats as no session.
QString objectPathText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

PortalGlobalShortcut::PortalGlobalShortcut(QDBusConnection bus,
                                           std::unique_ptr<GlobalShortcutRegistering> fallback,
                                           Deadlines deadlines, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , fallback_(std::move(fallback))
    , deadlines_(deadlines) {
    // Without these registrations QtDBus could not marshal the list that bind() puts in its
    // arguments.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalGlobalShortcut::~PortalGlobalShortcut() {
    closeSession();
}

// "Shift+Ctrl+J" gives "CTRL+SHIFT+j": the modifiers come out in a fixed order, whatever order
// they were written in. The checks run in turn, so the first one that fails names the reason.
std::expected<QString, QString> PortalGlobalShortcut::xdgTrigger(const QString& keys) {
    // Read by hand rather than with QKeySequence, which would bring Qt's GUI library into the
    // command-line tool that links this layer (through the layer's meta-objects).
    if (keys.contains(u',') || keys.trimmed().isEmpty())
        return std::unexpected(
            QStringLiteral(QT_TRANSLATE_NOOP("GlobalShortcut", "it is not one key combination")));
    // The last part is the key and those before it are modifiers. "Ctrl+" leaves an empty key,
    // which matches none of the key forms below; "Ctrl++" also leaves an empty modifier and is
    // turned down in the loop.
    QStringList parts = keys.split(u'+');
    const QString key = parts.takeLast().trimmed();
    bool control = false, alt = false, shift = false, super = false;
    for (const QString& part : std::as_const(parts)) {
        const QString modifier = part.trimmed().toLower();
        if (modifier == u"ctrl")
            control = true;
        else if (modifier == u"alt")
            alt = true;
        else if (modifier == u"shift")
            shift = true;
        else if (modifier == u"meta")
            super = true;
        else
            return std::unexpected(QStringLiteral(
                QT_TRANSLATE_NOOP("GlobalShortcut", "it is not one key combination")));
    }
    QString name;
    bool functionKey = false;
    // functionKey says only that a number follows the first character: "F12" gives 12, but "A5"
    // sets it too, so the letter and the range 1 to 24 are checked below. It stays false for a key
    // of one character or none, which keeps key.at(0) from being read on an empty key.
    const int number = key.size() > 1 ? key.mid(1).toInt(&functionKey) : 0;
    if (key.size() == 1 && key.at(0).unicode() < 128 && key.at(0).isLetterOrNumber())
        name = key.toLower();
    else if (functionKey && key.at(0).toLower() == u'f' && number >= 1 && number <= 24)
        name = QStringLiteral("F%1").arg(number);
    else if (key.compare(u"space", Qt::CaseInsensitive) == 0)
        name = QStringLiteral("space");
    else
        return std::unexpected(QStringLiteral(
            QT_TRANSLATE_NOOP("GlobalShortcut", "use a letter, a digit, a function key or Space")));
    // Shift alone is not enough: "Shift+J" would take a capital letter away from typing in every
    // application.
    if (!control && !alt && !super)
        return std::unexpected(
            QStringLiteral(QT_TRANSLATE_NOOP("GlobalShortcut", "add Ctrl, Alt or the Super key")));
    QStringList trigger;
    if (control)
        trigger << QStringLiteral("CTRL");
    if (alt)
        trigger << QStringLiteral("ALT");
    if (shift)
        trigger << QStringLiteral("SHIFT");
    if (super)
        trigger << QStringLiteral("LOGO");
    trigger << name;
    return trigger.join(u'+');
}

void PortalGlobalShortcut::setShortcut(const QString& keys, std::function<void()> pressed,
                                       Settled settled) {
    // Replaces a wish that has not been taken up yet; what is already bound stays until advance()
    // gets to the new one.
    wanted_ = Wanted{keys, std::move(pressed), std::move(settled)};
    advance();
}

// The one place that decides the next step. It may be called at any time: with no wish, or with an
// answer still pending, it returns and leaves the state as it is.
void PortalGlobalShortcut::advance() {
    if (!wanted_)
        return;
    switch (portal_) {
    case Portal::unknown:
        askVersion();
        return;
    case Portal::asking:
    case Portal::creatingSession:
        // Taken up again once that answer is in.
        return;
    case Portal::notOffered: {
        // Emptied before the call, so that a setShortcut() made from within the settled callback
        // is not wiped out afterwards.
        Wanted wanted = std::move(*wanted_);
        wanted_.reset();
        fallback_->setShortcut(wanted.keys, std::move(wanted.pressed), std::move(wanted.settled));
        return;
    }
    case Portal::offered:
    case Portal::ready:
        break;
    }
    // One BindShortcuts at a time: the wish stays in wanted_, and the answer to the running one
    // calls advance() again.
    if (binding_)
        return;
    Wanted wanted = std::move(*wanted_);
    wanted_.reset();
    if (wanted.keys.isEmpty()) {
        // No keys: the session goes, and with it whatever the desktop holds for us.
        closeSession();
        pressed_ = nullptr;
        releaseFallback();
        wanted.settled({});
        return;
    }
    // Checked before a session is asked for, and the reason bind() may take the value of
    // xdgTrigger() without testing it.
    if (const auto trigger = xdgTrigger(wanted.keys); !trigger) {
        // Keys no desktop could take: nothing stays bound to the earlier ones either.
        closeSession();
        pressed_ = nullptr;
        releaseFallback();
        wanted.settled(std::unexpected(trigger.error()));
        return;
    }
    // Put back for the time the session takes: createSession() calls advance() once the session is
    // there, which finds the wish again and binds it, unless a newer one has replaced it.
    if (portal_ == Portal::offered) {
        wanted_ = std::move(wanted);
        createSession();
        return;
    }
    bind(std::move(wanted));
}

// Runs once in the object's life, since no step sets portal_ back to unknown. The outcome
// notOffered is therefore final, and the Activated signal is connected a single time.
void PortalGlobalShortcut::askVersion() {
    portal_ = Portal::asking;
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(get, static_cast<int>(deadlines_.reply.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // A value that is no number converts to 0 and so counts as not offered, like an error
        // reply.
        const bool offered = !reply.isError() && reply.value().variant().toUInt() >= 1;
        portal_ = offered ? Portal::offered : Portal::notOffered;
        if (offered)
            bus_.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"),
                         this, SLOT(activated(QDBusMessage)));
        advance();
    });
}

void PortalGlobalShortcut::createSession() {
    portal_ = Portal::creatingSession;
    // Two tokens with two uses: handle_token ends the path of the Request object that request()
    // listens on, session_handle_token goes into the path of the session itself.
    const QVariantMap options{{QStringLiteral("handle_token"), newToken()},
                              {QStringLiteral("session_handle_token"), newToken()}};
    request(QStringLiteral("CreateSession"), {options},
            options.value(QStringLiteral("handle_token")).toString(), [this](Answer answer) {
                QString session;
                if (answer)
                    session = objectPathText(answer->value(QStringLiteral("session_handle")));
                if (session.isEmpty()) {
                    // The next change asks for a session again.
                    portal_ = Portal::offered;
                    if (wanted_) {
                        Wanted wanted = std::move(*wanted_);
                        wanted_.reset();
                        toFallback(
                            std::move(wanted),
                            answer ? QStringLiteral(QT_TRANSLATE_NOOP(
                                         "GlobalShortcut", "the desktop gave no shortcut session"))
                                   : answer.error());
                    }
                    return;
                }
                // Both are set before advance(), which goes on to bind() only in the ready state,
                // and bind() sends session_ as its first argument.
                session_ = session;
                portal_ = Portal::ready;
                advance();
            });
}

// Expects a ready session and keys that xdgTrigger() accepts; advance() sees to both.
void PortalGlobalShortcut::bind(Wanted wanted) {
    // Holds back later wishes in advance() until the answer below clears it, which must therefore
    // happen before that answer calls advance().
    binding_ = true;
    const QString token = newToken();
    const PortalShortcut shortcut{
        shortcutId,
        {{QStringLiteral("description"),
          QCoreApplication::translate("PortalGlobalShortcut", "Join the next lesson")},
         {QStringLiteral("preferred_trigger"), *xdgTrigger(wanted.keys)}}};
    const QVariantList arguments{QVariant::fromValue(QDBusObjectPath(session_)),
                                 QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString(),
                                 QVariantMap{{QStringLiteral("handle_token"), token}}};
    // Shared, so that the callback can move the parts out: a copy captured by value would be const
    // inside the lambda.
    auto held = std::make_shared<Wanted>(std::move(wanted));
    request(QStringLiteral("BindShortcuts"), arguments, token, [this, held](Answer answer) {
        binding_ = false;
        if (wanted_) {
            // Changed again meanwhile: the newest keys are bound now.
            advance();
            return;
        }
        if (!answer) {
            // Activated may still come for the session, which stays open; with no callback here a
            // press is left to the fallback alone.
            pressed_ = nullptr;
            toFallback(std::move(*held), answer.error());
            return;
        }
        // The fallback lets go of its keys once the portal has them, or one press could be
        // reported twice. The caller is told last, when the new state is complete.
        pressed_ = std::move(held->pressed);
        releaseFallback();
        held->settled({});
    });
}

// Also puts portal_ back to offered, so the next usable keys create a new session instead of
// binding in the closed one.
void PortalGlobalShortcut::closeSession() {
    if (session_.isEmpty())
        return;
    // Nothing waits for the answer.
    bus_.send(QDBusMessage::createMethodCall(portalService, session_,
                                             QStringLiteral("org.freedesktop.portal.Session"),
                                             QStringLiteral("Close")));
    session_.clear();
    if (portal_ == Portal::ready)
        portal_ = Portal::offered;
}

// The method's own reply carries just the path of a Request object; the result comes later in that
// object's Response signal. The token must be the handle_token inside the arguments, or the path
// listened on would not match the portal's.
void PortalGlobalShortcut::request(const QString& method, QVariantList arguments,
                                   const QString& token, std::function<void(Answer)> answered) {
    const int id = ++nextId_;
    Waiting& waiting = waiting_[id];
    waiting.answered = std::move(answered);
    waiting.deadline = new QTimer(this);
    waiting.deadline->setSingleShot(true);
    // Captures the id and not the entry, which may be gone or moved by then; finish() ignores an
    // id it no longer knows.
    connect(waiting.deadline, &QTimer::timeout, this, [this, id] {
        finish(id, std::unexpected(QStringLiteral(
                       QT_TRANSLATE_NOOP("GlobalShortcut", "the desktop did not answer in time"))));
    });
    waiting.deadline->start(deadlines_.response);
    // The Response may come before the method's reply: listen on the path the portal will use
    // (request/SENDER/TOKEN) before calling.
    QString sender = bus_.baseService().mid(1);
    // A bus name ":1.42" becomes "1_42", so the token "tavrin1_7" is awaited at
    // /org/freedesktop/portal/desktop/request/1_42/tavrin1_7.
    sender.replace(u'.', u'_');
    listen(id, portalPath + QStringLiteral("/request/") + sender + u'/' + token);

    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(call, static_cast<int>(deadlines_.reply.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // NoReply is the error QtDBus gives when the reply deadline runs out, hence the
            // different reason. A good reply finishes nothing: the Response or the longer deadline
            // does.
            finish(id, std::unexpected(
                           reply.error().type() == QDBusError::NoReply
                               ? QStringLiteral(QT_TRANSLATE_NOOP(
                                     "GlobalShortcut", "the desktop did not answer in time"))
                               : QStringLiteral(QT_TRANSLATE_NOOP("GlobalShortcut",
                                                                  "the desktop refused them"))));
            return;
        }
        // An older portal answers on a path of its own choosing.
        if (waiting_.contains(id) && !waitingByPath_.contains(reply.value().path()))
            listen(id, reply.value().path());
    });
}

// May be called twice for one request, with the expected path and with the one the portal
// returned. Both lead to the same id, and finish() disconnects them all.
void PortalGlobalShortcut::listen(int id, const QString& path) {
    waiting_[id].paths << path;
    waitingByPath_.insert(path, id);
    bus_.connect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                 QStringLiteral("Response"), this, SLOT(responded(QDBusMessage)));
}

// The first ending wins: a Response, an error reply and the deadline can each arrive, and the
// later ones find no entry.
void PortalGlobalShortcut::finish(int id, Answer answer) {
    const auto found = waiting_.find(id);
    if (found == waiting_.end())
        return;
    // Taken out of the hash before the callback runs, because that may start another request, and
    // an insertion would invalidate the iterator.
    Waiting waiting = std::move(*found);
    waiting_.erase(found);
    delete waiting.deadline;
    for (const QString& path : std::as_const(waiting.paths)) {
        waitingByPath_.remove(path);
        bus_.disconnect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                        QStringLiteral("Response"), this, SLOT(responded(QDBusMessage)));
    }
    waiting.answered(std::move(answer));
}

// The signal does not carry the id, so the path it came from tells which request it answers.
void PortalGlobalShortcut::responded(const QDBusMessage& message) {
    const auto id = waitingByPath_.constFind(message.path());
    if (id == waitingByPath_.constEnd())
        return;
    const QVariantList arguments = message.arguments();
    // The portal sends 0 for success, 1 for a dialog the user cancelled and 2 for any other end. A
    // message without arguments is read as 2, a refusal.
    const uint response = arguments.value(0, 2u).toUInt();
    QVariantMap results;
    if (arguments.size() > 1)
        results = qdbus_cast<QVariantMap>(arguments.at(1));
    // finish() takes the id by value, so it can remove this very entry from waitingByPath_.
    if (response == 0)
        finish(*id, results);
    else if (response == 1)
        finish(*id, std::unexpected(QStringLiteral(QT_TRANSLATE_NOOP(
                        "GlobalShortcut", "the desktop's dialog was closed without taking them"))));
    else
        finish(*id, std::unexpected(QStringLiteral(
                        QT_TRANSLATE_NOOP("GlobalShortcut", "the desktop refused them"))));
}

// The first argument is the session and the second the shortcut's id. Both are compared, as the
// connection itself filters only by service, path, interface and signal name.
void PortalGlobalShortcut::activated(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || session_.isEmpty() || objectPathText(arguments.at(0)) != session_ ||
        arguments.at(1).toString() != shortcutId)
        return;
    if (pressed_)
        pressed_();
}

void PortalGlobalShortcut::toFallback(Wanted wanted, const QString& portalReason) {
    // The X11 grab where there is one; where it cannot take the keys either, the portal's
    // reason says more than the fallback's.
    Settled settled = std::move(wanted.settled);
    // If the portal said "the desktop refused them" and the grab then fails because another
    // application has the keys, the caller hears the portal's text; if the grab succeeds, it hears
    // of success and the portal's reason is dropped.
    fallback_->setShortcut(wanted.keys, std::move(wanted.pressed),
                           [settled, portalReason](const Result& taken) {
                               settled(taken ? taken : Result(std::unexpected(portalReason)));
                           });
}

// Empty keys mean release, for the fallback as for this class; nobody waits for the outcome.
void PortalGlobalShortcut::releaseFallback() {
    fallback_->setShortcut(QString(), nullptr, [](const Result&) {});
}

// The counter keeps tokens apart within this object and the random number between objects.
// Letters, digits and underscores are all that a D-Bus path element may hold.
QString PortalGlobalShortcut::newToken() {
    return QStringLiteral("tavrin%1_%2").arg(++tokens_).arg(QRandomGenerator::global()->generate());
}

} // namespace tavrin
