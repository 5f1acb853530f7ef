// SPDX-License-Identifier: LicenseRef-Corvantis
// Delivery notes on a company schema: the editor's save (the note, its "Z" rows, the stock, the serial
// numbers, the number under its lock, the event), the refusals that write nothing, the note made from
// customer order confirmations with the difference order, voiding and its race with another
// workstation, the invoice of notes with the difference delivery note of a partly invoiced note, and
// the list with its filter.
#include "../orders/OrderListFixture.h"

#include "common/CompanySettingsSnapshot.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DocumentActions.h"
#include "common/DocumentNumbering.h"
#include "common/DocumentRoutines.h"
#include "common/ListPrintRequest.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "deliverynotes/DeliveryNoteTargets.h"
#include "deliverynotes/actions/DeliveryNoteActions.h"
#include "deliverynotes/actions/DeliveryNoteVoiding.h"
#include "deliverynotes/actions/DifferenceDeliveryNote.h"
#include "deliverynotes/editor/DeliveryNoteSave.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "deliverynotes/list/TSzallitolevellekerdform.h"
#include "deliverynotes/list/TSzallitolevelszuresform.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/DeliveryNoteSource.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "platform/DbTraffic.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"
#include "support/BadEntries.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <QThread>
#include <algorithm>

using namespace cv;
using cv::test::OtherWorkstation;
using cv::test::ScriptedDialogs;

