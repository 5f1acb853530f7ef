// SPDX-License-Identifier: LicenseRef-Corvantis
// A shared server that refuses the encryption the workstation asks for, on a cluster of the test's
// own listening on 127.0.0.1 with a certificate made for "localhost" by a root made here: a name
// that does not match the certificate, a certificate that no trusted root signed, and a server
// without TLS under "require" each get their own sentence in the user's language, shown alone; libpq's
// words go to the exception log. A server that is not there still gets the general message.
#include "common/Dialogs.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "platform/PgSession.h"
#include "platform/Registry.h"
#include "platform/ServerConfig.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace cv;

namespace {

// Runs the openssl tool inside the given folder, so the bare file names in the arguments resolve
// there. A run that takes more than 60 seconds or ends with a nonzero code fails the check, and
// the tool's own error output becomes the failure text.
void openssl(const QString& folder, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    QVERIFY2(p.waitForFinished(60000) && p.exitCode() == 0, p.readAllStandardError().constData());
}

// A port of 127.0.0.1 that nobody listens on now.
int freePort() {
    // The socket is bound to port 0, which makes the kernel pick an unused port, and getsockname
    // then reads back which one it was.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The empty braces zero the structure, so sin_port stays 0 and asks for a port of the kernel's
    // choice.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    // Stays 0 when bind or getsockname fails; initTestCase checks for that before it builds the
    // cluster.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    // The probing socket is closed by now, otherwise the cluster could not listen on the port just
    // found.
    return port;
}

} // namespace

// The rows share one cluster, which initTestCase builds with its certificates and cleanupTestCase
// removes. A row changes three things outside its connection: the server's ssl setting, the stored
// encryption mode and the root certificate libpq trusts. It sets all three itself, so the rows do
// not depend on their order.
class TestTlsRefusals : public QObject {
    Q_OBJECT
    QTemporaryDir temp{QDir::tempPath() + QStringLiteral("/cvtls-XXXXXX")};
    // Null until initTestCase has made its certificates and found a port.
    std::unique_ptr<LocalServer> server;
    // Chosen before the cluster is initialised, and used again by the rows to build a server name
    // such as "localhost:54321".
    int port = 0;

