/*
 * Builds a small modal-style form around one address field and lets it be accepted only once the
 * text passes the address check. The Add button is wired to that check instead of straight to
 * accepting, so a refused address leaves the dialog open with the reason shown. Editing the field
 * hides the reason again.
 */
#include "ui/windows/settings/SubscriptionDialog.h"

#include "ui/common/SystemColors.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrin {

// The three widgets start without a parent; adding them to the column and the button box hands
// them to the dialog's widget tree, which deletes them.
SubscriptionDialog::SubscriptionDialog(QWidget* parent)
    : QDialog(parent)
    , field_(new QLineEdit)
    , message_(new QLabel)
    , add_(new QPushButton(tr("Add Subscription"))) {
    setWindowTitle(tr("Add Subscription"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);

    auto* intro = new QLabel(QStringLiteral(
        "Paste the address of a calendar in iCal format. It starts with https:// or webcal://."));
    intro->setWordWrap(true);
    column->addWidget(intro);

    field_->setPlaceholderText(QStringLiteral("https://example.com/calendar.ics"));
    field_->setAccessibleName(tr("Subscription address"));
    field_->setMinimumWidth(420);
    column->addWidget(field_);

    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    QPalette refusal = message_->palette();
    refusal.setColor(QPalette::WindowText, SystemColors::red(palette()));
    message_->setPalette(refusal);
    message_->hide();
    column->addWidget(message_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(add_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    add_->setDefault(true);
    add_->setEnabled(false);
    column->addWidget(buttons);

    // A field of spaces alone counts as empty and keeps the button disabled.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        add_->setEnabled(!text.trimmed().isEmpty());
        message_->hide();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &SubscriptionDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<QString> SubscriptionDialog::problemWith(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QStringList taken{QStringLiteral("https"), QStringLiteral("webcal"),
                            QStringLiteral("webcals")};
    if (!url.isValid() || !taken.contains(scheme))
        return tr("This is not a calendar subscription address. Enter an address "
                  "that starts with https:// or webcal://.");
    if (url.host().isEmpty())
        return tr("This address names no server. Copy the whole address of the "
                  "calendar, including the server name.");
    return std::nullopt;
}

// The scheme stays as typed, so a webcal address comes back as webcal.
QString SubscriptionDialog::address() const {
    return field_->text().trimmed();
}

QString SubscriptionDialog::message() const {
    // isHidden tells whether the label itself was hidden, so a refusal is reported even while the
    // dialog is not on screen.
    return message_->isHidden() ? QString() : message_->text();
}

void SubscriptionDialog::tryAccept() {
    if (const auto problem = problemWith(field_->text())) {
        message_->setText(*problem);
        message_->show();
        field_->setFocus();
        // With the whole text selected, typing or pasting replaces the refused address.
        field_->selectAll();
        return;
    }
    accept();
}

} // namespace tavrin
