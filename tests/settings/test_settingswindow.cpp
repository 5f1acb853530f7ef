// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings window worked headless on a company schema of the current form: its start pages and
// sections, the help topics, OK's one transaction with the change log and the logo events, Cancel,
// a failed write, the rights, the logo, the page rules (price offer, dependent boxes, merging, FIFO
// with negative stock), the printer-scheme choices, the ledger defaults, the per-language names and
// the window's English texts.
#include "SettingsFixture.h"
#include "common/ActionRegistry.h"
#include "common/CashRegisterLink.h"
#include "common/ExchangeRates.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/NotificationHub.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "printing/schemes/PrinterSchemes.h"
#include "settings/SettingsTargets.h"
#include "settings/company/TSEgyeb.h"
#include "settings/company/TSListak.h"
#include "settings/company/TSLogo.h"
#include "settings/company/TSSzallito.h"
#include "settings/company/TSSzamla.h"
#include "settings/currency/TSValutaBeallit.h"
#include "settings/frame/TSPanelSzoveg.h"
#include "settings/languages/TfrmBeallitTorzsNyelv.h"
#include "settings/ledger/tsINTM.h"
#include "settings/user/TSNyomtatas.h"
#include "settings/workstation/TSPenztargep.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;
using cv::test::TestEnv;
using cv::test::TypeText;

namespace {

// Drives the settings window through its own widgets, then checks what reached the database, the
// event list and the dialogs. Most tests hand the fixture's Run a lambda that gets the open
// window, edits pages and ends by pressing Button1 (OK) or Button2 (Cancel); runAndOk does this
// for the OK case. Stored values are compared after Run has returned, when the save is over. One
// fixture serves all the tests and is reset before each, but a help handler, a table constraint or
// a language that a test sets is put back by that test.
const QString kHeader = QStringLiteral("Az alábbi lista tartalmazza a megváltozott beállításokat:\r\n"
                                       "(Beállítás: régi érték -> új érték)\r\n\r\n");

// Writes a plain blue BMP of the given size into the test's temporary folder and returns its path.
// The size is part of the name, so 322 and 265 give logo322x265.bmp, the name
// logoIsStoredWithItsEvent expects in the event's remark. A second call with the same size
// overwrites the first file.
QString picture(int width, int height) {
    const QString path =
        TestEnv::Instance().TempFolder() + QStringLiteral("/logo%1x%2.bmp").arg(width).arg(height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path, "BMP");
    return path;
}

// Reads a whole file without decoding it, so that a stored logo can be compared byte for byte with
// the picture it came from. A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, so the two helpers stand above
// that section to stay out of the run. The fixture is built once in initTestCase and lives until
// cleanupTestCase; tests share its database schema but not their rows.
class TestSettingsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

    // Opens the window, runs the work, presses OK.
    void runAndOk(ScriptedDialogs& dialogs, const std::function<void(TBeallitform&)>& work = {}) {
        // The work runs on the open window before OK is pressed, so its edits belong to the save.
        // It may be left out: a default std::function is empty, and calling an empty one would
        // throw, hence the test before the call.
        const int result = fx->Run(dialogs, [&](TBeallitform& form) {
            if (work)
                work(form);
            // A check that fails inside the work returns from the work alone, so OK is pressed all
            // the same.
            form.Button1->click();
        });
        // A failed comparison here returns from this helper, not from the test that called it; the
        // test goes on but is reported as failed.
        QCOMPARE(result, int(mrOk));
    }
    // Picks the remarks of one event number out of the fixture's event list, in the order they
    // were logged. The tests use 18001 for the list of changed settings and 18002 for the logo.
    // Comparing the whole returned list therefore also checks that no further event of that number
    // was written.
    QList<QString> remarks(int eventId) const {
        QList<QString> list;
        for (const auto& e : fx->Events)
            if (e.id == eventId)
                list << e.remark;
        return list;
    }

private slots:
    // The default locale is set before the fixture is built, so every QLocale made without
    // arguments from then on is Hungarian, whatever the machine running the tests uses.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_ablak_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees what the previous one stored. The tests that count rows in beallit rely on this.
    void init() { fx->Reset(); }

