#include "app/WindowContents.h"

#include "app/QuenlowApp.h"
#include "ui/common/WindowPresentation.h"

namespace tavrin {

void registerWindowContents([[maybe_unused]] WindowPresentation& windows,
                            [[maybe_unused]] QuenlowApp& app) {
    // One line per window, e.g.
    //   windows.registerContent(AppWindow::about().identifier,
    //                           [] { return std::make_unique<AboutView>(); });
    // app gives the driver, its settings, reloadLessons() and the window opener. A window
    // without a factory opens empty, with its title and default size.
}

} // namespace tavrin
