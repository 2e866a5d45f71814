#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

// Where Join opens a meeting: in the meeting service's own application when the desktop has
// one for its links, else in the browser; or always in the browser.
enum class MeetingOpening { appWhenInstalled, browser };

// "app", "browser": the stored value.
QString rawValue(MeetingOpening opening);
// "The app when installed", "The browser".
QString label(MeetingOpening opening);
std::optional<MeetingOpening> meetingOpeningFromRawValue(const QString& raw);
const QList<MeetingOpening>& allMeetingOpenings();

} // namespace tavrin
