#pragma once

#include "model/Date.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

// What the calendar store found when it last read one calendar source.
struct CalendarSourceStatus {
    // local: a local calendar of GNOME Calendar / Evolution read as a file; evolution: a
    // calendar read through Evolution Data Server ("evolution:" + its source UID); caldav: a
    // calendar read from a CalDAV server.
    enum class Kind { file, folder, subscription, local, evolution, caldav };

    // The source as it is listed: a path or a URL, or "evolution:" + the source UID. Stable
    // across runs: settings that name a calendar use it.
    QString location;
    Kind kind = Kind::file;
    // The file or folder name, the subscription's host, or a local calendar's own name.
    QString name;
    // The account the calendar belongs to, as the teacher knows it ("Google · anna@example.com");
    // empty where there is none.
    QString account;
    // The calendar's own colour ("#rrggbb"); empty where it has none.
    QString colour;
    // The number of events of the window read (today's), when the source could be read.
    std::optional<qsizetype> eventCount;
    // The number of today's lessons among those events, once they were parsed.
    std::optional<qsizetype> lessonCount;
    // Why the source could not be read, as the source said it (for the log); empty when it was.
    QString failure;
    // What a read that succeeded left out, for the teacher ("only the first 100000 of 100250
    // files are read"); empty when it left nothing out.
    QString notice;
    // When a subscription or a CalDAV calendar was last fetched with a readable calendar.
    std::optional<Date> lastFetched;
    // The teacher switched the calendar off for lessons: it was not read.
    bool usedForLessons = true;
    // A new subscription whose first download is under way: nothing read, nothing failed yet.
    bool downloading = false;

    bool operator==(const CalendarSourceStatus&) const = default;

    // ok: read; notReadYet: switched off, or its first download is under way; failed: it
    // could not be read.
    enum class State { ok, failed, notReadYet };
    State state() const;
    bool failed() const { return state() == State::failed; }

    // A CalDAV server's 401, as the failure: without a password kept, and with one.
    static inline const QString wantsPassword = QStringLiteral("the server wants a password");
    static inline const QString refusedPassword = QStringLiteral("the server refused the password");
    // A CalDAV calendar that fails for want of the right password.
    bool needsPassword() const {
        return kind == Kind::caldav && (failure == wantsPassword || failure == refusedPassword);
    }

    // file, folder, subscription or caldav, judged from the location alone (a path names a
    // folder when one exists there).
    static Kind kindOf(const QString& location);
    // The file or folder name of a path, the host of a URL, the last part of a CalDAV
    // collection's path (the host for a server's root).
    static QString nameOf(const QString& location);
    // The location as logs and messages may show it: a path as it is; a subscription as its
    // scheme, host and port only, since the rest of a private calendar's address is its secret
    // ("https://calendar.google.com/...").
    // A CalDAV location (caldav://, caldavs://) is shown the same way.
    static QString shownLocation(const QString& location);
};

} // namespace tavrin
