// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract editor window on a real schema: a new contract recorded through the entry fields and
// the confirmation, the item's own name, unit, tariff number and net value, an item inserted before
// another, a new customer and a new product recorded from the editor, the customer's details, the
// links page, the template list with its languages, the bodies' language and base text, the kept
// layout, the contract type setting the expiry, a stored contract changed elsewhere closing the
// window with its flag, the close question of an unsaved contract, and the preview of the contract
// being edited with its print commands.
#include "CrmFixture.h"
#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DocumentConfirmDialog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TRichEditPanel.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/shared/CrmLinkList.h"
#include "customers/CustomerTargets.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "printing/preview/TSPreviewForm1.h"
#include "products/ProductTargets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestContractEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<TCRM_Szerzodesrogzites> editor;
    int customer = 0;
    int product = 0;
    const QString year = QString::number(QDate::currentDate().year());

    DbConnection& db() { return fx->db(); }
    // A new contract of the customer with the product's code typed into the entry.
    void newContractWithProduct() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
    }
    void saveContract() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
    QStringList gridColumn(const QString& field) {
        QStringList out;
        for (int row = 1; row <= editor->Tetelek->recordCount(); ++row) {
            editor->Tetelek->setRecNo(row);
            out << editor->Tetelek->fieldValue(field).toString();
        }
        return out;
    }
    // A stored contract "<code>/2026" of the customer, of the given build number.
    void storedContract(int code, int buildNo) {
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", code},
                                                          {"evszam", 2026},
                                                          {"ugyfelkod", customer},
                                                          {"tipus", 3},
                                                          {"azonosito", QStringLiteral("%1/2026").arg(code)},
                                                          {"ertek", 0},
                                                          {"kelt", QDate(2026, 3, 2)},
                                                          {"lejarat", QDate(2027, 3, 2)},
                                                          {"buildno", buildNo}});
    }
    void enterItem(const QString& code, double quantity, double price) {
        editor->TermekkodEdit->setText(code);
        QVERIFY(editor->TermekkodEdit->text() == code);
        editor->MennyisegEdit->setValue(quantity);
        editor->EgysegarEdit->setValue(price);
    }

