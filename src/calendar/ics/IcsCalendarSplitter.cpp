/*
 * Checks whether iCalendar text is cleanly nested and, for text that is not, cuts it into one
 * piece per calendar and one per event. Both jobs walk the text through forEachLine and use
 * boundaryOf to spot loosely written BEGIN and END lines. The check keeps a stack of open names.
 * The split hands each line in order to Splitter::take() and then calls finish(), which writes out
 * what is still held. A property waits until the next property or boundary, then goes to the open
 * event or else to the calendar.
 */
#include "calendar/ics/IcsCalendarSplitter.h"

#include "diagnostics/DebugLogService.h"
#include "sources/OutsideInputLimits.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

using namespace std::string_view_literals;

// A BEGIN or END line: which of the two and the component's name in upper case.
struct Boundary {
    bool begins = false;
    QByteArray name;
};

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t index = 0; index < prefix.size(); ++index) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, and ':' already has that
        // bit, so begin: matches BEGIN:.
        if ((text[index] | 0x20) != (prefix[index] | 0x20))
            return false;
    }
    return true;
}

// Reads a boundary leniently, past a byte order mark, indentation and trailing white space: an
// indented begin:vevent gives begins and VEVENT. BEGIN: without a name, or with a character no
// component name has, is no boundary.
std::optional<Boundary> boundaryOf(std::string_view line) {
    if (line.starts_with("\xEF\xBB\xBF"sv))
        line.remove_prefix(3);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    Boundary boundary;
    if (startsWithIgnoringCase(line, "BEGIN:"sv)) {
        boundary.begins = true;
        line.remove_prefix(6);
    } else if (startsWithIgnoringCase(line, "END:"sv)) {
        line.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    if (line.empty())
        return std::nullopt;
    for (char c : line) {
        if (!isNameCharacter(c))
            return std::nullopt;
    }
    boundary.name = QByteArray(line.data(), static_cast<qsizetype>(line.size())).toUpper();
    return boundary;
}

// Calls visit(line, number) for each line of text, without its line break.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    int number = 0;
    for (size_t position = 0; position < text.size();) {
        size_t newline = text.find('\n', position);
        if (newline == std::string_view::npos)
            newline = text.size();
        std::string_view line = text.substr(position, newline - position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line, ++number);
        position = newline + 1;
    }
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\xEF\xBB\xBF"sv) == std::string_view::npos;
}

// The name a content line starts with, for the log: up to its first ':' or ';', at most 64
// bytes.
QString propertyName(std::string_view line) {
    const std::string_view head = line.substr(0, std::min<size_t>(line.size(), 64));
    return QString::fromUtf8(head.substr(0, head.find_first_of(":;"sv)));
}

// Written anew from the parsed name, so the pieces hold upper-case boundaries with CRLF whatever
// the source had.
QByteArray boundaryLine(const Boundary& boundary) {
    return (boundary.begins ? QByteArrayLiteral("BEGIN:") : QByteArrayLiteral("END:")) +
           boundary.name + QByteArrayLiteral("\r\n");
}

// The state of the split: the calendar being read, the event being read in it and the
// components open in either.
class Splitter {
public:
    explicit Splitter(QStringList& warnings)
        : warnings_(warnings) {}

    void take(std::string_view line, int number) {
        const bool folded = !line.empty() && (line.front() == ' ' || line.front() == '\t');
        // Inside a calendar an indented line continues the property before it, so a description
        // folded just before the words END:VEVENT does not end its event. Outside a calendar there
        // is nothing to continue, and an indented BEGIN:VCALENDAR counts.
        const auto boundary = folded && inCalendar_ ? std::optional<Boundary>() : boundaryOf(line);
        if (!inCalendar_ && boundary && beginsBareComponent(*boundary)) {
            warnings_.append(
                QStringLiteral("calendar components without VCALENDAR read line=%1").arg(number));
            // No return here: the same line is then handled below as the first one inside the new
            // calendar.
            openCalendar();
        }
        if (!inCalendar_) {
            if (boundary && boundary->begins && boundary->name == "VCALENDAR")
                openCalendar();
            else if (!isBlank(line))
                ++ignoredLines_;
            return;
        }
        if (!boundary) {
            takeContent(line, number, folded);
            return;
        }
        flushProperty();
        if (boundary->name == "VCALENDAR") {
            takeCalendarBoundary(*boundary, number);
            return;
        }
        if (boundary->name == "VEVENT" && boundary->begins) {
            if (event_)
                skipEvent(QStringLiteral("a BEGIN:VEVENT inside it"));
            // A component still open here, such as a VTIMEZONE without its END, is closed before
            // the event starts, because later calendar lines go into the same piece.
            closeAll(calendarOpen_, pieces_.back().calendar);
            event_ = boundaryLine(*boundary);
            eventLine_ = number;
            return;
        }
        // Without an open event an END:VEVENT falls through and is dropped as an END of nothing
        // open.
        if (event_ && !boundary->begins && boundary->name == "VEVENT") {
            // Components left open inside the event end with it.
            closeAll(eventOpen_, *event_);
            event_->append(boundaryLine(*boundary));
            pieces_.back().events.append(*event_);
            event_.reset();
            return;
        }
        QList<QByteArray>& open = event_ ? eventOpen_ : calendarOpen_;
        if (boundary->begins)
            open.append(boundary->name);
        else if (!open.contains(boundary->name))
            return; // An END of nothing open.
        else
            while (open.takeLast() != boundary->name) {
            }
        append(boundaryLine(*boundary));
    }

