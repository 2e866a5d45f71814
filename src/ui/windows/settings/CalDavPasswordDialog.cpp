/*
 * Builds a small form that hands a typed password to the keyring and closes once the keyring has
 * answered that it kept it. save() starts an asynchronous store, with busy_ set until the answer
 * arrives, so a second press in between does nothing. A failed store puts the reason in message_
 * and leaves the form open for another try; editing the field hides that reason again.
 */
#include "ui/windows/settings/CalDavPasswordDialog.h"

#include "ui/common/SystemColors.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

CalDavPasswordDialog::CalDavPasswordDialog(CalDavPasswords& passwords, QString account,
                                           const QString& shownAccount, QWidget* parent)
    : QDialog(parent)
    , passwords_(passwords)
    , account_(std::move(account))
    , password_(new QLineEdit)
    , message_(new QLabel)
    , save_(new QPushButton(tr("Save Password"))) {
    setWindowTitle(tr("Give Password"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);

    auto* intro = new QLabel(tr("Enter the app password of %1. Tavrin keeps it in "
                                "your desktop's keyring and reads the calendar again.")
                                 .arg(shownAccount));
    // Plain text, so that an account name containing markup is shown literally.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    column->addWidget(intro);

    password_->setEchoMode(QLineEdit::Password);
    password_->setAccessibleName(tr("App password of %1").arg(shownAccount));
    password_->setMinimumWidth(360);
    column->addWidget(password_);

    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    QPalette refusal = message_->palette();
    refusal.setColor(QPalette::WindowText, SystemColors::red(palette()));
    message_->setPalette(refusal);
    message_->hide();
    column->addWidget(message_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(save_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    save_->setDefault(true);
    save_->setEnabled(false);
    column->addWidget(buttons);

    connect(password_, &QLineEdit::textChanged, this, [this](const QString& text) {
        save_->setEnabled(!busy_ && !text.isEmpty());
        message_->hide();
    });
    // The accept button leads to save(), not to accept(): the dialog may close as accepted only
    // from the keyring's answer.
    connect(buttons, &QDialogButtonBox::accepted, this, &CalDavPasswordDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CalDavPasswordDialog::message() const {
    // isHidden() asks about the label itself, so the text is reported even while the dialog is not
    // on screen.
    return message_->isHidden() ? QString() : message_->text();
}

void CalDavPasswordDialog::save() {
    if (busy_ || password_->text().isEmpty())
        return;
    busy_ = true;
    save_->setEnabled(false);
    passwords_.store(
        account_, password_->text(),
        [dialog = QPointer(this)](const CalDavPasswords::Change& change) {
            // The answer may come after the dialog was closed and deleted; the QPointer is null
            // then.
            if (!dialog)
                return;
            dialog->busy_ = false;
            dialog->save_->setEnabled(true);
            if (change)
                return dialog->accept();
            dialog->message_->setText(
                tr("The desktop's keyring did not keep the password (%1).").arg(change.error()));
            dialog->message_->show();
        });
}

} // namespace tavrin
