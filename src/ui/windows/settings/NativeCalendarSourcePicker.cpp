/*
 * Asks for a calendar with Qt's file dialogs or the subscription dialog and gives the outcome as
 * an optional. Both path dialogs hand their result to chosen, which tells a cancelled dialog from
 * a picked path.
 */
#include "ui/windows/settings/NativeCalendarSourcePicker.h"

#include "ui/windows/settings/SubscriptionDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace tavrin {

namespace {

// Qt's dialogs return an empty string on cancel. A picked path is made absolute and tidied as
// text, so "/home/a/../b/x.ics" becomes "/home/b/x.ics"; symbolic links are not resolved.
std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

std::optional<QString> NativeCalendarSourcePicker::pickCalendarFile(QWidget* parent) {
    return chosen(QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("NativeCalendarSourcePicker", "Add Calendar File"),
        QDir::homePath(),
        QCoreApplication::translate(
            "NativeCalendarSourcePicker",
            "Calendar files (*.ics *.ical *.icalendar *.ifb);;All files (*)")));
}

std::optional<QString> NativeCalendarSourcePicker::pickCalendarFolder(QWidget* parent) {
    return chosen(QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("NativeCalendarSourcePicker", "Add Calendar Folder"),
        QDir::homePath(), QFileDialog::ShowDirsOnly));
}

std::optional<QString> NativeCalendarSourcePicker::askSubscriptionAddress(QWidget* parent) {
    SubscriptionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.address();
}

} // namespace tavrin
