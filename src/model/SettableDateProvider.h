#pragma once

#include "model/DateProviding.h"

namespace tavrin {

// A clock that only moves when told to: for tests and simulated days.
class SettableDateProvider final : public DateProviding {
public:
    explicit SettableDateProvider(Date start = Date())
        : now_(start) {}

    Date now() const override { return now_; }
    void set(Date date) { now_ = date; }
    void advance(double seconds) { now_ = now_ + seconds; }

private:
    Date now_;
};

} // namespace tavrin
