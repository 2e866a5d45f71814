#pragma once

#include "monitoring/LinkOpening.h"

#include <QList>
#include <optional>

namespace tavrin {

// Records the links it is asked to open and opens none. It answers at once: opened, or the
// failure it is told to give.
class RecordingLinkOpener final : public LinkOpening {
public:
    void open(const QUrl& url, Done done) override {
        opened.append(url);
        if (!done)
            return;
        if (failure)
            done(std::unexpected(*failure));
        else
            done({});
    }

    QList<QUrl> opened;
    std::optional<QString> failure;
};

} // namespace tavrin
