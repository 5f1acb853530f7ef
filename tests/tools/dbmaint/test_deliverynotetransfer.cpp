// SPDX-License-Identifier: LicenseRef-Corvantis
#include "RepairTestFixture.h"
#include "common/XmlDatapacket.h"
#include "core/schema/CompanySchema.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tools/dbmaint/DbmaintTexts.h"
#include "tools/dbmaint/DeliveryNoteTransfer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <chrono>
#include <future>
#include <thread>

using namespace cv;
using namespace cv::dbmaint;

// Sends delivery notes from one company's database to another's through an XML file and checks the
// rows the receiver ends up with. Before a test, init builds a sender, a new receiver schema and
// an empty folder; the helpers then fill the sender, and exportAll writes the file that the import
// books for the receiver. Dialogs come up inside the import call, so a test scripts them on a
// ScriptedDialogs object first. Where an import must be refused, receiverHash taken before and
// after shows that the booked tables stayed as they were.
class TestDeliveryNoteTransfer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::RepairTestFixture> rf;
    // Borrowed from rf, which owns the shop: it is valid from init until cleanup resets rf, and
    // the next init sets it again.
    test::ShopFixture* fx = nullptr;        // the sending company
    std::unique_ptr<DbConnection> receiver; // the receiving company
    std::unique_ptr<QTemporaryDir> files;

    QString file(const QString& name = QStringLiteral("atadas.xml")) { return files->filePath(name); }
    RepairContext sending() { return rf->context(); }
    // The context also brings back the outcome of an import (result, refused), so a test that
    // imports more than once takes a new context for the next call. The log is the fixture's,
    // shared with the sending side.
    RepairContext receiving() { return RepairContext{*receiver, nullptr, rf->log(), {}, {}, {}, {}, false}; }
    // The article number is written by a separate UPDATE after the fixture has made the product.
    // It is the key by which the receiver recognises a product, so tests choose it with care; the
    // returned kod is valid in the sending company only.
    int product(const QString& code, const QString& article, const QString& name, double price) {
        const int p = fx->product(code, name, {{"netto1", price}});
        fx->db().exec(QStringLiteral("UPDATE aru3 SET cikkszam = ? WHERE kod = ?"), {article, p});
        return p;
    }
    // The totals are fixed at 1000 net and 1270 gross and do not follow the items added later.
    // That lets a test tell a value copied from the note's header from one worked out from its
    // rows.
    void deliveryNote(int serial, const QString& number, bool voided = false) {
        fx->insert(QStringLiteral("kszallito"), {{"sorszam", serial},
                                                 {"azonosito", number},
                                                 {"netto", 1000},
                                                 {"brutto", 1270},
                                                 {"arral", 1},
                                                 {"rontott", voided ? 1 : 0},
                                                 {"evszam", 2026}});
    }
    // Books one outgoing row under the note's number. Movement Z, source 1 and target 77 belong to
    // the sender; the import has to replace them with B, 0 and the receiving warehouse. The item
    // text is built from the sender's product kod, so the expected "tétel 1" to "tétel 3" rely on
    // the products being made in that order in a new company.
    int item(const QString& note, int product, double quantity, double price, bool voided = false,
             const QString& date = QStringLiteral("2026-03-02")) {
        return fx->ledger(QStringLiteral("Z"), product, quantity, price,
                          {{"bizonylatszam", note},
                           {"forras", 1},
                           {"cel", 77},
                           {"rontott", voided ? 1 : 0},
                           {"datum", date},
                           {"afakulcs", 27},
                           {"kmennyiseg", 2},
                           {"mee", QStringLiteral("db")}},
                          {{"arumegnevezes", QStringLiteral("tétel %1").arg(product)}, {"vtsz", "8471"}});
    }
    // The receiving company's rows that an import writes.
    QString receiverHash() {
        // Rows are turned into text and sorted inside string_agg, so the hash does not depend on
        // the order in which the database returns them, and UNION ALL keeps equal rows apart. The
        // table szallev_atvetel is not part of it: a test that cares about the record of received
        // notes must query that table itself.
        return receiver
            ->scalar(QStringLiteral("SELECT md5(string_agg(x, '|' ORDER BY x)) FROM (SELECT a::text AS x "
                                    "FROM aru1 a UNION ALL SELECT "
                                    "b::text FROM aru2 b UNION ALL SELECT c::text FROM aru3 c UNION ALL "
                                    "SELECT k::text FROM konyv k UNION "
                                    "ALL SELECT k2::text FROM konyv2 k2 UNION ALL SELECT r::text FROM "
                                    "rakkesz r UNION ALL SELECT z::text "
                                    "FROM bizonylat z) y"))
            .toString();
    }
    // A row comes back as one string with its columns separated by spaces. An empty column
    // therefore shows as two spaces in a row, as in "X9 Csapszeg M8  35 44 4", where the unit is
    // missing.
    QStringList receiverRows(const QString& sql, const QVariantList& params = {}) {
        return test::RepairTestFixture::RowsOf(*receiver, sql, params);
    }
    // Three notes: SZ-1 with two items, SZ-2, then SZ-1 again; SZ-3 is voided.
    void threeNotes() {
        // Many expected values below rest on these rows. Without the voided SZ-3 there are 4
        // items, with it 5; A-1 totals 5 + 1 = 6 pieces. The second SZ-1 item must stay after
        // SZ-2, because that break is what splits SZ-1 into two runs and so into two receipts.
        const int screw = product(QStringLiteral("CS"), QStringLiteral("A-1"), QStringLiteral("Csavar"), 10);
        const int nut = product(QStringLiteral("AN"), QStringLiteral("A-2"), QStringLiteral("Anya"), 20);
        const int bolt =
            product(QStringLiteral("CSP"), QStringLiteral("A-3"), QStringLiteral("Csapszeg"), 30);
        deliveryNote(1, QStringLiteral("SZ-1"));
        deliveryNote(2, QStringLiteral("SZ-2"));
        deliveryNote(3, QStringLiteral("SZ-3"), true);
        item(QStringLiteral("SZ-1"), screw, 5, 12);
        item(QStringLiteral("SZ-1"), nut, 2, 20);
        item(QStringLiteral("SZ-2"), bolt, 4, 35);
        item(QStringLiteral("SZ-1"), screw, 1, 12);
        item(QStringLiteral("SZ-3"), nut, 9, 20, true);
    }
    // Writes to the same path on every call, so a second export in a test replaces the first file.
    // An empty sender is the default; the tests about notes received twice pass a name, since a
    // note is recognised by sender and number together.
    void exportAll(bool withVoided = false, const QString& sender = {}) {
        RepairContext c = sending();
        TransferFilter f;
        f.withVoided = withVoided;
        f.sender = sender;
        QVERIFY(DeliveryNoteTransfer::Szallevfeladas(c, file(), f));
    }
    // The receiver knows the bolt under the same article number, with another code and price.
    int knownBolt() {
        // The three rows share the kod that RETURNING gives back. Just the article number A-3
        // agrees with the sender's bolt; code, name and price differ on purpose, to show which of
        // them an import leaves alone. No rakkesz row is inserted here, so the stock row found
        // later comes from the import.
        const int id =
            receiver
                ->scalar(QStringLiteral("INSERT INTO aru1 (arukod, hely) VALUES ('X9', 'A') RETURNING kod"))
                .toInt();
        receiver->exec(
            QStringLiteral("INSERT INTO aru2 (kod, afakod, netto1, brutto1, mennyiseg) VALUES (?, '27', 30, "
                           "38.1, 0)"),
            {id});
        receiver->exec(
            QStringLiteral("INSERT INTO aru3 (kod, megnevezes, cikkszam) VALUES (?, 'Csapszeg M8', 'A-3')"),
            {id});
        return id;
    }

