// tavrin-cli notify: shows one desktop notification now. A scheduled backup notification runs
// it when its time comes.
#include "Commands.h"

#include "platform/notifications/linux/DesktopNotifier.h"

#include <QCoroTask>
#include <QHash>
#include <QTextStream>

namespace tavrin::cli {

namespace {

constexpr const char* notifyUsage =
    "usage: tavrin-cli notify --identifier ID --title TEXT --body TEXT [--category ID]\n";

// Each option takes the next argument as it is, even when it starts with a dash: a body may
// begin with a student's name such as "-Anna".
std::optional<QHash<QString, QString>> parseOptions(const QStringList& arguments) {
    static const QStringList known{"--identifier", "--title", "--body", "--category"};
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

    DesktopNotifier notifier(QDBusConnection::sessionBus());
    const auto shown = QCoro::waitFor(notifier.notify(request));
    if (!shown) {
        QTextStream(stderr) << "tavrin-cli: could not show the notification: "
                            << shown.error().localizedDescription() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tavrin::cli
