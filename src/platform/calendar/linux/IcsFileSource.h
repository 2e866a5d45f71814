#pragma once

#include "platform/calendar/linux/IcsCalendarCopy.h"
#include "platform/calendar/linux/IcsSource.h"

#include <sys/stat.h>

namespace tavrin {

// One .ics file. It is read and parsed again only when its size or modification time changed
// (or for a new window); a change that does not read keeps the last good copy, logged once.
class IcsFileSource final : public IcsSource {
public:
    IcsFileSource(QString path, Log log);

    QCoro::Task<Result> events(IcsWindow window) override;

    // The same, without suspending.
    Result read(const IcsWindow& window);

    // read() with the file's status already taken (a folder takes it relative to its own
    // descriptor, which is cheaper than a full path lookup per file).
    Result read(const IcsWindow& window, const struct stat& status);

private:
    struct Stamp {
        qint64 size = -1;
        qint64 modifiedNanoseconds = -1;
        bool operator==(const Stamp&) const = default;
    };

    Result readChanged(const Stamp& stamp, const IcsWindow& window);

    QString path_;
    QByteArray encodedPath_;
    Log log_;
    std::optional<Stamp> stamp_;
    QString lastError_;
    IcsCalendarCopy copy_;
};

} // namespace tavrin
