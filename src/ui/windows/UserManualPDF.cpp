/*
 * Finds the manual on disk and hands it to the desktop; the opener's answer arrives in a callback,
 * which speaks up only on failure.
 */
#include "ui/windows/UserManualPDF.h"

#include "ui/common/DesktopLinkOpener.h"
#include "ui/common/OpenFailureMessage.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace tavrin {

// An empty opener or beep is replaced here, so open() can call both untested.
UserManualPDF::UserManualPDF(QStringList candidatePaths, std::shared_ptr<LinkOpening> opener,
                             Beeper beep)
    : candidatePaths_(std::move(candidatePaths))
    , opener_(opener ? std::move(opener) : std::make_shared<DesktopLinkOpener>())
    , beep_(beep ? std::move(beep) : [] { QApplication::beep(); }) {}

QString UserManualPDF::locate() const {
    for (const QString& path : candidatePaths_) {
        // A folder with the manual's name does not count. The result is absolute even for a
        // relative candidate.
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

void UserManualPDF::open(QWidget* asking) const {
    const QString path = locate();
    if (path.isEmpty()) {
        beep_();
        return;
    }
    const QUrl file = QUrl::fromLocalFile(path);
    // The asking window may be gone when the answer comes; QPointer is then null instead of
    // dangling.
    opener_->open(
        file, [window = QPointer<QWidget>(asking), file](const LinkOpening::Result& result) {
            if (!result)
                OpenFailureMessage::showFile(
                    window, QCoreApplication::translate("OpenFailureMessage", "the user manual"),
                    file, result.error());
        });
}

} // namespace tavrin
