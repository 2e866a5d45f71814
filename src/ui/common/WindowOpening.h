#pragma once

#include "ui/common/AppWindow.h"

namespace tavrin {

// Opens one of the application's windows, or brings the open one to the front and activates
// it. Views receive it through their constructors; the shell's WindowPresentation implements it.
class WindowOpening {
public:
    virtual ~WindowOpening() = default;
    virtual void open(const AppWindow& window) = 0;
};

} // namespace tavrin
