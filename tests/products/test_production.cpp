// SPDX-License-Identifier: LicenseRef-Corvantis
// Production and dismantling documents: the recipe spread over the warehouses, the component cost
// price, the line checks, the scaling to a new header quantity, the split by serial numbers, the
// numbering, and the save: its checks in order, the rows of one transaction (stock documents per
// warehouse, item rows, stock, purchase prices, serial numbers), and two workstations saving at once.
#include "ProductsFixture.h"

#include "products/ProductCommon.h"
#include "products/production/ProductionDocument.h"
#include "products/production/ProductionSave.h"
#include "support/BadEntries.h"
#include "support/TestMain.h"

#include <QDate>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace cv;
using namespace cv::products;

// Exercises production and dismantling documents against a PostgreSQL database through one fixture
// that lives for the whole run, while init() puts tables, warehouses and settings back before each
// test and data row. A typical test creates products and stock through the fixture, builds a
// ProductionDocument in memory with document() and line(), and then validates or saves it. What
// the save wrote is read back as rows of text joined by " | ", so a test compares ids, quantities
// and prices at once. Settings must be written before the document is built, because it takes them
// in its constructor. The last two tests add a second connection on its own thread to make saves
// collide.
Q_DECLARE_METATYPE(QList<WarehouseStock>)
Q_DECLARE_METATYPE(QList<WarehouseShare>)

