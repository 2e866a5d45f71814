#pragma once

#include <QColor>
#include <QPalette>

namespace tavrin {

// The named colours the views use, taken from the system palette so that they stay readable on
// light and dark themes. Red and green have no palette role; they use a darker tone on light
// windows and a lighter one on dark windows, both with text contrast of at least 4.5:1.
namespace SemanticColors {

bool isDark(const QPalette& palette);
QColor primary(const QPalette& palette);
QColor secondary(const QPalette& palette);
QColor red(const QPalette& palette);
QColor green(const QPalette& palette);
QColor windowBackground(const QPalette& palette);
// The colour at the given opacity, for tinted backgrounds.
QColor withOpacity(QColor color, double opacity);

} // namespace SemanticColors

} // namespace tavrin
