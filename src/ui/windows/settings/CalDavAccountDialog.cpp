/*
 * Asks for a CalDAV account, looks up its calendars and lets the user tick the ones to read. A
 * search goes from findCalendars() through the finder's callback to showFound(), which lists
 * checkboxes or says what went wrong; addChosen() then stores the password, if one was typed,
 * before the dialog is accepted. busy_ is set while either answer is awaited and keeps both
 * buttons disabled. The choice lives in the checkboxes alone, and chosenLocations() reads it from
 * there.
 */
#include "ui/windows/settings/CalDavAccountDialog.h"

#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using Problem = CalDavAccountFinding::Problem;

// The dynamic property in which a checkbox carries its calendar's location. Writer and reader
// share the constant because a misspelt property name raises no error; it just reads back as
// empty.
const char* const locationProperty = "calendarLocation";

// A calendar's checkbox: its colour as the calendar symbol, its name as the server gave it. A
// button's text is never read as markup; only "&" (a shortcut mark) is doubled to stay itself.
QCheckBox* calendarCheck(const CalDavAccountFinding::Calendar& calendar, const QPalette& palette) {
    // Text that is no colour gives an invalid QColor, and the icon falls back to the secondary
    // text colour.
    const QColor own(calendar.colour);
    auto* check = new QCheckBox(QString(calendar.displayName).replace(u'&', QStringLiteral("&&")));
    check->setIcon(SymbolImage::icon(QStringLiteral("calendar"),
                                     own.isValid() ? own : SystemColors::secondaryText(palette)));
    // Uses the name without the doubled "&", so assistive tools get it as the server wrote it.
    check->setAccessibleName(calendar.displayName);
    check->setChecked(true);
    check->setProperty(locationProperty, calendar.location);
    return check;
}

// The two problems that are put right in the password field; showFound() moves the focus there for
// them.
bool wantsPassword(Problem::Kind kind) {
    return kind == Problem::Kind::needsPassword || kind == Problem::Kind::wrongPassword;
}

} // namespace

CalDavAccountDialog::CalDavAccountDialog(CalDavAccountFinding& finder, CalDavPasswords& passwords,
                                         QWidget* parent)
    : QDialog(parent)
    , finder_(finder)
    , passwords_(passwords)
    , server_(new QLineEdit)
    , user_(new QLineEdit)
    , password_(new QLineEdit)
    , find_(new QPushButton(tr("Find Calendars")))
    , message_(new QLabel)
    , listHeading_(new QLabel(tr("Calendars to read lessons from:")))
    , list_(new QVBoxLayout)
    , add_(new QPushButton(tr("Add"))) {
    setWindowTitle(tr("Add CalDAV Account"));
    // Adding a widget or layout to this column hands it to the dialog, so the parentless ones made
    // in the initialiser list are deleted along with it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);

    auto* intro = new QLabel(tr(
        "Connect a calendar account of Nextcloud, iCloud, Fastmail, mailbox.org, Radicale or any "
        "other CalDAV server. Use an app password made for Tavrin in your account's security "
        "settings: it is kept in your desktop's keyring, never in Tavrin's files."));
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    server_->setPlaceholderText(QStringLiteral("cloud.example.com"));
    server_->setAccessibleName(tr("Server address"));
    server_->setMinimumWidth(320);
    user_->setPlaceholderText(QStringLiteral("anna@example.com"));
    user_->setAccessibleName(tr("User name"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(tr("Optional"));
    password_->setAccessibleName(tr("App password"));
    form->addRow(tr("&Server:"), server_);
    form->addRow(tr("&User name:"), user_);
    form->addRow(tr("App &password:"), password_);
    column->addLayout(form);

    auto* finding = new QHBoxLayout;
    find_->setIcon(SymbolImage::icon(QStringLiteral("magnifyingglass"),
                                     palette().color(QPalette::ButtonText)));
    find_->setAccessibleName(find_->text());
    finding->addStretch();
    finding->addWidget(find_);
    column->addLayout(finding);

    // Failure reasons appear in this label too, and plain text keeps any markup in them literal.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();
    column->addWidget(message_);

    QFont bold = listHeading_->font();
    bold.setWeight(QFont::DemiBold);
    listHeading_->setFont(bold);
    listHeading_->hide();
    column->addWidget(listHeading_);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(6);
    column->addLayout(list_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(add_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    add_->setAccessibleName(tr("Add the chosen calendars"));
    column->addWidget(buttons);

    for (QLineEdit* field : {server_, user_, password_}) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            // The listed calendars were found with the earlier entries, so they go as soon as one
            // changes.
            clearCalendars();
            message_->hide();
            updateButtons();
        });
        // Return in a field finds the calendars; once they are listed, Add is the default.
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (find_->isEnabled())
                findCalendars();
        });
    }
    connect(find_, &QPushButton::clicked, this, &CalDavAccountDialog::findCalendars);
    // Leads to addChosen() rather than straight to accept(), because the password has to be stored
    // first.
    connect(buttons, &QDialogButtonBox::accepted, this, &CalDavAccountDialog::addChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateButtons();
}

