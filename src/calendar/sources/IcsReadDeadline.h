#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

namespace tavrin {

// How long a load waits for one calendar's read. It passes once: after its time on the wall
// clock, or when pass() is called (a test that decides the moment itself).
class IcsReadDeadline final : public QObject {
    Q_OBJECT

public:
    // Passes `after` from now; with none, only pass() makes it pass.
    explicit IcsReadDeadline(std::optional<std::chrono::milliseconds> after = std::nullopt,
                             QObject* parent = nullptr);

    bool hasPassed() const { return passed_; }
    // Passes now, unless it has passed already.
    void pass();

signals:
    void passed();

private:
    QTimer timer_;
    bool passed_ = false;
};

} // namespace tavrin
