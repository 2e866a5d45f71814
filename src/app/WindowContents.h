#pragma once

#include <QStringList>

namespace tavrin {

class TavrinApplication;
class WindowPresentation;

// Registers the content of each of the application's windows with the shell: one factory per
// window identifier, called afresh every time that window is opened. The one place that says
// which view fills which window.
void registerWindowContents(WindowPresentation& windows, TavrinApplication& app);

// Where the user manual may be, in the order looked at: the manual of the desktop's language
// (QLocale::system()) before the English one, each in the data folders of the install the
// running executable belongs to, then beside the executable (a build tree).
QStringList userManualPaths();

} // namespace tavrin
