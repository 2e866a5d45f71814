#pragma once

#include <QHash>
#include <QPainterPath>
#include <QString>

namespace tavrin {

// The outlines, in a 100 x 100 box, of the symbols the application's windows show (the welcome
// pages, the help topics, the toolbar, the settings window and the teaching platforms), by
// symbol name. SymbolImage looks them up; bell is its "bell.fill" outline, which
// "bell.badge.fill" and "bell.badge" build on.
QHash<QString, QPainterPath> windowSymbolShapes(const QPainterPath& bell);

} // namespace tavrin
