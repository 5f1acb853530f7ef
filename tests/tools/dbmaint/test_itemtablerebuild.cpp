// SPDX-License-Identifier: LicenseRef-Corvantis
#include "RepairTestFixture.h"
#include "support/TestMain.h"
#include "tools/dbmaint/ComponentRowRebuild.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StornoReversalRepair.h"

using namespace cv;
using namespace cv::dbmaint;

// Runs two repairs that insert rows into the middle of the ledger: one supplies missing component
// reversals of a delivery note, the other completes the reversals on a storno invoice. The tests
// book a faulty set of documents, run the repair with a context from the fixture, and compare the
// ledger by content through items or as a whole through hash. Because an inserted row pushes the
// later ones up by a number, the tests also follow the row numbers stored in other tables, the
// stock and the next number handed out.
class TestItemTableRebuild : public QObject {
    Q_OBJECT
    std::unique_ptr<test::RepairTestFixture> rf;
    // Points into the fixture that rf owns, so it is valid from init until cleanup; init sets it
    // again for each test.
    test::ShopFixture* fx = nullptr;
    int kit = 0, screw = 0, nut = 0;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return rf->context(); }
    int row(const QString& code, int product, double quantity, const QString& document, bool hidden = false,
            const QVariantMap& konyv2 = {}, const QString& date = QStringLiteral("2026-03-01")) {
        // The hidden flag is inserted last and so wins over a rejtett value passed in konyv2. Each
        // row runs from 1 to 50 at a price of 100, which leaves product, quantity, document and
        // date to tell rows apart.
        QVariantMap second = konyv2;
        second.insert(QStringLiteral("rejtett"), hidden ? 1 : 0);
        return fx->ledger(code, product, quantity, 100,
                          {{"bizonylatszam", document}, {"forras", 1}, {"cel", 50}, {"datum", date}}, second);
    }
    // The item rows in order, as code, product, quantity, document and hidden flag.
    QStringList items() {
        // The join is by row number, so a konyv row whose konyv2 partner did not move along with
        // it would drop out of the list or show the wrong flag. The date is read too, since a
        // supplied row has to take it from the reversal it belongs to.
        return fx->rows(
            QStringLiteral("SELECT k.mozgaskod, k.arukod, k.mennyiseg, k.bizonylatszam, k2.rejtett, "
                           "CAST(k.datum AS date) FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                           "ORDER BY k.sorszam"));
    }
    // Every row of the rewritten tables and of those that store their numbers, numbers included (the
    // row counter is left out: like any insert rolled back, a cancelled rewrite may leave a gap).
    QString hash() {
        // Rows are sorted by their text before hashing, so the physical order, which PostgreSQL
        // may change on any update, does not matter. UNION ALL keeps equal rows, so a duplicate
        // changes the result as well.
        return db()
            .scalar(QStringLiteral("SELECT md5(string_agg(x, '|' ORDER BY x)) FROM (SELECT k::text AS x FROM "
                                   "konyv k UNION ALL SELECT "
                                   "k2::text FROM konyv2 k2 UNION ALL SELECT b::text FROM "
                                   "bizonylat_kapcsolat b UNION ALL SELECT "
                                   "f::text FROM konyv_ktkod f UNION ALL SELECT r::text FROM rakkesz r) y"))
            .toString();
    }
    QString logText() { return rf->logText(); }
    void note(int serial, const QString& number, const QString& invoice) {
        fx->insert(QStringLiteral("kszallito"),
                   {{"sorszam", serial}, {"azonosito", number}, {"szamla", invoice}});
    }
    // Invoice A1 made from delivery note SZL-1 and cancelled by the storno invoice A2.
    void stornoOfAnInvoiceFromANote() {
        // The note is tied to A1 twice, by its own szamla column and by a kszallitoszamla row. A1
        // and A2 name each other in stornoszam, and only the storno flag tells which of them is
        // the cancelling one.
        note(1, QStringLiteral("SZL-1"), QStringLiteral("A1"));
        fx->insert(QStringLiteral("kszallitoszamla"), {{"szallito", 1}, {"szamla", QStringLiteral("A1")}});
        fx->insert(QStringLiteral("kimeno"),
                   {{"szamlaszam", QStringLiteral("A1")}, {"storno", 0}, {"stornoszam", "A2"}});
        fx->insert(QStringLiteral("kimeno"),
                   {{"szamlaszam", QStringLiteral("A2")}, {"storno", 1}, {"stornoszam", "A1"}});
    }
    // An invoiced delivery note of a kit (screw and nut as its hidden components) whose reversal lacks
    // the nut's row; a second reversal row of the note follows later.
    struct KitNote {
        int firstReversal = 0;
        // Taken before the repair. The screw's reversal lies between the two, so this row is two
        // numbers behind the first reversal, and three once the nut's row is in.
        int after = 0; // the row right behind the first reversal
        int secondReversal = 0;
    };
    // Counted from the first row as 1, the note has rows 1 to 3, the kit's reversal is 4, the
    // screw's 5, the invoice row 6 and the second reversal 7. The repair puts the nut's reversal
    // at 5 and the last three become 6, 7 and 8.
    KitNote kitNoteWithAMissingComponent() {
        note(1, QStringLiteral("SZL-1"), QStringLiteral("A1"));
        row(QStringLiteral("Z"), kit, 1, QStringLiteral("SZL-1"));
        row(QStringLiteral("Z"), screw, 2, QStringLiteral("SZL-1"), true);
        row(QStringLiteral("Z"), nut, 3, QStringLiteral("SZL-1"), true);
        KitNote k;
        k.firstReversal = row(QStringLiteral("V"), kit, 1, QStringLiteral("SZL-1"), false, {}, "2026-04-02");
        row(QStringLiteral("V"), screw, 2, QStringLiteral("SZL-1"), true, {}, "2026-04-02");
        k.after = row(QStringLiteral("S"), kit, 1, QStringLiteral("A1"));
        // This reversal has no component rows at all, yet the repair must leave it so: what the
        // note lacks is supplied at the first reversal only.
        k.secondReversal = row(QStringLiteral("V"), kit, 1, QStringLiteral("SZL-1"), false, {}, "2026-05-01");
        return k;
    }

private slots:
    void init() {
        rf = std::make_unique<test::RepairTestFixture>();
        fx = &rf->shop();
        fx->forintBasics();
        kit = fx->product(QStringLiteral("K1"), QStringLiteral("Készlet"));
        screw = fx->product(QStringLiteral("C1"), QStringLiteral("Csavar"));
        nut = fx->product(QStringLiteral("C2"), QStringLiteral("Anya"));
    }
    void cleanup() { rf.reset(); }

    // The nut's reversal is supplied once, right behind the note's first reversal row, with that
    // row's date; the rows behind it move up one number and the stock follows.
    void aMissingComponentRowIsSuppliedOncePerNote() {
        const KitNote k = kitNoteWithAMissingComponent();
        RepairContext c = context();
        QVERIFY(ComponentRowRebuild::SzallitoRecepturaPotlas(c));
        // The quantity 3 comes from the nut's own row on the note and the date from the kit's
        // reversal of 2 April. The nut lands before the screw, since the new row goes directly
        // behind the kit's row and not at the end of the group.
        QCOMPARE(items(), QStringList({QStringLiteral("Z %1 1 SZL-1 0 2026-03-01").arg(kit),
                                       QStringLiteral("Z %1 2 SZL-1 1 2026-03-01").arg(screw),
                                       QStringLiteral("Z %1 3 SZL-1 1 2026-03-01").arg(nut),
                                       QStringLiteral("V %1 1 SZL-1 0 2026-04-02").arg(kit),
                                       QStringLiteral("V %1 3 SZL-1 1 2026-04-02").arg(nut),
                                       QStringLiteral("V %1 2 SZL-1 1 2026-04-02").arg(screw),
                                       QStringLiteral("S %1 1 A1 0 2026-03-01").arg(kit),
                                       QStringLiteral("V %1 1 SZL-1 0 2026-05-01").arg(kit)}));
        QCOMPARE(db().scalar(QStringLiteral("SELECT sorszam FROM konyv WHERE mozgaskod = 'V' AND arukod = ?"),
                             {nut})
                     .toInt(),
                 k.firstReversal + 1);
        // The 3 nuts issued with the note and the 3 given back by the new row cancel out; a stock
        // that was not counted again would still show the issue.
        QCOMPARE(fx->rows(QStringLiteral("SELECT arukod, mennyiseg FROM rakkesz WHERE arukod = ?"), {nut}),
                 QStringList({QStringLiteral("%1 0").arg(nut)}));
        QVERIFY(logText().contains(
            QStringLiteral("Összetevő-visszavét sorok pótlása: SZL-1 szállítólevél, 1 sor\n")));
        // The next row takes the next number after the highest one.
        const int next = fx->ledger(QStringLiteral("B"), kit, 1, 1);
        // The shift moved the second reversal from n to n + 1, so the next number is n + 2. A
        // counter left where it was would hand out n + 1, which is already taken.
        QCOMPARE(next, k.secondReversal + 2);
    }

    // Every stored row number follows its row: the document link, the advance and corrective row
    // numbers and the product-fee record; a number naming no row becomes empty; the order link, which
    // names an order confirmation, keeps its value.
    void storedRowNumbersFollowTheirRows() {
        const KitNote k = kitNoteWithAMissingComponent();
        const int moved = k.after;
        // One number goes into three columns, so the result shows column by column which ones are
        // treated as ledger row numbers. The row lies behind the insertion point and therefore
        // moves itself too.
        const int holder = row(QStringLiteral("S"), kit, 1, QStringLiteral("A9"), false,
                               {{"elolegszam", moved}, {"sablonszam", moved}, {"orderitemid", moved}});
        fx->insert(QStringLiteral("bizonylat_kapcsolat"),
                   {{"s_sorszam", moved}, {"d_sorszam", holder}, {"s_mozgaskod", "S"}, {"d_mozgaskod", "S"}});
        // 9999 names no ledger row. The other end, the first reversal, lies before the inserted
        // row and keeps its number.
        fx->insert(QStringLiteral("bizonylat_kapcsolat"), {{"s_sorszam", 9999},
                                                           {"d_sorszam", k.firstReversal},
                                                           {"s_mozgaskod", "Z"},
                                                           {"d_mozgaskod", "V"}});
        const int component =
            fx->productFeeComponent(QStringLiteral("1"), "01", "01", "01", QStringLiteral("Papír"));
        const int rate = fx->productFeeRate(component, 1, 19, 1);
        fx->insert(QStringLiteral("konyv_ktkod"), {{"konyvsorszam", moved},
                                                   {"kt_osszetevokod", component},
                                                   {"dijtetel_tipus", 1},
                                                   {"kt_osszetevo_dijtetelkod", rate}});
        fx->insert(QStringLiteral("konyv_ktkod"), {{"konyvsorszam", 8888},
                                                   {"kt_osszetevokod", component},
                                                   {"dijtetel_tipus", 1},
                                                   {"kt_osszetevo_dijtetelkod", rate}});
        RepairContext c = context();
        QVERIFY(ComponentRowRebuild::SzallitoRecepturaPotlas(c));
        // Exactly one row is inserted, and it comes before both of these, so each of them moves by
        // one.
        const int now = moved + 1;
        const int holderNow = holder + 1;
        QCOMPARE(fx->rows(QStringLiteral(
                              "SELECT elolegszam, sablonszam, orderitemid FROM konyv2 WHERE sorszam = ?"),
                          {holderNow}),
                 QStringList({QStringLiteral("%1 %1 %2").arg(now).arg(moved)}));
        // The COALESCE shows an emptied number as NULL, so it cannot be confused with 0. The first
        // reversal's number is lower than the holder's, which puts the emptied link first.
        QCOMPARE(fx->rows(QStringLiteral("SELECT COALESCE(CAST(s_sorszam AS text), 'NULL'), d_sorszam FROM "
                                         "bizonylat_kapcsolat ORDER BY d_sorszam")),
                 QStringList({QStringLiteral("NULL %1").arg(k.firstReversal),
                              QStringLiteral("%1 %2").arg(now).arg(holderNow)}));
        // In this table an emptied number is 0, unlike the NULL of the document links. The order
        // by kod keeps the order of insertion, as neither row is replaced.
        QCOMPARE(fx->rows(QStringLiteral("SELECT konyvsorszam FROM konyv_ktkod ORDER BY kod")),
                 QStringList({QString::number(now), QStringLiteral("0")}));
        // Anchors the comparisons above: the new number really belongs to the invoice row that the
        // old one named.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT mozgaskod, bizonylatszam FROM konyv WHERE sorszam = ?"), {now}),
            QStringList({QStringLiteral("S A1")}));
    }

    void aSecondRunChangesNothing() {
        kitNoteWithAMissingComponent();
        RepairContext first = context();
        QVERIFY(ComponentRowRebuild::SzallitoRecepturaPotlas(first));
        // Taken after the first run, which does change the data; only the second run is expected
        // to leave it as it is.
        const QString after = hash();
        RepairContext second = context();
        QVERIFY(ComponentRowRebuild::SzallitoRecepturaPotlas(second));
        QCOMPARE(hash(), after);
        // With nothing to supply the repair still counts as successful and says so in the log. The
        // first run did supply a row, so this line comes from the second.
        QVERIFY(logText().contains(QStringLiteral("Nincs pótolandó összetevő-visszavét sor.\n")));
    }

    void aCancelOfTheSupplyChangesNothing() {
        kitNoteWithAMissingComponent();
        const QString before = hash();
        // The faulty rows are booked once for all four passes. That works only because a cancelled
        // pass leaves them untouched, so the next one again finds the nut's row to supply.
        for (int at = 1; at <= 4; ++at) {
            RepairContext c = rf->cancelledAt(at);
            QVERIFY(!ComponentRowRebuild::SzallitoRecepturaPotlas(c));
            QCOMPARE(hash(), before);
        }
        QVERIFY(!rf->log().Completed());
    }

    // Invoice A1 was made from note SZL-1, whose three rows were given back by reversal rows; its
    // storno invoice A2 carries only two negated copies. After the repair A2 carries exactly the
    // three, and the stock agrees with the rows.
    void aStornoInvoiceGetsExactlyTheNegatedReversals() {
        stornoOfAnInvoiceFromANote();
        // A plain invoice with neither storno nor rows; the count of 1 in the log shows that it is
        // not taken for a faulty one.
        fx->insert(QStringLiteral("kimeno"), {{"szamlaszam", QStringLiteral("A3")}, {"storno", 0}});
        for (int product : {kit, screw, nut})
            row(QStringLiteral("Z"), product, 2, QStringLiteral("SZL-1"));
        for (int product : {kit, screw, nut})
            row(QStringLiteral("V"), product, 2, QStringLiteral("SZL-1"));
        // The sale and its storno cancel out by themselves (6 and -6), so the fault lies only in
        // the V rows of A2, where the nut's -2 is missing.
        row(QStringLiteral("S"), kit, 6, QStringLiteral("A1"));
        row(QStringLiteral("S"), kit, -6, QStringLiteral("A2"));
        row(QStringLiteral("V"), kit, -2, QStringLiteral("A2"));
        row(QStringLiteral("V"), screw, -2, QStringLiteral("A2"));
        // Brings one nut into warehouse 1. Together with the note (-2), its reversal (+2) and the
        // negated copy that the repair adds (-2) this gives the -1 checked below. Being the last
        // row, it also shows that the new one goes in before it.
        fx->ledger(
            QStringLiteral("B"), nut, 1, 100,
            {{"bizonylatszam", QStringLiteral("B1")}, {"cel", 1}, {"datum", QStringLiteral("2026-03-01")}});
        RepairContext c = context();
        QVERIFY(StornoReversalRepair::SzallitoSzamlaStornoRakkeszJavit(c));
        // Three rows and no more: the two copies already there must neither be doubled nor lost,
        // and each has the quantity of the note's reversal with its sign turned.
        QCOMPARE(fx->rows(QStringLiteral(
                     "SELECT k.arukod, k.mennyiseg FROM konyv k WHERE k.bizonylatszam = 'A2' AND "
                     "k.mozgaskod = 'V' ORDER BY k.sorszam")),
                 QStringList({QStringLiteral("%1 -2").arg(kit), QStringLiteral("%1 -2").arg(screw),
                              QStringLiteral("%1 -2").arg(nut)}));
        // Eleven rows were booked: three on the note, three reversals, the sale, its storno, two
        // copies and the receipt. The nut's copy is the twelfth.
        QCOMPARE(items().size(), 12);
        QCOMPARE(items().last(), QStringLiteral("B %1 1 B1 0 2026-03-01").arg(nut));
        // The note's goods left warehouse 1 again with the storno: the nut's receipt of 1 less 2.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE arukod = ? AND rakkod = 1"), {nut}),
            QStringList({QStringLiteral("-1")}));
        const QString text = logText();
        QVERIFY(text.contains(
            QStringLiteral("Hibás számla stornók száma: 1\nStornó számla visszavet javítása: A2\n")));
        // Run again: nothing is faulty any more.
        rf->log().OpenRepairLog();
        const QString after = hash();
        RepairContext again = context();
        QVERIFY(StornoReversalRepair::SzallitoSzamlaStornoRakkeszJavit(again));
        QCOMPARE(hash(), after);
        QVERIFY(logText().contains(QStringLiteral("Nincsen hibás számla stornó!\n")));
    }

    // A2 has no V row here, so the note's reversal of 2 lacks its negated copy and the repair has
    // work to break off. A ledger without a fault would stay unchanged whether or not the cancel
    // took effect.
    void aCancelOfTheStornoRepairChangesNothing() {
        stornoOfAnInvoiceFromANote();
        row(QStringLiteral("Z"), kit, 2, QStringLiteral("SZL-1"));
        row(QStringLiteral("V"), kit, 2, QStringLiteral("SZL-1"));
        row(QStringLiteral("S"), kit, 2, QStringLiteral("A1"));
        row(QStringLiteral("S"), kit, -2, QStringLiteral("A2"));
        const QString before = hash();
        for (int at = 1; at <= 4; ++at) {
            RepairContext c = rf->cancelledAt(at);
            QVERIFY(!StornoReversalRepair::SzallitoSzamlaStornoRakkeszJavit(c));
            QCOMPARE(hash(), before);
        }
    }
};

CV_TEST_MAIN(TestItemTableRebuild)
#include "test_itemtablerebuild.moc"
