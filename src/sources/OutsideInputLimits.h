#pragma once

#include <QtGlobal>

namespace tavrin {

// Bounds on what outside input (calendars, subscriptions, hand-edited settings) may cost, so
// that no single source can stall the alerts or exhaust memory. A real teaching day fits each
// of them many times over. Every cap that is hit is logged once per load.
namespace limits {

// The largest calendar file or subscription body read, before and after decompression.
inline constexpr qint64 calendarBytes = 20 * 1024 * 1024;
// The longest line of a calendar text, between two line breaks: libical reads a line in time
// quadratic in its length (8 MiB: many seconds), a folded one in linear time. A longer line
// drops the property it belongs to.
inline constexpr qsizetype calendarLineBytes = 256 * 1024;
// Occurrences of one event (one series) kept in a day's window.
inline constexpr int occurrencesPerEvent = 100;
// Recurrence steps walked for one rule, and for all rules of one calendar read together. A step
// is what the recurrence library walks: each second, minute or hour passed over by a SECONDLY,
// MINUTELY or HOURLY rule, each occurrence of a longer one.
inline constexpr int stepsPerRule = 50000;
inline constexpr int stepsPerRead = 100000;
// .ics files read from one folder.
inline constexpr int filesPerFolder = 100000;
// The largest index of one calendar folder loaded or written: a generous share for each file
// the folder may hold (its name, its stamp and day span, and the events it gave for a day).
inline constexpr qint64 folderIndexBytesPerFile = 1024;
inline constexpr qint64 folderIndexBytes = filesPerFolder * folderIndexBytesPerFile;
// The largest settings file read (Tavrin.conf): its keys and a long list of manual lessons fit
// many times over.
inline constexpr qint64 settingsBytes = 4 * 1024 * 1024;
// Lessons kept for one day (the earliest ones), calendars and manual entries together.
inline constexpr int lessonsPerDay = 200;
// Backup notification requests added in one pass (the rest of one day).
inline constexpr int backupRequestsPerDay = 500;
// Meeting links kept from one event's own meeting properties (CONFERENCE and the like).
inline constexpr int meetingLinksPerEvent = 16;
// Characters of an event title that decide whether it is a lesson and name the student.
inline constexpr int titleCharacters = 300;
// Longest manual lesson, in minutes.
inline constexpr int manualLessonMinutes = 24 * 60;

} // namespace limits

} // namespace tavrin
