#pragma once

namespace tavrin {

class QuenlowApp;
class WindowPresentation;

// Registers the content of each of the application's windows with the shell: one factory per
// window identifier, called afresh every time that window is opened. The one place that says
// which view fills which window.
void registerWindowContents(WindowPresentation& windows, QuenlowApp& app);

} // namespace tavrin
