#pragma once

#include "calendar/sources/IcsFileReader.h"
#include "calendar/sources/IcsFileStamp.h"
#include "calendar/sources/IcsSource.h"

#include <optional>

namespace tavrin {

// One .ics file. It is read and parsed again only when its stamp changed or could not be
// trusted (see IcsFileStamp), or for a new window; a change that does not read keeps the last
// good copy, logged once (see IcsFileReader).
class IcsFileSource final : public IcsSource {
public:
    IcsFileSource(QString path, Log log, IcsFileStamp::Clock clock = IcsFileStamp::systemClock);

    QCoro::Task<Result> events(IcsWindow window) override;

    // The same, without suspending.
    Result read(const IcsWindow& window);

private:
    QByteArray encodedPath_;
    IcsFileStamp::Clock clock_;
    // The file's stamp at the last read, and whether that read holds while it stays
    // (IcsFileReader::isSettled()).
    std::optional<IcsFileStamp> stamp_;
    bool settled_ = false;
    IcsFileReader reader_;
};

} // namespace tavrin
