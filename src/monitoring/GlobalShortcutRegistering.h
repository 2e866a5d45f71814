#pragma once

#include <QString>
#include <expected>
#include <functional>

namespace tavrin {

// One key combination that works from the desktop, whichever window has the keyboard.
class GlobalShortcutRegistering {
public:
    using Result = std::expected<void, QString>;

    virtual ~GlobalShortcutRegistering() = default;

    // Why this desktop takes no such shortcut from an application; empty when it does.
    virtual QString unavailableReason() const = 0;
    // Replaces the shortcut: keys in QKeySequence's portable text ("Ctrl+Alt+J"), empty for
    // none; pressed runs on the GUI thread at each press. Fails with a reason in a few plain
    // words (another application holds the keys; no key of this keyboard makes them).
    virtual Result setShortcut(const QString& keys, std::function<void()> pressed) = 0;
};

} // namespace tavrin
