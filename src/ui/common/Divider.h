#pragma once

#include <QFrame>

namespace tavrin {

// A plain horizontal line in the palette's mid colour: what separates the groups of a card or
// of the tray panel.
QFrame* divider(QWidget* parent = nullptr);

} // namespace tavrin
