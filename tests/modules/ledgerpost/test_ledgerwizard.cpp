// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting wizard as the user walks it, with scripted answers: its refusals, the posting it runs,
// the event it records and its help; the two plugins as the host creates them, an ordinary user
// before the posting tables exist, and the posted-items viewer with its filter.
#include "LedgerFixture.h"
#include "common/DataGrid.h"
#include "common/ModuleLanguage.h"
#include "common/SqlDataSet.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/ledgerpost/LedgerPostHelpers.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/TWizardFrm.h"
#include "modules/ledgerpost/TdmCegadat.h"
#include "modules/ledgerpost/TftListafrm.h"
#include "modules/ledgerpost/TftSzuroFrm.h"
#include "platform/ConnectionString.h"
#include "platform/ModuleRegistry.h"
#include "support/FakeProcessRunner.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace cv;
using namespace cv::test;
using namespace ledgerpost;

namespace {

// The fixed clock of the wizard test; the package name expected there,
// Feladas_20240506_140509_123.zip, is derived from it, milliseconds included.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 5, 9, 123));

// The rows of a grid as the user reads them, its columns joined by " | ".
QStringList gridRows(const QAbstractItemView& grid) {
    QStringList rows;
    const QAbstractItemModel* m = grid.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString().replace(QChar::Nbsp, QLatin1Char(' '));
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The wizard shown, on to its filter page with the kind of documents ticked and the filter on; false
// when the page did not come.
bool openFilterPage(TWizardFrm& wizard, QCheckBox* kind) {
    wizard.show();
    // Waits until the window is really on screen. The callers measure labels and fields, whose
    // geometry means little before the first layout.
    if (!QTest::qWaitForWindowExposed(&wizard))
        return false;
    wizard.NextBtnClick();
    kind->setChecked(true);
    wizard.NextBtnClick();
    wizard.cbSzuro->setChecked(true);
    return wizard.CurrentPage() == QLatin1String("SzuroSelect");
}

// One call of the wizard's event callback, kept so that the number of events and their text can be
// checked after the run.
struct LoggedEvent {
    int type;
    QString remark;
};

} // namespace

class TestLedgerWizard : public QObject {
    Q_OBJECT
private slots:
    void refusesNoKindABadRegistrationNumberAndNoFolder() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz1_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-1");
        fx.outgoing(g);
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        ScriptedDialogs dialogs;
        TWizardFrm wizard(dm, LedgerFixture::sender(), {});
        wizard.show();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Welcome"));
        // There is no page before the first one, so the back button must be disabled.
        QVERIFY(!wizard.PriorBtn->isEnabled());
        wizard.NextBtnClick();
        // All three boxes are cleared, whatever their initial state, so that the next step really
        // meets an empty choice.
        for (QCheckBox* c : {wizard.cbGepi, wizard.cbKezi, wizard.cbBejovo})
            c->setChecked(false);
        // The expected dialog is announced before the click that raises it, because the click does
        // not return until the dialog has been answered. The page must stay the same after the
        // warning.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NINCS_TIPUS"))
            .saying(QStringLiteral("Nem választott ki egy bizonylattípust sem."));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("BizonylatSelect"));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Figyelmeztetés"));

