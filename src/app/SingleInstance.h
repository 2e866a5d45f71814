#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

namespace tavrin {

// One Tavrin per desktop session: the first start owns the application id's name on the
// session bus and answers org.freedesktop.Application.Activate there; a later start finds the
// name taken and asks the running one to show its panel instead of monitoring twice.
class SingleInstance final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        // This process owns the name and answers activations.
        primary,
        // Another process owns the name.
        secondary,
        // No session bus: nothing to hand over to, so this process runs on its own.
        withoutBus,
    };

    explicit SingleInstance(QObject* parent = nullptr);

    Claim claim();
    // Runs on every activation of the primary instance (a second start).
    void setOnActivate(std::function<void()> onActivate) { onActivate_ = std::move(onActivate); }

    // From a secondary instance: asks the owner of the name to show its panel. Returns the
    // error text, empty when the running instance answered.
    static QString activateRunningInstance();

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

private:
    std::function<void()> onActivate_;
};

} // namespace tavrin
