/*
 * Reads the lessons of one day and reports how each calendar on the status board fared. The
 * command checks its arguments, builds the sources and blocks on one load; the lessons are thrown
 * away, since what matters here is the board that the sources share, so the statuses are taken
 * only after the load. They go out as one JSON document or as indented text, with the same kind
 * names and shown locations in both. The exit code is 2 for unusable arguments or a bad date, 1
 * when the sources cannot be built, and 0 otherwise, also with failed calendars.
 */
#include "CliJson.h"
#include "CliSources.h"
#include "Commands.h"
#include "sources/CalendarFailureSentence.h"
#include "sources/CalendarStateText.h"

#include <QTextStream>

namespace tavrin::cli {

namespace {

using Kind = CalendarSourceStatus::Kind;
using State = CalendarSourceStatus::State;

// A local calendar of GNOME Calendar / Evolution is Evolution's to the teacher, whichever way
// Tavrin reads it.
QString kindName(Kind kind) {
    // Without a default branch a compiler can warn when a new kind is not handled; the empty
    // return below serves a value outside the enumeration.
    switch (kind) {
    case Kind::file:
        return QStringLiteral("file");
    case Kind::folder:
        return QStringLiteral("folder");
    case Kind::subscription:
        return QStringLiteral("subscription");
    case Kind::local:
    case Kind::evolution:
        return QStringLiteral("evolution");
    case Kind::caldav:
        return QStringLiteral("caldav");
    }
    return {};
}

QString stateName(State state) {
    switch (state) {
    case State::ok:
        return QStringLiteral("ok");
    case State::failed:
        return QStringLiteral("failed");
    case State::notReadYet:
        return QStringLiteral("notReadYet");
    }
    return {};
}

// Callers see one form of absence: an empty account or colour becomes null, not "".
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// "error" is the sentence made for people and "reason" the stored failure text; both are null
// unless the status failed. "lessonsToday" keeps two cases apart: a count of 0 prints 0, while a
// status without a count prints null.
QJsonObject calendarJson(const CalendarSourceStatus& status) {
    const bool failed = status.failed();
    return QJsonObject{
        {QStringLiteral("kind"), kindName(status.kind)},
        {QStringLiteral("name"), status.name},
        {QStringLiteral("account"), textOrNull(status.account)},
        {QStringLiteral("colour"), textOrNull(status.colour)},
        {QStringLiteral("location"), CalendarSourceStatus::shownLocation(status.location)},
        {QStringLiteral("state"), stateName(status.state())},
        {QStringLiteral("error"),
         failed ? QJsonValue(CalendarFailureSentence::of(status)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("reason"),
         failed ? QJsonValue(status.failure) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("usedForLessons"), status.usedForLessons},
        {QStringLiteral("downloading"), status.downloading},
        {QStringLiteral("lessonsToday"), status.lessonCount
                                             ? QJsonValue(static_cast<qint64>(*status.lessonCount))
                                             : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("lastFetched"), instantJson(status.lastFetched)}};
}

void printCalendars(QTextStream& out, const QList<CalendarSourceStatus>& calendars,
                    const QString& heading) {
    if (calendars.isEmpty()) {
        out << "No calendars are read (add one in Tavrin Settings).\n";
        return;
    }
    out << "Calendars on " << heading << ":\n";
    for (const CalendarSourceStatus& status : calendars) {
        // The account stands between kind and location only when there is one, so the brackets
        // hold two or three parts, as in "(file, PATH)" or "(caldav, ACCOUNT, PATH)".
        QStringList where{kindName(status.kind)};
        if (!status.account.isEmpty())
            where << status.account;
        where << CalendarSourceStatus::shownLocation(status.location);
        out << "  " << status.name << "  (" << where.join(QStringLiteral(", ")) << ")\n"
            << "      " << CalendarStateText::of(status) << '\n';
    }
}

} // namespace

int runCalendarsCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    SourceOptions::addTo(parser);
    parser.addOption(
        {QStringLiteral("date"), QStringLiteral("The day to read."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    if (!parseArguments(parser, arguments))
        return 2;
    const QTimeZone zone = processZone();
    const auto clock = clockForDateOption(parser.value(QStringLiteral("date")), zone);
    if (!clock)
        return 2;
    // A given day is a simulation, so its log stays in memory; for the real day the null pointer
    // makes LessonSources::make open the log in the default folder.
    const bool simulated = parser.isSet(QStringLiteral("date"));
    auto sources = LessonSources::make(SourceOptions::from(parser), *clock, zone,
                                       simulated ? DebugLogService::inMemoryOnly() : nullptr);
    if (!sources) {
        QTextStream(stderr) << "tavrin-cli: " << sources.error() << '\n';
        return 1;
    }
    // A calendar that cannot be read is part of the answer, so is a load that read none.
    static_cast<void>(QCoro::waitFor(sources->schedule->lessonsForToday()));
    const QList<CalendarSourceStatus>& calendars = sources->statusBoard->statuses();
    // The day comes from the clock, not from the option, so one line serves both cases. With
    // --date the clock stands at the start of that day in this zone, and converting back with the
    // same zone gives the same date.
    const QString day = (*clock)->now().toQDateTime().toTimeZone(zone).date().toString(Qt::ISODate);
    const QString zoneId = QString::fromUtf8(zone.id());
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("json"))) {
        // No calendars gives an empty array here, not the sentence that the text form prints.
        QJsonArray list;
        for (const CalendarSourceStatus& status : calendars)
            list.append(calendarJson(status));
        out << jsonText(QJsonObject{{QStringLiteral("date"), day},
                                    {QStringLiteral("timezone"), zoneId},
                                    {QStringLiteral("calendars"), list}});
        return 0;
    }
    printCalendars(out, calendars, QStringLiteral("%1 (%2)").arg(day, zoneId));
    return 0;
}

} // namespace tavrin::cli
