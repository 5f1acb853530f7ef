// SPDX-License-Identifier: LicenseRef-Corvantis
// The base texts of documents against a company schema: the editor's checks as a table, the language
// switch that keeps the record of each language visited and writes them all on OK (Cancel writes
// nothing), one default invoice text per language, the code-0 remarks, and the settings page that
// opens the invoice-text and stock-document-text editors and deletes their rows with the event.
#include "SettingsFixture.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SqlDataSet.h"
#include "common/TRichEditPanel.h"
#include "common/Translation.h"
#include "settings/basetexts/BaseTexts.h"
#include "settings/basetexts/TSzamlaalapSzovegForm.h"
#include "settings/basetexts/Tbizonylatalapeditform.h"
#include "settings/codelists/TIrszamEditForm.h"
#include "settings/codelists/TProgramModositas.h"
#include "settings/codelists/TSTorzs.h"
#include "settings/company/TSSzamla.h"
#include "settings/company/TSzallitoTorzsEditForm.h"
#include "settings/productfee/TfrmKT_Osszetevok.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

// Tests the editing of document base texts at three levels: the BaseTextEditing object alone, an
// editor dialog run by itself, and the settings window with its pages. One fixture with its schema
// serves the whole run, and init() empties the tables before each test, so tests do not depend on
// their order. Tests of the first two levels collect event ids in the member list through log(),
// while those that go through the window read fx->Events. Dialog handlers are queued before the
// call that opens the dialog, because that call returns after the dialog has closed. Results are
// then checked with SQL on the stored rows.
class TestBaseTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;
    // Event ids in the order they were recorded, filled by the callback from log(). Tests that use
    // fx->Run() leave it empty and look at fx->Events.
    QList<int> events;

    void exec(const QString& sql) { fx->db().exec(sql); }
    // The callback captures this and drops its second argument, so a test can compare ids but not
    // the remark or document of an event.
    BaseTextEventLog log() {
        return [this](int id, const QString&) { events.append(id); };
    }
    // The lookup result is dereferenced at once, so the name must be one that FindBaseTextMode
    // knows.
    const BaseTextMode& mode(const char* name) { return *FindBaseTextMode(QLatin1String(name)); }
    // The code is a QVariant so that a missing code, QVariant(), can be told from code 0. The
    // lower text and the default mark keep their initial values; tests that need them set them on
    // Current() afterwards.
    static BaseTextRecord record(const QVariant& code, const QString& name, const QString& upper) {
        BaseTextRecord r;
        r.code = code;
        r.name = name;
        r.upper = upper;
        return r;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_alapszoveg_2026"));
    }
    // Destroys the fixture at the end of the test run instead of leaving it to the destructor of
    // the test object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls init() before each data row as well as before each test function, which lets
    // checks() insert code 3 again for every row of its table.
    void init() {
        fx->Reset();
        events.clear();
        // Counts without a WHERE clause, such as the 0 rows expected after Cancel, rely on these
        // tables starting empty.
        exec(QStringLiteral("ALTER TABLE ucsop DROP CONSTRAINT IF EXISTS teszt_nev;"
                            " DELETE FROM szoalap; DELETE FROM ajanlatalap; DELETE FROM bizonylatalap;"
                            " DELETE FROM ucsop"));
    }

    // Each row gives the input of one check and the sentence expected; an empty sentence means the
    // record is accepted.
    void checks_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no code") << QVariant() << "Fejléc" << 0 << "Nem adott meg kódot!";
        QTest::newRow("code 0") << QVariant(0) << "Fejléc" << 0 << "Nem adhat meg 0-ás kódot!";
        // Three spaces count as no name, so the check must look at the trimmed text. Code 5 is
        // free, which leaves the name as the one possible reason for refusal.
        QTest::newRow("blank name") << QVariant(5) << "   " << 0 << "Nem adott meg megnevezést!";
        // Code 3 is stored for language 0 by checks(). This row asks for it in language 0 and is
        // refused, the next asks for it in language 1 and passes. The name differs from the stored
        // one, so the code alone decides.
        QTest::newRow("code of the language") << QVariant(3) << "Másik" << 0 << "Már létező kódot adott meg";
        QTest::newRow("code of another language") << QVariant(3) << "Másik" << 1 << QString();
    }
    // The checks of a new invoice text, in order; a code is taken only in its own language.
    void checks() {
        QFETCH(QVariant, code);
        QFETCH(QString, name);
        QFETCH(int, language);
        QFETCH(QString, warning);
        // Present for every data row, but it matters just to those that use code 3.
        exec(QStringLiteral("INSERT INTO szoalap (kod, megnevezes, nyelvkod) VALUES (3, 'Meglévő', 0)"));
        BaseTextEditing editing(fx->db(), mode("BeallitForm"));
        editing.OpenNew(language);
        // An empty optional means that no check objected. It becomes an empty string below, so
        // accepted and refused rows share one comparison.
        std::optional<BaseTextRefusal> refusal =
            editing.Check(record(code, name, QStringLiteral("x")), language);
        QCOMPARE(refusal ? refusal->message.text() : QString(), warning);
    }

    // A text typed in language 1 is kept when the user moves to language 2, which opens empty with the
    // same code and name; OK writes both languages and records an event for each.
    void languageSwitchWritesEveryLanguageOnOk() {
        BaseTextEditing editing(fx->db(), mode("BeallitForm"));
        editing.OpenNew(1);
        editing.Current() = record(7, QStringLiteral("Szállítás"), QStringLiteral("Angol szöveg"));
        // SwitchLanguage() returns a refusal when it cannot leave the current record, so the
        // negation asserts that the move was allowed.
        QVERIFY(!editing.SwitchLanguage(2));
        QCOMPARE(editing.Current().code.toInt(), 7);
        QCOMPARE(editing.Current().name, QStringLiteral("Szállítás"));
        QVERIFY(editing.Current().upper.isEmpty());
        // The switch keeps the first language in memory: up to Save() the table has no row, which
        // is what lets Cancel discard everything.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap")), 0);
        editing.Current().upper = QStringLiteral("Német szöveg");
        QVERIFY(!editing.Save(log()));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap WHERE kod = 7 AND nyelvkod = 1 AND "
                                          "felso = 'Angol szöveg'")),
                 1);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap WHERE kod = 7 AND nyelvkod = 2 AND "
                                          "felso = 'Német szöveg'")),
                 1);
        // One 12008 for each row written, here languages 1 and 2. A single event would mean that a
        // language was stored without a record of it.
        QCOMPARE(events, (QList<int>{12008, 12008}));
    }

    // Leaving a new record whose two texts are empty keeps nothing of it.
    void emptyRecordLeftIsNotStored() {
        BaseTextEditing editing(fx->db(), mode("AjanlatSzoveg1"));
        editing.OpenNew(0);
        // The upper text is an empty string and record() never sets the lower one, so both texts
        // are empty although code and name are given.
        editing.Current() = record(4, QStringLiteral("Üres"), QString());
        QVERIFY(!editing.SwitchLanguage(1));
        editing.Current().upper = QStringLiteral("Confirmation");
        QVERIFY(!editing.Save(log()));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ajanlatalap WHERE nyelvkod = 0")), 0);
        // The mode decides the tipus column: AjanlatSzoveg1 stores 1, while the AjanlatSzoveg0
        // rows used further down have 0. Code 4 was typed in language 0 and reached language 1
        // through the switch.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ajanlatalap WHERE tipus = 1 AND kod = 4 AND "
                                          "nyelvkod = 1")),
                 1);
        // One event for the one stored row; the record dropped for language 0 leaves no event
        // either.
        QCOMPARE(events, (QList<int>{12059}));
    }

    // Moving to a language that has the code opens its stored row; its name is not overwritten, and the
    // change is recorded as a change.
    void switchToStoredLanguageOpensItsRow() {
        exec(QStringLiteral("INSERT INTO ajanlatalap (tipus, kod, megnevezes, felso, nyelvkod) VALUES"
                            " (0, 2, 'Ajánlat', 'Tisztelt', 0), (0, 2, 'Offer', 'Dear', 1)"));
        BaseTextEditing editing(fx->db(), mode("AjanlatSzoveg0"));
        // The arguments are language 0 and code 2. Both stored rows have code 2, so the switch
        // below can find the row of language 1 by the same code.
        QVERIFY(editing.OpenStored(0, 2));
        QVERIFY(!editing.SwitchLanguage(1));
        QCOMPARE(editing.Current().name, QStringLiteral("Offer"));
        QCOMPARE(editing.Current().upper, QStringLiteral("Dear"));
        // Just the lower text changes. The later check on megnevezes = 'Offer' shows that the
        // Hungarian name was not carried over into the row.
        editing.Current().lower = QStringLiteral("Regards");
        QVERIFY(!editing.Save(log()));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ajanlatalap WHERE nyelvkod = 1 AND also = "
                                          "'Regards' AND megnevezes = 'Offer'")),
                 1);
        // Two events although the language 0 record was never edited: a stored record that was
        // visited is written and recorded again on OK.
        QCOMPARE(events, (QList<int>{12062, 12062}));
    }

    // A default invoice text takes the mark from the other texts of its language only; a default offer
    // text leaves the other marks alone.
    void oneDefaultInvoiceTextPerLanguage() {
        // Code 1 is the default invoice text in both languages and the default offer text in
        // language 0, so each table has a mark that a new default could take away.
        exec(QStringLiteral(
            "INSERT INTO szoalap (kod, megnevezes, nyelvkod, alapertelmezett) VALUES (1, 'Régi', 0, 1),"
            " (1, 'Old', 1, 1);"
            " INSERT INTO ajanlatalap (tipus, kod, megnevezes, nyelvkod, alapertelmezett) VALUES (0, 1, 'R', "
            "0, 1)"));
        // The same steps run on both tables; the mode selects szoalap or ajanlatalap. In each,
        // code 2 becomes a default text of language 0.
        for (const char* m : {"BeallitForm", "AjanlatSzoveg0"}) {
            BaseTextEditing editing(fx->db(), mode(m));
            editing.OpenNew(0);
            editing.Current() = record(2, QStringLiteral("Új"), QStringLiteral("Szöveg"));
            editing.Current().isDefault = true;
            QVERIFY(!editing.Save(log()));
        }
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap WHERE alapertelmezett <> 0 AND "
                                          "nyelvkod = 0")),
                 1);
        // Count() returns the number the query yields, here a code and not a count. The check
        // before has shown that exactly one row matches, so the answer 2 means the mark moved from
        // code 1 to code 2.
        QCOMPARE(
            fx->Count(QStringLiteral("SELECT kod FROM szoalap WHERE alapertelmezett <> 0 AND nyelvkod = 0")),
            2);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap WHERE alapertelmezett <> 0 AND "
                                          "nyelvkod = 1")),
                 1);
        // The old offer text with code 1 and the new one with code 2 both carry the mark.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM ajanlatalap WHERE alapertelmezett <> 0")), 2);
    }

    // The code-0 remarks: code and name are not edited, the editors carry the settlement captions, no
    // check runs and no event is recorded.
    void zeroRowRemarks() {
        ScriptedDialogs dialogs;
        // The handler runs when a dialog with this object name appears, and the cast below relies
        // on that name belonging to the class. A failed QVERIFY or QCOMPARE returns from the
        // lambda, not from the test function, so the steps after it, including the OK click, are
        // skipped.
        dialogs.whenShown(QStringLiteral("SzamlaalapSzovegForm"), [](QDialog& d) {
            auto& editor = static_cast<TSzamlaalapSzovegForm&>(d);
            QVERIFY(!editor.KodEdit->isEnabled());
            QVERIFY(!editor.MegnevezesEdit->isEnabled());
            QCOMPARE(editor.Panel->EditorCaption(0)->text(),
                     QStringLiteral("Alsó megjegyzés azonnali kiegyenlítés esetén"));
            QCOMPARE(editor.Panel->EditorCaption(1)->text(),
                     QStringLiteral("Alsó megjegyzés nem azonnali kiegyenlítés esetén"));
            // Editor 0 is stored in the felso column, even though its caption in this mode speaks
            // of a lower remark. The query below therefore looks in felso.
            editor.Panel->Editor(0)->setPlainText(QStringLiteral("Kifizetve."));
            editor.OKBtn->click();
        });
        // Code 0 opens the fixed row for editing, whereas cancelWritesNothing() passes QVariant()
        // to start a new text. No row exists yet, so this also covers creating it.
        TSzamlaalapSzovegForm editor(fx->db(), mode("BeallitFormNulla"), 0, 0, log());
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The LIKE pattern leaves room for markup that the rich text editor puts around the typed
        // words.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap WHERE kod = 0 AND nyelvkod = 0 AND "
                                          "felso LIKE '%Kifizetve.%'")),
                 1);
        QVERIFY(events.isEmpty());
    }

    // The invoice page's button opens the code-0 remarks, stored or not yet; it names no missing
    // window in its hint.
    void zeroRowFromTheInvoicePage() {
        exec(QStringLiteral(
            "INSERT INTO szoalap (kod, megnevezes, felso, nyelvkod) VALUES (0, '', 'Kiegyenlítve.', 0)"));
        ScriptedDialogs dialogs;
        // Filled by the handler while fx->Run() is active and compared after it, so it has to be
        // declared outside both lambdas.
        QString shown;
        dialogs.whenShown(QStringLiteral("SzamlaalapSzovegForm"), [&](QDialog& d) {
            shown = static_cast<TSzamlaalapSzovegForm&>(d).Panel->Editor(0)->toPlainText();
            d.reject();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("SZAMLAKHELY")));
            QVERIFY(form.pgSzamla->fcShapeBtn7->isEnabled());
            QCOMPARE(form.pgSzamla->fcShapeBtn7->toolTip(), QString());
            form.pgSzamla->fcShapeBtn7->click();
            // The work function ends by clicking Button2 on the settings window, as in the other
            // tests that use fx->Run().
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("Kiegyenlítve."));
    }

    // Cancel after a language switch writes nothing of either language.
    void cancelWritesNothing() {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SzamlaalapSzovegForm"), [](QDialog& d) {
            auto& editor = static_cast<TSzamlaalapSzovegForm&>(d);
            editor.KodEdit->setText(QStringLiteral("5"));
            editor.MegnevezesEdit->setText(QStringLiteral("Fizetés"));
            editor.Panel->Editor(0)->setPlainText(QStringLiteral("Fizetendő"));
            // Qt emits the index change during this call, so the language switch has finished when
            // the next lines read the fields. Code and name must have come along.
            editor.ComboSzoalapNyelv->setCurrentIndex(1);
            QCOMPARE(editor.KodEdit->text(), QStringLiteral("5"));
            QCOMPARE(editor.MegnevezesEdit->text(), QStringLiteral("Fizetés"));
            editor.CancelBtn->click();
        });
        TSzamlaalapSzovegForm editor(fx->db(), mode("BeallitForm"), 0, QVariant(), log());
        QCOMPARE(editor.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap")), 0);
    }

    // The invoice-text page: New opens the editor, OK stores the text and the list shows it with its
    // default mark; Delete asks and removes that language's row with event 12036.
    void invoiceTextThroughThePage() {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SzamlaalapSzovegForm"), [](QDialog& d) {
            auto& editor = static_cast<TSzamlaalapSzovegForm&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Számla alapszövegek"));
            editor.KodEdit->setText(QStringLiteral("3"));
            editor.MegnevezesEdit->setText(QStringLiteral("Előleg"));
            editor.cbAlapertelmezett->setChecked(true);
            editor.Panel->Editor(0)->setPlainText(QStringLiteral("Előlegszámla"));
            editor.OKBtn->click();
        });
        // Queued after the editor handler, in the order in which the page brings the dialogs up:
        // the New button first, the Delete button second.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrYes);
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("SZOALAPHELY")));
            // The click returns after the editor has closed, so the list can be read on the next
            // lines. The table was empty before, which makes the new text the current row.
            form.pgTorzs->fcShapeBtn4->click();
            SqlDataSet& list = form.pgTorzs->List();
            QCOMPARE(list.fieldValue(QStringLiteral("MEGNEVEZES")).toString(), QStringLiteral("Előleg"));
            QCOMPARE(list.fieldValue(QStringLiteral("ALAPERT_SZOVEG")).toString(), QStringLiteral("Igen"));
            QCOMPARE(list.fieldValue(QStringLiteral("NYELV_SZOVEG")).toString(), QStringLiteral("Magyar"));
            form.pgTorzs->fcShapeBtn6->click();
            QVERIFY(list.isEmpty());
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Biztosan törölni kívánja?"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM szoalap")), 0);
        // The first and the last event are checked by position. The document of the delete event
        // is the code typed in the editor, 3.
        QCOMPARE(fx->Events.at(0).id, 12008);
        QCOMPARE(fx->Events.last().id, 12036);
        QCOMPARE(fx->Events.last().document, QStringLiteral("3"));
    }

    // The stock-document text: an empty name is refused and the editor stays open; a name in the
    // current language fills the other languages; the text is stored as rich text; modify records 12085.
    void documentTextThroughThePage() {
        ScriptedDialogs dialogs;
        // Two handlers wait for the same object name and are used in turn: this one for the New
        // button, the second for Modify.
        dialogs.whenShown(QStringLiteral("bizonylatalapeditform"), [](QDialog& d) {
            auto& editor = static_cast<Tbizonylatalapeditform&>(d);
            QCOMPARE(editor.PageControl->tabText(0), QStringLiteral("Raktárbizonylatok alapszövegei"));
            editor.DBEdit1->setText(QStringLiteral("  "));
            editor.btnOK->click();
            // The refused OK must leave the dialog open; the same editor then takes the corrected
            // name, and the second OK stores it.
            QVERIFY(editor.isVisible());
            editor.DBEdit1->setText(QStringLiteral("Átvétel"));
            editor.EditBMegjegyzes->Editor(0)->setHtml(QStringLiteral("<b>Átvettem</b>"));
            editor.btnOK->click();
        });
        // The warning comes up while the first handler is still running, inside its first OK
        // click. It is queued between the two handlers because the order follows when dialogs
        // appear, not when they close.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYZIK_A_MEGNEVEZES"));
        dialogs.whenShown(QStringLiteral("bizonylatalapeditform"), [](QDialog& d) {
            auto& editor = static_cast<Tbizonylatalapeditform&>(d);
            // The second language was filled from the name typed in the current one. Overwriting
            // it with 'Receipt' must leave the third at 'Átvétel', as the query at the end checks.
            QCOMPARE(editor.LanguageEdit(2)->text(), QStringLiteral("Átvétel"));
            editor.LanguageEdit(2)->setText(QStringLiteral("Receipt"));
            editor.btnOK->click();
        });
        // Answered with No, so the delete button leaves the row and the list still has one record.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrNo);
        QString warning;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("BIZONYLATALAPHELY")));
            form.pgTorzs->fcShapeBtn4->click();
            form.pgTorzs->fcShapeBtn5->click();
            form.pgTorzs->fcShapeBtn6->click();
            QCOMPARE(form.pgTorzs->List().recordCount(), 1);
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The bold text set as HTML is looked for as font-weight:700, the form in which Qt writes
        // bold when a document is turned back into HTML.
        QCOMPARE(
            fx->Count(QStringLiteral("SELECT count(*) FROM bizonylatalap WHERE megnevezes = 'Átvétel' AND "
                                     "megnevezes2 = 'Receipt' AND megnevezes3 = 'Átvétel' AND szoveg LIKE "
                                     "'%font-weight:700%Átvettem%'")),
            1);
        QCOMPARE(fx->Events.at(0).id, 12084);
        QCOMPARE(fx->Events.at(1).id, 12085);
    }
    // The five texts of a row are matched by position with the five comparisons of the test, so a
    // new entry needs its place in all three rows. The & marks the shortcut letter and belongs to
    // the label text: Alt+N for 'Product &name:'.
    void windowsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("magyar") << "LAN1"
                                << QStringList{"Alapértelmezett felső szöveg", "Felhasználói felület",
                                               "Ügyletkód:", "Leírás:", "Termék &neve:"};
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Default upper text", "User interface",
                                                "Transaction code:", "Description:", "Product &name:"};
        QTest::newRow("Deutsch") << "LAN3"
                                 << QStringList{"Standardtext oben", "Benutzeroberfläche",
                                                "Geschäftscode:", "Beschreibung:", "Produkt&name:"};
    }
    // The base-text, stock-document text, fee-component, supplier-profile and program editors speak the
    // three languages with the program's language source (with CV_SCREENSHOT_DIR, as pictures).
    void windowsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The guard needs a name to live until the end of the test. It is declared before the
        // editors and so is destroyed after them, which keeps the language in place while they
        // exist.
        const auto hungarian = fx->InLanguage(language);
        DocumentBaseText text;
        SupplierProfile profile;
        ProgramRecord program;
        // The editors are built after the language is set. They are not run as dialogs and nothing
        // is saved, so an empty event callback is enough.
        TSzamlaalapSzovegForm baseText(fx->db(), mode("BeallitForm"), 0, QVariant(), {});
        Tbizonylatalapeditform documentText(fx->db(), text, QStringLiteral("Raktárbizonylatok alapszövegei"),
                                            {});
        TfrmKT_Osszetevok fee(fx->db(), 0);
        TSzallitoTorzsEditForm supplier(fx->db(), profile, QStringLiteral("Logo"), {});
        TProgramModositas programEditor(fx->db(), program);
        QCOMPARE(baseText.cbAlapertelmezett->text(), texts[0]);
        QCOMPARE(documentText.PageControl->tabText(1), texts[1]);
        // findChild() returns null when no child has this object name, so the names of these
        // labels must be kept in the editors.
        QCOMPARE(fee.findChild<QLabel*>(QStringLiteral("lblKT3"))->text(), texts[2]);
        QCOMPARE(supplier.findChild<QLabel*>(QStringLiteral("Label3"))->text(), texts[3]);
        QCOMPARE(programEditor.findChild<QLabel*>(QStringLiteral("Label1"))->text(), texts[4]);
        const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        // Without the variable no pictures are made. The folder must already exist, as saving a
        // picture does not create it. The list type is spelled out because the five addresses have
        // different pointer types.
        if (!folder.isEmpty())
            for (QDialog* d :
                 std::initializer_list<QDialog*>{&baseText, &documentText, &fee, &supplier, &programEditor}) {
                d->show();
                // The language is part of the file name, so the three data rows do not overwrite
                // one another's pictures.
                d->grab().save(QDir(folder).filePath(d->objectName() + QLatin1Char('_') + language + ".png"));
                d->hide();
            }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the definition.
CV_TEST_MAIN(TestBaseTexts)
#include "test_basetexts.moc"
