// SPDX-License-Identifier: LicenseRef-Corvantis
// The initial data wizard on a company schema in its current form: it stores its settings and the
// supplier information once, refuses prefixes that clash, keeps its boxes disabled once documents
// depend on them, stores only its own flag when postponed, and without the company-settings right
// stores nothing of the company.
#include "SchemaFixture.h"
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "core/companies/TAlapadatok.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace cv;
using cv::test::SchemaFixture;
using cv::test::ScriptedDialogs;

// Drives the initial data wizard against one company schema that is built in initTestCase() and
// kept for the whole run. A test hands its work to run(), which builds a fresh wizard, lets the
// modal runner show it and returns the modal result; the work fills the boxes and also has to
// close the window, because the modal call waits for that. Afterwards the test reads the stored
// settings back through setting(). QtTest calls init() before each test and each data row, so a
// row starts without documents, delivery profiles or settings of the one before. The last test
// calls two static text rules directly and shows no wizard.
class TestInitialData : public QObject {
    Q_OBJECT

    std::unique_ptr<SchemaFixture> fx;
    // Both shorthands go through fx, so they work only between initTestCase() and
    // cleanupTestCase().
    TCegesDM& dm() { return fx->company->dm(); }
    DbConnection& db() { return fx->db(); }

    // The default stands for a setting that was not stored, which keeps it apart from one stored
    // as an empty text.
    QString setting(const QString& key) { return ReadCompanySetting(key, QStringLiteral("<nincs>")); }

