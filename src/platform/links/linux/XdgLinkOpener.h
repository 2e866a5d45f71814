#pragma once

#include "monitoring/LinkOpening.h"

#include <chrono>

namespace tavrin {

// Opens links with xdg-open, for processes without a graphical application object (the backup
// notification's process). xdg-open runs as a process of its own with the link as its one
// argument (no shell is involved), and its exit status is awaited without blocking: 0 is
// opened, anything else a failure with xdg-open's reason. An xdg-open still running after
// handlerWait has handed the link to a handler that keeps it busy (a browser it started in the
// foreground): opened.
class XdgLinkOpener final : public LinkOpening {
public:
    static constexpr std::chrono::milliseconds handlerWait{5000};

    void open(const QUrl& url, Done done) override;

    // Why xdg-open failed, from its exit status (see xdg-open(1)).
    static QString reasonForExitStatus(int status);
};

} // namespace tavrin
