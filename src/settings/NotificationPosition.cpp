/*
 * Translates banner positions between the enumeration, the stored text and the label shown to the
 * user. Reading stored text back runs rawValue over the list of positions, so the spellings exist
 * in one place only. Labels are looked up at each call and play no part in that search.
 */
#include "settings/NotificationPosition.h"

#include <QCoreApplication>

namespace tavrin {

// These spellings are what the reverse lookup compares with, so changing one makes text stored
// under the old spelling unrecognised.
QString rawValue(NotificationPosition position) {
    switch (position) {
    case NotificationPosition::center:
        return QStringLiteral("center");
    case NotificationPosition::top:
        return QStringLiteral("top");
    case NotificationPosition::bottom:
        return QStringLiteral("bottom");
    case NotificationPosition::topLeft:
        return QStringLiteral("topLeft");
    case NotificationPosition::topRight:
        return QStringLiteral("topRight");
    case NotificationPosition::bottomLeft:
        return QStringLiteral("bottomLeft");
    case NotificationPosition::bottomRight:
        return QStringLiteral("bottomRight");
    }
    return {};
}

QString label(NotificationPosition position) {
    switch (position) {
    case NotificationPosition::center:
        return QCoreApplication::translate("NotificationPosition", "Center");
    case NotificationPosition::top:
        return QCoreApplication::translate("NotificationPosition", "Top");
    case NotificationPosition::bottom:
        return QCoreApplication::translate("NotificationPosition", "Bottom");
    case NotificationPosition::topLeft:
        return QCoreApplication::translate("NotificationPosition", "Top Left");
    case NotificationPosition::topRight:
        return QCoreApplication::translate("NotificationPosition", "Top Right");
    case NotificationPosition::bottomLeft:
        return QCoreApplication::translate("NotificationPosition", "Bottom Left");
    case NotificationPosition::bottomRight:
        return QCoreApplication::translate("NotificationPosition", "Bottom Right");
    }
    return {};
}

// Compares exactly, without trimming or folding case: "topLeft" gives topLeft, while "topleft" or
// " topLeft" gives nullopt, which leaves the fallback to the caller.
std::optional<NotificationPosition> notificationPositionFromRawValue(const QString& raw) {
    for (NotificationPosition position : allNotificationPositions()) {
        if (rawValue(position) == raw)
            return position;
    }
    return std::nullopt;
}

// A new position must be added here as well as to both switches, or its stored text cannot be read
// back. The list is built on the first call and the reference stays valid afterwards.
const QList<NotificationPosition>& allNotificationPositions() {
    static const QList<NotificationPosition> all{
        NotificationPosition::center,     NotificationPosition::top,
        NotificationPosition::bottom,     NotificationPosition::topLeft,
        NotificationPosition::topRight,   NotificationPosition::bottomLeft,
        NotificationPosition::bottomRight};
    return all;
}

} // namespace tavrin
