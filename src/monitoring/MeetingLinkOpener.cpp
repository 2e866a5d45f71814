/*
 * Picks the link to try first, the application's or the web one, and hands it to the wrapped
 * opener, going back to the web link when the application's link fails.
 */
#include "monitoring/MeetingLinkOpener.h"

#include "model/MeetingService.h"

namespace tavrin {

MeetingLinkOpener::MeetingLinkOpener(std::shared_ptr<LinkOpening> opener,
                                     std::shared_ptr<const SchemeHandlerProviding> handlers,
                                     std::shared_ptr<const AppSettings> settings)
    : opener_(std::move(opener))
    , handlers_(std::move(handlers))
    , settings_(std::move(settings)) {}

QUrl MeetingLinkOpener::firstChoice(const QUrl& url) const {
    // Without a handler lookup no application can be confirmed, so the web link stands. Absent
    // settings do not rule the application out.
    if (!handlers_ || (settings_ && settings_->openMeetingsIn() == MeetingOpening::browser))
        return url;
    const auto app = MeetingService::appLink(url);
    if (!app || !handlers_->hasHandler(app->scheme()))
        return url;
    return *app;
}

void MeetingLinkOpener::open(const QUrl& url, Done done) {
    const QUrl first = firstChoice(url);
    if (first == url) {
        opener_->open(url, std::move(done));
        return;
    }
    // The opener may answer after this object is gone; the callback keeps what it needs.
    opener_->open(first, [opener = opener_, url, done = std::move(done)](const Result& result) {
        if (result) {
            if (done)
                done(result);
            return;
        }
        // The application's failure is not passed on; done hears the web link's outcome instead.
        opener->open(url, done);
    });
}

} // namespace tavrin
