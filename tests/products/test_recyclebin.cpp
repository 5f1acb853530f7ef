// SPDX-License-Identifier: LicenseRef-Corvantis
// Deleting a product: a used product or a component moves into the recycle bin and leaves the
// recipes, any other is deleted with everything of its own; stock, an open order document, a
// missing right or a change made meanwhile refuse it; the move, the delete and the restore are all
// or nothing.
#include "ProductsFixture.h"

#include "common/SessionState.h"
#include "products/list/RecycleBin.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Runs DeleteProduct and RestoreProduct against a real database and checks the outcome, the dialog
// texts, the rows left in the tables and the events raised. One fixture serves the whole run and
// is emptied before each test, so a test sees only the rows it inserts itself. A typical test
// creates products, scripts the expected dialogs in the order they must appear, makes the call,
// then compares where the product's rows ended up. Dialogs have to be scripted before the call,
// because the answers are taken while it runs.
class TestRecycleBin : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // Code and name are read from the tables at call time, so the product must still be live in
    // aru1 and aru3. The stock is whatever the test passes; it is not computed from ledger rows,
    // which lets a test have movements and zero stock together.
    ProductToDelete target(int id, double stock = 0) {
        return {id, fx->scalar("SELECT arukod FROM aru1 WHERE kod = ?", {id}).toString(),
                fx->scalar("SELECT megnevezes FROM aru3 WHERE kod = ?", {id}).toString(), stock};
    }
    // Condenses a product's whereabouts into one string: the hely flag, then its row counts in
    // aru2, aru3, aru2p and aru3p. A live product gives "A 1 1 0 0" and one in the bin "B 0 0 1
    // 1", so a half-done move or a duplicated row shows up in a single comparison.
    QString place(int id) {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(fx->scalar("SELECT hely FROM aru1 WHERE kod = ?", {id}).toString())
            .arg(fx->count("SELECT count(*) FROM aru2 WHERE kod = ?", {id}))
            .arg(fx->count("SELECT count(*) FROM aru3 WHERE kod = ?", {id}))
            .arg(fx->count("SELECT count(*) FROM aru2p WHERE kod = ?", {id}))
            .arg(fx->count("SELECT count(*) FROM aru3p WHERE kod = ?", {id}));
    }
    // Answer to DeleteProduct's check that the product is still in the list; the refusal tests
    // swap in other callbacks.
    const std::function<bool()> listed = [] { return true; };

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // Three quantity decimals are set before every test because the stock tests depend on them:
    // 0.0006 rounds to 0.001 and counts as stock, 0.0004 rounds to 0.
    void init() {
        fx->clearProducts();
        Session().QuantityDecimals = 3;
    }

    void aComponentMovesToTheBinAndComesBack() {
        const int part =
            fx->product("CSAVAR", "Csavar", {{"netto1", 12.5}, {"valutakod1", 2}, {"vnetto1", 0.05}});
        // Gives a column that the product() call left out a value, so the restore check also
        // covers it.
        fx->db().exec("UPDATE aru3 SET megnevezes1 = 'Screw' WHERE kod = ?", {part});
        const int shelf = fx->product("POLC", "Polc", {{"autogyart", 1}});
        // This recipe row is what makes the screw a component, so it brings up the extra question
        // and leads to a move instead of a delete.
        fx->insert("alkatreszek", {{"kesztermekkod", shelf}, {"alkatreszkod", part}, {"mennyiseg", 8.0}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(DeleteProduct(target(part), listed), DeleteOutcome::Moved);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The first question names the finished products that would lose the component, here only
        // Polc, with a carriage return after the name.
        QCOMPARE(
            dialogs.shown()[0].text,
            QStringLiteral("A kiválasztott termék más termékek összetevőjeként szerepel.\r\nHa folytatja a "
                           "műveletet, akkor ez a termék minden késztermék összetevőlistájáról lekerül!\r\n"
                           "Biztosan folytatja?\r\n\r\nPolc\r"));
        QCOMPARE(dialogs.shown()[1].text,
                 QStringLiteral("Biztos benne, hogy a lomtárba helyezi a következő terméket: Csavar?"));
        QCOMPARE(place(part), QStringLiteral("B 0 0 1 1"));
        // The recipe row goes at the move itself, not at some later purge.
        QCOMPARE(fx->count("SELECT count(*) FROM alkatreszek"), 0);
        QCOMPARE(fx->events, QStringList{"12030|CSAVAR|"});

        QCOMPARE(RestoreProduct(part, "CSAVAR"), RestoreOutcome::Restored);
        QCOMPARE(place(part), QStringLiteral("A 1 1 0 0"));
        // Every column comes back, and the version counted both moves.
        QCOMPARE(
            fx->rows("SELECT a2.netto1, a2.valutakod1, a2.vnetto1, a3.megnevezes1, a1.buildno FROM aru2 a2 "
                     "JOIN aru3 a3 ON a3.kod = a2.kod JOIN aru1 a1 ON a1.kod = a2.kod WHERE a2.kod = ?",
                     {part}),
            QStringList{"12.5 | 2 | 0.05 | Screw | 2"});
        QCOMPARE(fx->events.last(), QStringLiteral("12046|CSAVAR|"));
        // The recipe does not get it back.
        QCOMPARE(fx->count("SELECT count(*) FROM alkatreszek"), 0);
    }

    // The product has a recipe of its own but stands in nobody else's. Only being the alkatreszkod
    // side of a row makes it a component, so there is one question and a real delete.
    void anUnusedProductGoesWithEverythingOfItsOwn() {
        const int part = fx->product("ALK", "Alkatrész");
        const int id = fx->product("KESZ", "Kész termék", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", id}, {"alkatreszkod", part}, {"mennyiseg", 1.0}});
        fx->insert("arlista", {{"kod", 1}, {"nev", "Lista"}, {"valutakod", 1}});
        fx->insert("aruarlista", {{"arukod", id}, {"arlistakod", 1}, {"egysegar", 5.0}});
        fx->insert("arucsom", {{"arukod", id}, {"csomtipus", 1}, {"csomkod", 1}, {"mennyiseg", 1.0}});
        fx->insert("hiperlinkek",
                   {{"tipus", "Termek"}, {"azonosito", QString::number(id)}, {"hiperlink", "x"}});
        fx->insert("egyedi_engedmenyek", {{"idoponttol", "2026-01-01"},
                                          {"idopontig", "2026-12-31"},
                                          {"arukod", id},
                                          {"focsoport", 0},
                                          {"csoportkod", 0},
                                          {"csoport", 0},
                                          {"ugyfelkod", 0}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(DeleteProduct(target(id), listed), DeleteOutcome::Deleted);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Biztos benne, hogy törli a következő terméket: Kész termék?"));
        QCOMPARE(fx->count("SELECT count(*) FROM aru1 WHERE kod = ?", {id}), 0);
        // The counts have no product filter: each table must end up completely empty, which holds
        // because only this product's rows were put there.
        for (const char* table :
             {"alkatreszek", "aruarlista", "arucsom", "hiperlinkek", "egyedi_engedmenyek"})
            QVERIFY2(fx->count(QStringLiteral("SELECT count(*) FROM %1").arg(table)) == 0, table);
        // Deleting the finished product removes the recipe row but must not touch the component it
        // pointed to.
        QCOMPARE(place(part), QStringLiteral("A 1 1 0 0"));
        QCOMPARE(fx->events, QStringList{"12030|KESZ|"});
    }

    // The kind column selects the setup branch in refusals(); message is the exact text of the
    // last dialog.
    void refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock") << "stock"
                               << "A termékből még van raktáron, ezért nem helyezhető lomtárba!";
        QTest::newRow("no right") << "right"
                                  << "A kiválasztott művelethez nincs engedélye. További információért, "
                                     "kérem lépjen kapcsolatba a rendszergazdával!";
        QTest::newRow("open offer before the component question")
            << "offer"
            << "A kiválasztott termék szerepel nyitott megrendelés modulos bizonylaton, ezért nem törölhető!";
        QTest::newRow("changed meanwhile")
            << "changed"
            << "A termék lomtárba helyezése nem végrehajtható.\r\nFrissítse a listát és "
               "próbálja megismételni a műveletet!";
        QTest::newRow("gone from the list") << "gone"
                                            << "A kiválasztott termék ki lett törölve !";
    }
    // The product is a component in every row, so without the obstacle it would be moved to the
    // bin. Each kind adds one obstacle, and all must leave the product, its recipe row and the
    // event list untouched.
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const int id = fx->product("R1", "Reszelő");
        const int other = fx->product("R2", "Doboz", {{"autogyart", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", other}, {"alkatreszkod", id}, {"mennyiseg", 1.0}});
        double stock = 0;
        std::function<bool()> stillListed = listed;
        ScriptedDialogs dialogs;
        if (kind == "stock") {
            stock = 0.0006;
        } else if (kind == "right") {
            fx->denied << "ARU_TORLES";
        } else if (kind == "offer") {
            fx->insert("arajanlat", {{"kod", 41},
                                     {"azonosito", "A-41"},
                                     {"evszam", 2026},
                                     {"netto", 10.0},
                                     {"brutto", 12.7},
                                     {"valutakod", 1},
                                     {"szallitokod", 1},
                                     {"rontott", 0}});
            // The ledger row points to the offer through bizonylatszam "41", matching kod 41
            // above. No confirmation is scripted for this kind, so the refusal has to come before
            // the component question.
            fx->ledger("J", id, 1, 10, {{"bizonylatszam", "41"}});
        } else {
            // Both questions are answered yes, so these two kinds are refused only after the user
            // has agreed.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            // The callback raises buildno while DeleteProduct is running, imitating another user's
            // edit, and still reports the product as listed. The refusal therefore has to come
            // from the version check.
            if (kind == "changed")
                stillListed = [&] { return fx->db().exec("UPDATE aru1 SET buildno = buildno + 1"), true; };
            else
                stillListed = [] { return false; };
        }
        // Queued after the branches because the script is ordered: any confirmations come first
        // and the warning closes the sequence.
        dialogs.expect(DialogKind::Warning, QString());
        QCOMPARE(DeleteProduct(target(id, stock), stillListed), DeleteOutcome::Refused);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, message);
        QCOMPARE(place(id), QStringLiteral("A 1 1 0 0"));
        QCOMPARE(fx->count("SELECT count(*) FROM alkatreszek"), 1);
        QVERIFY(fx->events.isEmpty());
    }

    void aStockThatRoundsToZeroIsNoStock() {
        const int id = fx->product("Z1", "Szög");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(DeleteProduct(target(id, 0.0004), listed), DeleteOutcome::Deleted);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // No to the component question ends the call at once: neither the second question nor a
    // warning is scripted, and the outcome is Cancelled, not Refused.
    void answeringNoChangesNothing() {
        const int id = fx->product("N1", "Anyacsavar");
        const int other = fx->product("N2", "Készlet", {{"autogyart", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", other}, {"alkatreszkod", id}, {"mennyiseg", 1.0}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        QCOMPARE(DeleteProduct(target(id), listed), DeleteOutcome::Cancelled);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(place(id), QStringLiteral("A 1 1 0 0"));
        QCOMPARE(fx->count("SELECT count(*) FROM alkatreszek"), 1);
    }

    void aLongNameIsCutInTheQuestion() {
        // The name is 51 characters long, one over the limit. The closing Y differs from the rest,
        // so a cut one character too late would be visible.
        const QString name = QString(50, QLatin1Char('x')) + QStringLiteral("Y");
        const int id = fx->product("L1", name);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        DeleteProduct(target(id), listed);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("Biztos benne, hogy törli a következő terméket: %1...?").arg(QString(50, 'x')));
    }

    void aFailedMoveLeavesTheProductWhereItWas() {
        const int id = fx->product("H1", "HIBA");
        // The ledger row makes the product used, so it is moved, not deleted. It is in no recipe,
        // hence a single confirmation, and target() still passes zero stock, so the stock check
        // does not stop it.
        fx->ledger("S", id, 1, 10);
        // Makes the database reject this product's row in aru3p, so the move fails partway.
        fx->db().exec("ALTER TABLE aru3p ADD CONSTRAINT cv_teszt_hiba CHECK (megnevezes <> 'HIBA')");
        // A failing QCOMPARE returns from the test early; the scope guard still drops the
        // constraint, which would otherwise stay in the table for later tests.
        const test::Finally dropped(
            [this] { fx->db().exec("ALTER TABLE aru3p DROP CONSTRAINT cv_teszt_hiba"); });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QString());
        QCOMPARE(DeleteProduct(target(id), listed), DeleteOutcome::Refused);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A termék lomtárba helyezése nem végrehajtható.\r\nFrissítse a "
                                "listát és próbálja megismételni a műveletet!"));
        QCOMPARE(place(id), QStringLiteral("A 1 1 0 0"));
        // A new product starts at version 0 and a move raises it, so 0 here shows that the version
        // change was rolled back along with the rows.
        QCOMPARE(fx->count("SELECT buildno FROM aru1 WHERE kod = ?", {id}), 0);
    }

    void aProductRestoredElsewhereIsReported() {
        const int id = fx->recycled("V1", "Visszahozott");
        QCOMPARE(RestoreProduct(id, "V1"), RestoreOutcome::Restored);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        // The second call stands for a user whose bin list is out of date. It must warn and add no
        // second set of rows.
        QCOMPARE(RestoreProduct(id, "V1"), RestoreOutcome::AlreadyRestored);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("A kiválasztott terméket már helyreállították !"));
        QCOMPARE(place(id), QStringLiteral("A 1 1 0 0"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output is included here, after the full
// class definition it needs.
CV_TEST_MAIN(TestRecycleBin)
#include "test_recyclebin.moc"
