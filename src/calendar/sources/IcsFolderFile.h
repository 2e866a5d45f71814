#pragma once

#include "calendar/ics/IcsTextPrefilter.h"
#include "calendar/sources/IcsFileReader.h"
#include "calendar/sources/IcsFileStamp.h"
#include "sources/CalendarEventStore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace tavrin {

// One .ics file of a calendar folder and all that is known of it, learnt by a read in this
// process or (through the folder's index) in another one.
struct IcsFolderFile {
    QByteArray name;
    // Its stamp when it was last looked at, and the days its events can touch (open until it
    // gave a calendar).
    IcsFileStamp stamp;
    IcsTextPrefilter::DaySpan days = IcsTextPrefilter::DaySpan::open();
    // Whether what the file gave holds while it keeps its stamp (IcsFileReader::isSettled()):
    // only then is it left unread.
    bool settled = false;
    // Whether its last read logged a warning.
    bool warned = false;
    // The file's reader, and what it logged since its folder last logged that: a folder's
    // files may be read side by side, and what they say is logged in the folder's order.
    struct Reader {
        explicit Reader(QString path)
            : file(std::move(path), [this](const QString& line) { heldLines.append(line); }) {}
        Q_DISABLE_COPY_MOVE(Reader)
        QStringList heldLines;
        IcsFileReader file;
    };
    // Kept only while the file's events may touch the window (or it has no good copy).
    std::unique_ptr<Reader> reader;
    // What the file gave for the folder's window since it was last read, unless that read
    // warned or the file is not settled. Behind a pointer: most files of a large folder never
    // touch the window, and a record per file is kept for tens of thousands of them.
    std::unique_ptr<QList<CalendarEventStore::Event>> windowEvents;
};

} // namespace tavrin
