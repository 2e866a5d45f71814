#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

namespace tavrin {

// A calendar subscription on 127.0.0.1 for simulated runs: every request gets the calendar, or
// "503 Service Unavailable" while the server is set failing.
class SimulatedSubscriptionServer {
public:
    explicit SimulatedSubscriptionServer(QByteArray calendar);

    QString url() const;
    void setFailing(bool failing) { failing_ = failing; }
    int requests() const { return requests_; }

private:
    void accept();

    QTcpServer server_;
    QByteArray calendar_;
    bool failing_ = false;
    int requests_ = 0;
};

} // namespace tavrin
