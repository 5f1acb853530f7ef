// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/TcpRelay.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <list>

namespace cv::test {

namespace {

// The codes of the protocol's untyped requests before the start-up message.
constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

quint32 be32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

// Whether a frontend message (its type and body) runs the text COMMIT: a Parse of the unnamed or a
// named statement, or a simple Query.
bool isCommit(char type, const QByteArray& body) {
    if (type == 'Q')
        return body == QByteArrayLiteral("COMMIT") + '\0';
    if (type != 'P')
        return false;
    const qsizetype name = body.indexOf('\0');
    if (name < 0)
        return false;
    const qsizetype end = body.indexOf('\0', name + 1);
    return end > name && body.mid(name + 1, end - name - 1) == "COMMIT";
}

} // namespace

class TcpRelay::Worker : public QObject {
public:
    Worker(QString host, int port, std::atomic<bool>& cutDone)
        : m_host(std::move(host))
        , m_port(port)
        , m_cutDone(cutDone) {}

    int listen() {
        m_listener = new QTcpServer(this);
        connect(m_listener, &QTcpServer::newConnection, this, [this] { accept(); });
        return m_listener->listen(QHostAddress::LocalHost, 0) ? m_listener->serverPort() : 0;
    }
    void arm(Cut cut, std::function<void()> whilePartitioned) {
        m_armed = true;
        m_cut = cut;
        m_carrier = nullptr;
        m_whilePartitioned = std::move(whilePartitioned);
    }

private:
    struct Link {
        QPointer<QTcpSocket> client, server;
        QByteArray toServer; // what the program sent before the server's end was connected
        // The program's stream: bytes of a message not complete yet, and the requests before the
        // start-up message that the server answers with one byte each.
        QByteArray front;
        // While a partition is armed: what the program sent of a round trip not complete yet, and
        // where a COMMIT begins in it.
        QByteArray pending;
        qsizetype pendingCommit = -1;
        bool started = false;
        int negotiations = 0;
        // The server's stream.
        QByteArray back;
        int answered = 0;
        enum class State { Open, DroppingAnswers, Held, Closed } state = State::Open;
    };

    void accept() {
        while (QTcpSocket* client = m_listener->nextPendingConnection()) {
            m_links.emplace_back();
            Link* link = &m_links.back();
            link->client = client;
            link->server = new QTcpSocket(this);
            connect(link->server, &QTcpSocket::connected, this,
                    [link] { link->server->write(std::exchange(link->toServer, {})); });
            connect(client, &QTcpSocket::readyRead, this, [this, link] { fromProgram(*link); });
            connect(link->server, &QTcpSocket::readyRead, this, [this, link] { fromServer(*link); });
            connect(client, &QTcpSocket::disconnected, this, [link] {
                if (link->state != Link::State::Held && link->server)
                    link->server->disconnectFromHost();
            });
            connect(link->server, &QTcpSocket::disconnected, this, [link] {
                if (link->state != Link::State::Held && link->client)
                    link->client->disconnectFromHost();
            });
            link->server->connectToHost(m_host, quint16(m_port));
        }
    }

    void toServer(Link& link, const QByteArray& bytes) {
        if (bytes.isEmpty() || !link.server)
            return;
        if (link.server->state() == QAbstractSocket::ConnectedState)
            link.server->write(bytes);
        else
            link.toServer += bytes;
    }

    // Reads the program's messages; gives where in `data` a COMMIT begins (0 when it began before
    // it), or -1, and in `end` where its messages end (after its Execute, or its simple Query).
    qsizetype commitIn(Link& link, const QByteArray& data, qsizetype* end = nullptr,
                       qsizetype* roundTripEnd = nullptr) {
        const qsizetype carried = link.front.size();
        QByteArray buffer = link.front + data;
        qsizetype at = 0;
        qsizetype found = -1;
        bool executing = false;
        for (;;) {
            if (!link.started) {
                if (buffer.size() - at < 8 || buffer.size() - at < qsizetype(be32(buffer, at)))
                    break;
                const quint32 length = be32(buffer, at);
                const quint32 code = be32(buffer, at + 4);
                if (code == kSslRequest || code == kGssRequest)
                    ++link.negotiations;
                else
                    link.started = true;
                at += qMax<qsizetype>(8, length);
                continue;
            }
            if (buffer.size() - at < 5)
                break;
            const qsizetype length = qsizetype(be32(buffer, at + 1));
            if (buffer.size() - at < 1 + length)
                break;
            const char type = buffer[at];
            if (found < 0 && isCommit(type, buffer.mid(at + 5, length - 4))) {
                found = qMax<qsizetype>(0, at - carried);
                executing = type == 'P';
                if (!executing && end)
                    *end = at + 1 + length - carried;
            } else if (executing && type == 'E') {
                executing = false;
                if (end)
                    *end = at + 1 + length - carried;
            }
            // A Sync or a simple Query ends what the program sends before it waits for the answers.
            if (roundTripEnd && (type == 'S' || type == 'Q'))
                *roundTripEnd = at + 1 + length - carried;
            at += 1 + length;
        }
        link.front = buffer.mid(at);
        return found;
    }

    // Reads the server's messages; gives whether one of them ended a round trip (ReadyForQuery).
    bool roundTripEndsIn(Link& link, const QByteArray& data) {
        link.back += data;
        qsizetype at = 0;
        bool ended = false;
        while (link.answered < link.negotiations && at < link.back.size()) {
            ++link.answered;
            ++at;
        }
        while (link.back.size() - at >= 5) {
            const qsizetype length = qsizetype(be32(link.back, at + 1));
            if (link.back.size() - at < 1 + length)
                break;
            ended = ended || link.back[at] == 'Z';
            at += 1 + length;
        }
        link.back.remove(0, at);
        return ended;
    }