private slots:
    void init() {
        DbConnection& admin = test::TestEnv::Instance().Admin();
        // The receiver's schema has a fixed name and cleanup does not drop it, so what the
        // previous test left has to go before Create can make it again. IF EXISTS covers the first
        // run, and the raised message level keeps the notices of the CASCADE out of the output.
        admin.exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_fogado_2026 "
                           "CASCADE; RESET client_min_messages"));
        rf = std::make_unique<test::RepairTestFixture>();
        fx = &rf->shop();
        fx->forintBasics();
        // The schema is created for the sending company's login, because the receiver's connection
        // below reuses the sender's parameters and changes just the database name.
        CompanySchema::Create(admin, QStringLiteral("cv_szamla_fogado_2026"), SchemaMarket::Hungarian,
                              fx->company().login());
        receiver = std::make_unique<DbConnection>(QStringLiteral("fogado"));
        ConnectionParams params = fx->db().params();
        params.database = QStringLiteral("cv_szamla_fogado_2026");
        receiver->setParams(params);
        receiver->open();
        // Replacing the old QTemporaryDir deletes its folder with the files in it, so no test
        // finds an atadas.xml written by an earlier one.
        files = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // The language outlives the test object's members, so it is put back here. Qt Test runs
        // cleanup after a failed test too, which keeps the German texts of one test out of the
        // next.
        SetDbmaintLanguage({});
        receiver.reset();
        rf.reset();
    }

    // Each run of equal note numbers becomes one receipt with its rows; the products the receiver
    // does not know are made once, named once; stock and list prices follow; the stock card agrees.
    void everyNoteArrivesAsOneReceipt() {
        threeNotes();
        exportAll();
        const int bolt = knownBolt();
        test::ScriptedDialogs dialogs;
        // A-1 occurs on two items but is announced once, and A-3 brings no warning because
        // knownBolt has already put it into the receiver.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"))
            .saying(QStringLiteral("Adatbázisban nem szereplő termék! Cikkszám: A-1"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"))
            .saying(QStringLiteral("Adatbázisban nem szereplő termék! Cikkszám: A-2"));
        RepairContext c = receiving();
        QVERIFY(DeliveryNoteTransfer::ImportInto(c, file(), 1));
        // Two notes give three receipts: items in file order are SZ-1, SZ-1, SZ-2, SZ-1, and a
        // change of number starts a new receipt. The voided SZ-3 is not in the file.
        QCOMPARE(c.result.text(),
                 QStringLiteral("3 szállítólevél 4 tétele bevételezve (bizonylatszám: 1 – 3), 2 új termék."));
        // The net of 1000 comes from the note's header and is repeated on both receipts made from
        // SZ-1. Target 1 is the warehouse passed to ImportInto.
        QCOMPARE(receiverRows(
                     QStringLiteral("SELECT sorszam, mozgasnem, cel, forras, arnelkul, netto FROM bizonylat "
                                    "ORDER BY sorszam")),
                 QStringList({QStringLiteral("1 B 1 0 0 1000"), QStringLiteral("2 B 1 0 0 1000"),
                              QStringLiteral("3 B 1 0 0 1000")}));
        // Quantity, price, date and item text travel unchanged, while the note number gives way to
        // the receipt's own number. The rows are matched to products by article number, as the kod
        // differs between the companies.
        QCOMPARE(receiverRows(QStringLiteral(
                     "SELECT k.bizonylatszam, a3.cikkszam, k.mennyiseg, k.egysegar, k.mozgaskod, "
                     "k.cel, k.forras, CAST(k.datum AS date), k2.arumegnevezes FROM konyv k JOIN "
                     "konyv2 k2 ON k2.sorszam = k.sorszam JOIN aru3 a3 ON a3.kod = k.arukod "
                     "ORDER BY k.sorszam")),
                 QStringList({QStringLiteral("1 A-1 5 12 B 1 0 2026-03-02 tétel 1"),
                              QStringLiteral("1 A-2 2 20 B 1 0 2026-03-02 tétel 2"),
                              QStringLiteral("2 A-3 4 35 B 1 0 2026-03-02 tétel 3"),
                              QStringLiteral("3 A-1 1 12 B 1 0 2026-03-02 tétel 1")}));
        // New products from the sender's code, name, unit and price; the known one keeps its own.
        QCOMPARE(
            receiverRows(
                QStringLiteral("SELECT a1.arukod, a3.megnevezes, a2.mee, a2.netto1, a2.brutto1, "
                               "a2.mennyiseg FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON "
                               "a3.kod = a1.kod ORDER BY a3.cikkszam")),
            QStringList({QStringLiteral("CS tétel 1 db 12 15 6"), QStringLiteral("AN tétel 2 db 20 25 2"),
                         QStringLiteral("X9 Csapszeg M8  35 44 4")}));
        QCOMPARE(
            receiverRows(
                QStringLiteral("SELECT arukod, rakkod, mennyiseg, kmennyiseg FROM rakkesz WHERE arukod = ?"),
                {bolt}),
            QStringList({QStringLiteral("%1 1 4 2").arg(bolt)}));
        // Recomputes the stock in the database and counts the rows that disagree. The far end date
        // takes in all movements booked here, which are dated 2026-03-02.
        QCOMPARE(receiverRows(QStringLiteral(
                     "SELECT count(*) FROM rakkesz r WHERE r.mennyiseg <> KartonRakkesz(r.arukod, "
                     "'2099-12-31', r.rakkod)")),
                 QStringList({QStringLiteral("0")}));
    }

    void voidedNotesTravelOnlyWhenAsked() {
        threeNotes();
        exportAll();
        XmlDatapacket reader;
        MemDataSet rows(QStringLiteral("r"));
        reader.setDataSet(&rows);
        reader.loadFromFile(file());
        QCOMPARE(rows.recordCount(), 4);
        // The second export overwrites the file and the reader loads it into the same data set,
        // replacing its rows: the count becomes 5, not 4 + 5.
        exportAll(true);
        reader.loadFromFile(file());
        QCOMPARE(rows.recordCount(), 5);
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        RepairContext c = receiving();
        QVERIFY(DeliveryNoteTransfer::ImportInto(c, file(), 2));
        // The voided item is booked voided and moves no stock.
        QCOMPARE(receiverRows(QStringLiteral(
                     "SELECT k.rontott, k.mennyiseg FROM konyv k JOIN aru3 a ON a.kod = k.arukod "
                     "WHERE a.cikkszam = 'A-2' ORDER BY k.sorszam")),
                 QStringList({QStringLiteral("0 2"), QStringLiteral("1 9")}));
        // Nut A-2 has 2 pieces on a live item and 9 on the voided one. A stock of 11 would mean
        // that the voided row had been counted.
        QCOMPARE(receiverRows(
                     QStringLiteral("SELECT r.mennyiseg FROM rakkesz r JOIN aru3 a ON a.kod = r.arukod WHERE "
                                    "a.cikkszam = 'A-2'")),
                 QStringList({QStringLiteral("2")}));
    }

    // A note the company already booked from the same sender is refused with the whole file, naming
    // it; no product is made twice and the stock stays. The same numbers from another company come in.
    void aNoteReceivedAgainIsRefusedNamingIt() {
        threeNotes();
        exportAll(false, QStringLiteral("Alfa Kft."));
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        RepairContext first = receiving();
        QVERIFY(DeliveryNoteTransfer::ImportInto(first, file(), 1));
        const QString before = receiverHash();
        const QString refusal = QStringLiteral(
            "A(z) SZ-1 szállítólevelet (küldő: Alfa Kft.) a cég már bevételezte (bizonylatszám: 1); az "
            "állományt nem veszi át, az adatbázis nem változott.");
        // The refusal names receipt 1 although SZ-1 also went into receipt 3: the record of
        // received notes keeps the first receipt of a note.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_ATADAS_MAR_ATVETT")).saying(refusal);
        // The second workstation's connection finds what the first booked.
        DbConnection other(QStringLiteral("fogado2"));
        // A separate connection can see just what the first import committed, so a refusal here
        // proves that the check reads the database and not something held by the first connection.
        other.setParams(receiver->params());
        other.open();
        RepairContext second{other, nullptr, rf->log(), {}, {}, {}, {}, false};
        QVERIFY(!DeliveryNoteTransfer::ImportInto(second, file(), 1));
        QCOMPARE(second.result.text(), refusal);
        QVERIFY(second.refused);
        QCOMPARE(receiverHash(), before);
        // 5 + 1 pieces from the first import; a second booking would have made it 12.
        QCOMPARE(receiverRows(
                     QStringLiteral("SELECT r.mennyiseg FROM rakkesz r JOIN aru3 a ON a.kod = r.arukod WHERE "
                                    "a.cikkszam = 'A-1'")),
                 QStringList({QStringLiteral("6")}));
        // Another company's notes of the same numbers are its own.
        exportAll(false, QStringLiteral("Béta Kft."));
        RepairContext third = receiving();
        QVERIFY(DeliveryNoteTransfer::ImportInto(third, file(), 1));
        // Receipt numbers go on from 3. No product is new, because the import from the first
        // sender already made all three.
        QCOMPARE(third.result.text(),
                 QStringLiteral("3 szállítólevél 4 tétele bevételezve (bizonylatszám: 4 – 6), 0 új termék."));
        // Six receipts but four records: a sender and note number pair is stored once with its
        // first receipt, so 3 and 6, made from the second run of SZ-1, do not appear.
        QCOMPARE(receiverRows(QStringLiteral("SELECT felado, bizonylatszam, bizonylat FROM szallev_atvetel "
                                             "ORDER BY bizonylat")),
                 QStringList({QStringLiteral("Alfa Kft. SZ-1 1"), QStringLiteral("Alfa Kft. SZ-2 2"),
                              QStringLiteral("Béta Kft. SZ-1 4"), QStringLiteral("Béta Kft. SZ-2 5")}));
    }

    // Two workstations receive the same file at once: the one whose booking of SZ-1 commits while the
    // other is booking waits on it, and the other is refused by the table's key, naming the note and
    // the receipt the first made; it writes nothing of its own.
    void aNoteBookedMeanwhileByAnotherWorkstationIsRefused() {
        threeNotes();
        exportAll(false, QStringLiteral("Alfa Kft."));
        const QString before = receiverHash();
        // The thread gets a copy of the parameters and opens its own connection, so the two
        // workstations share no connection and hold separate transactions.
        const ConnectionParams params = receiver->params();
        std::promise<void> holding;
        std::thread other([params, &holding] {
            DbConnection c(QStringLiteral("masik_munkaallomas"));
            c.setParams(params);
            c.open();
            c.beginTrans();
            // Until the commit, this row is invisible to other connections, yet it already holds
            // its key. PostgreSQL makes an insert of the same key wait for the outcome of this
            // transaction. Receipt 99 is a number the import could not have given itself here, so
            // it shows whose booking the refusal names.
            c.exec(QStringLiteral("INSERT INTO szallev_atvetel (felado, bizonylatszam, bizonylat, datum) "
                                  "VALUES ('Alfa Kft.', 'SZ-1', 99, localtimestamp)"));
            // Signalled after the insert and before the commit: the import must not start until
            // the key is taken. The pause that follows gives it time to reach its own insert while
            // the row is still uncommitted.
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            c.commitTrans();
            c.close();
        });
        holding.get_future().wait();
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        const QString refusal = QStringLiteral(
            "A(z) SZ-1 szállítólevelet (küldő: Alfa Kft.) a cég már bevételezte (bizonylatszám: 99); az "
            "állományt nem veszi át, az adatbázis nem változott.");
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_ATADAS_MAR_ATVETT")).saying(refusal);
        RepairContext c = receiving();
        const bool booked = DeliveryNoteTransfer::ImportInto(c, file(), 1);
        // The join comes before the first check. A failing QVERIFY returns from the test, and
        // destroying a std::thread that is still joinable ends the whole program.
        other.join();
        QVERIFY(!booked);
        QCOMPARE(c.result.text(), refusal);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The other workstation's row does not disturb this comparison, since szallev_atvetel is
        // outside the hash; the query after it checks that table and finds just that row.
        QCOMPARE(receiverHash(), before);
        QCOMPARE(receiverRows(QStringLiteral("SELECT felado, bizonylatszam, bizonylat FROM szallev_atvetel")),
                 QStringList{"Alfa Kft. SZ-1 99"});
    }

    // Each received item's gross is its own net and VAT, not the whole note's gross.
    void eachItemGetsItsOwnGross() {
        const int screw = product(QStringLiteral("CS"), QStringLiteral("A-1"), QStringLiteral("Csavar"), 12);
        deliveryNote(1, QStringLiteral("SZ-1"));
        // Both items carry the note's gross of 1270, which the import must not copy. The expected
        // values are 60 + 16.2 = 76.2, stored as 76, and 40 + 10.8 = 50.8, stored as 51. The
        // second net is 40 although 5 * 12 is 60, so the net has to come from the file and not
        // from quantity and price.
        for (const auto& [net, vat] : {std::pair{60.0, 16.2}, std::pair{40.0, 10.8}})
            fx->ledger(QStringLiteral("Z"), screw, 5, 12,
                       {{"bizonylatszam", QStringLiteral("SZ-1")},
                        {"forras", 1},
                        {"cel", 77},
                        {"datum", QStringLiteral("2026-03-02")},
                        {"afakulcs", 27},
                        {"netto", net},
                        {"afaertek", vat},
                        {"brutto", 1270}});
        exportAll();
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        RepairContext c = receiving();
        QVERIFY(DeliveryNoteTransfer::ImportInto(c, file(), 1));
        QCOMPARE(receiverRows(QStringLiteral("SELECT netto, brutto FROM konyv ORDER BY sorszam")),
                 QStringList({QStringLiteral("60 76"), QStringLiteral("40 51")}));
    }

    void aDuplicateArticleNumberStopsTheExport() {
        threeNotes();
        // The new product shares A-2 with the nut but is on no note. That is enough to stop the
        // export, because the receiver could not tell which of the two an article number means.
        product(QStringLiteral("CS2"), QStringLiteral("A-2"), QStringLiteral("Másik anya"), 20);
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_NEM_EGYEDI_CIKKSZAM"))
            .saying(QStringLiteral("Nem egyedi cikkszám: A-2 a feladás nem folytatódhat!"));
        RepairContext c = sending();
        QVERIFY(!DeliveryNoteTransfer::Szallevfeladas(c, file(), {}));
        // Stopping must also leave no file behind that somebody could import.
        QVERIFY(!QFile::exists(file()));
    }

    // Warehouse 0 is not there: the code is asked; no number and no warehouse each ask again.
    void theReceivingWarehouseIsAskedUntilItExists() {
        threeNotes();
        exportAll();
        test::ScriptedDialogs dialogs;
        QStringList titles;
        // Builds a handler that types the given text and accepts the dialog. The inner lambda
        // copies text, because the parameter is gone by the time the dialog opens; titles is held
        // by reference and has to outlive the import call.
        const auto answer = [&titles](const QString& text) {
            return [&titles, text](QDialog& d) {
                titles << d.windowTitle();
                d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(text);
                return int(mrOk);
            };
        };
        // Three answers are scripted in order: a word that is no number, a number without a
        // warehouse, then warehouse 2, which exists. The first two lead to the same warning and a
        // new question.
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), answer(QStringLiteral("első")));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_HIBAS_KOD"))
            .saying(QStringLiteral("Hibás kód!"));
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), answer(QStringLiteral("7")));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_HIBAS_KOD"))
            .saying(QStringLiteral("Hibás kód!"));
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), answer(QStringLiteral("2")));
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        RepairContext c = receiving();
        QVERIFY(DeliveryNoteTransfer::Szallevfogadas(c, file()));
        QCOMPARE(receiverRows(QStringLiteral("SELECT DISTINCT cel FROM bizonylat")),
                 QStringList({QStringLiteral("2")}));
    }

    // Started in German, the wizard asks for the warehouse and refuses a wrong code in German.
    void theWarehouseQuestionSpeaksTheWizardsLanguage() {
        threeNotes();
        exportAll();
        SetDbmaintLanguage({QStringLiteral("-L3")});
        test::ScriptedDialogs dialogs;
        QString asked;
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), [&asked](QDialog& d) {
            asked =
                d.windowTitle() + QLatin1Char('|') + d.findChild<QLabel*>(QStringLiteral("Prompt"))->text();
            d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(QStringLiteral("7"));
            return int(mrOk);
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_HIBAS_KOD"))
            .saying(QStringLiteral("Falscher Code!"));
        // A refused code makes the question come back, so a second answer is needed; cancelling
        // ends the loop and makes Szallevfogadas return false.
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), [](QDialog&) { return int(mrCancel); });
        RepairContext c = receiving();
        QVERIFY(!DeliveryNoteTransfer::Szallevfogadas(c, file()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(asked, QStringLiteral("Geben Sie den Code des empfangenden Lagers an!|Code: "));
        QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Warnung"));
    }

    void cancellingTheWarehouseQuestionWritesNothing() {
        threeNotes();
        exportAll();
        const QString before = receiverHash();
        test::ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), [](QDialog&) { return int(mrCancel); });
        RepairContext c = receiving();
        QVERIFY(!DeliveryNoteTransfer::Szallevfogadas(c, file()));
        QCOMPARE(receiverHash(), before);
    }

    // A damaged or foreign file is refused before anything is written, with its reason.
    void damagedFilesAreRefused_data() {
        // A change is either one of the words cut, empty and other, which the test handles by
        // name, or an "old|new" pair to replace in the exported bytes. Neither half of a pair may
        // contain the separator itself.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut in the middle") << "cut"
                                           << "nem olvasható be";
        QTest::newRow("no datapacket") << "<datapacket|<adatcsomag"
                                       << "nem olvasható be";
        QTest::newRow("no metadata") << "<metadata |<meta "
                                     << "nem olvasható be";
        QTest::newRow("no recorddata") << "<recorddata|<rekordok"
                                       << "nem olvasható be";
        // The 4 is the number of items threeNotes exports without voided ones. If that helper
        // changes, this pair has to follow.
        QTest::newRow("count above the rows") << "recorddata count=\"4\"|recorddata count=\"5\""
                                              << "nem olvasható be";
        QTest::newRow("version 2.001") << "2.000|2.001"
                                       << "nem olvasható be";
        QTest::newRow("empty file") << "empty"
                                    << "nem olvasható be";
        QTest::newRow("another table") << "other"
                                       << "nem szállítólevél-átadás (hiányzik belőle a(z) cikkszam mező)";
    }
    void damagedFilesAreRefused() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        threeNotes();
        exportAll();
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        if (change == QLatin1String("cut")) {
            bytes.truncate(bytes.size() / 2);
        } else if (change == QLatin1String("empty")) {
            bytes.clear();
        } else if (change == QLatin1String("other")) {
            // Written with the same XmlDatapacket class, so the file is well formed and readable.
            // It is refused for its content: its single field is KOD and cikkszam is missing.
            MemDataSet other(QStringLiteral("o"));
            other.addField(QStringLiteral("KOD"), FieldType::Integer);
            other.open();
            other.append();
            other.fieldByName(QStringLiteral("KOD")).setValue(1);
            other.post();
            XmlDatapacket w;
            w.setDataSet(&other);
            bytes = w.toBytes();
        } else {
            const QStringList pair = change.split(QLatin1Char('|'));
            // Makes sure the text to replace is there. Otherwise the file would stay intact and
            // the row would test nothing.
            QVERIFY(bytes.contains(pair[0].toLatin1()));
            bytes.replace(pair[0].toLatin1(), pair[1].toLatin1());
        }
        QFile out(file(QStringLiteral("hibas.xml")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        const QString before = receiverHash();
        test::ScriptedDialogs dialogs;
        // No message name is given, because the reason differs between the data rows; the dialog
        // is matched by the text it contains. The same reason must also be in the context's
        // result.
        dialogs.expect(DialogKind::Warning, QString()).containing(reason);
        RepairContext c = receiving();
        QVERIFY(!DeliveryNoteTransfer::ImportInto(c, file(QStringLiteral("hibas.xml")), 1));
        QVERIFY(c.result.text().contains(reason));
        QCOMPARE(receiverHash(), before);
    }

    // Bytes changed anywhere: each file is refused without a trace, or booked whole.
    void aMutatedFileIsRefusedOrBookedWhole() {
        threeNotes();
        exportAll();
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray valid = f.readAll();
        f.close();
        // A fixed seed gives the same 60 files on each run, so a failing round can be repeated.
        QRandomGenerator random(20261228);
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_DBM_NEM_SZEREPLO_TERMEK"), mrOk);
        dialogs.allow(QStringLiteral("MSG_DBM_ATADAS_HIBAS"), mrOk);
        dialogs.allow(QStringLiteral("MSG_DBM_ATADAS_MEZO_HIANYZIK"), mrOk);
        dialogs.allow(QStringLiteral("MSG_DBM_ATADAS_CIKKSZAM_URES"), mrOk);
        dialogs.allow(QStringLiteral("MSG_DBM_ATADAS_URES"), mrOk);
        // The receiver is not rebuilt between rounds. Once a changed file has been booked, a later
        // one may carry a note that was already received.
        dialogs.allow(QStringLiteral("MSG_DBM_ATADAS_MAR_ATVETT"), mrOk);
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = valid;
            // Changes one, two or three bytes in turn: rounds 0, 1 and 2 give 1, 2 and 3, and
            // round 3 starts again at 1. The upper bound is exclusive, so the new bytes are the
            // printable characters 32 to 126. A change may hit harmless text or put back the same
            // character, which is why a booked file is a valid outcome.
            for (int n = 0; n < 1 + round % 3; ++n)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(32, 127));
            QFile out(file(QStringLiteral("fuzz.xml")));
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            // Taken anew in each round, because an earlier round may have booked its file and
            // changed the tables.
            const QString before = receiverHash();
            const int receipts =
                receiverRows(QStringLiteral("SELECT count(*) FROM bizonylat")).value(0).toInt();
            RepairContext c = receiving();
            bool booked = false;
            try {
                booked = DeliveryNoteTransfer::ImportInto(c, file(QStringLiteral("fuzz.xml")), 1);
            } catch (const ECorvantis&) {
                booked = false; // a value the table does not take: the transaction wrote nothing
            }
            if (booked)
                QVERIFY(receiverRows(QStringLiteral("SELECT count(*) FROM bizonylat")).value(0).toInt() >
                        receipts);
            else
                QCOMPARE(receiverHash(), before);
        }
    }

    // 100,000 items are written and read back equal.
    void aLargeExportReadsBackEqual() {
        const int p = product(QStringLiteral("CS"), QStringLiteral("A-1"), QStringLiteral("Csavar"), 10);
        deliveryNote(1, QStringLiteral("SZ-1"));
        // One statement makes the 100,000 rows in the database, which avoids as many calls of
        // item(). Row g has quantity g and price g * 0.25; quarters are exact in a double, so the
        // sums can be compared without rounding error.
        fx->db().exec(QStringLiteral(
                          "INSERT INTO konyv (afakod, mozgaskod, bizonylatszam, arukod, mennyiseg, egysegar, "
                          "datum, rontott) SELECT '27', 'Z', 'SZ-1', ?, g, g * 0.25, '2026-03-02', 0 FROM "
                          "generate_series(1, 100000) g"),
                      {p});
        // The text contains the row's own number, so a name that ended up beside another row after
        // reading would be noticed, which the sums alone would not show.
        fx->db().exec(
            QStringLiteral("INSERT INTO konyv2 (sorszam, arumegnevezes) SELECT sorszam, 'Tétel ' || sorszam "
                           "FROM konyv"));
        exportAll();
        MemDataSet rows(QStringLiteral("r"));
        XmlDatapacket reader;
        reader.setDataSet(&rows);
        reader.loadFromFile(file());
        QCOMPARE(rows.recordCount(), 100000);
        double quantity = 0, price = 0;
        bool names = true;
        // The fields are looked up by name once, before the loop, and the references are used for
        // all rows. They belong to rows, which must stay open meanwhile.
        const Field& q = rows.fieldByName(QStringLiteral("MENNYISEG"));
        const Field& e = rows.fieldByName(QStringLiteral("EGYSEGAR"));
        const Field& n = rows.fieldByName(QStringLiteral("ARUMEGNEVEZES"));
        const Field& s = rows.fieldByName(QStringLiteral("SORSZAM"));
        for (int row = 0; row < rows.recordCount(); ++row) {
            quantity += rows.valueAt(row, q).toDouble();
            price += rows.valueAt(row, e).toDouble();
            names = names && rows.valueAt(row, n).toString() ==
                                 QStringLiteral("Tétel ") + rows.valueAt(row, s).toString();
        }
        // 100,000 * 100,001 / 2 = 5,000,050,000 for the quantities, and a quarter of that,
        // 1,250,012,500, for the prices.
        QCOMPARE(quantity, 5000050000.0);
        QCOMPARE(price, 1250012500.0);
        QVERIFY(names);
    }
};

// The moc file included after this is needed because the Q_OBJECT class is defined in a .cpp file:
// its meta-object code must be compiled where the class definition is visible.
CV_TEST_MAIN(TestDeliveryNoteTransfer)
#include "test_deliverynotetransfer.moc"
