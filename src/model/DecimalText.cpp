/*
 * Formats doubles independently of the locale, using std::to_chars without a precision.
 */
#include "model/DecimalText.h"

#include <array>
#include <charconv>

namespace tavrin {

QString shortestExactDecimal(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    // A whole value such as 90 arrives as "90" and gets ".0"; inf and nan must stay bare.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(QLatin1String("inf")) &&
        !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

} // namespace tavrin
