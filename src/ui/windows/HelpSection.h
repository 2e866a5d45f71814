#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// One titled part of a help article: its points, in order.
struct HelpSection {
    QString title;
    QStringList points;

    bool operator==(const HelpSection&) const = default;
};

} // namespace tavrin