    void fromProgram(Link& link) {
        const QByteArray data = link.client->readAll();
        switch (link.state) {
        case Link::State::Held:
        case Link::State::Closed:
            return;
        case Link::State::DroppingAnswers:
            toServer(link, data);
            return;
        case Link::State::Open:
            break;
        }
        qsizetype commitEnd = data.size();
        qsizetype roundTripEnd = -1;
        const qsizetype commit = commitIn(link, data, &commitEnd, &roundTripEnd);
        if (m_armed && m_cut == Cut::PartitionBeforeCommit) {
            // Whole round trips: the one that carries the COMMIT never reaches the server, which
            // stands between two round trips of the session as a network's silence leaves it.
            const qsizetype base = link.pending.size();
            link.pending += data;
            if (commit >= 0 && link.pendingCommit < 0)
                link.pendingCommit = base + commit;
            if (roundTripEnd < 0)
                return;
            const qsizetype ends = base + roundTripEnd;
            if (link.pendingCommit < 0 || link.pendingCommit >= ends) {
                toServer(link, link.pending.left(ends));
                link.pending.remove(0, ends);
                if (link.pendingCommit >= 0)
                    link.pendingCommit -= ends;
                return;
            }
        } else if (commit < 0 || !m_armed) {
            toServer(link, data);
            return;
        }
        m_armed = false;
        switch (m_cut) {
        case Cut::SilentlyWhenTold:
            if (m_whilePartitioned)
                std::exchange(m_whilePartitioned, {})();
            toServer(link, data);
            m_carrier = &link;
            return;
        case Cut::BeforeCommit:
            toServer(link, data.left(commit));
            if (link.server)
                link.server->flush();
            close(link);
            m_cutDone = true;
            return;
        case Cut::AfterCommit:
            toServer(link, data);
            link.state = Link::State::DroppingAnswers;
            return;
        case Cut::AfterCommitAlone:
            toServer(link, data.left(commitEnd));
            // The server runs what it received before it reads the end of the link.
            link.state = Link::State::Closed;
            if (link.client)
                link.client->abort();
            if (link.server)
                link.server->disconnectFromHost();
            m_cutDone = true;
            return;
        case Cut::PartitionBeforeCommit:
            // Nothing of the round trip that carries it: the server waits for the next one.
            link.state = Link::State::Held;
            m_cutDone = true;
            QTimer::singleShot(0, this, [this, &link] {
                if (m_whilePartitioned)
                    std::exchange(m_whilePartitioned, {})();
                // The program's end learns of the loss, as once its keepalive has given up.
                if (link.client)
                    link.client->abort();
            });
            return;
        }
    }

    void fromServer(Link& link) {
        const QByteArray data = link.server->readAll();
        switch (link.state) {
        case Link::State::Held:
        case Link::State::Closed:
            return;
        case Link::State::DroppingAnswers:
            if (roundTripEndsIn(link, data)) {
                close(link);
                m_cutDone = true;
            }
            return;
        case Link::State::Open:
            roundTripEndsIn(link, data);
            if (link.client)
                link.client->write(data);
            return;
        }
    }

public:
    bool drop() {
        Link* link = std::exchange(m_carrier, nullptr);
        if (!link || link->state != Link::State::Open)
            return false;
        // A network goes silent after the packets already on their way: what the server sent before
        // the drop (read or not yet read by the relay) still reaches the program.
        if (link->server) {
            if (link->server->bytesAvailable() == 0)
                link->server->waitForReadyRead(100);
            if (link->server->bytesAvailable() > 0)
                fromServer(*link);
        }
        if (link->client) {
            link->client->flush();
            link->client->waitForBytesWritten(100);
        }
        link->state = Link::State::Held;
        if (link->client)
            link->client->abort();
        m_cutDone = true;
        return true;
    }

private:
    void close(Link& link) {
        link.state = Link::State::Closed;
        if (link.client)
            link.client->abort();
        if (link.server)
            link.server->abort();
    }

    QString m_host;
    int m_port;
    std::atomic<bool>& m_cutDone;
    QTcpServer* m_listener = nullptr;
    std::list<Link> m_links;
    bool m_armed = false;
    Cut m_cut = Cut::BeforeCommit;
    std::function<void()> m_whilePartitioned;
    // The link that carried the COMMIT of a cut to come when told.
    Link* m_carrier = nullptr;
};

TcpRelay::TcpRelay(const QString& host, int port)
    : m_thread(std::make_unique<QThread>()) {
    m_worker = new Worker(host, port, m_cutDone);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

TcpRelay::~TcpRelay() {
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString TcpRelay::serverName() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool TcpRelay::dropTheLink() {
    bool dropped = false;
    QMetaObject::invokeMethod(
        m_worker, [this, &dropped] { dropped = m_worker->drop(); }, Qt::BlockingQueuedConnection);
    return dropped;
}

void TcpRelay::cutAtNextCommit(Cut cut, std::function<void()> whilePartitioned) {
    m_cutDone = false;
    QMetaObject::invokeMethod(
        m_worker,
        [this, cut, f = std::move(whilePartitioned)]() mutable { m_worker->arm(cut, std::move(f)); },
        Qt::BlockingQueuedConnection);
}

} // namespace cv::test
