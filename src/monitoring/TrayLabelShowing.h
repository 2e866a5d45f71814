#pragma once

#include <QString>

namespace tavrin {

// Shows a short text beside the application's tray icon, where the tray host draws one (GNOME's
// AppIndicator extension does, for a StatusNotifierItem). Where none is drawn it does nothing.
class TrayLabelShowing {
public:
    virtual ~TrayLabelShowing() = default;
    // The text beside the icon from now on; empty shows none. Also called after the icon was
    // (re)registered with its host, so that a new host gets it too.
    virtual void showLabel(const QString& label) = 0;
};

} // namespace tavrin
