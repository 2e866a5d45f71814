#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;

namespace tavrin {

// An information row of the settings window, aligned to the top: the symbol in title-3 size in
// the row's tint, beside a column (3 points apart) of the title in semibold and the detail in
// callout size in the secondary colour. Texts are plain text: they may come from outside.
class SettingsRow final : public QWidget {
    Q_OBJECT

public:
    SettingsRow(const QString& title, const QString& detail, const QString& symbolName,
                const QColor& tint, QWidget* parent = nullptr);

    // A further line under the detail, in callout size and the given colour (a state line).
    void setNote(const QString& text, const QColor& color);
    // A control at the trailing end, centred vertically.
    void addTrailing(QWidget* widget);
    // A control under the note at the column's leading edge: the action the note asks for.
    void addBelow(QWidget* widget);

    QString title() const;
    QString detail() const;
    QString note() const;

private:
    void updateAccessibleName();

    QLabel* title_;
    QLabel* detail_;
    QLabel* note_;
    QHBoxLayout* row_;
    QVBoxLayout* column_;
};

} // namespace tavrin
