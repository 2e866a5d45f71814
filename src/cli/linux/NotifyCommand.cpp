// tavrin-cli notify: shows one desktop notification now. A scheduled backup notification runs
// it when its time comes. With a meeting link and a server that has actions, it offers Join and
// stays until the notification is closed, Join is chosen (it then opens the link and waits for
// the outcome) or its lifetime ends. A link that nothing opens is logged as such and shown in a
// second notification, as text to copy.
#include "CliSources.h"
#include "Commands.h"

#include "model/JoinLink.h"
#include "model/SystemDateProvider.h"
#include "monitoring/LoggingLinkOpener.h"
#include "monitoring/MeetingLinkOpener.h"
#include "platform/links/linux/XdgLinkOpener.h"
#include "platform/links/linux/XdgSchemeHandlers.h"
#include "platform/notifications/linux/DesktopNotificationWatcher.h"
#include "platform/notifications/linux/DesktopNotifier.h"
#include "platform/translations/AppTranslations.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <optional>

namespace tavrin::cli {

namespace {

constexpr const char* notifyUsage =
    "usage: tavrin-cli notify --identifier ID --title TEXT --body TEXT [--category ID]\n"
    "                         [--join-url URL]\n";

// How long a notification offering Join is followed: well past the lesson's start, and never
// for ever (a critical notification may stay on screen until it is dismissed).
constexpr auto joinLifetime = std::chrono::minutes(10);

// Each option takes the next argument as it is, even when it starts with a dash: a body may
// begin with a student's name such as "-Anna".
std::optional<QHash<QString, QString>> parseOptions(const QStringList& arguments) {
    static const QStringList known{"--identifier", "--title", "--body", "--category", "--join-url"};
    QHash<QString, QString> options;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (!known.contains(arguments[i]) || i + 1 >= arguments.size() ||
            options.contains(arguments[i]))
            return std::nullopt;
        options.insert(arguments[i], arguments[i + 1]);
    }
    for (const char* required : {"--identifier", "--title", "--body"}) {
        if (!options.contains(QString::fromLatin1(required)))
            return std::nullopt;
    }
    return options;
}

// Opens the link when Join is chosen and waits for the outcome; returns it, or nothing when the
// notification closed or its lifetime ended first.
std::optional<LinkOpening::Result> waitForJoin(DesktopNotificationWatcher& watcher, quint32 id,
                                               const QUrl& link, LinkOpening& opener) {
    QEventLoop loop;
    std::optional<LinkOpening::Result> outcome;
    bool joining = false;
    QObject::connect(
        &watcher, &DesktopNotificationWatcher::actionInvoked, &loop, [&](const QString& key) {
            if (joining ||
                (key != DesktopNotifier::defaultActionKey && key != DesktopNotifier::joinActionKey))
                return;
            joining = true;
            opener.open(link, [&](const LinkOpening::Result& result) {
                outcome = result;
                loop.quit();
            });
        });
    // Once Join is chosen only the outcome ends the wait (the opener gives one within seconds).
    const auto unlessJoining = [&] {
        if (!joining)
            loop.quit();
    };
    QObject::connect(&watcher, &DesktopNotificationWatcher::closed, &loop, unlessJoining);
    QTimer::singleShot(joinLifetime, &loop, unlessJoining);
    // A report that came before this point is delivered now, inside the loop.
    QTimer::singleShot(0, &loop, [&watcher, id] { watcher.follow(id); });
    loop.exec();
    return outcome;
}

// The notification that takes the place of a Join that opened nothing: why, and the link as
// plain text (escaped by the notifier where the server reads markup).
NotificationRequest unopenedLink(const NotificationRequest& joined, const QString& reason) {
    NotificationRequest request;
    request.identifier = joined.identifier + QStringLiteral(".unopened");
    request.content.title =
        QCoreApplication::translate("NotifyCommand", "Tavrin could not open the meeting link");
    request.content.body =
        QCoreApplication::translate("NotifyCommand", "Copy it into your browser: %1 (%2)")
            .arg(joined.content.joinURL,
                 QCoreApplication::translate("LinkOpening", reason.toUtf8().constData()));
    request.content.categoryIdentifier = joined.content.categoryIdentifier;
    return request;
}

} // namespace

int runNotifyCommand(const QStringList& arguments) {
    const auto options = parseOptions(arguments);
    if (!options) {
        QTextStream(stderr) << notifyUsage;
        return 2;
    }
    NotificationRequest request;
    request.identifier = options->value(QStringLiteral("--identifier"));
    request.content.title = options->value(QStringLiteral("--title"));
    request.content.body = options->value(QStringLiteral("--body"));
    request.content.categoryIdentifier = options->value(QStringLiteral("--category"));
    request.content.joinURL = options->value(QStringLiteral("--join-url"));
    // The title and body come in the app's language; what this process adds (the Join button,
    // the notice of a link that did not open) is said in the language of its environment, which
    // the timer's service is given from the app's.
    const AppTranslations translations(
        QLocale::system(),
        AppTranslations::foldersForExecutableIn(QCoreApplication::applicationDirPath()));

    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Listening before the notification exists, so that no answer is missed.
    DesktopNotificationWatcher watcher(bus);
    DesktopNotifier notifier(bus, std::make_shared<SystemDateProvider>());
    const auto shown = QCoro::waitFor(notifier.notify(request));
    if (!shown) {
        QTextStream(stderr) << "tavrin-cli: could not show the notification: "
                            << shown.error().localizedDescription() << '\n';
        return 1;
    }
    if (!shown->offersJoin)
        return 0;
    const auto clock = std::make_shared<SystemDateProvider>();
    // Where the teacher asked: the meeting application when installed, else the browser.
    MeetingLinkOpener opener(
        std::make_shared<LoggingLinkOpener>(
            std::make_shared<XdgLinkOpener>(),
            std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder()), clock,
            LoggingLinkOpener::joinLinkLabel),
        std::make_shared<XdgSchemeHandlers>(XdgSchemeHandlers::ofThisSession()), teacherSettings());
    const auto outcome =
        waitForJoin(watcher, shown->id, *JoinLink::fromText(request.content.joinURL), opener);
    if (!outcome || *outcome)
        return 0;
    QTextStream(stderr) << "tavrin-cli: could not open the meeting link: " << outcome->error()
                        << '\n';
    if (const auto told = QCoro::waitFor(notifier.notify(unopenedLink(request, outcome->error())));
        !told)
        QTextStream(stderr) << "tavrin-cli: could not show that it failed: "
                            << told.error().localizedDescription() << '\n';
    return 1;
}

} // namespace tavrin::cli
