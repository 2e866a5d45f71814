/*
 * Turns the short failure reason of a calendar into a translated sentence for the user by matching
 * its text. of() tries an HTTP status first, then the network reasons for remote kinds only, then
 * the data reasons and last the file reasons. networkSentence(), dataSentence() and fileSentence()
 * return an empty string when they know no match, which passes the reason on. A reason that none
 * of them knows gets a general sentence. The tests depend on the exact wording of the reasons, so
 * a reworded reason can drop to the general sentence without any error.
 */
#include "sources/CalendarFailureSentence.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace tavrin {

namespace {

using Kind = CalendarSourceStatus::Kind;

// Decides whether network reasons are looked up and which wording is used; the other kinds get
// wording about a file or folder.
bool isRemote(Kind kind) {
    return kind == Kind::subscription || kind == Kind::caldav || kind == Kind::evolution;
}

// server is the finished phrase from of(), such as "The server example.com", so it can open a
// sentence. No status comes back empty, as the last return takes what the tests above it leave.
QString httpSentence(int status, const QString& server, Kind kind) {
    if (status == 404 || status == 410)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 has no calendar at this address. Check the address.")
            .arg(server);
    // Comes before the general 401 and 403 test, which would otherwise tell the user of an account
    // to check for a secret address.
    if ((status == 401 || status == 403) && kind == Kind::caldav)
        return QCoreApplication::translate(
                   "CalendarFailureSentence",
                   "%1 does not let this account read this calendar. Check the "
                   "user name and the address.")
            .arg(server);
    if (status == 401 || status == 403)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 refused access to this calendar. Check that the "
                                           "address is the calendar's secret address.")
            .arg(server);
    if (status == 429)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 is busy. Tavrin tries again later.")
            .arg(server);
    // From 500 up the trouble is the server's own, so the advice is to wait: 503 gives "has a
    // problem (error 503)".
    if (status >= 500)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 has a problem (error %2). Tavrin tries again later.")
            .arg(server, QString::number(status));
    // Left here are codes such as 400 or 418, and 200 or 302 if a reason carries them.
    return QCoreApplication::translate("CalendarFailureSentence",
                                       "%1 answered with an error (%2). Check the address.")
        .arg(server, QString::number(status));
}

