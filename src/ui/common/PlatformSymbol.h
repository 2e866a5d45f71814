#pragma once

#include "model/TeachingPlatform.h"

#include <QString>

namespace tavrin {

// The symbol that stands for a teaching platform in lists, looked up through SymbolImage.
QString platformSymbolName(TeachingPlatform platform);

} // namespace tavrin
