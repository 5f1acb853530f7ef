// SPDX-License-Identifier: LicenseRef-Corvantis
// The embedded default server: a private PostgreSQL cluster in a folder of its own, created with
// initdb on first use and started with pg_ctl on a Unix socket there. Only its owner reaches it: the
// socket folder is private, the superuser logs in by peer identity, every other role by password.
// When the program runs as root the cluster runs under the postgres account.
//
// Every program of the installation that works on the cluster holds a use file for as long as it
// runs (<data folder>/pguse/<computer>-<process>, held like the session files); the last one to end
// stops the cluster, and the next start brings it up again.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace cv {

class HeldFile;

class LocalServer {
public:
    struct Options {
        QString dataDir;        // the cluster's data folder
        QString socketDir;      // empty: beside the data folder, or a short folder under /tmp
        int port = 5432;        // names the socket file only; there is no TCP listener
        bool throwaway = false; // test clusters: no fsync, no durability
        QString database = QStringLiteral("corvantis"); // created when missing
        QString timeZone; // the server's own time zone; empty: the one initdb finds
    };

    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The embedded server of this installation: <data folder>/pgdata.
    static LocalServer& embedded();
    // The folder of initdb and pg_ctl: $CORVANTIS_PG_BINDIR, else the newest /usr/lib/postgresql/N/bin.
    // Raises ELocalServerError when the programs are missing.
    static QString pgBinDir();
    static bool isLocalServerName(const QString& serverName);
    // The role that owns the cluster and is reached by peer identity.
    static QString superuser() { return QStringLiteral("postgres"); }

    // Creates the cluster when missing, starts it when stopped, creates the database when the
    // cluster was created or started here, and holds this program's use of it. The cluster is looked
    // at once per process: later calls return at once, until forgetCheck() or the end of the use.
    void ensureRunning();
    // A connection to the cluster failed: the cluster is looked at again, the database included.
    // Returns whether that changed anything (the cluster started, the database created), so that
    // the connection is worth trying once more.
    bool recheck();
    // The next ensureRunning() looks at the cluster again (a connection to it was lost).
    void forgetCheck() { m_checked = false; }
    static void forgetEmbeddedCheck();
    // This program does not use the cluster any more: its use ends, and the cluster stops when no
    // other program uses it. Also the embedded server's, when this program started using it.
    void releaseUse();
    static void releaseEmbeddedUse();
    // The folder of the use files.
    QString useFolder() const;
    bool isInitialized() const;
    bool isRunning() const;
    void initialize();
    void start();
    // Fast: the sessions end and the server writes a checkpoint. Immediate: the server ends at
    // once, as in a power cut; the next start recovers from the log what was flushed to it.
    enum class StopMode { Fast, Immediate };
    void stop(StopMode mode = StopMode::Fast);
    // Removes the stopped cluster's folders.
    void destroy();

    const QString& dataDir() const { return m_options.dataDir; }
    const QString& socketDir() const { return m_socketDir; }
    int port() const { return m_options.port; }
    const QString& database() const { return m_options.database; }
    // A server name that reaches this cluster: "<socket folder>:<port>".
    QString serverName() const;

private:
    int run(const QString& program, const QStringList& args, QString* output, int timeoutMs) const;
    void prepareFolder(const QString& path, bool privateMode) const;
    void writeFileAsOwner(const QString& path, const QByteArray& content, bool append) const;
    // Whether the database had to be created.
    bool ensureDatabase();
    // The settings of the embedded server that a cluster made by an older version lacks are added
    // to its configuration; the server takes them at its next start. Returns whether any was added.
    bool completeSettings() const;
    // Checks and starts under the lock; returns whether the cluster was started or the database
    // created.
    bool check(bool database);
    QString serverUser() const;

    void holdUse();
    // Whether a program other than this one holds a use file; stale files are removed on the way.
    bool usedByOthers() const;

    Options m_options;
    QString m_socketDir;
    std::unique_ptr<HeldFile> m_use;
    bool m_inUse = false;       // this program uses the cluster (its use file may be another copy's)
    bool m_checked = false;     // this process found the cluster running since the last forgetCheck()
    bool m_databaseDue = false; // initialized by this process, its database not yet made
};

} // namespace cv
