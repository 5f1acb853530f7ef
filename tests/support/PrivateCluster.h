// SPDX-License-Identifier: LicenseRef-Corvantis
// A PostgreSQL cluster of the test program's own, for the tests that stop and start the server under
// the program while the shared cluster of the run serves other tests. CV_TEST_MAIN_ON_PRIVATE_CLUSTER
// starts it before the test's database is made on it (the test environment points at it) and removes
// it when the test program ends.
#pragma once

#include "support/TestMain.h"

#include <QTemporaryDir>
#include <memory>
#include <thread>

namespace cv {
class LocalServer;
}

namespace cv::test {

class PrivateCluster {
public:
    // Durable: fsync and synchronous commits on, as an office's server runs, for the tests of what
    // a crash leaves.
    enum class Durability { Throwaway, Durable };
    // AlsoLoopback: the cluster listens on 127.0.0.1 too (a free port, the same as its socket's),
    // logins by password, for the tests of a link that a network carries.
    enum class Listening { SocketOnly, AlsoLoopback };
    explicit PrivateCluster(Durability durability = Durability::Throwaway,
                            Listening listening = Listening::SocketOnly);
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    // The cluster of the running test program.
    static PrivateCluster& Current();
    // The port it listens on (on 127.0.0.1 with Listening::AlsoLoopback).
    int port() const;
    // A fast shutdown: every session ends, the server goes away.
    void Stop();
    // An immediate shutdown: the server goes away without a word to its sessions.
    void StopImmediately();
    // The server process of one session is killed: the postmaster ends every other session too and
    // comes back by itself after its recovery.
    void KillSession(int backendPid);
    // Waits at most `ms` until the server process `backendPid` has ended; whether it did. Callable
    // from any thread.
    bool WaitUntilSessionEnds(int backendPid, int ms);
    // Waits (at most half a minute) until the server takes connections again.
    void WaitUntilAccepting();
    void Start();
    // Every commit that waits for its flush waits also for a synchronous standby that never answers,
    // once its session has read the configuration again (at its next statement after the signal):
    // its COMMIT has gone and is on disk, its answer never comes.
    void HoldCommitsForAStandby();
    // In the background: once a session waits for the standby, the standby is taken out of the
    // configuration the server starts with next and the server stops immediately.
    // WaitForTheStop() returns once it has stopped.
    void StopImmediatelyOnceACommitWaits();
    void WaitForTheStop();
    // Waits at most `ms` until a commit waits for the standby on a session: the server process
    // `backendPid`, or any other than `other`; whether one did. Callable from any thread.
    bool WaitUntilACommitWaits(int backendPid, int ms, int other = 0);
    // From the return on, every commit of a session that asks for synchronous commits waits for a
    // synchronous standby that never answers; whether it does. Callable from any thread.
    bool HoldCommitsForAStandbyFromNow();
    // The standby leaves the configuration: held commits go on, and later ones wait for none.
    // Callable from any thread.
    void ReleaseCommitsHeldForAStandby();
    // Once the commit of the server process `backendPid` waits for the standby (at most `ms`), the
    // standby is taken out of the configuration, that process is killed, and once the server has
    // recovered (its other sessions ended too) it reads the configuration again; whether it was
    // killed. Callable from any thread.
    bool KillOnceItsCommitWaits(int backendPid, int ms);
    // The server's log writer stops until the server ends: a commit is on disk only when the committing
    // session waited for its flush. False when it was not found.
    static bool HoldTheLogWriter();

private:
    QByteArray superuserConnection() const;
    QTemporaryDir m_temp;
    std::thread m_stopper;
    std::unique_ptr<LocalServer> m_server;
};

} // namespace cv::test

// The main function of a test executable whose test stops and starts the server.
#define CV_TEST_MAIN_ON_PRIVATE_CLUSTER(TestObject)                                                          \
    CV_TEST_MAIN_WITH(TestObject, cv::test::PrivateCluster cluster;)
// The same on a cluster that also listens on the local host's TCP.
#define CV_TEST_MAIN_ON_LOOPBACK_CLUSTER(TestObject)                                                         \
    CV_TEST_MAIN_WITH(TestObject,                                                                            \
                      cv::test::PrivateCluster cluster(cv::test::PrivateCluster::Durability::Throwaway,      \
                                                       cv::test::PrivateCluster::Listening::AlsoLoopback);)
// The same on a durable cluster.
#define CV_TEST_MAIN_ON_DURABLE_CLUSTER(TestObject)                                                          \
    CV_TEST_MAIN_WITH(TestObject,                                                                            \
                      cv::test::PrivateCluster cluster(cv::test::PrivateCluster::Durability::Durable);)
