#pragma once

#include <QPalette>

namespace tavrin::cli {

// A dark palette for looking at a window or the panel as a dark desktop theme shows it.
QPalette darkPalette();

} // namespace tavrin::cli