// Where a test looks at the start of the reason, details may follow it, as in "host not found:
// example.com"; where it uses ==, the reason must match to the letter.
QString networkSentence(const QString& reason, const QString& server) {
    if (reason.startsWith(u"host not found"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 could not be found. Check the address and your "
                                           "connection.")
            .arg(server);
    if (reason.startsWith(u"connection refused"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 refused the connection. Check the address; Tavrin "
                                           "tries again later.")
            .arg(server);
    if (reason.startsWith(u"connection closed"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 closed the connection. Tavrin tries again later.")
            .arg(server);
    if (reason.startsWith(u"the server's certificate is not trusted"))
        return QCoreApplication::translate(
                   "CalendarFailureSentence",
                   "%1 showed a certificate this computer does not trust, so Tavrin "
                   "does not connect. Check the address.")
            .arg(server);
    // The two password reasons are named constants of CalendarSourceStatus, so their wording can
    // change there without a change here.
    if (reason == CalendarSourceStatus::wantsPassword)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 wants a password. Give it in Settings.")
            .arg(server);
    if (reason == CalendarSourceStatus::refusedPassword)
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 refused the password. Give it again in Settings.")
            .arg(server);
    if (reason.startsWith(u"plain http"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "Tavrin reads this calendar only over a secure connection. Use a "
            "caldavs:// address.");
    if (reason.startsWith(u"no CalDAV calendar"))
        return QCoreApplication::translate(
                   "CalendarFailureSentence",
                   "%1 has no CalDAV calendar at this address. Check the address.")
            .arg(server);
    if (reason.startsWith(u"secure connection failed"))
        return QCoreApplication::translate(
                   "CalendarFailureSentence",
                   "%1 could not be reached securely. Check the address and "
                   "this computer's date and time.")
            .arg(server);
    if (reason.startsWith(u"network unavailable"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "The network is not available. Check your connection.");
    if (reason.startsWith(u"proxy failed"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "The proxy server did not let Tavrin through. Check your network "
            "settings.");
    if (reason == u"timed out" || reason.startsWith(u"no complete answer within"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 did not answer in time. Check your connection; "
                                           "Tavrin tries again later.")
            .arg(server);
    // The last test takes redirect answers that name no target, such as "HTTP 302 without a
    // Location", which of() keeps away from httpSentence(). "too large (more than 20 MB)" does not
    // match here, as "more than" must open the reason.
    if (reason.startsWith(u"redirect") || reason.startsWith(u"more than") ||
        reason.endsWith(u"without a Location"))
        return QCoreApplication::translate(
                   "CalendarFailureSentence",
                   "%1 sent Tavrin on to an address it cannot follow. Check "
                   "the address.")
            .arg(server);
    // 304 means not modified, an answer without a body, so the address is not to blame. of()
    // leaves it out of its status test so that it gets here.
    if (reason.startsWith(u"HTTP 304"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 sent no calendar. Tavrin tries again later.")
            .arg(server);
    if (reason.startsWith(u"the compressed body"))
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "%1 sent a calendar Tavrin cannot unpack.")
            .arg(server);
    if (reason == u"not downloaded yet")
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "The calendar has not been downloaded yet.");
    return {};
}

// Remote wording speaks of the address or a later retry, local wording of the file itself. The
// charset and size sentences fit both.
QString dataSentence(const QString& reason, bool remote) {
    if (reason == u"no VCALENDAR in the data" || reason == u"unparsable iCalendar data")
        return remote ? QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "The address does not give a calendar. Check that it is "
                            "the calendar's iCal (.ics) address.")
                      : QCoreApplication::translate("CalendarFailureSentence",
                                                    "This is not a calendar file Tavrin can read.");
    if (reason == u"not complete iCalendar data")
        return remote ? QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "The calendar arrived incomplete. Tavrin tries again later.")
                      : QCoreApplication::translate("CalendarFailureSentence",
                                                    "The calendar file is incomplete or damaged.");
    if (reason.startsWith(u"unsupported charset"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "The calendar is written in a character set Tavrin cannot read.");
    // The limit is taken from the reason itself, so no number is repeated here: "too large (more
    // than 20 MB)" captures 20. The end is not anchored, so text may follow. A limit in another
    // unit does not match and falls through.
    static const QRegularExpression tooLarge(
        QStringLiteral("^too large \\(more than (\\d+) MB\\)"));
    if (const auto match = tooLarge.match(reason); match.hasMatch())
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "The calendar is too large to read (more than %1 MB).")
            .arg(match.captured(1));
    return {};
}

// Also reached by remote kinds whose reason neither helper before it knew, so a "permission
// denied" there gets the file wording. Only Kind::folder gets the folder wording.
QString fileSentence(const QString& reason, Kind kind) {
    const bool folder = kind == Kind::folder;
    if (reason.startsWith(u"still reading after"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "The calendar takes too long to read. Tavrin keeps reading it; the "
            "other calendars' reminders go on.");
    // The kind picks the wording, not the reason: "file not found" from a folder calendar says
    // that the folder could not be found.
    if (reason == u"file not found" || reason == u"folder not found")
        return folder ? QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "The folder could not be found. It may have been moved, "
                            "renamed or deleted.")
                      : QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "The file could not be found. It may have been moved, "
                            "renamed or deleted.");
    if (reason == u"permission denied")
        return folder ? QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "Tavrin is not allowed to open this folder. Check its "
                            "permissions.")
                      : QCoreApplication::translate(
                            "CalendarFailureSentence",
                            "Tavrin is not allowed to read this file. Check its "
                            "permissions.");
    if (reason == u"is a folder")
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "This is a folder, not a calendar file.");
    if (reason == u"not a regular file")
        return QCoreApplication::translate("CalendarFailureSentence",
                                           "This is not a regular file.");
    if (reason.startsWith(u"relative path"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "This is not a full path. Add the calendar again from Settings.");
    if (reason.startsWith(u"unsupported address scheme"))
        return QCoreApplication::translate(
            "CalendarFailureSentence",
            "This address is not a calendar file, folder or web calendar.");
    return {};
}

} // namespace

QString CalendarFailureSentence::of(const CalendarSourceStatus& status) {
    // A status that did not fail gives no sentence, even if its failure text is set.
    if (!status.failed())
        return {};
    return of(status.failure, status.kind, status.location);
}

QString CalendarFailureSentence::of(const QString& reason, Kind kind, const QString& location) {
    const bool remote = isRemote(kind);
    // A plain path on disk has no host, so this is empty for it.
    const QString server = QUrl(location).host();
    // "The server calendar.google.com", or "The server" for a calendar of a calendar service.
    const QString theServer =
        server.isEmpty()
            ? QCoreApplication::translate("CalendarFailureSentence", "The server")
            : QCoreApplication::translate("CalendarFailureSentence", "The server %1").arg(server);
    // Three digits and then a word boundary: "HTTP 404" gives 404, while "HTTP 4040" does not
    // match.
    static const QRegularExpression httpStatus(QStringLiteral("^HTTP (\\d{3})\\b"));
    // 304 and redirects without a target have sentences of their own in networkSentence(). For a
    // kind that is not remote they end in the general sentence.
    if (const auto match = httpStatus.match(reason);
        match.hasMatch() && !reason.startsWith(u"HTTP 304") && !reason.endsWith(u"Location"))
        return httpSentence(match.captured(1).toInt(), theServer, kind);
    // Comes before the data and file reasons, and is left out for local kinds, so that a local
    // calendar's "timed out" is not blamed on a server.
    if (remote) {
        if (QString sentence = networkSentence(reason, theServer); !sentence.isEmpty())
            return sentence;
    }
    if (QString sentence = dataSentence(reason, remote); !sentence.isEmpty())
        return sentence;
    if (QString sentence = fileSentence(reason, kind); !sentence.isEmpty())
        return sentence;
    // server, not theServer, is used here because the name stands inside the sentence: "could not
    // be downloaded from example.com". Without a host the sentence names no place.
    if (remote)
        return server.isEmpty() ? QCoreApplication::translate(
                                      "CalendarFailureSentence",
                                      "The calendar could not be read. Tavrin tries again later.")
                                : QCoreApplication::translate(
                                      "CalendarFailureSentence",
                                      "The calendar could not be downloaded from %1. Tavrin tries "
                                      "again later.")
                                      .arg(server);
    return QCoreApplication::translate("CalendarFailureSentence",
                                       "The calendar could not be read.");
}

} // namespace tavrin