class TestProduction : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // Rounding is pinned here so the expected figures don't depend on stored decimals: 100 / 3
    // becomes 33.33 as a unit price, and 3 × 100.5 = 301.5 becomes 302 as a net value. The rest
    // comes from the settings as they stand at the call.
    ProductionSettings settings() {
        ProductionSettings s = ReadProductionSettings();
        s.unitPriceDecimals = 2;
        s.netDecimals = 0;
        s.quantityDecimals = 2;
        return s;
    }
    // Stock lives in two places that have to agree: a rakkesz row per warehouse and the product's
    // total in aru2. Calling this with 15 for warehouse 1 and 10 for warehouse 2 gives two rows
    // and raises the total by 25. It inserts rather than updates rakkesz, so call it once per
    // warehouse and product. The coalesce is needed because NULL + 15 would stay NULL.
    void stock(int warehouse, int product, double quantity) {
        fx->insert("rakkesz", {{"rakkod", warehouse}, {"arukod", product}, {"mennyiseg", quantity}});
        fx->db().exec("UPDATE aru2 SET mennyiseg = coalesce(mennyiseg, 0) + ? WHERE kod = ?",
                      {quantity, product});
    }
    // The name is built from the code, so finished("ASZTAL") is called "Asztal ASZTAL", which is
    // the text the ledger rows are later expected to carry.
    int finished(const QString& code) {
        return fx->product(code, "Asztal " + code, {{"autogyart", 1}, {"mee", "db"}});
    }
    // Name and code are read back from the tables, as the header stores copies of them. The
    // closing date is fixed so the dates of the stock documents can be compared as text; the
    // document number doesn't use it but takes its year from today's date.
    ProductionDocument document(ProductionKind kind, int product, double quantity) {
        ProductionDocument d(kind, settings());
        d.header.product = product;
        d.header.productName = fx->scalar("SELECT megnevezes FROM aru3 WHERE kod = ?", {product}).toString();
        d.header.productCode = fx->scalar("SELECT arukod FROM aru1 WHERE kod = ?", {product}).toString();
        d.header.unit = "db";
        d.header.warehouse = 1;
        d.header.quantity = quantity;
        d.header.closingDate = QDate(2026, 3, 10);
        return d;
    }
    // Builds a line without its position or its share per finished unit; the document works those
    // out after AppendLine. The service flag is read from the product, so a line for a service may
    // pass warehouse 0, while goods need a real one.
    ProductionLine line(int product, int warehouse, double quantity, double price,
                        const QString& serial = {}) {
        ProductionLine l;
        l.arukod = product;
        l.termekkod = fx->scalar("SELECT arukod FROM aru1 WHERE kod = ?", {product}).toString();
        l.Megnevezes = fx->scalar("SELECT megnevezes FROM aru3 WHERE kod = ?", {product}).toString();
        l.mee = "db";
        l.raktarkod = warehouse;
        l.mennyiseg = quantity;
        l.egysegar = price;
        l.Gyariszam = serial;
        l.szolgaltatas =
            fx->count("SELECT coalesce(szolgaltatas, 0) FROM aru2 WHERE kod = ?", {product}) != 0;
        return l;
    }

    // Another workstation's transaction: `work` runs on its own connection, holds its locks for a
    // moment while the test's save starts, then commits.
    std::thread otherWorkstation(std::function<void(DbConnection&)> work) {
        // The flag is shared by the thread and this function, and either may finish with it first,
        // so both hold a reference to it.
        auto locked = std::make_shared<std::atomic<bool>>(false);
        // The parameters are copied before the thread starts, so it never touches the fixture's
        // connection. A separate connection is essential: a transaction doesn't block on locks it
        // holds itself, so work done on the fixture's own connection would make nothing wait.
        const ConnectionParams params = fx->db().params();
        std::thread other([locked, params, work] {
            DbConnection db(QStringLiteral("OtherWorkstation"));
            db.setParams(params);
            db.open();
            db.beginTrans();
            // The work runs completely before the flag is set, so its locks are already held when
            // the caller goes on. This also means that variables the work captured by reference
            // are no longer needed once otherWorkstation returns.
            work(db);
            *locked = true;
            // The pause gives the caller's save time to run into the locks while the changes are
            // still uncommitted. Shortening it much could let the commit come first, and the test
            // would then pass without any waiting having taken place.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            db.commitTrans();
            db.close();
        });
        // Without this wait the save under test could start before the other connection holds
        // anything, and the order of the two would be left to chance.
        while (!*locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The caller has to join this thread before it goes out of scope, on failure paths too,
        // since destroying a joinable std::thread ends the program.
        return other;
    }

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and again before each data row, so a row may
    // change settings, stock or warehouses without restoring them.
    void init() {
        fx->clearProducts();
        fx->clear({"gyartas_fejlec", "gyartas_tetel"});
        // Here 0 means usable and 1 means hidden: the "hidden line warehouse" row sets warehouse 2
        // to 1, and this line brings it back for the next row.
        fx->db().exec("UPDATE raktar SET aktiv = 0");
        for (const char* key :
             {"Keszletkonyveles arnelkul", "Raktarkeszlet mehet minuszba", "Gyari szam kezelese"})
            fx->setting(key, "0");
        // With this method the cost price of a component is its purchase price, which the recipe
        // test relies on for its unit cost.
        fx->setting("Keszletertek szamitasa", "Nem számol");
        fx->setting("Raktar felajanlas", "1");
    }

    // The need is 20 and the proposed warehouse 3 in all rows. Kind 1 is production and 2 is
    // dismantling; recipeWarehouse 0 means that the recipe names none.
    void theNeedIsSpreadOverTheWarehouses_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("recipeWarehouse");
        QTest::addColumn<QList<WarehouseStock>>("stock");
        QTest::addColumn<QList<WarehouseShare>>("shares");
        // From this stock warehouse 1 gives its full 15 and warehouse 2 only the 5 still missing,
        // so its other 5 stay untouched.
        const QList<WarehouseStock> ample{{1, 15}, {2, 10}};
        // Only 12 of 20 are there. Warehouse 1 gives 8 and the last one is charged with the
        // remaining 12, although it holds 4, so the shares still add up to the full need and the
        // shortage is left for the save checks to refuse.
        const QList<WarehouseStock> short_{{1, 8}, {2, 4}};
        QTest::newRow("15 and 10 cover 20") << 1 << 0 << ample << QList<WarehouseShare>{{1, 15}, {2, 5}};
        QTest::newRow("8 and 4: the rest on the last")
            << 1 << 0 << short_ << QList<WarehouseShare>{{1, 8}, {2, 12}};
        QTest::newRow("dismantling puts all on the first")
            << 2 << 0 << short_ << QList<WarehouseShare>{{1, 20}};
        // A warehouse set in the recipe takes the whole 20 even though it holds 10 and warehouse 1
        // has more; stock isn't consulted.
        QTest::newRow("the recipe's warehouse wins") << 1 << 2 << ample << QList<WarehouseShare>{{2, 20}};
        QTest::newRow("no stock: the proposed warehouse")
            << 1 << 0 << QList<WarehouseStock>{} << QList<WarehouseShare>{{3, 20}};
        QTest::newRow("only empty rows: the proposed warehouse")
            << 1 << 0 << QList<WarehouseStock>{{1, 0}, {2, -4}} << QList<WarehouseShare>{{3, 20}};
        // The last warehouse with positive stock takes the remainder, not the last row of the
        // list: warehouse 1 gives its 5 and also the missing 15, while 2 and 4 get no share.
        QTest::newRow("an empty and a negative row are passed over")
            << 1 << 0 << QList<WarehouseStock>{{1, 5}, {2, 0}, {4, -3}} << QList<WarehouseShare>{{1, 20}};
    }
    void theNeedIsSpreadOverTheWarehouses() {
        QFETCH(int, kind);
        QFETCH(int, recipeWarehouse);
        QFETCH(QList<WarehouseStock>, stock);
        QFETCH(QList<WarehouseShare>, shares);
        QCOMPARE(SplitOverWarehouses(ProductionKind(kind), 20, recipeWarehouse, stock, 3), shares);
    }

    // The recipe rows are inserted as service, leg, top but come back as leg, top, service. That
    // is the order of the products' numeric ids, not of their text codes, since B-LAB stands
    // before A-LAP.
    void theRecipeLoadsByComponentCodeWithItsShares() {
        const int table = finished("ASZTAL");
        const int leg = fx->product("B-LAB", "Asztalláb", {{"beszerzesiar", 250.0}});
        const int top = fx->product("A-LAP", "Asztallap", {{"beszerzesiar", 1000.0}});
        const int work = fx->product("C-MUNKA", "Szerelés", {{"szolgaltatas", 1}, {"beszerzesiar", 500.0}});
        fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", work}, {"mennyiseg", 1.0}});
        fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", leg}, {"mennyiseg", 4.0}});
        fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", top}, {"mennyiseg", 1.0}});
        stock(1, leg, 15);
        stock(2, leg, 10);
        ProductionDocument d = document(ProductionKind::Production, table, 5);
        // The stock has to be in place before this call, because loading spreads the need at once.
        // Five tables need 20 legs: 15 from warehouse 1, a share of 15 / 5 = 3, and 5 from
        // warehouse 2, a share of 1. The service gets warehouse 0 and an empty warehouse name,
        // hence the double space in its expected text.
        d.LoadRecipe();
        QStringList got;
        for (const ProductionLine& l : d.lines)
            got << QStringLiteral("%1 %2 %3 w%4 %5 share %6")
                       .arg(l.Sorszam)
                       .arg(l.termekkod)
                       .arg(l.mennyiseg)
                       .arg(l.raktarkod)
                       .arg(l.Raktar)
                       .arg(l.EgysegnyiMenny);
        QCOMPARE(got, (QStringList{"1 B-LAB 15 w1 R1 share 3", "2 B-LAB 5 w2 R2 share 1",
                                   "3 A-LAP 5 w1 R1 share 1", "4 C-MUNKA 5 w0  share 1"}));
        // 4 legs, 1 top and 1 service per table: the leg counts once in the unit cost.
        QCOMPARE(d.unitCost, 2500.0);
        // The unit cost of 2500 (4 × 250 + 1000 + 500) times the 5 tables of the header.
        QCOMPARE(d.totalCost, 12500.0);
    }

    void theCostPriceFollowsTheValuation_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("priceless");
        QTest::addColumn<double>("cost");
        QTest::newRow("purchase price") << "Nem számol"
                                        << "0" << 120.0;
        QTest::newRow("settlement price") << "Elszámoló ár"
                                          << "0" << 90.0;
        // merlegar is the value of the whole balance, not a price per piece: 100 for the 3 pieces
        // in merlegdb gives 33.33 after rounding to two decimals.
        QTest::newRow("weighted average") << "Mérlegelt átlagár"
                                          << "0" << 33.33;
        // A method name the code doesn't know gives a cost of 0 rather than an error or a fall
        // back to the purchase price.
        QTest::newRow("unknown method") << "Valami más"
                                        << "0" << 0.0;
        // Booking without prices overrides the valuation: the method is the same as in the first
        // row, yet the cost is 0 instead of 120.
        QTest::newRow("booked without prices") << "Nem számol"
                                               << "1" << 0.0;
    }
    void theCostPriceFollowsTheValuation() {
        QFETCH(QString, method);
        QFETCH(QString, priceless);
        QFETCH(double, cost);
        fx->setting("Keszletertek szamitasa", method);
        fx->setting("Keszletkonyveles arnelkul", priceless);
        const int id = fx->product(
            "CS", "Csavar",
            {{"beszerzesiar", 120.0}, {"elszamoloar", 90.0}, {"merlegdb", 3.0}, {"merlegar", 100.0}});
        // Built only after both settings are written, since they are read in settings() at this
        // point.
        ProductionDocument d(ProductionKind::Production, settings());
        QCOMPARE(d.ComponentCostPrice(d.CostSourceOf(id), 1), cost);
    }

    void aLineNeedsWarehouseNameAndQuantity_data() {
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<bool>("service");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("fault");
        QTest::newRow("goods without warehouse")
            << 0 << false << "Csavar" << 1.0 << int(LineFault::Warehouse);
        // The same warehouse 0 that makes goods fail is accepted here, because a service isn't
        // kept in stock.
        QTest::newRow("a service has none") << 0 << true << "Munka" << 1.0 << int(LineFault::None);
        // A name of spaces counts as missing, so the check has to trim before it tests for an
        // empty text.
        QTest::newRow("no name") << 1 << false << " " << 1.0 << int(LineFault::Name);
        QTest::newRow("quantity 0") << 1 << false << "Csavar" << 0.0 << int(LineFault::Quantity);
        QTest::newRow("complete") << 1 << false << "Csavar" << 2.0 << int(LineFault::None);
    }
    void aLineNeedsWarehouseNameAndQuantity() {
        QFETCH(int, warehouse);
        QFETCH(bool, service);
        QFETCH(QString, name);
        QFETCH(double, quantity);
        QFETCH(int, fault);
        ProductionLine l;
        l.raktarkod = warehouse;
        l.szolgaltatas = service;
        l.Megnevezes = name;
        l.mennyiseg = quantity;
        // The enum is compared as int because the data column is declared as int; QFETCH needs the
        // same type as the column.
        QCOMPARE(int(ProductionDocument(ProductionKind::Production, settings()).ValidateLine(l)), fault);
    }

    // Lines scale by their share per finished unit, not by the ratio of the old and new
    // quantities. Appended at a header quantity of 10, the lines get shares of 40 / 10 = 4 and 20
    // / 10 = 2.
    void aNewHeaderQuantityScalesAllButTheKeptLines() {
        const int table = finished("T");
        const int a = fx->product("A", "Csavar");
        const int b = fx->product("B", "Anya");
        ProductionDocument d = document(ProductionKind::Production, table, 10);
        d.AppendLine(line(a, 1, 40, 1));
        d.AppendLine(line(b, 1, 20, 1));
        d.lines[1].mennyiseg = 25; // changed by hand
        // The old header quantity is passed so that share × quantity can be set against the line:
        // 2 × 10 = 20 isn't 25, so index 1 is reported, while 4 × 10 matches 40. This has to be
        // asked before scaling, which changes the shares or quantities compared.
        QCOMPARE(d.HandEditedLines(10), QList<int>{1});
        d.ScaleLines(5, {1});
        QCOMPARE(d.lines[0].mennyiseg, 20.0);
        QCOMPARE(d.lines[1].mennyiseg, 25.0);
        QCOMPARE(d.lines[1].EgysegnyiMenny, 5.0);
        d.ScaleLines(2, {});
        QCOMPARE(d.lines[1].mennyiseg, 10.0);
    }

    // Four motors with three numbers become three lines of one piece each and a fourth line with
    // the remaining piece and no number. The quantities still add up to 4, and each share is 1 / 2
    // = 0.5 for a header quantity of 2. The line from warehouse 2 is left as it was but moves from
    // position 2 to 5.
    void aLineIsSplitBySerialNumbers() {
        const int table = finished("T");
        const int a = fx->product("A", "Motor");
        ProductionDocument d = document(ProductionKind::Production, table, 2);
        d.AppendLine(line(a, 1, 4, 10));
        d.AppendLine(line(a, 2, 1, 10));
        d.SplitLineBySerials(0, {"M1", "M2", "M3"});
        QStringList got;
        for (const ProductionLine& l : d.lines)
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(l.Sorszam)
                       .arg(l.Gyariszam)
                       .arg(l.mennyiseg)
                       .arg(l.EgysegnyiMenny);
        QCOMPARE(got, (QStringList{"1 M1 1 0.5", "2 M2 1 0.5", "3 M3 1 0.5", "4  1 0.5", "5  1 0.5"}));
    }

    void aLowerHeaderQuantityKeepsTheFirstSerialNumbers() {
        ProductionDocument d(ProductionKind::Production, settings());
        d.header.serials = {"S1", "S2", "S3"};
        // The result is how many numbers were dropped from the end, here 3 − 1 = 2. A quantity
        // above the count of numbers drops none and returns 0.
        QCOMPARE(d.TrimHeaderSerials(1), 2);
        QCOMPARE(d.header.serials, QStringList{"S1"});
        QCOMPARE(d.TrimHeaderSerials(4), 0);
    }

    // The number continues from the highest of the same kind and year: dismantling 2026 has 7 and
    // gets 8, production 2025 has 3 and gets 4, and production 2026 has no row and starts at 1. It
    // is only a proposal, as the save settles the final number itself.
    void eachKindAndYearCountsItsOwnNumbers() {
        fx->insert("gyartas_fejlec", {{"iktatoszam", 7},
                                      {"ev", 2026},
                                      {"celraktar", 1},
                                      {"kesztermek", 1},
                                      {"mennyiseg", 1.0},
                                      {"tipus", "2"},
                                      {"kmennyiseg", 0}});
        fx->insert("gyartas_fejlec", {{"iktatoszam", 3},
                                      {"ev", 2025},
                                      {"celraktar", 1},
                                      {"kesztermek", 1},
                                      {"mennyiseg", 1.0},
                                      {"tipus", "1"},
                                      {"kmennyiseg", 0}});
        QCOMPARE(ProposeNextNumber(ProductionKind::Production, 2026), 1);
        QCOMPARE(ProposeNextNumber(ProductionKind::Dismantling, 2026), 8);
        QCOMPARE(ProposeNextNumber(ProductionKind::Production, 2025), 4);
    }

    // Each row breaks one thing in an otherwise valid document. The messages are compared
    // character for character, including the two spaces after "ki a", and the field tells which
    // input the refusal belongs to.
    void theSaveChecksRunInOrder_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("header warehouse")
            << "warehouse"
            << "Nem töltötte ki a  Cél raktár mezőt." << int(SaveField::Warehouse);
        QTest::newRow("finished product")
            << "product"
            << "Nem töltötte ki a  Késztermék mezőt." << int(SaveField::Product);
        QTest::newRow("quantity") << "quantity"
                                  << "Nem töltötte ki a  Mennyiség mezőt." << int(SaveField::Quantity);
        QTest::newRow("lines") << "lines"
                               << "Nem adott meg tételeket!" << int(SaveField::NewLine);
        QTest::newRow("short of stock")
            << "short"
            << "A(z) \"Csavar\" termék raktárkészlete nem mehet mínuszba! Könyvelhető mennyiség: 3,00"
            << int(SaveField::Line);
        // A stock of zero is written as a plain 0, whereas 3 pieces appear as 3,00 with two
        // decimals.
        QTest::newRow("no stock")
            << "none"
            << "A(z) \"Csavar\" termék raktárkészlete nem mehet mínuszba! Könyvelhető mennyiség: 0"
            << int(SaveField::Line);
        QTest::newRow("serial in stock, warehouse empty")
            << "serial"
            << "A(z) \"Csavar [SN1]\" termék raktárkészlete nem mehet mínuszba! Könyvelhető mennyiség: 0"
            << int(SaveField::Line);
        QTest::newRow("hidden line warehouse")
            << "hidden"
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges."
            << int(SaveField::Line);
    }
    void theSaveChecksRunInOrder() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, field);
        const int table = finished("T");
        const int screw = fx->product("CS", "Csavar");
        ProductionDocument d = document(ProductionKind::Production, table, 1);
        // The line draws on warehouse 2 while the header's warehouse is 1, so the hidden-warehouse
        // row can strike the line alone and expect the Line field.
        d.AppendLine(line(screw, 2, 5, 10));
        stock(2, screw, 5);
        if (fault == "warehouse")
            d.header.warehouse = 0;
        if (fault == "product")
            d.header.product = 0;
        if (fault == "quantity")
            d.header.quantity = 0;
        if (fault == "lines")
            d.lines.clear();
        if (fault == "short")
            fx->db().exec("UPDATE rakkesz SET mennyiseg = 3");
        if (fault == "none")
            fx->db().exec("DELETE FROM rakkesz");
        // The number SN1 has a piece in gyariszam, but the warehouse has no rakkesz row. The
        // refusal shows that a serial number's own stock doesn't stand in for the warehouse stock,
        // and the product name is then followed by the number in brackets.
        if (fault == "serial") {
            fx->db().exec("DELETE FROM rakkesz");
            fx->insert("gyariszam",
                       {{"arukod", screw}, {"raktarkod", 2}, {"gyariszam", "SN1"}, {"mennyiseg", 1.0}});
            d.lines[0].Gyariszam = "SN1";
            d.lines[0].mennyiseg = 1;
        }
        if (fault == "hidden")
            fx->db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 2");
        // Stock and warehouse state are read at this call, so changes made after the line was
        // appended still count.
        const std::optional<SaveRefusal> refusal = ValidateBeforeSave(d);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(int(refusal->field), field);
    }

    // Goods lines are grouped by warehouse into issue documents (K), and the finished product
    // follows on a receipt (B). The service line belongs to no warehouse, so it gets neither a
    // stock document nor a ledger row, but its 500 is part of the product's value: 2500 + 302 +
    // 500 = 3302.
    void aProductionWritesOneStockDocumentPerWarehouse() {
        const int table = finished("ASZTAL");
        // The leg has 5% VAT while the others take 27%, so the document for warehouse 1 has to sum
        // gross values line by line: 525 + 2540 = 3065.
        const int leg = fx->product("LAB", "Asztalláb", {{"afakod", "5"}});
        const int top = fx->product("LAP", "Asztallap");
        const int work = fx->product("MUNKA", "Szerelés", {{"szolgaltatas", 1}});
        stock(1, leg, 10);
        stock(1, top, 4);
        stock(2, leg, 6);
        ProductionDocument d = document(ProductionKind::Production, table, 2);
        d.header.department = 3;
        d.header.job = 4;
        d.AppendLine(line(leg, 1, 5, 100));
        d.AppendLine(line(top, 1, 2, 1000));
        d.AppendLine(line(leg, 2, 3, 100.5));
        d.AppendLine(line(work, 0, 2, 250));
        d.RecalcTotals();
        // 2.5 × 100 + 1 × 1000 + 1.5 × 100.5 + 1 × 250 per table, two tables, no decimals of net values.
        QCOMPARE(d.totalCost, 3302.0);
        QVERIFY(!ValidateBeforeSave(d));
        const SavedProduction saved = SaveProductionDocument(d);
        // The first number of the kind in the current year, although the closing date is in March
        // 2026.
        QCOMPARE(saved.number(), QStringLiteral("1/%1").arg(QDate::currentDate().year()));

        // Sorted by sorszam, this also fixes the order of writing: the issues per warehouse first,
        // then the receipt.
        const QStringList documents = fx->rows(
            "SELECT mozgasnem, coalesce(forras, 0), coalesce(cel, 0), netto, brutto, reszlegszam, munkaszam, "
            "to_char(datum, 'YYYY-MM-DD'), megjegyzes FROM bizonylat ORDER BY sorszam");
        const QString remark = "Gyártási bizonylat alapján (" + saved.number() + ")";
        QCOMPARE(documents, (QStringList{"K | 1 | 0 | 2500 | 3065 | 3 | 4 | 2026-03-10 | " + remark,
                                         "K | 2 | 0 | 302 | 317 | 3 | 4 | 2026-03-10 | " + remark,
                                         "B | 0 | 1 | 3302 | 4194 | 3 | 4 | 2026-03-10 | " + remark}));
        // Every line points to its warehouse's document; the service line has none.
        QCOMPARE(fx->rows("SELECT t.raktarid, coalesce(b.mozgasnem || b.forras, 'none') FROM gyartas_tetel t "
                          "LEFT JOIN bizonylat b ON b.sorszam = t.bizoszam ORDER BY t.id"),
                 (QStringList{"1 | K1", "1 | K1", "2 | K2", "0 | none"}));
        QCOMPARE(
            fx->scalar("SELECT b.mozgasnem FROM gyartas_fejlec h JOIN bizonylat b ON b.sorszam = h.bizoszam")
                .toString(),
            QStringLiteral("B"));
        // Net and VAT are rounded to whole units on each row: 301.5 becomes 302, and 5% of that,
        // 15.1, becomes 15. The unit price of the receipt is derived from the rounded total, 3302
        // / 2 = 1651, not from the exact 1650.75 per table.
        QCOMPARE(
            fx->rows(
                "SELECT k.mozgaskod, k.arukod, k.mennyiseg, k.egysegar, k.netto, k.afakod, k.afaertek, "
                "k.brutto, coalesce(k.forrasnev, k.celnev), k2.arumegnevezes, k2.megjegyzes, k2.reszlegszam "
                "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam ORDER BY k.sorszam"),
            (QStringList{
                QStringLiteral("K | %1 | 5 | 100 | 500 | 5 | 25 | 525 | R1 | Asztalláb | Gyár. biz. (%2) | 3")
                    .arg(leg)
                    .arg(saved.number()),
                QStringLiteral(
                    "K | %1 | 2 | 1000 | 2000 | 27 | 540 | 2540 | R1 | Asztallap | Gyár. biz. (%2) | 3")
                    .arg(top)
                    .arg(saved.number()),
                QStringLiteral(
                    "K | %1 | 3 | 100.5 | 302 | 5 | 15 | 317 | R2 | Asztalláb | Gyár. biz. (%2) | 3")
                    .arg(leg)
                    .arg(saved.number()),
                QStringLiteral(
                    "B | %1 | 2 | 1651 | 3302 | 27 | 892 | 4194 | R1 | Asztal ASZTAL | Gyár. biz. (%2) | 3")
                    .arg(table)
                    .arg(saved.number())}));
        // Issued goods leave their own warehouse: legs 10 − 5 = 5 and 6 − 3 = 3, tops 4 − 2 = 2.
        // The table had no stock row before, so the receipt creates one.
        QCOMPARE(fx->rows("SELECT rakkod, arukod, mennyiseg FROM rakkesz ORDER BY arukod, rakkod"),
                 (QStringList{QStringLiteral("1 | %1 | 2").arg(table), QStringLiteral("1 | %1 | 5").arg(leg),
                              QStringLiteral("2 | %1 | 3").arg(leg), QStringLiteral("1 | %1 | 2").arg(top)}));
        // The receipt sets the table's purchase price to 1651, while issuing the legs lowers their
        // total from 16 to 8 and leaves their price alone.
        QCOMPARE(
            fx->rows(
                "SELECT kod, mennyiseg, coalesce(beszerzesiar, 0) FROM aru2 WHERE kod IN (?, ?) ORDER BY kod",
                {table, leg}),
            (QStringList{QStringLiteral("%1 | 2 | 1651").arg(table), QStringLiteral("%1 | 8 | 0").arg(leg)}));
    }

    // A production document beyond its limits is refused at OK and by the save before anything is
    // written or numbered: the sentence, no row, the stock as it was.
    void aDocumentBeyondItsLimitsIsRefused_data() {
        // The shared helper adds the columns and rows. A row carries either a valid date or a
        // figure for the field it names, and the test tells them apart by the validity of the
        // date.
        test::AddBadFigureRows({"header quantity", "line quantity", "unit price"}, false, false, "date");
    }
    void aDocumentBeyondItsLimitsIsRefused() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        const int table = finished("ASZTAL");
        const int leg = fx->product("LAB", "Asztalláb");
        stock(1, leg, 10);
        ProductionDocument d = document(ProductionKind::Production, table, 2);
        d.AppendLine(line(leg, 1, 4, 100));
        d.RecalcTotals();
        // Counted before the save, so the later check holds even if the ledger isn't empty at the
        // start.
        const int ledgerRows = fx->count("SELECT count(*) FROM konyv");
        if (date.isValid())
            d.header.closingDate = date;
        else if (field == QLatin1String("header quantity"))
            d.header.quantity = figure;
        else if (field == QLatin1String("line quantity"))
            d.lines[0].mennyiseg = figure;
        else
            d.lines[0].egysegar = figure;
        // The bad value is set after RecalcTotals, so the totals still look right and the refusal
        // has to come from the field itself.
        const std::optional<SaveRefusal> refusal = CheckDocumentFields(d);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, sentence);
        // The save has to repeat the check on its own, since a caller may reach it without
        // CheckDocumentFields. It reports by throwing ERefused, with the same sentence the check
        // returns.
        try {
            SaveProductionDocument(d);
            QFAIL("the save took the document");
        } catch (const ERefused& e) {
            QCOMPARE(e.message(), sentence);
        }
        QCOMPARE(fx->count("SELECT count(*) FROM gyartas_fejlec"), 0);
        QCOMPARE(fx->count("SELECT count(*) FROM konyv"), ledgerRows);
        QCOMPARE(fx->scalar("SELECT mennyiseg FROM aru2 WHERE kod = ?", {leg}).toDouble(), 10.0);
    }

    void aFinishedProductWithSerialNumbersIsBookedPerNumber() {
        // Has to be switched on before document() is called, because the document keeps the
        // settings it was built with.
        fx->setting("Gyari szam kezelese", "1");
        const int table = finished("T");
        const int part = fx->product("P", "Alkatrész");
        stock(1, part, 3);
        ProductionDocument d = document(ProductionKind::Production, table, 3);
        d.header.serials = {"T1", "T2", "T3"};
        d.AppendLine(line(part, 1, 3, 100));
        d.RecalcTotals();
        QCOMPARE(d.totalCost, 300.0);
        SaveProductionDocument(d);
        // With serial numbers the receipt is split into one ledger row per piece: 300 / 3 = 100
        // net each, and the three rows add up to the document's total again.
        QCOMPARE(
            fx->rows("SELECT k.mennyiseg, k.netto, k.egysegar, k2.gyariszam FROM konyv k JOIN konyv2 k2 ON "
                     "k2.sorszam = k.sorszam WHERE k.mozgaskod = 'B' ORDER BY k.sorszam"),
            (QStringList{"1 | 100 | 100 | T1", "1 | 100 | 100 | T2", "1 | 100 | 100 | T3"}));
        QCOMPARE(
            fx->rows(
                "SELECT gyariszam, raktarkod, mennyiseg FROM gyariszam WHERE arukod = ? ORDER BY gyariszam",
                {table}),
            (QStringList{"T1 | 1 | 1", "T2 | 1 | 1", "T3 | 1 | 1"}));
        QCOMPARE(fx->scalar("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {table}).toDouble(), 100.0);
        // The header records that serial handling was on at the time of the save.
        QCOMPARE(fx->scalar("SELECT gyariszam_kezeles FROM gyartas_fejlec").toInt(), 1);
    }

    void aSerialNumberUsedUpIsRemovedAndOthersStay() {
        fx->setting("Gyari szam kezelese", "1");
        const int table = finished("T");
        const int motor = fx->product("M", "Motor");
        const int other = fx->product("O", "Más");
        stock(1, motor, 2);
        fx->insert("gyariszam",
                   {{"arukod", motor}, {"raktarkod", 1}, {"gyariszam", "M1"}, {"mennyiseg", 1.0}});
        fx->insert("gyariszam",
                   {{"arukod", motor}, {"raktarkod", 1}, {"gyariszam", "M2"}, {"mennyiseg", 1.0}});
        // A row kept at 0 by the opening-stock carry is no business of this save.
        fx->insert("gyariszam",
                   {{"arukod", other}, {"raktarkod", 1}, {"gyariszam", "X"}, {"mennyiseg", 0.0}});
        ProductionDocument d = document(ProductionKind::Production, table, 1);
        d.AppendLine(line(motor, 1, 1, 10, "M1"));
        QVERIFY(!ValidateBeforeSave(d));
        SaveProductionDocument(d);
        // M1 goes from 1 to 0 and its row is deleted, while M2 of the same product is untouched
        // because the line names only M1.
        QCOMPARE(fx->rows("SELECT gyariszam, mennyiseg FROM gyariszam WHERE arukod <> ? ORDER BY gyariszam",
                          {table}),
                 (QStringList{"M2 | 1", "X | 0"}));
    }

    // The roles of the two sides turn round: the header's warehouse 2 is the source the table is
    // issued from, and the lines name where the parts arrive. Both documents carry the same net
    // value, 4 × 12.5 = 50.
    void aDismantlingIssuesTheProductAndReceivesItsParts() {
        const int table = finished("T");
        const int leg = fx->product("L", "Láb", {{"beszerzesiar", 10.0}});
        stock(2, table, 1);
        ProductionDocument d = document(ProductionKind::Dismantling, table, 1);
        d.header.warehouse = 2;
        d.AppendLine(line(leg, 1, 4, 12.5));
        d.RecalcTotals();
        QVERIFY(!ValidateBeforeSave(d));
        const SavedProduction saved = SaveProductionDocument(d);
        QCOMPARE(
            fx->rows(
                "SELECT mozgasnem, coalesce(forras, 0), coalesce(cel, 0), netto, megjegyzes FROM bizonylat "
                "ORDER BY sorszam"),
            (QStringList{"K | 2 | 0 | 50 | Szétszerelési bizonylat alapján (" + saved.number() + ")",
                         "B | 0 | 1 | 50 | Szétszerelési bizonylat alapján (" + saved.number() + ")"}));
        // The table's stock row stays at 0 after the last piece is issued, unlike a used-up serial
        // number, whose row is removed.
        QCOMPARE(
            fx->rows("SELECT rakkod, arukod, mennyiseg FROM rakkesz ORDER BY arukod"),
            (QStringList{QStringLiteral("2 | %1 | 0").arg(table), QStringLiteral("1 | %1 | 4").arg(leg)}));
        // Receiving a part replaces its purchase price of 10 with the price on the line.
        QCOMPARE(fx->scalar("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {leg}).toDouble(), 12.5);
    }

    void aDismantlingNeedsTheFinishedProductInStock_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("message");
        // -1 stands for "create no stock row", since 0 would be a valid quantity to store.
        QTest::newRow("no row") << -1.0
                                << "A késztermék-raktárkészlet nem mehet mínuszba! Könyvelhető mennyiség: 0";
        QTest::newRow("too little")
            << 1.5 << "A késztermék-raktárkészlet nem mehet mínuszba! Könyvelhető mennyiség: 1,50";
    }
    void aDismantlingNeedsTheFinishedProductInStock() {
        QFETCH(double, stock);
        QFETCH(QString, message);
        const int table = finished("T");
        const int leg = fx->product("L", "Láb");
        // The fetched variable stock hides the helper method of the same name, so the call needs
        // this->.
        if (stock >= 0)
            this->stock(1, table, stock);
        ProductionDocument d = document(ProductionKind::Dismantling, table, 2);
        d.AppendLine(line(leg, 1, 8, 1));
        const std::optional<SaveRefusal> refusal = ValidateBeforeSave(d);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
    }

    void twoFirstDocumentsOfAYearGetDifferentNumbers() {
        const int table = finished("T");
        const int part = fx->product("P", "Alkatrész");
        stock(1, part, 100);
        // The other workstation holds the year's numbering while it saves; this save waits, then
        // takes the next number.
        std::thread other = otherWorkstation([&](DbConnection& db) {
            // The key is built from the schema, the kind '1' and the year, and it must match the
            // one the save locks on, or the two wouldn't wait for each other. The lock belongs to
            // the transaction, so the commit releases it.
            db.exec("SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.gyartas' || '1'), ?)",
                    {QDate::currentDate().year()});
            // Until the commit this row is invisible to the other connection. A save that didn't
            // wait would find no number for the year and take 1 as well.
            db.exec("INSERT INTO gyartas_fejlec (iktatoszam, ev, celraktar, kesztermek, mennyiseg, tipus, "
                    "kmennyiseg) "
                    "VALUES (1, ?, 1, ?, 1, '1', 0)",
                    {QDate::currentDate().year(), table});
        });
        ProductionDocument d = document(ProductionKind::Production, table, 1);
        d.AppendLine(line(part, 1, 1, 1));
        const SavedProduction saved = SaveProductionDocument(d);
        other.join();
        QCOMPARE(saved.serial, 2);
        QCOMPARE(fx->count("SELECT count(DISTINCT iktatoszam) FROM gyartas_fejlec"), 2);
    }

    void twoSavesCannotBothTakeTheLastStock() {
        const int table = finished("T");
        const int part = fx->product("P", "Alkatrész");
        stock(1, part, 1);
        // The other workstation takes the last piece under the row lock and commits a little later.
        std::thread other = otherWorkstation([&](DbConnection& db) {
            // The row lock makes the save stop at this stock row until the commit, after which it
            // sees 0 instead of the 1 that was there when it began.
            db.exec("SELECT 1 FROM rakkesz WHERE rakkod = 1 AND arukod = ? FOR UPDATE", {part});
            db.exec("UPDATE rakkesz SET mennyiseg = mennyiseg - 1 WHERE rakkod = 1 AND arukod = ?", {part});
        });
        ProductionDocument d = document(ProductionKind::Production, table, 1);
        d.AppendLine(line(part, 1, 1, 1));
        QString refused;
        // The refusal is caught here so that join() is still reached. The save is called without
        // ValidateBeforeSave, which shows that it checks the stock itself, inside its own
        // transaction.
        try {
            SaveProductionDocument(d);
        } catch (const ERefused& e) {
            refused = e.message();
        }
        other.join();
        QCOMPARE(refused,
                 QStringLiteral("A(z) \"Alkatrész\" termék raktárkészlete nem mehet mínuszba! Könyvelhető "
                                "mennyiség: 0"));
        QCOMPARE(fx->scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {part}).toDouble(), 0.0);
        // Neither a header nor a stock document is left behind, so the refusal undoes the whole
        // transaction.
        QCOMPARE(fx->count("SELECT count(*) FROM gyartas_fejlec") +
                     fx->count("SELECT count(*) FROM bizonylat"),
                 0);
        // The line in memory keeps mentid 0 as well, so a refused save doesn't leave the document
        // looking saved.
        QCOMPARE(d.lines[0].mentid, 0);
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this .cpp, and its
// generated code needs the full class definition above it.
CV_TEST_MAIN(TestProduction)
#include "test_production.moc"