    // Nothing is selected before the checks, so they see the window's own starting choice. The
    // company node has no editing page of its own: it is shown on pgPanelSzoveg, the description
    // page that other nodes share. Cancel closes the window because nothing is to be stored.
    void opensOnTheCompanySettings() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QCOMPARE(form.CurrentPageKey(), QStringLiteral("CEGFUGGOBEALL"));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Cégfüggő beállítások"));
            QCOMPARE(form.PageControl1->currentWidget(), static_cast<QWidget*>(form.pgPanelSzoveg));
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // "Háttérkép és színek" of the main window opens the colours in the user section; without a main
    // window no right is granted, and the pages are disabled without a word.
    void backgroundItemOpensTheColours() {
        // This test goes through the registered action instead of the fixture's Run, so the
        // action's target has to be registered first.
        RegisterSettingsTargets();
        ScriptedDialogs dialogs;
        // The window opens inside the run call further down, so the work on it must be handed over
        // beforehand. The cast relies on the window name Beallitform belonging to TBeallitform.
        dialogs.whenShown(QStringLiteral("Beallitform"), [&](QDialog& d) {
            auto& form = static_cast<TBeallitform&>(d);
            QCOMPARE(form.CurrentPageKey(), QStringLiteral("HATTERHELY"));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Felhasználófüggő beállítások"));
            QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("fcShapeBtn13"))->isEnabled());
            QVERIFY(!form.pgListak->ElsoSor->isEnabled());
            QCOMPARE(form.Tag, 0);
            form.Button2->click();
        });
        ActionTargets().target(QStringLiteral("ActHatterkepSzinek"))->run(ActionUse{});
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A node's section follows its position; the description page follows the section's right. The
    // programs' node and the second logo node are not in the tree.
    void sectionOfANodeFollowsItsPosition() {
        // Only the workstation section's right is denied, and it is denied before the window
        // opens. The same description page is then disabled at GEPFUGGOHELY and enabled at
        // TORZSEKHELY, which shows that its state is worked out again at each selection and not
        // once at opening.
        fx->DeniedRights = {QStringLiteral("BEALLITAS_GEPFUGGO")};
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("GEPFUGGOHELY")));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Gépfüggő beállítások"));
            QVERIFY(!form.pgPanelSzoveg->isEnabled());
            QVERIFY(form.SelectPage(QStringLiteral("SEMAHELY")));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Gépfüggő beállítások"));
            QVERIFY(form.SelectPage(QStringLiteral("KEZELESHELY")));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Felhasználófüggő beállítások"));
            QVERIFY(form.SelectPage(QStringLiteral("TORZSEKHELY")));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Cégfüggő beállítások"));
            QVERIFY(form.pgPanelSzoveg->isEnabled());
            QCOMPARE(form.pgPanelSzoveg->lblNodeCaption->text(), QStringLiteral("Törzsek"));
            // FindTreeNode answers -1 for a key that has no node in the tree.
            QCOMPARE(form.FindTreeNode(QStringLiteral("PROGRAMOKHELY")), -1);
            QCOMPARE(form.FindTreeNode(QStringLiteral("LOGOHELY_EGYEB")), -1);
            form.Button2->click();
        });
    }

    // "Ügyfél" shows the three group names; a name renames its node, an emptied one gets its default.
    void groupNamesNameTheirNodes() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("UCSOPHELY")));
            // isVisibleTo looks at the hidden flags between the box and the window, not at whether
            // the window itself is on the screen. Both group boxes sit on the same page, and the
            // selected node decides which of them is shown.
            QVERIFY(form.pgPanelSzoveg->gbUgyfelCsoportok->isVisibleTo(&form));
            QVERIFY(!form.pgPanelSzoveg->gbTermekCsoportok->isVisibleTo(&form));
            QLineEdit* name = form.pgPanelSzoveg->Ucsopnev1;
            name->setText(QStringLiteral("Nagyker"));
            // The node takes the new name as soon as the text changes; no focus change or Enter is
            // needed.
            QCOMPARE(form.NodeOf(QStringLiteral("UCSOPHELY1"))->text(0), QStringLiteral("Nagyker"));
            name->clear();
            // Setting or clearing a text from code does not emit editingFinished, which Qt keeps
            // for Enter and loss of focus. The default name comes back only on that signal, so the
            // test sends it; "1. csoport" is the default of the first group.
            emit name->editingFinished();
            QCOMPARE(name->text(), QStringLiteral("1. csoport"));
            form.Button2->click();
        });
    }

    // F1 opens the page's topic; the rules run from the top.
    void helpTopicOfThePage() {
        QStringList opened;
        SetHelpPageHandler([&](const QString& page) { opened << page; });
        // The handler is global and holds a reference to opened, so it has to be gone before that
        // list is. Being declared after the list, this guard is destroyed first, also when a check
        // ends the test early.
        const test::Finally help([] { SetHelpPageHandler({}); });
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            // One key per rule, and the expected topics below stand in the same order. UCSOPHELY2,
            // a single group, opens the topic of all customer groups, while EDIHELY and
            // KORNYEZETVEDELEM both end at lapok_ures.htm.
            for (const char* key : {"EDIHELY", "UCSOPHELY2", "ACSOPHELY", "NOMENKLATURA", "SEMAHELY",
                                    "HAZIKAPCSOLATHELY", "KORNYEZETVEDELEM"}) {
                QVERIFY(form.SelectPage(QString::fromLatin1(key)));
                // The key goes to the window itself, so the topic depends on the selected node and
                // not on which field has the focus.
                QTest::keyClick(&form, Qt::Key_F1);
            }
            form.Button2->click();
        });
        QCOMPARE(opened, (QStringList{"lapok_ures.htm", "lapok_ugyfelcsoportok.htm", "lapok_arucsoportok.htm",
                                      "lapok_intratorzsek.htm", "lapok_nyomtatasisemak.htm", "lapok_hazi.htm",
                                      "lapok_ures.htm"}));
    }

    // The change log names the changed key with its old and new value; the keys a save adds are not
    // listed, so the first save of a new company logs nothing.
    void changedSettingIsLoggedWithItsValues() {
        // The first OK stores the defaults and so creates the keys; only then is there an old
        // value to compare with. In the second run the box goes from the stored "1" to "0", and
        // that single difference makes the single event. Without the first OK the key would count
        // as added and the log would stay empty.
        ScriptedDialogs dialogs;
        runAndOk(dialogs);
        QVERIFY(remarks(18001).isEmpty());
        runAndOk(dialogs, [](TBeallitform& form) { form.pgListak->CBCegnevNyomt->setChecked(false); });
        // The remark is the fixed header followed by one line for the changed key, closed with CR
        // LF. A list of exactly one element also proves that the save of the defaults left no
        // event behind.
        QCOMPARE(remarks(18001),
                 QList<QString>{kHeader + QStringLiteral("Cegnev nyomtatasa: \"1\" -> \"0\"\r\n")});
        QCOMPARE(fx->Setting(QStringLiteral("Cegnev nyomtatasa")), QStringLiteral("0"));
    }

    // The main window applies its ribbon again when the settings are saved (a register link chosen
    // shows the receipt actions at once); Cancel tells nobody.
    void okTellsTheOtherWindowsThatTheSettingsWereSaved() {
        QObject receiver;
        int told = 0;
        Notifications().subscribe<note::SettingsSaved>(&receiver,
                                                       [&told](const note::SettingsSaved&) { ++told; });
        ScriptedDialogs dialogs;
        // Cancel comes first, while the counter is still 0, so a note sent by it could not be
        // mistaken for the one from OK. The OK afterwards must bring the counter to exactly 1: one
        // note for the whole save, not one for each page or key.
        QCOMPARE(fx->Run(dialogs, [](TBeallitform& form) { form.Button2->click(); }), int(mrCancel));
        QCOMPARE(told, 0);
        runAndOk(dialogs);
        QCOMPARE(told, 1);
    }

    // The first OK adds the keys and the second finds every value equal to the stored one; neither
    // case may be logged.
    void okWithoutChangesLogsNothing() {
        ScriptedDialogs dialogs;
        runAndOk(dialogs);
        runAndOk(dialogs);
        QVERIFY(remarks(18001).isEmpty());
        // An empty string means that the key is stored with no value. A key that is not stored at
        // all reads as "<nincs>", the answer cancelWritesNothing expects, so this line also proves
        // that the row was written.
        QCOMPARE(fx->Setting(QStringLiteral("Listara irando elso sor")), QString());
    }

    // The stock-movement offer is logged under its caption.
    void stockMovementOfferIsLoggedUnderItsCaption() {
        // As with the other logged change, a first OK is needed so that "0" is stored as the old
        // value. Here the log shows the Hungarian caption of the box in place of the stored key.
        ScriptedDialogs dialogs;
        runAndOk(dialogs);
        runAndOk(dialogs, [](TBeallitform& form) { form.pgSzamla->CBBevetKivet->setChecked(true); });
        QCOMPARE(remarks(18001),
                 QList<QString>{kHeader + QStringLiteral("Készletmozgás felajánlása kézi számla "
                                                         "rögzítésekor: \"0\" -> \"1\"\r\n")});
    }

    // The first list line is edited before Cancel, so there is a real change to be thrown away,
    // not just an untouched window.
    void cancelWritesNothing() {
        ScriptedDialogs dialogs;
        const int result = fx->Run(dialogs, [](TBeallitform& form) {
            form.pgListak->ElsoSor->setText(QStringLiteral("Minta Kft."));
            form.Button2->click();
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(fx->Setting(QStringLiteral("Listara irando elso sor")), QStringLiteral("<nincs>"));
        // The build number is the one row that stands in beallit before any save, so it is left
        // out of the count. With it excluded, zero rows means that neither the edit nor a single
        // default was written.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM beallit WHERE cim <> 'DBBuildNo'")), 0);
        // The user's values are read by a different call from the company keys, so an empty
        // beallit says nothing about them and they are checked on their own.
        QCOMPARE(fx->UserValue(QStringLiteral("Beállítások"), QStringLiteral("Adatmentes")),
                 QStringLiteral("<nincs>"));
        QVERIFY(fx->Events.isEmpty());
    }

    // A write the server refuses rolls the whole save back; the window stays open with the reason.
    void failedWriteLeavesEverythingAsItWas() {
        // The constraint refuses one key, and only with a value other than '1'; lower() makes it
        // match however the key's letters are cased. Unticking CBDatumNyomt makes the save write
        // such a value, while the changed first list line is acceptable to the server. If that
        // line were kept, the count of zero below would fail, so the test tells a full rollback
        // from a partial save.
        fx->db().exec(QStringLiteral("ALTER TABLE beallit ADD CONSTRAINT proba_lista_datuma "
                                     "CHECK (lower(cim) <> 'lista datumanak nyomtatasa' OR ertek = '1')"));
        ScriptedDialogs dialogs;
        bool stillOpen = false;
        const int result = fx->Run(dialogs, [&](TBeallitform& form) {
            form.pgListak->ElsoSor->setText(QStringLiteral("Minta Kft."));
            form.pgListak->CBDatumNyomt->setChecked(false);
            // The error dialog opens during the click on OK, so it must be expected before the
            // click.
            dialogs.expect(DialogKind::Error, QStringLiteral("msgMentesHiba"));
            form.Button1->click();
            // Read straight after the refused OK, while the window still has its edits. The Cancel
            // that follows is what closes it, hence mrCancel as the result.
            stillOpen = form.isVisible();
            form.Button2->click();
        });
        // The constraint is dropped before the first check. A failed check returns from the test
        // at once, and the constraint would then stay in the shared schema and make the saves of
        // later tests fail.
        fx->db().exec(QStringLiteral("ALTER TABLE beallit DROP CONSTRAINT proba_lista_datuma"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(stillOpen);
        QCOMPARE(result, int(mrCancel));
        // Only the beginning is compared, because the server's own reason follows it.
        QVERIFY(dialogs.last().text.startsWith(
            QStringLiteral("A beállítások mentése nem sikerült, egyetlen beállítás sem változott meg.\r\n")));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM beallit WHERE cim <> 'DBBuildNo'")), 0);
        QCOMPARE(fx->UserValue(QStringLiteral("Beállítások"), QStringLiteral("Adatmentes")),
                 QStringLiteral("<nincs>"));
        QVERIFY(fx->Events.isEmpty());
    }

    // Without the company right the company keys stay as they are, but the user's default warehouse
    // and interest are written, and the default currency's decimals follow the stored ones.
    void withoutTheCompanyRightOnlyTheUsersPartIsWritten() {
        fx->db().exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto,"
            " afanelkul, nyelv, kbrutto, kvbrutto) VALUES (1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 1, 0, 0),"
            " (2, 'EUR', 400, 'Euró', 2, 2, 2, 0, 2, 2, 2)"));
        // Currency 1 starts with kegysegar 0 while the stored setting says 2 decimals. After OK
        // the column must be 2, so the stored setting is applied to the currency although the user
        // may not edit it.
        fx->SetSetting(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("2"));
        fx->SetSetting(QStringLiteral("Termek alapvaluta"), QStringLiteral("2"));
        // All four currency slots of the product are empty, and a product currency, 2, is stored.
        // A save with the company right fills such slots, as productCurrencyFillsEmptySlots shows;
        // here valutakod1 must still be 0 afterwards.
        fx->db().exec(
            QStringLiteral("INSERT INTO aru1 (kod, arukod) VALUES (1, 'T1');"
                           " INSERT INTO aru2 (kod, afakod, valutakod1, valutakod2, valutakod3, valutakod4)"
                           " VALUES (1, '27', 0, 0, 0, 0)"));
        fx->DeniedRights = {QStringLiteral("BEALLITAS_CEGFUGGO")};
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) {
            QVERIFY(!form.pgListak->ElsoSor->isEnabled());
            QVERIFY(!form.pgEgyeb->SzamitCombo->isEnabled());
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The three excluded keys were there before the window opened. The two that remain are the
        // default warehouse and the daily interest compared next, so the count proves that no
        // company key slipped in beside them.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM beallit WHERE cim NOT IN ('DBBuildNo', "
                                          "'Egysegarnal tizedesek', 'Termek alapvaluta')")),
                 2);
        QCOMPARE(fx->Setting(QStringLiteral("Raktar felajanlas")), QStringLiteral("1"));
        QCOMPARE(fx->Setting(QStringLiteral("Napi kamatlab")), QStringLiteral("0,026"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT kegysegar FROM valuta WHERE valutakod = 1")), 2);
        QCOMPARE(fx->Count(QStringLiteral("SELECT valutakod1 FROM aru2 WHERE kod = 1")), 0);
    }

    // A product currency chosen fills the empty currency slots of every product.
    void productCurrencyFillsEmptySlots() {
        // A slot holding 0 is empty. The product starts with 0, 0, 3, 0, and choosing the dollar,
        // number 3, must give 3, 3, 3, 3.
        fx->db().exec(QStringLiteral(
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto,"
            " afanelkul, nyelv, kbrutto, kvbrutto) VALUES (1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 1, 0, 0),"
            " (2, 'EUR', 400, 'Euró', 2, 2, 2, 0, 2, 2, 2), (3, 'USD', 350, 'Dollár', 2, 2, 2, 0, 2, 2, 2)"));
        fx->db().exec(
            QStringLiteral("INSERT INTO aru1 (kod, arukod) VALUES (1, 'T1');"
                           " INSERT INTO aru2 (kod, afakod, valutakod1, valutakod2, valutakod3, valutakod4)"
                           " VALUES (1, '27', 0, 0, 3, 0)"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) {
            QComboBox* product = form.pgValutaBeallit->ComboTermekValuta;
            // Three currencies are stored but the list offers two. Its entries are found by the
            // description, "Dollár", not by the short name USD.
            QCOMPARE(product->count(), 2);
            product->setCurrentIndex(product->findText(QStringLiteral("Dollár")));
        });
        QCOMPARE(fx->Setting(QStringLiteral("Termek alapvaluta")), QStringLiteral("3"));
        // The four slots are joined into one text, so a single comparison covers them all and a
        // failure shows the whole row.
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral(
                         "SELECT concat_ws(',', valutakod1, valutakod2, valutakod3, valutakod4) "
                         "FROM aru2 WHERE kod = 1"))
                     .toString(),
                 QStringLiteral("3,3,3,3"));
    }

    // The precision of exchange rates is the stored number; OK stores "8" for the high precision.
    void exchangeRatePrecisionFollowsTheSetting() {
        // The stored 6 is not the number that OK writes, yet the window shows it as the high
        // precision. It stays 6 while the window is open, so opening alone changes nothing; OK
        // then turns it into 8, both in the stored key and in the value the program works with.
        fx->SetSetting(QStringLiteral("Arfolyam pontossag"), QStringLiteral("6"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) {
            QCOMPARE(form.pgValutaBeallit->ComboFormatArfolyam->currentText(),
                     QStringLiteral("Nagy pontosságú"));
            QCOMPARE(ExchangeRatePrecision(), 6);
        });
        QCOMPARE(fx->Setting(QStringLiteral("Arfolyam pontossag")), QStringLiteral("8"));
        QCOMPARE(ExchangeRatePrecision(), 8);
    }

    // A picture larger than 322 x 265 is refused with its size, and the logo stays as it was.
    void largeLogoIsRefused() {
        // 400 x 100 is too wide but not too high, so one side over the limit is enough for a
        // refusal.
        const QString large = picture(400, 100);
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("LOGOHELY")));
            // The logo box starts unticked. Ticking it leaves the button for choosing a picture
            // enabled, as logoOrTextStaysTicked checks, and click() does nothing on a disabled
            // button; so the box comes first.
            form.pgLogo->SzamlaLogo->click();
            // ChooseFile stands in for the file dialog, so the picture is chosen without a window
            // that would wait for a person.
            form.pgLogo->ChooseFile = [&] { return large; };
            dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaLogoMeret"));
            form.pgLogo->SzamlaLogoKepKivalBtn->click();
            // The delete button is enabled only when there is a logo to delete, so a disabled one
            // shows that the page did not take the refused picture.
            QVERIFY(!form.pgLogo->SzamlaLogoTorles->isEnabled());
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral(
                "A logo mérete nem haladhatja meg a 322*265-ös pixel méretet!\r\nA logo jelenlegi mérete "
                "400*100 pixel.\r\nVálasszon kisebb képet, vagy kicsinyítse le a képet egy "
                "képszerkesztő programmal!"));
        // Rows without a picture are not counted, since a row in logo may hold NULL.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM logo WHERE logo IS NOT NULL")), 0);
        QVERIFY(remarks(18002).isEmpty());
    }

    // A picture of exactly 322 x 265 is stored as its file's bytes, with its event.
    void logoIsStoredWithItsEvent() {
        // Both sides equal the limit, so this pins the limit as inclusive; together with
        // largeLogoIsRefused it guards the comparison from both sides.
        const QString path = picture(322, 265);
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [&](TBeallitform& form) {
            form.pgLogo->SzamlaLogo->click();
            form.pgLogo->ChooseFile = [&] { return path; };
            form.pgLogo->SzamlaLogoKepKivalBtn->click();
            QVERIFY(form.pgLogo->SzamlaLogoTorles->isEnabled());
        });
        // The file's own bytes are stored. A picture decoded and written again could look the same
        // and still differ here.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT logo FROM logo")).toByteArray(), fileBytes(path));
        // The remark gives the file name without its folder, so the temporary path does not appear
        // in the log.
        QCOMPARE(remarks(18002),
                 QList<QString>{QStringLiteral("Forrás fájlnév: logo322x265.bmp\r\nKépméret: 322x265")});
        QCOMPARE(fx->Setting(QStringLiteral("Szamla logo")), QStringLiteral("1"));
    }

    // A picture and its setting are put in first, so that the window opens with a logo that can be
    // deleted. After OK no picture is left, "Szamla logo" has gone from "1" to "0", and the event
    // has the same number, 18002, as a newly stored logo but its own fixed text.
    void deletedLogoIsLogged() {
        fx->db().exec(QStringLiteral("INSERT INTO logo (logo, sorszam) VALUES (?, 1)"),
                      {fileBytes(picture(10, 10))});
        fx->SetSetting(QStringLiteral("Szamla logo"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) { form.pgLogo->SzamlaLogoTorles->click(); });
        QVERIFY(fx->db().scalar(QStringLiteral("SELECT logo FROM logo")).isNull());
        QCOMPARE(remarks(18002), QList<QString>{QStringLiteral("Logo törölve")});
        QCOMPARE(fx->Setting(QStringLiteral("Szamla logo")), QStringLiteral("0"));
    }

    // Of the logo and the text one stays ticked; the placement shows only while both are.
    void logoOrTextStaysTicked() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("LOGOHELY")));
            TSLogo* logo = form.pgLogo;
            // The starting state: text ticked, logo not, and so no placement to choose.
            QVERIFY(!logo->SzamlaLogo->isChecked());
            QVERIFY(!logo->LogoElhelyezesCombo->isVisibleTo(&form));
            QVERIFY(logo->Szamlaszoveg->isChecked());
            // Clearing the only ticked box ticks it again.
            logo->Szamlaszoveg->click();
            // The click did untick the box and the page ticked it again. The logo box is checked
            // too, because ticking the other one would also have kept one of the two on.
            QVERIFY(logo->Szamlaszoveg->isChecked());
            QVERIFY(!logo->SzamlaLogo->isChecked());
            // Now both are ticked, so the placement appears, and a picture can be chosen.
            logo->SzamlaLogo->click();
            QVERIFY(logo->LogoElhelyezesCombo->isVisibleTo(&form));
            QVERIFY(logo->SzamlaLogoKepKivalBtn->isEnabled());
            form.Button2->click();
        });
    }

    // The price offered at stock receipt follows the valuation shown.
    void priceOfferFollowsTheValuation() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [](TBeallitform& form) {
            TSEgyeb* page = form.pgEgyeb;
            // Without valuation three prices are offered. FIFO adds a fourth, the calculated
            // purchase price, and the test chooses it. Changing to the settlement price takes that
            // entry away again, so the choice has to fall back to one that still exists, the last
            // purchase price.
            QCOMPARE(page->SzamitCombo->currentText(), QStringLiteral("Nem számol"));
            QCOMPARE(page->ArAjanlCombo->count(), 3);
            page->SzamitCombo->setCurrentIndex(page->SzamitCombo->findText(QStringLiteral("FIFO")));
            QCOMPARE(page->ArAjanlCombo->count(), 4);
            page->ArAjanlCombo->setCurrentIndex(
                page->ArAjanlCombo->findText(QStringLiteral("Számolt beszerzési ár")));
            page->SzamitCombo->setCurrentIndex(page->SzamitCombo->findText(QStringLiteral("Elszámoló ár")));
            QCOMPARE(page->ArAjanlCombo->count(), 3);
            QCOMPARE(page->ArAjanlCombo->currentText(), QStringLiteral("Utolsó beszerzési ár"));
            form.Button2->click();
        });
    }

    // FIFO with negative stock is told once in the message window; "don't show again" keeps it away.
    void fifoWithNegativeStockIsToldUntilSuppressed() {
        int shown = 0;
        QString text;
        // Both runs use the same steps, so the second OK meets the same combination of settings as
        // the first. That leaves the ticked "don't show again" as the only reason for the window
        // to stay away.
        auto setUp = [](TBeallitform& form) {
            form.pgEgyeb->CBMehetminuszba->setChecked(true);
            form.pgEgyeb->SzamitCombo->setCurrentIndex(
                form.pgEgyeb->SzamitCombo->findText(QStringLiteral("FIFO")));
        };
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("UzenetForm"), [&](QDialog& d) {
            ++shown;
            auto& window = static_cast<TUzenetForm&>(d);
            text = window.lblMsg->text();
            // The tick must be set before the button is pressed, since the button ends the window.
            window.cbNoshow->setChecked(true);
            window.Button1->click();
            return int(mrOk);
        });
        runAndOk(dialogs, setUp);
        // Two settings make up the combination, but the note may come only once in one OK.
        QCOMPARE(shown, 1);
        QCOMPARE(
            text.trimmed(),
            QStringLiteral("A raktárkészlet mínuszba vitele engedélyezve van, miközben a készletérték "
                           "számítása FIFO módszer szerintire van állítva. Kérem, vegye figyelembe, hogy egy "
                           "termék raktárkészletének nulla alá csökkentése nem kompatibilis a FIFO szerinti "
                           "készletérték számítással."));
        // The second script has no handler for the message window, so a note that came again would
        // be unexpected and fail the test.
        ScriptedDialogs again;
        runAndOk(again, setUp);
        CV_VERIFY_DIALOGS_DONE(again);
        QCOMPARE(fx->Setting(QStringLiteral("Keszletertek szamitasa")), QStringLiteral("FIFO"));
    }

    // The note on a register beside stock that may not go negative is told by every OK while the two
    // stand together, from the OK that chooses the register on.
    void registerNoteIsToldWhileTheRegisterMeetsPositiveStock() {
        QString told;
        // An OK that is to tell the note expects it; an unexpected note fails the OK.
        auto ok = [&](const std::function<void(TBeallitform&)>& work, bool note) {
            // Each OK gets a script of its own; a handler left from an earlier step would
            // otherwise answer a note that this step must not bring.
            ScriptedDialogs dialogs;
            if (note)
                dialogs.onWindow(QStringLiteral("UzenetForm"), [&](QDialog& d) {
                    auto& window = static_cast<TUzenetForm&>(d);
                    told = window.lblMsg->text().trimmed();
                    window.Button1->click();
                    return int(mrOk);
                });
            runAndOk(dialogs, work);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        };
        const QString note = QStringLiteral(
            "A munkaállomáson pénztárgép működik, de a raktárkészlet nem mehet mínuszba. A pénztárgépen "
            "eladott, raktáron nem lévő termékek nyugtái így nem könyvelhetők le; pénztárgép használata "
            "esetén kapcsolja be a \"Raktárkészlet mehet mínuszba\" beállítást!");
        // The steps build on each other, because every OK stores what the next one finds. Index 1
        // of the combo chooses a register and index 0 none. The note is due when a register is
        // chosen and negative stock is off: yes after the first two steps, no once negative stock
        // is allowed, yes again for two steps after it is switched off, and no when the register
        // is gone.
        const struct {
            const char* step;
            std::function<void(TBeallitform&)> work;
            bool told;
        } steps[] = {
            {"the register chosen",
             [](TBeallitform& form) { form.pgPenztargep->cbPenztargepKapcsolat->setCurrentIndex(1); }, true},
            {"OK again", {}, true},
            {"negative stock allowed",
             [](TBeallitform& form) { form.pgEgyeb->CBMehetminuszba->setChecked(true); }, false},
            {"negative stock switched off",
             [](TBeallitform& form) { form.pgEgyeb->CBMehetminuszba->setChecked(false); }, true},
            {"OK once more", {}, true},
            {"no register any more",
             [](TBeallitform& form) { form.pgPenztargep->cbPenztargepKapcsolat->setCurrentIndex(0); }, false},
        };
        for (const auto& step : steps) {
            // Cleared before each OK, so that the text of an earlier note cannot pass for a new
            // one. A step without a note must leave it empty, which compares equal to QString().
            told.clear();
            ok(step.work, step.told);
            QVERIFY2(told == (step.told ? note : QString()), step.step);
        }
        // The last step took the register away, and that choice must also be what the program
        // reads back.
        QCOMPARE(ReadCashRegisterLinkKind(), CashRegisterLinkKind::None);
    }

    // A dependent box that becomes disabled is cleared, and stored so.
    void dependentBoxIsClearedWithItsMaster() {
        // Both keys are stored as "1", so the dependent box starts enabled and ticked and really
        // has something to lose. If it were only disabled and kept its tick, OK would store "1"
        // again and the last check would fail.
        fx->SetSetting(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("1"));
        fx->SetSetting(QStringLiteral("Szamlamegjegyzes nyomtatas"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) {
            TSSzamla* page = form.pgSzamla;
            QVERIFY(page->CBSzamlaTetelNyomt->isEnabled());
            QVERIFY(page->CBSzamlaTetelNyomt->isChecked());
            page->CBSzamlaMegjegyzes->setChecked(false);
            QVERIFY(!page->CBSzamlaTetelNyomt->isEnabled());
            QVERIFY(!page->CBSzamlaTetelNyomt->isChecked());
        });
        QCOMPARE(fx->Setting(QStringLiteral("Szamlamegjegyzes nyomtatas")), QStringLiteral("0"));
    }

    void mergingWarnsThatNoDifferenceDocumentIsMade() {
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QComboBox* merging = form.pgSzallito->cbGongyolSzalllev;
            // The warning is expected once, for "Igen". The later choice of "Rákérdez" must bring
            // none, which the count of one shown dialog confirms.
            dialogs.expect(DialogKind::Warning, QStringLiteral("msgGongyolesEsetenNincsKulonbozeti"));
            merging->setCurrentIndex(merging->findText(QStringLiteral("Igen")));
            // setCurrentIndex does not emit activated, because Qt sends that signal only for a
            // choice made by the user. The test sends it itself to act as the user.
            emit merging->activated(merging->currentIndex());
            merging->setCurrentIndex(merging->findText(QStringLiteral("Rákérdez")));
            emit merging->activated(merging->currentIndex());
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Göngyölés esetén nem fog készülni különbözeti bizonylat!"));
    }

    // Each document's scheme list holds the paper kinds it allows, text schemes only where text
    // printing is possible; backspace clears a choice, which is stored as no scheme.
    void schemeCombosFollowPaperAndTextMode() {
        // Schemes and the choices among them are kept by program, so they are stored here under
        // the identifier of the running program.
        const QString program = build::ProgramIdentifier();
        auto store = [&](const QString& name, bool graphic, int paper) {
            TNyomtatoSema s;
            s.Neve = name;
            s.Grafikus = graphic;
            s.Laptipus = paper;
            return StorePrinterScheme(program, s, QString());
        };
        // Two graphic and two text schemes, with the paper kinds 0, 2, 1 and 4. Between them they
        // separate the three lists below: the invoice takes paper 0 and the text scheme on paper
        // 2, the delivery note only the graphic one on paper 0, and the house document all four.
        store(QStringLiteral("A4 grafikus"), true, 0);
        // The key returned for this scheme is kept, because the stored choice is compared with it
        // at the end.
        const QString leporello = store(QStringLiteral("Leporelló szöveges"), false, 2);
        store(QStringLiteral("A5 grafikus"), true, 1);
        store(QStringLiteral("Harmadolt szöveges"), false, 4);
        // The delivery note's choice is made before the window opens, so that there is one to show
        // and then to clear with backspace.
        WriteDocumentPrinterScheme(program, SchemeKind::Szallito, QStringLiteral("A4 grafikus"));
        auto items = [](const QComboBox* c) {
            QStringList list;
            for (int i = 0; i < c->count(); ++i)
                list << c->itemText(i);
            // Sorted, so the comparison is about which schemes are offered and not about their
            // order in the combo.
            list.sort();
            return list;
        };
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("NYOMTATASHELY")));
            TSNyomtatas* page = form.pgNyomtatas;
            QCOMPARE(items(page->SzamlaSemaCombo), (QStringList{"A4 grafikus", "Leporelló szöveges"}));
            QCOMPARE(items(page->SzallitoSemaCombo), (QStringList{"A4 grafikus"}));
            QCOMPARE(items(page->HaziBizonylatSemaCombo),
                     (QStringList{"A4 grafikus", "A5 grafikus", "Harmadolt szöveges", "Leporelló szöveges"}));
            QCOMPARE(page->SzallitoSemaCombo->currentText(), QStringLiteral("A4 grafikus"));
            QTest::keyClick(page->SzallitoSemaCombo, Qt::Key_Backspace);
            // Backspace leaves no entry selected, and OK stores that as "0", not as an empty value
            // or a missing key.
            QCOMPARE(page->SzallitoSemaCombo->currentIndex(), -1);
            page->SzamlaSemaCombo->setCurrentIndex(
                page->SzamlaSemaCombo->findText(QStringLiteral("Leporelló szöveges")));
        });
        const QString choices = QStringLiteral("Beállítások\\Nyomtatás");
        QCOMPARE(fx->UserValue(choices, SchemeKind::Szallito), QStringLiteral("0"));
        // The stored choice is the scheme's key without the leading "PrinterSéma", so the prefix
        // is put back before the comparison.
        QCOMPARE(QStringLiteral("PrinterSéma") + fx->UserValue(choices, SchemeKind::Szamla), leporello);
    }

    // The ledger defaults list the lowest-level accounts; a stored account the chart lacks is kept.
    void ledgerDefaultsAreStored() {
        // 311 is divided into 3111 and 3112, so it is not at the lowest level and may not be
        // offered. 911 has nothing beneath it, and 9199, stored below as a default, is in no row
        // of this chart.
        fx->db().exec(
            QStringLiteral("INSERT INTO szamlatukor (fokszam, megnevezes1) VALUES ('311', 'Vevők'),"
                           " ('3111', 'Belföldi vevők'), ('3112', 'Külföldi vevők'), ('911', 'Árbevétel')"));
        fx->SetSetting(QStringLiteral("Belfoldi vevo fokonyvi szam"), QStringLiteral("3111"));
        fx->SetSetting(QStringLiteral("Kulfoldi aru fokonyvi szam"), QStringLiteral("9199"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [](TBeallitform& form) {
            tsINTM* page = form.pgINTM;
            QComboBox* foreign = page->cbINTMVevoKulfold;
            // Each entry carries the account number as its data, so the search does not depend on
            // the caption; -1 means that 311 is not offered.
            QCOMPARE(foreign->findData(QStringLiteral("311")), -1);
            // An account of the chart shows its number, two spaces and its name. The unknown 9199
            // on the next line has no name to show and stands alone, yet it stays selected, so OK
            // writes it back unchanged.
            QCOMPARE(page->cbINTMVevoBelfold->currentText(), QStringLiteral("3111  Belföldi vevők"));
            QCOMPARE(page->cbINTMAruKulfold->currentText(), QStringLiteral("9199"));
            foreign->setCurrentIndex(foreign->findData(QStringLiteral("3112")));
            QVERIFY(page->GroupBox8->isEnabled());
            QVERIFY(page->btnINTMFeltolt->isEnabled());
        });
        QCOMPARE(fx->Setting(QStringLiteral("Kulfoldi vevo fokonyvi szam")), QStringLiteral("3112"));
        QCOMPARE(fx->Setting(QStringLiteral("Kulfoldi aru fokonyvi szam")), QStringLiteral("9199"));
        QCOMPARE(fx->Setting(QStringLiteral("Feladas pandornek")), QStringLiteral("0"));
    }

    // Posting to the single-entry bookkeeping product takes the defaults' editing off the page.
    void singleEntryPostingDisablesTheDefaults() {
        // The page starts with both groups and the fill button disabled because the stored value
        // is "1". Unticking the box must release them at once, without saving or opening the
        // window again.
        fx->SetSetting(QStringLiteral("Feladas pandornek"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [](TBeallitform& form) {
            tsINTM* page = form.pgINTM;
            QVERIFY(!page->GroupBox8->isEnabled());
            QVERIFY(!page->GroupBox9->isEnabled());
            QVERIFY(!page->btnINTMFeltolt->isEnabled());
            page->cbINTMFeladasPandornek->setChecked(false);
            QVERIFY(page->GroupBox9->isEnabled());
            // A widget counts as disabled while any parent is, so checking a combo shows that
            // editing really works and not only that its group is on.
            QVERIFY(page->cbINTMAruBelfold->isEnabled());
            form.Button2->click();
        });
    }

    // The editor of per-language names shows the installed languages other than the current one, the
    // caller's texts first; OK of the settings window stores them under the language keys.
    void groupNameInOtherLanguages() {
        // The stored text is what the editor must show at its first opening. Once it has been
        // changed, the second opening must show "Wholesale" instead, although the database still
        // holds "Stored" until OK.
        fx->SetSetting(QStringLiteral("Ugyfel 1.csoport LAN2"), QStringLiteral("Stored"));
        ScriptedDialogs dialogs;
        int opened = 0;
        dialogs.whenShown(QStringLiteral("frmBeallitTorzsNyelv"), [&](QDialog& d) {
            auto& editor = static_cast<TfrmBeallitTorzsNyelv&>(d);
            ++opened;
            // The panels count from 0 and the languages from 1. Panel 0 is the current language
            // and hidden, panels 1 and 2 are LAN2 and LAN3, and panel 3 has no installed language.
            QVERIFY(!editor.pnlLAN[0]->isVisibleTo(&editor));
            QVERIFY(editor.pnlLAN[1]->isVisibleTo(&editor));
            QVERIFY(editor.pnlLAN[2]->isVisibleTo(&editor));
            QVERIFY(!editor.pnlLAN[3]->isVisibleTo(&editor));
            QCOMPARE(editor.edtLAN[1]->text(),
                     opened == 1 ? QStringLiteral("Stored") : QStringLiteral("Wholesale"));
            editor.edtLAN[1]->setText(QStringLiteral("Wholesale"));
            editor.edtLAN[2]->setText(QStringLiteral("Großhandel"));
            editor.btnOK->click();
        });
        runAndOk(dialogs, [&](TBeallitform& form) {
            // The button opens the editor inside this click, so the handler above has already
            // typed both names and pressed OK when the next line runs.
            form.pgPanelSzoveg->GroupButtons[0]->click();
            // Opened again before the save, the editor shows the texts just typed.
            dialogs.whenShown(QStringLiteral("frmBeallitTorzsNyelv"), [&](QDialog& d) {
                auto& editor = static_cast<TfrmBeallitTorzsNyelv&>(d);
                ++opened;
                QCOMPARE(editor.edtLAN[1]->text(), QStringLiteral("Wholesale"));
                QCOMPARE(editor.edtLAN[2]->text(), QStringLiteral("Großhandel"));
                editor.btnOK->click();
            });
            form.pgPanelSzoveg->GroupButtons[0]->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, 2);
        // Names in other languages are stored under the group's key with the language's suffix.
        // The current language uses the bare key, which gets the default "1. csoport" as nothing
        // was typed for it.
        QCOMPARE(fx->Setting(QStringLiteral("Ugyfel 1.csoport LAN2")), QStringLiteral("Wholesale"));
        QCOMPARE(fx->Setting(QStringLiteral("Ugyfel 1.csoport LAN3")), QStringLiteral("Großhandel"));
        QCOMPARE(fx->Setting(QStringLiteral("Ugyfel 1.csoport")), QStringLiteral("1. csoport"));
    }

    // OK in one language writes that language's group names only: the other languages keep their own
    // defaults instead of getting the Hungarian "1. csoport", and a name stored for one stays.
    void okLeavesTheOtherLanguagesGroupNames() {
        // The group names are removed so that the save meets missing keys, the case in which
        // defaults could be written for other languages. The German name put in next must survive.
        fx->db().exec(QStringLiteral("DELETE FROM beallit WHERE cim ILIKE 'Ugyfel %' OR cim ILIKE 'Aru %'"));
        fx->SetSetting(QStringLiteral("Aru 2.csoport LAN3"), QStringLiteral("Werkzeug"));
        ScriptedDialogs dialogs;
        runAndOk(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("UCSOPHELY")));
            form.pgPanelSzoveg->Ucsopnev1->setText(QStringLiteral("Nagyker"));
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->Setting(QStringLiteral("Ugyfel 1.csoport")), QStringLiteral("Nagyker"));
        QCOMPARE(fx->Setting(QStringLiteral("Aru 2.csoport LAN3")), QStringLiteral("Werkzeug"));
        QCOMPARE(fx->Setting(QStringLiteral("Ugyfel 1.csoport LAN2")), QStringLiteral("<nincs>"));
        // The one row is the "Werkzeug" stored by the test, so the save added no name for another
        // language to any group, not just to the one checked above.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM beallit WHERE cim ILIKE '%csoport LAN%'")),
                 1);
    }

    // The editor reads the language names' keys of the digit form; a key of another form gives empty
    // edits and texts.
    void perLanguageKeysOfTheEditor() {
        // The key is "Nyelv2" followed by the digit of the language, so "Nyelv23" belongs to the
        // third language and appears in edit 2. The editor is used on its own here and, given no
        // texts by the caller, reads the stored ones.
        fx->SetSetting(QStringLiteral("Nyelv23"), QStringLiteral("Englisch"));
        TfrmBeallitTorzsNyelv editor;
        editor.Open(QStringLiteral("Nyelv2"), {});
        QCOMPARE(editor.edtLAN[2]->text(), QStringLiteral("Englisch"));
        // FindLanguageControls counts languages from 1, unlike the edits. Language 1 is the
        // current one and 4 is not installed, so both give an empty text.
        QCOMPARE(editor.FindLanguageControls(1), QString());
        QCOMPARE(editor.FindLanguageControls(4), QString());
        // This key has neither form the editor knows. The texts "x" and "y" passed by the caller
        // do not help: languages 2 and 3 stay empty.
        editor.Open(QStringLiteral("Szamla betutipus"),
                    {QString(), QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(editor.FindLanguageControls(2), QString());
        QCOMPARE(editor.FindLanguageControls(3), QString());
    }

    // The window speaks English with the program's language source.
    // Every node of the settings tree shows its whole text in each language, the longest included,
    // without scrolling the tree sideways.
    void everyTreeNodeShowsWholeInEachLanguage_data() {
        // Each row names a language and the text expected at KT_OSSZETEVOK in it. That text also
        // proves the tree was really translated; otherwise a tree left in Hungarian could pass the
        // width check in all three rows.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("longest");
        QTest::newRow("Hungarian") << QStringLiteral("LAN1")
                                   << QStringLiteral("Termékdíj-köteles termékek (összetevők) törzse");
        QTest::newRow("English") << QStringLiteral("LAN2")
                                 << QStringLiteral("Products subject to the product fee (components)");
        QTest::newRow("German") << QStringLiteral("LAN3")
                                << QStringLiteral("Produktgebührenpflichtige Produkte (Bestandteile)");
    }
    void everyTreeNodeShowsWholeInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, longest);
        // The language rows come first, then the choice of language, then the messages, which are
        // read for the language that is current at that moment.
        fx->LoadLanguageSource();
        SetCurrentLanguage(language);
        LoadTranslatedMessages();
        QStringList cut;
        QString shown;
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            QTreeWidget* tree = form.fcTreeView1;
            form.show();
            // A row under a closed node has no rectangle, so everything is opened before
            // measuring. The window is shown and the pending events are handled so that the tree
            // has its final size.
            tree->expandAll();
            QCoreApplication::processEvents();
            shown = form.NodeOf(QStringLiteral("KT_OSSZETEVOK"))->text(0);
            const int room = tree->viewport()->width();
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                // The cell starts after the node's indentation, its text after the icon, with the
                // style's margin on both sides.
                const int icon = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
                // Adds up how far right a row's text reaches. A row starting at 40 with a 16 pixel
                // icon and 200 pixels of text needs 40 + 20 + 200 + 8 = 268; a row that exactly
                // fills the room still passes.
                const int needed = tree->visualItemRect(*it).left() + icon +
                                   tree->fontMetrics().horizontalAdvance((*it)->text(0)) + 8;
                if (needed > room)
                    cut << QStringLiteral("%1 (%2 > %3)").arg((*it)->text(0)).arg(needed).arg(room);
            }
            form.Button2->click();
        });
        // The language is put back before the checks, because a failed check returns from the test
        // and the following tests would then run in the wrong language. This is why the loop above
        // collects the texts that do not fit instead of checking each at once.
        fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM language"));
        CloseLanguageQueries();
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadTranslatedMessages();
        QCOMPARE(shown, longest);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The confirmations and the print pages show every one of their texts whole in English and German:
    // nothing beyond the page's room, no caption or column title cut.
    void pagesShowTheirTextsWhole_data() {
        // Two pages in two languages give four rows, each named after its page and language so
        // that a failure tells both.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        for (const char* page : {"MEGEROSITESHELY", "NYOMTATASHELY"}) {
            QTest::addRow("%s in English", page) << QString::fromLatin1(page) << QStringLiteral("LAN2");
            QTest::addRow("%s in German", page) << QString::fromLatin1(page) << QStringLiteral("LAN3");
        }
    }
    void pagesShowTheirTextsWhole() {
        QFETCH(QString, page);
        QFETCH(QString, language);
        // The returned object has to be kept in a variable, since the language is put back when it
        // is destroyed. It lives until the end of the test, so a failed check cannot leave the
        // language changed.
        const auto hungarian = fx->InLanguage(language);
        QStringList cut;
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [&](TBeallitform& form) {
            form.show();
            QVERIFY(form.SelectPage(page));
            // Handles the pending layout work, without which the sizes measured below would still
            // be those from before the page was selected.
            QCoreApplication::processEvents();
            QWidget* shown = form.PageScroll->widget();
            cut = test::CutTexts(shown);
            // A page whose smallest width exceeds the scroll area's room would have to be scrolled
            // sideways, and that counts as cut even when each caption fits its own widget.
            const int needed = shown->minimumSizeHint().width();
            const int room = form.PageScroll->viewport()->width();
            if (needed > room)
                cut << QStringLiteral("the page needs %1 pixels of %2").arg(needed).arg(room);
            // Column titles are painted by the header and are not widgets, so they are measured
            // separately. A section narrower than its size hint cuts its title. Hidden columns and
            // headers, and the vertical ones, are passed over because nobody reads them.
            for (QHeaderView* header : shown->findChildren<QHeaderView*>())
                if (header->isVisible() && header->orientation() == Qt::Horizontal)
                    for (int c = 0; c < header->count(); ++c)
                        if (!header->isSectionHidden(c) &&
                            header->sectionSize(c) < header->sectionSizeHint(c))
                            cut << header->model()->headerData(c, Qt::Horizontal).toString();
            form.Button2->click();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Checks a sample of texts from different places: the title, the section caption, a tree node,
    // a button, and names offered as defaults for keys not stored yet.
    void windowInEnglish() {
        const auto hungarian = fx->InLanguage(QStringLiteral("LAN2"));
        // The shared captions too, as the program reads them.
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource(
                                   {QStringLiteral(CV_LANG_DIR), QStringLiteral(CV_LANG_DIR "/../common")}));
        // The messages are loaded again because the shared captions were added after the language
        // had been chosen.
        LoadTranslatedMessages();
        // The supplier profile every company starts with, under the Hungarian name it was made with.
        fx->db().exec(
            QStringLiteral("INSERT INTO szallitotorzs (sorszam, megnevezes) VALUES (1, 'Alapbeállítás')"));
        // Removes the profile however the test ends, so that later tests do not find it in the
        // combo.
        const test::Finally profile([this] { fx->db().exec(QStringLiteral("DELETE FROM szallitotorzs")); });
        ScriptedDialogs dialogs;
        fx->Run(dialogs, [](TBeallitform& form) {
            // The row holds the Hungarian name, so the combo translates this particular profile
            // when showing it; the stored name is not changed.
            QCOMPARE(form.pgLogo->AlapSzallCombo->itemText(0), QStringLiteral("Default settings"));
            QCOMPARE(form.windowTitle(), QStringLiteral("Settings"));
            QCOMPARE(form.fuggofelirat->text(), QStringLiteral("Company settings"));
            QCOMPARE(form.NodeOf(QStringLiteral("EGYEBHELY"))->text(0), QStringLiteral("Other"));
            QCOMPARE(form.Button2->text(), QStringLiteral("Cancel"));
            // Names of the currency selling prices not stored yet offer the current language's word.
            QCOMPARE(form.pgValutaBeallit->EditVeladar1->text(), QStringLiteral("Currency selling price 1"));
            QCOMPARE(form.pgValutaBeallit->EditVeladar4->text(), QStringLiteral("Currency selling price 4"));
            form.Button2->click();
        });
    }
};

// Makes the program's entry point for the test class. The class uses Q_OBJECT and is declared in a
// source file and not in a header, so the code moc generates for it has to be included after it.
CV_TEST_MAIN(TestSettingsWindow)
#include "test_settingswindow.moc"
