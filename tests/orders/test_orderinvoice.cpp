// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice made from customer order confirmations: the order list's invoice actions open the
// invoice window on the confirmation (or on every one of the list) with the order's customer, lines
// and a note in the top text; the save takes the order with the invoice's number, releases what was
// reserved and keeps what was not invoiced in a difference order; the refusals before anything
// opens, the line a confirmation ranked before holds, the 2012 VAT change, the order invoiced by
// another workstation meanwhile, and the advance items a final invoice can still settle.
#include "../invoicing/InvoiceEditorSteps.h"
#include "OrderListFixture.h"
#include "common/DataSet.h"
#include "common/ExchangeRates.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/currency/TUjArfolyamForm.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/InvoiceFromOrders.h"
#include "invoicing/sources/OrderConfirmationSource.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

using namespace cv;
using cv::test::OrderListFixture;
using cv::test::ScriptedDialogs;

namespace {

QString year() {
    return QString::number(QDate::currentDate().year());
}

// Closes the invoice window a test left open.
void closeEditor() {
    if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing()) {
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }
}

} // namespace

class TestOrderInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<OrderListFixture> fx;
    int customer = 0, other = 0, alma = 0, korte = 0, szereles = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // A confirmation of the customer whose items are priced as the order editor leaves them: the
    // currency list price 100, VAT 27 %.
    void confirmation(int kod, int partner, const OrderListFixture::Lines& lines,
                      const QVariantMap& columns = {}) {
        QVariantMap all = columns;
        all.insert("ugyfelkod", partner);
        fx->confirmation(kod, value("SELECT nev FROM ugyfel1 WHERE kod = ?", {partner}).toString(), lines,
                         all);
        db().exec(
            "UPDATE konyv SET valutaeredetiegysegar = 100, valutaegysegar = 100, afakulcs = 27, "
            "valutakod = 1, valutaertek = 100 * mennyiseg, netto = 100 * mennyiseg WHERE mozgaskod = 'R' "
            "AND bizonylatszam = ?",
            {QString::number(kod)});
    }
    TSzamlaKeszitesForm* open(const QList<int>& codes, bool fromList = false) {
        TSzamlaKeszitesForm* form = InvoiceFromOrders(codes, fromList, nullptr);
        return form;
    }
    void save(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs) {
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                          [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
        form.OKBtnClick();
    }
    QStringList lineTexts(TSzamlaKeszitesForm& form) {
        QStringList texts;
        DataSet& t = *form.Tetelek;
        for (bool more = t.first(); more && !t.eof(); more = t.next())
            texts << QStringLiteral("%1 %2 x %3 = %4 (%5)")
                         .arg(t.fieldByName("AruMegnevezes").asString())
                         .arg(t.fieldByName("Mennyiseg").asFloat())
                         .arg(t.fieldByName("EgysegAr").asFloat())
                         .arg(t.fieldByName("Netto").asFloat())
                         .arg(t.fieldByName("OrderItemID").asString());
        return texts;
    }

    // The confirmation list run, on the confirmation of the code when one is given, its actions updated.
    void openConfirmations(TMegrendeleslekerdform& w, int current = 0) {
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        if (current)
            QVERIFY(w.MEgrendelesLekerd->locate("KOD", {current}));
        w.UpdateActions();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OrderListFixture>();
        Session().HasRight = [](const QString& right) { return right != "VISSZAIG_RANGSOR_LO_ELADAS"; };
    }
    void cleanupTestCase() {
        closeEditor();
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        closeEditor();
        fx->reset();
        fx->shop().clear({"kkiegy", "fizmod", "bizonylat_kapcsolat"});
        fx->shop().insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->shop().customer("Vevő Kft.");
        other = fx->shop().customer("Másik Kft.");
        alma = fx->stock().product("ALMA", "Alma");
        korte = fx->stock().product("KORTE", "Körte");
        szereles = fx->stock().product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        fx->stock().stock(1, alma, 10);
        fx->stock().stock(1, korte, 10);
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanup() { closeEditor(); }

    // The invoice window takes the order's customer, its lines with the order's number and a note
    // naming the order in the top text.
    void theConfirmationsLinesBecomeTheInvoice() {
        confirmation(10, customer, {{alma, 3}, {korte, 2}});
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QCOMPARE(lineTexts(*form), QStringList({QStringLiteral("Termék %1 3 x 100 = 300 (10)").arg(alma),
                                                QStringLiteral("Termék %1 2 x 100 = 200 (10)").arg(korte)}));
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("635 Ft"));
        QCOMPARE(form->Editor1->toPlainText(),
                 QStringLiteral("A számla a következő iktatószámú visszaigazolás(ok)ból készült: 10.\n"
                                "(Azonosítószám(ok): V-10)"));
    }

    // The save writes the order's number into the confirmation and its lines' links, releases the
    // reservation of what was invoiced and keeps the deleted line in a difference order.
    void theSaveTakesTheOrderAndKeepsTheRestInADifferenceOrder() {
        confirmation(10, customer, {{alma, 3}, {korte, 2}});
        QCOMPARE(fx->reserved(alma), 3.0);
        QCOMPARE(fx->reserved(korte), 2.0);
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form);
        form->Tetelek->last();
        QVERIFY(form->DeleteCurrentItem());
        ScriptedDialogs dialogs;
        save(*form, dialogs);
        const QString number = QStringLiteral("1/%1").arg(year());
        QCOMPARE(value("SELECT szamlaszam FROM vmegrendeles WHERE kod = 10").toString(), number);
        QCOMPARE(value("SELECT string_agg(k.arukod || ':' || k.mennyiseg || ':' || k2.orderitemid, ',') FROM "
                       "konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.mozgaskod = 'S'")
                     .toString(),
                 QStringLiteral("%1:3:10").arg(alma));
        QCOMPARE(fx->reserved(alma), 0.0);
        QCOMPARE(fx->reserved(korte), 2.0);
        // The pear not invoiced waits in the difference order of the confirmation.
        const int difference = value("SELECT kulonbozeti FROM vmegrendeles WHERE kod = 10").toInt();
        QVERIFY(difference > 10);
        QCOMPARE(value("SELECT string_agg(arukod || ':' || mennyiseg, ',') FROM konyv WHERE mozgaskod = 'R' "
                       "AND bizonylatszam = ?",
                       {QString::number(difference)})
                     .toString(),
                 QStringLiteral("%1:2").arg(korte));
        QCOMPARE(value("SELECT azonosito FROM vmegrendeles WHERE kod = ?", {difference}).toString(),
                 QStringLiteral("V-10/1"));
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Every confirmation of the list goes onto one invoice; like lines merge when the company says so,
    // and then every order is taken and their whole reservations released.
    void theListsConfirmationsMergeIntoOneInvoice() {
        fx->shop().setting("Gongyoles visszaigazolas szamla", "Igen");
        confirmation(10, customer, {{alma, 3}});
        confirmation(11, customer, {{alma, 2}, {korte, 1}});
        TSzamlaKeszitesForm* form = open({10, 11}, true);
        QVERIFY(form);
        QCOMPARE(lineTexts(*form), QStringList({QStringLiteral("Termék %1 5 x 100 = 500 ()").arg(alma),
                                                QStringLiteral("Termék %1 1 x 100 = 100 ()").arg(korte)}));
        QVERIFY(form->Editor1->toPlainText().startsWith(
            QStringLiteral("A számla a következő iktatószámú visszaigazolás(ok)ból készült: 10, 11.")));
        ScriptedDialogs dialogs;
        save(*form, dialogs);
        QCOMPARE(value("SELECT count(*) FROM vmegrendeles WHERE szamlaszam = ?",
                       {QStringLiteral("1/%1").arg(year())})
                     .toInt(),
                 2);
        QCOMPARE(value("SELECT count(*) FROM vmegrendeles").toInt(), 2);
        QCOMPARE(fx->reserved(alma), 0.0);
        QCOMPARE(fx->reserved(korte), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Orders that cannot be invoiced open nothing; the user reads why.
    void unusableOrdersAreRefused() {
        confirmation(10, customer, {{alma, 1}}, {{"rontott", 1}});
        confirmation(11, customer, {{alma, 1}}, {{"szamlaszam", "7/2026"}});
        confirmation(12, customer, {{alma, 1}});
        confirmation(13, other, {{alma, 1}});
        const struct {
            QList<int> codes;
            QString sentence;
        } cases[] = {
            {{10}, "A(z) 10. iktatószámú visszaigazolás rontott, ezért nem készíthető belőle számla!"},
            {{11}, "A(z) 11. iktatószámú visszaigazolásból már készült számla: 7/2026"},
            {{12, 13},
             "A listában több ügyfél visszaigazolása szerepel. Egy számla csak egy ügyfél "
             "visszaigazolásaiból készülhet!"},
        };
        for (const auto& c : cases) {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, {}).saying(c.sentence);
            QVERIFY(!open(c.codes, c.codes.size() > 1));
            QVERIFY(!TSzamlaKeszitesForm::Existing());
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
    }

    // Without the right to sell past the ranking, a line whose product an earlier waiting
    // confirmation holds is removed with the warning; with no line left the window closes.
    void aLineHeldByAnEarlierConfirmationIsRemoved() {
        confirmation(5, other, {{alma, 1}}, {{"kkelt", "2026-02-01"}});
        confirmation(10, customer, {{alma, 3}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying("A megjelölt tételben szereplő termékre van előbb rangsorolt várakozó visszaigazolás! "
                    "(10)\nA kiválasztott művelethez nincs engedélye. További "
                    "információért, kérem lépjen kapcsolatba a rendszergazdával!");
        dialogs.expect(DialogKind::Information, {})
            .saying("Nem maradt tétel a bizonylaton, az ablak bezárásra kerül.");
        QVERIFY(!open({10}));
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A confirmation of the same day ranks before only when its number is lower: the later number
    // keeps nothing of the earlier one's product, the earlier number is not held by the later one.
    void onTheSameDayTheLowerNumberRanksFirst() {
        confirmation(10, other, {{alma, 1}});
        confirmation(11, customer, {{alma, 2}});
        confirmation(12, customer, {{korte, 1}, {alma, 1}});
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).containing("(12)");
        form = open({12});
        QVERIFY(form);
        QCOMPARE(lineTexts(*form), QStringList({QStringLiteral("Termék %1 1 x 100 = 100 (12)").arg(korte)}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // With the right the user is asked whether to delete the held line: Yes deletes it, No keeps it; a
    // service is never held.
    void withTheRightTheUserDecidesOnTheHeldLine_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("lines");
        QTest::newRow("Yes deletes") << int(mrYes) << 1;
        QTest::newRow("No keeps") << int(mrNo) << 2;
    }
    void withTheRightTheUserDecidesOnTheHeldLine() {
        QFETCH(int, answer);
        QFETCH(int, lines);
        Session().HasRight = [](const QString&) { return true; };
        confirmation(5, other, {{alma, 1}}, {{"kkelt", "2026-02-01"}});
        confirmation(10, customer, {{alma, 3}, {szereles, 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("A megjelölt tételben szereplő termékre van előbb rangsorolt várakozó visszaigazolás!\n"
                    "Kívánja törölni a tételt?")
            .answer(answer);
        TSzamlaKeszitesForm* form = open({10});
        Session().HasRight = [](const QString& right) { return right != "VISSZAIG_RANGSOR_LO_ELADAS"; };
        QVERIFY(form);
        QCOMPARE(form->Tetelek->recordCount(), lines);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // An order received in 2011 with an item at the old 25 % asks the VAT-change question; keeping
    // the gross turns VAT code 1 into 27 with the net computed back from the old gross.
    void theOldVatRateKeepsTheGrossOnRequest() {
        fx->shop().vat("1", 25, 3, "25%");
        confirmation(10, customer, {{alma, 1}}, {{"bkelt", "2011-12-20"}});
        db().exec("UPDATE konyv SET afakod = '1', afakulcs = 25, valutaeredetiegysegar = 1016 WHERE "
                  "mozgaskod = 'R'");
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AfaValtas"),
                          [](QDialog& d) { static_cast<TAfaValtas&>(d).btnBrutto->click(); });
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form);
        // 1016 at 25 % is 1270 gross, which at 27 % is a net of 1000.
        QCOMPARE(form->Tetelek->fieldByName("Afakod").asString(), QStringLiteral("27"));
        QCOMPARE(form->Tetelek->fieldByName("EgysegAr").asFloat(), 1000.0);
        QCOMPARE(form->Tetelek->fieldByName("Netto").asFloat(), 1000.0);
        QCOMPARE(form->Tetelek->fieldByName("Brutto").asFloat(), 1270.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A confirmation without VAT makes an invoice without VAT: every line exempt, no VAT and gross
    // shown, and the stored totals carry no VAT.
    void aConfirmationWithoutVatMakesAnInvoiceWithoutVat() {
        fx->shop().vat("4", 0, 4, "AM");
        confirmation(10, customer, {{alma, 3}, {korte, 2}}, {{"afanelkul", 1}});
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form && form->IsWithoutVat());
        QVERIFY(!form->OsszBrutto->isVisible() && !form->BruttoEdit->isVisible() &&
                !form->AFACombo->isVisible());
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("500 Ft"));
        ScriptedDialogs dialogs;
        save(*form, dialogs);
        QCOMPARE(value("SELECT afanelkul || ':' || netto || ':' || afaertek || ':' || brutto FROM kimeno")
                     .toString(),
                 QStringLiteral("1:500:0:500"));
        QCOMPARE(value("SELECT string_agg(DISTINCT afakod, ',') FROM konyv WHERE mozgaskod = 'S'").toString(),
                 QStringLiteral("4"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // With product fees on, each line made from a confirmation carries its product's fee components:
    // 10 boxes of 2 kg at 1.5, code 30 with 20 % discount and 50 % exemption, give a fee of 12.
    void confirmationLinesCarryTheirProductsFees() {
        fx->shop().setting("KornyVedelmiTermekdij nyomtatas", "1");
        const auto off = qScopeGuard([this] {
            closeEditor();
            fx->shop().setting("KornyVedelmiTermekdij nyomtatas", "0");
            fx->shop().clear({"aru2_kt_osszetevo", "kt_osszetevo_dijtetel", "kt_osszetevo"});
        });
        const int box = fx->stock().product("DOBOZ", "Doboz");
        fx->stock().stock(1, box, 20);
        test::givePaperFee(fx->shop(), box);
        confirmation(10, customer, {{box, 10}, {alma, 1}});
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form);
        QCOMPARE(test::feeLines(*form),
                 (QStringList{QStringLiteral("Termék %1 fee 12, net with fee 1012").arg(box),
                              QStringLiteral("Termék %1 fee 0, net with fee 100").arg(alma)}));
    }

    // A confirmation in euros opens the currency window on the order's currency, which cannot be
    // changed there: the user records today's rate when none is recorded, or keeps the last one seen
    // with its day; the invoice takes the rate confirmed, and cancelling the window opens no invoice.
    void aConfirmationInAForeignCurrencyAsksForTodaysRate_data() {
        QTest::addColumn<bool>("monthOld");
        QTest::addColumn<int>("recordAnswer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("currencyLabel");
        QTest::newRow("no rate, today's recorded") << false << int(mrYes) << false << "EUR / 400.0000";
        QTest::newRow("a month-old rate kept") << true << int(mrNo) << false << "EUR / 390.0000";
        QTest::newRow("cancelled") << true << int(mrNo) << true << QString();
    }
    void aConfirmationInAForeignCurrencyAsksForTodaysRate() {
        QFETCH(bool, monthOld);
        QFETCH(int, recordAnswer);
        QFETCH(bool, cancel);
        QFETCH(QString, currencyLabel);
        SetExchangeRatePrecision(4);
        fx->shop().setting("ArfolyamRogzites", "1");
        fx->shop().currency(2, "EUR", 2, 2, 2, 2, 2);
        const auto euro = qScopeGuard([this] {
            db().exec("DELETE FROM arfolyam WHERE valutakod = 2");
            db().exec("DELETE FROM valuta WHERE valutakod = 2");
        });
        const QDate today = QDate::currentDate();
        if (monthOld)
            fx->shop().insert("arfolyam", {{"valutakod", 2},
                                           {"datum", today.addMonths(-1).toString(Qt::ISODate)},
                                           {"arfolyam", 390.0}});
        confirmation(10, customer, {{alma, 2}}, {{"valutakod", 2}});
        db().exec("UPDATE konyv SET valutakod = 2, valutaeredetiegysegar = 10, valutaegysegar = 10 WHERE "
                  "mozgaskod = 'R'");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_ARFOLYAM_ROGZITES")
            .saying(QStringLiteral("A megadott valutanemhez nincs árfolyam a %1 napra! Kívánja most "
                                   "felrögzíteni az új árfolyamot?")
                        .arg(today.toString("yyyy.MM.dd.")))
            .answer(recordAnswer);
        if (recordAnswer == mrYes)
            dialogs.whenShown("UjArfolyamForm", [](QDialog& d) {
                auto& f = static_cast<TUjArfolyamForm&>(d);
                f.ceArfolyam->setValue(400);
                f.OKBtn->click();
            });
        QString shown, rateDay;
        bool choosable = true;
        dialogs.whenShown("ValutaValasztForm", [&](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            shown = w.ValutaCombo->currentText();
            choosable = w.ValutaCombo->isEnabled();
            rateDay = w.ValutaDatum->text();
            (cancel ? w.CancelBtn : w.OKBtn)->click();
        });
        TSzamlaKeszitesForm* form = open({10});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("EUR"));
        QVERIFY(!choosable);
        QCOMPARE(rateDay,
                 (monthOld && recordAnswer == mrNo ? today.addMonths(-1) : today).toString("yyyy.MM.dd."));
        if (cancel) {
            QVERIFY(!form);
            QVERIFY(!TSzamlaKeszitesForm::Existing());
            return;
        }
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->ValutaLabel->text(), currencyLabel);
    }

    // Another workstation invoiced the order while the window was open: the save is refused with the
    // sentence and leaves no invoice behind.
    void anOrderInvoicedMeanwhileRefusesTheSave() {
        confirmation(10, customer, {{alma, 3}});
        TSzamlaKeszitesForm* form = open({10});
        QVERIFY(form);
        db().exec("UPDATE vmegrendeles SET szamlaszam = 'M/1' WHERE kod = 10");
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                          [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
        dialogs.expect(DialogKind::Warning, {})
            .saying("A(z) 10. iktatószámú visszaigazolásból időközben számla készült vagy rontották, ezért a "
                    "számla nem került rögzítésre.");
        form->OKBtnClick();
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        QCOMPARE(fx->reserved(alma), 3.0);
        QCOMPARE(value("SELECT szamlaszam FROM vmegrendeles WHERE kod = 10").toString(),
                 QStringLiteral("M/1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The list's invoice walks the list up to the first voided or taken-over confirmation and
    // refuses it by the first rule broken, before anything opens.
    void theListsInvoiceRefusesAListThatBreaksItsRules_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("voided, with another customer") << "voided other"
                                                       << "A lista nem tartalmazhat rontott visszaigazolást!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A lista nem tartalmazhat lezárt visszaigazolást!";
        QTest::newRow("delivered") << "delivered"
                                   << "A lista nem tartalmazhat lezárt visszaigazolást!";
        QTest::newRow("two customers") << "other"
                                       << "A listában csak egy ügyfél visszaigazolásai szerepelhetnek!";
        QTest::newRow("two currencies") << "euro"
                                        << "A listát szűrje be egy valutanem szerint!";
    }
    void theListsInvoiceRefusesAListThatBreaksItsRules() {
        QFETCH(QString, list);
        QFETCH(QString, sentence);
        confirmation(10, customer, {{alma, 1}});
        if (list.contains("voided"))
            confirmation(11, customer, {{alma, 1}}, {{"rontott", 1}});
        if (list.contains("other"))
            confirmation(12, other, {{alma, 1}});
        if (list.contains("invoiced"))
            confirmation(13, customer, {{alma, 1}}, {{"szamlaszam", "7/2026"}});
        if (list.contains("delivered"))
            confirmation(14, customer, {{alma, 1}}, {{"bizonylatszam", 3}});
        if (list.contains("euro"))
            confirmation(15, customer, {{alma, 1}}, {{"valutakod", 2}});
        TMegrendeleslekerdform w;
        openConfirmations(w, 10);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        w.ActListabolSzamla->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // Invoicing confirmations takes the right of invoicing confirmations: without it the actions are
    // disabled, and the list's one does nothing, without a message, even when started.
    void theListsInvoiceNeedsTheRightOfInvoicingConfirmations() {
        confirmation(10, customer, {{alma, 1}});
        const auto all = Session().HasRight;
        const test::Finally rights([all] { Session().HasRight = all; });
        Session().HasRight = [](const QString& right) { return right != "VISSZAIGAZOLAS_SZAMLA_KIALLITAS"; };
        TMegrendeleslekerdform w;
        openConfirmations(w);
        QVERIFY(!w.ActListabolSzamla->isEnabled());
        QVERIFY(!w.ActSzamlazas->isEnabled());
        ScriptedDialogs dialogs;
        w.ActSzamlazasExecute(true);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // The invoice of the current confirmation checks that it is still open: voided, invoiced or
    // delivered meanwhile refuse it; a supplier order made from it and not received yet asks first.
    void theConfirmationsInvoiceChecksItIsStillOpen_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("voided") << "rontott = 1"
                                << "A kiválasztott visszaigazolás le lett rontva!";
        QTest::newRow("invoiced") << "szamlaszam = '7/2026'"
                                  << "A kiválasztott visszaigazolásból időközben készült számla!";
        QTest::newRow("delivered") << "bizonylatszam = 3"
                                   << "A kiválasztott visszaigazolásból időközben készült szállítólevél!";
        QTest::newRow("ordered") << "megrendeles = 30"
                                 << "A visszaigazoláshoz készült szállítói megrendelés még nem került "
                                    "bevételezésre. Biztosan folytatja?";
    }
    void theConfirmationsInvoiceChecksItIsStillOpen() {
        QFETCH(QString, change);
        QFETCH(QString, sentence);
        confirmation(10, customer, {{alma, 1}});
        db().exec("DELETE FROM szmegrendeles");
        fx->supplierOrder(30, QStringLiteral("Szállító Kft."), {{alma, 1}});
        TMegrendeleslekerdform w;
        openConfirmations(w, 10);
        QVERIFY(w.ActSzamlazas->isEnabled());
        db().exec(QStringLiteral("UPDATE vmegrendeles SET %1 WHERE kod = 10").arg(change));
        ScriptedDialogs dialogs;
        if (change.startsWith("megrendeles"))
            dialogs.expect(DialogKind::Confirmation, {}).saying(sentence).answer(mrNo);
        else
            dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        w.ActSzamlazas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // The order list's invoice action opens the invoice window on the current confirmation; an
    // invoiced confirmation leaves it disabled.
    void theOrderListsInvoiceActionOpensTheInvoice() {
        confirmation(10, customer, {{alma, 1}});
        confirmation(11, customer, {{alma, 1}}, {{"szamlaszam", "7/2026"}});
        TMegrendeleslekerdform w;
        openConfirmations(w, 11);
        QVERIFY(!w.ActSzamlazas->isEnabled());
        QVERIFY(w.ActListabolSzamla->isEnabled());
        QVERIFY(w.MEgrendelesLekerd->locate("KOD", {10}));
        w.UpdateActions();
        QVERIFY(w.ActSzamlazas->isEnabled());
        w.ActSzamlazas->trigger();
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->Kind.FromOrders);
        QCOMPARE(form->Tetelek->fieldByName("OrderItemID").asInteger(), 10);
    }
};

CV_TEST_MAIN(TestOrderInvoice)
#include "test_orderinvoice.moc"
