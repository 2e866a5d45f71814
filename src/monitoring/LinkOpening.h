#pragma once

#include <QString>
#include <QUrl>
#include <expected>
#include <functional>

namespace tavrin {

// Opens a link with the desktop's handler (a meeting link goes on to the meeting application)
// and reports whether a handler took it. Callers pass a meeting link only once JoinLink has
// accepted it; nothing passes through a shell.
class LinkOpening {
public:
    // Opened, or why not in a few plain words ("no application opens it").
    using Result = std::expected<void, QString>;
    // Called exactly once, on the GUI thread, possibly before open() returns.
    using Done = std::function<void(const Result&)>;

    virtual ~LinkOpening() = default;
    virtual void open(const QUrl& url, Done done) = 0;
};

} // namespace tavrin
