/*
 * Builds the warning box for a link or file that did not open. The meeting link and file variants
 * only choose the wording and the place to show, then pass through show(), which translates the
 * reason and opens the box.
 */
#include "ui/common/OpenFailureMessage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace tavrin {

QString OpenFailureMessage::reasonText(const QString& reason) {
    // A reason with no translation in this context comes back unchanged.
    return QCoreApplication::translate("LinkOpening", reason.toUtf8().constData());
}

QMessageBox* OpenFailureMessage::show(QWidget* parent, const QString& what, const QString& reason,
                                      const QString& lead, const QString& where) {
    // One arg() call fills the four places together, so a "%20" inside an encoded link is not
    // taken for a place marker.
    auto* box = new QMessageBox(
        QMessageBox::Warning, title(),
        tr("Could not open %1: %2.\n\n%3\n%4").arg(what, reasonText(reason), lead, where),
        QMessageBox::Ok, parent);
    // The link or path may come from a calendar: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    // Valid only until the box is closed, so callers must not keep it beyond that.
    return box;
}

QMessageBox* OpenFailureMessage::showMeetingLink(QWidget* parent, const QUrl& link,
                                                 const QString& reason) {
    // On the clipboard at once, to paste into the browser.
    QGuiApplication::clipboard()->setText(link.toString(QUrl::FullyEncoded));
    return show(parent, tr("the meeting link"), reason,
                tr("It is copied: paste it into your browser."), link.toString(QUrl::FullyEncoded));
}

LinkOpening::Done OpenFailureMessage::reportingMeetingLink(QUrl link) {
    // The callback owns its copy of the link and does nothing on success.
    return [link = std::move(link)](const LinkOpening::Result& result) {
        if (!result)
            showMeetingLink(nullptr, link, result.error());
    };
}

QMessageBox* OpenFailureMessage::showFile(QWidget* parent, const QString& what, const QUrl& file,
                                          const QString& reason) {
    return show(parent, what, reason, tr("It is here:"), file.toLocalFile());
}

} // namespace tavrin
