#pragma once
// A loopback door in front of one of the test mail servers: open, it passes
// every connection through; shut, it cuts the connections it holds and
// refuses new ones, as a server that went down. It opens again on the same
// port. It can also cut the connections it holds the moment the client next
// speaks on them, as a client finds an idle connection the server dropped:
// open until used. It runs on the window thread, which the program keeps
// answering while its mail thread works.

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

namespace ShellTesting {

class ServerDoor : public QObject {
public:
    explicit ServerDoor(quint16 serverPort) : serverPort_(serverPort)
    {
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = listener_.nextPendingConnection())
                Pass(client);
        });
    }
    ~ServerDoor() override { Shut(); }

    bool Open()
    {
        if (!listener_.listen(QHostAddress::LocalHost, port_))
            return false;
        port_ = listener_.serverPort();
        return true;
    }
    void Shut()
    {
        listener_.close();
        for (const QPointer<QTcpSocket>& socket : sockets_)
            if (socket)
                socket->abort();
        sockets_.clear();
    }
    // The connections held now end as soon as their client sends anything;
    // new ones pass as before.
    void CutWhenNextUsed()
    {
        for (const QPointer<QTcpSocket>& socket : sockets_)
            if (socket && socket->parent() == &listener_)
                socket->setProperty(CutWhenUsed, true);
    }
    quint16 Port() const { return port_; }

private:
    void Pass(QTcpSocket* client)
    {
        auto* server = new QTcpSocket(client);
        sockets_.emplace_back(client);
        sockets_.emplace_back(server);
        auto forward = [client, server] {
            if (client->property(CutWhenUsed).toBool()) {
                server->abort();
                client->abort();
                return;
            }
            if (server->state() == QAbstractSocket::ConnectedState)
                server->write(client->readAll());
        };
        connect(server, &QTcpSocket::connected, client, forward);
        connect(client, &QTcpSocket::readyRead, client, forward);
        connect(server, &QTcpSocket::readyRead, client,
                [client, server] { client->write(server->readAll()); });
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::errorOccurred, client, &QTcpSocket::abort);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        server->connectToHost(QHostAddress::LocalHost, serverPort_);
    }

    static constexpr const char* CutWhenUsed = "cutWhenUsed";

    QTcpServer listener_;
    quint16 serverPort_;
    quint16 port_ = 0;
    std::vector<QPointer<QTcpSocket>> sockets_;
};

} // namespace ShellTesting
