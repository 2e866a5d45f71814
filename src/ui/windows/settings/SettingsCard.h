#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tavrin {

// A card of the settings window: its title with its symbol in headline size, then its content,
// 14 points apart, with 18 points of padding, on the control background inside a rounded
// rectangle (radius 16) outlined 1 point wide in the text colour at 8 % opacity.
class SettingsCard final : public QFrame {
    Q_OBJECT

public:
    SettingsCard(const QString& title, const QString& symbolName, QWidget* parent = nullptr);

    // Where the card's content goes, top to bottom.
    QVBoxLayout* content() const { return content_; }
    const QString& title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateSymbol();

    QString title_;
    QString symbolName_;
    QLabel* symbol_;
    QVBoxLayout* content_;
};

} // namespace tavrin