    // Call once, after the last line. The held property is written first, while its event or
    // calendar is still open; then an unfinished event is dropped and an unfinished calendar is
    // closed.
    QList<IcsCalendarPieces> finish() {
        flushProperty();
        if (event_)
            skipEvent(QStringLiteral("no END:VEVENT"));
        if (inCalendar_)
            closeCalendar();
        if (ignoredLines_ > 0)
            warnings_.append(QStringLiteral("calendar text outside VCALENDAR ignored lines=%1")
                                 .arg(ignoredLines_));
        return pieces_;
    }

private:
    // A VEVENT or VTIMEZONE written without a VCALENDAR around it, as some programs write
    // them: it and what follows are read as one calendar.
    static bool beginsBareComponent(const Boundary& boundary) {
        return boundary.begins && (boundary.name == "VEVENT" || boundary.name == "VTIMEZONE");
    }

    // A content line and the folded lines after it: one property, kept or dropped whole.
    struct Property {
        int line = 0;
        QString name;
        QByteArray text;
        bool tooLong = false;
    };

    void takeContent(std::string_view line, int number, bool folded) {
        // A folded line with no property before it, as right after a boundary, starts a property
        // of its own.
        if (!folded || !property_) {
            flushProperty();
            property_ = Property{number, propertyName(line), {}, false};
        }
        // The folded lines after a too long one are swallowed as well; otherwise they would be
        // kept as the tail of a property whose start is gone.
        if (property_->tooLong)
            return;
        // The limit holds for each line as written, not for the joined property: a long
        // description folded into short lines is kept whole. A line of exactly the limit passes.
        if (std::cmp_greater(line.size(), limits::calendarLineBytes)) {
            property_->tooLong = true;
            property_->text.clear();
            return;
        }
        property_->text.append(line.data(), static_cast<qsizetype>(line.size())).append("\r\n");
    }

    // The property goes to whatever is open at this moment, so it must be flushed before event_ or
    // inCalendar_ changes, or it would land in the wrong piece.
    void flushProperty() {
        if (!property_)
            return;
        if (property_->tooLong)
            warnings_.append(QStringLiteral("property skipped line=%1 name=%2 reason=\"a line "
                                            "longer than %3 bytes\"")
                                 .arg(QString::number(property_->line),
                                      DebugLogService::quoted(property_->name),
                                      QString::number(limits::calendarLineBytes)));
        else
            append(property_->text);
        property_.reset();
    }

    void takeCalendarBoundary(const Boundary& boundary, int number) {
        if (event_ && !boundary.begins) {
            warnings_.append(
                QStringLiteral("stray END:VCALENDAR inside an event ignored line=%1").arg(number));
            return;
        }
        // Only a BEGIN:VCALENDAR gets here with an event open. The event cannot run on into the
        // next calendar, so it is dropped, and the current calendar is closed before the new one
        // opens.
        if (event_)
            skipEvent(QStringLiteral("no END:VEVENT"));
        closeCalendar();
        if (boundary.begins)
            openCalendar();
    }

    void openCalendar() {
        inCalendar_ = true;
        pieces_.append({QByteArrayLiteral("BEGIN:VCALENDAR\r\n"), {}});
    }

    // Expects an open calendar with no event open: an event not yet moved into the pieces would
    // outlive its calendar.
    void closeCalendar() {
        closeAll(calendarOpen_, pieces_.back().calendar);
        pieces_.back().calendar.append("END:VCALENDAR\r\n");
        inCalendar_ = false;
    }

