// SPDX-License-Identifier: LicenseRef-Corvantis
// The download manager against a local HTTP server: the downloads in order with the header file, a
// missing file and a refused connection that end the run, a cancel in the middle, a server that names
// no size, and the proxy of the user's Internet settings. A failed download leaves no file behind.
#include "common/ModuleLanguage.h"
#include "modules/fetcher/IDLManager.h"
#include "modules/fetcher/InternetSettings.h"
#include "modules/fetcher/TDownloadForm.h"
#include "platform/Registry.h"
#include "support/PythonServer.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace cv;
using cv::test::PythonServer;

// Runs real downloads from a small Python HTTP server on this machine and checks the files, the
// header file and the progress window they leave. initTestCase writes the served files and starts
// the server before the other slots run, as the URLs are built with its port. The slots that use
// download() drive a progress window directly and then look into a target folder made for that
// slot. The proxy slots read settings texts, and the last one goes through the module's manager.
class TestFetcher : public QObject {
    Q_OBJECT
    QTemporaryDir m_served;
    // Declared after the served folder, so it is destroyed first and the folder is removed once
    // the server object is gone.
    std::unique_ptr<PythonServer> m_server;

    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server->port()).arg(path);
    }
    // The bytes repeat after 61, a length that shares no factor with the usual buffer sizes: a
    // lost block of 4096 bytes would shift the pattern by 9 and fail the comparison. The same size
    // and seed give the same bytes, so the expected content need not be kept.
    static QByteArray content(int size, char seed) {
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char(seed + i % 61);
        return data;
    }
    void serve(const QString& name, const QByteArray& data) {
        QFile f(QDir(m_served.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList filesIn(const QString& folder) {
        // Hidden files are listed too, so a leftover under a dotted name would be seen.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Downloads through a progress window of the test's own.
    static bool download(fetcher::TDownloadForm& form, const QStringList& urls, const QString& folder) {
        form.URLList = urls;
        form.DLDir = folder;
        // Shown first, so that a hidden window after the run proves that the run hid it.
        form.show();
        form.RunDownloads();
        return form.Success;
    }

private slots:
    void initTestCase() {
        serve(QStringLiteral("arlista.txt"), content(1500, 'a'));
        serve(QStringLiteral("kepek.bin"), content(200000, 'A'));
        serve(QStringLiteral("lassu.bin"), content(400000, '0'));
        m_server =
            std::make_unique<PythonServer>(QStringLiteral(CV_HTTP_SERVER), QStringList{m_served.path()});
        QVERIFY2(m_server->port() > 0, "the HTTP server did not start");
    }

    void downloadsEveryUrlInOrderWithTheHeader() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        QVERIFY(download(form, {url(QStringLiteral("arlista.txt")), url(QStringLiteral("kepek.bin"))},
                         target.path()));
        QCOMPARE(read(target.filePath(QStringLiteral("arlista.txt"))), content(1500, 'a'));
        QCOMPARE(read(target.filePath(QStringLiteral("kepek.bin"))), content(200000, 'A'));
        QVERIFY(read(target.filePath(QStringLiteral("header.txt"))).startsWith("HTTP/1."));
        QCOMPARE(form.ProgressBar1->value(), 100);
        // The text is about the last file alone: 200000 / 1024 is 195 KB, while both files
        // together would be over 196.
        QCOMPARE(form.lblProgress->text(), QStringLiteral("100% letöltve (195 KB / 195 KB)"));
        QVERIFY(form.isHidden());
    }

    void missingFileEndsTheRunAndLeavesNoFile() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        // The missing file stands first, so arlista.txt in the folder would show that the run went
        // on.
        QVERIFY(!download(form, {url(QStringLiteral("nincs.txt")), url(QStringLiteral("arlista.txt"))},
                          target.path()));
        // The second URL is not tried.
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("header.txt")});
    }

    void refusedConnectionFails() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        const QString dead =
            QStringLiteral("http://127.0.0.1:%1/arlista.txt").arg(cv::test::UnusedLocalPort());
        QVERIFY(!download(form, {dead}, target.path()));
        QVERIFY(!filesIn(target.path()).contains(QStringLiteral("arlista.txt")));
    }

    void cancelInTheMiddleLeavesNoPartialFile() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        // "Mégse" once part of the slow file has arrived.
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, &form, [&] {
            // Both ends are left out: at 0 nothing is known to have arrived, and at 100 there is
            // nothing left to cancel. The timer stops before the click, so the button is pressed
            // once.
            if (form.ProgressBar1->value() > 0 && form.ProgressBar1->value() < 100) {
                watch.stop();
                form.btnMegse->click();
            }
        });
        watch.start();
        QVERIFY(!download(form, {url(QStringLiteral("lassu.bin")), url(QStringLiteral("arlista.txt"))},
                          target.path()));
        // A watch still running would mean that no cancel took place and the run failed for
        // another reason.
        QVERIFY(!watch.isActive());
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("header.txt")});
    }

    void serverWithoutSizeHidesTheBar() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        QVERIFY(download(form, {url(QStringLiteral("nincsmeret/arlista.txt"))}, target.path()));
        QCOMPARE(read(target.filePath(QStringLiteral("arlista.txt"))), content(1500, 'a'));
        // For a child widget isHidden is true only if the bar itself was hidden, so the hidden
        // window around it does not satisfy this check.
        QVERIFY(form.ProgressBar1->isHidden());
        QVERIFY(form.lblProgress->text().isEmpty());
    }

    void targetFileNames_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        // The name is what follows the last slash: nothing for a URL ending in one, and the host
        // itself when no path follows.
        QTest::newRow("path") << "http://host/a/b/arlista.txt"
                              << "arlista.txt";
        QTest::newRow("folder") << "http://host/a/"
                                << "";
        QTest::newRow("host only") << "http://host"
                                   << "host";
    }
    void targetFileNames() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(fetcher::TDownloadForm::TargetFileName(url), name);
    }

    void urlNamingAFolderFails() {
        QTemporaryDir target;
        ModuleLanguage language;
        fetcher::TDownloadForm form(language, QString());
        // The URL ends in the slash after the port, so it gives no file name. Not even header.txt
        // appears, unlike with a missing file.
        QVERIFY(!download(form, {url(QString())}, target.path()));
        QVERIFY(filesIn(target.path()).isEmpty());
    }

    void proxyOfTheInternetSettings_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Only an entry marked http= with a port counts, wherever it stands in the list; the other
        // texts give an empty host and port 0.
        QTest::newRow("http entry first") << "http=proxy.ceg.hu:8080;https=masik:443"
                                          << "proxy.ceg.hu" << 8080;
        QTest::newRow("http entry later") << "ftp=f:21;http=p:3128"
                                          << "p" << 3128;
        QTest::newRow("one proxy for all") << "proxy.ceg.hu:8080"
                                           << "" << 0;
        QTest::newRow("no port") << "http=proxy.ceg.hu"
                                 << "" << 0;
    }
    void proxyOfTheInternetSettings() {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        const fetcher::HttpProxy proxy = fetcher::ParseProxyServer(server);
        QCOMPARE(proxy.host, host);
        QCOMPARE(proxy.port, port);
    }

    void proxyPortThatIsNoNumberFailsTheDownload() {
        const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
        Registry::write(Hive::CurrentUser, key, QStringLiteral("ProxyEnable"), QStringLiteral("1"));
        Registry::write(Hive::CurrentUser, key, QStringLiteral("ProxyServer"),
                        QStringLiteral("http=proxy:port"));
        // Reading the settings throws on a port that is no number, while the manager's Download
        // turns the same case into false.
        QVERIFY_THROWS_EXCEPTION(ECorvantis, fetcher::ReadHttpProxy());
        // Through the module the run ends with false.
        ModuleRegistry::selfRegister(QStringLiteral(CV_FETCHER_PLUGIN));
        std::unique_ptr<IDLManager> manager = fetcher::CreateDLManager({1, 0, 1, 0}, {1, 0, 1, 99});
        QTemporaryDir target;
        QVERIFY(!manager->Download({url(QStringLiteral("arlista.txt"))}, target.path()));
        // With the proxy switched off the unreadable server text no longer matters. The same
        // manager then succeeds, so the settings are read for a run and not kept from its
        // creation. An empty list counts as a success.
        Registry::write(Hive::CurrentUser, key, QStringLiteral("ProxyEnable"), QStringLiteral("0"));
        QVERIFY(manager->Download({}, target.path()));
        QVERIFY(manager->Download({url(QStringLiteral("arlista.txt"))}, target.path()));
        QCOMPARE(read(target.filePath(QStringLiteral("arlista.txt"))), content(1500, 'a'));
    }
};

CV_TEST_MAIN(TestFetcher)
#include "test_fetcher.moc"
