#pragma once

#include "monitoring/LinkOpening.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace tavrin {

// Opens the printable user manual with the desktop's PDF viewer, or beeps when it is missing.
class UserManualPDF {
public:
    // The English manual; the manual of another language adds its QLocale name before ".pdf",
    // as in Tavrin-User-Manual.zh_CN.pdf.
    static inline const QString fileName = QStringLiteral("Tavrin-User-Manual.pdf");

    using Beeper = std::function<void()>;

    // candidatePaths: where the manual may be, in the order they are tried; each is looked at
    // on every open(). opener hands the file to the desktop (default: DesktopLinkOpener), beep
    // sounds the system alert (default: QApplication::beep).
    explicit UserManualPDF(QStringList candidatePaths, std::shared_ptr<LinkOpening> opener = {},
                           Beeper beep = {});

    // The manual's file names for these UI languages (QLocale::uiLanguages(), the most wanted
    // first), in the order to look for them: for each language its own manual, then that of its
    // language and script (zh_SG and zh_MY read zh_CN's), with English's for English and C;
    // English's last of all, as the fallback.
    static QStringList fileNamesFor(const QStringList& uiLanguages);

    // The first candidate that is a file; empty when none is.
    QString locate() const;
    // Opens the manual without waiting for the viewer; beeps and opens nothing when missing.
    // When nothing opens it, tells the teacher so over `asking` (the window whose button asked),
    // with the manual's path.
    void open(QWidget* asking) const;

private:
    QStringList candidatePaths_;
    std::shared_ptr<LinkOpening> opener_;
    Beeper beep_;
};

} // namespace tavrin
