/*
 * Starts xdg-open for a link and reports the outcome through a callback without blocking. Three
 * events compete to answer: a failed start, the end of the process and the end of the wait. They
 * share one wrapped callback, so the first decides and the others have no effect. The process
 * object is the context of all three handlers and is deleted by the start failure or the end of
 * the process, not by the wait.
 */
#include "platform/links/linux/XdgLinkOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <utility>

namespace tavrin {

namespace {

// Calls done with the first result only: the exit status, a start failure or the wait's end,
// whichever comes first.
LinkOpening::Done once(LinkOpening::Done done) {
    auto pending = std::make_shared<LinkOpening::Done>(std::move(done));
    return [pending](const LinkOpening::Result& result) {
        // Taking the callback out before calling it leaves the shared slot empty, so later
        // results, and any that arrive during the call, are dropped.
        if (const LinkOpening::Done call = std::exchange(*pending, nullptr))
            call(result);
    };
}

} // namespace

void XdgLinkOpener::open(const QUrl& url, Done done) {
    const Done answer = once(std::move(done));
    // Deleted once xdg-open has ended; left running (and alive) when the wait ends first.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         // Other errors, such as a crash, are followed by finished, which answers
                         // and deletes the process. After a failed start finished never comes, so
                         // both must happen here.
                         if (error != QProcess::FailedToStart)
                             return;
                         answer(std::unexpected(QStringLiteral(
                             QT_TRANSLATE_NOOP("LinkOpening", "xdg-open is not installed"))));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int status, QProcess::ExitStatus exit) {
                         // Tested before the status, because the exit code means nothing after a
                         // crash.
                         if (exit == QProcess::CrashExit)
                             answer(std::unexpected(QStringLiteral(
                                 QT_TRANSLATE_NOOP("LinkOpening", "xdg-open crashed"))));
                         else if (status == 0)
                             answer({});
                         else
                             answer(std::unexpected(reasonForExitStatus(status)));
                         process->deleteLater();
                     });
    // With the process as context, the timer lapses once the process is deleted. If the wait ends
    // first, a later failing status no longer changes the reported success.
    QTimer::singleShot(handlerWait, process, [answer] { answer({}); });
    process->start();
}

QString XdgLinkOpener::reasonForExitStatus(int status) {
    switch (status) {
    case 1:
        return QStringLiteral(QT_TRANSLATE_NOOP("LinkOpening", "xdg-open did not accept the link"));
    case 2:
        return QStringLiteral(QT_TRANSLATE_NOOP("LinkOpening", "the file does not exist"));
    case 3:
        return QStringLiteral(QT_TRANSLATE_NOOP("LinkOpening", "no application opens it"));
    case 4:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("LinkOpening", "the application could not open it"));
    // Any other status is shown as a number, for example "xdg-open exited with status 127".
    default:
        return QStringLiteral("xdg-open exited with status %1").arg(status);
    }
}

} // namespace tavrin
