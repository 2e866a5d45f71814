#pragma once

#include "model/Lesson.h"
#include "sources/CalendarLessonEvent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

// Decides which calendar events are lessons, on which platform, with which student and for how
// long. A pure function of its input: no clock, no log, no platform calls. The decision for an
// event depends only on its texts and its length, so it is remembered: an event seen at the
// previous reload is not decided again (only its lesson gets a fresh id and its start), however
// many events the day holds.
class CalendarLessonParser {
public:
    // The verdict on one event: the lesson it makes, if any, and a short reason in plain
    // English ("blocker word \"lunch\" in the title", "Zoom lesson: \"zoom\" found", ...).
    struct Verdict {
        std::optional<Lesson> lesson;
        QString reason;
    };

    explicit CalendarLessonParser(QHash<TeachingPlatform, PlatformProfile> platformProfiles);

    // The decision on one event, with its reason, also for explaining to the teacher why an
    // event is or is not a lesson. Each lesson gets a fresh random id.
    Verdict explain(const CalendarLessonEvent& event) const;
    // Begins the explanations of one reading of the calendar: the decisions remembered are those
    // of this reading and the one before, so memory follows the size of a day.
    void startReading() const;

    // Stable sort by start time: lessons starting together keep their order.
    static QList<Lesson> sortedByStart(QList<Lesson> lessons);

    const QHash<TeachingPlatform, PlatformProfile>& platformProfiles() const {
        return platformProfiles_;
    }

private:
    // What a decision depends on.
    struct DecisionKey {
        QString title;
        std::optional<QString> location;
        std::optional<QString> notes;
        std::optional<QUrl> url;
        QList<QUrl> meetingLinks;
        double length = 0;

        bool operator==(const DecisionKey&) const = default;
        friend size_t qHash(const DecisionKey& key, size_t seed) {
            return qHashMulti(seed, key.title, key.location.value_or(QString()),
                              key.notes.value_or(QString()), key.url.value_or(QUrl()),
                              key.meetingLinks, key.length);
        }
    };

    Verdict decide(const CalendarLessonEvent& event) const;
    // The event with its title cut to limits::titleCharacters: only the start of a title
    // decides, so a title of a megabyte costs no more than a short one.
    static CalendarLessonEvent withBoundedTitle(const CalendarLessonEvent& event);

    QHash<TeachingPlatform, PlatformProfile> platformProfiles_;
    struct Remembered {
        Verdict verdict;
        // The last reading that used it.
        quint64 reading = 0;
    };

    // The decisions used by the current reading or the one before it.
    mutable QHash<DecisionKey, Remembered> decisions_;
    mutable quint64 reading_ = 0;
};

} // namespace tavrin
