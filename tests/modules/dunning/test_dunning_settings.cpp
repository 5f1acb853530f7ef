// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings window: the tree of the reminder branch, the interest switch (event 18001 only on a
// change), the print page stored, shown and written again; a new template made through the names
// dialog and the editor, Cancel leaving no row, a failed save keeping the editor open; the rate editor
// refusing a second rate on one date and a value that is no number; the rate list inside the grid; the
// e-mail page keeping the account the reminders are mailed with.
#include "DunningFixture.h"
#include "common/DataGrid.h"
#include "common/LanguageFormats.h"
#include "common/SettingsStore.h"
#include "common/TTallozSzallitoForm.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/DunningSettings.h"
#include "modules/dunning/TBeallitKamatSzerkesztForm.h"
#include "modules/dunning/TBeallitSablonSzerkesztForm.h"
#include "modules/dunning/TDunningBeallitForm.h"
#include "modules/dunning/TFormFFSablonNev.h"
#include "modules/dunning/TKonfig.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;
using namespace dunning;

namespace {

// Flattens the tree into one list in the iterator's order, parent before its children, so a
// comparison checks captions, order and nesting together. An item with a parent gets two leading
// spaces: the root "Fizetési felszólítás" stays as it is and its child "Sablonok" becomes "
// Sablonok".
QStringList treeTexts(QTreeWidget* tree) {
    QStringList v;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        v << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    return v;
}

// Reads the row straight from the beallit table, so a check sees what was persisted and not what a
// form still holds.
QString setting(DunningFixture& fx, const QString& key) {
    return fx.db().scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = ?"), {key}).toString();
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each test builds a DunningFixture under a
// distinct name and drives the form's public widgets and click handlers directly.
class TestDunningSettings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row. The print page's choices
    // live in the user's registry, outside the fixture's database, so the key is removed here;
    // otherwise columns saved by one test would become the starting state of the next.
    void init() {
        Registry::removeKey(Hive::CurrentUser, RegistrySettingsPath(QStringLiteral(
                                                   "Beállítások\\Nyomtatás\\Fizetési felszólítás")));
    }

    void theInterestSwitchRecordsOnlyAChange() {
        DunningFixture fx(QStringLiteral("ds_interest"));
        fx.LoadLanguage();
        {
            // The block destroys this form before the next one is built, so the second form has to
            // load its state from storage.
            TDunningBeallitForm form(fx.db());
            QCOMPARE(treeTexts(form.fcTreeView1),
                     (QStringList{"Fizetési felszólítás", "  Sablonok", "  Késedelmi kamatok", "  Nyomtatás",
                                  "  E-mail küldés"}));
            QCOMPARE(form.CurrentPage(), QStringLiteral("FF"));
            // The page has to be selected before the switch is touched, because OK writes the
            // switch only after its page was visited; the last block of this test checks that
            // side.
            form.SelectPage(QStringLiteral("FF_KAMAT"));
            QVERIFY(!form.cbKamat->isHidden());
            QVERIFY(!form.cbKamat->isChecked());
            form.cbKamat->setChecked(true);
            form.btnOKClick();
        }
        QCOMPARE(setting(fx, QStringLiteral("Fizetési felszólítás kamatszámítás")), QStringLiteral("1"));
        // Turning the switch from off to on gives exactly one event; its remark carries the
        // setting's name and the new state as "Igen".
        QCOMPARE(fx.journal.events.size(), 1);
        QCOMPARE(fx.journal.events[0].id, 18001);
        QCOMPARE(fx.journal.events[0].remark, QStringLiteral("Fizetési felszólítás kamatszámítás: Igen"));
        {
            TDunningBeallitForm form(fx.db());
            form.SelectPage(QStringLiteral("FF_KAMAT"));
            QVERIFY(form.cbKamat->isChecked());
            // OK with the box still checked: the value stays "1" and the journal still holds the
            // one event from the first save.
            form.btnOKClick();
        }
        QCOMPARE(setting(fx, QStringLiteral("Fizetési felszólítás kamatszámítás")), QStringLiteral("1"));
        QCOMPARE(fx.journal.events.size(), 1);
        // Without a visit of the list the switch is not written.
        fx.db().exec(QStringLiteral(
            "UPDATE beallit SET ertek = '0' WHERE cim = 'Fizetési felszólítás kamatszámítás'"));
        {
            // The row was set to 0 by SQL after the last save, so an OK that wrote back the
            // earlier 1 would show in the comparison below.
            TDunningBeallitForm form(fx.db());
            form.btnOKClick();
        }
        QCOMPARE(setting(fx, QStringLiteral("Fizetési felszólítás kamatszámítás")), QStringLiteral("0"));
    }

    void thePrintPageIsStoredShownAndWritten() {
        DunningFixture fx(QStringLiteral("ds_print"));
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('Fizetési felszólítás szállítócím', ?)"),
                     {QStringLiteral("Küldő Kft.\r\n1111 Budapest")});
        // Each column of the letter has its own subkey under this path, named by the column's
        // code, with its visibility in the value "Látható" as "1" or "0".
        const QString columns =
            RegistrySettingsPath(QStringLiteral("Beállítások\\Nyomtatás\\Fizetési felszólítás\\Oszlopok"));
        // Three cases are seeded: FIZMOD explicitly shown, KAMAT explicitly hidden, and NINCS, a
        // code the list has no column for. The remaining columns have no key, so they show their
        // defaults.
        Registry::write(Hive::CurrentUser, columns + QStringLiteral("\\FIZMOD"), QStringLiteral("Látható"),
                        QStringLiteral("1"));
        Registry::write(Hive::CurrentUser, columns + QStringLiteral("\\KAMAT"), QStringLiteral("Látható"),
                        QStringLiteral("0"));
        Registry::write(Hive::CurrentUser, columns + QStringLiteral("\\NINCS"), QStringLiteral("Látható"),
                        QStringLiteral("1"));
        TDunningBeallitForm form(fx.db());
        form.SelectPage(QStringLiteral("FF_NYOMTATAS"));
        // The address was stored with a carriage return and line feed; the text box gives back a
        // single line feed between the two lines.
        QCOMPARE(form.edSzallitoCim->toPlainText(), QStringLiteral("Küldő Kft.\n1111 Budapest"));
        QStringList checked;
        // Collected in list order, so the comparison fixes the order of the columns as well as
        // their check marks.
        for (int i = 0; i < form.clbTetelOszlop->count(); ++i)
            if (form.clbTetelOszlop->item(i)->checkState() == Qt::Checked)
                checked << form.clbTetelOszlop->item(i)->text();
        // Six of the seven names have no key in the registry and are checked by default; "Fizetési
        // mód" is the one seeded with "1". The interest column is missing because of its "0", and
        // the unknown code adds no entry.
        QCOMPARE(checked, (QStringList{"Számlaszám", "Kelt", "Esedékesség", "Bruttó összeg",
                                       "Fennmaradó összeg", "Fizetési mód", "Fizetendő összeg"}));
        QVERIFY(!form.cbAllapotCimke->isChecked());
        form.cbAllapotCimke->setChecked(true);
        // Rows count from zero: 0 Számlaszám, 1 Kelt, 2 Esedékesség, 3 Teljesítés. Inserting a
        // column before this one would make the test check a different row.
        form.clbTetelOszlop->item(3)->setCheckState(Qt::Checked); // Teljesítés
        form.edSzallitoCim->setPlainText(QStringLiteral("Új Kft."));
        form.btnOKClick();
        QCOMPARE(setting(fx, QStringLiteral("Fizetési felszólítás szállítócím")), QStringLiteral("Új Kft."));
        // The saved values are read back through ReadReminderSettings instead of the form, which
        // ties the page's writing to the function that returns the settings as data.
        const ReminderSettings stored = ReadReminderSettings(fx.db());
        QVERIFY(stored.statusLabel);
        QStringList shown;
        for (const LetterColumnChoice& c : stored.columns)
            if (c.shown)
                shown << c.code;
        // The seven columns shown before plus TELJESITES make eight, and the new one stands in its
        // place in the list, fourth, not at the end.
        QCOMPARE(shown, (QStringList{"SZAMLASZAM", "KELT", "ESEDEKESSEG", "TELJESITES", "OSSZEG",
                                     "FENNMARADO", "FIZMOD", "FIZETENDO"}));
        // Saving must also clear away keys whose code matches no column, or stale codes would stay
        // in the registry for good.
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, columns + QStringLiteral("\\NINCS")));
        // The caption is written next to the visibility. Comparing with a filled optional makes an
        // absent value fail just like a wrong one.
        QCOMPARE(Registry::read(Hive::CurrentUser, columns + QStringLiteral("\\TELJESITES"),
                                QStringLiteral("Címke")),
                 std::optional<QString>(QStringLiteral("Teljesítés")));
    }

    void aSupplierProfileFillsTheAddress() {
        DunningFixture fx(QStringLiteral("ds_profile"));
        // The module's company has the issuer profiles only where the host keeps them.
        fx.db().exec(QStringLiteral("CREATE TABLE szallitotorzs (sorszam integer PRIMARY KEY, megnevezes "
                                    "varchar(50), leiras text)"));
        // Two profiles are needed so that the choice can be told apart: taking the first would
        // give "Budapest", and the test expects the second.
        fx.db().exec(QStringLiteral("INSERT INTO szallitotorzs (sorszam, megnevezes, leiras) VALUES "
                                    "(1, 'Központ', 'Budapest'), (2, 'Telephely', 'Győr')"));
        {
            TDunningBeallitForm form(fx.db());
            form.SelectPage(QStringLiteral("FF_NYOMTATAS"));
            QVERIFY(!form.btnSablonInsert->isHidden());
            ScriptedDialogs dialogs;
            // The handler is registered before the click because the picker runs inside it. One
            // press of Down moves from the first profile to "Telephely", whose leiras, "Győr",
            // must land in the address box.
            dialogs.whenShown(QStringLiteral("TallozSzallitoForm"), [](QDialog& d) {
                auto& picker = static_cast<TTallozSzallitoForm&>(d);
                QTest::keyClick(picker.ProfilList, Qt::Key_Down);
                picker.OKBtn->click();
            });
            form.btnSablonInsert->click();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QCOMPARE(form.edSzallitoCim->toPlainText(), QStringLiteral("Győr"));
        }
        // Without the profiles' table the button is not offered.
        fx.db().exec(QStringLiteral("DROP TABLE szallitotorzs CASCADE"));
        // A new form is built after the table is dropped, since the button's visibility is checked
        // on a form that has never seen the table.
        TDunningBeallitForm form(fx.db());
        QVERIFY(form.btnSablonInsert->isHidden());
    }

    void aLedgerHostIsOfferedTheBalanceNotices() {
        DunningFixture fx(QStringLiteral("ds_balance"));
        fx.LoadLanguage();
        {
            // The main program: no balance branch, and its address is not written.
            TDunningBeallitForm form(fx.db());
            // Under the fixture's own program identifier the balance branch must be absent, and OK
            // must not create an address row for a page the user could not see.
            QVERIFY(!treeTexts(form.fcTreeView1).contains(QStringLiteral("Egyenlegközlő")));
            form.btnOKClick();
            QCOMPARE(fx.Count(QStringLiteral(
                         "SELECT count(*) FROM beallit WHERE cim = 'Egyenlegközlő szállítócím'")),
                     0);
        }
        // The identifier decides which branches the tree gets, so it has to be set before the form
        // is constructed.
        Konfig().ProgramAzonosito = QStringLiteral("Drk32");
        TDunningBeallitForm form(fx.db());
        // "Nyomtatás" now occurs under both branches. This is why pages are selected by code,
        // EK_NYOMTATAS or FF_NYOMTATAS, and not by caption.
        QCOMPARE(treeTexts(form.fcTreeView1),
                 (QStringList{"Egyenlegközlő", "  Sablon", "  Nyomtatás", "Fizetési felszólítás",
                              "  Sablonok", "  Késedelmi kamatok", "  Nyomtatás", "  E-mail küldés"}));
        // The window opens on the first root of the tree: EK here, FF where the balance branch is
        // missing.
        QCOMPARE(form.CurrentPage(), QStringLiteral("EK"));
        form.SelectPage(QStringLiteral("EK_SABLON"));
        const int before = form.wwgTorzs->rowCount();
        QCOMPARE(before, fx.Count(QStringLiteral("SELECT count(*) FROM egyenleg_sablon")));
        ScriptedDialogs dialogs;
        // Both dialogs are scripted before the action starts, because actTorzsujExecute runs them
        // one after the other, names first and then the editor, and returns when both are closed.
        dialogs.whenShown(QStringLiteral("TFormFFSablonNev"), [&](QDialog& d) {
            auto& names = static_cast<TFormFFSablonNev&>(d);
            names.Megnevezes->setText(QStringLiteral("Éves egyenleg"));
            names.BtnOKClick();
        });
        // Starts as true so that the check after the run passes only if the editor's handler
        // really ran and found lcbElozo hidden.
        bool chainShown = true;
        dialogs.whenShown(QStringLiteral("TBeallitSablonSzerkesztForm"), [&](QDialog& d) {
            auto& editor = static_cast<TBeallitSablonSzerkesztForm&>(d);
            QCOMPARE(editor.edCim->text(), QStringLiteral("Egyenlegközlő"));
            chainShown = editor.lcbElozo->isVisible();
            editor.btnKNClick();
        });
        // Emptied here so that the final check concerns the new balance template alone. Saving one
        // writes no event, whereas saving a reminder template records 12078.
        fx.journal.events.clear();
        form.actTorzsujExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!chainShown);
        QCOMPARE(form.wwgTorzs->rowCount(), before + 1);
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT count(*) FROM egyenleg_sablon WHERE megnevezes = 'Éves egyenleg' "
                                    "AND cim = 'Egyenlegközlő'")),
            1);
        // The same editor class serves both template tables, so the row must be shown to exist in
        // egyenleg_sablon and to be absent from dunning_sablon.
        QCOMPARE(fx.Count(QStringLiteral(
                     "SELECT count(*) FROM dunning_sablon WHERE megnevezes = 'Éves egyenleg'")),
                 0);
        QVERIFY(fx.journal.events.isEmpty());

        form.SelectPage(QStringLiteral("EK_NYOMTATAS"));
        // The form itself is never shown in this test, so isVisible would be false for every
        // child. isVisibleTo asks whether the box would appear if the form did.
        QVERIFY(form.edEKSzallitoCim->isVisibleTo(&form));
        form.edEKSzallitoCim->setPlainText(QStringLiteral("Könyvelő Kft.\n1111 Budapest"));
        form.btnOKClick();
        // Konfig() is shared state that outlives this form, so the identifier is set back. It
        // comes before the last comparison because a failing QCOMPARE leaves the function at once.
        Konfig().ProgramAzonosito = QStringLiteral("Szamlazo");
        QCOMPARE(setting(fx, QStringLiteral("Egyenlegközlő szállítócím")),
                 QStringLiteral("Könyvelő Kft.\n1111 Budapest"));
    }

    void aNewTemplateThroughTheNamesAndTheEditor() {
        DunningFixture fx(QStringLiteral("ds_template"));
        fx.LoadLanguage();
        TDunningBeallitForm form(fx.db());
        form.SelectPage(QStringLiteral("FF_SABLON"));
        const int before = form.wwgTorzs->rowCount();
        ScriptedDialogs dialogs;
        // An empty name is refused, the dialog stays open.
        dialogs.whenShown(QStringLiteral("TFormFFSablonNev"), [&](QDialog& d) {
            auto& names = static_cast<TFormFFSablonNev&>(d);
            // The first click has no name to accept. It raises the warning expected below, and the
            // handler goes on once that is answered; the dialog must still be visible to take the
            // name and a second click.
            names.BtnOKClick();
            QVERIFY(names.isVisible());
            names.Megnevezes->setText(QStringLiteral("Harmadik felszólítás"));
            names.BtnOKClick();
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_FF_MEGNEVEZES_KOTELEZO"))
            .saying(QStringLiteral("A megnevezés megadása kötelező!"));
        // Filled while the editor is open. The row for the new template already exists at that
        // moment, so the count taken there is 1; starting from 0 makes the check fail if the
        // handler never runs.
        int during = 0;
        dialogs.whenShown(QStringLiteral("TBeallitSablonSzerkesztForm"), [&](QDialog& d) {
            auto& editor = static_cast<TBeallitSablonSzerkesztForm&>(d);
            during = fx.Count(QStringLiteral(
                "SELECT count(*) FROM dunning_sablon WHERE megnevezes = 'Harmadik felszólítás'"));
            QCOMPARE(editor.edCim->text(), QStringLiteral("Fizetési felszólítás"));
            editor.edCim->setText(QStringLiteral("Utolsó felszólítás"));
            editor.cbAlap->setChecked(true);
            editor.btnKNClick();
        });
        form.actTorzsujExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(during, 1);
        QCOMPARE(form.wwgTorzs->rowCount(), before + 1);
        // Making the new template the default must leave a single default row, so any earlier
        // default has to lose its flag in the same save.
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_sablon WHERE alapertelmezett <> 0")),
                 1);
        // Only the first name was typed, and the second and third take it over. concat_ws skips
        // nulls, so a name left null would shorten the joined text and fail the comparison.
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral(
                         "SELECT concat_ws('|', megnevezes2, megnevezes3, cim) FROM dunning_sablon "
                         "WHERE alapertelmezett <> 0"))
                     .toString(),
                 QStringLiteral("Harmadik felszólítás|Harmadik felszólítás|Utolsó felszólítás"));
        QCOMPARE(fx.journal.events.last().id, 12078);
        // The remark quotes the title as edited, not the template's name.
        QCOMPARE(fx.journal.events.last().remark, QStringLiteral("Cím: Utolsó felszólítás"));

        // Cancel of a new template leaves no row.
        dialogs.whenShown(QStringLiteral("TFormFFSablonNev"), [&](QDialog& d) {
            auto& names = static_cast<TFormFFSablonNev&>(d);
            names.Megnevezes->setText(QStringLiteral("Elvetett"));
            names.BtnOKClick();
        });
        // The row was inserted before the editor opened, so rejecting the editor has to delete it
        // again. The table and the grid are both checked, as either could keep the discarded
        // entry.
        dialogs.whenShown(QStringLiteral("TBeallitSablonSzerkesztForm"), [](QDialog& d) { d.reject(); });
        form.actTorzsujExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT count(*) FROM dunning_sablon WHERE megnevezes = 'Elvetett'")), 0);
        QCOMPARE(form.wwgTorzs->rowCount(), before + 1);
    }

    void aFailedTemplateSaveKeepsTheEditorOpen() {
        DunningFixture fx(QStringLiteral("ds_failedsave"));
        TBeallitFormDm dm(fx.db());
        // Any existing template will do, and the one with the lowest sorszam is taken so the test
        // does not depend on a fixed number.
        TemplateRecord r = dm.LoadTemplate(
            TemplateTable::Reminder,
            fx.db().scalar(QStringLiteral("SELECT min(sorszam) FROM dunning_sablon")).toInt());
        TBeallitSablonSzerkesztForm editor(dm, TemplateTable::Reminder);
        editor.Setup(r, false);
        // This title is the one value the check constraint below forbids. The existing rows
        // satisfy the constraint, so it can be added, and the editor's own update is what breaks
        // it.
        editor.edCim->setText(QStringLiteral("Megtartott cím"));
        // The table refuses every change meanwhile.
        fx.db().exec(QStringLiteral(
            "ALTER TABLE dunning_sablon ADD CONSTRAINT nincs_valtozas CHECK (cim <> 'Megtartott cím')"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        QVERIFY(!editor.btnKNClick());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The result is still 0, where an accepted dialog would give 1. Together with the kept
        // title this lets the user correct the text and save again.
        QCOMPARE(editor.result(), 0);
        QCOMPARE(editor.edCim->text(), QStringLiteral("Megtartott cím"));
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_sablon WHERE cim = 'Megtartott cím'")),
                 0);
    }

    // The rate list as the window shows it, after the templates were listed first: every rate
    // readable in its column, the grid as wide as the page and no wider.
    void theRateListShowsEveryRateInsideTheGrid() {
        DunningFixture fx(QStringLiteral("ds_ratelist"));
        fx.LoadLanguage();
        TBeallitFormDm dm(fx.db());
        // With a null date as the first argument both calls add a rate, which gives the grid its
        // two rows.
        dm.SaveInterestRate(QDate(), {QDate(2026, 1, 1), 10});
        dm.SaveInterestRate(QDate(), {QDate(2026, 7, 1), 12.5});
        TDunningBeallitForm form(fx.db());
        form.show();
        // Scroll bars and cell rectangles have their real values only once the window is laid out
        // on screen, so the test waits for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Templates and rates share the grid wwgTorzs. Listing the templates first checks that
        // their column layout does not carry over and push the rates out of view.
        form.SelectPage(QStringLiteral("FF_SABLON"));
        form.SelectPage(QStringLiteral("FF_KAMAT"));
        // Lets pending layout and resize events run before anything is measured.
        QCoreApplication::processEvents();
        QTableWidget* grid = form.wwgTorzs;
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Kamat (%)"));
        // Rates appear with four decimals and the decimal comma of the loaded language: 10 becomes
        // "10,0000" and 12.5 becomes "12,5000".
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("10,0000"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("12,5000"));
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        const QRect viewport = grid->viewport()->rect();
        for (int row = 0; row < 2; ++row) {
            const QRect cell = grid->visualItemRect(grid->item(row, 1));
            const int textWidth = grid->fontMetrics().horizontalAdvance(grid->item(row, 1)->text());
            // visualItemRect is in viewport coordinates, so the two rectangles compare directly.
            // QRect::right() is left plus width minus one; in a viewport 400 wide it is 399, and
            // the added 1 lets a cell end at 400, one pixel over.
            QVERIFY2(viewport.contains(cell.topLeft()) && cell.right() <= viewport.right() + 1,
                     qPrintable(QStringLiteral("cell %1,%2 %3 wide in a viewport of %4")
                                    .arg(cell.left())
                                    .arg(cell.top())
                                    .arg(cell.width())
                                    .arg(viewport.width())));
            // A cell inside the viewport could still cut its text, so it must also be at least as
            // wide as the text in the grid's font.
            QVERIFY(cell.width() >= textWidth);
        }
    }

    // The e-mail page writes the account the reminders' mail reads: the company's server, port and
    // login, the password kept on this machine only, the workstation's sender.
    void theMailPageKeepsTheAccountTheMailReads() {
        DunningFixture fx(QStringLiteral("ds_mail"));
        fx.LoadLanguage();
        // A password left in the database is the starting point: the page must still show it, and
        // the save must then remove it from the table.
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('SMTP_PWD', 'regi')"));
        {
            TDunningBeallitForm form(fx.db());
            form.show();
            QCOMPARE(treeTexts(form.fcTreeView1),
                     (QStringList{"Fizetési felszólítás", "  Sablonok", "  Késedelmi kamatok", "  Nyomtatás",
                                  "  E-mail küldés"}));
            form.SelectPage(QStringLiteral("FF_EMAIL"));
            QCOMPARE(form.edSmtpJelszo->text(), QStringLiteral("regi"));
            // The spaces around the server name are deliberate; the account read back below has
            // "smtp.kuldo.hu" without them.
            form.edSmtpKiszolgalo->setText(QStringLiteral(" smtp.kuldo.hu "));
            form.edSmtpPort->setValue(2525);
            form.edSmtpFelhasznalo->setText(QStringLiteral("postas"));
            form.edSmtpJelszo->setText(QStringLiteral("titok"));
            form.edFeladoNev->setText(QStringLiteral("Pénzügy"));
            form.edFeladoCim->setText(QStringLiteral("penzugy@kuldo.hu"));
            form.btnOKClick();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        // ReadMailAccount is called without the form, so the six fields prove that what the page
        // wrote is what this function finds.
        const MailAccount a = ReadMailAccount();
        QCOMPARE(QStringList(
                     {a.server, QString::number(a.port), a.user, a.password, a.senderName, a.senderAddress}),
                 QStringList({"smtp.kuldo.hu", "2525", "postas", "titok", "Pénzügy", "penzugy@kuldo.hu"}));
        // No step above sets this directly; it is saved as "1" along with an account that has a
        // user name.
        QCOMPARE(setting(fx, QStringLiteral("SMTP_AUTH")), QStringLiteral("1"));
        // The key is searched in any letter case, and both the old and the new password under any
        // key, so neither may remain anywhere in beallit.
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM beallit WHERE lower(cim) = 'smtp_pwd' OR "
                                         "ertek IN ('titok', 'regi')")),
                 0);
        // Opened again, the page shows what was kept.
        TDunningBeallitForm again(fx.db());
        again.SelectPage(QStringLiteral("FF_EMAIL"));
        QCOMPARE(again.edSmtpKiszolgalo->text(), QStringLiteral("smtp.kuldo.hu"));
        QCOMPARE(again.edSmtpPort->value(), 2525);
        QCOMPARE(again.edSmtpJelszo->text(), QStringLiteral("titok"));
    }

    // The e-mail page in the program's three languages.
    void theMailPageSpeaksTheProgramsLanguage_data() {
        // The column names and types here must match the QFETCH calls in the test. Each text list
        // holds the page title, the server label and the sender address label, in the order the
        // test collects them.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Hungarian") << "LAN1"
                                   << QStringList{"E-mail küldés", "SMTP-kiszolgáló:", "Feladó e-mail címe:"};
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Sending e-mail", "SMTP server:", "Sender's e-mail address:"};
        QTest::newRow("German") << "LAN3"
                                << QStringList{"E-Mail-Versand",
                                               "SMTP-Server:", "E-Mail-Adresse des Absenders:"};
    }
    void theMailPageSpeaksTheProgramsLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The language code becomes part of the fixture's name, as in "ds_mailtexts_lan1", so each
        // row works under a name of its own.
        DunningFixture fx(QStringLiteral("ds_mailtexts_") + language.toLower());
        fx.LoadLanguage();
        Konfig().ProgramLanguage = language;
        // The destructor puts Hungarian back however the function ends, including the early return
        // of a failed QCOMPARE. The form is declared later and so is destroyed first, while its
        // own language is still set.
        struct Reset {
            ~Reset() { Konfig().ProgramLanguage = QStringLiteral("LAN1"); }
        } reset;
        TDunningBeallitForm form(fx.db());
        form.show();
        form.SelectPage(QStringLiteral("FF_EMAIL"));
        // These labels are found by object name, so renaming one in the form breaks this lookup at
        // run time without a compile error.
        const auto label = [&form](const char* name) {
            return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE((QStringList{form.lbFoFelirat->text(), label("lblSmtpKiszolgalo"), label("lblFeladoCim")}),
                 texts);
    }

    void theRateEditorRefusesWhatTheTableWouldNotKeep() {
        DunningFixture fx(QStringLiteral("ds_rates"));
        TBeallitFormDm dm(fx.db());
        dm.SaveInterestRate(QDate(), {QDate(2026, 7, 1), 9.5});
        TBeallitKamatSzerkesztForm editor(dm);
        editor.Setup(QDate(), 0);
        // The same date as the rate stored above, with a different percentage: the value itself is
        // fine and the duplicate date is what gets refused.
        editor.edDatum->setDate(QDate(2026, 7, 1));
        editor.edKamat->setText(QStringLiteral("11"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DUNNING_SIKERTELEN_ROGZITES"))
            .saying(QStringLiteral("Sikertelen rögzítés. Ellenőrizze, hogy nem próbál-e:\n\n"
                                   "- egy adott dátumhoz több késedelmi kamatot rögzíteni \n"
                                   "- hiányzó adatokkal tételt menteni"));
        QVERIFY(!editor.btnOKClick());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor.edKamat->text(), QStringLiteral("11"));
        // The warning repeats what was typed, and the editor keeps it.
        for (const char* typed : {"nan", "12%", "1000", ""}) {
            editor.edKamat->setText(QString::fromUtf8(typed));
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ERVENYTELEN_ERTEKET_ADOTT_MEG"))
                .saying(QStringLiteral("Érvénytelen értéket (%1) adott meg.").arg(QString::fromUtf8(typed)));
            QVERIFY2(!editor.btnOKClick(), typed);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QCOMPARE(editor.edKamat->text(), QString::fromUtf8(typed));
        }
        // A free date removes the remaining reason for refusal.
        editor.edDatum->setDate(QDate(2026, 8, 1));
        // NumberText writes the number in the program's current format, so the test does not fix
        // the decimal sign itself.
        editor.edKamat->setText(cv::NumberText(12.5, 1));
        QVERIFY(editor.btnOKClick());
        // The rate stored at the start and this one make two, so none of the five refused attempts
        // left a row. The later date comes last in the list.
        QCOMPARE(dm.InterestRates().size(), 2);
        QCOMPARE(dm.InterestRates().last().percent, 12.5);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, so its generated code has to be compiled here.
CV_TEST_MAIN(TestDunningSettings)
#include "test_dunning_settings.moc"
