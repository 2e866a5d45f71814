#pragma once

#include "monitoring/GlobalShortcutRegistering.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <chrono>
#include <expected>
#include <memory>
#include <optional>

class QTimer;

namespace tavrin {

// A global shortcut through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts; KDE Plasma offers it): one session, in which the
// keys are bound as the shortcut "join-next-lesson" again at each change, and whose Activated
// signal is a press. Where the portal does not offer the interface (its version property does
// not answer), every shortcut goes to the fallback (an X11 key grab, or none with its reason);
// where it does but refuses the keys or does not answer in time, those keys go to the fallback
// and, when it cannot take them either, the portal's reason is told. Every call is
// asynchronous, each with a deadline; the portal may show a dialog of its own while it binds.
class PortalGlobalShortcut final : public QObject, public GlobalShortcutRegistering {
    Q_OBJECT

public:
    struct Deadlines {
        // For a method's reply, and for the version property.
        std::chrono::milliseconds reply{10000};
        // For a request's Response signal (the desktop may ask the teacher first).
        std::chrono::milliseconds response{60000};
    };

    PortalGlobalShortcut(QDBusConnection bus, std::unique_ptr<GlobalShortcutRegistering> fallback,
                         Deadlines deadlines, QObject* parent = nullptr);
    PortalGlobalShortcut(QDBusConnection bus, std::unique_ptr<GlobalShortcutRegistering> fallback,
                         QObject* parent = nullptr)
        : PortalGlobalShortcut(std::move(bus), std::move(fallback), Deadlines{}, parent) {}
    ~PortalGlobalShortcut() override;

    void setShortcut(const QString& keys, std::function<void()> pressed, Settled settled) override;

    // The keys ("Ctrl+Alt+J") in the portal's trigger form ("CTRL+ALT+j"),
    // or why they cannot be a shortcut.
    static std::expected<QString, QString> xdgTrigger(const QString& keys);

private slots:
    void responded(const QDBusMessage& message);
    void activated(const QDBusMessage& message);

private:
    enum class Portal { unknown, asking, notOffered, offered, creatingSession, ready };
    struct Wanted {
        QString keys;
        std::function<void()> pressed;
        Settled settled;
    };
    struct Waiting {
        std::function<void(std::expected<QVariantMap, QString>)> answered;
        QTimer* deadline = nullptr;
        QStringList paths;
    };
    using Answer = std::expected<QVariantMap, QString>;

    void advance();
    void askVersion();
    void createSession();
    void bind(Wanted wanted);
    void closeSession();
    // Calls a method that answers through a Request object (its Response signal).
    void request(const QString& method, QVariantList arguments, const QString& token,
                 std::function<void(Answer)> answered);
    void finish(int id, Answer answer);
    void listen(int id, const QString& path);
    void toFallback(Wanted wanted, const QString& portalReason);
    void releaseFallback();
    QString newToken();

    QDBusConnection bus_;
    std::unique_ptr<GlobalShortcutRegistering> fallback_;
    Deadlines deadlines_;
    Portal portal_ = Portal::unknown;
    std::optional<Wanted> wanted_;
    bool binding_ = false;
    QString session_;
    std::function<void()> pressed_;
    QHash<int, Waiting> waiting_;
    QHash<QString, int> waitingByPath_;
    int nextId_ = 0;
    int tokens_ = 0;
};

} // namespace tavrin
