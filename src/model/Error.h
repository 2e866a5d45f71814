#pragma once

#include <QString>

namespace tavrin {

// The error of an operation that fails: a kind for callers that branch on it and the
// user-facing description.
class Error {
public:
    // noCalendar: there is no calendar to read at all (none listed, none found).
    enum class Kind { generic, dataCorrupted, noCalendar, notification };

    Error() = default;
    explicit Error(QString description, Kind kind = Kind::generic)
        : kind_(kind)
        , description_(std::move(description)) {}

    Kind kind() const { return kind_; }
    const QString& localizedDescription() const { return description_; }
    bool operator==(const Error&) const = default;

private:
    Kind kind_ = Kind::generic;
    QString description_;
};

} // namespace tavrin
