#pragma once

#include "model/TeachingPlatform.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace tavrin {

// A video meeting service whose links Tavrin knows: its name, the teaching platform whose
// meetings it holds, and the link scheme of its desktop application. The services and their
// hosts and paths are one table (MeetingService.cpp).
struct MeetingService {
    // Which hosts count: the usual ones, or also rooms on a host of the teacher's own server
    // (a self-hosted Jitsi), which only an event's own link names with enough certainty.
    enum class Hosts { usual, includingSelfHosted };

    // "Zoom", "Webex", "Jitsi": the name shown beside a Join button.
    QString name;
    // The lesson platform whose meetings run on the service; onlineLesson for the others.
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    // The scheme its desktop application registers ("zoommtg", "msteams"); empty when Tavrin
    // does not open its meetings there.
    QString appScheme;

    bool operator==(const MeetingService&) const = default;

    // The service a web link leads to, when it is one of the table's hosts (or a subdomain of
    // one) on one of its meeting paths; a look-alike host (zoom.us.example.com) is none.
    static std::optional<MeetingService> of(const QUrl& url, Hosts hosts = Hosts::usual);

    // Whether the host is one of the platform's own meeting hosts or a subdomain of one.
    static bool isPlatformHost(const QString& host, TeachingPlatform platform);

    // The same meeting as a link of the service's desktop application, when the web link is one
    // the application can open (a Zoom meeting by its number, a Teams meeting by its path).
    static std::optional<QUrl> appLink(const QUrl& url);
};

} // namespace tavrin
