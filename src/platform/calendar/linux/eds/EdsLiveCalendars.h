#pragma once

#include "platform/calendar/linux/EdsCalendars.h"
#include "platform/calendar/linux/eds/EdsCalendarRegistry.h"
#include "platform/calendar/linux/eds/EdsCalendarSource.h"

#include <QHash>

namespace tavrin {

// EDS's calendars as the module gives them: the registry's list, and one EdsCalendarSource per
// calendar read, kept while the store holds it, described again when the registry describes
// it again and connected again when the registry or the calendar factory comes back.
class EdsLiveCalendars final : public EdsCalendars {
public:
    explicit EdsLiveCalendars(Hooks hooks);

    bool isSettled() const override { return registry_.isSettled(); }
    bool isKnown() const override { return registry_.isKnown(); }
    const QList<EdsCalendarInfo>& calendars() const override { return registry_.calendars(); }
    std::shared_ptr<IcsSource> sourceFor(const QString& uid) override;

private:
    void describeAgain();
    void reconnect();
    void notify() const;

    Hooks hooks_;
    EdsCalendarRegistry registry_;
    QHash<QString, std::weak_ptr<EdsCalendarSource>> sources_;
};

} // namespace tavrin
