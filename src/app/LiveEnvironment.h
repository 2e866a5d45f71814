#pragma once

#include "monitoring/AppEnvironment.h"

namespace tavrin {

// The services of the running application: the one place that picks this system's
// implementations of them. Never fails.
AppEnvironment liveEnvironment();

} // namespace tavrin
