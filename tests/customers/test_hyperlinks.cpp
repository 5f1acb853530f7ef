// SPDX-License-Identifier: LicenseRef-Corvantis
// The document hyperlinks panel: the links of one record by kind and identifier, stored inside the
// owner's transaction, a new record's links under its final identifier, editing a web link and a
// file link, and opening a link through the desktop's handler.
#include "CustomersFixture.h"
#include "common/SettingsStore.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/links/TfrmHiperlinkInput.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::FakeProcessRunner;
using cv::test::ScriptedDialogs;

// A panel keeps its links in memory, and only SaveLinks writes them, under LinkKind and OwnerId.
// Both must be set before loading or saving. The tests therefore check the panel through Links()
// and the table through stored().
class TestHyperlinks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    DbConnection& db() { return fx->db(); }

    // Reads the table past the panel, so it shows what was really written. The order by kod makes
    // the result comparable as a list, and a record without links gives an empty one.
    QStringList stored(const QString& kind, const QString& id) {
        QStringList links;
        QSqlQuery q =
            db().exec(QStringLiteral(
                          "SELECT hiperlink FROM hiperlinkek WHERE tipus = ? AND azonosito = ? ORDER BY kod"),
                      {kind, id});
        while (q.next())
            links << q.value(0).toString();
        return links;
    }

    // A web link typed into the input dialog.
    void addWebLink(ScriptedDialogs& dialogs, TfrmHiperlink& panel, const QString& scheme,
                    const QString& text) {
        dialogs.whenShown(QStringLiteral("frmHiperlinkInput"), [&](QDialog& d) {
            auto& input = static_cast<TfrmHiperlinkInput&>(d);
            input.cbScheme->setCurrentText(scheme);
            input.edLink->setText(text);
            input.btnOK->click();
        });
        panel.btnUjHiperlinkClick();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_hiperlink_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear(); }

    void linksBelongToTheirKindAndIdentifier() {
        ScriptedDialogs dialogs;
        TfrmHiperlink panel(db());
        // The apostrophes in the kind and in the identifier must reach the database as part of the
        // values; pasted unescaped into a statement they would end its string literal too early.
        panel.LinkKind = QStringLiteral("Sza'mla");
        panel.OwnerId = QStringLiteral("12'A/2024");
        panel.LoadLinks();
        addWebLink(dialogs, panel, QStringLiteral("https://"), QStringLiteral("szamla.hu/12"));
        QVERIFY(panel.Changed);
        panel.SaveLinks();
        // This link has the same kind but another identifier. It must neither appear in the second
        // panel nor disappear when that panel saves its empty list.
        db().exec(QStringLiteral("INSERT INTO hiperlinkek (tipus, azonosito, hiperlink) VALUES ('Sza''mla', "
                                 "'13', 'http://mas.hu')"));
        // A second panel is loaded from the database, so the comparison covers what was stored and
        // not what the first panel still has in memory. Loading alone must not set Changed.
        TfrmHiperlink again(db());
        again.LinkKind = panel.LinkKind;
        again.OwnerId = panel.OwnerId;
        again.LoadLinks();
        QVERIFY(!again.Changed);
        QCOMPARE(again.Links(), QStringList{QStringLiteral("https://szamla.hu/12")});
        // An empty list removes the record's links, and only those.
        again.btnTorolClick();
        again.SaveLinks();
        QVERIFY(stored(panel.LinkKind, panel.OwnerId).isEmpty());
        QCOMPARE(stored(panel.LinkKind, QStringLiteral("13")), QStringList{QStringLiteral("http://mas.hu")});
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void newRecordStoresItsLinksUnderItsFinalIdentifierInTheOwnersTransaction() {
        ScriptedDialogs dialogs;
        TfrmHiperlink panel(db());
        // OwnerId stays unset, as for a record that has no identifier yet. Links can be collected
        // all the same; the identifier is needed only by the time of SaveLinks.
        panel.LinkKind = QStringLiteral("Szamla");
        panel.ReopenLinks();
        addWebLink(dialogs, panel, QStringLiteral("http://"), QStringLiteral("a.hu"));
        // The owner's save rolls back: so do the links.
        db().beginTrans();
        panel.OwnerId = QStringLiteral("7/2024");
        panel.SaveLinks();
        db().rollbackTrans();
        // SaveLinks must not commit by itself: the links vanish with the owner's rollback. The
        // panel still holds them, so the second attempt below stores them without typing them
        // again.
        QVERIFY(stored(QStringLiteral("Szamla"), QStringLiteral("7/2024")).isEmpty());
        db().beginTrans();
        panel.SaveLinks();
        db().commitTrans();
        QCOMPARE(stored(QStringLiteral("Szamla"), QStringLiteral("7/2024")),
                 QStringList{QStringLiteral("http://a.hu")});
    }

    void webLinkKeepsTheRestOfItsText() {
        ScriptedDialogs dialogs;
        TfrmHiperlink panel(db());
        panel.LinkKind = QStringLiteral("Termek");
        panel.OwnerId = QStringLiteral("5");
        addWebLink(dialogs, panel, QStringLiteral("https://"), QStringLiteral("a.hu/x?u=ftp://b"));
        // Adding the link has already set Changed. It is reset so that the check at the end proves
        // that the modification sets it too.
        panel.Changed = false;
        dialogs.whenShown(QStringLiteral("frmHiperlinkInput"), [&](QDialog& d) {
            auto& input = static_cast<TfrmHiperlinkInput&>(d);
            QCOMPARE(input.Scheme(), QStringLiteral("https://"));
            QCOMPARE(input.LinkText(), QStringLiteral("a.hu/x?u=ftp://b"));
            input.cbScheme->setCurrentText(QStringLiteral("http://"));
            input.btnOK->click();
        });
        panel.btnModositClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(panel.Links(), QStringList{QStringLiteral("http://a.hu/x?u=ftp://b")});
        QVERIFY(panel.Changed);
    }

    void fileLinksRememberTheirFolderPerKind() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("szerződés.pdf"));
        QFile(file).open(QIODevice::WriteOnly);
        TfrmHiperlink panel(db());
        panel.LinkKind = QStringLiteral("Ugyfel");
        QStringList asked;
        // The replacement for the file dialog notes the start folder and the preset file, joined
        // by "|", and returns the same file each time.
        panel.ChooseFile = [&](QWidget*, const QString& start, const QString& preset) {
            asked << start + QLatin1Char('|') + preset;
            return file;
        };
        // The folder is stored under the name of the link kind. This first value must be handed to
        // the dialog as the start folder and then be replaced by the folder of the chosen file.
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Ugyfel"),
                            QStringLiteral("/nincs/ilyen"));
        panel.btnUjClick();
        QCOMPARE(panel.Links(), QStringList{file});
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Ugyfel"), QString()),
                 folder.path());
        panel.btnUjClick();
        // Modifying a file link presets the dialog with it.
        panel.btnModositClick();
        // The first call starts in the stored folder, the second in the folder remembered from the
        // first choice, both without a preset. The third, for modifying, adds the current link as
        // the preset.
        QCOMPARE(asked, (QStringList{QStringLiteral("/nincs/ilyen|"), folder.path() + QLatin1Char('|'),
                                     folder.path() + QLatin1Char('|') + file}));
    }

    void linksOpenThroughTheDesktop() {
        ScriptedDialogs dialogs;
        FakeProcessRunner runner;
        TfrmHiperlink panel(db());
        panel.LinkKind = QStringLiteral("Ugyfel");
        addWebLink(dialogs, panel, QStringLiteral("https://"), QStringLiteral("ceg.hu/adatlap"));
        panel.btnMegnyitClick();
        // The runner records the address and starts nothing, so the test sees exactly what the
        // desktop would have been asked to open.
        QCOMPARE(runner.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://ceg.hu/adatlap"))});
        runner.openedUrls.clear();
        // This runner is created after the first one and takes over the opening of links. Its
        // false result stands for a desktop that refuses the link.
        struct Refuse : FakeProcessRunner {
            bool openUrl(const QUrl&) override { return false; }
        } refusing;
        try {
            // The refusal must arrive as an exception. If the call returns normally, QFAIL on the
            // next line ends the test as failed.
            panel.btnMegnyitClick();
            QFAIL("a refused link raises");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A hivatkozás nem nyitható meg: https://ceg.hu/adatlap"));
        }
    }

    void webLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << "http://a.hu" << true;
        QTest::newRow("scheme inside") << "lásd: ftp://b.hu" << true;
        QTest::newRow("file") << "/home/iratok/a.pdf" << false;
        QTest::newRow("mail") << "mailto:a@b.hu" << false;
    }
    void webLinks() {
        QFETCH(QString, link);
        QFETCH(bool, web);
        // The check is a static function of the text alone and needs neither a panel nor the
        // database.
        QCOMPARE(TfrmHiperlink::IsWebLink(link), web);
    }
};

CV_TEST_MAIN(TestHyperlinks)
#include "test_hyperlinks.moc"
