#pragma once

#include <QString>

namespace tavrin {

// The shortest decimal text that reads back as exactly this double, always with a fractional
// part or an exponent ("90.0", "0.1", "1e+300"): the form of numbers in signatures, keys and
// log lines.
QString shortestExactDecimal(double value);

} // namespace tavrin
