/*
 * Supplies real time wherever a DateProviding clock is expected.
 */
#pragma once

#include "model/DateProviding.h"

namespace tavrin {

class SystemDateProvider final : public DateProviding {
public:
    Date now() const override;
};

} // namespace tavrin
