#pragma once

#include "monitoring/TrayLabelShowing.h"

#include <QString>

namespace tavrin {

// The label of this process's StatusNotifierItems, as the Ayatana extension of the protocol
// has it: the properties XAyatanaLabel and XAyatanaLabelGuide (the same text) of the
// org.kde.StatusNotifierItem interface, announced by the signal XAyatanaNewLabel(label, guide).
// Qt exports its items without them: each item gets a StatusNotifierItemWithLabel. Qt names an
// item's connection after the item's bus name, org.kde.StatusNotifierItem-PID-N, which is how
// the items are found. Without an item (no StatusNotifierItem host, or an XEmbed tray) it does
// nothing.
class StatusNotifierLabel final : public TrayLabelShowing {
public:
    static inline const QString interfaceName = QStringLiteral("org.kde.StatusNotifierItem");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    // How many items of this process are looked for.
    static constexpr int itemsLookedFor = 64;

    void showLabel(const QString& label) override;

    // The items' connections found now, by name.
    static QStringList itemConnections();
};

} // namespace tavrin
