#pragma once

#include "monitoring/LinkOpening.h"
#include "monitoring/SchemeHandlerProviding.h"
#include "settings/AppSettings.h"

#include <memory>

namespace tavrin {

// Opens a meeting link where the teacher asked (AppSettings::openMeetingsIn): in the meeting
// service's own application when the desktop has a handler for its scheme and the link is one
// the application takes (MeetingService::appLink), else, and when the application does not
// take it after all, the web link in the browser. Reports the last outcome: a failure only
// when nothing opened the meeting.
class MeetingLinkOpener final : public LinkOpening {
public:
    MeetingLinkOpener(std::shared_ptr<LinkOpening> opener,
                      std::shared_ptr<const SchemeHandlerProviding> handlers,
                      std::shared_ptr<const AppSettings> settings);

    void open(const QUrl& url, Done done) override;

    // The link open() hands on first: the application's link or the web link itself.
    QUrl firstChoice(const QUrl& url) const;

private:
    std::shared_ptr<LinkOpening> opener_;
    std::shared_ptr<const SchemeHandlerProviding> handlers_;
    std::shared_ptr<const AppSettings> settings_;
};

} // namespace tavrin