QStringList CalDavAccountDialog::chosenLocations() const {
    QStringList chosen;
    for (QCheckBox* check : calendarChecks()) {
        if (check->isChecked())
            chosen << check->property(locationProperty).toString();
    }
    return chosen;
}

QList<QCheckBox*> CalDavAccountDialog::calendarChecks() const {
    QList<QCheckBox*> checks;
    for (int i = 0; i < list_->count(); ++i) {
        if (auto* check = qobject_cast<QCheckBox*>(list_->itemAt(i)->widget()))
            checks << check;
    }
    return checks;
}

QString CalDavAccountDialog::message() const {
    // isHidden() is about the label itself, so the text can be read even while the dialog is not
    // on screen; isVisible() would be false then.
    return message_->isHidden() ? QString() : message_->text();
}

void CalDavAccountDialog::findCalendars() {
    if (busy_ || server_->text().trimmed().isEmpty())
        return;
    clearCalendars();
    // Set before the search starts, so that an answer arriving at once can clear it again in
    // showFound().
    busy_ = true;
    showMessage(tr("Looking for the calendars of this account…"), false);
    updateButtons();
    // Server and user name are trimmed, but the password is passed as typed, since spaces may
    // belong to it. The QPointer lets an answer that comes after the dialog was deleted be
    // dropped.
    finder_.find(server_->text().trimmed(), user_->text().trimmed(), password_->text(),
                 [dialog = QPointer(this)](const CalDavAccountFinding::Result& result) {
                     if (dialog)
                         dialog->showFound(result);
                 });
}

void CalDavAccountDialog::showFound(const CalDavAccountFinding::Result& result) {
    busy_ = false;
    if (result && !result->isEmpty()) {
        message_->hide();
        showCalendars(*result);
    } else {
        // A successful search that found no calendars is shown as a problem too, and the focus
        // then goes to the server field.
        showMessage(result ? tr("The server has no calendars for this account.")
                           : result.error().reason,
                    true);
        // The field to put right: the password the server asks for, else the address.
        QLineEdit* field = !result && wantsPassword(result.error().kind) ? password_ : server_;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    // Comes last because Add depends on busy_ being cleared and on the new checkboxes, which were
    // ticked before their signal was connected.
    updateButtons();
}

void CalDavAccountDialog::showCalendars(const QList<CalDavAccountFinding::Calendar>& calendars) {
    // Tab goes from "Find Calendars" through the calendars to "Add".
    QWidget* previous = find_;
    for (const CalDavAccountFinding::Calendar& calendar : calendars) {
        QCheckBox* check = calendarCheck(calendar, palette());
        connect(check, &QCheckBox::toggled, this, &CalDavAccountDialog::updateButtons);
        list_->addWidget(check);
        // Chains each checkbox behind the one before: two calendars give Find, first, second, Add.
        setTabOrder(previous, check);
        previous = check;
    }
    setTabOrder(previous, add_);
    listHeading_->show();
    add_->setDefault(true);
    // value(0) gives null on an empty list, where first() would not be allowed.
    if (QCheckBox* first = calendarChecks().value(0))
        first->setFocus(Qt::OtherFocusReason);
}

void CalDavAccountDialog::clearCalendars() {
    // takeAt() only detaches the item, so both the widget and the item must be deleted here, the
    // widget first because the item is what leads to it.
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    listHeading_->hide();
    add_->setDefault(false);
}

void CalDavAccountDialog::addChosen() {
    const QStringList chosen = chosenLocations();
    if (busy_ || chosen.isEmpty())
        return;
    // Without a password there is nothing to keep, so the keyring is not asked.
    if (password_->text().isEmpty())
        return accept();
    busy_ = true;
    updateButtons();
    // Every calendar of the account has the same key.
    passwords_.store(calDavAccountKey(chosen.first()), password_->text(),
                     [dialog = QPointer(this)](const CalDavPasswords::Change& change) {
                         if (!dialog)
                             return;
                         // Cleared for both outcomes. After a failure the dialog stays open with
                         // its ticks, and Add can be tried again.
                         dialog->busy_ = false;
                         dialog->updateButtons();
                         if (change)
                             return dialog->accept();
                         dialog->showMessage(
                             tr("The desktop's keyring did not keep the password (%1). "
                                "Nothing was added.")
                                 .arg(change.error()),
                             true);
                     });
}

void CalDavAccountDialog::showMessage(const QString& text, bool problem) {
    // Starts from the dialog's own palette, so the red of an earlier problem does not linger.
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText,
                   problem ? SystemColors::red(palette()) : SystemColors::secondaryText(palette()));
    message_->setPalette(shown);
    message_->setText(text);
    message_->show();
}

// Works out both buttons from busy_, the server text and the ticks, so it has to run after a
// change to any of these. User name and password may stay empty.
void CalDavAccountDialog::updateButtons() {
    find_->setEnabled(!busy_ && !server_->text().trimmed().isEmpty());
    add_->setEnabled(!busy_ && !chosenLocations().isEmpty());
}

} // namespace tavrin
