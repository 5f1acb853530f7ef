// SPDX-License-Identifier: LicenseRef-Corvantis
// A TCP relay between the program and the test's server, in a thread of its own, that loses the
// link of a connection at the next COMMIT it carries, as a network would. It reads the protocol's
// messages from the program to the server to find the COMMIT (a Parse or a simple Query of that
// text), and from the server to the program to find the end of the server's answers.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace cv::test {

class TcpRelay {
public:
    enum class Cut {
        // The COMMIT and whatever follows it never reach the server; both ends of the link close.
        BeforeCommit,
        // The COMMIT reaches the server and runs; nothing the server sends from then on reaches the
        // program, whose end closes once the server has answered the round trip.
        AfterCommit,
        // The COMMIT reaches the server and runs; what follows it in its round trip (the statement
        // that confirms it on disk) does not, nor anything the server sends; both ends close.
        AfterCommitAlone,
        // Nothing of what the program sends with the COMMIT (the round trip that carries it) and
        // nothing from then on passes either way, and nobody is told: both ends stay open, the
        // server's session waiting for its client's next round trip, until `whilePartitioned`
        // returns; then the program's end closes, as once its keepalive has given up.
        PartitionBeforeCommit,
        // The COMMIT and its round trip reach the server (once the function armed with the cut has
        // returned, run on the relay's thread) and everything passes both ways until dropTheLink():
        // what the server sent before still reaches the program, then nothing passes either way and
        // nobody is told, as when a network goes silent; the program's end closes, as once its
        // keepalive has given up, and the server's end stays open.
        SilentlyWhenTold,
    };

    // Listens on a free port of the local host and relays each connection to host:port.
    TcpRelay(const QString& host, int port);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return m_port; }
    // "127.0.0.1:<port>", a server name of the program.
    QString serverName() const;

    // The next COMMIT any connection sends is cut so. `whilePartitioned` runs on the relay's thread
    // once a partition stands (the relay serves nobody meanwhile); the partition ends when it returns.
    // With SilentlyWhenTold it runs before the COMMIT passes.
    void cutAtNextCommit(Cut cut, std::function<void()> whilePartitioned = {});
    // Drops the link that carried the COMMIT armed with Cut::SilentlyWhenTold; whether it had carried
    // one. Callable from any thread.
    bool dropTheLink();
    // Whether the armed cut happened (it is disarmed then).
    bool cutDone() const { return m_cutDone; }

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    Worker* m_worker = nullptr;
    int m_port = 0;
    std::atomic<bool> m_cutDone{false};
};

} // namespace cv::test
