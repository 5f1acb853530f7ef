// SPDX-License-Identifier: LicenseRef-Corvantis
// An earlier advance deducted on a final invoice: the line the advance action makes (its gross, its
// remark in the base and in a foreign currency, the rounding notice), the VAT-exemption sentence of
// a line's long remark, the refusals of the save (beyond the remainder, a cancelled advance, a
// deduction that is not negative), the remainders the save leaves, and two invoices deducting one
// advance at once.
#include "AdvanceInvoiceSteps.h"
#include "InvoiceEditorSteps.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "platform/DbConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <thread>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestAdvanceDeduction : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, advance = 0, chair = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    InvoiceDocument document(const QList<InvoiceLine>& lines, bool advanceInvoice) {
        return test::outgoingDocument(customer, lines, advanceInvoice);
    }
    // An advance invoice of the gross; the number it was stored under.
    QString advanceInvoice(double gross) { return test::saveAdvanceInvoice(customer, advance, gross); }
    int itemOf(const QString& number) {
        return value("SELECT sorszam FROM konyv WHERE bizonylatszam = ?", {number}).toInt();
    }
    InvoiceLine sale() {
        InvoiceLine l;
        l.Arukod = chair;
        l.Raktar = 1;
        l.Mennyiseg = 1;
        l.EgysegAr = 2000;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Mee = QStringLiteral("db");
        l.AruMegnevezes = QStringLiteral("Szék");
        LineEntryContext ctx;
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        return l;
    }
    // The deduction of the advance item with the gross, as the window leaves it.
    InvoiceLine deduction(int item, double gross) {
        InvoiceLine l = sale();
        l.Arukod = advance;
        l.Szolgaltatas = true;
        l.AruMegnevezes = QStringLiteral("Előleg");
        l.Elolegszam = item;
        l.Brutto = gross;
        LineEntryContext ctx;
        InvoiceLineMath::GrossLeft(l, ctx, true);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        return l;
    }
    QString refusal(const InvoiceDocument& doc) {
        if (const std::optional<EInvoiceSaveRefused> r = OutgoingInvoiceSave::CheckBeforeSave(doc))
            return r->message();
        return QString();
    }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // The advance picker, when it opens next, takes its first row.
    static void pickFirst(ScriptedDialogs& dialogs) {
        dialogs.whenShown(QStringLiteral("SzamlaElolegekForm"),
                          [](QDialog& d) { static_cast<TSzamlaElolegekForm&>(d).btnKivalaszt->click(); });
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->vat("16", 0, 2);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"arszazalek", 100}});
        advance = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        chair = fx->product("SZEK", "Szék", {{"mennyiseg", 5}});
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bizonylat_kapcsolat", "bizonylat"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5}});
        fx->setting("Szamlamegjegyzes", "1");
    }

    // The remark names the advance invoice; a foreign-currency advance adds its rate (four decimals
    // unless "Arfolyam pontossag" says otherwise) with the base and the invoice currency.
    void theRemarkNamesTheAdvanceInvoiceAndAForeignRate() {
        AdvanceItem item;
        item.invoiceNumber = QStringLiteral("E-7/2026");
        item.currencyName = QStringLiteral("Ft");
        item.rate = 1;
        AdvanceDeductionContext ctx;
        ctx.baseCurrencyName = QStringLiteral("Ft");
        ctx.invoiceCurrencyName = QStringLiteral("Ft");
        QCOMPARE(AdvanceSettlementRemark(item, ctx), QString::fromUtf8("E-7/2026 számla rendezése."));
        item.currencyName = QStringLiteral("EUR");
        item.rate = 1390.5;
        ctx.invoiceCurrencyName = QStringLiteral("EUR");
        ctx.rateDecimals = AdvanceDeductionContext::ReadRateDecimals();
        QCOMPARE(AdvanceSettlementRemark(item, ctx),
                 QString::fromUtf8("E-7/2026 számla rendezése. Árfolyam: 1 390,5000 Ft/EUR"));
    }

    // Codes 12, 14, 16, 17 and 18 carry their sentence once, on top of the long remark; another code
    // takes it away again, and a code of another sentence replaces it.
    void theExemptionSentenceFollowsTheVatCodeOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");
        const QString buyer = QString::fromUtf8("Az ÁFA fizetésére a vevő kötelezett");
        QTest::newRow("16 added") << "Szállítás"
                                  << "16" << buyer + "\r\nSzállítás";
        QTest::newRow("16 kept once") << buyer + "\r\nSzállítás"
                                      << "16" << buyer + "\r\nSzállítás";
        QTest::newRow("14 on an empty remark") << ""
                                               << "14" << buyer + "\r\n";
        QTest::newRow("27 removes it") << buyer + "\r\nSzállítás"
                                       << "27"
                                       << "Szállítás";
        QTest::newRow("12 replaces it")
            << buyer + "\r\nSzállítás"
            << "12" << QString::fromUtf8("ÁFA törvény területi hatályán kívül\r\nSzállítás");
        QTest::newRow("17") << ""
                            << "17" << QString::fromUtf8("Mentes az adó alól\r\n");
        QTest::newRow("18") << ""
                            << "18" << QString::fromUtf8("Csoportos Áfa mentes\r\n");
    }
    void theExemptionSentenceFollowsTheVatCodeOnce() {
        QFETCH(QString, before);
        QFETCH(QString, code);
        QFETCH(QString, after);
        QCOMPARE(WithVatExemptionSentence(before, code), after);
    }

    // The save refuses a deduction beyond what is left of its advance, of an advance cancelled
    // meanwhile, and one that is not negative; a deduction of exactly the remainder passes.
    void theSaveRefusesADeductionItCannotMake_data() {
        QTest::addColumn<double>("gross");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("beyond the remainder")
            << -1200.0 << ""
            << QString::fromUtf8("Az előlegszámlán fennmaradó összegnél nagyobb előleget nem lehet megadni!");
        QTest::newRow("cancelled meanwhile")
            << -1000.0 << "UPDATE kimeno SET stornoszam = 'S-1' WHERE tipus = '4'"
            << QString::fromUtf8("Az előlegszámlához időközben készült stornó számla, ezért az előleg "
                                 "felhasználása nem lehetséges!");
        QTest::newRow("not negative")
            << 127.0 << ""
            << QString::fromUtf8(
                   "A számlán beszámításra kerülő előlegtétel értéke, csak negatív szám lehet.");
        QTest::newRow("the whole remainder") << -1000.0 << "" << QString();
    }
    void theSaveRefusesADeductionItCannotMake() {
        QFETCH(double, gross);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const QString number = advanceInvoice(1000);
        if (!change.isEmpty())
            db().exec(change);
        QCOMPARE(refusal(document({sale(), deduction(itemOf(number), gross)}, false)), expected);
    }

    // The advance invoice was cancelled by another workstation after the editor's checks: the save
    // refuses the deduction inside its transaction and the remainder stays.
    void anAdvanceCancelledMeanwhileIsNotDeducted() {
        const QString number = advanceInvoice(1000);
        const InvoiceDocument doc = document({sale(), deduction(itemOf(number), -1000)}, false);
        QVERIFY(refusal(doc).isEmpty());
        db().exec("UPDATE kimeno SET stornoszam = 'S-9/2026' WHERE szamlaszam = ?", {number});
        QString message;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            message = e.message();
        }
        QCOMPARE(message,
                 QString::fromUtf8("Az előlegszámlához időközben készült stornó számla, ezért az előleg "
                                   "felhasználása nem lehetséges!"));
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {itemOf(number)}).toDouble(),
                 1000.0);
        QCOMPARE(value("SELECT count(*) FROM kimeno WHERE tipus <> '4'").toInt(), 0);
    }

    // The final invoice lowers what is left of the advance item and of the advance invoice.
    void theSaveLowersTheRemainders() {
        const QString number = advanceInvoice(1270);
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {itemOf(number)}).toDouble(),
                 1270.0);
        OutgoingInvoiceSave::Save(document({sale(), deduction(itemOf(number), -1270)}, false));
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {itemOf(number)}).toDouble(), 0.0);
        QCOMPARE(value("SELECT elolegfennmarado FROM kimeno WHERE szamlaszam = ?", {number}).toDouble(), 0.0);
    }

    // While this invoice is saved another workstation deducts 600 of the same advance of 1000: the
    // deduction of the whole 1000 is refused inside the transaction and the remainder stays 400.
    void twoInvoicesDeductingOneAdvanceNeverTakeItBelowZero() {
        const QString number = advanceInvoice(1000);
        const int item = itemOf(number);
        const InvoiceDocument doc = document({sale(), deduction(item, -1000)}, false);
        QVERIFY(refusal(doc).isEmpty());
        std::atomic<bool> locked = false;
        std::thread other([&] {
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            c.exec("UPDATE konyv2 SET fennmarado = fennmarado - 600 WHERE sorszam = ?", {item});
            locked = true;
            QThread::msleep(300);
            c.commitTrans();
        });
        while (!locked)
            QThread::msleep(5);
        QString message;
        try {
            OutgoingInvoiceSave::Save(doc);
        } catch (const EInvoiceSaveRefused& e) {
            message = e.message();
        }
        other.join();
        QCOMPARE(message, QString::fromUtf8(
                              "Az előlegszámlán fennmaradó összegnél nagyobb előleget nem lehet megadni!"));
        QCOMPARE(value("SELECT fennmarado FROM konyv2 WHERE sorszam = ?", {item}).toDouble(), 400.0);
        QCOMPARE(value("SELECT count(*) FROM kimeno WHERE tipus <> '4'").toInt(), 0);
    }

    // F4 on a final invoice: the chosen advance becomes the line, at minus its remainder with the
    // remark, and is not offered again; once the line is deleted it is offered again.
    void theAdvanceActionTurnsTheLineIntoTheDeduction() {
        const QString number = advanceInvoice(1270);
        ScriptedDialogs dialogs;
        auto form = open();
        QVERIFY(!form->actElolegek->isEnabled());
        test::chooseCustomer(*form, dialogs, customer);
        QVERIFY(form->actElolegek->isEnabled());
        QVERIFY(form->ElolegButton->isEnabled());
        pickFirst(dialogs);
        form->actElolegek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const InvoiceLine line = ReadInvoiceLine(*form->Tetelek);
        QCOMPARE(line.Brutto, -1270.0);
        QCOMPARE(line.Netto, -1000.0);
        QCOMPARE(line.Elolegszam, itemOf(number));
        QCOMPARE(line.HosszuMegjegyzes, number + QString::fromUtf8(" számla rendezése."));
        QCOMPARE(form->BruttoEdit->text(), QStringLiteral("-1 270 Ft"));
        QVERIFY(form->Tetelek->post());
        QVERIFY(!form->actElolegek->isEnabled());
        QVERIFY(form->DeleteCurrentItem());
        QVERIFY(form->actElolegek->isEnabled());
        form->close();
    }

    // A remainder the final invoice's rounding cannot keep is changed and reported.
    void aRoundedDeductionIsReported() {
        advanceInvoice(1000);
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        pickFirst(dialogs);
        dialogs.expect(DialogKind::Warning, "MSG_KIVALASZTOTTELOLEG_BRUTTO_ELTER")
            .saying(QString::fromUtf8(
                "A kiválasztott előlegtétel bruttó összege a végszámla kerekítési szabályai "
                "miatt módosítva lett. Kérem, ellenőrizze a tétel bruttó összegét!"));
        form->actElolegek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->fieldByName("Brutto").asFloat(), -999.0);
        form->close();
    }

    // A deduction line edited beyond the remainder cannot be posted.
    void aLineBeyondTheRemainderIsNotPosted() {
        advanceInvoice(1270);
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        pickFirst(dialogs);
        form->actElolegek->trigger();
        test::type(form->BruttoEdit, QStringLiteral("-2540"));
        dialogs.expect(DialogKind::Warning, "MSG_ELOLEGTETEL_FENMMARADOHIBA")
            .saying(QString::fromUtf8(
                "Az előlegszámlán fennmaradó összegnél nagyobb előleget nem lehet megadni!"));
        QVERIFY(!form->Tetelek->post());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form->close();
    }
};

CV_TEST_MAIN(TestAdvanceDeduction)
#include "test_advancededuction.moc"
