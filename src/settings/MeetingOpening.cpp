/*
 * Converts the meeting-opening choice to its stored text and its translated label, and reads
 * stored text back by searching the list of choices.
 */
#include "settings/MeetingOpening.h"

#include <QCoreApplication>

namespace tavrin {

QString rawValue(MeetingOpening opening) {
    switch (opening) {
    case MeetingOpening::appWhenInstalled:
        return QStringLiteral("app");
    case MeetingOpening::browser:
        break;
    }
    // Shared by browser and a value outside the enumeration, so the result is never empty.
    return QStringLiteral("browser");
}

QString label(MeetingOpening opening) {
    switch (opening) {
    case MeetingOpening::appWhenInstalled:
        return QCoreApplication::translate("MeetingOpening", "The app when installed");
    case MeetingOpening::browser:
        break;
    }
    return QCoreApplication::translate("MeetingOpening", "The browser");
}

// Trims raw but keeps case significant: " app " gives appWhenInstalled, "App" gives nullopt.
std::optional<MeetingOpening> meetingOpeningFromRawValue(const QString& raw) {
    for (MeetingOpening opening : allMeetingOpenings()) {
        if (rawValue(opening) == raw.trimmed())
            return opening;
    }
    return std::nullopt;
}

const QList<MeetingOpening>& allMeetingOpenings() {
    static const QList<MeetingOpening> all{MeetingOpening::appWhenInstalled,
                                           MeetingOpening::browser};
    return all;
}

} // namespace tavrin
