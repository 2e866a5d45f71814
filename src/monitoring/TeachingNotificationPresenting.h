#pragma once

#include "model/TeachingAction.h"

namespace tavrin {

// Shows the alert for an action. Called on the GUI thread; never fails.
class TeachingNotificationPresenting {
public:
    virtual ~TeachingNotificationPresenting() = default;
    virtual void present(const TeachingAction& action) = 0;
};

} // namespace tavrin
