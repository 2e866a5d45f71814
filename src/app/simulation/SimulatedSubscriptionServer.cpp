/*
 * Answers HTTP requests on the loopback interface with one fixed calendar. The constructor starts
 * listening, url() gives the address to subscribe to, and each connection is served from signals.
 * A client in the same thread therefore gets its answer only while that thread's event loop runs.
 */
#include "app/simulation/SimulatedSubscriptionServer.h"

#include <QTcpSocket>

namespace tavrin {

SimulatedSubscriptionServer::SimulatedSubscriptionServer(QByteArray calendar)
    : calendar_(std::move(calendar)) {
    // Without a port argument the system picks a free one, so url() has to ask the server for it.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

QString SimulatedSubscriptionServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1/lessons.ics").arg(server_.serverPort());
}

void SimulatedSubscriptionServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(&server_);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // peek() leaves the bytes in the buffer, so a request that arrives in pieces is tested
            // again from its start on the next readyRead.
            if (!socket->peek(65536).contains("\r\n\r\n"))
                return; // the request is not complete yet
            socket->readAll();
            ++requests_;
            const QByteArray status = failing_ ? "503 Service Unavailable" : "200 OK";
            const QByteArray body = failing_ ? QByteArray() : calendar_;
            socket->write("HTTP/1.1 " + status +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nContent-Type: text/calendar\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the written bytes have gone out; the disconnected signal then
            // deletes the socket.
            socket->disconnectFromHost();
        });
    }
}

} // namespace tavrin
