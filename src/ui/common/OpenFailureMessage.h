#pragma once

#include "monitoring/LinkOpening.h"

#include <QString>
#include <QUrl>

#include <QCoreApplication>

class QMessageBox;
class QWidget;

namespace tavrin {

// Tells the teacher that something they asked to open did not open: what, why, and where it
// is, as plain text they can select and copy. Window-modal on parent (on its own without one),
// it does not block and deletes itself when closed.
class OpenFailureMessage {
    Q_DECLARE_TR_FUNCTIONS(OpenFailureMessage)

public:
    static QString title() { return tr("Could Not Open"); }

    // An opener's reason, which the log keeps in English, in the teacher's words where it is one
    // of the fixed ones.
    static QString reasonText(const QString& reason);
    // "Could not open <what>: <reason>." then <lead> and <where> on lines of their own.
    static QMessageBox* show(QWidget* parent, const QString& what, const QString& reason,
                             const QString& lead, const QString& where);
    // A meeting link, put on the clipboard to paste into the browser.
    static QMessageBox* showMeetingLink(QWidget* parent, const QUrl& link, const QString& reason);
    // What a Join of the tray or the panel does with the outcome: on a failure, the message of
    // showMeetingLink() on its own (the panel may close meanwhile).
    static LinkOpening::Done reportingMeetingLink(QUrl link);
    // A local file or folder (the manual, the log folder), by its path.
    static QMessageBox* showFile(QWidget* parent, const QString& what, const QUrl& file,
                                 const QString& reason);
};

} // namespace tavrin