    // Full path of a file in the temporary folder, for code that does not run with that folder as
    // its working directory.
    QString file(const QString& name) const { return temp.filePath(name); }
    // The superuser's session over the cluster's socket.
    void asSuperuser(const QString& sql) {
        // Runs one statement through psql, apart from the DbConnection under test, so it works
        // whatever TLS state the row before left behind.
        QProcess p;
        // One list serves both ways of starting: the first three entries belong to runuser, entry
        // 3 is the path of psql and the rest are psql's own arguments. Anything inserted before
        // psql shifts the indexes used below.
        QStringList args{QStringLiteral("-u"), LocalServer::superuser(),
                         QStringLiteral("--"), LocalServer::pgBinDir() + QStringLiteral("/psql"),
                         QStringLiteral("-h"), server->socketDir(),
                         QStringLiteral("-p"), QString::number(server->port()),
                         QStringLiteral("-d"), QStringLiteral("postgres"),
                         QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                         QStringLiteral("-c"), sql};
        // The other account may have no right to enter the folder the test was started from; the
        // root folder is open to it.
        p.setWorkingDirectory(QStringLiteral("/"));
        // Root has to change to the superuser's account first. Any other user starts psql
        // directly, with the runuser part of the list cut off.
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), args);
        else
            p.start(args[3], args.mid(4));
        // A failed statement makes psql end with a nonzero code, and its error text is shown as
        // the reason.
        QVERIFY2(p.waitForFinished(60000) && p.exitCode() == 0, p.readAllStandardError().constData());
    }
    // The server's own files belong to its account.
    void handOver(const QString& path) {
        // Changing a file's owner needs root. Without root the files stay with the user who runs
        // the test.
        if (::geteuid() != 0)
            return;
        // On a machine without a "postgres" account the owner is left as it is.
        if (const passwd* pw = ::getpwnam("postgres"))
            QCOMPARE(::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid), 0);
    }

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        // QTemporaryDir makes a folder that its owner alone can enter. Under root the server runs
        // with another account and has its data folder in here, so others need the right to read
        // and enter.
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        // A root, the server's certificate for "localhost" signed by it, and a root of somebody else.
        const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                              QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // With -x509 the request is turned into a self-signed certificate at once, which makes it
        // a root. The -nodes option in the key arguments leaves the private keys without a
        // passphrase, so nothing waits for typed input.
        openssl(temp.path(),
                QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                    QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                QStringLiteral("-subj"), QStringLiteral("/CN=Teszt gyökér")});
        // This root signs nothing. Rows that name other.crt as the trusted root therefore meet a
        // server certificate that it cannot vouch for.
        openssl(temp.path(), QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                                 QStringList{QStringLiteral("-keyout"), QStringLiteral("other.key"),
                                             QStringLiteral("-out"), QStringLiteral("other.crt"),
                                             QStringLiteral("-days"), QStringLiteral("2"),
                                             QStringLiteral("-subj"), QStringLiteral("/CN=Más gyökér")});
        // Without -x509 this gives a signing request, not a certificate; the first root signs it
        // further down.
        openssl(temp.path(), QStringList{QStringLiteral("req")} + key +
                                 QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                             QStringLiteral("-out"), QStringLiteral("server.csr"),
                                             QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
        {
            // The name goes in as a subjectAltName through an extension file handed to the signing
            // step. The inner block closes the file at its end, so the text is on disk before
            // openssl reads it.
            QFile ext(file(QStringLiteral("server.ext")));
            QVERIFY(ext.open(QIODevice::WriteOnly));
            ext.write("subjectAltName = DNS:localhost\n");
        }
        // Signs the request with the first root, so a client that trusts ca.crt accepts the server
        // under the name "localhost".
        openssl(temp.path(),
                {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                 QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-out"), QStringLiteral("server.crt"), QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});

        // The port is needed twice: for the cluster's options here and for the server names of the
        // rows.
        port = freePort();
        QVERIFY(port > 0);
        LocalServer::Options o;
        o.dataDir = file(QStringLiteral("data"));
        o.throwaway = true;
        o.port = port;
        o.database = ServerConfig::databaseName();
        server = std::make_unique<LocalServer>(o);
        // The data folder has to be initialised before the certificate is copied into it and the
        // two configuration files are extended.
        server->initialize();
        for (const QString& name : {QStringLiteral("server.crt"), QStringLiteral("server.key")}) {
            const QString target = o.dataDir + QLatin1Char('/') + name;
            QVERIFY(QFile::copy(file(name), target));
            // PostgreSQL refuses a private key that others can read, so the copies are narrowed to
            // their owner before they change hands.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            handOver(target);
        }
        // Over TCP every login is taken: the test is about the encryption, not the password.
        QFile hba(o.dataDir + QStringLiteral("/pg_hba.conf"));
        QVERIFY(hba.open(QIODevice::Append));
        // A "host" line matches connections with and without TLS, so the server's access rules do
        // not decide about encryption.
        hba.write("host all all 127.0.0.1/32 trust\n");
        hba.close();
        QFile conf(o.dataDir + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        // In postgresql.conf the last of several equal settings counts, so appended lines win. The
        // certificate names are relative to the data folder. ALTER SYSTEM writes to a separate
        // file read after this one, which lets a row switch ssl off again.
        conf.write("listen_addresses = '127.0.0.1'\nssl = on\nssl_cert_file = 'server.crt'\n"
                   "ssl_key_file = 'server.key'\n");
        conf.close();
        // Started after the files are complete: listen_addresses is read at server start and a
        // reload would not change it.
        server->ensureRunning();
    }
    void cleanupTestCase() {
        // Qt Test calls this even when initTestCase failed, possibly before the cluster was made.
        if (!server)
            return;
        server->stop();
        server->destroy();
    }

    void eachRefusalOfTheEncryptionHasItsOwnSentence_data() {
        // Two empty cells have a meaning: an empty host stands for an address where no server
        // listens, and an empty sentence means the connection must succeed.
        QTest::addColumn<bool>("serverTls");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("sentence");
        // The %1 stands for the server name with its port. Its presence also tells the test that
        // the sentence must be shown alone.
        const QString nameMismatch = QStringLiteral(
            "A(z) %1 kiszolgáló tanúsítványa más névre szól, mint amelyen a program eléri, ezért a program "
            "nem kapcsolódott hozzá. Adja meg a kiszolgálót a tanúsítványában szereplő néven, vagy kérjen a "
            "kiszolgálónak erre a névre szóló tanúsítványt! A hiba részleteit a program a hibanaplóba írta.");
        const QString untrusted = QStringLiteral(
            "A(z) %1 kiszolgáló tanúsítványát egyik megbízható főtanúsítvány sem írta alá, ezért a program "
            "nem kapcsolódott hozzá. Tegye a kiszolgáló tanúsítványát kiállító főtanúsítványt a "
            "~/.postgresql/root.crt fájlba! A hiba részleteit a program a hibanaplóba írta.");
        const QString withoutTls = QStringLiteral(
            "A(z) %1 kiszolgáló nem fogad titkosított (TLS) kapcsolatot, a program beállítása pedig "
            "titkosítást kér, ezért a program nem kapcsolódott hozzá. Kapcsolja be a TLS-t a kiszolgálón! "
            "A hiba részleteit a program a hibanaplóba írta.");
        // Has no %1, which is how the test recognises the general message and expects a cause
        // after it.
        const QString unreachable =
            QStringLiteral("Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz. A hiba "
                           "részleteit a program a hibanaplóba írta.");
        // Shows that certificate, root and name fit together, so the refusals below come from the
        // one thing each row changes.
        QTest::newRow("verified") << true << "verify-full"
                                  << "localhost"
                                  << "ca.crt" << QString();
        // The same server and root as before, but the address is not among the certificate's
        // names, which hold "localhost" alone.
        QTest::newRow("name does not match") << true << "verify-full"
                                             << "127.0.0.1"
                                             << "ca.crt" << nameMismatch;
        QTest::newRow("no trusted root") << true << "verify-full"
                                         << "localhost"
                                         << "other.crt" << untrusted;
        // libpq checks a required TLS against the trusted roots it finds.
        QTest::newRow("required, no trusted root") << true << "require"
                                                   << "localhost"
                                                   << "other.crt" << untrusted;
        // The server declines TLS before any certificate is sent, so the trusted root plays no
        // part in this refusal.
        QTest::newRow("required, server without TLS") << false << "require"
                                                      << "localhost"
                                                      << "ca.crt" << withoutTls;
        QTest::newRow("verified, server without TLS") << false << "verify-full"
                                                      << "localhost"
                                                      << "ca.crt" << withoutTls;
        QTest::newRow("no server there") << true << "verify-full"
                                         << ""
                                         << "ca.crt" << unreachable;
    }
    void eachRefusalOfTheEncryptionHasItsOwnSentence() {
        QFETCH(bool, serverTls);
        QFETCH(QString, mode);
        QFETCH(QString, host);
        QFETCH(QString, root);
        QFETCH(QString, sentence);
        // Sent apart from the reload, because ALTER SYSTEM cannot run inside a transaction block
        // and psql sends one -c text as a single unit.
        asSuperuser(QStringLiteral("ALTER SYSTEM SET ssl = %1").arg(serverTls ? "on" : "off"));
        asSuperuser(QStringLiteral("SELECT pg_reload_conf()"));
        Registry::write(Hive::LocalMachine, build::RegistryRoot(), QStringLiteral("PostgreSQL titkosítás"),
                        mode);
        // libpq reads this variable in place of the user's own ~/.postgresql/root.crt, so the
        // machine's files do not affect the result. It must be set before the connection is
        // opened.
        qputenv("PGSSLROOTCERT", QFile::encodeName(file(root)));
        // Nobody listens on the port after the cluster's.
        const QString serverName = host.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(freePort())
                                                  : QStringLiteral("%1:%2").arg(host).arg(port);
        // Each row makes its connection anew: a session of the row before is not taken again.
        ForgetKeptSessions();
        DbConnection c(QStringLiteral("TlsProbe"));
        c.setConnectionTimeout(10);
        // The password can be anything, since the appended access line takes TCP logins without
        // one.
        c.setParams({serverName, QStringLiteral("public"), LocalServer::superuser(), QStringLiteral("x"),
                     QStringLiteral("teszt")});
        // Earlier logs are removed, so words found in the log at the end come from this row's
        // failure.
        QDir(AppPaths::exceptionLogFolder()).removeRecursively();
        try {
            c.open();
            // Reached when open() did not throw, which is right for the row without a sentence and
            // a failure for the others.
            QVERIFY2(sentence.isEmpty(), "the connection was made");
            QCOMPARE(
                c.scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool(),
                true);
        } catch (const EConnectError& e) {
            // What the program shows when a connection cannot be opened: the refusal's sentence alone,
            // the general message with the cause otherwise.
            const QString shown =
                ConnectFailureMessage(e, serverName, LocalServer::superuser(), QStringLiteral("public"))
                    .text();
            // A refusal must equal its sentence exactly, so nothing may follow it. The general
            // message is compared by its beginning, because the cause after it varies.
            if (sentence.contains(QLatin1String("%1")))
                QCOMPARE(shown, sentence.arg(serverName));
            else
                QVERIFY2(shown.startsWith(sentence + QStringLiteral("\r\n\r\nNem sikerült a csatlakozás")),
                         qPrintable(shown));
            // libpq's own words are in the exception log, not in the sentence.
            const QString words = e.messageText().isKeyed() ? e.nativeText() : e.message();
            // Every text contains the empty string, so without this check the search of the log
            // below would prove nothing.
            QVERIFY(!words.isEmpty());
            QVERIFY(!sentence.contains(words));
            const QString log = test::ExceptionLogsText();
            QVERIFY2(log.contains(words), qPrintable(log));
        }
    }
};

// The class has Q_OBJECT and is defined in a source file, so its generated moc code is included
// after it.
CV_TEST_MAIN(TestTlsRefusals)
#include "test_tlsrefusals.moc"
