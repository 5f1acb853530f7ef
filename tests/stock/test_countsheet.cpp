// SPDX-License-Identifier: LicenseRef-Corvantis
// The stored count sheets: the book quantities split by serial numbers, the numbers per year of the
// cut-off day, the save that replaces a sheet, and the refusals that write nothing.
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"

#include "common/SessionState.h"
#include "platform/Errors.h"
#include "support/BadEntries.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::StockFixture;

// Checks how count sheets are proposed, stored, replaced and refused, against a database that
// StockFixture prepares once for the whole class. The receipt posted in initTestCase() gives
// warehouse 1 the stock on which the cases base their expected figures. init() empties the sheet
// tables and the event list before each case and each data row, so numbering and counts start
// afresh. The cases take items from BookItems, change them or the header, pass them to Save and
// compare the key, the stored rows, the events or the refusal message.
class TestCountSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    // Number and year are left unset, which makes Save give the sheet a new number; a header
    // returned by Save carries them and addresses the stored sheet.
    CountSheetHeader header(const QDate& cutOff = QDate(2026, 3, 31)) {
        CountSheetHeader h;
        h.fordulonap = cutOff;
        h.raktarkod = 1;
        h.raktarnev = "R1";
        return h;
    }
    // An empty result means that the save went through. Exceptions other than ECorvantis pass on
    // to the caller. A message alone does not prove that nothing was stored, as the closed sheet
    // case shows.
    QString refusal(const CountSheetHeader& h, const QList<CountSheetItem>& items) {
        try {
            CountSheet::Save(db(), h, items, 2, 2);
        } catch (const ECorvantis& e) {
            return e.message();
        }
        return {};
    }
    // The count arrives as a double, so it is compared with 0.0: QCOMPARE wants both sides of the
    // same type.
    double sheets() { return fx->column("SELECT count(*) FROM leltariv_fejlec"); }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        // Has to precede the products and the receipt, because it empties their tables and creates
        // the warehouse that receives the goods.
        fx->reset();
        alma = fx->product("ALMA", "Alma", {{"netto1", 100.0}});
        // The negative price is deliberate input: the book items are expected to show it as 0.
        korte = fx->product("KORTE", "Körte", {{"netto1", -5.0}});
        // Alma gets 1 + 1 + 3 = 5, of which two pieces have serial numbers, and korte gets 4. The
        // purchase price of 10 differs from the netto1 of 100, so a test can tell which of them
        // was used.
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 1, 10, "GY-1"), StockFixture::line(alma, 1, 10, "GY-2"),
                  StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
    }
    // This is the reset of the unique_ptr: it destroys the fixture, which also detaches the event
    // callback, and does not call StockFixture::reset().
    void cleanupTestCase() { fx.reset(); }
    void init() {
        db().exec("DELETE FROM leltariv_tetel");
        db().exec("DELETE FROM leltariv_fejlec");
        fx->clearEvents();
    }

    // Stock 5 with two serial numbers of 1: items 1, 1 and 3; a product without serials one item.
    void bookQuantitiesSplitBySerialNumbers() {
        QStringList items;
        for (const CountSheetItem& i : CountSheet::BookItems(db(), 1, {alma, korte}, 0))
            items << QStringLiteral("%1 %2 %3 %4")
                         .arg(i.arukod, i.gyariszam)
                         .arg(i.mennyisegRaktar)
                         .arg(i.egysegar);
        // The remainder without a serial is 5 - 1 - 1 = 3, and its empty serial leaves two spaces
        // in the text. With 0 as the last argument the price is netto1.
        QCOMPARE(items, (QStringList{"ALMA GY-1 1 100", "ALMA GY-2 1 100", "ALMA  3 100", "KORTE  4 0"}));
        // The last purchase price is the receipt's.
        QCOMPARE(CountSheet::BookItems(db(), 1, {alma}, 4).first().egysegar, 10.0);
        // A product without stock in the warehouse still yields one item, with quantity 0, so it
        // can be counted.
        QCOMPARE(CountSheet::BookItems(db(), 2, {alma}, 0).size(), 1);
        QCOMPARE(CountSheet::BookItems(db(), 2, {alma}, 0).first().mennyisegRaktar, 0.0);
    }

    void numbersRunPerYearOfTheCutOffDay() {
        const auto items = CountSheet::BookItems(db(), 1, {korte}, 0);
        QCOMPARE(CountSheet::Save(db(), header(), items, 2, 2).key(), QStringLiteral("1/2026"));
        QCOMPARE(CountSheet::Save(db(), header(), items, 2, 2).key(), QStringLiteral("2/2026"));
        // The year comes from the cut-off day, not from today, and 2025 starts its own series at
        // 1.
        QCOMPARE(CountSheet::Save(db(), header(QDate(2025, 12, 31)), items, 2, 2).key(),
                 QStringLiteral("1/2025"));
        // Two sheets exist for 2026, so 3 is next; the sheet of 2025 does not count.
        QCOMPARE(CountSheet::ProposeNumber(db(), 2026), 3);
        QCOMPARE(fx->events().size(), 3);
        QCOMPARE(fx->events().first().id, 22001);
    }

    // Saving a stored sheet replaces its items under the same number.
    void savingAgainReplacesTheSheet() {
        auto items = CountSheet::BookItems(db(), 1, {alma, korte}, 0);
        const CountSheetHeader first = CountSheet::Save(db(), header(), items, 2, 2);
        // Of the four items the korte one goes, leaving the three of alma.
        items.removeLast();
        items[0].mennyisegTalalt = 1;
        // The copy keeps the number and year given by the first save, so the second save replaces
        // that sheet instead of adding one.
        CountSheetHeader again = first;
        again.megjegyzes = "második";
        const CountSheetHeader saved = CountSheet::Save(db(), again, items, 2, 2);
        QCOMPARE(saved.key(), first.key());
        QCOMPARE(saved.megjegyzes, QStringLiteral("második"));
        // Three items, not seven: the four old ones are gone. The replacing save logs 22003, where
        // a new sheet logs 22001.
        QCOMPARE(CountSheet::LoadItems(db(), saved.sorszam, saved.evszam).size(), 3);
        QCOMPARE(fx->events().last().id, 22003);
    }

    // The kind selects the branch in the test below; for "counted", "price" and "date" the rest of
    // the text carries the value to try.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no items") << "empty"
                                  << "Nincs tétel.";
        QTest::newRow("amount out of range")
            << "amount"
            << "A mennyiségek és az egységárak 0 és 99 999 999 között lehetnek.";
        QTest::newRow("hidden warehouse")
            << "hidden"
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges.";
        QTest::newRow("too many items") << "many"
                                        << "Figyelem! Egy leltáríven maximum 10000 termék jeleníthető meg.";
        for (const test::BadFigure& f : test::BadFigures()) {
            QTest::addRow("counted %s", f.tag)
                << QStringLiteral("counted %1").arg(f.value)
                << "A mennyiségek és az egységárak 0 és 99 999 999 között lehetnek.";
            QTest::addRow("price %s", f.tag)
                << QStringLiteral("price %1").arg(f.value)
                << "A mennyiségek és az egységárak 0 és 99 999 999 között lehetnek.";
        }
        QTest::newRow("cut-off day in year 1")
            << "date 0001-01-01"
            << "Érvénytelen dátumot adott meg. A minimálisan megadható dátum: 1980. 01. 01.";
        QTest::newRow("cut-off day in year 9999")
            << "date 9999-12-31"
            << "Érvénytelen dátumot adott meg. A maximálisan megadható dátum: 2100. 12. 31.";
    }
    void refusalsWriteNothing() {
        // The expected messages write numbers and dates the Hungarian way, so the default locale
        // is set again for each row.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QList<CountSheetItem> items = CountSheet::BookItems(db(), 1, {korte}, 0);
        CountSheetHeader h = header();
        // Shows warehouse 1 again on leaving the function, even when a failed QCOMPARE returns
        // early; otherwise later cases would meet a hidden warehouse. Note the sense of the
        // column: aktiv = 1 hides the warehouse, 0 shows it.
        const test::Finally hidden([this] { db().exec("UPDATE raktar SET aktiv = 0 WHERE kod = 1"); });
        // The numbers given to mid() are the prefix lengths: "counted " has 8 characters, "price "
        // 6 and "date " 5. The amount and the item count each lie just one past their limit. The
        // last branch takes every kind not named before, so a new kind needs its own branch above
        // it.
        if (kind == "empty")
            items.clear();
        else if (kind == "amount")
            items[0].mennyisegTalalt = 100000000;
        else if (kind == "many")
            items = QList<CountSheetItem>(CountSheet::kMaxItems + 1, items[0]);
        else if (kind.startsWith("counted "))
            items[0].mennyisegTalalt = kind.mid(8).toDouble();
        else if (kind.startsWith("price "))
            items[0].egysegar = kind.mid(6).toDouble();
        else if (kind.startsWith("date "))
            h.fordulonap = QDate::fromString(kind.mid(5), Qt::ISODate);
        else
            db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        QCOMPARE(refusal(h, items), message);
        QCOMPARE(sheets(), 0.0);
    }

    void storedSheetKeepsItsYear() {
        const auto items = CountSheet::BookItems(db(), 1, {korte}, 0);
        CountSheetHeader saved = CountSheet::Save(db(), header(), items, 2, 2);
        // The first day outside 2026. The year is part of the sheet's key, so the cut-off day
        // cannot leave it.
        saved.fordulonap = QDate(2027, 1, 1);
        QCOMPARE(refusal(saved, items),
                 QStringLiteral("A tárolt leltárív fordulónapja csak az évén belül változhat."));
    }

    // A sheet closed meanwhile keeps its items; only department and job change.
    void closedSheetChangesOnlyDepartmentAndJob() {
        auto items = CountSheet::BookItems(db(), 1, {korte}, 0);
        CountSheetHeader saved = CountSheet::Save(db(), header(), items, 2, 2);
        // Closes the sheet behind the back of the saved header, which still describes it as open.
        // No WHERE is needed, since init() left no other sheet.
        db().exec("UPDATE leltariv_fejlec SET lezarva = CAST('2026-04-01' AS date)");
        saved.reszlegszam = 3;
        items[0].mennyisegTalalt = 2;
        QCOMPARE(
            refusal(saved, items),
            QStringLiteral("A leltárívet közben lezárták vagy lerontották: csak a részlegszám és a munkaszám "
                           "változott."));
        // The department was stored although Save threw, so this refusal reports a partial save.
        // The counted quantity of 2 was dropped and the item still has its first value, 0.
        QCOMPARE(CountSheet::LoadHeader(db(), saved.sorszam, saved.evszam).reszlegszam, 3);
        QCOMPARE(CountSheet::LoadItems(db(), saved.sorszam, saved.evszam).first().mennyisegTalalt, 0.0);
    }
};

// The class with Q_OBJECT sits in a .cpp file, so its moc output must be included after it, or the
// meta-object code would be missing at link time.
CV_TEST_MAIN(TestCountSheet)
#include "test_countsheet.moc"
