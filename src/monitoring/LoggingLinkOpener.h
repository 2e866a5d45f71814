#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "monitoring/LinkOpening.h"

#include <memory>

namespace tavrin {

// Opens links with another opener and logs each outcome once it is known: "<label> opened
// <target>" when a handler took the link, "link open failed <target> reason=..." when none
// did. The target names a web link by its host only (a meeting link may carry a password), a
// local file by its path, anything else by its address without query.
class LoggingLinkOpener final : public LinkOpening {
public:
    // The labels of a lesson's meeting link and of any other link.
    static inline const QString joinLinkLabel = QStringLiteral("join link");
    static inline const QString linkLabel = QStringLiteral("link");

    LoggingLinkOpener(std::shared_ptr<LinkOpening> opener, std::shared_ptr<DebugLogService> logger,
                      std::shared_ptr<const DateProviding> clock, QString label);

    void open(const QUrl& url, Done done) override;

    // "host=zoom.us", "path=\"/home/anna/manual.pdf\"", "url=\"mailto:help@example.com\"".
    static QString target(const QUrl& url);

private:
    std::shared_ptr<LinkOpening> opener_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> clock_;
    QString label_;
};

} // namespace tavrin
