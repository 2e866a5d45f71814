#pragma once

#include "RecordingCalendarSchedule.h"
#include "calendar/sources/IcsCalendarEventStore.h"
#include "model/DateProviding.h"
#include "settings/AppSettings.h"

#include <QCommandLineParser>
#include <QTimeZone>
#include <expected>
#include <memory>
#include <optional>

namespace tavrin::cli {

// The teacher's settings as the application reads them, never written.
std::unique_ptr<AppSettings> teacherSettings();

// The SOURCES options shared by the commands that load lessons:
//   --calendar PATH|URL (repeatable) replaces the configured calendar sources (and the local
//   calendars found on the machine); --lessons FILE reads the manual entries from FILE (the
//   stored "manualLessons" JSON array) in place of the configured ones; --no-manual leaves
//   the configured manual entries out.
struct SourceOptions {
    std::optional<QStringList> calendars;
    std::optional<QString> lessonsFile;
    bool noManual = false;

    static void addTo(QCommandLineParser& parser);
    static SourceOptions from(const QCommandLineParser& parser);
};

// The store chain the application runs (LessonSourceChain), over the given clock and zone, with
// the calendar lesson store's lessons passed through a RecordingCalendarSchedule. Settings are
// only read, never written.
struct LessonSources {
    std::shared_ptr<IcsCalendarEventStore> eventStore;
    // Where the event store publishes the state of every calendar source after each read.
    std::shared_ptr<CalendarSourceStatusBoard> statusBoard;
    std::shared_ptr<RecordingCalendarSchedule> recordedCalendar;
    // What the commands ask for today's lessons.
    std::shared_ptr<LessonScheduleProviding> schedule;
    std::shared_ptr<DebugLogService> logger;
    QTimeZone zone;

    // Fails with a message for the user when --lessons FILE cannot be read or decoded.
    // Without a logger the stores append to the teacher's debug log, as the app does.
    // statusBoard, when given, is the board the event store publishes to; else a board of
    // their own.
    static std::expected<LessonSources, QString>
    make(const SourceOptions& options, std::shared_ptr<const DateProviding> clock, QTimeZone zone,
         std::shared_ptr<DebugLogService> logger = nullptr,
         std::shared_ptr<CalendarSourceStatusBoard> statusBoard = nullptr);
};

struct TodaysLessons {
    LessonSources sources;
    QList<Lesson> lessons;
};

// Builds the sources and loads today's lessons once; on failure writes why to stderr (the
// command then exits with status 1).
std::optional<TodaysLessons> loadTodaysLessons(const SourceOptions& options,
                                               std::shared_ptr<const DateProviding> clock,
                                               QTimeZone zone,
                                               std::shared_ptr<DebugLogService> logger);

// Writes to stderr which calendars the last load skipped and why.
void reportSkippedCalendars(const LessonSources& sources);

// Parses the arguments after the command's name; on bad usage writes the problem to stderr
// and returns false.
bool parseArguments(QCommandLineParser& parser, const QStringList& arguments);

// --date YYYY-MM-DD: a clock standing at the start of that day in zone; without it the system
// clock. Nothing (and a message on stderr) for a malformed date.
std::optional<std::shared_ptr<const DateProviding>> clockForDateOption(const QString& date,
                                                                       const QTimeZone& zone);

// An ISO 8601 date and time; without an offset it is a wall-clock time in zone.
std::optional<Date> instantFromIso8601(const QString& text, const QTimeZone& zone);

// The zone of the process (TZ honoured), or UTC with a warning on standard error when the
// system does not know it.
QTimeZone processZone();

} // namespace tavrin::cli
