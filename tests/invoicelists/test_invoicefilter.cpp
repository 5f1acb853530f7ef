// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice list's filter window on a company schema: the period buttons of its five date pairs,
// the customer picked in the browser against a name typed, the pages and boxes that follow the
// ledger link, the serial-number setting and the mode, and the invoices whose guarantee retention
// lapsed unpaid becoming outstanding again when the window is made.
#include "InvoiceRows.h"
#include "common/DataSet.h"
#include "common/PeriodList.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

struct LedgerServices : test::QuietMainWindowServices {
    bool active = false;
    bool LedgerLinkActive() const override { return active; }
};

} // namespace

class TestInvoiceFilter : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int alma = 0, almaTwo = 0;

    DbConnection& db() { return fx->db(); }

    static QDateEdit* from(Tszamlaszuresform& f, int pair) {
        return QList<QDateEdit*>{f.KeltetolPicker, f.TeljesitestolPicker, f.EsedekessegtolPicker,
                                 f.KifizetestolPicker, f.IktatastolPicker}[pair - 1];
    }
    static QDateEdit* to(Tszamlaszuresform& f, int pair) {
        return QList<QDateEdit*>{f.KelteigPicker, f.TeljesitesigPicker, f.EsedekessegigPicker,
                                 f.KifizetesigPicker, f.IktatasigPicker}[pair - 1];
    }

    // The window as the list shows it: the choices loaded, the record reset and put into the controls.
    static void show(Tszamlaszuresform& f, bool incoming = false) {
        f.SetIncomingMode(incoming);
        f.PrepareFilterForm();
        f.Szuro.Reset();
        f.WriteControls();
        f.show();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        alma = fx->customer("Alma Kft.");
        almaTwo = fx->customer("Alma Kft. II");
        test::InsertOutgoingInvoice(*fx, "A1", 1, alma, "Alma Kft.");
        test::InsertOutgoingInvoice(*fx, "A2", 2, almaTwo, "Alma Kft. II");
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // Each pair's button opens the period list on the month of its "from" date; a month, a quarter,
    // a half year or the year fills the pair, the empty item clears it, and the focus goes on to the
    // next pair (the registration date's to OK).
    void periodButtonFillsItsPair_data() {
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fromText");
        QTest::addColumn<QString>("toText");
        QTest::addColumn<QString>("next");
        QTest::newRow("issue date, March") << 1 << 3 << "2026.03.01."
                                           << "2026.03.31."
                                           << "TeljesitestolPicker";
        QTest::newRow("fulfilment, 2nd quarter") << 2 << 14 << "2026.04.01."
                                                 << "2026.06.30."
                                                 << "EsedekessegtolPicker";
        QTest::newRow("due date, 2nd half year") << 3 << 18 << "2026.07.01."
                                                 << "2026.12.31."
                                                 << "KifizetestolPicker";
        QTest::newRow("payment, whole year") << 4 << 19 << "2026.01.01."
                                             << "2026.12.31."
                                             << "IktatastolPicker";
        QTest::newRow("registration, cleared") << 5 << 0 << ""
                                               << ""
                                               << "OKBtn";
    }
    void periodButtonFillsItsPair() {
        QFETCH(int, pair);
        QFETCH(int, kind);
        QFETCH(QString, fromText);
        QFETCH(QString, toText);
        QFETCH(QString, next);
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Rendszerdátum szerint");
        Tszamlaszuresform f;
        show(f);
        from(f, pair)->setDate(QDate(2026, 5, 20));
        to(f, pair)->setDate(QDate(2026, 5, 20));
        f.IdoszakGomb[pair - 1]->click();
        QListWidget* periods = f.Idoszak->HonapokCOmbo;
        QVERIFY(periods->isVisible());
        QCOMPARE(periods->currentItem()->text(), QString("Május"));
        // While the list is open, Enter chooses in it and does not close the window with OK.
        QVERIFY(!f.OKBtn->isDefault());
        periods->setCurrentRow(kind);
        QTest::keyClick(periods, Qt::Key_Return);
        QVERIFY(!periods->isVisible());
        QVERIFY(f.isVisible());
        QCOMPARE(from(f, pair)->text().trimmed(), fromText);
        QCOMPARE(to(f, pair)->text().trimmed(), toText);
        QTRY_COMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), next);
        QVERIFY(f.OKBtn->isDefault());
        f.close();
    }

    void periodListLeftWithEscChangesNothing() {
        Tszamlaszuresform f;
        show(f);
        f.IdoszakGomb[0]->click();
        QTest::keyClick(f.Idoszak->HonapokCOmbo, Qt::Key_Escape);
        QVERIFY(!f.Idoszak->HonapokCOmbo->isVisible());
        QVERIFY(f.isVisible());
        QCOMPARE(f.KeltetolPicker->text().trimmed(), QString());
        QCOMPARE(f.KelteigPicker->text().trimmed(), QString());
        f.close();
    }

    // The year of a period is the company's business year when the user's setting says so.
    void periodTakesTheBusinessYearWhenTheSettingSaysSo() {
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Cégválasztás szerint");
        const test::Finally period(
            [] { WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Rendszerdátum szerint"); });
        Session().CompanyYear = 2023;
        Tszamlaszuresform f;
        show(f);
        f.IdoszakGomb[1]->click();
        f.Idoszak->HonapokCOmbo->setCurrentRow(2);
        QTest::keyClick(f.Idoszak->HonapokCOmbo, Qt::Key_Return);
        QCOMPARE(f.TeljesitestolPicker->text(), QString("2023.02.01."));
        QCOMPARE(f.TeljesitesigPicker->text(), QString("2023.02.28."));
        f.close();
    }

    // A customer picked in the browser lists that customer's invoices alone and says so; typing over
    // the name makes it the start of a name again.
    void customerPickedInTheBrowserIsMatchedByCode() {
        TSzamlalekerdform list(fx->dm());
        list.InitList();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            DataSet& rows = *browser.BrowseDataSet();
            QVERIFY(rows.locate(QStringLiteral("kod"), {alma}));
            browser.RendbenBtn->click();
        });
        dialogs.onWindow(QStringLiteral("szamlaszuresform"), [&](QDialog&) {
            list.Szures->VevoGombClick();
            list.Szures->OKBtn->click();
            return list.Szures->result();
        });
        list.show();
        list.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(list.Szures->VevoCombo->text(), QString("Alma Kft."));
        QCOMPARE(list.ListedKeys(), QStringList{"A1"});
        QVERIFY(list.SzuresLeiras.join(' ').contains("vevő neve: Alma Kft."));
        dialogs.onWindow(QStringLiteral("szamlaszuresform"), [&](QDialog&) {
            list.Szures->VevoCombo->setFocus();
            QTest::keyClick(list.Szures->VevoCombo, Qt::Key_Space);
            QTest::keyClick(list.Szures->VevoCombo, Qt::Key_Backspace);
            list.Szures->OKBtn->click();
            return list.Szures->result();
        });
        list.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(list.ListedKeys(), (QStringList{"A1", "A2"}));
        QVERIFY(list.SzuresLeiras.join(' ').contains("a vevő \"Alma Kft.\" betűkkel kezdődik"));
        list.close();
    }

    // The posting boxes stand on a page of their own, offered in both modes while the ledger link
    // is active; the advances page belongs to outgoing advance invoices.
    void postingPageFollowsTheLedgerLink_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("incoming");
        QTest::newRow("link on, outgoing") << true << false;
        QTest::newRow("link on, incoming") << true << true;
        QTest::newRow("link off, outgoing") << false << false;
        QTest::newRow("link off, incoming") << false << true;
    }
    void postingPageFollowsTheLedgerLink() {
        QFETCH(bool, active);
        QFETCH(bool, incoming);
        LedgerServices services;
        services.active = active;
        Tszamlaszuresform f;
        show(f, incoming);
        QStringList pages;
        for (int i = 0; i < f.PageControl1->count(); ++i)
            if (f.PageControl1->isTabVisible(i))
                pages << f.PageControl1->tabText(i);
        QStringList expected{"Általános", "Valuta, fizetési mód", "Csoportok"};
        if (!incoming)
            expected << "El&őlegek";
        if (active)
            expected << "Felad&ás";
        QCOMPARE(pages, expected);
        QCOMPARE(f.FeladottCB->parentWidget(), f.FeladasSheet);
        QCOMPARE(f.NemFeladottCB->text(), QString("Feladásban nem szereplő tételek"));
        f.close();
    }

    void advancesPageShowsWhileAdvanceInvoicesAreTicked() {
        Tszamlaszuresform f;
        show(f);
        const int page = f.PageControl1->indexOf(f.ElolegSheet);
        QVERIFY(f.PageControl1->isTabVisible(page));
        f.ElolegCB->click();
        QVERIFY(!f.PageControl1->isTabVisible(page));
        f.ElolegCB->click();
        QVERIFY(f.PageControl1->isTabVisible(page));
        f.close();
    }

    void serialNumberBoxFollowsTheSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("serial numbers kept") << "1" << true;
        QTest::newRow("no serial numbers") << "0" << false;
    }
    void serialNumberBoxFollowsTheSetting() {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        fx->setting("Gyari szam kezelese", setting);
        Tszamlaszuresform f;
        f.PrepareFilterForm();
        f.Szuro.Reset();
        f.Szuro.Gyariszam = "SN-1";
        f.WriteControls();
        f.show();
        QCOMPARE(f.GyariSzamBox->isVisible(), shown);
        f.OKBtnClick();
        // A criterion the user cannot see is not applied.
        QCOMPARE(f.Szuro.Gyariszam, shown ? QString("SN-1") : QString());
        f.close();
        fx->setting("Gyari szam kezelese", "0");
    }

    void registrationNumbersTakeDigitsOnly() {
        Tszamlaszuresform f;
        show(f, true);
        f.SzamlaEvtolEdit->setFocus();
        QTest::keyClicks(f.SzamlaEvtolEdit, "12a3");
        QCOMPARE(f.SzamlaEvtolEdit->text(), QString("123"));
        f.close();
    }

    // An invoice whose guarantee retention lapsed while it was not paid in full is outstanding again
    // once the list's filter is made; one paid in full as its decimals show stays settled.
    void lapsedGuaranteeMakesTheInvoiceOutstandingAgain() {
        const QDate past = QDate::currentDate().addDays(-3);
        const QVariantMap guarantee{{"kifizetes", "2026-03-10"}, {"garancialis_hatarido", past},
                                    {"joteljesites", 100.0},     {"garancialis", 50.0},
                                    {"arfolyam", 1.0},           {"kbrutto", 2}};
        QVariantMap part = guarantee;
        part.insert("kiegyenlitve", 1270.0);
        test::InsertOutgoingInvoice(*fx, "G1", 11, alma, "Alma Kft.", part);
        QVariantMap whole = guarantee;
        whole.insert("kiegyenlitve", 1370.0000001);
        test::InsertOutgoingInvoice(*fx, "G2", 12, alma, "Alma Kft.", whole);
        const test::Finally undo(
            [this] { db().exec("DELETE FROM kimeno WHERE szamlaszam IN ('G1', 'G2')"); });
        TSzamlalekerdform list(fx->dm());
        list.InitList();
        list.Szures->Szuro.Kiegyenlites = SettlementOutstanding;
        list.Szures->Szuro.Vevo = "Alma Kft.";
        list.show();
        QVERIFY(list.LocateInvoice("G1"));
        QCOMPARE(list.List().fieldValue("CalcMegjegyzes").toString(), QString("Kintlévőség"));
        QVERIFY(!list.LocateInvoice("G2"));
        list.close();
    }
};

CV_TEST_MAIN(TestInvoiceFilter)
#include "test_invoicefilter.moc"
