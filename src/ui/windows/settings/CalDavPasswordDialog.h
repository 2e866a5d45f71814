#pragma once

#include "monitoring/CalDavPasswords.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// Asks for the app password of a CalDAV account whose server wants one or refused the one
// stored, and keeps it in the keyring under the account's key. The dialog is accepted once
// the keyring kept it; a keyring that did not is named in the dialog, which stays open.
class CalDavPasswordDialog final : public QDialog {
    Q_OBJECT

public:
    // account: the key the password is kept under; shownAccount: the account as the teacher
    // knows it ("anna@cloud.example.com").
    CalDavPasswordDialog(CalDavPasswords& passwords, QString account, const QString& shownAccount,
                         QWidget* parent = nullptr);

    void save();

    QLineEdit* passwordField() const { return password_; }
    QPushButton* saveButton() const { return save_; }
    // The keyring's refusal, empty when there is none.
    QString message() const;

private:
    CalDavPasswords& passwords_;
    QString account_;
    QLineEdit* password_;
    QLabel* message_;
    QPushButton* save_;
    bool busy_ = false;
};

} // namespace tavrin
