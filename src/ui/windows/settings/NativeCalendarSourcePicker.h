#pragma once

#include "ui/windows/settings/CalendarSourcePicking.h"

namespace tavrin {

// The desktop's own file and folder dialogs, and the subscription dialog.
class NativeCalendarSourcePicker final : public CalendarSourcePicking {
public:
    std::optional<QString> pickCalendarFile(QWidget* parent) override;
    std::optional<QString> pickCalendarFolder(QWidget* parent) override;
    std::optional<QString> askSubscriptionAddress(QWidget* parent) override;
};

} // namespace tavrin
