#pragma once

#include "monitoring/CalDavAccountFinding.h"
#include "monitoring/CalDavPasswords.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

// Connects a CalDAV account: the server's address, the user name and an app password (both
// optional: a server may ask for neither); "Find
// Calendars" asks the server for the account's calendars and lists them, each with a checkbox
// (all checked), its colour and its name. Nothing is stored until "Add": then the password, if
// one was given, goes to the keyring under the account's key, and only once the keyring kept it
// is the dialog accepted with the chosen calendars. A problem (the server's, or the keyring's)
// is shown in the dialog, which stays open. Editing a field drops the calendars found, so what
// is added is always what the server answered to the fields shown.
class CalDavAccountDialog final : public QDialog {
    Q_OBJECT

public:
    CalDavAccountDialog(CalDavAccountFinding& finder, CalDavPasswords& passwords,
                        QWidget* parent = nullptr);

    // The locations of the calendars chosen; meaningful once the dialog was accepted.
    QStringList chosenLocations() const;

    void findCalendars();
    void addChosen();

    QLineEdit* serverField() const { return server_; }
    QLineEdit* userField() const { return user_; }
    QLineEdit* passwordField() const { return password_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* addButton() const { return add_; }
    // One checkbox per calendar found, in the server's order.
    QList<QCheckBox*> calendarChecks() const;
    // The problem or the progress shown, empty when there is none.
    QString message() const;

private:
    void showFound(const CalDavAccountFinding::Result& result);
    void showCalendars(const QList<CalDavAccountFinding::Calendar>& calendars);
    void clearCalendars();
    void showMessage(const QString& text, bool problem);
    void updateButtons();

    CalDavAccountFinding& finder_;
    CalDavPasswords& passwords_;
    QLineEdit* server_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* find_;
    QLabel* message_;
    QLabel* listHeading_;
    QVBoxLayout* list_;
    QPushButton* add_;
    bool busy_ = false;
};

} // namespace tavrin
