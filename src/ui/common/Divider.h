#pragma once

#include <QFrame>

namespace tavrin {

// A plain horizontal line between the groups of a card or of the tray panel, drawn in a blend
// of the palette's text and window colours, so that it shows on light and dark themes alike and
// follows a theme switch.
QFrame* divider(QWidget* parent = nullptr);

} // namespace tavrin
