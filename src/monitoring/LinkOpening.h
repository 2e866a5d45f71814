#pragma once

#include <QUrl>

namespace tavrin {

// Opens a web link with the desktop's handler, which hands a meeting link over to the meeting
// application. Callers pass only links JoinLink accepted; nothing passes through a shell.
class LinkOpening {
public:
    virtual ~LinkOpening() = default;
    virtual void open(const QUrl& url) = 0;
};

} // namespace tavrin
