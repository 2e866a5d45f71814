/*
 * Hands out one live source per listed calendar and passes the registry's events on to it. Sources
 * are held weakly, so a calendar closes when its last user lets go and is made anew on the next
 * request.
 */
#include "platform/calendar/linux/eds/EdsLiveCalendars.h"

#include <algorithm>

namespace tavrin {

EdsLiveCalendars::EdsLiveCalendars(Hooks hooks)
    : hooks_(std::move(hooks))
    , registry_([this](const QString& line) { hooks_.log(line, false); }) {
    QObject::connect(&registry_, &EdsCalendarRegistry::settledChanged, &registry_, [this] {
        if (hooks_.settled)
            hooks_.settled();
    });
    // The sources get their new names and source objects before the owner is told, so a read
    // prompted by the notice already sees them.
    QObject::connect(&registry_, &EdsCalendarRegistry::calendarsChanged, &registry_, [this] {
        describeAgain();
        notify();
    });
    QObject::connect(&registry_, &EdsCalendarRegistry::reconnected, &registry_,
                     [this] { reconnect(); });
}

std::shared_ptr<IcsSource> EdsLiveCalendars::sourceFor(const QString& uid) {
    // An unknown UID and an expired entry both give null here and fall through to making a new
    // source.
    if (auto kept = sources_.value(uid).lock())
        return kept;
    ESource* source = registry_.source(uid);
    const QList<EdsCalendarInfo>& listed = registry_.calendars();
    const auto info = std::find_if(listed.cbegin(), listed.cend(),
                                   [&](const EdsCalendarInfo& each) { return each.uid == uid; });
    // A calendar needs both its source object and its listed description; with either missing, the
    // caller gets null.
    if (!source || info == listed.cend())
        return nullptr;
    auto calendar =
        std::make_shared<EdsCalendarSource>(source, *info, hooks_.log, [this] { notify(); });
    // Replaces the expired entry of an earlier source, if there was one.
    sources_.insert(uid, calendar);
    return calendar;
}

void EdsLiveCalendars::describeAgain() {
    // Goes by the registry's list, so a source whose calendar is no longer listed keeps its last
    // description.
    for (const EdsCalendarInfo& info : registry_.calendars()) {
        if (const auto calendar = sources_.value(info.uid).lock())
            calendar->update(registry_.source(info.uid), info);
    }
}

void EdsLiveCalendars::reconnect() {
    for (const auto& weak : std::as_const(sources_)) {
        if (const auto calendar = weak.lock())
            calendar->reconnect();
    }
}

void EdsLiveCalendars::notify() const {
    if (hooks_.changed)
        hooks_.changed();
}

} // namespace tavrin
