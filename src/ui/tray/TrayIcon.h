#pragma once

#include "monitoring/TrayLabelShowing.h"
#include "ui/common/WindowOpening.h"
#include "ui/tray/TrayIconFace.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

namespace tavrin {

class LessonMonitor;

// The bell in the tray: its tooltip is the driver's menuTitle, following every change; the bell
// wears the state's badge (TrayIconFace); while some calendar cannot be read it also wears a
// warning badge and a second line of the tooltip names the calendar (CalendarFailureText's
// line); where the host draws one, the label beside the icon is the driver's menuTitle (none
// while it is only the application's name). Icon, tooltip and label are handed to the tray host
// only when they change. A left (or middle, or
// double) click opens the panel; the context menu offers "Open Tavrin", the panel's commands and
// "Quit Tavrin".
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    static QString openLabel() { return tr("Open Tavrin"); }

    // onOpenPanel receives the icon's screen rectangle, when the tray tells it; label, when
    // given, shows the label beside the icon.
    TrayIcon(LessonMonitor& driver, WindowOpening& windows, std::function<void()> quit,
             std::function<void(std::optional<QRect>)> onOpenPanel,
             std::shared_ptr<TrayLabelShowing> label = {}, QObject* parent = nullptr);

    void show();
    // Registers the icon with the tray host again, for a host that restarted.
    void showAgain();
    bool isVisible() const { return icon_.isVisible(); }
    const QSystemTrayIcon& systemTrayIcon() const { return icon_; }
    const QMenu& contextMenu() const { return menu_; }

    // "bell.fill" drawn at each of the sizes trays ask for, in a light fill with a dark rim so
    // that it stands out on light and on dark panels alike.
    static QIcon bellIcon();
    // The bell with an amber "exclamationmark.triangle.fill" in a dark rim over its lower
    // right corner.
    static QIcon bellWithWarningIcon();
    // The bell with the face's badge over its lower right corner and, with a warning, the
    // warning triangle (over the upper right corner when there is a badge).
    static QIcon drawnIcon(const TrayIconFace& face, bool withWarning);

private:
    void openPanel();
    // The badges, the tooltip and the label for the driver's state and failing calendars.
    void showState(const LessonMonitor& driver);
    // Hands the label to the host again: one that just took the icon has none yet.
    void labelAgain();

    QMenu menu_;
    QSystemTrayIcon icon_;
    std::function<void(std::optional<QRect>)> openPanel_;
    std::shared_ptr<TrayLabelShowing> label_;
    QString labelText_;
    bool shownIcon_ = false;
    TrayIconFace face_;
    bool showsWarning_ = false;
};

} // namespace tavrin
