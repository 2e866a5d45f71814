#include "calendar/ics/IcsTextPrefilter.h"

#include "calendar/ics/IcsCalendarSplitter.h"

#include <QByteArrayView>
#include <algorithm>
#include <optional>
#include <string_view>

namespace tavrin {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view beginEvent = "BEGIN:VEVENT"sv;
constexpr std::string_view endEvent = "END:VEVENT"sv;

std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool isLineStart(std::string_view text, size_t position) {
    return position == 0 || text[position - 1] == '\n';
}

// The first occurrence of marker at the start of a line, from position on.
size_t findAtLineStart(std::string_view text, std::string_view marker, size_t position) {
    for (size_t found = text.find(marker, position); found != std::string_view::npos;
         found = text.find(marker, found + 1)) {
        if (isLineStart(text, found))
            return found;
    }
    return std::string_view::npos;
}

bool startsWithProperty(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line.substr(0, name.size()) == name &&
           (line[name.size()] == ':' || line[name.size()] == ';');
}

// yyyymmdd of a DTSTART or DTEND line, read from its value after the last colon.
std::optional<int> dateKey(std::string_view line) {
    const size_t colon = line.rfind(':');
    if (colon == std::string_view::npos || line.size() - colon - 1 < 8)
        return std::nullopt;
    int key = 0;
    for (char digit : line.substr(colon + 1, 8)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        key = key * 10 + (digit - '0');
    }
    return key;
}

int dateKey(QDate date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// The days one VEVENT block can touch; open for a series or a block it cannot judge.
IcsTextPrefilter::DaySpan blockDays(std::string_view block) {
    std::optional<int> start;
    std::optional<int> end;
    bool hasDuration = false;
    for (size_t position = 0; position < block.size();) {
        size_t newline = block.find('\n', position);
        if (newline == std::string_view::npos)
            newline = block.size();
        std::string_view line = block.substr(position, newline - position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        position = newline + 1;
        if (startsWithProperty(line, "RRULE"sv) || startsWithProperty(line, "RDATE"sv) ||
            startsWithProperty(line, "RECURRENCE-ID"sv))
            return IcsTextPrefilter::DaySpan::open();
        if (startsWithProperty(line, "DTSTART"sv)) {
            if (!(start = dateKey(line)))
                return IcsTextPrefilter::DaySpan::open();
        } else if (startsWithProperty(line, "DTEND"sv)) {
            if (!(end = dateKey(line)))
                return IcsTextPrefilter::DaySpan::open();
        } else if (startsWithProperty(line, "DURATION"sv)) {
            hasDuration = true;
        }
    }
    if (!start || (hasDuration && !end))
        return IcsTextPrefilter::DaySpan::open();
    return {*start, end.value_or(*start)};
}

// Calls visit(begin, blockEnd) for each VEVENT block; false when a block has no end.
template <typename Visit> bool forEachEventBlock(std::string_view text, Visit visit) {
    for (size_t begin = findAtLineStart(text, beginEvent, 0); begin != std::string_view::npos;) {
        const size_t end = findAtLineStart(text, endEvent, begin);
        if (end == std::string_view::npos)
            return false;
        size_t blockEnd = text.find('\n', end);
        blockEnd = blockEnd == std::string_view::npos ? text.size() : blockEnd + 1;
        visit(begin, blockEnd);
        begin = findAtLineStart(text, beginEvent, blockEnd);
    }
    return true;
}

// The days kept either side of the window. A wall-clock date differs from the viewer's date of
// the same instant by at most two days while both zones are within a day of UTC (real zones
// lie between -12 and +14 hours; a VTIMEZONE offset has hours 00 to 23).
constexpr int marginDays = 2;

// Whether a VTIMEZONE of the text claims an offset of a day or more, which the margin does not
// cover.
bool hasOffsetOfADayOrMore(std::string_view text) {
    for (size_t found = text.find("TZOFFSET"sv); found != std::string_view::npos;
         found = text.find("TZOFFSET"sv, found + 1)) {
        const size_t colon = text.find(':', found);
        if (colon == std::string_view::npos || colon + 3 >= text.size())
            return false;
        const char tens = text[colon + 2];
        if (tens >= '2' && tens <= '9' && text[colon + 3] >= (tens == '2' ? '4' : '0'))
            return true;
    }
    return false;
}

bool opensWith(QByteArrayView text, QByteArrayView line) {
    return text.first(std::min(text.size(), line.size())).compare(line, Qt::CaseInsensitive) == 0;
}

// Whether text ends with the line or has it, in any case, at the start of a line.
bool hasEndLine(QByteArrayView text, QByteArrayView line) {
    if (text.endsWith(line))
        return true;
    // Rarely: another case, or text after the calendar.
    const QByteArray lower = text.toByteArray().toLower();
    const QByteArray wanted = line.toByteArray().toLower();
    for (qsizetype found = lower.indexOf(wanted); found >= 0;
         found = lower.indexOf(wanted, found + 1)) {
        if (found > 0 && (lower[found - 1] == '\n' || lower[found - 1] == ' '))
            return true;
    }
    return false;
}

} // namespace

bool IcsTextPrefilter::looksComplete(const QByteArray& text) {
    QByteArrayView trimmed = QByteArrayView(text).trimmed();
    if (trimmed.startsWith("\xEF\xBB\xBF"))
        trimmed = trimmed.sliced(3).trimmed();
    if (opensWith(trimmed, "BEGIN:VCALENDAR"))
        return hasEndLine(trimmed, "END:VCALENDAR");
    // Components written without a VCALENDAR: complete up to the END of their last event.
    if (opensWith(trimmed, "BEGIN:VEVENT") || opensWith(trimmed, "BEGIN:VTIMEZONE"))
        return hasEndLine(trimmed, "END:VEVENT");
    return false;
}

QByteArray IcsTextPrefilter::withoutDistantEvents(const QByteArray& bytes, QDate first,
                                                  QDate last) {
    const std::string_view text = view(bytes);
    if (hasOffsetOfADayOrMore(text))
        return bytes;
    const DaySpan days = withMargin(first, last);
    QByteArray kept;
    kept.reserve(bytes.size() / 4);
    size_t copied = 0;
    const bool complete = forEachEventBlock(text, [&](size_t begin, size_t blockEnd) {
        kept.append(text.data() + copied, static_cast<qsizetype>(begin - copied));
        const std::string_view block = text.substr(begin, blockEnd - begin);
        if (mayTouch(blockDays(block), days))
            kept.append(block.data(), static_cast<qsizetype>(block.size()));
        copied = blockEnd;
    });
    if (!complete)
        return bytes;
    kept.append(text.data() + copied, static_cast<qsizetype>(text.size() - copied));
    return kept;
}

IcsTextPrefilter::DaySpan IcsTextPrefilter::eventDays(const QByteArray& bytes) {
    const std::string_view text = view(bytes);
    // Text that is not well formed is read by components the blocks here may not match.
    if (hasOffsetOfADayOrMore(text) || !IcsCalendarSplitter::isWellFormed(bytes))
        return DaySpan::open();
    DaySpan span;
    const bool complete = forEachEventBlock(text, [&](size_t begin, size_t blockEnd) {
        const DaySpan block = blockDays(text.substr(begin, blockEnd - begin));
        span.first = std::min(span.first, block.first);
        span.last = std::max(span.last, block.last);
    });
    return complete ? span : DaySpan::open();
}

IcsTextPrefilter::DaySpan IcsTextPrefilter::withMargin(QDate first, QDate last) {
    return {dateKey(first.addDays(-marginDays)), dateKey(last.addDays(marginDays))};
}

bool IcsTextPrefilter::hasEvents(const QByteArray& text) {
    return findAtLineStart(view(text), beginEvent, 0) != std::string_view::npos;
}

} // namespace tavrin