    // A wizard that may do everything, run through the modal runner with the given work.
    int run(ScriptedDialogs& dialogs, std::function<void(TAlapadatok&)> work, bool rights = true,
            bool admin = true) {
        // The work refers to this local wizard. That holds because the work runs while runModal()
        // below is still waiting, before the wizard goes out of scope.
        TAlapadatok wizard(dm());
        // The name of the right asked for is ignored, so passing false refuses every right and not
        // just the one for company settings.
        wizard.HasRight = [rights](const QString&) { return rights; };
        wizard.IsAdministrator = [admin] { return admin; };
        // Registered before the modal call, since nothing after that call runs until the wizard
        // has closed.
        dialogs.whenShown(QStringLiteral("Alapadatok"), [&](QDialog&) { work(wizard); });
        return modalRunner().runModal(wizard);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SchemaFixture>(QStringLiteral("cv_szamla_indulo_2026"));
        fx->company->CreateSettingsTables();
        fx->company->CreateLanguageTable();
        // This table goes in through the system connection rather than the company's, and one that
        // is already there is left as it is.
        dm().RendszerConnection.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS evek (adatbazis varchar(250))"));
        // Three languages give the language boxes three entries. Entry n of a box stands for the
        // code LAN(n+1): index 1 is stored as LAN2 and index 2 as LAN3.
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        WriteSystemSetting(QStringLiteral("Nyelv1"), QStringLiteral("Angol"));
        WriteSystemSetting(QStringLiteral("Nyelv2"), QStringLiteral("Német"));
        // A second currency beside the Forint, with code 2. The tests look it up by that code, and
        // init() leaves the table alone, so the currency is there for all of them.
        db().exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto,"
            " afanelkul, nyelv, kbrutto, kvbrutto) VALUES (2, 'EUR', 400, 'Euró', 2, 2, 2, 0, 2, 2, 2)"));
    }
    // Releases the fixture within the test run instead of leaving it to the destructor of the test
    // object.
    void cleanupTestCase() { fx.reset(); }
    void init() {
        // Each kind of document emptied here disables some of the wizard's boxes, so one left over
        // would change what the next row sees. The build number is the one setting that stays.
        db().exec(QStringLiteral(
            "DELETE FROM szallitotorzs; DELETE FROM kimeno; DELETE FROM bejovo; DELETE FROM konyv;"
            " DELETE FROM kszallito;"
            " DELETE FROM beallit WHERE cim NOT IN ('DBBuildNo')"));
        // storesItsSettingsOnce() chooses another language, while the sentences compared in these
        // tests are Hungarian, so each row starts from LAN1 again.
        SetCurrentLanguage(QStringLiteral("LAN1"));
    }

    // The work first checks what the wizard offers when nothing is stored yet, then changes the
    // boxes and accepts. The comparisons after run() show what reached the company settings, the
    // system settings, the registry and the delivery profile.
    void storesItsSettingsOnce() {
        ScriptedDialogs dialogs;
        const int result = run(dialogs, [](TAlapadatok& w) {
            QVERIFY(w.DBMemo->isEnabled());
            QCOMPARE(w.SzallElotag->text(), QStringLiteral("SZ"));
            QCOMPARE(w.SzamitCombo->count(), 4);
            QCOMPARE(w.SzamitCombo->currentText(), QStringLiteral("Nem számol"));
            QCOMPARE(w.cbxValutanemek->currentText(), QStringLiteral("Forint"));
            QCOMPARE(w.cbxNyelv->count(), 3);
            w.SzlaElotag->setText(QStringLiteral("AB"));
            // Zero is not a valid opening number: it is stored as 1, while the 25 of the next box
            // is stored as typed.
            w.EditNyitoSzamla->setText(QStringLiteral("0"));
            w.EditNyitoSzallito->setText(QStringLiteral("25"));
            // Index 0 is "Nem számol", index 1 is FIFO.
            w.SzamitCombo->setCurrentIndex(1);
            // Chosen by the currency code kept as item data, so the test does not depend on the
            // order of the list.
            w.cbxValutanemek->setCurrentIndex(w.cbxValutanemek->findData(2));
            // The two language boxes are stored in different places. This one ends in the registry
            // as the current language LAN2, the next one in the system settings as the default
            // language LAN3.
            w.cbxNyelv->setCurrentIndex(1);
            w.cbxDBNyelv->setCurrentIndex(2);
            w.chkMagyarIlletoseg->setChecked(false);
            w.DBMemo->setPlainText(QStringLiteral("Minta Kft.\n1111 Budapest"));
            w.btnRendben->click();
        });
        QCOMPARE(result, int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The flag that the wizard has been dealt with. Postponing stores the same value, so the
        // flag alone does not tell whether settings were stored.
        QCOMPARE(setting(QStringLiteral("Varazslo")), QStringLiteral("Igen"));
        QCOMPARE(setting(QStringLiteral("Szamlaszam elotag")), QStringLiteral("AB"));
        QCOMPARE(setting(QStringLiteral("Nyito szamlaszam")), QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("Nyito szallitolevel")), QStringLiteral("25"));
        // This box was not touched: a default that is merely accepted is stored too.
        QCOMPARE(setting(QStringLiteral("Szallitolevel azonosito elotag")), QStringLiteral("SZ"));
        QCOMPARE(setting(QStringLiteral("Keszletertek szamitasa")), QStringLiteral("FIFO"));
        QCOMPARE(setting(QStringLiteral("Magyar illetoseg")), QStringLiteral("0"));
        QCOMPARE(setting(QStringLiteral("Alapertelmezett valuta")), QStringLiteral("2"));
        QCOMPARE(ReadSystemSetting(QStringLiteral("Alapert_nyelv"), QString()), QStringLiteral("LAN3"));
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                                    QString()),
                 QStringLiteral("LAN2"));
        // The supplier information went into the first delivery profile.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT leiras FROM szallitotorzs WHERE sorszam = 1 AND megnevezes = "
                                       "'Alapbeállítás'"))
                .toString(),
            QStringLiteral("Minta Kft.\n1111 Budapest"));
        // The dataset belongs to the shared data module, so the wizard has to leave it closed
        // after writing the profile.
        QVERIFY(!dm().SzallitoTorzs.isActive());
    }

    // An empty message marks a row the wizard accepts. Otherwise the row names the warning, its
    // sentence and the object name of the box that gets the focus.
    void refusesClashingPrefixes_data() {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("focused");
        // The two prefixes are compared without regard to case, so "SZ" and "sz" clash.
        QTest::newRow("same letters, other case")
            << QStringLiteral("SZ") << QStringLiteral("sz") << QStringLiteral("msgElotagHiba")
            << QStringLiteral("A szállítólevél előtagja nem egyezhet meg a számla előtagjával!")
            << QStringLiteral("SzallElotag");
        QTest::newRow("empty delivery prefix")
            << QStringLiteral("AB") << QString() << QStringLiteral("msgElotagKarakterHiba")
            << QStringLiteral("A szállítólevél előtagjának legalább egy karakternek kell lennie!")
            << QStringLiteral("SzallElotag");
        // Here the invoice prefix is at fault, so the focus goes to its box and not to the
        // delivery note's.
        QTest::newRow("manual invoices' prefix")
            << QStringLiteral("F_") << QStringLiteral("SZ")
            << QStringLiteral("MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL")
            << QStringLiteral("A számla előtagja nem egyezhet meg a kéziszámla előtagjával!")
            << QStringLiteral("SzlaElotag");
        // The comparison with the manual invoices' prefix does regard case: "F_" is refused, "f_"
        // passes.
        QTest::newRow("lower-case f_ is allowed")
            << QStringLiteral("f_") << QStringLiteral("SZ") << QString() << QString() << QString();
    }
    void refusesClashingPrefixes() {
        QFETCH(QString, invoice);
        QFETCH(QString, delivery);
        QFETCH(QString, message);
        QFETCH(QString, sentence);
        QFETCH(QString, focused);
        ScriptedDialogs dialogs;
        const int result = run(dialogs, [&](TAlapadatok& w) {
            w.SzlaElotag->setText(invoice);
            w.SzallElotag->setText(delivery);
            // The warning opens from within the click below, so it has to be expected before the
            // click.
            if (!message.isEmpty())
                dialogs.expect(DialogKind::Warning, message).saying(sentence);
            w.btnRendben->click();
            // An accepted wizard was closed by the click, and there is no refusal left to look at.
            if (message.isEmpty())
                return;
            // A refusal keeps the wizard open with the focus in the box to correct. The work then
            // has to cancel, or the modal call would not return.
            QVERIFY(w.isVisible());
            QCOMPARE(w.focusWidget()->objectName(), focused);
            w.btnMegsem->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(result, message.isEmpty() ? int(mrOk) : int(mrCancel));
        // An accepted prefix is stored as typed, "f_" and not "F_". After a refusal nothing is
        // stored, not even the prefix that was valid by itself.
        QCOMPARE(setting(QStringLiteral("Szamlaszam elotag")),
                 message.isEmpty() ? invoice : QStringLiteral("<nincs>"));
    }

    // Both boxes are filled before Escape, so the checks below would notice if a typed value were
    // stored on the way out.
    void postponingStoresOnlyItsFlag() {
        ScriptedDialogs dialogs;
        const int result = run(dialogs, [](TAlapadatok& w) {
            w.SzlaElotag->setText(QStringLiteral("XY"));
            w.DBMemo->setPlainText(QStringLiteral("Nem kerül be"));
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(setting(QStringLiteral("Varazslo")), QStringLiteral("Igen"));
        QCOMPARE(setting(QStringLiteral("Szamlaszam elotag")), QStringLiteral("<nincs>"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM szallitotorzs")).toInt(), 0);
    }

    // The last argument of run() refuses the rights. Accepting then gives one warning and still
    // closes with mrOk, but unlike postponing it does not even store the flag.
    void withoutTheRightNothingOfTheCompanyIsStored() {
        ScriptedDialogs dialogs;
        const int result = run(
            dialogs,
            [&](TAlapadatok& w) {
                QVERIFY(!w.DBMemo->isEnabled());
                QVERIFY(!w.SzlaElotag->isEnabled());
                QVERIFY(!w.cbxValutanemek->isEnabled());
                dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MUVELETHEZ_NINCS_ENGEDELY"));
                w.btnRendben->click();
            },
            false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(result, int(mrOk));
        QCOMPARE(setting(QStringLiteral("Varazslo")), QStringLiteral("<nincs>"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM szallitotorzs")).toInt(), 0);
    }

    // The four flags say which boxes stay enabled once the row's documents exist. A %1 in the
    // statement is replaced by the current year.
    void boxesOnWhichDocumentsDepend_data() {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<bool>("invoiceBoxes");
        QTest::addColumn<bool>("deliveryBoxes");
        QTest::addColumn<bool>("valuation");
        QTest::addColumn<bool>("currency");
        QTest::newRow("none") << QString() << true << true << true << true;
        // An invoice of the current year fixes the invoice boxes and the base currency, but not
        // the stock valuation.
        QTest::newRow("invoice of this year")
            << QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev) VALUES ('A1', %1)") << false << true
            << true << false;
        // The invoice boxes look only at the current year, the currency box at invoices of other
        // years as well. With 2026 for %1 the server computes 2026 - 1 and stores 2025.
        QTest::newRow("invoice of another year")
            << QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev) VALUES ('A1', %1 - 1)") << true
            << true << true << false;
        QTest::newRow("incoming invoice")
            << QStringLiteral(
                   "INSERT INTO bejovo (kod, szamlaszam, fizetesimod, csopkod, rontott, ugyfelkod, "
                   "ugyfelcimkod, valutanem, hazikod, fokonyv, naplofokonyv, netto, brutto, kiegyenlitve, "
                   "afanelkul, kegysegar, kmennyiseg, knetto) VALUES (1, 'B1', 1, 0, 0, 1, 0, 'Ft', 0, 0, 0, "
                   "0, 0, 0, 0, 0, 0, 0)")
            << true << true << true << false;
        QTest::newRow("delivery note")
            << QStringLiteral("INSERT INTO kszallito (sorszam) VALUES (1)") << true << false << true << true;
        // An issue, 'K', fixes the valuation method only; the receipt in the next row, 'B', fixes
        // the base currency too.
        QTest::newRow("stock issue") << QStringLiteral(
                                            "INSERT INTO konyv (afakod, mozgaskod) VALUES ('27', 'K')")
                                     << true << true << false << true;
        QTest::newRow("stock receipt")
            << QStringLiteral("INSERT INTO konyv (afakod, mozgaskod) VALUES ('27', 'B')") << true << true
            << false << false;
    }
    void boxesOnWhichDocumentsDepend() {
        QFETCH(QString, documents);
        QFETCH(bool, invoiceBoxes);
        QFETCH(bool, deliveryBoxes);
        QFETCH(bool, valuation);
        QFETCH(bool, currency);
        // arg() is called only where there is a %1, since Qt warns about an argument without a
        // place. The "none" row runs no statement at all.
        if (!documents.isEmpty())
            db().exec(documents.contains(QLatin1String("%1")) ? documents.arg(QDate::currentDate().year())
                                                              : documents);
        ScriptedDialogs dialogs;
        run(dialogs, [&](TAlapadatok& w) {
            QCOMPARE(w.SzlaElotag->isEnabled(), invoiceBoxes);
            QCOMPARE(w.EditNyitoSzamla->isEnabled(), invoiceBoxes);
            QCOMPARE(w.chkMagyarIlletoseg->isEnabled(), invoiceBoxes);
            QCOMPARE(w.SzallElotag->isEnabled(), deliveryBoxes);
            QCOMPARE(w.EditNyitoSzallito->isEnabled(), deliveryBoxes);
            QCOMPARE(w.SzamitCombo->isEnabled(), valuation);
            QCOMPARE(w.cbxValutanemek->isEnabled(), currency);
            w.btnMegsem->click();
        });
    }

    void baseCurrencyStaysOnceDocumentsExist() {
        // An invoice from as far back as 2000 is enough to fix the currency.
        db().exec(QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev) VALUES ('A1', 2000)"));
        ScriptedDialogs dialogs;
        run(dialogs, [&](TAlapadatok& w) {
            // Enabled for the test, as a window kept open while another workstation invoiced would be.
            w.cbxValutanemek->setEnabled(true);
            w.cbxValutanemek->setCurrentIndex(w.cbxValutanemek->findData(2));
            // The currency is refused with a warning but the wizard still finishes: its flag is
            // stored and the currency is left out.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_ALAPVALTAS"));
            w.btnRendben->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(setting(QStringLiteral("Alapertelmezett valuta")), QStringLiteral("<nincs>"));
        QCOMPARE(setting(QStringLiteral("Varazslo")), QStringLiteral("Igen"));
    }

    void editingTheBoxes() {
        ScriptedDialogs dialogs;
        run(dialogs, [](TAlapadatok& w) {
            // The rule for opening numbers acts when the focus leaves the box, and focus moves
            // reliably only in an active window.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // Only blanks, "-", "_" and the letters A to Z go into a prefix.
            w.SzlaElotag->clear();
            w.SzlaElotag->setFocus();
            // Typed key by key, because setText() does not pass through a line edit's validator.
            // The digit and the accented letter are dropped, the small "a" stays small.
            cv::test::TypeText(w.SzlaElotag, QStringLiteral("1őa-"));
            QCOMPARE(w.SzlaElotag->text(), QStringLiteral("a-"));
            // Leaving an opening number puts a number above 0 there.
            w.EditNyitoSzamla->setFocus();
            w.EditNyitoSzamla->setText(QStringLiteral("abc"));
            w.SzlaElotag->setFocus();
            QCOMPARE(w.EditNyitoSzamla->text(), QStringLiteral("1"));
            // An eighth line of the information text drops a line at once.
            w.DBMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
            // setPlainText() leaves the cursor at the start, so without this move the new line
            // would go in at the top.
            w.DBMemo->moveCursor(QTextCursor::End);
            w.DBMemo->insertPlainText(QStringLiteral("\n8"));
            QCOMPARE(w.DBMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
            w.btnMegsem->click();
        });
    }

    // The groups stand one below the other and the buttons below them all; set CV_SCREENSHOT to a file
    // name to keep a picture of the wizard.
    void groupsAreStacked() {
        // The geometry below comes from text sizes, which mean nothing without a font.
        QVERIFY(!QFontDatabase::families().isEmpty());
        ScriptedDialogs dialogs;
        run(dialogs, [](TAlapadatok& w) {
            // Walks down the window with the lower edge of the last item. bottom() is the last row
            // inside a rectangle, so an item at y 10 with height 20 ends at 29 and the next may
            // start at 30.
            int bottom = w.lblUdv->geometry().bottom();
            for (QWidget* g :
                 {static_cast<QWidget*>(w.gbxSzamlaBeallit), static_cast<QWidget*>(w.gbxValutaBeallit),
                  static_cast<QWidget*>(w.gbxSzallevBeallit), static_cast<QWidget*>(w.gbxKeszlKonyvBeallit),
                  static_cast<QWidget*>(w.gbxNyelvBeallit)}) {
                QVERIFY(g->isVisible());
                // y() counts from the top of the parent, so the comparison relies on the groups
                // sharing one.
                QVERIFY2(g->y() > bottom, qPrintable(g->objectName()));
                bottom = g->geometry().bottom();
            }
            QVERIFY(w.btnRendben->y() > bottom);
            QVERIFY(w.btnRendben->geometry().bottom() < w.height());
            QVERIFY(w.SzlaElotag->y() > w.DBMemo->geometry().bottom());
            const QString path = qEnvironmentVariable("CV_SCREENSHOT");
            if (!path.isEmpty())
                QVERIFY(w.grab().save(path));
            w.btnMegsem->click();
        });
    }

    // The kind selects the rule: "memo" runs KeepSevenLines(), anything else OpeningNumberText().
    void rulesOfTheBoxes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << "opening"
                                << "12"
                                << "12";
        QTest::newRow("zero") << "opening"
                              << "0"
                              << "1";
        QTest::newRow("negative") << "opening"
                                  << "-3"
                                  << "1";
        // The leading digits are not rescued: "12a" becomes 1, not 12.
        QTest::newRow("no number") << "opening"
                                   << "12a"
                                   << "1";
        // With a line too many, the empty third line is given up first, so "g" moves up to seventh
        // place and no text is lost.
        QTest::newRow("eight lines, an empty one among the first seven") << "memo"
                                                                         << "a\nb\n\nc\nd\ne\nf\ng"
                                                                         << "a\nb\nc\nd\ne\nf\ng";
        QTest::newRow("eight full lines") << "memo"
                                          << "1\n2\n3\n4\n5\n6\n7\n8"
                                          << "1\n2\n3\n4\n5\n6\n7";
        // Seven lines are within the limit, so the empty one among them stays.
        QTest::newRow("seven lines stay") << "memo"
                                          << "1\n\n3\n4\n5\n6\n7"
                                          << "1\n\n3\n4\n5\n6\n7";
    }
    void rulesOfTheBoxes() {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(kind == QLatin1String("memo") ? TAlapadatok::KeepSevenLines(input)
                                               : TAlapadatok::OpeningNumberText(input),
                 expected);
    }
};

// The class has Q_OBJECT and is defined in a source file, so its generated moc code has to be
// included after it.
CV_TEST_MAIN(TestInitialData)
#include "test_initialdata.moc"
