/*
 * Finds the manual by trying candidate paths in order and hands the hit to open_, or calls beep_
 * when there is none.
 */
#include "ui/windows/UserManualPDF.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace tavrin {

// An empty std::function throws when called, so a missing callback is replaced here and open() can
// call either one unchecked.
UserManualPDF::UserManualPDF(QStringList candidatePaths, Opener open, Beeper beep)
    : candidatePaths_(std::move(candidatePaths))
    , open_(open ? std::move(open) : [](const QUrl& url) { QDesktopServices::openUrl(url); })
    , beep_(beep ? std::move(beep) : [] { QApplication::beep(); }) {}

QString UserManualPDF::locate() const {
    for (const QString& path : candidatePaths_) {
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

void UserManualPDF::open() const {
    const QString path = locate();
    if (path.isEmpty())
        beep_();
    else
        open_(QUrl::fromLocalFile(path));
}

} // namespace tavrin
