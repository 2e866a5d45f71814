#pragma once

#include <QWidget>

namespace tavrin {

// A square tile filled with the accent colour as a gradient, holding a symbol in white: the
// mark at the head of a window.
class SymbolTile final : public QWidget {
    Q_OBJECT

public:
    SymbolTile(const QString& symbolName, int side, double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbolName_;
    double cornerRadius_;
};

} // namespace tavrin
