/*
 * Reads the system clock, converting whole milliseconds to fractional seconds.
 */
#include "model/SystemDateProvider.h"

namespace tavrin {

Date SystemDateProvider::now() const {
    return Date(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

} // namespace tavrin
