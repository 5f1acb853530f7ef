// SPDX-License-Identifier: LicenseRef-Corvantis
// The product's load and save: one transaction for every table of the product, the editor's checks
// in their order, the product code (the recycle bin counts, an empty code is free, a code changed by
// another workstation stops the save, two workstations cannot commit one code), and the kind.
#include "ProductsFixture.h"

#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"
#include "products/editor/ProductStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <atomic>
#include <thread>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Every test starts from empty product tables and builds its own products. Those inserted through
// the fixture bypass the store's checks and events; those made with saveNew pass through
// ProductStore::Save and leave an event, which matters where events are counted.
class TestProductStore : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // The record starts from the store's own defaults and has id 0, which marks it as not yet
    // saved.
    ProductRecord newProduct(const QString& code, const QString& name) {
        ProductRecord r = ProductStore::NewRecord();
        r.code = code;
        r.name = name;
        return r;
    }
    // A missing product aborts the run: the QVERIFY macros end with a bare return, which does not
    // fit a helper that returns a record.
    ProductRecord load(int id) {
        auto r = ProductStore::Load(id);
        if (!r)
            qFatal("product %d is missing", id);
        return *r;
    }
    // Saves without calling Validate first and returns the id that Save wrote into the record, or
    // 0 when the save was refused.
    int saveNew(const QString& code, const QString& name) {
        ProductRecord r = newProduct(code, name);
        if (!ProductStore::Save(r).ok)
            return 0;
        return r.id;
    }
    // The VAT counts as unchanged, and the four names belong to price levels 1 to 4; the check
    // messages quote them. The member is const, so a test that needs another context changes a
    // copy.
    const ProductStore::CheckContext levels{false, {"Normál", "Viszonteladói", "Nagyker", "Akciós"}};

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // Qt calls init before every test and also before every row of a data-driven one, so rows can
    // reuse the same code without meeting each other's products. The tests that count events rely
    // on the recorded events being emptied here as well.
    void init() { fx->clearProducts(); }

    // Fills every kind of list a product owns, saves once, then reads each table with plain SQL,
    // so a mistake shared by Save and Load cannot hide itself. The loading at the end checks the
    // way back.
    void aNewProductIsWrittenWithItsListsInOneTransaction() {
        const int component = fx->product("C1", "Csavar");
        fx->insert("arlista", {{"kod", 3}, {"nev", "Viszonteladó"}, {"valutakod", 1}});
        fx->insert("kt_osszetevo", {{"kod", 50},
                                    {"kt1", "1101"},
                                    {"kt2", "00"},
                                    {"kt3", "11"},
                                    {"kt4", "01"},
                                    {"megnevezes", "Papír"},
                                    {"tipus", "csomagolás"}});
        // The fee rate hangs on component 50 through kt_osszetevokod; the record below names both
        // keys, 50 and 60.
        fx->insert(
            "kt_osszetevo_dijtetel",
            {{"kod", 60}, {"kt_osszetevokod", 50}, {"tipus", 0}, {"dijtetel", 19.0}, {"dijtetel_tipus", 1}});

        // The blanks around the code are there to be trimmed: aru1 must hold KALAP-1.
        ProductRecord r = newProduct("  KALAP-1 ", "Kalapács");
        r.articleNumber = "CK-77";
        // The position in the list picks the column: element 0 goes to megnevezes1, element 1 to
        // megnevezes2, and the units follow the same rule with mee1 and mee2.
        r.foreignNames = {"Hammer", "Hammer (DE)", "", "", ""};
        r.foreignUnits = {"pcs", "Stk", "", "", ""};
        // The third decimal must not survive the save; the row is read back as 1000.
        r.set("NETTO1", 1000.004);
        r.set("AUTOGYART", 1);
        r.components << ProductComponent{component, "C1", "Csavar", 4, 1, "db"};
        r.priceLists << ProductPriceListPrice{3, 900};
        ProductFeeComponent fee;
        fee.componentId = 50;
        fee.quantity = 0.25;
        // The first value is the key of the rate row, the second the rate and the last the
        // exemption; they come back below as 60, 19 and 10.
        fee.general = {60, 19, 0, 10};
        r.feeComponents << fee;
        // No window is announced, so the save has to finish without a message.
        ScriptedDialogs dialogs;
        QVERIFY(ProductStore::Save(r).ok);
        CV_VERIFY_DIALOGS_DONE(dialogs);

        QVERIFY(r.id > 0);
        // A new product is active, hely A, and its build number starts at 1.
        QCOMPARE(fx->rows("SELECT arukod, hely, buildno FROM aru1 WHERE kod = ?", {r.id}),
                 QStringList{"KALAP-1 | A | 1"});
        // The test sets just the price and the production flag. The unit, the VAT code and the
        // margin of -1 are the values a product gets when nobody fills them in.
        QCOMPARE(fx->rows("SELECT netto1, autogyart, kesztermek, szolgaltatas, mee, afakod, haszonkulcs "
                          "FROM aru2 WHERE kod = ?",
                          {r.id}),
                 QStringList{"1000 | 1 | 0 | 0 | db | 27 | -1"});
        QCOMPARE(
            fx->rows(
                "SELECT cikkszam, megnevezes, megnevezes1, megnevezes2, mee1, mee2 FROM aru3 WHERE kod = ?",
                {r.id}),
            QStringList{"CK-77 | Kalapács | Hammer | Hammer (DE) | pcs | Stk"});
        QCOMPARE(fx->rows("SELECT alkatreszkod, mennyiseg, raktar FROM alkatreszek WHERE kesztermekkod = ?",
                          {r.id}),
                 QStringList{QStringLiteral("%1 | 4 | 1").arg(component)});
        QCOMPARE(fx->rows("SELECT arlistakod, egysegar FROM aruarlista WHERE arukod = ?", {r.id}),
                 QStringList{"3 | 900"});
        QCOMPARE(
            fx->rows("SELECT kt_osszetevokod, kt_osszetevo_dijtetelkod, mennyiseg, dijtetel, mentessegmertek "
                     "FROM aru2_kt_osszetevo WHERE arukod = ?",
                     {r.id}),
            QStringList{"50 | 60 | 0.25 | 19 | 10"});
        // One event for the whole save, although many tables were written.
        QCOMPARE(fx->events, QStringList{QStringLiteral("12002|%1|").arg(r.id)});

        // Loading gives the same record back.
        ProductRecord again = load(r.id);
        QCOMPARE(again.code, QStringLiteral("KALAP-1"));
        QCOMPARE(again.foreignNames[1], QStringLiteral("Hammer (DE)"));
        // The lists are compared as a whole, so the order and every field that their comparison
        // covers must survive the round trip.
        QCOMPARE(again.components, r.components);
        QCOMPARE(again.priceLists, r.priceLists);
        QCOMPARE(again.feeComponents.size(), 1);
        QCOMPARE(again.feeComponents[0].general.exemption, 10.0);
    }

    // Shows the rollback: a failure in the price rows must also take back the rows of aru1 and
    // aru2.
    void aFailedSaveLeavesNothing() {
        // A price list that does not fit its column makes the last statements fail.
        ProductRecord r = newProduct("X1", "Próba");
        // Both entries name price list 1, so the record holds two prices for the same list, and
        // the save fails on them.
        r.priceLists << ProductPriceListPrice{1, 10} << ProductPriceListPrice{1, 11};
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        QVERIFY(!ProductStore::Save(r).ok);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Just the beginning and the end of the text are fixed; what stands between them is the
        // cause of the failure.
        QVERIFY(dialogs.last().text.startsWith("Az áru rögzítésekor hiba lépett fel: "));
        QVERIFY(dialogs.last().text.endsWith(" Frissítse a listát, majd ismételje meg a műveletet!"));
        // The id has to be 0 again after the rollback. With a key left in it, the record would
        // look like an existing product although it has no row.
        QCOMPARE(r.id, 0);
        QCOMPARE(fx->count("SELECT count(*) FROM aru1"), 0);
        QCOMPARE(fx->count("SELECT count(*) FROM aru2"), 0);
        // An event for a product that was rolled back would announce something that does not
        // exist.
        QVERIFY(fx->events.isEmpty());
    }

    // Codes are compared without regard to case and surrounding blanks, and products in the
    // recycle bin keep theirs reserved. The empty code is the exception and may occur twice.
    void theCodeIsCheckedAgainstEveryProduct_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("inRecycleBin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("active") << "AB-1" << false << "AB-1" << true;
        QTest::newRow("in the recycle bin") << "AB-1" << true << "AB-1" << true;
        QTest::newRow("other case") << "ab-1" << false << "AB-1" << true;
        QTest::newRow("blanks around") << "AB-1" << false << " AB-1 " << true;
        QTest::newRow("another code") << "AB-1" << false << "AB-2" << false;
        QTest::newRow("both empty") << "" << false << "" << false;
    }
    void theCodeIsCheckedAgainstEveryProduct() {
        QFETCH(QString, existing);
        QFETCH(bool, inRecycleBin);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        // The existing product goes in through the fixture, so its code is stored as written,
        // lower case included.
        if (inRecycleBin)
            fx->recycled(existing, "Régi");
        else
            fx->product(existing, "Régi");
        ProductRecord r = newProduct(typed, "Új");
        ScriptedDialogs dialogs;
        if (refused)
            dialogs.expect(DialogKind::Warning, QString());
        // Validate refuses the code before anything is written and tells the editor which field to
        // focus.
        const ProductCheck check = ProductStore::Validate(r, levels);
        QCOMPARE(check.ok, !refused);
        if (refused) {
            QCOMPARE(dialogs.last().text, QStringLiteral("Már létező termékkódot adott meg !"));
            QCOMPARE(check.focus, ProductField::Code);
        } else {
            // An accepted code must pass Save too, which repeats the code check on its own.
            QVERIFY(ProductStore::Save(r).ok);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Validate is skipped on purpose: Save must find the taken code by itself, since another user
    // may take it after the editor's checks.
    void aCodeTakenByAnotherProductIsRefusedInsideTheTransaction() {
        saveNew("A1", "Első");
        const int second = saveNew("B1", "Második");
        ProductRecord r = load(second);
        r.code = "A1";
        // The name changes along with the code, so a partial write would be visible in aru3 even
        // if aru1 stayed intact.
        r.name = "Átnevezett";
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        const ProductCheck check = ProductStore::Save(r);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!check.ok);
        QCOMPARE(check.focus, ProductField::Code);
        QCOMPARE(dialogs.last().text, QStringLiteral("Már létező termékkódot adott meg !"));
        // Code, build number and name are all the old ones: nothing of the refused save reached
        // either table.
        QCOMPARE(
            fx->rows(
                "SELECT a1.arukod, a1.buildno, a3.megnevezes FROM aru1 a1 JOIN aru3 a3 ON a3.kod = a1.kod "
                "WHERE a1.kod = ?",
                {second}),
            QStringList{"B1 | 1 | Második"});
        QCOMPARE(r.code, QStringLiteral("A1")); // the editor keeps what the user typed
    }

    void aCodeChangedByAnotherWorkstationStopsTheSave() {
        const int id = saveNew("K1", "Kalapács");
        // Both copies are loaded before either is saved, as on two workstations with the same
        // product open.
        ProductRecord mine = load(id);
        ProductRecord theirs = load(id);
        theirs.code = "K2";
        QVERIFY(ProductStore::Save(theirs).ok);
        // Each successful save raises the build number by one, here from 1 to 2.
        QCOMPARE(fx->count("SELECT buildno FROM aru1 WHERE kod = ?", {id}), 2);

        mine.name = "Nagy kalapács";
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        // This copy still has K1 as the code it loaded, while the row now says K2. The difference
        // stops the save although this user changed nothing but the name.
        QVERIFY(!ProductStore::Save(mine).ok);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A szerkesztett adatok időközben megváltoztak, ezért nem lehetséges a rögzítés. "
                           "Lépjen ki a szerkesztésből és frissítse a listát a változások megtekintéséhez!"));
        QCOMPARE(fx->scalar("SELECT megnevezes FROM aru3 WHERE kod = ?", {id}).toString(),
                 QStringLiteral("Kalapács"));
    }

    // The counterpart of the test above: a newer row alone does not stop a save, only a changed
    // code does.
    void aChangeThatKeepsTheCodeDoesNotStopTheOtherUser() {
        const int id = saveNew("K1", "Kalapács");
        ProductRecord mine = load(id);
        ProductRecord theirs = load(id);
        theirs.name = "Kalapács 500 g";
        QVERIFY(ProductStore::Save(theirs).ok);
        mine.articleNumber = "CK-9";
        QVERIFY(ProductStore::Save(mine).ok); // the last save wins
        // Save writes the whole record, not just the edited fields. The second user's copy still
        // had the old name, so "Kalapács 500 g" is overwritten together with the new article
        // number being stored.
        QCOMPARE(fx->rows("SELECT cikkszam, megnevezes FROM aru3 WHERE kod = ?", {id}),
                 QStringList{"CK-9 | Kalapács"});
        // One event for the creation and one for each of the two later saves.
        QCOMPARE(fx->events.size(), 3);
        QCOMPARE(fx->events.last(), QStringLiteral("12016|%1|").arg(id));
    }

    void aProductDeletedMeanwhileIsReported() {
        const int id = saveNew("T1", "Törlendő");
        ProductRecord r = load(id);
        // The row stays in the table and just moves to the recycle bin; Save must treat that as
        // deleted and not write to it.
        fx->db().exec("UPDATE aru1 SET hely = 'B' WHERE kod = ?", {id});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        QVERIFY(!ProductStore::Save(r).ok);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("A kiválasztott termék ki lett törölve !"));
    }

    void twoWorkstationsCannotCommitOneCode() {
        // The other workstation takes the code's lock, writes the code and commits a little later; the
        // save here waits for it and then sees its row.
        std::atomic<bool> locked{false};
        // The parameters are copied before the thread starts, because a Qt database connection may
        // be used only in the thread that created it. The other thread therefore opens its own.
        const ConnectionParams params = fx->db().params();
        std::thread other([&] {
            DbConnection db(QStringLiteral("OtherWorkstation"));
            db.setParams(params);
            db.open();
            db.beginTrans();
            // Three spellings meet here: közös for the lock, KÖZÖS in the row and Közös in the
            // save. They must lead to the same lock, accented letter included; otherwise the save
            // would not wait and could not see the uncommitted row.
            LockProductCode(db, QStringLiteral("közös"));
            db.exec(QStringLiteral("INSERT INTO aru1 (arukod, hely, buildno) VALUES ('KÖZÖS', 'A', 1)"));
            // Set after the insert, so the save below starts while the other transaction holds
            // both the lock and its row.
            locked = true;
            // The pause keeps the transaction open long enough for the save to arrive at the lock
            // before the commit.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            db.commitTrans();
            db.close();
        });
        while (!locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ProductRecord r = newProduct("Közös", "Második");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        // The save has to wait for the other commit and check the code afterwards. Checking before
        // the lock would find no such code and let both rows in.
        QVERIFY(!ProductStore::Save(r).ok);
        other.join();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Már létező termékkódot adott meg !"));
        // The one row left is the other workstation's.
        QCOMPARE(fx->count("SELECT count(*) FROM aru1"), 1);
    }

    void emptyCodesMayRepeat() {
        QVERIFY(saveNew("", "Első") > 0);
        // A single blank is trimmed to the empty code, so both rows are found under the empty
        // string.
        QVERIFY(saveNew(" ", "Második") > 0);
        QCOMPARE(fx->count("SELECT count(*) FROM aru1 WHERE arukod = ''"), 2);
    }

    // Most rows empty two fields, an earlier and a later one in the order name, minimum quantity,
    // prices, unit. The message and the focus must belong to the earlier, which proves the order
    // and not merely the presence of the checks.
    void theChecksRunInTheirOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("service");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int none = int(ProductField::None);
        QTest::newRow("name first") << " " << false << QStringList{"MINMENNYISEG", "MEE"}
                                    << "Nem töltötte ki a megnevezés mezőt." << int(ProductField::Name);
        QTest::newRow("minimum of goods")
            << "Áru" << false << QStringList{"MINMENNYISEG", "NETTO2"}
            << "Nem töltötte ki a  minimális mennyiség mezőt." << int(ProductField::MinQuantity);
        // A service needs neither a minimum quantity nor a unit, so the check passes with both
        // empty.
        QTest::newRow("minimum of a service")
            << "Szolg" << true << QStringList{"MINMENNYISEG", "MEE"} << "" << none;
        // An empty gross of level 3 is reported under that level's name, Nagyker, the third in the
        // context, and the focus goes to the first net price.
        QTest::newRow("a level's gross")
            << "Áru" << false << QStringList{"BRUTTO3", "MEE"} << "Nem töltötte ki a  nettó (Nagyker) mezőt."
            << int(ProductField::NetPrice1);
        QTest::newRow("the unit last")
            << "Áru" << false << QStringList{"MEE"} << "Nem töltötte ki a  mennyiségi egység mezőt."
            << int(ProductField::Unit);
    }
    void theChecksRunInTheirOrder() {
        QFETCH(QString, name);
        QFETCH(bool, service);
        QFETCH(QStringList, emptied);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ProductRecord r = newProduct("", name);
        r.set("SZOLGALTATAS", service ? 1 : 0);
        // An invalid QVariant stands for an emptied field. These two are emptied in every row
        // because they are filled with 0 instead of being refused.
        r.set("ACSOP2", QVariant());
        r.set("ELSZAMOLOAR", QVariant());
        for (const QString& column : emptied)
            r.set(column, QVariant());
        ScriptedDialogs dialogs;
        // An empty expected message means that the record is accepted and no window may appear.
        if (!message.isEmpty())
            dialogs.expect(DialogKind::Warning, QString());
        // Validate also changes the record it checks. The "name first" row is refused at the first
        // check and still has its groups and settlement price set to 0, so that filling does not
        // depend on the checks passing.
        const ProductCheck check = ProductStore::Validate(r, levels);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(check.ok, message.isEmpty());
        QCOMPARE(int(check.focus), focus);
        if (!message.isEmpty())
            QCOMPARE(dialogs.last().text, message);
        else
            QCOMPARE(r.value("MINMENNYISEG").toInt(), 0);
        // Whatever the outcome, empty groups and the settlement price become 0.
        QCOMPARE(r.value("ACSOP2"), QVariant(0));
        QCOMPARE(r.value("ELSZAMOLOAR"), QVariant(0));
    }

    void aVatChangeOfAProductOnACashRegisterSumAsks() {
        const int id = saveNew("P1", "Pénztári");
        // This row ties the product to a cash register sum, which is what makes a VAT change worth
        // a question.
        fx->insert("penztargep_tetelgyujto", {{"megnevezes", "Gyűjtő 1"}, {"arukod", id}});
        ProductRecord r = load(id);
        r.set("AFAKOD", "5");
        ScriptedDialogs dialogs;
        // The answer No turns the question into a refusal, with the focus on the VAT rate.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        ProductStore::CheckContext changed = levels;
        // The caller tells Validate that the rate was changed; the shared context says it was not.
        changed.vatChanged = true;
        const ProductCheck check = ProductStore::Validate(r, changed);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!check.ok);
        QCOMPARE(check.focus, ProductField::VatRate);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral(
                     "Figyelem! Forgalmi gyűjtőhöz kapcsolat szolgáltatás ÁFA kulcsát módosította.\r\n"
                     "A program eltérő ÁFA kulcs beállítás esetén a forgalmi gyűjtőhöz kiválasztott ÁFA "
                     "kulcsot alkalmazza.\r\nBiztosan folytatja?"));
        // The earlier No is not remembered: the same check asks again, and Yes lets it pass.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QVERIFY(ProductStore::Validate(r, changed).ok);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // For a posted product with components the loaded kind decides, for any other the module
    // chosen in the editor. Without components KESZTERMEK and AUTOGYART are 0 in the rows here,
    // whatever was loaded.
    void theKindFollowsComponentsAndPostings_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("loaded"); // kind read at loading: goods, recipe, manufactured
        QTest::addColumn<QString>("chosen"); // module chosen for the components: none, recipe, manufactured
        QTest::addColumn<bool>("components");
        QTest::addColumn<QString>("expected"); // SZOLGALTATAS, KESZTERMEK, AUTOGYART
        QTest::newRow("new with a recipe") << false << false << "goods"
                                           << "recipe" << true << "1 1 0";
        QTest::newRow("new, manufactured") << false << false << "goods"
                                           << "manufactured" << true << "0 0 1";
        QTest::newRow("new without components") << false << false << "goods"
                                                << "recipe" << false << "1 0 0";
        QTest::newRow("posted manufactured keeps its kind") << true << true << "manufactured"
                                                            << "manufactured" << true << "0 0 1";
        QTest::newRow("posted recipe keeps its kind") << true << true << "recipe"
                                                      << "recipe" << true << "1 1 0";
        // Goods that already have postings cannot turn into a service, so components added to them
        // make them manufactured: 0 0 1.
        QTest::newRow("posted goods become manufactured") << true << true << "goods"
                                                          << "none" << true << "0 0 1";
        // Losing its components takes the finished-product flag away even from a posted recipe;
        // the service flag stays, giving 1 0 0.
        QTest::newRow("posted without components") << true << true << "recipe"
                                                   << "recipe" << false << "1 0 0";
        // Loaded as manufactured but without postings, the product may still change its kind, so
        // the chosen recipe wins.
        QTest::newRow("not posted follows the choice") << true << false << "manufactured"
                                                       << "recipe" << true << "1 1 0";
    }
    void theKindFollowsComponentsAndPostings() {
        QFETCH(bool, existing);
        QFETCH(bool, posted);
        QFETCH(QString, loaded);
        QFETCH(QString, chosen);
        QFETCH(bool, components);
        QFETCH(QString, expected);
        ProductRecord r = newProduct("", "Termék");
        // A nonzero id is enough to mark the product as existing. No row stands behind it, and
        // whether it has postings is passed in separately.
        r.id = existing ? 1 : 0;
        // The loaded flags keep the kind as it was read, apart from the columns that the user's
        // choice overwrites; goods means that both are false.
        r.loadedRecipe = loaded == "recipe";
        r.loadedAutoProduction = loaded == "manufactured";
        // The module choice sets the flags as the component tab does.
        r.set("SZOLGALTATAS", chosen == "recipe" ? 1 : 0);
        r.set("AUTOGYART", chosen == "manufactured" ? 1 : 0);
        if (components)
            r.components << ProductComponent{2, "C", "Összetevő", 1, 1, "db"};
        ProductStore::DecideKind(r, posted);
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(r.value("SZOLGALTATAS").toInt())
                     .arg(r.value("KESZTERMEK").toInt())
                     .arg(r.value("AUTOGYART").toInt()),
                 expected);
    }

    void packagingRowsAreWrittenBackUnchanged() {
        const int id = saveNew("CS1", "Csomagolt");
        fx->insert("csomanyagok", {{"kod", 9007}, {"megnevezes", "Doboz"}});
        // The packaging row is written straight into the table, so Save can keep it only by having
        // loaded it into the record.
        fx->insert("arucsom",
                   {{"arukod", id}, {"csomtipus", 1}, {"csomkod", 9007}, {"mennyiseg", 2.5}, {"dij", 30.0}});
        // The helper count returns the first value of any query, here the key of the packaging
        // row.
        const int before = fx->count("SELECT kod FROM arucsom WHERE arukod = ?", {id});
        ProductRecord r = load(id);
        QCOMPARE(r.packaging.size(), 1);
        r.name = "Csomagolt 2";
        QVERIFY(ProductStore::Save(r).ok);
        QCOMPARE(fx->rows("SELECT csomtipus, csomkod, mennyiseg, dij FROM arucsom WHERE arukod = ?", {id}),
                 QStringList{"1 | 9007 | 2.5 | 30"});
        // The key differs after the save, so the rows are deleted and inserted anew. Nothing may
        // hold on to arucsom.kod across a save of the product.
        QVERIFY(fx->count("SELECT kod FROM arucsom WHERE arukod = ?", {id}) != before);
    }
};

CV_TEST_MAIN(TestProductStore)
#include "test_productstore.moc"
