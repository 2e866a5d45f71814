#pragma once

#include "diagnostics/DebugLogService.h"
#include "model/DateProviding.h"
#include "ui/tray/BellPanel.h"
#include "ui/tray/TrayIcon.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class LessonMonitor;

// How the teacher reaches Tavrin: the bell in the tray where a tray host runs, otherwise the
// bell panel as an ordinary window. It looks again every few seconds, on the driver's tick so
// that the process wakes no more often than that, so a tray that appears later is used (and one
// that goes away is replaced by the window), and logs the way it took.
// The tray icon is created only once a host runs: Qt picks the tray protocol for the whole
// process when the first icon is made, so an icon made before a StatusNotifierItem host came
// would never reach it.
class TrayOrWindow final : public QObject {
    Q_OBJECT

public:
    // How many of the driver's ticks (one a second) pass between two looks.
    static constexpr int trayCheckTicks = 2;

    // The kind of tray host running ("StatusNotifierItem", "XEmbed"), or nothing without one.
    // Called on the GUI thread: it must return at once.
    using TrayHostProbe = std::function<std::optional<QString>()>;

    // windows and quit: what the context menu's commands act on; trayLabel, when given, shows
    // the label beside the tray icon.
    TrayOrWindow(LessonMonitor& driver, std::unique_ptr<QWidget> panelContent,
                 WindowOpening& windows, std::function<void()> quit, TrayHostProbe trayHost,
                 std::shared_ptr<DebugLogService> logger,
                 std::shared_ptr<const DateProviding> clock,
                 std::shared_ptr<TrayLabelShowing> trayLabel = {}, QObject* parent = nullptr);

    // Takes the tray or the window, once launching has finished; later calls do nothing.
    void start();
    // Opens the panel the way Tavrin is reached now, beside the tray icon or as the window, or
    // brings the open panel to the front.
    void showPanel();
    // Opens the panel as a popup beside this icon rectangle, or at the pointer without one.
    void openPanelAt(std::optional<QRect> icon);

    // What the check every trayCheckTicks runs, and what a tray host that appears calls:
    // takes a tray that appeared, or the window when the tray went away. Nothing before start().
    void checkTray();

    // For a tray host that restarted: the icon registers with it again.
    void trayHostRestarted();

    bool usesTray() const { return usesTray_; }
    BellPanel& panel() { return *panel_; }
    // Null until a tray host was found.
    TrayIcon* trayIcon() { return trayIcon_.get(); }

private:
    void useTray(const QString& host);
    void useWindow(const QString& reason);
    void log(const QString& message);

    std::unique_ptr<BellPanel> panel_;
    std::function<std::unique_ptr<TrayIcon>()> makeTrayIcon_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::shared_ptr<DebugLogService> logger_;
    std::shared_ptr<const DateProviding> clock_;
    TrayHostProbe trayHost_;
    int ticksSinceTrayCheck_ = 0;
    bool started_ = false;
    bool usesTray_ = false;
};

} // namespace tavrin