private slots:
    void initTestCase() {
        // A Hungarian workstation: amounts show as "5 400".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerzszerk_2026"));
        fx->shop.forintBasics();
        Session().UnitPriceDecimals = 2;
        Session().NetDecimals = 0;
        Session().QuantityDecimals = 0;
    }
    void cleanupTestCase() {
        editor.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("crm_szerzodestipus"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")});
        customer = fx->customer(QStringLiteral("Vevő Kft."),
                                {{"irszam", QStringLiteral("1051")},
                                 {"varos", QStringLiteral("Budapest")},
                                 {"utca", QStringLiteral("Sas utca 3.")}},
                                {{"arszazalek", 90}});
        product = fx->shop.product(QStringLiteral("SZERV"), QStringLiteral("Szerviz"), {{"netto1", 2000}});
        db().exec(QStringLiteral("DELETE FROM arszorzo"));
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Nagyker")}});
        fx->shop.insert(QStringLiteral("crm_szerzodestipus"),
                        {{"kod", 3}, {"megnevezes", QStringLiteral("Éves")}, {"intervallum", 365}});
        editor = std::make_unique<TCRM_Szerzodesrogzites>();
    }

    // The customer's discount and the product's price come to the entry fields; OK and the
    // confirmation store the contract under the number shown.
    void newContractIsRecorded() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        QCOMPARE(editor->AzonositoLabel->text(), QStringLiteral("1/") + year);
        QCOMPARE(editor->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        QCOMPARE(editor->TermekCombo->text(), QStringLiteral("Szerviz"));
        QCOMPARE(editor->EgysegarEdit->value(), 2000.0);
        QCOMPARE(editor->EngedmenyEdit->value(), 10.0);
        editor->MennyisegEdit->setValue(3);
        QVERIFY(editor->AddItem());
        QCOMPARE(editor->Tetelek->recordCount(), 1);
        QCOMPARE(editor->OsszNetto->text(), QString::fromUtf8("5\u00a0400 Ft"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(editor->ContractCode, 1);
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT azonosito, ertek, egyedicim FROM crm_szerzodes")),
                 QStringList{QStringLiteral("1/%1 5400 Vevő Kft.\r\n1051, Budapest, Sas utca 3.").arg(year)});
        QCOMPARE(
            fx->shop.rows(QStringLiteral("SELECT arumegnevezes, mennyiseg, egysegar, engedmenyszazalek FROM "
                                         "crm_szerzodestetel")),
            QStringList{QStringLiteral("Szerviz 3 2000 10")});
    }

    // "Nyomtatás" previews the contract being edited with the printer, print and PDF commands the
    // contract list's preview offers; nothing is stored.
    void thePrintPreviewOffersPrinterPrintAndPdf() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        editor->MennyisegEdit->setValue(3);
        QVERIFY(editor->AddItem());
        ScriptedDialogs dialogs;
        QStringList offered;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&offered](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            for (QToolButton* b : {preview.ToolButton9, preview.ToolButton1, preview.PDFNyomtBtn})
                if (!b->isHidden())
                    offered << b->text();
            return int(QDialog::Rejected);
        });
        editor->NyomtBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, (QStringList{"Nyomtató", "Nyomtatás", "PDF export (P)"}));
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT count(*) FROM crm_szerzodes")), QStringList{"0"});
    }

    // A remark of several lines, typed in the remark window with LF line ends, is stored whole with CR
    // LF and its first line in the remark; the field then opens the window instead of taking keys.
    void aRemarkOfSeveralLinesIsStoredWhole() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        editor->MennyisegEdit->setValue(1);
        editor->MegjegyzesEdit->setText(QStringLiteral("Első sor"));
        ScriptedDialogs dialogs;
        QString offered;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [&](QDialog& d) {
            auto& w = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d);
            offered = w.DBMemo1->toPlainText();
            w.DBMemo1->setPlainText(QStringLiteral("\nElső sor\nMásodik sor"));
            w.OKBtn->click();
        });
        editor->actHosszuMegj->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Első sor"));
        QCOMPARE(editor->MegjegyzesEdit->text(), QStringLiteral("Első sor"));
        // A key in the field opens the window again; Cancel keeps the remark.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [&](QDialog& d) {
            offered = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d).DBMemo1->toPlainText();
            static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d).CancelBtn->click();
        });
        QTest::keyClick(editor->MegjegyzesEdit, Qt::Key_X);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Első sor\nMásodik sor"));
        QCOMPARE(editor->MegjegyzesEdit->text(), QStringLiteral("Első sor"));
        QVERIFY(editor->AddItem());
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT megjegyzes || '|' || hosszumegjegyzes FROM crm_szerzodestetel"))
                     .toString(),
                 QStringLiteral("Első sor|Első sor\r\nMásodik sor"));
    }

    // The fixed-price-level switch (Ctrl+H) keeps the chosen level: a product without a last purchase
    // price stays at 0 instead of taking the level of the customer's second terms; released, it takes
    // that level's price.
    void theHeldPriceLevelStays() {
        db().exec(QStringLiteral("UPDATE ugyfel2 SET hasznalandoar = 1, hasznalandoar2 = 0 WHERE kod = ?"),
                  {customer});
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->ActHasznalandoArButton->trigger();
        QVERIFY(editor->HasznalandoArButton->isChecked());
        QCOMPARE(
            editor->HasznalandoArButton->toolTip(),
            QStringLiteral("A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat nem "
                           "érvényesíti a rendszer"));
        editor->LoadContract(0);
        editor->HasznalandoArCombo->setCurrentIndex(1);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        QCOMPARE(editor->HasznalandoArCombo->currentText(), QStringLiteral("Utolsó beszerzési ár"));
        QCOMPARE(editor->EgysegarEdit->value(), 0.0);
        editor->ActHasznalandoArButton->trigger();
        QVERIFY(!editor->HasznalandoArButton->isChecked());
        editor->ApplyPriceLevel(1);
        QCOMPARE(editor->HasznalandoArCombo->currentText(), QStringLiteral("Nagyker"));
        QCOMPARE(editor->EgysegarEdit->value(), 2000.0);
    }

    // The price levels come after the window is made; the box shows the longest of them whole.
    void thePriceLevelBoxShowsItsLevelsWhole() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->show();
        editor->LoadContract(0);
        QCoreApplication::processEvents();
        QComboBox* levels = editor->HasznalandoArCombo;
        QVERIFY(levels->count() > 1);
        const QFontMetrics metrics(levels->font());
        for (int i = 0; i < levels->count(); ++i)
            QVERIFY2(levels->width() > metrics.horizontalAdvance(levels->itemText(i)) + 16,
                     qPrintable(QStringLiteral("\"%1\" is cut: %2 pixels")
                                    .arg(levels->itemText(i))
                                    .arg(levels->width())));
    }

    // The item's name may be typed over once a product is chosen, and its unit and tariff number too;
    // the item is stored as typed.
    void theItemsNameUnitAndTariffNumberAreTyped() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->show();
        QTest::keyClicks(editor->TermekCombo, QStringLiteral("Semmi"));
        QCOMPARE(editor->TermekCombo->text(), QString());
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        QCOMPARE(editor->MeeEdit->text(), QStringLiteral("db"));
        editor->TermekCombo->selectAll();
        QTest::keyClicks(editor->TermekCombo, QStringLiteral("Éves szerviz"));
        editor->MeeEdit->setText(QStringLiteral("óra"));
        editor->VtszEdit->setText(QStringLiteral("8471"));
        editor->MennyisegEdit->setValue(2);
        QVERIFY(editor->AddItem());
        saveContract();
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT arumegnevezes, mee, vtsz FROM crm_szerzodestetel")),
                 QStringList{QStringLiteral("Éves szerviz óra 8471")});
        editor->hide();
    }

    // A net value typed for the quantity gives the item's unit price; a quantity typed shows the net.
    void aTypedNetGivesTheUnitPrice() {
        newContractWithProduct();
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("4"));
        editor->MennyisegEdit->Leave();
        QCOMPARE(editor->NettoEdit->text(), QStringLiteral("8 000"));
        editor->NettoEdit->Enter();
        editor->NettoEdit->setText(QStringLiteral("10000"));
        editor->NettoEdit->Leave();
        QCOMPARE(editor->EgysegarEdit->value(), 2500.0);
        QVERIFY(editor->AddItem());
        QCOMPARE(gridColumn(QStringLiteral("NETTO")), QStringList{QStringLiteral("10000")});
    }

    // "Besz&úr" puts the new item before the current one; the items are numbered again.
    void anInsertedItemStandsBeforeTheCurrent() {
        newContractWithProduct();
        for (const char* name : {"Első", "Második"}) {
            editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
            emit editor->TermekkodEdit->editingFinished();
            editor->TermekCombo->setText(QString::fromUtf8(name));
            editor->MennyisegEdit->setValue(1);
            QVERIFY(editor->AddItem());
        }
        editor->Tetelek->setRecNo(2);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        editor->TermekCombo->setText(QStringLiteral("Beszúrt"));
        editor->MennyisegEdit->setValue(1);
        editor->BeszurBtn->click();
        QCOMPARE(gridColumn(QStringLiteral("ARUMEGNEVEZES")), (QStringList{"Első", "Beszúrt", "Második"}));
        QCOMPARE(gridColumn(QStringLiteral("TETELSORSZAM")), (QStringList{"1", "2", "3"}));
        QCOMPARE(editor->BeszurBtn->text(), QStringLiteral("Besz&úr"));
    }

    // F6 records a customer in the customer editor, who becomes the contract's.
    void aNewCustomerBecomesTheContracts() {
        RegisterCustomerTargets();
        const test::Finally targets([] { ActionTargets().unregisterTarget(QStringLiteral("ActUjUgyfel")); });
        editor->LoadContract(0);
        QVERIFY(editor->UjUgyfel->isEnabled());
        QCOMPARE(editor->UjUgyfel->shortcut(), QKeySequence(Qt::Key_F6));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [](QDialog& d) {
            auto& w = static_cast<TUgyfelSzerkesztesForm&>(d);
            w.wwDBEdit5->setText(QStringLiteral("Friss Vevő Bt."));
            w.OKBtn->click();
        });
        editor->UjUgyfel->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor->VevoCombo->text(), QStringLiteral("Friss Vevő Bt."));
        QCOMPARE(editor->Contract().header.ugyfelkod,
                 db().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Friss Vevő Bt.'")).toInt());
    }

    // F7 and "Új termék" record a product in the product editor, which the empty entry takes.
    void aNewProductBecomesTheEntrys() {
        products::RegisterProductTargets();
        const test::Finally targets([this] {
            ActionTargets().unregisterTarget(QStringLiteral("ActUjtermek"));
            editor->hide();
        });
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->show();
        QVERIFY(editor->UjAru->isEnabled());
        QCOMPARE(editor->btnUjTermek->text(), QStringLiteral("Új termék"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [](QDialog& d) {
            auto& w = static_cast<products::TAruSzerkesztesForm&>(d);
            test::TypeText(w.MegnevezesEdit, QStringLiteral("Kiszállás"));
            test::TypeText(w.ArukodEdit, QStringLiteral("KISZ"));
            w.rbSzolgaltatas->setChecked(true);
            w.OKBtn->click();
        });
        editor->btnUjTermek->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor->TermekkodEdit->text(), QStringLiteral("KISZ"));
        QCOMPARE(editor->TermekCombo->text(), QStringLiteral("Kiszállás"));
    }

    // The customer's details: the address window's block is the contract's, its first line in the
    // customer box.
    void theCustomersDetailsGiveTheAddressBlock() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        QVERIFY(editor->VevoBtn->isEnabled());
        ScriptedDialogs dialogs;
        QString offered;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesVevocimForm"), [&](QDialog& d) {
            auto& w = static_cast<TSzamlaKeszitesVevocimForm&>(d);
            offered = w.memVevoAdatok->toPlainText();
            w.memVevoAdatok->setPlainText(QStringLiteral("Vevő Kft. Pénzügy\nPf. 12\n1051 Budapest"));
            w.OKBtn->click();
        });
        editor->VevoBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Vevő Kft.\n1051, Budapest, Sas utca 3."));
        QCOMPARE(editor->VevoCombo->text(), QStringLiteral("Vevő Kft. Pénzügy"));
        QCOMPARE(editor->Contract().header.egyedicim,
                 QStringLiteral("Vevő Kft. Pénzügy\r\nPf. 12\r\n1051 Budapest"));
    }

    // The links page: "Új" and "Módosít" take a chosen file, "Megnyit" opens it, a file gone since
    // is named; the links are stored with the contract.
    void theLinksPageKeepsAndOpensFiles() {
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("ajanlat.pdf"));
        const QString second = folder.filePath(QStringLiteral("szerzodes.pdf"));
        for (const QString& path : {first, second}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        test::FakeProcessRunner runner;
        newContractWithProduct();
        editor->MennyisegEdit->setValue(1);
        QVERIFY(editor->AddItem());
        QString offeredStart = QStringLiteral("-");
        editor->ChooseFile = [&](QWidget*, const QString& start) {
            offeredStart = start;
            return start.isEmpty() ? first : second;
        };
        const test::Finally chooser([this] { editor->ChooseFile = ChooseLinkFile; });
        editor->btnUjHiperlink->click();
        editor->btnModositHiperlink->click();
        QCOMPARE(offeredStart, first);
        QCOMPARE(editor->Hiperlinkek->item(0)->text(), second);
        editor->btnMegnyitHiperlink->click();
        QCOMPARE(runner.openedUrls, QList<QUrl>{QUrl::fromLocalFile(second)});
        QFile::remove(second);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A hiperlink nem nyitható meg, mert a fájlt törölték!"));
        emit editor->Hiperlinkek->itemDoubleClicked(editor->Hiperlinkek->item(0));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        saveContract();
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT hiperlink FROM crm_szerzodes_hiperlinkek")),
                 QStringList{second});
    }

    // The templates are offered with their languages; a template fills the bodies from its base
    // text, another language's base text through the language box, and the empty base text empties
    // them.
    void theBodiesComeFromTheBaseTextOfTheirLanguage() {
        db().exec(QStringLiteral("DELETE FROM crm_szerzodesalap"));
        db().exec(QStringLiteral("DELETE FROM nyomtatasisablonok"));
        WriteCompanySetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        WriteCompanySetting(QStringLiteral("Nyelv1"), QStringLiteral("Angol"));
        const test::Finally settings([] {
            for (const char* key : {"Nyelv0", "Nyelv1"})
                WriteCompanySetting(QLatin1String(key), QString());
        });
        for (const auto& [kod, language, name, upper] : {std::tuple{1, 0, "Bérlet", "Bérleti feltételek"},
                                                         {2, 0, "Szerviz", "Szerviz feltételei"},
                                                         {1, 1, "Rent", "Terms of rent"}})
            fx->shop.insert(QStringLiteral("crm_szerzodesalap"), {{"kod", kod},
                                                                  {"nyelvkod", language},
                                                                  {"megnevezes", QString::fromUtf8(name)},
                                                                  {"felso", QString::fromUtf8(upper)},
                                                                  {"also", QStringLiteral("Aláírások")}});
        const int angol = fx->shop
                              .insert(QStringLiteral("nyomtatasisablonok"),
                                      {{"tipus", QStringLiteral("C")},
                                       {"megnevezes", QStringLiteral("Angol szerződés")},
                                       {"fejleclathatosag", QStringLiteral("1111")},
                                       {"tetellathatosag", QStringLiteral("111")},
                                       {"nyelvkod", 1},
                                       {"alapszovegkod", 1}},
                                      QStringLiteral("sorszam"))
                              .toInt();
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        QStringList templates;
        for (int i = 0; i < editor->cbxNyomtatasiSablon->count(); ++i)
            templates << editor->cbxNyomtatasiSablon->itemText(i);
        QCOMPARE(templates, (QStringList{"", "Angol szerződés \\ Angol"}));
        QStringList languages;
        for (int i = 0; i < editor->NYelvCombo->count(); ++i)
            languages << editor->NYelvCombo->itemText(i);
        QCOMPARE(languages, (QStringList{"Magyar", "Angol"}));
        editor->SetTemplate(angol);
        QCOMPARE(editor->NYelvCombo->currentText(), QStringLiteral("Angol"));
        QCOMPARE(editor->AlapSzovegCombo->currentText(), QStringLiteral("Rent"));
        QCOMPARE(editor->Szovegek->Editor(0)->toPlainText(), QStringLiteral("Terms of rent"));
        editor->ChooseLanguage(0);
        QCOMPARE(editor->AlapSzovegCombo->currentText(), QStringLiteral("Bérlet"));
        editor->ChooseBaseText(2);
        QCOMPARE(editor->Szovegek->Editor(0)->toPlainText(), QStringLiteral("Szerviz feltételei"));
        QCOMPARE(editor->Szovegek->Editor(1)->toPlainText(), QStringLiteral("Aláírások"));
        editor->ChooseBaseText(0);
        QCOMPARE(editor->Szovegek->Editor(0)->toPlainText(), QString());
        QCOMPARE(editor->Szovegek->Editor(1)->toPlainText(), QString());
    }

    // The editor opens again as large as the user left it, its item columns as wide.
    void theLayoutIsKept() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->show();
        editor->resize(790, 560);
        editor->TetelekGrid->setColumnWidth(1, 330);
        editor->done(QDialog::Rejected);
        TCRM_Szerzodesrogzites again;
        again.PresetCustomerCode = customer;
        again.CustomerSelectable = false;
        again.show();
        QCOMPARE(again.size(), QSize(790, 560));
        QCOMPARE(again.TetelekGrid->columnWidth(1), 330);
        again.done(QDialog::Rejected);
    }

    // The address box offers a choice only to a customer with further addresses.
    void theAddressBoxNeedsFurtherAddresses() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        QVERIFY(!editor->CimCombo->isEnabled());
        fx->shop.insert(QStringLiteral("ugyfel3"), {{"kod", customer},
                                                    {"cimkod", 2},
                                                    {"nev1", QStringLiteral("Raktár")},
                                                    {"irszam", QStringLiteral("2040")},
                                                    {"varos", QStringLiteral("Budaörs")},
                                                    {"utca", QStringLiteral("Ipar utca 1.")}});
        const test::Finally addresses([this] { db().exec(QStringLiteral("DELETE FROM ugyfel3")); });
        editor->LoadContract(0);
        QVERIFY(editor->CimCombo->isEnabled());
        editor->CimCombo->setCurrentIndex(1);
        emit editor->CimCombo->activated(1);
        QCOMPARE(editor->Contract().header.egyedicim,
                 QStringLiteral("Raktár\r\n2040, Budaörs, Ipar utca 1."));
    }

    void contractTypeSetsTheExpiry() {
        editor->LoadContract(0);
        editor->KeltDt->setDate(QDate(2024, 3, 1));
        editor->SetContractType(3);
        QCOMPARE(editor->LejaratDt->date(), QDate(2025, 3, 1));
    }

    // The tools panel shows one picture for a new contract and another for a stored one, beside its
    // caption and its two tools.
    void theToolsPanelPicturesTheMode() {
        storedContract(5, 1);
        editor->PresetCustomerCode = customer;
        editor->LoadContract(0);
        const QImage fresh = editor->imgMod->pixmap().toImage();
        editor->LoadContract(5);
        const QImage stored = editor->imgMod->pixmap().toImage();
        QVERIFY(!fresh.isNull() && !stored.isNull());
        QCOMPARE(editor->imgMod->size(), QSize(128, 128));
        QVERIFY(fresh != stored);
        QVERIFY(editor->pnlEszkozok->isAncestorOf(editor->lblEszkozok));
        QCOMPARE(editor->lblEszkozok->text(), QStringLiteral("Eszközök:"));
        QVERIFY(editor->pnlEszkozok->isAncestorOf(editor->btnUjTermek));
        QVERIFY(editor->pnlEszkozok->isAncestorOf(editor->NyomtBtn));
    }

    // Ctrl+Tab in a body editor goes to the next page and Ctrl+Shift+Tab to the previous one; the
    // text gets no tab.
    void ctrlTabLeavesTheBodyForTheNextPage() {
        editor->LoadContract(0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        const int texts = editor->Pages->indexOf(editor->Szovegek->parentWidget());
        editor->Pages->setCurrentIndex(texts);
        QTextEdit* body = editor->Szovegek->Editor(0);
        body->setPlainText(QStringLiteral("Alap"));
        body->setFocus();
        QTest::keyClick(body, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(editor->Pages->currentIndex(), texts + 1);
        editor->Pages->setCurrentIndex(texts);
        QTest::keyClick(body, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->Pages->currentIndex(), texts - 1);
        QCOMPARE(body->toPlainText(), QStringLiteral("Alap"));
        editor->hide();
    }

    // Delete and Backspace in a date box leave the date unchanged.
    void deleteInADateBoxLeavesTheDate() {
        editor->LoadContract(0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        for (QDateEdit* box : {editor->KeltDt, editor->LejaratDt}) {
            box->setDate(QDate(2026, 3, 14));
            box->setFocus();
            box->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), QStringLiteral("2026.03.14."));
            box->clearFocus();
            QCOMPARE(box->date(), QDate(2026, 3, 14));
        }
        editor->hide();
    }

    // The head strip shows the contract's number at its right in green.
    void theNumberStandsAtTheRightInGreen() {
        editor->LoadContract(0);
        QCOMPARE(editor->AzonositoLabel->text(), QStringLiteral("1/") + year);
        QVERIFY(editor->AzonositoLabel->alignment() & Qt::AlignRight);
        QCOMPARE(editor->AzonositoLabel->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    }

    // Another workstation saved the contract meanwhile: OK says so and closes the window with its flag.
    void changedElsewhereClosesTheWindow() {
        storedContract(4, 2);
        editor->PresetCustomerCode = customer;
        editor->LoadContract(4);
        QCOMPARE(editor->AzonositoLabel->text(), QStringLiteral("4/2026"));
        db().exec(QStringLiteral("UPDATE crm_szerzodes SET buildno = 3"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ADATOK_MAS"));
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->ContractChangedElsewhere);
        QVERIFY(!editor->CustomerDeletedElsewhere);
        QCOMPARE(editor->result(), int(QDialog::Rejected));
    }

    // An unsaved new contract asks before the window closes; No keeps it open.
    void closingAsksForAnUnsavedContract() {
        editor->LoadContract(0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS")).answer(mrNo);
        editor->open();
        editor->reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS")).answer(mrYes);
        editor->reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!editor->isVisible());
    }
};

CV_TEST_MAIN(TestContractEditor)
#include "test_contracteditor.moc"
