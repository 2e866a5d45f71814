#pragma once

#include "monitoring/LinkOpening.h"

#include <QList>

namespace tavrin {

// Records the links it is asked to open and opens none.
class RecordingLinkOpener final : public LinkOpening {
public:
    void open(const QUrl& url) override { opened.append(url); }

    QList<QUrl> opened;
};

} // namespace tavrin