    // Ends the components still open (a missing or misspelt END), innermost first.
    static void closeAll(QList<QByteArray>& open, QByteArray& text) {
        // With VTIMEZONE and then DAYLIGHT open, this writes END:DAYLIGHT before END:VTIMEZONE and
        // leaves the list empty.
        while (!open.isEmpty())
            text.append("END:" + open.takeLast() + "\r\n");
    }

    void append(const QByteArray& line) {
        if (event_)
            event_->append(line);
        else
            pieces_.back().calendar.append(line);
    }

    // Nothing of the event has reached pieces_ yet, so resetting event_ removes it whole.
    // eventOpen_ must be cleared too, or the next event would be given ENDs for components it
    // never began.
    void skipEvent(const QString& reason) {
        warnings_.append(
            QStringLiteral("event skipped line=%1 reason=\"%2\"").arg(eventLine_).arg(reason));
        event_.reset();
        eventOpen_.clear();
    }

    QStringList& warnings_;
    // While inCalendar_ is set, the last entry is the calendar being read; the calls to back()
    // rely on that.
    QList<IcsCalendarPieces> pieces_;
    bool inCalendar_ = false;
    // The text of the event so far, set only between its BEGIN and its END or skip; whether it is
    // set decides where lines go.
    std::optional<QByteArray> event_;
    int eventLine_ = 0;
    std::optional<Property> property_;
    // The components open in the calendar outside events, and inside the current event.
    QList<QByteArray> calendarOpen_;
    QList<QByteArray> eventOpen_;
    // Counts lines that are not blank, for one warning at the end instead of one per line.
    int ignoredLines_ = 0;
};

} // namespace

bool IcsCalendarSplitter::isWellFormed(const QByteArray& text) {
    if (text.contains('\0'))
        return false;
    const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
    // Views into text: no copy per line, so that the check costs little beside libical's parse.
    std::vector<std::string_view> open;
    bool wellFormed = true;
    // Kept beside the stack because a VEVENT may be nested deeper: in VEVENT, VALARM, VEVENT the
    // innermost open name is VALARM, yet the second VEVENT is a fault.
    bool inEvent = false;
    forEachLine(view, [&](std::string_view line, int) {
        if (!wellFormed || line.empty())
            return;
        if (std::cmp_greater(line.size(), limits::calendarLineBytes)) {
            wellFormed = false;
            return;
        }
        const bool begins = line.starts_with("BEGIN:"sv);
        if (begins || line.starts_with("END:"sv)) {
            const std::string_view name = line.substr(begins ? 6 : 4);
            if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
                })) {
                wellFormed = false;
            } else if (begins) {
                // At the top level only a VCALENDAR may begin, and inside a calendar no other one
                // may.
                wellFormed = open.empty()
                                 ? name == "VCALENDAR"sv
                                 : name != "VCALENDAR"sv && !(inEvent && name == "VEVENT"sv);
                inEvent = inEvent || name == "VEVENT"sv;
                open.push_back(name);
            } else {
                // An END must name the innermost open component: BEGIN:VALARM followed by
                // END:VEVENT is a fault.
                wellFormed = !open.empty() && open.back() == name;
                if (wellFormed)
                    open.pop_back();
                inEvent = inEvent && name != "VEVENT"sv;
            }
            return;
        }
        // A boundary in another case or indented, or text outside the calendars.
        if (boundaryOf(line) || (open.empty() && !isBlank(line)))
            wellFormed = false;
    });
    // Names left on the stack mean a missing END. Empty text passes, as it has nothing unmatched.
    return wellFormed && open.empty();
}

QList<IcsCalendarPieces> IcsCalendarSplitter::split(const QByteArray& text, QStringList& warnings) {
    // The lines handed to the splitter are views into this copy, so it must stay unchanged during
    // the walk; the splitter copies what it keeps. Dropping NUL bytes leaves the line numbers in
    // the warnings as they were.
    QByteArray clean = text;
    if (const qsizetype nulls = clean.count('\0'); nulls > 0) {
        clean.replace('\0', QByteArray());
        warnings.append(QStringLiteral("calendar text has NUL bytes, dropped count=%1").arg(nulls));
    }
    Splitter splitter(warnings);
    forEachLine(std::string_view(clean.constData(), static_cast<size_t>(clean.size())),
                [&](std::string_view line, int number) { splitter.take(line, number); });
    return splitter.finish();
}

} // namespace tavrin
