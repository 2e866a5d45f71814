#pragma once

#include "monitoring/TrayLabelShowing.h"

#include <memory>

namespace tavrin {

// Picks how this machine labels the tray icon.
class TrayLabelFactory {
public:
    // On Linux: the XAyatanaLabel of the StatusNotifierItem that Qt exports for the icon
    // (StatusNotifierLabel); an XEmbed tray draws no label.
    static std::shared_ptr<TrayLabelShowing> create();
};

} // namespace tavrin
