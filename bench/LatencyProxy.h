// SPDX-License-Identifier: LicenseRef-Corvantis
// A small TCP relay in front of a benchmark's cluster that makes it a server across a network: it
// listens on a port of the loopback interface, and for every connection the program opens to it, it
// opens one to the cluster's socket and passes the bytes on in both directions, each after a delay
// (0.5 ms by default, so that a round trip costs 1 ms more, as on an office network). The server sees
// its own socket's peer, so logins work as they do on the cluster itself. The relay also counts the
// round trips the program asks for on the wire, from the protocol messages it sends (roundTrips):
// the program's own count is not the figure's only witness.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace cv::bench {

class LatencyProxy {
public:
    using Clock = std::chrono::steady_clock;

    // `socketPath`: the cluster's Unix socket (<folder>/.s.PGSQL.<port>).
    LatencyProxy(QString socketPath, std::chrono::microseconds delay = std::chrono::microseconds(500))
        : m_socketPath(std::move(socketPath))
        , m_delay(delay) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t length = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 64) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            throw std::runtime_error("the latency relay cannot listen");
        m_port = ntohs(a.sin_port);
        m_accepting = std::thread([this] { accept(); });
    }
    ~LatencyProxy() {
        m_stop = true;
        m_accepting.join();
        for (auto& link : m_links)
            link->stop();
        ::close(m_listen);
    }
    LatencyProxy(const LatencyProxy&) = delete;
    LatencyProxy& operator=(const LatencyProxy&) = delete;

    // The round trips of every connection through the relay so far: each simple query, each sync
    // (the end of a statement of the extended protocol, or of a pipeline), and each end of a COPY's
    // data, after which the client waits for the server's answer.
    qint64 roundTrips() const { return m_roundTrips.load(); }

    // The server name the program connects to through the relay.
    QString serverName() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    double delayMs() const { return double(m_delay.count()) / 1000.0; }

private:
    // Reads the messages a client sends (the untyped requests and the startup message first, then
    // typed ones: a type byte and a length that counts itself) and counts those the client waits
    // after.
    class ClientMessages {
    public:
        explicit ClientMessages(std::atomic<qint64>& roundTrips)
            : m_roundTrips(roundTrips) {}
        void feed(const char* data, size_t size) {
            while (size > 0) {
                if (m_skip > 0) {
                    const size_t n = std::min<size_t>(size, size_t(m_skip));
                    data += n;
                    size -= n;
                    m_skip -= qint64(n);
                    continue;
                }
                const qsizetype header = m_started ? 5 : 8;
                while (m_header.size() < header && size > 0) {
                    m_header.append(*data++);
                    --size;
                }
                if (m_header.size() < header)
                    return;
                const auto number = [&](int at) {
                    return qint64((uchar(m_header[at]) << 24) | (uchar(m_header[at + 1]) << 16) |
                                  (uchar(m_header[at + 2]) << 8) | uchar(m_header[at + 3]));
                };
                if (!m_started) {
                    // The requests for an encrypted channel come before the startup message.
                    const qint64 code = number(4);
                    m_skip = number(0) - 8;
                    m_started = code != 80877103 && code != 80877104;
                } else {
                    const char type = m_header[0];
                    m_skip = number(1) - 4;
                    if (type == 'Q' || type == 'S' || type == 'c' || type == 'f')
                        ++m_roundTrips;
                }
                m_header.clear();
            }
        }

    private:
        std::atomic<qint64>& m_roundTrips;
        QByteArray m_header;
        qint64 m_skip = 0;
        bool m_started = false;
    };

    // One direction of one connection: a reader takes what arrives with its time, a writer passes it
    // on once the delay has passed since it came.
    class Pipe {
    public:
        Pipe(int from, int to, std::chrono::microseconds delay, const std::atomic<bool>& stop,
             ClientMessages* messages = nullptr)
            : m_from(from)
            , m_to(to)
            , m_delay(delay)
            , m_stop(stop)
            , m_messages(messages) {
            m_reader = std::thread([this] { read(); });
            m_writer = std::thread([this] { write(); });
        }
        ~Pipe() {
            m_reader.join();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_closed = true;
            }
            m_ready.notify_all();
            m_writer.join();
        }

    private:
        void read() {
            char buffer[65536];
            while (!m_stop) {
                pollfd p{m_from, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0)
                    continue;
                const ssize_t n = ::recv(m_from, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                if (m_messages)
                    m_messages->feed(buffer, size_t(n));
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_chunks.push_back({Clock::now() + m_delay, QByteArray(buffer, int(n))});
                }
                m_ready.notify_one();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_ready.notify_one();
        }
        void write() {
            for (;;) {
                Chunk chunk;
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    m_ready.wait(lock, [this] { return !m_chunks.empty() || m_closed; });
                    if (m_chunks.empty()) {
                        ::shutdown(m_to, SHUT_WR);
                        return;
                    }
                    chunk = std::move(m_chunks.front());
                    m_chunks.pop_front();
                }
                // A short wait is spun: a sleep of the system overshoots half a millisecond.
                while (Clock::now() < chunk.due)
                    std::this_thread::yield();
                for (qsizetype sent = 0; sent < chunk.bytes.size();) {
                    const ssize_t n = ::send(m_to, chunk.bytes.constData() + sent,
                                             size_t(chunk.bytes.size() - sent), MSG_NOSIGNAL);
                    if (n <= 0)
                        return;
                    sent += n;
                }
            }
        }
        struct Chunk {
            Clock::time_point due;
            QByteArray bytes;
        };
        int m_from, m_to;
        std::chrono::microseconds m_delay;
        const std::atomic<bool>& m_stop;
        ClientMessages* m_messages;
        std::mutex m_mutex;
        std::condition_variable m_ready;
        std::deque<Chunk> m_chunks;
        bool m_closed = false;
        std::thread m_reader, m_writer;
    };

    class Link {
    public:
        Link(int client, int server, std::chrono::microseconds delay, std::atomic<qint64>& roundTrips)
            : m_client(client)
            , m_server(server)
            , m_messages(roundTrips)
            , m_up(std::make_unique<Pipe>(client, server, delay, m_stop, &m_messages))
            , m_down(std::make_unique<Pipe>(server, client, delay, m_stop)) {}
        void stop() {
            m_stop = true;
            m_up.reset();
            m_down.reset();
            ::close(m_client);
            ::close(m_server);
        }

    private:
        int m_client, m_server;
        std::atomic<bool> m_stop{false};
        ClientMessages m_messages;
        std::unique_ptr<Pipe> m_up, m_down;
    };

    void accept() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            const int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un u{};
            u.sun_family = AF_UNIX;
            const QByteArray path = m_socketPath.toUtf8();
            qstrncpy(u.sun_path, path.constData(), sizeof u.sun_path);
            if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            m_links.push_back(std::make_unique<Link>(client, server, m_delay, m_roundTrips));
        }
    }

    QString m_socketPath;
    std::chrono::microseconds m_delay;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_roundTrips{0};
    std::thread m_accepting;
    std::vector<std::unique_ptr<Link>> m_links;
};

} // namespace cv::bench