        wizard.cbGepi->setChecked(true);
        wizard.cbBejovo->setChecked(true);
        wizard.NextBtnClick();
        // The label on the filter page lists the chosen kinds in the order of the boxes, separated
        // by commas.
        QCOMPARE(wizard.BizLabel->text(), QStringLiteral("Gépi számlák, Bejövő számlák"));
        wizard.cbSzuro->setChecked(true);
        // Zero is refused as a registration number, and so is the text x1 further down, with the
        // same message. Both leave the wizard on the filter page.
        wizard.edNyitoIktato->setText(QStringLiteral("0"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NYITO_IKTATO"))
            .saying(QStringLiteral("Érvénytelen nyitó iktatószámot adott meg!"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("SzuroSelect"));
        wizard.edNyitoIktato->setText(QStringLiteral("x1"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NYITO_IKTATO"));
        wizard.NextBtnClick();
        // Without the filter the fields are not read.
        wizard.cbSzuro->setChecked(false);
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        wizard.UtvonalEdit->clear();
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NINCS_UTVONAL"))
            .saying(QStringLiteral("Nem adott meg útvonalat!"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        // Checks that the warnings expected so far have all appeared, before the question about
        // closing is added to the script.
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Closing before a run asks.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_LP_BEZARJA"))
            .saying(QStringLiteral("Biztosan be akarja zárni a varázslót?"))
            .answer(mrNo);
        // The answer is No, so FormCloseQuery must return false and the window stays open.
        QVERIFY(!wizard.FormCloseQuery());
    }

    // The filter page with its conditions, both of its tabs, shows every label and box whole: the
    // wizard grows to what its pages need.
    void theFilterPageShowsItsConditionsWhole() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz7_2024"));
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        TWizardFrm wizard(dm, LedgerFixture::sender(), {});
        QVERIFY(openFilterPage(wizard, wizard.cbBejovo));
        // A tab that is not in front may not have been laid out yet. Each one is brought forward
        // and the pending events are processed before its texts are measured; CutTexts is expected
        // to return an empty list.
        for (int tab = 0; tab < wizard.SzuroPanel->count(); ++tab) {
            wizard.SzuroPanel->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            QCOMPARE(CutTexts(&wizard), QStringList());
        }
    }

    // The filter page in the wizard's language: the dates in its notation, each range's words where
    // the language puts them (after the field in Hungarian, before it in English and German) and the
    // payment modes by their names in it.
    void theFilterPageSpeaksTheWizardsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("wordsBefore");
        QTest::addColumn<QStringList>("modes");
        // The third mode is called "Bankkártya" in all three rows. The test gives foreign names to
        // modes 1 and 2 only, so the other two languages fall back to the Hungarian name for mode
        // 3.
        QTest::newRow("magyar") << "LAN1"
                                << "2024.05.01." << false
                                << QStringList{"Készpénz", "Átutalás", "Bankkártya"};
        QTest::newRow("English") << "LAN2"
                                 << "01/05/2024" << true << QStringList{"Cash", "Transfer", "Bankkártya"};
        QTest::newRow("Deutsch") << "LAN3"
                                 << "01.05.2024" << true << QStringList{"Bar", "Überweisung", "Bankkártya"};
    }
    void theFilterPageSpeaksTheWizardsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(bool, wordsBefore);
        QFETCH(QStringList, modes);
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz9_2024"));
        // szoveg2 belongs to LAN2 and szoveg3 to LAN3, as the expected lists show. The names are
        // written before the wizard is built, so that it finds them when it fills its list.
        fx.db().exec(QStringLiteral("UPDATE fizmod SET szoveg2 = 'Cash', szoveg3 = 'Bar' WHERE kod = 1"));
        fx.db().exec(
            QStringLiteral("UPDATE fizmod SET szoveg2 = 'Transfer', szoveg3 = 'Überweisung' WHERE kod = 2"));
        // The order matters: the language table has to exist before its rows are loaded, and the
        // rows have to be there before LoadTexts reads them for the chosen language.
        fx.company().CreateLanguageTable();
        LoadLanguageRows(fx.dm().RendszerConnection,
                         ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/ledgerpost")}));
        ModuleLanguage texts(&fx.dm().RendszerConnection);
        LoadTexts(texts, language);
        // The loaded texts outlive this test function, so they are set back when it ends, also
        // after a failed check that returns early. Being declared before the wizard, this object
        // is destroyed after it, and the wizard keeps its language to the end.
        const test::Finally hungarian([] {
            ModuleLanguage none;
            LoadTexts(none, QString());
        });
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        TWizardFrm wizard(dm, LedgerFixture::sender(), {});
        // Every kind of document: the longest line of the chosen ones.
        wizard.cbKezi->setChecked(true);
        wizard.cbBejovo->setChecked(true);
        QVERIFY(openFilterPage(wizard, wizard.cbGepi));
        // The same date, May 1, is used for each language, and its text tells the notations apart:
        // "2024.05.01.", "01/05/2024" or "01.05.2024".
        wizard.dtKeltNyito->setDate(QDate(2024, 5, 1));
        QCOMPARE(wizard.dtKeltNyito->text(), date);
        // The word "from" ("-tól") beside the first date, on the side the language puts it.
        const QString from = ledgerpost::Text(QStringLiteral("MSG_LP_W_TOL"));
        QLabel* word = nullptr;
        // The same word can stand beside other ranges of the page as well. The right label is the
        // one whose vertical centre lies within 8 pixels of the date field's centre, which means
        // on the same row.
        for (QLabel* l : wizard.dtKeltNyito->parentWidget()->findChildren<QLabel*>())
            if (l->text() == from &&
                qAbs(l->geometry().center().y() - wizard.dtKeltNyito->geometry().center().y()) < 8)
                word = l;
        QVERIFY2(word, qPrintable(from));
        // A smaller x means that the word stands to the left of the field. That is expected in
        // English and German, and the opposite in Hungarian.
        QCOMPARE(word->x() < wizard.dtKeltNyito->x(), wordsBefore);
        QStringList shown;
        for (int i = 0; i < wizard.clbFizmod->count(); ++i)
            shown << wizard.clbFizmod->item(i)->text();
        QCOMPARE(shown, modes);
        // The whole list in sight: its last mode above the list's lower edge.
        QCoreApplication::processEvents();
        QListWidget& list = *wizard.clbFizmod;
        // The lower edge of the last item has to lie within the visible area, so that the user
        // sees each payment mode without scrolling. On failure the message gives the visible
        // height and the minimum height of the list.
        QVERIFY2(
            list.visualItemRect(list.item(list.count() - 1)).bottom() < list.viewport()->height(),
            qPrintable(QStringLiteral("%1 of %2").arg(list.viewport()->height()).arg(list.minimumHeight())));
    }

    void runsThePostingAndRecordsItsEvent() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz2_2024"));
        LedgerInvoice g;
        g.number = QStringLiteral("G-1");
        fx.outgoing(g);
        // The second invoice has a gross of zero, as in the posting tests, so it is selected but
        // left out of the package. It is what turns the closing message into a warning with a
        // count of 1.
        LedgerInvoice zero;
        zero.number = QStringLiteral("G-2");
        zero.items = {LedgerItem{.elolegszam = 4}};
        fx.outgoing(zero);
        QTemporaryDir folder;
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        ScriptedDialogs dialogs;
        QList<LoggedEvent> events;
        // The callback only collects the events. The list is declared before the wizard because
        // the lambda refers to it for as long as the wizard lives.
        TWizardFrm wizard(dm, LedgerFixture::sender(), [&](int type, const QString& remark) {
            events.append({type, remark});
        });
        wizard.clock = [] { return kNow; };
        wizard.show();
        // Three steps with the boxes as the wizard sets them: from the welcome page over the
        // documents and the filter to the folder. No warning is scripted, so the initial choice of
        // documents has to be an acceptable one.
        wizard.NextBtnClick();
        wizard.NextBtnClick();
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("UtvonalSelect"));
        // The folder is entered in the platform's own notation, as a user would type it or a
        // folder dialog would show it.
        wizard.UtvonalEdit->setText(QDir::toNativeSeparators(folder.path()));
        wizard.edMegjegyzes->setText(QStringLiteral("Május"));
        wizard.NextBtnClick();
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Finish"));
        QCOMPARE(wizard.NextBtn->text(), QStringLiteral("In&dítás"));
        // Scripted before the step that starts the posting, since the message appears during that
        // call. The text has to contain the number of invoices left out, here 1.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_SIKERES"))
            .containing(
                QStringLiteral("a feladás varázsló 1 ilyen, a fenti feltételek legalább egyikének megfelelő "
                               "számlát hagyott ki."));
        wizard.NextBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(wizard.CurrentPage(), QStringLiteral("Finished"));
        QVERIFY(wizard.resultLabel->text().startsWith(QStringLiteral("A feladás elkészült.")));
        // After the run the cancel button becomes the closing button and the next button
        // disappears, so the same wizard cannot start a second posting.
        QCOMPARE(wizard.CancelBtn->text(), QStringLiteral("Bezár"));
        QVERIFY(!wizard.NextBtn->isVisible());
        // One run gives one event. Its text begins with the state of the filter and then accounts
        // for the invoices: 2 selected, 1 posted, 2 - 1 = 1 left out.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].type, 0);
        QVERIFY(events[0].remark.startsWith(QStringLiteral("Részletes szűrő bekapcsolva: Nem\r\n\r\n")));
        QVERIFY(
            events[0].remark.contains(QStringLiteral("Feladásra kiválasztott gépi számlák száma: 2 db.")));
        QVERIFY(events[0].remark.contains(QStringLiteral("Ténylegesen feladott számlák összesen: 1 db.")));
        QVERIFY(
            events[0].remark.contains(QStringLiteral("Kihagyva összesen (kiválasztott-feladott): 1 db.")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Feladas_20240506_140509_123.zip"});
        // After a run the window closes without asking.
        QVERIFY(wizard.FormCloseQuery());
    }

    void thePluginsAnswerAsTheHostExpects() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz3_2024"));
        // The plugins are registered before they are asked for; the Create calls below look them
        // up through the module registry.
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERWIZARD_PLUGIN));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERPOSTED_PLUGIN));
        // A program version with the largest value in each place, so that no minimum version a
        // plugin might require can exceed it.
        const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::unique_ptr<IFeladWizard> wizard = ledgerpost::CreateFeladWizard({}, any);
        QVERIFY(wizard->ModulActive());
        wizard->SetPrgID(QStringLiteral("BRENVIK-TARVIX32"));
        QCOMPARE(wizard->PrgID(), QStringLiteral("BRENVIK-GRIVO32"));
        // A company whose default currency is not the forint gets its posting tables, then the refusal.
        fx.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx.db().exec(QStringLiteral("UPDATE beallit SET ertek = '2' WHERE cim = 'Alapértelmezett valuta'"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_VALUTANEM"))
                .saying(QStringLiteral(
                    "Az alapértelmezett valutanem jelenlegi beállítása nem teszi lehetővé a feladást."));
            wizard->Show(fx.connectionText(), nullptr);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // The query itself is the proof: without the table feladva2 it would fail instead of
        // returning 0. Show therefore created the tables before it refused the company.
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM feladva2")), QStringList{"0"});
        // The tables already exist here, so this call also shows that the host may ask for the
        // upgrade again without harm.
        wizard->DBUpgrade(fx.connectionText(), nullptr);
        // The variables start with values that the lookup would not return by itself. The 5 has to
        // turn into -1 for "not posted", while the date must come back unchanged.
        int serial = 5;
        QDateTime date(QDate(2020, 1, 1), QTime(0, 0));
        // An incoming invoice is asked for by its registration number, passed as the integer 31;
        // the text argument for the outgoing numbers stays empty.
        wizard->TetelFeladva(fx.connectionText(), QStringLiteral("BEJOVO SZAMLA"), QString(), 31, serial,
                             date);
        QCOMPARE(serial, -1);
        QCOMPARE(date, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));

        std::unique_ptr<IFeladottTelelek> posted = ledgerpost::CreateFeladottTelelek({}, any);
        QVERIFY(posted->ModulActive());
    }

