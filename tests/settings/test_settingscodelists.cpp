// SPDX-License-Identifier: LicenseRef-Corvantis
// The code lists of the settings window against a company schema: the delete rules as a table
// (fixture -> the refusal the user reads, or the deletion with its event), the editor's checks as a
// table, a warehouse's rename carried into the item rows in one transaction, the translations a new
// group gets, and the page: a stale row opens no editor, the postal-code grid starts the quick search.
#include "SettingsFixture.h"
#include "common/DataGrid.h"
#include "common/SqlDataSet.h"
#include "settings/codelists/CodeListDelete.h"
#include "settings/codelists/CodeListEditor.h"
#include "settings/codelists/TIrszamEditForm.h"
#include "settings/codelists/TProgramModositas.h"
#include "settings/codelists/TSTorzs.h"
#include "settings/codelists/TSValuta.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

// Runs the code-list logic of the settings window against a real company schema, partly by calling
// the delete and save functions directly and partly by driving the window through its buttons. Qt
// Test calls the private slots in order, pairs a slot with the _data slot of the same name, and
// runs init before each data row too, so a case starts from the same small set of rows. Dialogs
// are scripted before the action that raises them, and the script is checked for completion before
// the texts are compared. Direct calls log into the events list of this class, while the tests
// that go through the window read the fixture's own Events. Lambdas given to the fixture or to a
// dialog run while the window is open and pass their findings out through local variables.
class TestSettingsCodeLists : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;
    // Filled by the callback that context() installs and emptied by init, so the indexes used in
    // the tests count from the first event of the current case.
    QList<test::LoggedEvent> events;

    // Stands in for what the window would supply to the delete and save functions. The group comes
    // from the page key, which is how one table can serve several pages: UCSOPHELY3 ends up
    // working on csoport 3. Warehouse 1 is the default here, and the warehouse cases rely on that
    // number. The callback captures this, so a context must not outlive the test object.
    CodeListContext context(const QString& pageKey) {
        CodeListContext c{fx->db(), pageKey, GroupOfPageKey(pageKey)};
        c.defaultWarehouse = 1;
        // The callback receives the document before the remark, but LoggedEvent is built with the
        // remark before the document. Both are QString, so swapping them would still compile and
        // would show up just as wrong texts in the event checks.
        c.logEvent = [this](int id, const QString& document, const QString& remark) {
            events.append({id, remark, document});
        };
        return c;
    }
    // Takes a whole script: the fixtures pass several statements in one string, separated by
    // semicolons.
    void exec(const QString& sql) { fx->db().exec(sql); }
    // What a grid shows: its column titles, then each row's cells, joined by " | ".
    static QStringList shown(const DataGrid* grid) {
        // Reading through the model gives the display text, so formatting such as Igen/Nem or a
        // language name in place of a number is part of what gets compared.
        const QAbstractItemModel* m = grid->model();
        QStringList titles;
        for (int c = 0; c < m->columnCount(); ++c)
            titles << m->headerData(c, Qt::Horizontal).toString();
        // The first entry is the title line, so an empty grid still returns one string and row r
        // of the grid stands at index r + 1.
        QStringList out{titles.join(QStringLiteral(" | "))};
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(r, c)).toString();
            // An empty cell still gets its separator: a row whose last cell is empty ends in " |
            // ", and the expected strings have to keep that trailing blank.
            out << cells.join(QStringLiteral(" | "));
        }
        return out;
    }

