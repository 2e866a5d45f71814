#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// Asks for the address of a calendar subscription. Only https and webcal addresses are taken:
// anything else is refused with a message in the dialog, which then stays open.
class SubscriptionDialog final : public QDialog {
    Q_OBJECT

public:
    explicit SubscriptionDialog(QWidget* parent = nullptr);

    // Why text is no subscription address Tavrin takes; nothing when it is one.
    static std::optional<QString> problemWith(const QString& text);

    // The address entered, trimmed; meaningful once the dialog was accepted.
    QString address() const;

    QLineEdit* field() const { return field_; }
    QPushButton* addButton() const { return add_; }
    // The refusal shown, empty when there is none.
    QString message() const;

private:
    void tryAccept();

    QLineEdit* field_;
    QLabel* message_;
    QPushButton* add_;
};

} // namespace tavrin
