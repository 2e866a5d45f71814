#pragma once

#include "sources/ManualLessonEntry.h"

namespace tavrin::cli {

// Manual lesson entries fixed when the command starts (read from the settings or a file).
class FixedManualLessons final : public ManualLessonProviding {
public:
    explicit FixedManualLessons(QList<ManualLessonEntry> entries)
        : entries_(std::move(entries)) {}

    QList<ManualLessonEntry> manualLessons() const override { return entries_; }

private:
    QList<ManualLessonEntry> entries_;
};

} // namespace tavrin::cli