private slots:
    // The schema is set up once for the whole class; what differs between cases is handled by
    // init.
    void initTestCase() { fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_torzsek_2026")); }
    // Destroys the fixture while the application object still exists, and not later with the test
    // object's members.
    void cleanupTestCase() { fx.reset(); }
    // Runs before each test and before each data row. Reset comes first, because the script below
    // builds on the state it leaves.
    void init() {
        fx->Reset();
        events.clear();
        // Clears the lists the cases count in and puts in the shared rows: warehouses 1 and 2,
        // both visible since aktiv 0 means not hidden, and a single payment mode with code 1.
        // Several cases need exactly this, such as the refusal to delete the last payment mode.
        // The teszt_tiltott constraint is dropped with IF EXISTS because it is normally absent and
        // is left over just when the test that adds it did not get to its cleanup.
        exec(QStringLiteral(
            "DELETE FROM reszleg; DELETE FROM konyv2; DELETE FROM arlista; DELETE FROM aruarlista;"
            " ALTER TABLE ucsop DROP CONSTRAINT IF EXISTS teszt_tiltott;"
            " DELETE FROM irszam; DELETE FROM ucsop; DELETE FROM rakkesz; DELETE FROM rakkeszm; DELETE FROM "
            "aamrcsop;"
            " INSERT INTO raktar (kod, megnevezes, aktiv) VALUES (1, 'Fő', 0), (2, 'Külső', 0);"
            " INSERT INTO fizmod (kod, szoveg1, esed) VALUES (1, 'Készpénz', 0)"));
    }

    // Each row fills either question or warning, and the empty one decides the outcome: an empty
    // warning means the row is deleted, a filled one means it is refused. The count query in left
    // must drop by exactly one on deletion, so it has to be chosen to see the row that goes.
    void deleteRules_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fixture");
        // A QVariant, since some lists are keyed by number (7) and others by text ("EXW", "9403").
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("warning");
        // 0 stands for no event expected. That covers the refusals and also the lists whose
        // deletion is not logged, such as price lists and delivery terms.
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("left");
        // The konyv2 row with reszlegszam 7 is the booking that blocks department 7.
        QTest::newRow("booked department")
            << "RESZLEGSZAMHELY"
            << "INSERT INTO reszleg (reszkod, resznev) VALUES (7, 'Bolt');"
               " INSERT INTO konyv2 (arumegnevezes, sorszam, reszlegszam) VALUES ('x', 1, 7)"
            << QVariant(7) << QString() << "A részlegszámot nem lehet törölni mert könyvelés történt vele!"
            << 0 << "SELECT count(*) FROM reszleg";
        // The same department without the booking: the count goes from 1 to 0 and event 12041 is
        // logged.
        QTest::newRow("free department")
            << "RESZLEGSZAMHELY"
            << "INSERT INTO reszleg (reszkod, resznev) VALUES (7, 'Bolt')" << QVariant(7)
            << "Biztosan törölni kívánja?" << QString() << 12041 << "SELECT count(*) FROM reszleg";
        // Needs no fixture, because init leaves a single payment mode and key 1 is that row.
        QTest::newRow("only payment mode")
            << "FIZMODHELY" << QString() << QVariant(1) << QString()
            << "Az utolsó fizetési módot nem törölheti!" << 0 << "SELECT count(*) FROM fizmod";
        // A 'B' movement with cel 2 counts as a booking on warehouse 2, so the deletion is refused
        // before any question is asked.
        QTest::newRow("warehouse with a receipt")
            << "RAKTARHELY"
            << "INSERT INTO konyv (afakod, mozgaskod, cel, forras) VALUES ('27', 'B', 2, 0)" << QVariant(2)
            << QString() << "A raktár nem törölhető, mert történt rá könyvelés!" << 0
            << "SELECT count(*) FROM raktar";
        // Warehouse 2 again stands in cel, but of a 'K' movement with forras 1, and that does not
        // block the deletion. Together with the receipt case this shows that a matching code in
        // cel is not enough; the kind of movement decides.
        QTest::newRow("warehouse that only sent a transfer elsewhere")
            << "RAKTARHELY"
            << "INSERT INTO konyv (afakod, mozgaskod, cel, forras) VALUES ('27', 'K', 2, 1)" << QVariant(2)
            << "Biztosan törölni kívánja?" << QString() << 12089 << "SELECT count(*) FROM raktar";
        // Warehouse 1 has no bookings here; it is refused purely because context() names it as the
        // default.
        QTest::newRow("default warehouse")
            << "RAKTARHELY" << QString() << QVariant(1) << QString()
            << "Az alapértelmezett raktárat nem törölheti" << 0 << "SELECT count(*) FROM raktar";
        // Three of the four products carry acsop2 = 5 and the fourth carries 1, so the question
        // has to say 3. The count query looks at code 5 in both groups: it goes from 2 to 1, which
        // would fail if the row of csoport 1 were deleted along with that of csoport 2.
        QTest::newRow("product group of three products")
            << "ACSOPHELY2"
            << "INSERT INTO arucsop (csoport, kod, megnevezes) VALUES (2, 5, 'Szerszám'), (1, 5, 'Más');"
               " INSERT INTO aru2 (kod, afakod, acsop2) VALUES (1, '27', 5), (2, '27', 5), (3, '27', 5), (4, "
               "'27', 1)"
            << QVariant(5)
            << "Ezt az árucsoportot 3 termék besorolásához használja.\r\nBiztosan törölni kívánja?"
            << QString() << 12033 << "SELECT count(*) FROM arucsop WHERE kod = 5";
        // Code 4 exists twice in aamrcsop, as tipus 0 and as tipus 1. The offer's csopkod 4 refers
        // to the tipus 0 row, so deleting from the offer page is refused and both rows stay.
        QTest::newRow("offer group of an offer")
            << "ARAJANLATCSOPHELY"
            << "INSERT INTO aamrcsop (tipus, kod, megnevezes) VALUES (0, 4, 'Nagy'), (1, 4, "
               "'Visszaigazolás');"
               " INSERT INTO arajanlat (kod, azonosito, evszam, netto, brutto, valutakod, szallitokod, "
               "csopkod)"
               " VALUES (1, 'A1', 2026, 0, 0, 1, 1, 4)"
            << QVariant(4) << QString() << "Ez a csoport nem törölhető, mert már használatban van!" << 0
            << "SELECT count(*) FROM aamrcsop";
        // The fixture is the same as in the previous case, but the page works on tipus 1. The
        // offer that uses code 4 must not block it: the count goes from 2 to 1 and the event is
        // logged with document "4".
        QTest::newRow("confirmation group of the same code as a used offer group")
            << "VMEGRENDCSOPHELY"
            << "INSERT INTO aamrcsop (tipus, kod, megnevezes) VALUES (0, 4, 'Nagy'), (1, 4, "
               "'Visszaigazolás');"
               " INSERT INTO arajanlat (kod, azonosito, evszam, netto, brutto, valutakod, szallitokod, "
               "csopkod)"
               " VALUES (1, 'A1', 2026, 0, 0, 1, 1, 4)"
            << QVariant(4) << "Biztosan törölni kívánja?" << QString() << 12055
            << "SELECT count(*) FROM aamrcsop";
        // A price list in use by a customer may still be deleted, but the question says so first.
        // The count is taken on aruarlista and not on arlista, which proves that the list's prices
        // go with it: the single price row disappears.
        QTest::newRow("price list of a customer")
            << "ARLISTAHELY"
            << "INSERT INTO arlista (kod, nev, valutakod) VALUES (3, 'Nagyker', 1);"
               " INSERT INTO aruarlista (arukod, arlistakod, egysegar) VALUES (1, 3, 10);"
               " INSERT INTO ugyfel1 (kod, nev) VALUES (1, 'Vevő');"
               " INSERT INTO ugyfel2 (kod, hasznalandoar) VALUES (1, 13)"
            << QVariant(3) << "Ez az árlista már ügyfélhez lett rendelve!\r\nBiztosan törölni kívánja?"
            << QString() << 0 << "SELECT count(*) FROM aruarlista";
        // intrastat_szallmod and kimeno are not cleared by init's script, so the fixture empties
        // them itself. The refusal names the place of the reference in parentheses, here the
        // invoices.
        QTest::newRow("transport mode of an invoice")
            << "INTRASTATSZALLMOD"
            << "DELETE FROM intrastat_szallmod; INSERT INTO intrastat_szallmod (kod, leiras) VALUES (3, "
               "'Vasút');"
               " DELETE FROM kimeno; INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, valutakod, "
               "is_szallmod) VALUES ('1/2026', 2026, 1, 1, 3)"
            << QVariant(3) << QString()
            << "Ezt a tételt nem lehet törölni, mert hivatkozás történik rá: (Számlák)" << 0
            << "SELECT count(*) FROM intrastat_szallmod";
        // The key is text here. Nothing refers to EXW, so the plain question appears and no event
        // is expected.
        QTest::newRow("free delivery term") << "INTRASTATSZALLFELT"
                                            << "DELETE FROM intrastat_szallfelt; INSERT INTO "
                                               "intrastat_szallfelt (kod, leiras) VALUES ('EXW', "
                                               "'Gyárban')"
                                            << QVariant("EXW") << "Biztosan törölni kívánja?" << QString()
                                            << 0 << "SELECT count(*) FROM intrastat_szallfelt";
        // Uses the same sentence as the transport mode but names the product master, since the
        // reference is in aru1.knkod. Product 901 is deleted first so that the insert cannot meet
        // an existing row.
        QTest::newRow("nomenclature code of a product")
            << "NOMENKLATURA"
            << "DELETE FROM nomenklatura; INSERT INTO nomenklatura (kod, megnevezes) VALUES ('9403', "
               "'Bútor');"
               " DELETE FROM aru1 WHERE kod = 901; INSERT INTO aru1 (kod, arukod, knkod) VALUES (901, 'A1', "
               "'9403')"
            << QVariant("9403") << QString()
            << "Ezt a tételt nem lehet törölni, mert hivatkozás történik rá: (Árutörzs)" << 0
            << "SELECT count(*) FROM nomenklatura";
    }
    // A refusal shows its sentence and keeps the row; a deletion asks, deletes what goes with the row
    // and records its event with the row's code.
    void deleteRules() {
        QFETCH(QString, page);
        QFETCH(QString, fixture);
        QFETCH(QVariant, key);
        QFETCH(QString, question);
        QFETCH(QString, warning);
        QFETCH(int, event);
        QFETCH(QString, left);
        // Rows without a fixture live on init's data alone.
        if (!fixture.isEmpty())
            exec(fixture);
        // Has to follow the fixture, otherwise the inserted rows would be missing from the
        // starting count and the check for one row less would be off.
        const int before = fx->Count(left);
        ScriptedDialogs dialogs;
        // Here the kind of dialog and the answer are scripted; the sentence itself is compared
        // after the call.
        if (!question.isEmpty())
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        else
            dialogs.expect(DialogKind::Warning, QString());
        CodeListContext c = context(page);
        const bool deleted = DeleteCodeListRow(*FindCodeList(page), c, key);
        // Comes before last(), so that a dialog that never appeared is reported as such and not as
        // a text mismatch.
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, question.isEmpty() ? warning : question);
        QCOMPARE(deleted, warning.isEmpty());
        // Exactly one less, not merely fewer: a delete that took a row of another group or type
        // with it would fail here.
        QCOMPARE(fx->Count(left), warning.isEmpty() ? before - 1 : before);
        // A logged deletion produces a single event whose document is the key as text, for
        // instance 5 becomes "5". In the other branch nothing may have been logged.
        if (event) {
            QCOMPARE(events.size(), 1);
            QCOMPARE(events[0].id, event);
            QCOMPARE(events[0].document, key.toString());
        } else {
            QVERIFY(events.isEmpty());
        }
    }

    // The products keep the code of a deleted group; only the group row of the page's number goes.
    void productGroupDeleteKeepsTheProducts() {
        // Two groups share code 5 and differ in csoport. The page ACSOPHELY2 must touch the one
        // with csoport 2, while the product stays assigned to code 5.
        exec(QStringLiteral(
            "INSERT INTO arucsop (csoport, kod, megnevezes) VALUES (2, 5, 'Szerszám'), (1, 5, 'Más');"
            " INSERT INTO aru2 (kod, afakod, acsop2) VALUES (1, '27', 5)"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        CodeListContext c = context(QStringLiteral("ACSOPHELY2"));
        QVERIFY(DeleteCodeListRow(*FindCodeList(QStringLiteral("ACSOPHELY2")), c, 5));
        // csoport has to be part of the delete condition; with kod alone this count would be 0.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM arucsop WHERE kod = 5 AND csoport = 1")), 1);
        // The product's acsop2 is neither cleared nor the product removed, even though its group
        // no longer exists.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM aru2 WHERE acsop2 = 5")), 1);
    }

    // values holds just the columns a user would have filled in, and field is the column the
    // refusal must point to, which tells the editor where to put the focus. An empty warning means
    // the row has to be saved. The codes refer to the rows that editorChecks inserts, so the two
    // have to be changed together.
    void editorChecks_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("field");
        using M = QVariantMap;
        // IRSZAM is left out altogether, so a missing value must be treated like an empty one.
        QTest::newRow("empty postal code")
            << "IRSZAMHELY" << true << M{{"HELYSEG", "Pécs"}} << "Nem adta meg az irányítószámot!"
            << "IRSZAM";
        QTest::newRow("existing postal code")
            << "IRSZAMHELY" << true << M{{"IRSZAM", "7621"}, {"HELYSEG", "Pécs"}}
            << "Már létező irányítószámot adott meg!"
            << "IRSZAM";
        // The code is given as the text "0", the way it arrives from an edit field, and must still
        // be recognised as zero.
        QTest::newRow("warehouse 0") << "RAKTARHELY" << true << M{{"KOD", "0"}, {"MEGNEVEZES", "Új"}}
                                     << "Nem adhat meg 0-ás raktárkódot!"
                                     << "KOD";
        // Two blanks count as no name, so the check has to trim before testing for empty.
        QTest::newRow("warehouse without a name")
            << "RAKTARHELY" << true << M{{"KOD", "3"}, {"MEGNEVEZES", "  "}} << "Nem adott meg raktárnevet!"
            << "MEGNEVEZES";
        // Warehouse 2 has quantity 0 in rakkesz and kmennyiseg 0 in rakkeszm; just foglalt is 1.5.
        // That alone is enough to keep it from being hidden.
        QTest::newRow("hidden warehouse with stock")
            << "RAKTARHELY" << false << M{{"KOD", 2}, {"AKTIV", 1}}
            << "Az adott raktárban még van termékkészlet, ezért nem inaktiválható."
            << "AKTIV";
        // Warehouse 1 has no stock in the fixture, so the refusal can come from its being the
        // default and from nothing else.
        QTest::newRow("hidden default warehouse")
            << "RAKTARHELY" << false << M{{"KOD", 1}, {"AKTIV", 1}}
            << "Az alapértelmezett raktárat nem állíthatja rejtett állapotúra!"
            << "AKTIV";
        // A new warehouse may come in already hidden, so the code check must run for it as well;
        // the refusal points to KOD and not to AKTIV.
        QTest::newRow("hidden new warehouse, code taken")
            << "RAKTARHELY" << true << M{{"KOD", "3"}, {"MEGNEVEZES", "Másik"}, {"AKTIV", 1}}
            << "Már létező raktárkódot adott meg!"
            << "KOD";
        // The fixture holds (csoport 2, kod 5), which is a duplicate on this page.
        QTest::newRow("customer group 5 in group 2")
            << "UCSOPHELY2" << true << M{{"KOD", "5"}, {"MEGNEVEZES", "Új"}} << "Már létező kódot adott meg"
            << "KOD";
        // Code 6 exists in csoport 1 alone, so it is free in csoport 2: codes are unique within a
        // group, not across the table.
        QTest::newRow("customer group 6 in group 2 is free")
            << "UCSOPHELY2" << true << M{{"KOD", "6"}, {"MEGNEVEZES", "Új"}} << QString() << QString();
        // Code 4 is taken in tipus 1 but not in tipus 0, the type this page writes, so the save
        // goes through.
        QTest::newRow("offer group with a confirmation group's code")
            << "ARAJANLATCSOPHELY" << true << M{{"KOD", "4"}, {"MEGNEVEZES", "Új"}} << QString() << QString();
        // Code 3 is taken in tipus 0 itself, so it is refused.
        QTest::newRow("offer group with another offer group's code")
            << "ARAJANLATCSOPHELY" << true << M{{"KOD", "3"}, {"MEGNEVEZES", "Új"}}
            << "Már létező kódot adott meg"
            << "KOD";
        // The name is filled in so that the missing code is the one thing wrong.
        QTest::newRow("document group without a code")
            << "SZMEGRENDCSOPHELY" << true << M{{"MEGNEVEZES", "Új"}} << "Nem adott meg kódot!"
            << "KOD";
        // Zero days is a valid value, as init's own payment mode shows; the limit lies below zero.
        QTest::newRow("negative due days")
            << "FIZMODHELY" << true << M{{"KOD", "2"}, {"SZOVEG1", "Átutalás"}, {"ESED", -3}}
            << "Az esedékesség nem lehet negatív szám!"
            << "ESED";
        // Empty due days get a message of their own and must not be read as 0, which would be
        // accepted.
        QTest::newRow("no due days") << "FIZMODHELY" << true
                                     << M{{"KOD", "2"}, {"SZOVEG1", "Átutalás"}, {"ESED", ""}}
                                     << "Nem adott meg esedékességet!"
                                     << "ESED";
    }
    void editorChecks() {
        QFETCH(QString, page);
        QFETCH(bool, isNew);
        QFETCH(QVariantMap, values);
        QFETCH(QString, warning);
        QFETCH(QString, field);
        // One fixture for all rows: taken codes for the postal code, the warehouse and the two
        // kinds of groups, and the stock of warehouse 2. Each of the group tables gets one row
        // that collides with a test case and one of the same table that must not.
        exec(QStringLiteral(
            "INSERT INTO irszam VALUES ('7621', 'Pécs'); INSERT INTO raktar (kod, megnevezes) VALUES (3, "
            "'Harmadik');"
            " INSERT INTO ucsop (csoport, kod, megnevezes) VALUES (2, 5, 'Régi'), (1, 6, 'Régi');"
            " INSERT INTO aamrcsop (tipus, kod, megnevezes) VALUES (1, 4, 'Más'), (0, 3, 'Régi');"
            " INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (2, 1, 0);"
            " INSERT INTO rakkeszm (rakkod, arukod, foglalt, kmennyiseg) VALUES (2, 1, 1.5, 0)"));
        CodeListContext c = context(page);
        const CodeListDef& def = *FindCodeList(page);
        // A change loads the stored row by the key found in values, so those cases must name a
        // code that exists; the result is dereferenced without a check. The warehouse cases use 1
        // and 2 from init.
        CodeListEdit edit =
            isNew ? NewCodeListEdit(def, c) : *ModifyCodeListEdit(def, c, values.value(def.keyColumn));
        // Lays the case's values over the row. Columns that are not listed keep what was loaded,
        // so hiding warehouse 2 still carries its stored name through the name check.
        for (auto it = values.begin(); it != values.end(); ++it)
            edit.row.insert(it.key(), it.value());
        ScriptedDialogs dialogs;
        // The cases that must save script no dialog at all.
        if (!warning.isEmpty())
            dialogs.expect(DialogKind::Warning, QString());
        // Receives the column at fault next to the warning that the user sees.
        CodeListRefusal refusal;
        const CodeListSaveResult result = SaveCodeListRow(edit, c, &refusal);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (warning.isEmpty()) {
            QCOMPARE(int(result), int(CodeListSaveResult::Saved));
            // The remaining checks concern a refusal and have no meaning after a successful save.
            return;
        }
        QCOMPARE(int(result), int(CodeListSaveResult::Refused));
        QCOMPARE(dialogs.last().text, warning);
        QCOMPARE(refusal.column, field);
    }

    // The new name goes into the partner names of the warehouse's receipts and issues, nothing else;
    // the event remark shows the old and the new name.
    void renamedWarehouseRewritesTheItemNames() {
        // Five movements pin down which names follow the rename of warehouse 2. The 'B' row with
        // cel 2 gets the new celnev, giving 1; the 'A' and 'S' rows with forras 2 get the new
        // forrasnev, giving 2. The 'B' row of warehouse 1 is not concerned, and the 'K' row keeps
        // "Külső" in celnev, which is the 1 counted under the old name.
        exec(QStringLiteral("INSERT INTO konyv (afakod, mozgaskod, cel, celnev, forras, forrasnev) VALUES"
                            " ('27', 'B', 2, 'Külső', 0, ''), ('27', 'A', 1, 'Fő', 2, 'Külső'), ('27', 'S', "
                            "0, '', 2, 'Külső'),"
                            " ('27', 'B', 1, 'Fő', 0, ''), ('27', 'K', 2, 'Külső', 1, 'Fő')"));
        CodeListContext c = context(QStringLiteral("RAKTARHELY"));
        // Loading the stored row first matters: the old name in it is what the save can compare
        // with and what the event remark quotes.
        CodeListEdit edit = *ModifyCodeListEdit(*FindCodeList(QStringLiteral("RAKTARHELY")), c, 2);
        edit.row.insert(QStringLiteral("MEGNEVEZES"), QStringLiteral("Telep"));
        // Nothing is scripted, as a rename is saved without a question.
        ScriptedDialogs dialogs;
        QCOMPARE(int(SaveCodeListRow(edit, c)), int(CodeListSaveResult::Saved));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM konyv WHERE celnev = 'Telep'")), 1);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM konyv WHERE forrasnev = 'Telep'")), 2);
        // An issue row's target is a customer: its name stays.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM konyv WHERE celnev = 'Külső'")), 1);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].id, 12088);
        QCOMPARE(events[0].remark, QStringLiteral("Megnevezés: \"Külső\" -> \"Telep\""));
        QCOMPARE(events[0].document, QStringLiteral("2"));
    }

    // A new group's empty language columns take the current language's name; the event numbers the
    // document with the group.
    void newGroupFillsItsTranslations() {
        // The 3 at the end of the page key is the csoport the new row gets; the test never sets it
        // in the row.
        CodeListContext c = context(QStringLiteral("UCSOPHELY3"));
        CodeListEdit edit = NewCodeListEdit(*FindCodeList(QStringLiteral("UCSOPHELY3")), c);
        edit.row.insert(QStringLiteral("KOD"), 4);
        edit.row.insert(QStringLiteral("MEGNEVEZES"), QStringLiteral("Viszonteladó"));
        // One language is filled in on purpose: it must survive, while the empty columns take the
        // name from MEGNEVEZES.
        edit.row.insert(QStringLiteral("MEGNEVEZES2"), QStringLiteral("Reseller"));
        ScriptedDialogs dialogs;
        QCOMPARE(int(SaveCodeListRow(edit, c)), int(CodeListSaveResult::Saved));
        // Joining with || makes the result NULL if one of the columns is NULL, so a translation
        // left unset cannot slip through. The final 3 proves the group number was stored.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral(
                         "SELECT megnevezes2 || '/' || megnevezes3 || '/' || megnevezes6 || '/' || csoport"
                         " FROM ucsop WHERE kod = 4"))
                     .toString(),
                 QStringLiteral("Reseller/Viszonteladó/Viszonteladó/3"));
        QCOMPARE(events[0].id, 12004);
        // Group rows are logged as group/code, here csoport 3 and kod 4, because the code alone
        // would be ambiguous between the groups.
        QCOMPARE(events[0].document, QStringLiteral("3/4"));
        QCOMPARE(events[0].remark, QStringLiteral("Megnevezés: Viszonteladó"));
    }

    // A row another workstation deleted meanwhile opens no editor; the page's list shows the group of
    // its node.
    void staleRowOpensNoEditor() {
        // One row in each of two groups: the page of group 2 has to list just code 8.
        exec(QStringLiteral(
            "INSERT INTO ucsop (csoport, kod, megnevezes) VALUES (1, 1, 'Egyes'), (2, 8, 'Kettes')"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ADATOK_MAS2"));
        // Run opens the window and calls the lambda with it. A failing QVERIFY in there leaves the
        // lambda alone, not the test method, so the results that matter are checked again after
        // Run.
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("UCSOPHELY2")));
            QCOMPARE(form.pgTorzs->List().recordCount(), 1);
            QCOMPARE(form.pgTorzs->List().fieldValue(QStringLiteral("KOD")).toInt(), 8);
            // Happens after the page has loaded its list, so the grid still shows the row while
            // the table no longer has it.
            exec(QStringLiteral("DELETE FROM ucsop WHERE kod = 8"));
            // fcShapeBtn5 opens the current row for change. It has to read the row again from the
            // database, notice that it is gone and warn, without showing an editor.
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral(
                     "A szerkesztett adatok időközben megváltoztak, ezért nem lehetséges a rögzítés.\n\r"
                     "Frissítse a listát, majd ismételje meg a műveletet!"));
    }

    // A write the server refuses keeps the editor open with the row on screen; nothing is stored and
    // Cancel then closes it.
    void failedWriteKeepsTheEditorOpen() {
        // The refusal must come from the server and not from the editor's own checks, so the table
        // itself forbids one particular name. init has emptied ucsop, so adding the constraint
        // cannot fail on existing rows.
        exec(
            QStringLiteral("ALTER TABLE ucsop ADD CONSTRAINT teszt_tiltott CHECK (megnevezes <> 'Tiltott')"));
        // A failed QVERIFY or QCOMPARE returns from the test at once; the guard removes the
        // constraint on that path too, so later tests can write to ucsop freely.
        const test::Finally dropped(
            [this] { exec(QStringLiteral("ALTER TABLE ucsop DROP CONSTRAINT teszt_tiltott")); });
        ScriptedDialogs dialogs;
        bool stayedOpen = false;
        // Runs while the editor is open. The lambda has to close the dialog itself, otherwise Run
        // would not get back to its body. The cast relies on the object name belonging to
        // TIrszamEditForm.
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            editor.edtKod->setText(QStringLiteral("4"));
            editor.edtMegnevezes->setText(QStringLiteral("Tiltott"));
            // The warning scripted below appears inside this click, with the editor still open
            // underneath it.
            editor.btnOK->click();
            // Must be recorded before Cancel, since the editor is no longer visible after it.
            stayedOpen = editor.isVisible() && editor.edtMegnevezes->text() == QLatin1String("Tiltott");
            editor.btnMegse->click();
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK"));
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("UCSOPHELY1")));
            form.pgTorzs->fcShapeBtn4->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(stayedOpen);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Hiba történt a rögzítés során! A szerkesztett adatok "
                                "időközben módosultak, frissítse a listát, majd próbálja újra!"));
        // init left ucsop empty, so 0 means that neither the failed OK nor Cancel stored anything.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ucsop")), 0);
    }

    // A payment mode takes its name in each of the five document languages, labelled with the
    // language's name, however many languages the program itself speaks.
    void aPaymentModeIsNamedInEveryDocumentLanguage() {
        const QStringList languages{"Angol", "Német", "Francia", "Olasz", "Spanyol"};
        // The settings are numbered from 1 and the name columns from 2, because the first name
        // column holds the Hungarian name: Nyelv1 "Angol" belongs to szoveg2, Nyelv5 "Spanyol" to
        // szoveg6.
        for (int n = 1; n <= 5; ++n)
            fx->SetSetting(QStringLiteral("Nyelv%1").arg(n), languages[n - 1]);
        QStringList labels;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            // n follows the column number, so n = 2 takes languages[0].
            for (int n = 2; n <= 6; ++n) {
                auto* name = d.findChild<QLineEdit*>(QStringLiteral("edtSzoveg%1").arg(n));
                QVERIFY(name);
                // The label is looked up through the form layout and not by name, which proves it
                // stands beside the very field it describes.
                auto* form = qobject_cast<QFormLayout*>(name->parentWidget()->layout());
                QVERIFY(form);
                auto* label = qobject_cast<QLabel*>(form->labelForField(name));
                // A missing label adds an empty string, so the comparison below shows which field
                // lacks it and the later labels keep their places.
                labels << (label ? label->text() : QString());
                // A different text for each field, such as "Ang" or "Ném", so that two columns
                // swapped on saving would be noticed.
                name->setText(languages[n - 2].left(3));
            }
            editor.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("FIZMODHELY")));
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(labels, (QStringList{"Angol megnevezés:", "Német megnevezés:", "Francia megnevezés:",
                                      "Olasz megnevezés:", "Spanyol megnevezés:"}));
        // concat_ws skips NULLs, so a column that was not stored gives a shorter string, and the
        // order of the parts shows that each name went to its own column.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT concat_ws(' ', szoveg2, szoveg3, szoveg4, szoveg5, "
                                            "szoveg6) FROM fizmod WHERE kod = 1"))
                     .toString(),
                 QStringLiteral("Ang Ném Fra Ola Spa"));
    }

    // A payment mode that an invoice uses opens with its names read-only after the warning; its due days
    // can still change.
    void usedPaymentModeKeepsItsNames() {
        // The invoice's fizetesimod 1 is the payment mode from init, which makes that mode count
        // as used.
        exec(QStringLiteral("DELETE FROM kimeno; INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, "
                            "valutakod, fizetesimod) VALUES ('1/2026', 2026, 1, 1, 1)"));
        // init's script does not clear kimeno, so the invoice is removed here on any way out;
        // otherwise payment mode 1 could still count as used in a later test.
        const test::Finally emptied([this] { exec(QStringLiteral("DELETE FROM kimeno")); });
        ScriptedDialogs dialogs;
        // This warning comes before the editor opens, so it is not triggered by anything the
        // lambda does.
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgFizmodMegnevezesNemModosithato"));
        bool readOnly = false;
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            // Read inside the lambda, because the editor exists just as long as it is open.
            readOnly = editor.edtMegnevezes->isReadOnly();
            // Due days and rounding stay editable when the name is locked, and one OK has to store
            // both.
            editor.edtEsed->setText(QStringLiteral("8"));
            auto* rounding = editor.findChild<QCheckBox*>(QStringLiteral("cbKerekit05"));
            QVERIFY(rounding);
            QCOMPARE(rounding->text(), QStringLiteral("5 forintra kerekítés"));
            rounding->setChecked(true);
            editor.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("FIZMODHELY")));
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().first().text,
                 QStringLiteral("A kiválasztott fizetési mód megnevezése nem módosítható!"));
        QVERIFY(readOnly);
        // Count returns the first value of the query as a number, so it serves here to read esed
        // itself and not a number of rows.
        QCOMPARE(fx->Count(QStringLiteral("SELECT esed FROM fizmod WHERE kod = 1")), 8);
        QCOMPARE(fx->Count(QStringLiteral("SELECT kerekit05 FROM fizmod WHERE kod = 1")), 1);
    }

    // The price multipliers: no new row; the first level's percentage is fixed, a later level's changes
    // with its remark; an empty percentage is refused.
    void priceMultipliers() {
        // Two separate inserts, so that 'Alap' becomes the first level and 'Viszonteladói' the
        // second. The test addresses them by position.
        exec(QStringLiteral("DELETE FROM arszorzo; INSERT INTO arszorzo (nev, szazalek) VALUES ('Alap', 0);"
                            " INSERT INTO arszorzo (nev, szazalek) VALUES ('Viszonteladói', 10)"));
        ScriptedDialogs dialogs;
        bool firstFixed = false;
        // Two handlers are registered for the same dialog name and are used up in order: this one
        // for the first level, the next one for the second.
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            firstFixed = !d.findChild<QLineEdit*>(QStringLiteral("edtSzazalek"))->isEnabled();
            d.reject();
        });
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Árszorzó módosítása"));
            auto* percent = d.findChild<QLineEdit*>(QStringLiteral("edtSzazalek"));
            // The first OK with an empty field is refused with the scripted warning and leaves the
            // editor open, so the same lambda can type a value and press OK again.
            percent->clear();
            editor.btnOK->click();
            // Typed with a decimal comma, as a Hungarian user would, and stored as 12.5.
            percent->setText(QStringLiteral("12,5"));
            editor.btnOK->click();
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgSzazalekHianyzik"));
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("ARSZORZOHELY")));
            // isVisibleTo asks whether the button would show if its page did, so the result
            // depends on the button's own state and not on the window being on screen.
            QVERIFY(!form.pgTorzs->fcShapeBtn4->isVisibleTo(form.pgTorzs));
            form.pgTorzs->fcShapeBtn5->click();
            // The list starts on its first record, so the first click edits 'Alap'; moving to
            // record 2 sends the second click to the level whose percentage may change.
            form.pgTorzs->List().setRecNo(2);
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(firstFixed);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nem adott meg százalékot!"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM arszorzo WHERE nev = 'Viszonteladói' AND "
                                          "szazalek = 12.5")),
                 1);
        // The change went through the window, so its event is in the fixture's list and not in the
        // events member.
        QCOMPARE(fx->Events.last().id, 12043);
        // The remark lists the name although it did not change, shows the percentage with a
        // decimal point, and ends each line with \r\n.
        QCOMPARE(fx->Events.last().remark,
                 QStringLiteral("Megnevezés: \"Viszonteladói\" -> \"Viszonteladói\"\r\nSzázalék: \"10\" -> "
                                "\"12.5\"\r\n"));
    }

    // A nomenclature code already invoiced with its unit asks before the unit changes; No returns to
    // the unit with nothing saved, Yes saves.
    void invoicedNomenclatureUnitAsks() {
        // The rows form the chain that makes the code count as invoiced: nomenclature 9403 belongs
        // to product 902, movement 9001 is of that product and carries the document number 7/2026,
        // and kimeno holds the invoice of that number. If one link were missing, the question
        // would not have to appear.
        exec(QStringLiteral(
            "DELETE FROM nomenklatura; INSERT INTO nomenklatura (kod, megnevezes, mee) VALUES ('9403', "
            "'Bútor', 'kg');"
            " DELETE FROM aru1 WHERE kod = 902; INSERT INTO aru1 (kod, arukod, knkod) VALUES (902, 'B1', "
            "'9403');"
            " DELETE FROM kimeno; INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, valutakod, "
            "is_orszag)"
            " VALUES ('7/2026', 2026, 7, 1, 'DE');"
            " DELETE FROM konyv; INSERT INTO konyv (sorszam, afakod, mozgaskod, bizonylatszam, arukod)"
            " VALUES (9001, '27', 'S', '7/2026', 902);"
            " INSERT INTO konyv2 (arumegnevezes, sorszam) VALUES ('Szék', 9001)"));
        // These tables are filled here and are not all emptied by init's script, so the guard
        // clears them on any way out, with konyv2 before the konyv rows it refers to.
        const test::Finally emptied(
            [this] { exec(QStringLiteral("DELETE FROM konyv2; DELETE FROM konyv; DELETE FROM kimeno")); });
        ScriptedDialogs dialogs;
        bool backOnTheUnit = false;
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [&](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            // The field is found by its column name, since the editor builds its fields for the
            // list it is editing.
            auto* unit = qobject_cast<QLineEdit*>(editor.EditOf(QStringLiteral("MEE")));
            unit->setText(QStringLiteral("db"));
            // The first OK gets the answer No: the save is given up, the editor stays open and the
            // focus goes to the unit. The typed "db" stays in the field.
            editor.btnOKClick();
            backOnTheUnit = editor.isVisible() && editor.focusWidget() == unit;
            // The second OK asks again, because nothing has been saved in between; Yes stores the
            // "db" that is still in the field.
            editor.btnOKClick();
        });
        // The two answers are used in the order they are scripted, No before Yes.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgBiztosanMegvaltAMeet")).answer(mrNo);
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgBiztosanMegvaltAMeet")).answer(mrYes);
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("NOMENKLATURA")));
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().first().text,
                 QStringLiteral(
                     "Erre a nómenklatúra kódra már történt számlázás!\n\rBiztosan meg akarja változtatni "
                     "a mennyiségi egységét?"));
        QVERIFY(backOnTheUnit);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM nomenklatura WHERE mee = 'db'")), 1);
    }

    // The program register entry: a program needs its version, a support entry does not; a program
    // switched to support keeps the version it had, and opens without the version field.
    void programRegisterEntry() {
        exec(QStringLiteral("DELETE FROM programok"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgNincsKitoltveMindenMezo"));
        // Shared by the three editors below. Saving in the first one updates it, which is why the
        // second opens as a change and not as a new entry, so it has to outlive them all.
        ProgramRecord record;
        {
            TProgramModositas editor(fx->db(), record);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Új termék felvitele"));
            editor.Edit1->setText(QStringLiteral("Számlázó"));
            // The name is filled in but the version is not, so this OK gives the scripted warning
            // and saves nothing.
            editor.OKBtnClick();
            editor.Edit2->setText(QStringLiteral("2.1"));
            // The same editor with the version added now saves.
            editor.OKBtnClick();
        }
        {
            TProgramModositas editor(fx->db(), record);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Termék módosítása"));
            // Switching to support takes away the need for a version, but the 2.1 already entered
            // must not be cleared.
            editor.rbSup2->setChecked(true);
            editor.OKBtnClick();
        }
        // Opened just to look at how the stored state is shown; it is never saved.
        TProgramModositas again(fx->db(), record);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nincs kitöltve minden mező"));
        QVERIFY(again.rbSup2->isChecked());
        QVERIFY(!again.paVerzio->isVisibleTo(&again));
        // The name, the version and the support flag are tested in one condition, so all three
        // have to be in the same row, and the second save must have changed the row and not added
        // another.
        QCOMPARE(
            fx->Count(QStringLiteral("SELECT count(*) FROM programok WHERE prgnev = 'Számlázó' AND prgver = "
                                     "'2.1' AND support = 1")),
            1);
    }

    // New on the page opens the editor; OK stores the row and the list shows it. A letter typed into
    // the postal-code grid opens the quick search with it.
    void newPostalCodeThroughTheEditor() {
        ScriptedDialogs dialogs;
        // Handles the editor opened by fcShapeBtn4 and fills in both fields, since a new row has
        // nothing loaded.
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [](QDialog& d) {
            auto& editor = static_cast<TIrszamEditForm&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Új irányítószám"));
            editor.edtKod->setText(QStringLiteral("1011"));
            editor.edtMegnevezes->setText(QStringLiteral("Budapest"));
            editor.btnOK->click();
        });
        QString searched;
        // Reads the search text at once and rejects the dialog, so that the key press in the body
        // can return.
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog& d) {
            searched = d.findChild<QLineEdit*>(QStringLiteral("wwIncrementalSearch1"))->text();
            d.reject();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("IRSZAMHELY")));
            form.pgTorzs->fcShapeBtn4->click();
            // init emptied irszam, so the list has to have been reloaded after OK for it to show
            // the row at all.
            QCOMPARE(form.pgTorzs->List().fieldValue(QStringLiteral("HELYSEG")).toString(),
                     QStringLiteral("Budapest"));
            // The key goes to the grid itself, not to a search field. It must both open the search
            // and arrive there as its first character, or the first thing typed would be lost.
            QTest::keyClick(form.pgTorzs->wwDBGrid1, Qt::Key_2);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(searched, QStringLiteral("2"));
        QCOMPARE(fx->Events.last().id, 12009);
        QCOMPARE(fx->Events.last().remark, QStringLiteral("Helység: Budapest"));
    }

    // The currency list shows each currency's decimals, its invoicing without VAT, its invoice language
    // by the name the language page gives it and which currency is the default.
    void currenciesShowTheirInvoiceSettings() {
        // The insert names the decimals in a different order from the grid, kafa before knetto.
        // EUR has kvbrutto 1 while its other decimals are 2, so a mix-up of the gross total with
        // another column would show.
        exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto, afanelkul, "
            "nyelv, kbrutto, kvbrutto) VALUES (1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 0, 0, 0), "
            "(2, 'EUR', 400, 'Euró', 2, 2, 2, 1, 2, 2, 1)"));
        // The EUR row has nyelv 2, so its language name must come from the setting Nyelv2.
        // Language 0 of the Ft row is Hungarian and needs no setting.
        fx->SetSetting(QStringLiteral("Nyelv2"), QStringLiteral("Angol"));
        QStringList grid;
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("VALUTAKARBHELY")));
            // The currency pages have a frame and a grid of their own, separate from pgTorzs.
            grid = shown(form.pgValuta->ValutaGrid);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // afanelkul 0 and 1 read Nem and Igen. The remark stands at the default currency alone, so
        // the EUR line ends in an empty cell after its last separator.
        QCOMPARE(grid,
                 (QStringList{"Betűkód | Árfolyam | Megnevezés | Egységárnál tizedesek | Nettó értéknél "
                              "tizedesek | Áfaértéknél tizedesek | Bruttó értéknél tizedesek | Bruttó "
                              "végösszegnél tizedesek | Számlázás áfa nélkül | Számlanyelv | Megjegyzés",
                              "Ft | 1 | Forint | 0 | 0 | 0 | 0 | 0 | Nem | Magyar | Alapértelmezett valuta",
                              "EUR | 400 | Euró | 2 | 2 | 2 | 2 | 1 | Igen | Angol | "}));
    }

    // A price list shows its currency; the payment modes their names in Hungarian and in each
    // document language, titled with the language's name.
    void priceListsAndPaymentModesShowTheirColumns() {
        // The price list points to currency 2 and must show "EUR" in place of the number. Just two
        // of the five foreign names are filled in, so the grid is also seen with empty cells.
        exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto, afanelkul, "
            "nyelv, kbrutto, kvbrutto) VALUES (1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 0, 0, 0), "
            "(2, 'EUR', 400, 'Euró', 2, 2, 2, 0, 2, 2, 2);"
            " INSERT INTO arlista (kod, nev, valutakod) VALUES (3, 'Viszonteladói', 2);"
            " UPDATE fizmod SET szoveg2 = 'Cash', szoveg3 = 'Bar' WHERE kod = 1"));
        const QStringList languages{"Angol", "Német", "Francia", "Olasz", "Spanyol"};
        for (int n = 1; n <= 5; ++n)
            fx->SetSetting(QStringLiteral("Nyelv%1").arg(n), languages[n - 1]);
        QStringList priceLists;
        QStringList paymentModes;
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("ARLISTAHELY")));
            // Has to be read before the next SelectPage, because both lists are shown in the same
            // grid.
            priceLists = shown(form.pgTorzs->wwDBGrid1);
            QVERIFY(form.SelectPage(QStringLiteral("FIZMODHELY")));
            paymentModes = shown(form.pgTorzs->wwDBGrid1);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(priceLists, (QStringList{"Kód | Megnevezés | Valutanem", "3 | Viszonteladói | EUR"}));
        // The titles take the language names from the settings in lower case: "Angol" becomes
        // "(angol)". The three names not filled in appear as empty cells and do not shift the due
        // days.
        QCOMPARE(paymentModes,
                 (QStringList{
                     "Kód | Fizetési mód (magyar) | Fizetési mód (angol) | Fizetési mód (német) | Fizetési "
                     "mód (francia) | Fizetési mód (olasz) | Fizetési mód (spanyol) | Esedékesség",
                     "1 | Készpénz | Cash | Bar |  |  |  | 0"}));
    }

    // The price multipliers' check box "Normál eladási ár módosításakor a többi ár automata
    // frissítése" stands on their page alone and is stored by OK.
    void priceMultipliersRecomputeTheOtherLevels() {
        // Both flags start with the value that would fail, so a lambda that stops early cannot
        // leave the test passing.
        bool shownOnLevels = false;
        bool shownElsewhere = true;
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("IRSZAMHELY")));
            shownElsewhere = form.pgTorzs->CAutoAtszamit->isVisibleTo(form.pgTorzs);
            QVERIFY(form.SelectPage(QStringLiteral("ARSZORZOHELY")));
            shownOnLevels = form.pgTorzs->CAutoAtszamit->isVisibleTo(form.pgTorzs);
            QCOMPARE(form.pgTorzs->CAutoAtszamit->text(),
                     QStringLiteral("Normál eladási ár módosításakor a többi ár automata frissítése"));
            QVERIFY(!form.pgTorzs->CAutoAtszamit->isChecked());
            form.pgTorzs->CAutoAtszamit->setChecked(true);
            // Button1 stores the settings, unlike Button2, which ends the other window tests.
            form.Button1->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(shownOnLevels);
        QVERIFY(!shownElsewhere);
        QCOMPARE(fx->Setting(QStringLiteral("Automata atszamitas az arszorzoban")), QStringLiteral("1"));
        // A newly opened window must show the box checked, which proves it is loaded from the
        // setting. No page is selected first, so the state has to be there as soon as the window
        // opens.
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.pgTorzs->CAutoAtszamit->isChecked());
            form.Button2->click();
        });
    }

    // The currency page: the currencies and the rates are lists; on the invoice texts the button
    // restores the Hungarian texts after its question.
    void invoiceTextsRestoredFromThePage() {
        // Two texts are overwritten, so the restore is seen to cover more than a single row.
        exec(QStringLiteral("UPDATE szamlaszotar SET nyelv0 = 'Átírt' WHERE kod IN (1, 26)"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgVisszaallitjaAMagyarSzamlaszovegeket"))
            .answer(mrYes);
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("VALUTAKARBHELY")));
            QVERIFY(form.SelectPage(QStringLiteral("ARFOLYAMHELY")));
            QVERIFY(form.SelectPage(QStringLiteral("SZAMLASZOTARHELY")));
            // One button serves the whole currency frame, and its caption and action change with
            // the page. The caption is checked before the click to make sure that it is the
            // restore action which runs.
            QCOMPARE(form.pgValuta->btnModosit->text(), QStringLiteral("Alapértelmezés &visszaállítása"));
            form.pgValuta->btnModosit->click();
            // Leaving the invoice texts must give the button back its ordinary meaning, otherwise
            // a click on the currency list would start a restore.
            QVERIFY(form.SelectPage(QStringLiteral("VALUTAKARBHELY")));
            QCOMPARE(form.pgValuta->btnModosit->text(), QStringLiteral("&Módosít"));
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Biztosan visszaállítja a magyar nyelvű számlaszövegeket?"));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT nyelv0 FROM szamlaszotar WHERE kod = 1")).toString(),
                 QStringLiteral("Számla"));
        // The restored text begins with a blank, and the comparison is exact, so a restore that
        // trimmed the texts would fail here.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT nyelv0 FROM szamlaszotar WHERE kod = 26")).toString(),
                 QStringLiteral(" oldalról"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output for it has to be included
// at the end, after the class is complete.
CV_TEST_MAIN(TestSettingsCodeLists)
#include "test_settingscodelists.moc"