class TestDeliveryNotes : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrderListFixture> fx;
    int customer = 0, other = 0, chair = 0, table = 0;
    const int year = QDate::currentDate().year();

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    double onHand(int product) { return fx->stock().stockOf(1, product); }
    QString id(int yearly) { return QStringLiteral("SZ%1/%2").arg(yearly).arg(year); }

    std::unique_ptr<TSzallitolevelKeszitesForm> editor() {
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->PrepareDocument();
        return form;
    }
    // The kit GARNITURA of two legs (LAB) each, the legs in stock; gives the leg.
    int kitOfTwoLegs(double legs = 10) {
        const int set =
            fx->stock().product("GARNITURA", "Garnitúra", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        const int leg = fx->stock().product("LAB", "Láb");
        fx->stock().stock(1, leg, legs);
        fx->shop().insert("alkatreszek", {{"kesztermekkod", set}, {"alkatreszkod", leg}, {"mennyiseg", 2}});
        return leg;
    }
    // A note of the customer with the lines (product code, quantity, unit price), saved without the
    // confirmation; gives its key.
    int saved(const QList<std::tuple<QString, double, double>>& lines, int to = 0) {
        auto form = editor();
        form->SetCustomer(to ? to : customer);
        for (const auto& [code, quantity, price] : lines)
            form->AddLine(code, quantity, price);
        return form->SaveDocument(true);
    }
    // An event log that reads the number on the server, writing its rows into "naplo".
    void logEventsOnTheServer() {
        db().exec("CREATE TEMP TABLE IF NOT EXISTS naplo (kod int, szam text)");
        db().exec("DELETE FROM naplo");
        ServerNumberedEventLog() = [](DbConnection& c, int id, const QString& setting) {
            c.session().sendWithNextGuarded(
                "INSERT INTO naplo VALUES (CAST($1 AS integer), current_setting(CAST($2 AS text)))",
                PgParams(QVariantList{id, setting}), [](const EDbError&) {});
        };
    }
    // The invoice window on the notes, as the list's invoicing actions open it.
    std::unique_ptr<TSzamlaKeszitesForm> invoiceWindow(const QList<int>& serials, bool fromList = false) {
        // The customers are new in every test: the window's customer browser reads them afresh.
        fx->shop().dm().TallozUgyfel.close();
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->shop().dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->SetDeliveryNoteSource(InvoiceFromDeliveryNotes(serials, fromList));
        form->show();
        return form;
    }
    // The user types the quantity into the product's invoice line.
    void invoiceOnly(TSzamlaKeszitesForm& form, int product, const QString& quantity) {
        QVERIFY(form.Tetelek->locate("Arukod", {product}));
        form.MennyisegEdit->Enter();
        form.MennyisegEdit->setText(quantity);
        form.MennyisegEdit->Leave();
        if (form.Tetelek->isEditing())
            form.Tetelek->post();
    }
    void saveInvoice(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs) {
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                          [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
        form.OKBtnClick();
        QVERIFY(form.LastSaveError.isEmpty());
    }
    // The visible lines of a document: product code, quantity, net.
    QStringList lines(const QString& code, const QString& document) {
        return fx->shop().rows("SELECT a.arukod || ' ' || k.mennyiseg || ' ' || k.netto FROM konyv k JOIN "
                               "konyv2 k2 ON k2.sorszam = k.sorszam JOIN aru1 a ON a.kod = k.arukod WHERE "
                               "k.mozgaskod = ? AND k.bizonylatszam = ? AND coalesce(k2.rejtett, 0) = 0 "
                               "ORDER BY k.sorszam",
                               {code, document});
    }
    QString refusalOf(const DeliveryNoteDraft& draft) {
        try {
            DeliveryNoteSave::Save(draft);
        } catch (const EDeliveryNoteSaveRefused& e) {
            return e.message();
        }
        return {};
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::OrderListFixture>();
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->reset();
        fx->shop().clear({"kszallito", "kszallitoszamla", "ugyfel1", "ugyfel2", "ugyfel3",
                          "bizonylat_kapcsolat", "kimeno", "alkatreszek", "gyariszam"});
        fx->stock().clearEvents();
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("0"));
        WriteCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
        WriteCompanySetting(QStringLiteral("Gongyoles szallitolevel"), QStringLiteral("Nem"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        customer = fx->shop().customer("Vevő Kft.");
        other = fx->shop().customer("Másik Bt.");
        chair = fx->stock().product("SZEK", "Szék");
        table = fx->stock().product("ASZTAL", "Asztal");
        fx->stock().stock(1, chair, 10);
        fx->stock().stock(1, table, 4);
    }

    void theEditorSavesTheNoteItsRowsTheStockAndTheEvent() {
        ScriptedDialogs dialogs;
        const int serial = saved({{"SZEK", 3, 1000}, {"ASZTAL", 1, 5000}});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(serial, 1);
        QCOMPARE(value("SELECT azonosito FROM kszallito WHERE sorszam = 1").toString(), id(1));
        QCOMPARE(value("SELECT celkod FROM kszallito WHERE sorszam = 1").toInt(), customer);
        QCOMPARE(value("SELECT netto FROM kszallito WHERE sorszam = 1").toDouble(), 8000.0);
        QCOMPARE(fx->shop().rows(
                     "SELECT a.arukod || ' ' || k.mennyiseg || ' ' || k.netto || ' ' || k.forras || ' ' "
                     "|| k.cel FROM konyv k JOIN aru1 a ON a.kod = k.arukod WHERE k.mozgaskod = 'Z' "
                     "AND k.bizonylatszam = ? ORDER BY k.sorszam",
                     {id(1)}),
                 (QStringList{QStringLiteral("SZEK 3 3000 1 %1").arg(customer),
                              QStringLiteral("ASZTAL 1 5000 1 %1").arg(customer)}));
        // What every row of the note carries alike: the day, the customer's name, the currency at
        // rate 1, no other cost, not voided, the decimals.
        QCOMPARE(fx->shop().rows(
                     "SELECT DISTINCT to_char(datum, 'YYYY.MM.DD. HH24:MI') || '|' || celnev || '|' || "
                     "valutanem || '|' || afavalutanem || '|' || valutakod || '|' || arfolyam || '|' || "
                     "afaarfolyam || '|' || egyebkoltseg || '|' || rontott || '|' || kmennyiseg || kegysegar "
                     "|| knetto || kafa || kbrutto FROM konyv WHERE mozgaskod = 'Z' AND bizonylatszam = ?",
                     {id(1)}),
                 QStringList{QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd.")) +
                             QStringLiteral(" 00:00|Vevő Kft.|Ft|Ft|1|1|1|0|0|22000")});
        QCOMPARE(onHand(chair), 7.0);
        QCOMPARE(onHand(table), 3.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 7.0);
        QCOMPARE(fx->events().size(), 1);
        QCOMPARE(fx->events().first().id, 10007);
        QCOMPARE(fx->events().first().document, QStringLiteral("1"));
        // The next note takes the next number.
        QCOMPARE(saved({{"SZEK", 1, 1000}}), 2);
        QCOMPARE(value("SELECT azonosito FROM kszallito WHERE sorszam = 2").toString(), id(2));
    }

    // An event log that reads the number on the server has the event row go with the rows and the
    // commit, with the serial the event names, as a log told it on the client gets it.
    void anEventLogReadingTheNumberOnTheServerGetsTheNotesSerial() {
        logEventsOnTheServer();
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        QCOMPARE(saved({{"SZEK", 1, 1000}}), 1);
        QCOMPARE(value("SELECT string_agg(kod || ' ' || szam, ',') FROM naplo").toString(),
                 QStringLiteral("10007 1"));
        QVERIFY(fx->events().isEmpty());
        ServerNumberedEventLog() = nullptr;
        QCOMPARE(saved({{"SZEK", 1, 1000}}), 2);
        QCOMPARE(fx->events().size(), 1);
        QCOMPARE(fx->events().first().document, QStringLiteral("2"));
    }

    // A note saved at once goes in two round trips with its event row: the master data (the
    // transaction begun with them and taking its id there, for settling a link cut after the COMMIT),
    // then the locks, the rows, the event and the commit. The settings are read before, as the editor
    // reads them, the opening serial with the number it proposes.
    void aNoteSavedAtOnceTakesTwoRoundTrips() {
        logEventsOnTheServer();
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 2, 1000));
        const DeliveryNoteDraft draft = form->Document();
        const CompanySettingsSnapshot settings;
        GetOpeningDeliveryNoteSerial();
        const qint64 before = ProcessDbTraffic().roundTrips;
        QCOMPARE(DeliveryNoteSave::Save(draft).serial, 1);
        QCOMPARE(ProcessDbTraffic().roundTrips - before, qint64(2));
        QCOMPARE(value("SELECT string_agg(kod || ' ' || szam, ',') FROM naplo").toString(),
                 QStringLiteral("10007 1"));
        QCOMPARE(onHand(chair), 8.0);
    }

    void aNoteOfTheCustomersFurtherAddressMakesTheAddressInUse() {
        const int address =
            fx->shop()
                .insert("ugyfel3", {{"kod", customer}, {"cimkod", 1}, {"nev1", "Raktár"}, {"varos", "Győr"}},
                        "sorszam")
                .toInt();
        auto form = editor();
        form->SetCustomer(customer);
        QCOMPARE(form->CimCombo->count(), 2);
        QCOMPARE(form->CimCombo->itemText(1), QStringLiteral("Raktár, Győr"));
        form->CimCombo->setCurrentIndex(1);
        emit form->CimCombo->activated(1);
        form->AddLine("SZEK", 1, 1000);
        QVERIFY(form->SaveDocument(true) > 0);
        QCOMPARE(value("SELECT ugyfelcimkod FROM kszallito").toInt(), address);
        QCOMPARE(value("SELECT count(*) FROM kszallito WHERE ugyfelcimkod = ?", {address}).toInt(), 1);
    }

    void theSaveMovesSerialNumbersOutOfTheRegister() {
        WriteCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("1"));
        fx->shop().insert("gyariszam",
                          {{"arukod", chair}, {"raktarkod", 1}, {"gyariszam", "GY-1"}, {"mennyiseg", 1}});
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 1, 1000, 0, "GY-1"));
        QVERIFY(form->SaveDocument(true) > 0);
        QCOMPARE(value("SELECT count(*) FROM gyariszam WHERE gyariszam = 'GY-1'").toInt(), 0);
        QCOMPARE(value("SELECT k2.gyariszam FROM konyv2 k2 JOIN konyv k ON k.sorszam = k2.sorszam WHERE "
                       "k.mozgaskod = 'Z'")
                     .toString(),
                 QStringLiteral("GY-1"));
    }

    // Voiding the note puts its serial number back into the register of its warehouse, so that it can
    // be delivered again.
    void voidingANoteGivesItsSerialNumberBack() {
        WriteCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("1"));
        fx->shop().insert("gyariszam",
                          {{"arukod", chair}, {"raktarkod", 1}, {"gyariszam", "GY-1"}, {"mennyiseg", 1}});
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 1, 1000, 0, "GY-1"));
        const int serial = form->SaveDocument(true);
        QVERIFY(serial > 0);
        DeliveryNoteVoiding::Void(serial);
        QCOMPARE(fx->shop().rows("SELECT arukod || ' ' || raktarkod || ' ' || gyariszam || ' ' || mennyiseg "
                                 "FROM gyariszam"),
                 QStringList{QStringLiteral("%1 1 GY-1 1").arg(chair)});
        QCOMPARE(onHand(chair), 10.0);
    }

    void aRefusedSaveWritesNothingAndUsesNoNumber_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no lines") << "lines"
                                  << "Nincs tétel.";
        QTest::newRow("customer deleted meanwhile")
            << "customer"
            << "Az ügyfél ki lett törölve, ezért a szállítólevél kiállítása nem lehetséges.";
        QTest::newRow("warehouse hidden meanwhile")
            << "warehouse"
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges.";
        QTest::newRow("stock gone meanwhile")
            << "stock"
            << "A szállítólevél nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba "
               "menne.\r\nSZEK (Szék)";
        QTest::newRow("warehouse deleted meanwhile")
            << "warehouse deleted"
            << "A raktár ki lett törölve, ezért a szállítólevél kiállítása nem lehetséges.";
        QTest::newRow("product deleted meanwhile")
            << "product"
            << "A termékek adatai változtak, ezért a szállítólevél kiállítása nem lehetséges.";
    }
    void aRefusedSaveWritesNothingAndUsesNoNumber() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        auto form = editor();
        form->SetCustomer(customer);
        if (change != QLatin1String("lines"))
            QVERIFY(form->AddLine("SZEK", 4, 1000));
        DeliveryNoteDraft draft = form->Document();
        if (change == QLatin1String("warehouse deleted"))
            draft.lines[0].Raktar = 9;
        if (change == QLatin1String("product"))
            db().exec("DELETE FROM aru2 WHERE kod = ?", {chair});
        if (change == QLatin1String("customer"))
            db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {customer});
        if (change == QLatin1String("warehouse"))
            db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        if (change == QLatin1String("stock"))
            db().exec("UPDATE rakkesz SET mennyiseg = 3 WHERE arukod = ?", {chair});
        QCOMPARE(refusalOf(draft), expected);
        db().exec("UPDATE raktar SET aktiv = 0");
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z'").toInt(), 0);
        QCOMPARE(onHand(chair), change == QLatin1String("stock") ? 3.0 : 10.0);
        QCOMPARE(GetNextDeliveryNoteSerial(), 1);
        QVERIFY(fx->events().isEmpty());
    }

    // Another workstation deletes the product, changes the customer, the warehouse or the stock and
    // commits while the note's save waits for its locks: the save is refused with the reason, as it
    // is when the change came before it, and nothing is written or numbered.
    void aChangeCommittedWhileTheSaveWaitsForItsLocksRefusesIt_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product deleted")
            << "DELETE FROM aru1 WHERE kod = ?"
            << "A termékek adatai változtak, ezért a szállítólevél kiállítása nem lehetséges.";
        QTest::newRow("customer deleted")
            << "UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?"
            << "Az ügyfél ki lett törölve, ezért a szállítólevél kiállítása nem lehetséges.";
        QTest::newRow("warehouse hidden")
            << "UPDATE raktar SET aktiv = 1 WHERE kod = 1 AND ? > 0"
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges.";
        QTest::newRow("stock taken")
            << "UPDATE rakkesz SET mennyiseg = 3 WHERE rakkod = 1 AND arukod = ?"
            << "A szállítólevél nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba "
               "menne.\r\nSZEK (Szék)";
    }
    void aChangeCommittedWhileTheSaveWaitsForItsLocksRefusesIt() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 4, 1000));
        const DeliveryNoteDraft draft = form->Document();
        const int key = change.contains(QLatin1String("ugyfel1")) ? customer : chair;
        OtherWorkstation second(db().params());
        second.changeWhileTheTestWaits(change, {key});
        const QString refusal = refusalOf(draft);
        second.join();
        db().exec("UPDATE raktar SET aktiv = 0");
        QCOMPARE(refusal, expected);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z'").toInt(), 0);
        QCOMPARE(GetNextDeliveryNoteSerial(), 1);
    }

    // Another workstation changes a product of the note (the product of a kit's line, which is a
    // service, or a stock product) and commits while the save waits for that product's row: the save
    // sees the change as it would have seen it made before, and refuses the note with the reason or
    // saves it as the product now stands.
    void aProductChangedWhileTheSaveWaitsForItsLockIsSeen_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("on"); // the product changed: "chair", "kit" or "leg"
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("stockAfter");
        QTest::addColumn<double>("costStored");
        const QString changed = QString::fromUtf8(
            "A termékek adatai változtak, ezért a szállítólevél kiállítása nem lehetséges.");
        QTest::newRow("the product of a kit's line, a service, deleted")
            << "DELETE FROM alkatreszek WHERE kesztermekkod = ?;DELETE FROM aru2 WHERE kod = ?;DELETE FROM "
               "aru3 "
               "WHERE kod = ?;DELETE FROM aru1 WHERE kod = ?"
            << "kit" << changed << 10.0 << 0.0;
        QTest::newRow("moved to the recycle bin, stock may go below zero")
            << "UPDATE aru1 SET hely = 'B' WHERE kod = ?;INSERT INTO aru2p (kod, mee, afakod, mennyiseg, "
               "szolgaltatas, kesztermek, beszerzesiar) SELECT kod, mee, afakod, mennyiseg, szolgaltatas, "
               "kesztermek, "
               "beszerzesiar FROM aru2 WHERE kod = ?;DELETE FROM aru2 WHERE kod = ?"
            << "chair" << changed << 0.0 << 0.0;
        QTest::newRow("average cost raised") << "UPDATE aru2 SET beszerzesiar = 500 WHERE kod = ?"
                                             << "chair" << QString() << 9.0 << 500.0;
        QTest::newRow("a kit component's average cost raised")
            << "UPDATE aru2 SET beszerzesiar = 500 WHERE kod = ?"
            << "leg" << QString() << 9.0 << 500.0;
        QTest::newRow("turned into a service") << "UPDATE aru2 SET szolgaltatas = 1 WHERE kod = ?"
                                               << "chair" << QString() << 10.0 << 100.0;
    }
    void aProductChangedWhileTheSaveWaitsForItsLockIsSeen() {
        QFETCH(QString, change);
        QFETCH(QString, on);
        QFETCH(QString, refusal);
        QFETCH(double, stockAfter);
        QFETCH(double, costStored);
        const int leg = kitOfTwoLegs();
        const int kit = value("SELECT kod FROM aru1 WHERE arukod = 'GARNITURA'").toInt();
        db().exec("UPDATE aru2 SET beszerzesiar = 100 WHERE kod = ?", {chair});
        const bool binned = change.contains(QLatin1String("aru2p"));
        if (binned) {
            // Only a product without stock goes to the recycle bin.
            WriteCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("1"));
            db().exec("UPDATE rakkesz SET mennyiseg = 0 WHERE arukod = ?", {chair});
            db().exec("UPDATE aru2 SET mennyiseg = 0 WHERE kod = ?", {chair});
        }
        const test::Finally restore(
            [] { WriteCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")); });
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 1, 1000));
        QVERIFY(form->AddLine("GARNITURA", 1, 2000));
        const DeliveryNoteDraft draft = form->Document();
        const int key = on == QLatin1String("kit") ? kit : on == QLatin1String("leg") ? leg : chair;
        OtherWorkstation second(db().params());
        second.changeWhileTheTestWaits(change, {key});
        const QString refused = refusalOf(draft);
        second.join();
        QCOMPARE(second.failure(), QString());
        QCOMPARE(refused, refusal);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(GetNextDeliveryNoteSerial(), refusal.isEmpty() ? 2 : 1);
        QCOMPARE(onHand(chair), stockAfter);
        QCOMPARE(onHand(leg), refusal.isEmpty() ? 8.0 : 10.0);
        if (!refusal.isEmpty()) {
            QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z'").toInt(), 0);
            return;
        }
        QCOMPARE(value("SELECT beszerzesiar FROM konyv WHERE mozgaskod = 'Z' AND arukod = ?",
                       {on == QLatin1String("leg") ? leg : chair})
                     .toDouble(),
                 costStored);
        // The chair's line, the kit's and its component's.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z'").toInt(), 3);
    }

    // A note beyond its limits, handed to the save, is refused before anything is written or numbered.
    void aNoteBeyondItsLimitsIsRefusedBeforeAnyWrite_data() {
        test::AddBadFigureRows({"quantity", "unit price", "discount"}, true, true, "date");
    }
    void aNoteBeyondItsLimitsIsRefusedBeforeAnyWrite() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 4, 1000));
        DeliveryNoteDraft draft = form->Document();
        InvoiceLine& l = draft.lines[0];
        if (date.isValid())
            draft.header.issued = date;
        else if (field == QLatin1String("quantity"))
            l.Mennyiseg = figure;
        else if (field == QLatin1String("unit price"))
            l.EgysegAr = figure;
        else if (field == QLatin1String("discount"))
            l.EngedmenySzazalek = figure;
        else
            l.Brutto = figure;
        QCOMPARE(refusalOf(draft), sentence);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z'").toInt(), 0);
        QCOMPARE(onHand(chair), 10.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 10.0);
        QCOMPARE(GetNextDeliveryNoteSerial(), 1);
        QVERIFY(fx->events().isEmpty());
    }

    // Every bad entry typed into the quantity, unit price or discount of the editor is refused at the
    // field, and the new line is not made from it.
    void badNumbersAreRefusedAtTheEditorsFields_data() {
        test::AddBadTypingRows({"MennyisegEdit", "EgysegarEdit", "SorengedmenyEdit"});
        QTest::newRow("SorengedmenyEdit 150 %") << "SorengedmenyEdit"
                                                << "150" << test::DiscountLimitSentence();
    }
    void badNumbersAreRefusedAtTheEditorsFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        auto form = editor();
        form->show();
        form->SetCustomer(customer);
        form->TermekkodEdit->setText(QStringLiteral("SZEK"));
        auto* edit = form->findChild<AmountEdit*>(field);
        QVERIFY(edit);
        ScriptedDialogs dialogs;
        edit->setFocus();
        edit->Enter();
        edit->setText(typed);
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        QVERIFY(!edit->Leave());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(edit->text(), typed);
        // The new line's button takes nothing from it; the refusal is not told twice.
        form->NewBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 0);
        QCOMPARE(onHand(chair), 10.0);
    }

    void theEditorRefusesAQuantityBeyondTheStock() {
        auto form = editor();
        form->SetCustomer(customer);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).containing(QStringLiteral("Könyvelhető mennyiség"));
        QVERIFY(!form->AddLine("ASZTAL", 5, 5000));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 0);
    }

    // A kit is checked through its components at entry, with the lines already on the note, as the
    // invoice window checks.
    void aKitIsCheckedThroughItsComponentsAtEntry() {
        const int leg = kitOfTwoLegs();
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("LAB", 9, 100));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral(
                "A(z) \"Láb\" összetevőből 1,00 könyvelhető, ez 0 darab késztermékhez elegendő."));
        QVERIFY(!form->AddLine("GARNITURA", 1, 3000));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        // Within the stock the kit goes on the note and its legs leave with it.
        form->DelBtnClick();
        QVERIFY(form->AddLine("GARNITURA", 5, 3000));
        QVERIFY(form->SaveDocument(true) > 0);
        QCOMPARE(onHand(leg), 0.0);
    }

    // A kit's hidden component pair carries the component's own cost, whether the component is on a
    // line of its own or not; the kit's line its own cost.
    void aKitsComponentPairsCarryTheComponentsCost() {
        const int leg = kitOfTwoLegs();
        const int set = value("SELECT kod FROM aru1 WHERE arukod = 'GARNITURA'").toInt();
        db().exec("UPDATE aru2 SET beszerzesiar = 250 WHERE kod = ?", {leg});
        db().exec("UPDATE aru2 SET beszerzesiar = 700 WHERE kod = ?", {set});
        const int alone = saved({{"GARNITURA", 2, 3000}});
        const int beside = saved({{"GARNITURA", 1, 3000}, {"LAB", 1, 400}});
        const QString costs = QStringLiteral(
            "SELECT a.arukod || ' ' || k.mennyiseg || ' ' || k.beszerzesiar FROM konyv k JOIN aru1 a ON "
            "a.kod = k.arukod WHERE k.mozgaskod = 'Z' AND k.bizonylatszam = ? ORDER BY k.sorszam");
        QCOMPARE(fx->shop().rows(costs, {id(alone)}), (QStringList{"GARNITURA 2 700", "LAB 4 250"}));
        QCOMPARE(fx->shop().rows(costs, {id(beside)}),
                 (QStringList{"GARNITURA 1 700", "LAB 2 250", "LAB 1 250"}));
    }

    // A refused entry takes nothing from the fields' values: a new line's fields stand empty again,
    // a changed line's fields show the line as it is. "Tétel módosítása" changes only the line the
    // fields show: after the refused kit the leg line stays a leg line.
    void aRefusedEntryLeavesTheLinesAsTheyWere() {
        kitOfTwoLegs();
        auto form = editor();
        form->show();
        form->SetCustomer(customer);
        auto enter = [&form](const QString& code, double quantity) {
            form->TermekkodEdit->setText(code);
            form->MennyisegEdit->setValue(quantity);
            form->EgysegarEdit->setValue(100);
        };
        enter("LAB", 9);
        form->NewBtnClick();
        ScriptedDialogs dialogs;
        enter("GARNITURA", 1);
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral(
                "A(z) \"Láb\" összetevőből 1,00 könyvelhető, ez 0 darab késztermékhez elegendő."));
        form->NewBtnClick();
        QCOMPARE(form->TermekkodEdit->text(), QString());
        enter("GARNITURA", 1);
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Válassza ki a listában a módosítandó tételt!"));
        QVERIFY(!form->ModBtnClick());
        // The line clicked fills the fields; a change beyond the stock leaves them showing the line.
        QTest::mouseClick(form->TetelekGrid->viewport(), Qt::LeftButton, {},
                          form->TetelekGrid->visualRect(form->TetelekGrid->model()->index(0, 0)).center());
        QCOMPARE(form->TermekkodEdit->text(), QStringLiteral("LAB"));
        enter("GARNITURA", 6);
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral(
                "A(z) \"Láb\" összetevőből 10,00 könyvelhető, ez 5 darab késztermékhez elegendő."));
        QVERIFY(!form->ModBtnClick());
        QCOMPARE(form->TermekkodEdit->text(), QStringLiteral("LAB"));
        QCOMPARE(form->MennyisegEdit->value(), 9.0);
        enter("LAB", 8);
        QVERIFY(form->ModBtnClick());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->Tetelek->fieldByName("AruArukod").asString(), QStringLiteral("LAB"));
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 8.0);
    }

    void theEditorRefusesAnInactiveCustomer() {
        db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {other});
        auto form = editor();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A kiválasztott ügyfél nem aktív!"));
        QVERIFY(!form->SetCustomer(other));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // While the print module prints a note, the editor neither closes, cancels, saves (which starts
    // the next note) nor starts a new note; the note being edited stays.
    void whileANoteIsPrintingTheEditorKeepsItsNote() {
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 1, 1000));
        form->show();
        TDMSzallitoLevelNyomt::Instance().Busy = true;
        ScriptedDialogs dialogs;
        const QString busy = QStringLiteral("A szállítólevél nyomtatása még folyamatban van. Kérem, várjon!");
        for (int i = 0; i < 3; ++i)
            dialogs.expect(DialogKind::Warning, QString()).saying(busy);
        form->CancelBtnClick();
        QCOMPARE(form->SaveDocument(true), 0);
        QVERIFY(!form->PrepareDocument());
        form->close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TDMSzallitoLevelNyomt::Instance().Busy = false;
        QVERIFY(form->isVisible());
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
    }

    // Merging identical lines rewrites the editor's lines with its item handlers quiet: the line
    // panel keeps what the user had in it, and the flag is given back.
    void mergingTheEditorsLinesKeepsItsLinePanelQuiet() {
        auto form = editor();
        form->SetCustomer(customer);
        QVERIFY(form->AddLine("SZEK", 1, 1000));
        QVERIFY(form->AddLine("ASZTAL", 1, 5000));
        QVERIFY(form->AddLine("SZEK", 2, 1000));
        form->TermekkodEdit->setText(QStringLiteral("ASZTAL"));
        QVERIFY(MergeIdenticalItemLines(*form->Tetelek, {"Arukod", "EgysegAr"}, {"Mennyiseg", "Netto"}, *form,
                                        true));
        QVERIFY(!form->EventsSuppressed);
        QCOMPARE(form->TermekkodEdit->text(), QStringLiteral("ASZTAL"));
        QCOMPARE(form->Tetelek->recordCount(), 2);
        form->Tetelek->first();
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 3.0);
        QCOMPARE(form->Tetelek->fieldByName("Netto").asFloat(), 3000.0);
    }

    void aNoteFromAConfirmationTakesItAndLeavesTheRestOnADifferenceOrder() {
        fx->confirmation(5, "Vevő Kft.", {{chair, 4}, {table, 2}}, {{"ugyfelkod", customer}});
        // The editor stores every amount of an order item.
        db().exec(
            "UPDATE konyv SET afaertek = coalesce(afaertek, 0), valutaertek = coalesce(valutaertek, 0), "
            "afakulcs = coalesce(afakulcs, 27), afakod = coalesce(afakod, '27') "
            "WHERE mozgaskod = 'R'");
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->OrderCodes = {5};
        form->FromOrderList = true;
        QVERIFY(form->PrepareDocument());
        QCOMPARE(form->Tetelek->recordCount(), 2);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        // Only three chairs go now; the table and one chair stay ordered.
        form->Tetelek->first();
        form->MennyisegEdit->setValue(3);
        QVERIFY(form->ModBtnClick());
        form->Tetelek->last();
        form->DelBtnClick();
        const int serial = form->SaveDocument(true);
        QVERIFY(serial > 0);
        QCOMPARE(value("SELECT bizonylatszam FROM vmegrendeles WHERE kod = 5").toInt(), serial);
        const int difference = value("SELECT kulonbozeti FROM vmegrendeles WHERE kod = 5").toInt();
        QVERIFY(difference > 0);
        QCOMPARE(fx->shop().rows("SELECT a.arukod || ' ' || k.mennyiseg FROM konyv k JOIN aru1 a ON a.kod = "
                                 "k.arukod WHERE k.mozgaskod = 'R' AND k.bizonylatszam = ? ORDER BY a.arukod",
                                 {QString::number(difference)}),
                 (QStringList{"ASZTAL 2", "SZEK 1"}));
        QCOMPARE(onHand(chair), 7.0);
        QCOMPARE(fx->reserved(chair), 1.0);
    }

    // A kit of two legs sold on the road: its confirmation reserves the legs, the delivery note made
    // from the confirmation releases exactly those, and the invoice of the note leaves nothing reserved.
    void aKitDeliveredAndInvoicedFromItsConfirmationLeavesNothingReserved() {
        const int leg = kitOfTwoLegs(20);
        auto order = std::make_unique<TAjanlatKeszitesForm>(fx->shop().dm());
        order->SetConfirmationMode(true);
        order->SelectCurrency(1);
        order->PrepareDocument(false);
        order->SetCustomer(customer);
        QVERIFY(order->AddLine(QStringLiteral("GARNITURA"), 2, 3000));
        QVERIFY(order->AddLine(QStringLiteral("SZEK"), 3, 1000));
        const int confirmation = order->SaveDocument(true);
        QVERIFY(confirmation > 0);
        QCOMPARE(fx->reserved(leg), 4.0);
        QCOMPARE(fx->reserved(chair), 3.0);

        auto note = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        note->OrderCodes = {confirmation};
        note->FromOrderList = true;
        QVERIFY(note->PrepareDocument());
        QCOMPARE(note->Tetelek->recordCount(), 2);
        const int serial = note->SaveDocument(true);
        QVERIFY(serial > 0);
        QCOMPARE(onHand(leg), 16.0);
        QCOMPARE(fx->reserved(leg), 0.0);
        QCOMPARE(fx->reserved(chair), 0.0);

        ScriptedDialogs dialogs;
        auto form = invoiceWindow({serial});
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!value("SELECT szamlaszam FROM kimeno").toString().isEmpty());
        QCOMPARE(fx->reserved(leg), 0.0);
        QCOMPARE(fx->reserved(chair), 0.0);
        QCOMPARE(onHand(leg), 16.0);
    }

    // The invoice window's save records the customer's last purchase on its CRM record.
    void anInvoiceRecordsTheCustomersLastPurchase() {
        fx->shop().clear({"crm_ugyfel"});
        fx->shop().insert("crm_ugyfel", {{"kod", customer}});
        const int serial = saved({{"SZEK", 2, 1000}});
        QVERIFY(value("SELECT utolsovasarlas FROM crm_ugyfel WHERE kod = ?", {customer}).isNull());
        ScriptedDialogs dialogs;
        auto form = invoiceWindow({serial});
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            value("SELECT CAST(utolsovasarlas AS date) FROM crm_ugyfel WHERE kod = ?", {customer}).toDate(),
            QDate::currentDate());
    }

    // The order list's "Szállítólevél" opens the editor on the current confirmation; once delivered,
    // the action is off for it.
    void theOrderListsDeliveryNoteActionOpensTheEditor() {
        RegisterDeliveryNoteTargets();
        fx->confirmation(8, "Vevő Kft.", {{chair, 2}}, {{"ugyfelkod", customer}});
        db().exec("UPDATE konyv SET afaertek = 0, valutaertek = 0, afakulcs = 27, afakod = '27' WHERE "
                  "mozgaskod = 'R'");
        TMegrendeleslekerdform list;
        list.SetConfirmationMode(true);
        list.InitList();
        list.RunQuery();
        QVERIFY(list.MEgrendelesLekerd->locate("KOD", {8}));
        list.UpdateActions();
        QVERIFY(list.ActSzallitozas->isEnabled());
        QVERIFY(list.ActkotegeltSzallito->isEnabled());
        ScriptedDialogs dialogs;
        QStringList shown;
        dialogs.onWindow(QStringLiteral("SzallitolevelKeszitesForm"), [&](QDialog& d) {
            auto& form = static_cast<TSzallitolevelKeszitesForm&>(d);
            shown << form.VevoCombo->text() << QString::number(form.Tetelek->recordCount());
            return form.SaveDocument(true) > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list.ActSzallitozas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, (QStringList{"Vevő Kft.", "1"}));
        QCOMPARE(value("SELECT bizonylatszam FROM vmegrendeles WHERE kod = 8").toInt(), 1);
        QVERIFY(list.MEgrendelesLekerd->locate("KOD", {8}));
        list.UpdateActions();
        QVERIFY(!list.ActSzallitozas->isEnabled());
    }

    void aConfirmationDeliveredMeanwhileRefusesTheSave_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("delivered") << "bizonylatszam = 99";
        QTest::newRow("voided") << "rontott = 1";
    }
    void aConfirmationDeliveredMeanwhileRefusesTheSave() {
        QFETCH(QString, change);
        fx->confirmation(6, "Vevő Kft.", {{chair, 2}}, {{"ugyfelkod", customer}});
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->OrderCodes = {6};
        form->FromOrderList = true;
        QVERIFY(form->PrepareDocument());
        db().exec(QStringLiteral("UPDATE vmegrendeles SET %1 WHERE kod = 6").arg(change));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(
                QStringLiteral("A(z) 6. iktatószámú visszaigazolásból időközben szállítólevél vagy számla "
                               "készült, vagy rontották, ezért a szállítólevél nem került rögzítésre."));
        QCOMPARE(form->SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QCOMPARE(onHand(chair), 10.0);
    }

    void aVoidedConfirmationOpensNoNote() {
        fx->confirmation(7, "Vevő Kft.", {{chair, 2}}, {{"ugyfelkod", customer}, {"rontott", 1}});
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->OrderCodes = {7};
        form->FromOrderList = true;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A(z) 7. iktatószámú visszaigazolás rontott, ezért nem készíthető belőle "
                                   "szállítólevél!"));
        QVERIFY(!form->PrepareDocument());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void voidingGivesTheGoodsBackInOneStep() {
        const int serial = saved({{"SZEK", 3, 1000}});
        fx->stock().clearEvents();
        DeliveryNoteVoiding::Void(serial);
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = ?", {serial}).toInt(), 1);
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'Z' AND rontott = 1").toInt(), 1);
        QCOMPARE(onHand(chair), 10.0);
        QCOMPARE(fx->events().size(), 1);
        QCOMPARE(fx->events().first().id, 11007);
    }

    // Voiding a note made from a confirmation gives the confirmation back: its goods are reserved
    // again and it can be delivered anew.
    void voidingANoteOfAConfirmationReservesItsGoodsAgain() {
        fx->confirmation(9, "Vevő Kft.", {{chair, 2}}, {{"ugyfelkod", customer}});
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->OrderCodes = {9};
        form->FromOrderList = true;
        QVERIFY(form->PrepareDocument());
        const int serial = form->SaveDocument(true);
        QVERIFY(serial > 0);
        QCOMPARE(fx->reserved(chair), 0.0);
        DeliveryNoteVoiding::Void(serial);
        QCOMPARE(fx->reserved(chair), 2.0);
        QVERIFY(value("SELECT bizonylatszam FROM vmegrendeles WHERE kod = 9").isNull());
        QCOMPARE(onHand(chair), 10.0);
    }

    // The customer sheet voids a note through the registry, after the question.
    void theCustomerSheetVoidsANoteAfterTheQuestion() {
        const int serial = saved({{"SZEK", 3, 1000}});
        RegisterDeliveryNoteDocumentActions();
        const test::Finally targets([] { DocumentActions().Unregister(DocumentKind::DeliveryNote); });
        DocumentRow row;
        row.kind = DocumentKind::DeliveryNote;
        row.code = serial;
        row.number = id(1);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .saying(QStringLiteral("Biztosan rontja a(z) %1 azonosítójú szállítólevelet?").arg(id(1)))
            .answer(mrYes);
        QVERIFY(DocumentActions().Run(DocumentAction::Void, row, {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = ?", {serial}).toInt(), 1);
        QCOMPARE(onHand(chair), 10.0);
    }

    void voidingIsRefused_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("voided")
            << "voided"
            << "A szállítólevél már rontott, ezért a művelet végrehajtása nem lehetséges!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A kiválasztott szállítólevélből már készült számla";
    }
    void voidingIsRefused() {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        const int serial = saved({{"SZEK", 3, 1000}});
        db().exec(state == QLatin1String("voided") ? "UPDATE kszallito SET rontott = 1"
                                                   : "UPDATE kszallito SET szamla = '4/2026'");
        QString message;
        try {
            DeliveryNoteVoiding::Void(serial);
        } catch (const EDeliveryNoteVoidRefused& e) {
            message = e.message();
        }
        QCOMPARE(message, expected);
        QCOMPARE(onHand(chair), 7.0);
    }

    // The other workstation invoices the note while this one voids it: the voiding waits for it
    // and is refused; the goods stay out once.
    void ofTwoWorkstationsInvoicingAndVoidingOneNoteOnlyOneSucceeds() {
        const int serial = saved({{"SZEK", 3, 1000}});
        OtherWorkstation second(db().params());
        second.run([serial](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("SELECT 1 FROM kszallito WHERE sorszam = ? FOR UPDATE", {serial});
            self.reached();
            self.hold();
            QThread::msleep(200);
            c.exec("UPDATE kszallito SET szamla = '9/2026' WHERE sorszam = ?", {serial});
            c.commitTrans();
        });
        second.wait();
        second.release();
        QString message;
        try {
            DeliveryNoteVoiding::Void(serial);
        } catch (const EDeliveryNoteVoidRefused& e) {
            message = e.message();
        }
        second.join();
        QCOMPARE(message, QStringLiteral("A kiválasztott szállítólevélből már készült számla"));
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = ?", {serial}).toInt(), 0);
        QCOMPARE(onHand(chair), 7.0);
    }

    // 8 of the 10 chairs and both tables go out on the note; the invoice takes 5 chairs and the
    // tables. The 3 chairs left go out again on the difference note: the stock ends as before the
    // note, less what was invoiced and what is still on the note.
    void anInvoiceOfPartOfANoteLeavesTheRestOnADifferenceNote() {
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("1"));
        const int serial = saved({{"SZEK", 8, 1000}, {"ASZTAL", 2, 5000}});
        QCOMPARE(onHand(chair), 2.0);
        ScriptedDialogs dialogs;
        auto form = invoiceWindow({serial});
        invoiceOnly(*form, chair, QStringLiteral("5"));
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(lines("S", number), (QStringList{"SZEK 5 5000", "ASZTAL 2 10000"}));
        // The invoiced note stays as it was delivered, the rest is on the open difference note.
        QCOMPARE(value("SELECT szamla FROM kszallito WHERE sorszam = ?", {serial}).toString(), number);
        QCOMPARE(value("SELECT kulonbozetiszam FROM kszallito WHERE sorszam = ?", {serial}).toString(),
                 id(2));
        QCOMPARE(lines("Z", id(1)), (QStringList{"SZEK 8 8000", "ASZTAL 2 10000"}));
        QCOMPARE(lines("Z", id(2)), (QStringList{"SZEK 3 3000"}));
        QCOMPARE(
            value("SELECT coalesce(szamla, '') || ' ' || netto FROM kszallito WHERE azonosito = ?", {id(2)})
                .toString(),
            QStringLiteral(" 3000"));
        QCOMPARE(onHand(chair), 10.0 - 5 - 3);
        QCOMPARE(onHand(table), 4.0 - 2);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 2.0);
        // The difference note's event.
        QVERIFY(std::any_of(fx->events().cbegin(), fx->events().cend(),
                            [](const auto& e) { return e.id == 10007 && e.document == QLatin1String("2"); }));
    }

    // Two notes invoiced at once, each partly: each leaves a difference note, numbered by the server
    // in the invoice's rows' round trip one after the other, the event log reading each note's key
    // there, and every note pointing at its own difference note; the stock ends as the notes less
    // what was invoiced.
    void twoPartlyInvoicedNotesLeaveADifferenceNoteEachNumberedOnTheServer() {
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("1"));
        const int first = saved({{"SZEK", 4, 1000}});
        const int second = saved({{"ASZTAL", 3, 5000}});
        logEventsOnTheServer();
        auto reset = qScopeGuard([] { ServerNumberedEventLog() = nullptr; });
        ScriptedDialogs dialogs;
        auto form = invoiceWindow({first, second}, true);
        invoiceOnly(*form, chair, QStringLiteral("1"));
        invoiceOnly(*form, table, QStringLiteral("2"));
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QCOMPARE(number, QStringLiteral("1/%1").arg(year));
        QCOMPARE(value("SELECT string_agg(kod || ' ' || szam, ',' ORDER BY kod, szam) FROM naplo").toString(),
                 QStringLiteral("10001 1/%1,10007 3,10007 4").arg(year));
        QCOMPARE(fx->shop().rows("SELECT sorszam || ' ' || szamla || ' ' || kulonbozetikod || ' ' || "
                                 "kulonbozetiszam FROM kszallito WHERE sorszam IN (?, ?) ORDER BY sorszam",
                                 {first, second}),
                 (QStringList{QStringLiteral("%1 %2 3 %3").arg(first).arg(number, id(3)),
                              QStringLiteral("%1 %2 4 %3").arg(second).arg(number, id(4))}));
        QCOMPARE(lines("Z", id(3)), QStringList{"SZEK 3 3000"});
        QCOMPARE(lines("Z", id(4)), QStringList{"ASZTAL 1 5000"});
        QCOMPARE(value("SELECT string_agg(sorszam || ':' || szsorszam, ',' ORDER BY sorszam) FROM kszallito")
                     .toString(),
                 QStringLiteral("1:1,2:2,3:3,4:4"));
        QCOMPARE(value("SELECT count(*) FROM kszallitoszamla WHERE szamla = ?", {number}).toInt(), 2);
        QCOMPARE(onHand(chair), 10.0 - 1 - 3);
        QCOMPARE(onHand(table), 4.0 - 2 - 1);
    }

    // A kit of two legs per set goes out four times with a serial-numbered lamp; the invoice takes
    // one set and leaves the lamp. The difference note carries three sets with their six legs and the
    // lamp with its serial number, which stays out of the warehouse.
    void theDifferenceNoteKeepsAKitsComponentsAndTheSerialNumber() {
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("1"));
        WriteCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("1"));
        const int set = fx->stock().product("GARNITURA", "Garnitúra", {{"kesztermek", 1}});
        const int leg = fx->stock().product("LAB", "Láb");
        const int lamp = fx->stock().product("LAMPA", "Lámpa");
        fx->stock().stock(1, leg, 20);
        fx->stock().stock(1, lamp, 1);
        fx->shop().insert("alkatreszek", {{"kesztermekkod", set}, {"alkatreszkod", leg}, {"mennyiseg", 2}});
        fx->shop().insert("gyariszam",
                          {{"arukod", lamp}, {"raktarkod", 1}, {"gyariszam", "GY-7"}, {"mennyiseg", 1}});
        auto editorForm = editor();
        editorForm->SetCustomer(customer);
        QVERIFY(editorForm->AddLine("GARNITURA", 4, 3000));
        QVERIFY(editorForm->AddLine("LAMPA", 1, 2000, 0, "GY-7"));
        const int serial = editorForm->SaveDocument(true);
        QVERIFY(serial > 0);
        QCOMPARE(onHand(leg), 12.0);
        ScriptedDialogs dialogs;
        auto form = invoiceWindow({serial});
        QVERIFY(form->Tetelek->locate("Arukod", {lamp}));
        form->DelBtnClick();
        invoiceOnly(*form, set, QStringLiteral("1"));
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!value("SELECT szamlaszam FROM kimeno").toString().isEmpty());
        QCOMPARE(fx->shop().rows("SELECT a.arukod || ' ' || k.mennyiseg || ' ' || k2.rejtett || ' ' || "
                                 "coalesce(k2.gyariszam, '') FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
                                 "k.sorszam JOIN aru1 a ON a.kod = k.arukod WHERE k.mozgaskod = 'Z' AND "
                                 "k.bizonylatszam = ? ORDER BY k.sorszam",
                                 {id(2)}),
                 (QStringList{"GARNITURA 3 0 ", "LAB 6 1 ", "LAMPA 1 0 GY-7"}));
        QCOMPARE(onHand(leg), 20.0 - 2 - 6);
        QCOMPARE(onHand(lamp), 0.0);
        QCOMPARE(
            value("SELECT coalesce(sum(mennyiseg), 0) FROM gyariszam WHERE gyariszam = 'GY-7'").toDouble(),
            0.0);
    }

    // Of two notes invoiced from the list, the invoice takes no line of the second: that note keeps
    // no invoice number and its goods stay out on it.
    void aNoteTheInvoiceTookNoLineOfStaysOpen() {
        const int first = saved({{"SZEK", 2, 1000}});
        const int second = saved({{"ASZTAL", 1, 5000}});
        ScriptedDialogs dialogs;
        auto form = invoiceWindow({first, second}, true);
        QVERIFY(form->Tetelek->locate("Arukod", {table}));
        form->DelBtnClick();
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(value("SELECT szamla FROM kszallito WHERE sorszam = ?", {first}).toString(), number);
        QCOMPARE(value("SELECT coalesce(szamla, '') FROM kszallito WHERE sorszam = ?", {second}).toString(),
                 QString());
        QCOMPARE(value("SELECT count(*) FROM kszallitoszamla WHERE szallito = ?", {second}).toInt(), 0);
        QCOMPARE(
            value("SELECT count(*) FROM konyv WHERE mozgaskod = 'V' AND bizonylatszam = ?", {id(2)}).toInt(),
            0);
        QCOMPARE(onHand(table), 3.0);
        QCOMPARE(onHand(chair), 8.0);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 2);
    }

    // Merged lines no longer tell which note they came from: both notes count as invoiced in full
    // (neither stays open to be invoiced twice), and no difference note is made.
    void mergedLinesInvoiceEveryNoteInFull() {
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("1"));
        WriteCompanySetting(QStringLiteral("Gongyoles szallitolevel"), QStringLiteral("Igen"));
        const int first = saved({{"SZEK", 2, 1000}});
        const int second = saved({{"SZEK", 3, 1000}});
        ScriptedDialogs dialogs;
        // Merged at once, the lines make no difference note, and the user is told so.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_GONGYOLES_NINCS_KULONBOZETI"));
        auto form = invoiceWindow({first, second}, true);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        saveInvoice(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = value("SELECT szamlaszam FROM kimeno").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(lines("S", number), (QStringList{"SZEK 5 5000"}));
        QCOMPARE(value("SELECT count(*) FROM kszallito WHERE szamla = ?", {number}).toInt(), 2);
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 2);
        QCOMPARE(onHand(chair), 5.0);
    }

    void theListShowsTheFilteredNotesAndTheirTotal() {
        saved({{"SZEK", 1, 1000}});
        saved({{"ASZTAL", 1, 5000}}, other);
        const int voided = saved({{"SZEK", 2, 1000}});
        DeliveryNoteVoiding::Void(voided);
        TSzallitolevellekerdform list;
        list.InitList();
        list.Szures->Criteria.customerFilter = true;
        list.Szures->Criteria.customerName = QStringLiteral("vevő");
        list.Szures->Criteria.includeVoided = false;
        list.SetFiltered(true);
        list.SetOrderBy(QStringLiteral("Sorszám"));
        QCOMPARE(list.SzallitoLekQuery->recordCount(), 1);
        QCOMPARE(list.SzallitoLekQuery->fieldValue("azonosito").toString(), id(1));
        QCOMPARE(list.windowTitle(),
                 QStringLiteral("Szállítólevelek lekérdezése - 1 szállítólevél listázva (Szűrt lista)"));
        QCOMPARE(list.NettoOsszesen->text(), QStringLiteral("1\u00A0000 Ft"));
        list.TeljesListaExecute();
        QCOMPARE(list.SzallitoLekQuery->recordCount(), 3);
        // A voided note is neither voided again nor invoiced from the list.
        list.SzallitoLekQuery->locate("sorszam", {voided});
        QVERIFY(!list.Rontott->isEnabled());
        QVERIFY(!list.SzallitobolSzamla->isEnabled());
    }

    // Each right of the list governs its own actions: without it they are disabled while the others
    // stay enabled; a voiding started anyway asks nothing, and an invoicing says that the right is
    // missing and opens no invoice.
    void eachListActionFollowsItsOwnRight_data() {
        QTest::addColumn<QString>("denied");
        QTest::newRow("every right") << "";
        QTest::newRow("view") << "SZALLITO_KIVETIT";
        QTest::newRow("list print and labels") << "SZALLITO_LISTANYOMTATAS";
        QTest::newRow("print") << "SZALLITO_NYOMTATAS";
        QTest::newRow("voiding") << "SZALLITO_RONTAS";
        QTest::newRow("invoicing") << "SZALLITO_SZAMLAZAS";
        QTest::newRow("new note") << "SZALLITO_KIALLITAS";
    }
    void eachListActionFollowsItsOwnRight() {
        QFETCH(QString, denied);
        const int serial = saved({{"SZEK", 1, 1000}});
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto rights = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        SetListPrinter([](const ListPrintRequest&) {});
        const auto printer = qScopeGuard([] { SetListPrinter({}); });
        TSzallitolevellekerdform list;
        list.InitList();
        list.SetOrderBy(QStringLiteral("Sorszám"));
        const QList<std::pair<QString, QAction*>> actions{{"SZALLITO_KIVETIT", list.ActMegtekintes},
                                                          {"SZALLITO_LISTANYOMTATAS", list.ActNyomt},
                                                          {"SZALLITO_LISTANYOMTATAS", list.ActTermekEtikett},
                                                          {"SZALLITO_NYOMTATAS", list.ActNyomt2},
                                                          {"SZALLITO_RONTAS", list.Rontott},
                                                          {"SZALLITO_SZAMLAZAS", list.SzallitobolSzamla},
                                                          {"SZALLITO_SZAMLAZAS", list.SzallitobolSzamlaLista},
                                                          {"SZALLITO_KIALLITAS", list.ActUj}};
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right != denied), qPrintable(action->objectName()));
        ScriptedDialogs dialogs;
        if (denied == "SZALLITO_RONTAS")
            list.RontottExecute();
        if (denied == "SZALLITO_SZAMLAZAS") {
            dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
                .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                        "kapcsolatba a rendszergazdával!");
            list.SzallitobolSzamlaExecute(false);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT rontott FROM kszallito WHERE sorszam = ?", {serial}).toInt(), 0);
        QVERIFY(value("SELECT count(*) FROM kimeno").toInt() == 0);
        QVERIFY(list.isEnabled());
    }

    void theListRefusesToInvoiceNotesOfTwoCustomers() {
        saved({{"SZEK", 1, 1000}});
        saved({{"ASZTAL", 1, 5000}}, other);
        TSzallitolevellekerdform list;
        list.InitList();
        list.SetOrderBy(QStringLiteral("Sorszám"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Egy számla csak egy ügyfél szállítóleveleiből készülhet!"));
        list.SzallitobolSzamlaExecute(true);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(list.isEnabled());
    }
};

CV_TEST_MAIN(TestDeliveryNotes)
#include "test_deliverynotes.moc"
