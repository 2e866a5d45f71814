#pragma once

#include "model/Date.h"

namespace tavrin {

// The clock. Every read of "now" goes through one of these, so tests, the simulated day of the
// CLI and demos can drive time.
class DateProviding {
public:
    virtual ~DateProviding() = default;
    virtual Date now() const = 0;
};

} // namespace tavrin
