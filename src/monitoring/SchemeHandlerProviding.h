#pragma once

#include <QString>

namespace tavrin {

// What the desktop's database of link handlers says about a link scheme: whether some
// installed application takes links of it ("zoommtg", "msteams").
class SchemeHandlerProviding {
public:
    virtual ~SchemeHandlerProviding() = default;
    virtual bool hasHandler(const QString& scheme) const = 0;
};

} // namespace tavrin
