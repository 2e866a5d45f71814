#pragma once

#include <QFont>

namespace tavrin {

// The text styles of the panels, derived from the application font so that they follow the
// desktop's font and size settings.
namespace TextStyles {

QFont headline();
QFont subheadline();
QFont body();
QFont caption();
QFont caption2();
QFont withWeight(QFont font, QFont::Weight weight);

} // namespace TextStyles

} // namespace tavrin
