#pragma once

#include <QString>
#include <expected>
#include <functional>

namespace tavrin {

// One key combination that works from the desktop, whichever window has the keyboard.
class GlobalShortcutRegistering {
public:
    using Result = std::expected<void, QString>;
    using Settled = std::function<void(Result)>;

    virtual ~GlobalShortcutRegistering() = default;

    // Replaces the shortcut: keys in QKeySequence's portable text ("Ctrl+Alt+J"), empty for
    // none; pressed runs on the GUI thread at each press. settled is told on the GUI thread
    // whether the desktop took the keys: at once, or later where the desktop is asked over
    // D-Bus (always within a deadline). The reason is a few plain words (this desktop takes no
    // shortcut from an application; another application holds the keys). Only the answer to
    // the latest call counts: one to an earlier call may still come, or never.
    virtual void setShortcut(const QString& keys, std::function<void()> pressed,
                             Settled settled) = 0;
};

} // namespace tavrin
