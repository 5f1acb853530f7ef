// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's texts and number on a company schema: the amount in words (cash rounding,
// guarantees, Hungarian while resident in Hungary), the address placeholders of the upper and lower
// texts resolved for the save, the buyer's block, the number in the caption and the label, the
// switch to the previous year's series with its warning, and the opening-number dialog that stores
// only with the right.
#include "InvoiceEditorSteps.h"
#include "common/DataSet.h"
#include "common/DocumentNumbering.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/dialogs/TNyitoSorszamForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/editor/InvoiceNumberDisplay.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

using namespace cv;
using cv::test::addLine;
using cv::test::ScriptedDialogs;

// Checks the invoice's texts and numbers twice over: the functions that make them are called
// directly with tables of cases, and the window is driven through scripted dialogs to see the same
// results on screen and in the kimeno row. The company, the customer and the chair are made once,
// while init empties the tables that tests write to, so a window opened on an untouched company
// starts with number 1 of the current year. Handlers for dialogs are registered before the action
// that opens them. Rights live in the global session, so a test that changes them puts them back.
class TestInvoiceEditorTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, chair = 0;

    DbConnection& db() { return fx->db(); }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // The saved texts are rich text. Loading them into a document and reading it back drops the
    // markup and joins paragraphs with a plain line feed, so expected values use \n even where the
    // resolver itself writes \r\n.
    static QString plain(const QString& stored) {
        QTextDocument d;
        d.setHtml(stored);
        return d.toPlainText();
    }
    // Expected numbers are built from the current date, so the tests are not tied to one year.
    static int thisYear() { return QDate::currentDate().year(); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"adoszam", "12345678-2-41"}});
        db().exec("UPDATE ugyfel1 SET irszam = '1011', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {customer});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"mennyiseg", 50}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    // Both hooks are global and would outlast the fixture, so they are cleared before it is
    // released.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        SetOpeningSerialDialog(nullptr);
        fx.reset();
    }
    void init() {
        // Without invoices left over, numbering starts again from 1, and emptying beallit removes
        // company settings such as a number prefix or the remark setting made by an earlier test.
        // The product tables are not cleared.
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "ugyfel3", "beallit"});
        // The stock row was just cleared with the rest and has to be there again before a chair
        // can be sold.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 50}});
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
    }

    void theAmountInWordsFollowsRoundingGuaranteesAndResidence() {
        // Each row goes through both functions. The resident rows ask for languages 0, 1 and 2 and
        // still expect Hungarian; the language counts only in the last two rows, where 2 gives
        // German and 1 gives English.
        const struct {
            double gross, performance, retention;
            bool roundToFive;
            int language;
            bool resident;
            const char* expected;
        } cases[] = {
            {1002, 0, 0, true, 1, true, "azaz Egyezer"},
            {1002, 0, 0, false, 0, true, "azaz Egyezer-kettő"},
            {1002.4, 0, 0, false, 0, true, "azaz Egyezer-kettő"},
            {1000, 200, 34, false, 2, true, "azaz Egyezer-kettőszázharmincnégy"},
            {1000, 200, 34, false, 2, false, "azaz ein tausend zwei hundert vierunddreissig"},
            {1234, 0, 0, false, 1, false, "azaz One Thousand Two Hundred Thirty-Four"},
        };
        for (const auto& c : cases) {
            // The two guarantees are added to the gross: 1000 + 200 + 34 = 1234. Rounding to five
            // turns 1002 into 1000, and without it 1002.4 is still worded as 1002.
            const double amount = AmountForWords(c.gross, c.performance, c.retention, 0, c.roundToFive);
            QCOMPARE(AmountInWordsText(amount, c.language, c.resident), QString::fromUtf8(c.expected));
        }
    }

    // Follows one amount from the confirmation to the database: the words offered in the dialog
    // must be the words stored with the invoice.
    void theSavedInvoiceCarriesItsAmountInWords() {
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        addLine(*form, dialogs, chair, "2");
        QString offered;
        // Starts as false, so a confirmation that does not open fails the check.
        bool whole = false;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&offered, &whole](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            offered = confirm.edtSzovegesen->text();
            // The words show whole in their field.
            whole = confirm.edtSzovegesen->width() >
                    confirm.edtSzovegesen->fontMetrics().horizontalAdvance(offered);
            confirm.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Two chairs at 1000 net plus 27% tax make 2540, which is the amount in these words.
        QCOMPARE(offered, QStringLiteral("azaz Kettőezer-ötszáznegyven"));
        QVERIFY(whole);
        QCOMPARE(
            db().scalar("SELECT szovegesen FROM kimeno WHERE szamlaszam = ?", {form->SavedNumber}).toString(),
            QStringLiteral("azaz Kettőezer-ötszáznegyven"));
    }

    void addressPlaceholdersAreReplacedLineByLine() {
        // The second field, the gate, is printed last, after the contact, and the empty sixth
        // field leaves no line in the result.
        const CustomerAddress shipping{"Raktár",     "2. kapu", "1111",     "Budapest",
                                       "Gyár u. 1.", "",        "Kiss Ödön"};
        // Kind 2 is the shipping address; other kinds get an address with nothing filled in, as a
        // customer without that address would have.
        const auto address = [&shipping](int kind) { return kind == 2 ? shipping : CustomerAddress(); };
        // The rows cover, in order: a lower-case name; an accented name with a second placeholder
        // in the same line, where just the first is replaced and the rest of the line follows the
        // address name, ahead of the other address lines; an empty address, which still leaves two
        // line breaks; and unknown or unclosed brackets, which stay as typed.
        const struct {
            const char* text;
            const char* expected;
        } cases[] = {
            {"Szállítási cím: [szallitasicim]\r\nKöszönjük",
             "Szállítási cím: Raktár\r\n1111\r\nGyár u. 1.\r\nBudapest\r\nKiss Ödön\r\n2. kapu\r\nKöszönjük"},
            {"[SZÁLLÍTÁSICÍM] és [POSTAZASICIM]",
             "Raktár és [POSTAZASICIM]\r\n1111\r\nGyár u. 1.\r\nBudapest\r\nKiss Ödön\r\n2. kapu"},
            {"Posta: [PostázásiCím]", "Posta: \r\n\r\n"},
            {"[ARUMJ] [x] [SZALLITASICIM", "[ARUMJ] [x] [SZALLITASICIM"},
        };
        for (const auto& c : cases)
            QCOMPARE(ResolveAddressPlaceholderText(QString::fromUtf8(c.text), address),
                     QString::fromUtf8(c.expected));
        // Rich text keeps its formats; only the placeholder's text changes.
        const QString rich = ResolveAddressPlaceholderText(
            QStringLiteral("<p>Cím: <b>[SZALLITASICIM]</b></p><p>Vége</p>"), address);
        QCOMPARE(plain(rich),
                 QStringLiteral("Cím: Raktár\n1111\nGyár u. 1.\nBudapest\nKiss Ödön\n2. kapu\nVége"));
        // The bold span must begin right at the inserted name, which shows that the replacement
        // took over the format of the placeholder.
        QVERIFY(rich.contains(QStringLiteral("font-weight:700;\">Raktár")));
    }

    // The placeholder is resolved for the stored copy, while the editor still shows it as typed
    // when the confirmation is open.
    void theSaveStoresTheResolvedTextsAndKeepsThePlaceholders() {
        // The address has kind 2, the one the shipping placeholder asks for. It has no contact or
        // second line, so the stored text holds just four address lines.
        fx->insert("ugyfel3", {{"kod", customer},
                               {"cimkod", 2},
                               {"nev1", "Vevő Raktár"},
                               {"irszam", "2040"},
                               {"varos", "Budaörs"},
                               {"utca", "Ipari út 3."}});
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        addLine(*form, dialogs, chair, "1");
        form->Editor1->setPlainText(QStringLiteral("Szállítás: [szallitasicim]"));
        QString keptDuringConfirm;
        // The editor is read from inside the handler because that is the moment between pressing
        // OK and the save.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&](QDialog& d) {
            keptDuringConfirm = form->Editor1->toPlainText();
            static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(keptDuringConfirm, QStringLiteral("Szállítás: [szallitasicim]"));
        QCOMPARE(plain(db().scalar("SELECT felsoszoveg FROM kimeno WHERE szamlaszam = ?", {form->SavedNumber})
                           .toString()),
                 QStringLiteral("Szállítás: Vevő Raktár\n2040\nIpari út 3.\nBudaörs"));
    }

    void theLongRemarkGivesTheOneLineRemarkWithTheProductsRemark() {
        // The product's remark is not reset by init, so the tests that depend on it write it
        // themselves.
        db().exec("UPDATE aru2 SET megjegyzes = 'Tölgyfa' WHERE kod = ?", {chair});
        // Set after init has emptied the settings and before the window opens.
        fx->setting(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        auto form = open();
        addLine(*form, dialogs, chair, "1");
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [](QDialog& d) {
            auto& remark = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d);
            // The leading line break is deliberate input: the one-line remark must skip the empty
            // line and take the first line with text, while the long remark keeps the break. The
            // product's remark replaces [ARUMJ] in both.
            remark.DBMemo1->setPlainText(QStringLiteral("\n[ARUMJ]\nszállítás hétfőn"));
            remark.OKBtn->click();
        });
        form->ActHosszuMegjegyzes->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->fieldByName("Megjegyzes").asString(), QStringLiteral("Tölgyfa"));
        QCOMPARE(form->MegjegyzesEdit->text(), QStringLiteral("Tölgyfa"));
        QCOMPARE(form->Tetelek->fieldByName("HosszuMegjegyzes").asString(),
                 QStringLiteral("\nTölgyfa\nszállítás hétfőn"));
        // With a long remark the one-line field takes no typing: a key opens the long remark, whose
        // Cancel leaves it as it was.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [](QDialog& d) {
            auto& remark = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d);
            remark.DBMemo1->setPlainText(QStringLiteral("más"));
            remark.reject();
        });
        // A key press is sent because setText would bypass the key handling that opens the dialog.
        // The typed x must not reach the field either, so the text is compared again afterwards.
        QTest::keyClick(form->MegjegyzesEdit, Qt::Key_X);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->MegjegyzesEdit->text(), QStringLiteral("Tölgyfa"));
        QCOMPARE(form->Tetelek->fieldByName("HosszuMegjegyzes").asString(),
                 QStringLiteral("\nTölgyfa\nszállítás hétfőn"));
    }

    // The opposite direction to the long remark's test: text typed into the one-line field is
    // resolved and copied into the long remark as well.
    void aTypedRemarkBecomesTheLongRemarkWithTheProductsRemark() {
        db().exec("UPDATE aru2 SET megjegyzes = 'Tölgyfa' WHERE kod = ?", {chair});
        fx->setting(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("1"));
        ScriptedDialogs dialogs;
        auto form = open();
        addLine(*form, dialogs, chair, "1");
        form->MegjegyzesEdit->setText(QStringLiteral("Anyag: [ARUMJ]"));
        // setText does not emit editingFinished, so the signal that ends the typing is sent by
        // hand.
        emit form->MegjegyzesEdit->editingFinished();
        QCOMPARE(form->Tetelek->fieldByName("Megjegyzes").asString(), QStringLiteral("Anyag: Tölgyfa"));
        QCOMPARE(form->Tetelek->fieldByName("HosszuMegjegyzes").asString(), QStringLiteral("Anyag: Tölgyfa"));
    }

    void theIntrastatCountriesAreNamedByTheKind() {
        const struct {
            bool incoming;
            const char* nonEu;
            const char* eu;
            const char* nonEuHint;
        } cases[] = {
            {false, "nEUCO:", "EUCO:",
             "EU-n kívüli célország. 91-es ügyletkód (Indirekt értékesítés) esetén kötelezően kitöltendő!"},
            {true, "Szárm.o.:", "Fel. t.:", "A származási ország kötelezően kitöltendő!"},
        };
        // A fresh window is built for each kind, because the incoming kind is set between
        // construction and show().
        for (const auto& c : cases) {
            auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            if (c.incoming)
                form->SetIncomingInvoice(true);
            form->show();
            // The labels are looked up by object name, and findChild returns null for an unknown
            // name, so these names have to stay in step with the window.
            QCOMPARE(form->findChild<QLabel*>("lblIsNeuOrszag")->text(), QString::fromUtf8(c.nonEu));
            QCOMPARE(form->findChild<QLabel*>("lblIsOrszag")->text(), QString::fromUtf8(c.eu));
            QCOMPARE(form->wwDBLookupCombo5->toolTip(), QString::fromUtf8(c.nonEuHint));
        }
    }

    void theBuyerBlockListsTheCustomersLinesAsTheSettingsSay() {
        // The data is filled in by hand and passed straight to the function, so neither the window
        // nor the stored customer row plays a part.
        CustomerData c;
        c.KOD = customer;
        c.NEV = QStringLiteral("Vevő Kft.");
        c.VAROS = QStringLiteral("Budapest");
        // The street is left empty on purpose: its line stays in the block as a blank one between
        // the city and the postal code.
        c.UTCA = QString();
        c.IRSZAM = QStringLiteral("1011");
        c.adoszam = QStringLiteral("12345678-2-41");
        c.EuAdoszam = QStringLiteral("HU12345678");
        c.UGYFELTERMEKKOD = QStringLiteral("V-01");
        CustomerBlockSettings s;
        // The EU tax number and the customer code are filled in already but must stay out until
        // they are switched on below.
        QCOMPARE(BuildBuyerDataBlock(c, s),
                 QStringLiteral("Vevő Kft.\r\nBudapest\r\n\r\n1011\r\nAdószám: 12345678-2-41"));
        // The EU tax number is released by a flag on the customer, the e-mail and the customer
        // code by the settings.
        c.EuNyomtathat = true;
        s.email = true;
        s.customerCode = true;
        // The e-mail line appears with its label even though the customer has no address to show.
        QCOMPARE(BuildBuyerDataBlock(c, s),
                 QStringLiteral("Vevő Kft.\r\nBudapest\r\n\r\n1011\r\nAdószám: 12345678-2-41\r\n"
                                "EU adószám: HU12345678\r\nEmail: \r\nÜgyfélkód: V-01"));
    }

    void theCaptionAndTheLabelShowTheNumber() {
        // The prefix and the suffix enclose the number: 5/2027 becomes SZ-5/2027/V, which also
        // takes the place of %s in the caption.
        InvoiceNumberParts parts{QStringLiteral("SZ-"), QStringLiteral("/V")};
        const NumberDisplay lastYear =
            ComputeNumberDisplay(QStringLiteral("%s sorszámú számla kiállítása"), parts,
                                 QStringLiteral("5/2027"), true, QDate(2026, 12, 31), QDate(2027, 1, 2));
        QCOMPARE(lastYear.caption, QStringLiteral("SZ-5/2027/V sorszámú számla kiállítása"));
        QCOMPARE(lastYear.label, QStringLiteral("SZ-5/2027/V"));
        // The switch is offered for 31 December 2026 against 2 January 2027. The two calls below
        // change one input each, first the date to the same year and then the flag to false, and
        // either one withdraws the offer.
        QVERIFY(lastYear.switchOffered);
        QVERIFY(!ComputeNumberDisplay(QStringLiteral("%s"), parts, QStringLiteral("5/2027"), true,
                                      QDate(2027, 1, 1), QDate(2027, 1, 2))
                     .switchOffered);
        QVERIFY(!ComputeNumberDisplay(QStringLiteral("%s"), parts, QStringLiteral("5/2027"), false,
                                      QDate(2026, 12, 31), QDate(2027, 1, 2))
                     .switchOffered);
        ScriptedDialogs dialogs;
        auto form = open();
        // With no invoice and no prefix stored, the window shows the bare first number of the
        // year.
        const QString number = QStringLiteral("1/%1").arg(thisYear());
        QCOMPARE(form->DiszCaption1->text(), number);
        QCOMPARE(form->windowTitle(), QStringLiteral("%1 sorszámú számla kiállítása").arg(number));
        // The underline marks an offered switch of series, so a new window must not have it.
        QVERIFY(!form->DiszCaption1->font().underline());
    }

    // The whole path of the switch: a performance date in the previous year underlines the number,
    // the action offers both series, and the choice carries through the caption into the saved
    // row.
    void anInvoiceFulfilledLastYearSwitchesToThePreviousYearsSeries() {
        const int previous = thisYear() - 1;
        ScriptedDialogs dialogs;
        auto form = open();
        test::chooseCustomer(*form, dialogs, customer);
        addLine(*form, dialogs, chair, "1");
        form->TeljesitesDt->setDate(QDate(previous, 12, 31));
        // A date set in code moves no focus, so the handler for leaving the field is called
        // directly.
        form->DateDtExit(form->TeljesitesDt);
        QVERIFY(form->DiszCaption1->font().underline());
        // At this point the switch is merely offered; the number is still that of the current
        // year.
        QCOMPARE(form->ActSzamlaszamValt->text(), QStringLiteral("1/%1").arg(thisYear()));
        QStringList offered;
        dialogs.whenShown(QStringLiteral("SzamlaszamForm"), [&offered](QDialog& d) {
            auto& choice = static_cast<TSzamlaszamForm&>(d);
            for (int i = 0; i < choice.cbSzamlaszam->count(); ++i)
                offered << choice.cbSzamlaszam->itemText(i);
            // The current number is preselected at index 1, so index 0 has to be chosen to move to
            // the previous year.
            QCOMPARE(choice.cbSzamlaszam->currentIndex(), 1);
            choice.cbSzamlaszam->setCurrentIndex(0);
            choice.OKBtn->click();
        });
        // The warning comes because init left no invoice of the previous year in the table.
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgEllenorzesMegfeleloCegEv"))
            .saying(QStringLiteral("FIGYELEM!\n\nÖn a számlaszámot az előző évre váltotta át, azonban a "
                                   "jelenleg kiválasztott cégben / évben nem található előző évi számla! "
                                   "Ellenőrizze, hogy a program biztosan a megfelelő cégben / évben lett-e "
                                   "elindítva!"));
        form->ActSzamlaszamValt->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered,
                 QStringList({QStringLiteral("1/%1").arg(previous), QStringLiteral("1/%1").arg(thisYear())}));
        QCOMPARE(form->DiszCaption1->text(), QStringLiteral("1/%1").arg(previous));
        QCOMPARE(form->windowTitle(), QStringLiteral("1/%1 sorszámú számla kiállítása").arg(previous));
        // The confirmation of the save is scripted only now, after the dialogs of the switch have
        // been checked off.
        test::confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->SavedNumber, QStringLiteral("1/%1").arg(previous));
        // The stored year is that of the chosen series, not the year in which the invoice is
        // saved.
        QCOMPARE(db().scalar("SELECT szamlaev FROM kimeno WHERE szamlaszam = ?", {form->SavedNumber}).toInt(),
                 previous);
    }

    // Moving the performance date back into the current year must undo the chosen series by
    // itself, with no dialog scripted for it.
    void aFulfilmentMovedToThisYearTakesThisYearsNumberAgain() {
        const int previous = thisYear() - 1;
        // Serial 7 is the last of the previous year, so the switch must continue with 8. Having an
        // invoice in that year also means that no warning about a missing one is expected.
        fx->insert("kimeno", {{"szamlaszam", QStringLiteral("7/%1").arg(previous)},
                              {"szamlasorszam", 7},
                              {"szamlaev", previous},
                              {"tipus", "1"},
                              {"kelt", QStringLiteral("%1-12-30").arg(previous)}});
        ScriptedDialogs dialogs;
        auto form = open();
        form->TeljesitesDt->setDate(QDate(previous, 12, 31));
        form->DateDtExit(form->TeljesitesDt);
        dialogs.whenShown(QStringLiteral("SzamlaszamForm"), [](QDialog& d) {
            auto& choice = static_cast<TSzamlaszamForm&>(d);
            choice.cbSzamlaszam->setCurrentIndex(0);
            choice.OKBtn->click();
        });
        form->ActSzamlaszamValt->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->DiszCaption1->text(), QStringLiteral("8/%1").arg(previous));
        form->TeljesitesDt->setDate(QDate(thisYear(), 1, 2));
        form->DateDtExit(form->TeljesitesDt);
        QCOMPARE(form->DiszCaption1->text(), QStringLiteral("1/%1").arg(thisYear()));
        QVERIFY(!form->DiszCaption1->font().underline());
    }

    void theOpeningNumberIsStoredOnlyWithTheRight() {
        // Input that is zero, negative or not a number is corrected to 1 and stored so. Without
        // the right, the typed 300 stays visible in the field while the stored value remains 100.
        const struct {
            const char* typed;
            bool right;
            const char* shown;
            const char* stored;
        } cases[] = {
            {"0", true, "1", "1"},       {"-5", true, "1", "1"},       {"abc", true, "1", "1"},
            {"250", true, "250", "250"}, {"300", false, "300", "100"},
        };
        // The callback set in the loop refers to the loop's own row, so it must not stay in the
        // session after the loop. The guard replaces it even when a failed check leaves the test
        // early.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        for (const auto& c : cases) {
            // Written again for each row, so that the value stored by the previous row does not
            // become the starting value of the next.
            fx->setting(QStringLiteral("Nyito szamlaszam"), QStringLiteral("100"));
            fx->setting(QStringLiteral("Szamlaszam elotag"), QStringLiteral("SZ-"));
            // Refuses just the one right under test, and only for rows without it; other rights
            // are granted as usual.
            Session().HasRight = [&c](const QString& right) {
                return right != QLatin1String("BEALLITAS_CEGFUGGO") || c.right;
            };
            ScriptedDialogs dialogs;
            QString shown;
            dialogs.whenShown(QStringLiteral("NyitoSorszamForm"), [&](QDialog& d) {
                auto& form = static_cast<TNyitoSorszamForm&>(d);
                QCOMPARE(form.lbElotag->text(), QStringLiteral("SZ-"));
                QCOMPARE(form.lbEvszam->text(), QStringLiteral("/%1/V").arg(thisYear()));
                QCOMPARE(form.edSzamlaszam->text(), QStringLiteral("100"));
                form.edSzamlaszam->setText(QString::fromLatin1(c.typed));
                form.btnOK->click();
                // Read after the click, because pressing OK is what corrects the text in the
                // field.
                shown = form.edSzamlaszam->text();
                // A refused OK leaves the dialog open, so it has to be rejected here or the call
                // that opened it would not return.
                if (!c.right)
                    form.reject();
            });
            if (!c.right)
                dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MUVELETHEZ_NINCS_ENGEDELY"));
            // The suffix given here is what the dialog shows behind the year, as in /2027/V.
            AskOpeningInvoiceSerial(QStringLiteral("/V"));
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QCOMPARE(shown, QString::fromLatin1(c.shown));
            QCOMPARE(ReadCompanySetting(QStringLiteral("Nyito szamlaszam"), QString()),
                     QString::fromLatin1(c.stored));
        }
    }
};

CV_TEST_MAIN(TestInvoiceEditorTexts)
#include "test_invoiceeditortexts.moc"
