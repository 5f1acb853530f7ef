// SPDX-License-Identifier: LicenseRef-Corvantis
// The chart of accounts and the generic record editor: the list's filter, sort, caption and rights,
// an account that is referred to (never renumbered, never deleted), the editor's controls and checks
// for the code tables it serves, the language pages, and the import of the single-entry bookkeeping
// program's column headings from its own schemas.
#include "ProductsFixture.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/Registry.h"
#include "products/codelists/TSzamlaTukorImportForm.h"
#include "products/codelists/TTorzsForm.h"
#include "products/codelists/TTorzsSzerkForm.h"
#include "products/codelists/TTorzsSzuresForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Drives the real dialogs without a user. A step is queued with whenShown() under a dialog's name,
// then the call that opens the dialog is made; the step runs while the dialog is open and has to
// get it closed. The account cases open the list over szamlatukor, and the editor cases hand the
// shared editor a dataset, held in memory or read from the database. One fixture serves the whole
// class, so cases that compare stored rows set up their tables first.
class TestCodeLists : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // Each row is "number|name". The name is everything after the first bar, so it may contain a
    // bar itself. An empty list leaves the table empty.
    void accounts(const QStringList& rows) {
        fx->clear({"szamlatukor"});
        for (const QString& r : rows)
            fx->insert("szamlatukor",
                       {{"fokszam", r.section('|', 0, 0)}, {"megnevezes1", r.section('|', 1)}});
    }
    // Reads the keys from the list's own dataset and not from the table, so the filter and the
    // sort order show in the result.
    QStringList shown(TTorzsForm& list) {
        QStringList keys;
        DataSet& ds = *list.aqTorzs;
        for (int i = 0; i < ds.recordCount(); ++i)
            keys << ds.valueAt(i, *ds.findField("FOKSZAM")).toString();
        return keys;
    }
    // Works only for fields edited in a line edit. For a field with another control, such as the
    // price list's combo box, the cast gives null and the call would crash.
    static void type(TTorzsSzerkForm& editor, const QString& field, const QString& text) {
        qobject_cast<QLineEdit*>(editor.Controls.value(field))->setText(text);
    }
    // OK on the editor: true when it closed with the record saved, else it is cancelled.
    static bool pressOk(TTorzsSzerkForm& editor) {
        editor.OKBtn->click();
        // The editor closes itself only when it accepts the record, so its visibility after the
        // click is the result. A refused editor has to be cancelled here, or Run() would never
        // return to the test.
        const bool saved = !editor.isVisible();
        if (!saved)
            editor.done(mrCancel);
        return saved;
    }
    // One use of the editor on a record of a dataset, answering with the action.
    void edit(DataSet& ds, const QString& table, bool modify,
              const std::function<void(TTorzsSzerkForm&)>& action, ScriptedDialogs& dialogs) {
        DataSource source("dsTeszt");
        source.setDataSet(&ds);
        // The same editor object serves each call, so ResetInputs() clears what the previous use
        // left before the new source, table and mode are set. LoadEditor() comes after these,
        // because the controls it makes depend on them.
        TTorzsSzerkForm& editor = MasterDataEditor();
        editor.ResetInputs();
        editor.Source = &source;
        editor.TableName = table;
        editor.ModifyFlag = modify;
        editor.setWindowTitle("Új tétel");
        editor.LoadEditor();
        // Queued before Run(), which returns only once the dialog has closed. The action must
        // therefore close the editor, by a successful OK or by done().
        dialogs.whenShown("TorzsSzerkForm", [&](QDialog&) { action(editor); });
        editor.Run();
    }
    // A new record typed by fill and OK: stored when message is empty, else refused saying it.
    void saveNew(DataSet& ds, const QString& table, const std::function<void(TTorzsSzerkForm&)>& fill,
                 const QString& message) {
        ScriptedDialogs dialogs;
        bool saved = false;
        edit(
            ds, table, false,
            [&](TTorzsSzerkForm& editor) {
                fill(editor);
                // The warning is announced after the fields are filled and just before the click
                // that raises it, because the click does not return until the warning has been
                // answered.
                if (!message.isEmpty())
                    dialogs.expect(DialogKind::Warning, QString());
                saved = pressOk(editor);
            },
            dialogs);
        // A failed check in here leaves only this helper. The calling test function goes on,
        // though it already counts as failed.
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(saved, message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(dialogs.last().text, message);
    }

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    // Destroying the fixture here also empties the session's callbacks.
    void cleanupTestCase() { fx.reset(); }

    void theChartOfAccountsFiltersAndSorts() {
        // The rows go in unsorted, and 152 has 52 at its end, so a filter that looked anywhere in
        // the number would wrongly find it.
        accounts({"52|Költségek", "521|Anyag", "522|Szolgáltatás", "529|Egyéb", "152|Gépek",
                  "311|O'Brien Kft. vevő"});
        TTorzsForm list;
        list.SetKeyColumn("FOKSZAM");
        list.SetTableName("SZAMLATUKOR");
        ScriptedDialogs dialogs;
        dialogs.whenShown("TorzsForm", [&](QDialog&) {
            QCOMPARE(list.windowTitle(), QStringLiteral("Főkönyvi számok - 6 tétel listázva"));
            QCOMPARE(list.DBGrid1->columns().first().title, QStringLiteral("Főkönyvi szám"));
            // Account numbers are sorted as text: 311 comes before 52, and 52 before its own
            // sub-accounts 521 to 529.
            QCOMPARE(shown(list), (QStringList{"152", "311", "52", "521", "522", "529"}));
            // A starts-with filter on the account number.
            dialogs.whenShown("TorzsSzuresForm", [&](QDialog& d) {
                d.findChild<QLineEdit*>("FOKSZAM0")->setText("52");
                list.TorzsSzuresForm->OKBtn->click();
            });
            // The filter dialog opens on top of the list, and trigger() returns when it has
            // closed, so the list can be compared on the next line.
            list.actSzures->trigger();
            QCOMPARE(shown(list), (QStringList{"52", "521", "522", "529"}));
            QCOMPARE(list.windowTitle(), QStringLiteral("Főkönyvi számok - 4 tétel listázva (Szűrt lista)"));
            QVERIFY(list.actTeljeslista->isEnabled());
            // An exact filter with an apostrophe finds its name; the account entry is kept.
            dialogs.whenShown("TorzsSzuresForm", [&](QDialog& d) {
                QCOMPARE(d.findChild<QLineEdit*>("FOKSZAM0")->text(), QStringLiteral("52"));
                d.findChild<QLineEdit*>("FOKSZAM0")->clear();
                // A control is named after its field with a digit added: MEGNEVEZES10 is the text
                // entry of MEGNEVEZES1, and MEGNEVEZES12 is the combo box that sets how the text
                // is matched.
                d.findChild<QLineEdit*>("MEGNEVEZES10")->setText("O'Brien Kft. vevő");
                d.findChild<QComboBox*>("MEGNEVEZES12")->setCurrentIndex(1);
                list.TorzsSzuresForm->OKBtn->click();
            });
            list.actSzures->trigger();
            QCOMPARE(shown(list), QStringList{"311"});
            // Dropping the filter brings back all six rows and takes the filtered mark out of the
            // caption.
            list.actTeljeslista->trigger();
            QCOMPARE(list.windowTitle(), QStringLiteral("Főkönyvi számok - 6 tétel listázva"));
            // The number is the sort column: a click on its title turns it around, another back.
            list.SortBy("FOKSZAM");
            QCOMPARE(shown(list).first(), QStringLiteral("529"));
            list.SortBy("FOKSZAM");
            QCOMPARE(shown(list).first(), QStringLiteral("152"));
            // Ends the list's modal loop. Without it Run() below would wait for a user.
            list.done(mrCancel);
        });
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void anEmptyChartLeavesOnlyNew() {
        accounts({});
        // Denied before the list is built. With no rows and without this right, all four actions
        // checked below are disabled, New included.
        fx->denied << "FOKONYV_SZAMOK_KIALLITAS";
        TTorzsForm list;
        list.SetKeyColumn("FOKSZAM");
        list.SetTableName("SZAMLATUKOR");
        ScriptedDialogs dialogs;
        dialogs.whenShown("TorzsForm", [&](QDialog&) {
            QCOMPARE(list.windowTitle(), QStringLiteral("Főkönyvi számok - 0 tétel listázva"));
            QVERIFY(!list.ActMod->isEnabled());
            QVERIFY(!list.ActTorol->isEnabled());
            QVERIFY(!list.actKeres->isEnabled());
            QVERIFY(!list.ActUj->isEnabled());
            list.done(mrCancel);
        });
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The set belongs to the shared fixture, so the right has to be given back for the cases
        // that follow.
        fx->denied.clear();
    }

    void aReferencedAccountStays_data() {
        // Each row names one "table.column" that can hold an account number. The test splits it at
        // the dot and stores 466 there.
        QTest::addColumn<QString>("reference");
        QTest::newRow("item partner") << "konyv2.fokszamugyfel";
        QTest::newRow("item VAT") << "konyv2.fokszamafa";
        QTest::newRow("customer") << "ugyfel2.fokszamvevo";
        QTest::newRow("product in the bin") << "aru2p.fokszambe";
        QTest::newRow("VAT rate") << "afakulcs.fokszamkimeno";
        QTest::newRow("account rule") << "arufokszam.fokszambe";
    }
    void aReferencedAccountStays() {
        QFETCH(QString, reference);
        accounts({"466|Előzetes ÁFA"});
        fx->clearProducts();
        fx->clear({"arufokszam"});
        // The VAT rates are the fixture's own rows and are not cleared between cases, so the
        // reference is taken back on leaving the function, even when a check fails and returns
        // early.
        const test::Finally undo([this] { fx->db().exec("UPDATE afakulcs SET fokszamkimeno = NULL"); });
        const QString table = reference.section('.', 0, 0);
        const QString column = reference.section('.', 1);
        // Each table needs its own way of making a valid row. The last branch takes whatever is
        // left as arufokszam, so a data row for another table needs a branch of its own here.
        if (table == "konyv2")
            fx->ledger("S", fx->product("X", "X"), 1, 1, {}, {{column, "466"}});
        else if (table == "ugyfel2")
            fx->customer("Vevő Kft.", {{column, "466"}});
        else if (table == "aru2p")
            fx->db().exec("UPDATE aru2p SET fokszambe = '466' WHERE kod = ?", {fx->recycled("R", "R")});
        else if (table == "afakulcs")
            fx->db().exec("UPDATE afakulcs SET fokszamkimeno = '466' WHERE kod = '27'");
        else
            fx->insert("arufokszam", {{"pontszam", 1}, {column, "466"}});
        TTorzsForm list;
        list.SetKeyColumn("FOKSZAM");
        list.SetTableName("SZAMLATUKOR");
        ScriptedDialogs dialogs;
        dialogs.whenShown("TorzsForm", [&](QDialog&) {
            // Delete answers a referenced account with the warning straight away; no confirmation
            // is expected before it.
            dialogs.expect(DialogKind::Warning, QString());
            list.ActTorol->trigger();
            QCOMPARE(dialogs.last().text,
                     QStringLiteral("A kiválasztott tételre már történt hivatkozás, így nem törölhető!"));
            // Changing it offers only the name.
            dialogs.whenShown("TorzsSzerkForm", [&](QDialog&) {
                TTorzsSzerkForm& editor = MasterDataEditor();
                // The number has no control at all while something refers to the account, so the
                // editor gives no way to type a new one.
                QVERIFY(!editor.Controls.contains("FOKSZAM"));
                type(editor, "MEGNEVEZES1", "Levonható ÁFA");
                editor.OKBtn->click();
            });
            list.ActMod->trigger();
            list.done(mrCancel);
        });
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // One row with the old number and the new name shows both that the deletion did not happen
        // and that the change was saved.
        QCOMPARE(fx->rows("SELECT fokszam, megnevezes1 FROM szamlatukor"),
                 QStringList{"466 | Levonható ÁFA"});
    }

    void aNewAccountAndItsChecks() {
        accounts({"384|Bank"});
        TTorzsForm list;
        list.SetKeyColumn("FOKSZAM");
        list.SetTableName("SZAMLATUKOR");
        ScriptedDialogs dialogs;
        dialogs.whenShown("TorzsForm", [&](QDialog&) {
            dialogs.whenShown("TorzsSzerkForm", [&](QDialog& d) {
                TTorzsSzerkForm& editor = MasterDataEditor();
                QCOMPARE(d.findChild<QLabel*>("dbLabel0")->text(), QStringLiteral("Főkönyvi szám:"));
                // 384 is already taken, yet the first refusal is about the missing name: the
                // editor reports one problem per click, and the empty name comes before the
                // duplicate key. The window stays open after each refusal, so all three tries use
                // the same editor.
                type(editor, "FOKSZAM", "384");
                dialogs.expect(DialogKind::Warning, QString());
                editor.OKBtn->click();
                QCOMPARE(dialogs.last().text, QStringLiteral("Nem adta meg a megnevezést!"));
                type(editor, "MEGNEVEZES1", "Pénztár");
                // A refusal is answered by its own expect(), so one is queued before each click
                // that should fail. The last click has none and must succeed.
                dialogs.expect(DialogKind::Warning, QString());
                editor.OKBtn->click();
                QCOMPARE(dialogs.last().text, QStringLiteral("Létező kódot adott meg!"));
                type(editor, "FOKSZAM", "381");
                editor.OKBtn->click();
            });
            list.ActUj->trigger();
            // After saving, the list's current record is the new account.
            QCOMPARE(list.aqTorzs->fieldValue("FOKSZAM").toString(), QStringLiteral("381"));
            list.done(mrCancel);
        });
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->rows("SELECT fokszam, megnevezes1 FROM szamlatukor ORDER BY fokszam"),
                 (QStringList{"381 | Pénztár", "384 | Bank"}));
    }

    void theEditorChecksTheKeysOfTheTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // The limits belong to the range: 0 and 100 are accepted, while -1 and 101 are refused. An
        // empty message in a row means that the record must be saved.
        QTest::newRow("VAT 101")
            << "AFAKULCSOKHELY"
            << "101"
            << "Érvénytelen adatot írt be a beviteli mezőbe. Adjon meg egy 0 és 100 közötti értéket!";
        QTest::newRow("VAT -1")
            << "AFAKULCSOKHELY"
            << "-1"
            << "Érvénytelen adatot írt be a beviteli mezőbe. Adjon meg egy 0 és 100 közötti értéket!";
        QTest::newRow("VAT 100") << "AFAKULCSOKHELY"
                                 << "100"
                                 << "";
        QTest::newRow("VAT 0") << "AFAKULCSOKHELY"
                               << "0"
                               << "";
        // 1e2 is another way of writing 100, which is accepted when typed plainly, so the way a
        // number is written counts as well as its value.
        for (const char* typed : {"NaN", "inf", "1e2", "x3"})
            QTest::addRow("VAT %s", typed)
                << "AFAKULCSOKHELY" << typed
                << "Érvénytelen adatot írt be a beviteli mezőbe. Adjon meg egy 0 és 100 közötti értéket!";
        QTest::newRow("code NaN") << "KSZCSOP"
                                  << "NaN"
                                  << "A kód értéke hibás!";
        // Zero is a valid VAT rate but not a valid code, so the two kinds of key have different
        // lower limits.
        QTest::newRow("code 0") << "KSZCSOP"
                                << "0"
                                << "A kódnak nullánál nagyobbnak kell lennie!";
        QTest::newRow("code -3") << "KSZCSOP"
                                 << "-3"
                                 << "A kódnak nullánál nagyobbnak kell lennie!";
        QTest::newRow("code 1a") << "KSZCSOP"
                                 << "1a"
                                 << "A kód értéke hibás!";
        // A single blank counts as no code at all, and gets that message and not the one for a
        // faulty number.
        QTest::newRow("no code") << "KSZCSOP"
                                 << " "
                                 << "Nem adta meg a kódot!";
    }
    void theEditorChecksTheKeysOfTheTables() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, message);
        // The key column depends on the table, so the dataset is built with the name the editor
        // itself looks for.
        const QString keyColumn = TTorzsSzerkForm::KeyColumnOf(table);
        MemDataSet ds("memTeszt");
        ds.addField(keyColumn, FieldType::String, 10).displayLabel = "Kód";
        ds.addField("MEGNEVEZES", FieldType::String, 20).displayLabel = "Megnevezés";
        ds.open();
        ds.append();
        saveNew(
            ds, table,
            [&](TTorzsSzerkForm& editor) {
                type(editor, keyColumn, key);
                // A name is given in each case, so a refusal for a missing name cannot hide the
                // one about the key.
                type(editor, "MEGNEVEZES", "Teszt");
            },
            message);
    }

    // The discount bands of the CRM: the rate and the band must be numbers above zero, each refusal
    // in its own words.
    void discountBandsNeedARateAndABand_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("message");
        // Each refused row has just one thing wrong: the first three pair a bad rate with a good
        // band, the next three a good rate with a bad band. The message then shows which check
        // refused it.
        QTest::newRow("no rate") << " "
                                 << "100000"
                                 << "Nem adta meg a kedvezményt!";
        QTest::newRow("rate not a number") << "öt"
                                           << "100000"
                                           << "A kedvezmény értéke hibás!";
        QTest::newRow("rate 0") << "0"
                                << "100000"
                                << "A kedvezménynek nullánál nagyobbnak kell lennie!";
        QTest::newRow("no band") << "5"
                                 << ""
                                 << "Nem adta meg a sáv értékét!";
        QTest::newRow("band not a number") << "5"
                                           << "sok"
                                           << "A sáv értéke hibás!";
        QTest::newRow("band below 0") << "5"
                                      << "-1"
                                      << "A sávnak nullánál nagyobbnak kell lennie!";
        QTest::newRow("both given") << "5"
                                    << "100000"
                                    << "";
    }
    void discountBandsNeedARateAndABand() {
        QFETCH(QString, rate);
        QFETCH(QString, band);
        QFETCH(QString, message);
        // The record stays in memory, but the database table is emptied too, so that a stored band
        // with code 1 cannot influence the result.
        fx->clear({"crm_ugyfel_kedvezmenyek"});
        MemDataSet ds("memSavok");
        ds.addField("KOD", FieldType::String, 5).displayLabel = "Kód";
        ds.addField("KULCS", FieldType::String, 10).displayLabel = "Kedvezmény";
        ds.addField("SAV", FieldType::String, 15).displayLabel = "Sáv";
        ds.open();
        ds.append();
        saveNew(
            ds, "CRM_UGYFEL_KEDVEZMENYEK",
            [&](TTorzsSzerkForm& editor) {
                type(editor, "KOD", "1");
                type(editor, "KULCS", rate);
                type(editor, "SAV", band);
            },
            message);
    }

    // F1 in the editor opens the chart of accounts' help page; the other tables have none.
    void helpIsTheChartOfAccounts() {
        QStringList opened;
        SetHelpPageHandler([&](const QString& page) { opened << page; });
        // The handler is global and writes to the local list by reference. The guard is declared
        // after the list, so it removes the handler before the list is destroyed.
        const auto forget = qScopeGuard([] { SetHelpPageHandler({}); });
        for (const char* table : {"SZAMLATUKOR", "KSZCSOP"}) {
            MemDataSet ds("memSugo");
            ds.addField("KOD", FieldType::String, 5).displayLabel = "Kód";
            ds.open();
            ds.append();
            ScriptedDialogs dialogs;
            edit(
                ds, QLatin1String(table), false,
                [&](TTorzsSzerkForm& editor) {
                    // The key goes to an input field and not to the dialog, as it would when a
                    // user presses F1 while typing.
                    QTest::keyClick(editor.Controls.value("KOD"), Qt::Key_F1);
                    editor.done(mrCancel);
                },
                dialogs);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // The editor was opened twice but only one page was recorded, so the second table opened
        // none.
        QCOMPARE(opened, QStringList{"lapok_fokonyviszamok.htm"});
    }

    void customerGroupsKeepTheirCodesApart() {
        fx->clear({"ucsop"});
        SqlDataSet groups("qryUcsop", &fx->db());
        groups.setSql("SELECT * FROM ucsop ORDER BY csoport, kod");
        // The key is the pair of group and code, so the same code may occur once in each group.
        groups.setUpdateTable("UCSOP", "CSOPORT;KOD");
        groups.open();
        for (Field* f : groups.fields())
            f->displayLabel = f->fieldName();
        ScriptedDialogs dialogs;
        // Code 5 is stored through the first table name, then through the second, and is refused
        // when the first comes round again. Both names write to ucsop.
        for (const auto& [table, refused] : {std::pair{"UCSOPHELY1", false}, std::pair{"UCSOPHELY2", false},
                                             std::pair{"UCSOPHELY1", true}}) {
            groups.append();
            // The group is hidden and never typed. The stored rows still hold 1 and 2, so the
            // editor takes the group from the table name it was given.
            if (Field* f = groups.findField("CSOPORT"))
                f->visible = false;
            edit(
                groups, QLatin1String(table), false,
                [&](TTorzsSzerkForm& editor) {
                    type(editor, "KOD", "5");
                    type(editor, "MEGNEVEZES", "Nagyker");
                    if (refused)
                        dialogs.expect(DialogKind::Warning, QString());
                    editor.OKBtn->click();
                    // Still open means refused, and the editor is then cancelled so that Run() can
                    // return.
                    if (editor.isVisible())
                        editor.done(mrCancel);
                },
                dialogs);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Létező kódot adott meg!"));
        QCOMPARE(fx->rows("SELECT csoport, kod FROM ucsop ORDER BY csoport"),
                 (QStringList{"1 | 5", "2 | 5"}));
    }

    // A position the server refuses to write for want of the right is refused with the sentence
    // that says so, and nothing is stored (the server's own rule is the company routine's, tested
    // as the shared login with the installation's companies; here a routine refuses every write).
    void aPositionTheServerRefusesSaysWhy() {
        fx->clear({"crm_beosztas"});
        // 42501 is PostgreSQL's code for insufficient privilege. The exception's own text differs
        // from the sentence expected below, so the user's message cannot simply be the server's
        // text passed on.
        fx->db().exec(
            "CREATE OR REPLACE FUNCTION cv_teszt_tiltas(text, integer, jsonb) RETURNS integer "
            "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nincs jog' USING ERRCODE = '42501'; END $$");
        // Declared before the dataset, so the routine is dropped only after the dataset that
        // writes through it is gone.
        const test::Finally dropped(
            [this] { fx->db().exec("DROP FUNCTION cv_teszt_tiltas(text, integer, jsonb)"); });
        SqlDataSet positions("qryBeosztas", &fx->db());
        positions.setSql("SELECT * FROM crm_beosztas ORDER BY kod");
        positions.setUpdateTable("CRM_BEOSZTAS", "KOD");
        positions.setWriteRoutine("cv_teszt_tiltas");
        positions.open();
        for (Field* f : positions.fields())
            f->displayLabel = f->fieldName();
        positions.append();
        ScriptedDialogs dialogs;
        bool saved = false;
        edit(
            positions, "CRM_BEOSZTAS", false,
            [&](TTorzsSzerkForm& editor) {
                type(editor, "KOD", "3");
                type(editor, "MEGNEVEZES", "Vezető");
                dialogs.expect(DialogKind::Error, "MSG_NINCS_JOGA_KAPCSOLATTARTOT_ROGZITENI")
                    .saying("Nincs megfelelő jogosultsága a kapcsolattartók és a beosztások módosításához!");
                saved = pressOk(editor);
            },
            dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!saved);
        // The table was emptied at the start, so an empty result shows that the refused position
        // left nothing behind.
        QCOMPARE(fx->rows("SELECT kod FROM crm_beosztas"), QStringList());
    }

    void campaignsTakeAPriceListOrARate() {
        MemDataSet ds("memKedvezmeny");
        ds.addField("KOD", FieldType::String, 5).displayLabel = "Kód";
        ds.addField("MEGJEGYZES", FieldType::String, 50).displayLabel = "Megjegyzés";
        ds.addField("ARLISTAKOD", FieldType::Integer).displayLabel = "Árlista";
        ds.addField("KEDVEZMENYKULCS", FieldType::String, 10).displayLabel = "Kulcs";
        ds.open();
        ds.append();
        // The price list must exist before the editor is loaded, because the combo box below is
        // searched for its code. Currency 1 is one the fixture created.
        fx->insert("arlista", {{"kod", 9}, {"nev", "Akció"}, {"valutakod", 1}});
        ScriptedDialogs dialogs;
        edit(
            ds, "AKTUALISKEDVEZMENYEK", false,
            [&](TTorzsSzerkForm& editor) {
                type(editor, "KOD", "1");
                type(editor, "MEGJEGYZES", "Nyári akció");
                // Neither of the two is given yet, so the first click is refused. With both given
                // the second is refused, and clearing the rate leaves just the price list, which
                // is accepted.
                dialogs.expect(DialogKind::Warning, QString());
                editor.OKBtn->click();
                QCOMPARE(
                    dialogs.last().text,
                    QStringLiteral("Az árlista és kedvezmény kulcs közül az egyiket ki kell választani!"));
                auto* lists = qobject_cast<QComboBox*>(editor.Controls.value("ARLISTAKOD"));
                QVERIFY(lists);
                // The items carry the list's code as their data. If 9 were missing, findData()
                // would give -1 and nothing would be selected.
                lists->setCurrentIndex(lists->findData(9));
                type(editor, "KEDVEZMENYKULCS", "10");
                dialogs.expect(DialogKind::Warning, QString());
                editor.OKBtn->click();
                QCOMPARE(dialogs.last().text,
                         QStringLiteral(
                             "Az árlista és kedvezmény kulcs közül az egyiket szabad csak kiválasztani!"));
                type(editor, "KEDVEZMENYKULCS", "");
                editor.OKBtn->click();
            },
            dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // What is stored is the price list's code, not the name shown in the combo box.
        QCOMPARE(ds.fieldValue("ARLISTAKOD").toInt(), 9);
    }

    void otherLanguagesGoOnTheirPage() {
        // The installed languages (system settings) and the names the company gives them.
        WriteSystemSetting("Nyelv0", "Magyar");
        WriteSystemSetting("Nyelv1", "Angol");
        WriteSystemSetting("Nyelv2", "Német");
        WriteCompanySetting("Nyelv2", "Német");
        MemDataSet ds("memNyelv");
        for (const char* f : {"KOD", "MEGNEVEZES", "MEGNEVEZES2", "MEGNEVEZES3"})
            ds.addField(f, FieldType::String, 20).displayLabel =
                QString::fromLatin1(f) == "KOD" ? "Kód" : "Megnevezés";
        ds.open();
        ds.append();
        ScriptedDialogs dialogs;
        edit(
            ds, "KSZCSOP", false,
            [&](TTorzsSzerkForm& editor) {
                QCOMPARE(editor.Controls.value("MEGNEVEZES")->parentWidget(), editor.tsAlap);
                // Panels count from 0 and the columns from 1: MEGNEVEZES2 is on panel 1 and
                // MEGNEVEZES3 on panel 2. Panel 2 takes its label from setting Nyelv2, here Német.
                QCOMPARE(editor.Controls.value("MEGNEVEZES2")->parentWidget(), editor.pnlLAN[1]);
                QCOMPARE(editor.pnlLAN[2]->findChild<QLabel*>()->text(),
                         QStringLiteral("Megnevezés (Német):"));
                QVERIFY(editor.PageControl1->isTabVisible(1));
                type(editor, "KOD", "7");
                type(editor, "MEGNEVEZES", "Export");
                editor.OKBtn->click();
            },
            dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The other languages take the name where they are empty.
        QCOMPARE(ds.fieldValue("MEGNEVEZES3").toString(), QStringLiteral("Export"));
        // Hungarian letters written with two or three characters count as one initial. Gyula gives
        // GY and not G, and Dzsida gives DZS and not DZ, so the longest match has to win.
        QCOMPARE(TTorzsSzerkForm::Monogram("Szabó Gyula Csaba"), QStringLiteral("SZGYCS"));
        QCOMPARE(TTorzsSzerkForm::Monogram("Dzsida Nyíri Tóth"), QStringLiteral("DZSNYT"));
    }

    void columnHeadingsComeFromTheSingleEntryProgram() {
        test::TestEnv& env = test::TestEnv::Instance();
        // PostgreSQL roles belong to the whole server and not to one database, so the database's
        // name keeps the roles of different test databases apart.
        const QString role = env.DatabaseName() + "_pandor";
        env.CreateSchema("pandor32_rendszer", role, "Pandor;1");
        env.CreateSchema("pandor32_ceg_2025", role, "Pandor;1");
        DbConnection& admin = env.Admin();
        // The tables are created as this role, so that it owns them and can read them when the
        // form logs in under the same name.
        admin.exec("SET ROLE " + role);
        const test::Finally ownRole([&admin] { admin.exec("RESET ROLE"); });
        admin.exec("CREATE TABLE pandor32_rendszer.cegek (cegnev varchar(50), lathato smallint)");
        admin.exec(
            "CREATE TABLE pandor32_rendszer.evek (cegnev varchar(50), ev smallint, adatbazis varchar(250), "
            "lathato smallint)");
        // The second company is marked as not visible, so the form's first combo box must offer
        // one entry and not two.
        admin.exec("INSERT INTO pandor32_rendszer.cegek VALUES ('Pandora Bt.', 1), ('Rejtett Kft.', 0)");
        admin.exec("INSERT INTO pandor32_rendszer.evek VALUES ('Pandora Bt.', 2025, 'pandor32_ceg_2025', 1)");
        admin.exec(
            "CREATE TABLE pandor32_ceg_2025.cimek (nev varchar(10), szoveg varchar(50), lathato smallint)");
        // The four headings cover the cases of the import: BEV and KIA names are taken over, the
        // hidden one included with its 0, and EGYEB is left out.
        admin.exec(
            "INSERT INTO pandor32_ceg_2025.cimek VALUES ('BEV1', 'Árbevétel', 1), ('BEV2', 'Kamat', 0), "
            "('KIA1', 'Anyag', 1), ('EGYEB', 'Más', 1)");
        admin.exec("RESET ROLE");
        fx->clear({"cimek"});
        // An earlier heading whose name does not occur in the source. Its absence at the end shows
        // that the import replaces the old headings and does not merge with them.
        fx->insert("cimek", {{"nev", "BEV9"}, {"szoveg", "Régi"}, {"lathato", 1}});
        const QString key = "Software\\Corvantis\\Pandor32";
        const test::Finally removed([key] { Registry::removeKey(Hive::LocalMachine, key); });

        TSzamlaTukorImportForm form;
        // Nothing is in the registry yet, so the connection is refused with the message that the
        // program is not installed. The same call succeeds below once server and user are written
        // there.
        QVERIFY(!form.ConnectLedgerDatabase(*form.FokonyviKapcsolatRendszer, "pandor32_rendszer"));
        QCOMPARE(form.ErrorText,
                 QStringLiteral("Az egyszeres könyvviteli program nincs telepítve erre a gépre."));
        Registry::write(Hive::LocalMachine, key, "Kiszolgáló", env.ServerName());
        Registry::write(Hive::LocalMachine, key, "ÜresJelszó", "Pandor;1");
        Registry::write(Hive::LocalMachine, key, "Felhasználó", role);
        QVERIFY(form.ConnectLedgerDatabase(*form.FokonyviKapcsolatRendszer, "pandor32_rendszer"));

        ScriptedDialogs dialogs;
        dialogs.whenShown("SzamlaTukorImportForm", [&](QDialog& d) {
            QCOMPARE(form.wwDBLookupCombo1->count(), 1);
            QCOMPARE(form.wwDBLookupCombo2->currentText(), QStringLiteral("2025"));
            // No leaves everything and the window open.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            form.Button1->click();
            QVERIFY(d.isVisible());
            QCOMPARE(fx->count("SELECT count(*) FROM cimek"), 1);
            // The single click after this raises two dialogs, the question and then the report of
            // success, so both answers are queued before it in that order.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            dialogs.expect(DialogKind::Information, QString());
            form.Button1->click();
        });
        // No step calls done() on this window: it closes by itself with mrOk after a successful
        // import, and stays open after a No.
        QCOMPARE(form.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Az átvétel sikeresen befejeződött."));
        QCOMPARE(fx->rows("SELECT nev, szoveg, lathato FROM cimek ORDER BY nev"),
                 (QStringList{"BEV1 | Árbevétel | 1", "BEV2 | Kamat | 0", "KIA1 | Anyag | 1"}));
    }
};

CV_TEST_MAIN(TestCodeLists)
#include "test_codelists.moc"