    void anOrdinaryUserIsToldWhenThePostingTablesAreMissing() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz4_2024"));
        LedgerInvoice b;
        b.number = QStringLiteral("SZ-1");
        fx.incoming(31, b);
        // The ordinary users' login: it reads and writes the company's tables, creates none.
        const QString user = TestEnv::Instance().DatabaseName() + QStringLiteral("_lpuser");
        const QString password = QStringLiteral("Felhasznalo-1");
        TestEnv::Instance().CreateLogin(user, password);
        DbConnection& su = TestEnv::Instance().Admin();
        // The right to create temporary tables is needed besides the connection, because the
        // selection of invoices puts its result into temporary tables. No right to create tables
        // in the schema is given, and that is what the test depends on.
        su.exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2")
                    .arg(TestEnv::Instance().DatabaseName(), user));
        su.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(fx.schema(), user));
        // GRANT ... ON ALL TABLES reaches only the tables that exist when it runs. It is therefore
        // a function called twice: once now and once more after the administrator's upgrade has
        // added the posting tables.
        auto grantTables = [&] {
            su.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2")
                        .arg(fx.schema(), user));
            su.exec(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2")
                        .arg(fx.schema(), user));
        };
        grantTables();
        // The user's connection string is the fixture's own with just the name and password
        // exchanged, so both logins reach the same company.
        ConnectionParams p;
        QVERIFY(ParseConnectionString(fx.connectionText(), p));
        p.userName = user;
        p.password = password;
        const QString userText = BuildConnectionString(p);

        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERWIZARD_PLUGIN));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERPOSTED_PLUGIN));
        const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::unique_ptr<IFeladWizard> wizard = ledgerpost::CreateFeladWizard({}, any);
        std::unique_ptr<IFeladottTelelek> posted = ledgerpost::CreateFeladottTelelek({}, any);
        const QString sentence = QStringLiteral(
            "Ebben a cégben még nem készültek el a feladás táblái, és létrehozásukhoz rendszergazdai jog "
            "kell. Kérje meg a rendszergazdát, hogy lépjen be ebbe a cégbe (a belépés létrehozza a "
            "táblákat), majd próbálja újra.");
        ScriptedDialogs dialogs;
        // Both windows, the wizard and the viewer, have to refuse with the same sentence. Each
        // call must throw; a window that opens normally ends the test with a failure.
        for (const auto& show : std::initializer_list<std::function<void()>>{
                 [&] { wizard->Show(userText, nullptr); }, [&] { posted->Show(userText, false, nullptr); }}) {
            try {
                show();
                QFAIL("the window opened without the posting tables");
            } catch (const ECorvantis& e) {
                QCOMPARE(e.message(), sentence);
            }
        }
        // Neither attempt may leave a part of the tables behind, so the catalogue is asked for any
        // table whose name starts with feladva.
        QCOMPARE(fx.rows(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = "
                                        "current_schema() AND table_name LIKE 'feladva%'")),
                 QStringList{"0"});
        // Nothing was posted in such a company: the voiding's question finds nothing.
        int serial = 5;
        QDateTime date;
        // Unlike the two windows, the lookup does not throw when the tables are missing. It
        // answers -1, so voiding an invoice still works in a company that has never posted
        // anything.
        wizard->TetelFeladva(userText, QStringLiteral("BEJOVO SZAMLA"), QString(), 31, serial, date);
        QCOMPARE(serial, -1);

        // Once the administrator's upgrade made them, the user's posting opens its wizard.
        wizard->DBUpgrade(fx.connectionText(), nullptr);
        grantTables();
        QStringList opened;
        // The handler stands in for the user: it notes the title and closes the window with
        // Cancel. Had the window not opened, the list would stay empty and the comparison below
        // would fail.
        dialogs.onWindow(QStringLiteral("WizardFrm"), [&](QDialog& d) {
            opened << d.windowTitle();
            return int(mrCancel);
        });
        wizard->Show(userText, nullptr);
        QCOMPARE(opened, QStringList{"Feladás modul"});
    }

    void f1ShowsHowThePostingWorks() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz6_2024"));
        TdmCegadat dm(fx.connectionText());
        dm.UpgradePostingTables();
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/sugo");
        QDir().mkpath(folder);
        // The runner keeps the addresses it is asked to open in openedUrls, which is where the
        // test reads the requested help page.
        FakeProcessRunner runner;
        TWizardFrm wizard(dm, LedgerFixture::sender(), {});
        // The folder is created but no page is put into it. The test checks the address that is
        // asked for, not the presence of the file.
        wizard.helpFolder = folder;
        // Searches the direct children only, so that an action of the same name in a nested widget
        // cannot be taken for the wizard's own.
        QAction* help = wizard.findChild<QAction*>(QStringLiteral("actSugo"), Qt::FindDirectChildrenOnly);
        // HelpContents is Qt's standard key for help, F1 on most platforms. The test triggers the
        // action itself and checks the key separately, so it does not depend on keyboard focus.
        QVERIFY(help && help->shortcut() == QKeySequence(QKeySequence::HelpContents));
        help->trigger();
        QCOMPARE(runner.openedUrls,
                 QList<QUrl>{QUrl::fromLocalFile(
                     folder + QStringLiteral("/Lapok/Kapcsolat/Cvzfeladas_mukodese.htm"))});
    }

    void theViewerListsThePostingsAndTheirInvoices() {
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz5_2024"));
        TdmCegadat(fx.connectionText()).UpgradePostingTables();
        // Two runs with fixed ids and dates. The later one, 2, has to come first in the list, and
        // the counts per kind agree with the items inserted next: run 1 has two machine-made and
        // one incoming, run 2 one machine-made and one manual.
        fx.db().exec(QStringLiteral(
            "INSERT INTO feladva1 (id, datum, felhasznalo, gepi, kezi, bejovo, megjegyzes) VALUES "
            "(1, '2024-04-30 10:00:00', 'Kiss Anna', 2, 0, 1, 'Április'), "
            "(2, '2024-05-06 14:05:09', 'Nagy Béla', 1, 1, 0, 'Május')"));
        // G-2 is inserted before G-1 on purpose for the check: the viewer is expected to show G-1
        // first, so its order cannot be the order of insertion.
        fx.db().exec(QStringLiteral(
            "INSERT INTO feladva2 (id, altipus, feladbizonylatszam, bizonylatszam, kelt, teljesites, "
            "esedekesseg, ugyfelnev, netto, brutto) VALUES "
            "(1, 'KIMENO SZAMLA', 'G-2', NULL, '2024-04-03', '2024-04-03', '2024-04-11', 'Minta Vevő Kft.', "
            "2000, 2540), "
            "(1, 'KIMENO SZAMLA', 'G-1', NULL, '2024-04-02', '2024-04-02', '2024-04-10', 'Minta Vevő Kft.', "
            "1000, 1270), "
            "(1, 'BEJOVO SZAMLA', '31', 'SZ/2024/77', '2024-04-05', '2024-04-05', '2024-04-20', "
            "'Szállító Bt.', 40000, 50800), "
            "(2, 'KIMENO SZAMLA', 'G-3', NULL, '2024-05-02', '2024-05-02', '2024-05-10', 'Minta Vevő Kft.', "
            "500, 635), "
            "(2, 'KEZI SZAMLA', 'K-1', NULL, '2024-05-03', '2024-05-03', '2024-05-11', 'Alkalmi Vevő', "
            "100, 127)"));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERPOSTED_PLUGIN));
        const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::unique_ptr<IFeladottTelelek> posted = ledgerpost::CreateFeladottTelelek({}, any);
        // A Hungarian workstation's figures.
        const QLocale before;
        // The default locale decides how the grid writes dates and numbers, such as "2024.05.06.
        // 14:05:09" and "1 000". It applies to the whole process, so the guard on the next line
        // restores it however the test ends.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });

        ScriptedDialogs dialogs;
        // The filter dialog: first the full list, then from the list window only incoming invoices,
        // then a number part, then no kind at all (refused), then a date no posting has.
        int filterRun = 0;
        QStringList titles;
        // The same handler answers each showing of the filter dialog, and filterRun tells which
        // showing it is. It is captured by reference and must live until Show has returned, as
        // must the titles.
        const ScriptedDialogs::WindowHandler filterStep = [&](QDialog& d) -> int {
            auto& f = static_cast<TftSzuroFrm&>(d);
            titles << f.windowTitle();
            switch (filterRun++) {
            // mrAll asks for the full list without any condition, and this is what the list window
            // opens with.
            case 0:
                return int(mrAll);
            case 1:
                f.cbGepi->setChecked(false);
                f.cbKezi->setChecked(false);
                return int(mrOk);
            // The number part is typed in lower case and must still find G-3, so the search
            // ignores case.
            case 2:
                f.cbGepi->setChecked(true);
                f.cbKezi->setChecked(true);
                f.edSzam->setText(QStringLiteral("g-3"));
                return int(mrOk);
            // This step presses the real OK button, because the refusal comes from the dialog's
            // own check. The dialog must not be accepted; the result then goes back as Cancel and
            // the list keeps its previous filter.
            case 3:
                f.cbGepi->setChecked(false);
                f.cbKezi->setChecked(false);
                f.cbBejovo->setChecked(false);
                f.OKBtn->click();
                return f.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
            // The range starts on June 1, later than both runs, April 30 and May 6, so the list
            // becomes empty and the explaining text can be read.
            default:
                f.edSzam->clear();
                f.cbBejovo->setChecked(true);
                SetDate(f.dtNyito, QDate(2024, 6, 1));
                return int(mrOk);
            }
        };
        // The dialog is shown five times: at the start and four times from the list window.
        for (int i = 0; i < 5; ++i)
            dialogs.onWindow(QStringLiteral("ftSzuroFrm"), filterStep);
        QStringList postings, invoices;
        QString emptyText;
        // Each click on the filter button opens the filter dialog and returns once its handler has
        // answered, so the grids can be read right after it. The grids are recorded at each stage
        // and compared when the window has closed.
        dialogs.onWindow(QStringLiteral("ftListafrm"), [&](QDialog& d) {
            auto& l = static_cast<TftListafrm&>(d);
            postings << gridRows(*l.grdFeladasok);
            invoices << gridRows(*l.grdSzamlak);
            // Moving to the next run, here run 1, has to refresh the lower grid with that run's
            // invoices, without any further call.
            l.adsFeladasok->next();
            invoices << gridRows(*l.grdSzamlak);
            l.SzuroBtn->click();
            postings << gridRows(*l.grdFeladasok);
            invoices << gridRows(*l.grdSzamlak);
            l.SzuroBtn->click();
            postings << gridRows(*l.grdFeladasok);
            invoices << gridRows(*l.grdSzamlak);
            // The warning is scripted only here, just before the third click, which is the one
            // that leaves no kind ticked.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_NINCS_TIPUS"))
                .saying(QStringLiteral("Nem választott ki egy bizonylattípust sem."));
            l.SzuroBtn->click();
            postings << QStringLiteral("kept: ") + gridRows(*l.grdFeladasok).join(QStringLiteral("; "));
            l.SzuroBtn->click();
            postings << gridRows(*l.grdFeladasok);
            emptyText = l.lblUres->text();
            return int(mrCancel);
        });
        // The whole sequence above runs inside this call, which returns when the list window's
        // handler answers Cancel.
        posted->Show(fx.connectionText(), false, nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Two rows for the full list, one for the incoming filter, one for the number part and one
        // kept after the refusal; the empty list of the last step adds none. The counts of a run
        // stay whole under a filter: run 2 still shows 2 items when only G-3 matches.
        QCOMPARE(postings, (QStringList{
                               "2 | 2024.05.06. 14:05:09 | Nagy Béla | 1 | 1 | 0 | 2 | Május",
                               "1 | 2024.04.30. 10:00:00 | Kiss Anna | 2 | 0 | 1 | 3 | Április",
                               "1 | 2024.04.30. 10:00:00 | Kiss Anna | 2 | 0 | 1 | 3 | Április",
                               "2 | 2024.05.06. 14:05:09 | Nagy Béla | 1 | 1 | 0 | 2 | Május",
                               "kept: 2 | 2024.05.06. 14:05:09 | Nagy Béla | 1 | 1 | 0 | 2 | Május",
                           }));
        // In order: run 2, then run 1 after the move, then run 1 with incoming invoices only, then
        // run 2 for "g-3". The filter narrows the invoices as well as the runs, so K-1 is missing
        // from the last step.
        QCOMPARE(
            invoices,
            (QStringList{
                "Gépi számla | G-3 |  | 2024.05.02. | 2024.05.02. | 2024.05.10. | Minta Vevő Kft. | 500 | "
                "635",
                "Kézi számla | K-1 |  | 2024.05.03. | 2024.05.03. | 2024.05.11. | Alkalmi Vevő | 100 | 127",
                "Gépi számla | G-1 |  | 2024.04.02. | 2024.04.02. | 2024.04.10. | Minta Vevő Kft. | 1 000 | "
                "1 270",
                "Gépi számla | G-2 |  | 2024.04.03. | 2024.04.03. | 2024.04.11. | Minta Vevő Kft. | 2 000 | "
                "2 540",
                "Bejövő számla | 31 | SZ/2024/77 | 2024.04.05. | 2024.04.05. | 2024.04.20. | Szállító Bt. | "
                "40 000 | 50 800",
                "Bejövő számla | 31 | SZ/2024/77 | 2024.04.05. | 2024.04.05. | 2024.04.20. | Szállító Bt. | "
                "40 000 | 50 800",
                "Gépi számla | G-3 |  | 2024.05.02. | 2024.05.02. | 2024.05.10. | Minta Vevő Kft. | 500 | "
                "635",
            }));
        QCOMPARE(emptyText, QStringLiteral("A feltételeknek egyetlen feladás sem felel meg."));
        // One title for each showing of the filter dialog, the refused one included, which
        // confirms that it opened five times.
        QCOMPARE(titles, QStringList(5, QStringLiteral("Feladott tételek")));
    }

    // The wizard started by the host in English and German reads its texts from the system schema's
    // language table: the refusal of a company whose default currency is not the forint.
    void theWizardSpeaksTheHostsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("English") << "LAN2"
                                 << "The current setting of the default currency does not allow posting.";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "Die aktuelle Einstellung der Standardwährung lässt keine Übergabe zu.";
    }
    void theWizardSpeaksTheHostsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, sentence);
        LedgerFixture fx(QStringLiteral("cv_szamla_lpwz8_2024"));
        fx.company().CreateLanguageTable();
        LoadLanguageRows(fx.dm().RendszerConnection,
                         ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/ledgerpost")}));
        // The same preparation as for the refusal in Hungarian: a second currency, then the
        // setting pointed at it. The refusal is a convenient text to check, since it appears
        // before the wizard window.
        fx.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx.db().exec(QStringLiteral("UPDATE beallit SET ertek = '2' WHERE cim = 'Alapértelmezett valuta'"));
        ModuleRegistry::selfRegister(QStringLiteral(CV_LEDGERWIZARD_PLUGIN));
        const ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::unique_ptr<IFeladWizard> wizard = ledgerpost::CreateFeladWizard({}, any);
        // The database that holds the language table is named before the language, so that the
        // texts can be read from it when the language is set.
        wizard->SetRendszerDb(fx.dm().RendszerConnection.params().database);
        wizard->SetProgramLanguage(language);
        // The module's texts are Hungarian again for the tests that follow.
        const test::Finally hungarian([] {
            ModuleLanguage none;
            ledgerpost::LoadTexts(none, QString());
        });
        ScriptedDialogs dialogs;
        // The sentence is compared in full. A text missing from the language table, or a fallback
        // to Hungarian, would fail here.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LP_VALUTANEM")).saying(sentence);
        wizard->Show(fx.connectionText(), nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestLedgerWizard)
#include "test_ledgerwizard.moc"
