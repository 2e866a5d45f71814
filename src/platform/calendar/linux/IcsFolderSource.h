#pragma once

#include "platform/calendar/linux/IcsFileSource.h"

#include <QHash>
#include <memory>

namespace tavrin {

// A folder of .ics files, one item per file (vdir, as khal/vdirsyncer and KDE keep them).
// Files are read in name order; an unreadable file is logged and left out.
class IcsFolderSource final : public IcsSource {
public:
    IcsFolderSource(QString path, Log log);

    QCoro::Task<Result> events(IcsWindow window) override;

private:
    QString path_;
    Log log_;
    QHash<QByteArray, std::shared_ptr<IcsFileSource>> files_;
};

} // namespace tavrin
