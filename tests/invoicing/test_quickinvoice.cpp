// SPDX-License-Identifier: LicenseRef-Corvantis
// The quick invoice of the invoice window on a company schema: the extension product named after the
// main product's code, and the lines the dialog's main product, ticked modules and company count
// become, with the "1 cég" remarks unless the campaign is unlimited.
#include "InvoiceEditorSteps.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

using namespace cv;
using cv::test::ScriptedDialogs;

// The tests drive the real invoice window. open() gives the window, answerDialog() scripts what
// the quick invoice dialog will be given, btnGyorsClick() raises that dialog, and lines() turns
// the resulting item rows into strings to compare. The script has to be registered before the
// click, because the dialog is answered while the click is still running. Products and the
// unlimited campaign are written once for the whole run, so a test that adds a further campaign
// removes it again.
class TestQuickInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Database code of the main product, filled in by initTestCase(). The dialog script and the
    // test that adds products by their codes both read it.
    int main = 0;

    DbConnection& db() { return fx->db(); }
    // A service with one net price. The tests use group1 to tell the roles apart: 1 is the main
    // product, 2 a module, 3 the extension. group3 keeps one shared value unless a caller passes
    // another.
    int service(const QString& code, const QString& name, double price, int group1, int group3 = 7) {
        return fx->product(code, name,
                           {{"netto1", price}, {"szolgaltatas", 1}, {"acsop1", group1}, {"acsop3", group3}});
    }
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // The dialog, when it opens, takes the main product, ticks every module, sets the companies and the
    // campaign, and closes with OK.
    void answerDialog(ScriptedDialogs& dialogs, int companies, const QString& campaign = {}) {
        // Runs later, inside the click that opens the dialog, so the company count and campaign
        // are captured by value, while the main product's code is read through this at that
        // moment.
        dialogs.whenShown(QStringLiteral("GyorsszamlaForm"), [this, companies, campaign](QDialog& d) {
            auto& q = static_cast<TGyorsszamlaForm&>(d);
            q.cbTermek->setCurrentIndex(q.cbTermek->findData(main));
            // The handler is called directly after the index is set, and before the module list is
            // walked, so the rows ticked are those present once the product choice has been
            // handled.
            q.cbTermekChange();
            for (int row = 0; row < q.lstModulok->count(); ++row)
                q.lstModulok->item(row)->setCheckState(Qt::Checked);
            q.edtCegekszama->setValue(companies);
            // An empty campaign leaves the campaign box as the dialog set it up and does not call
            // its handler.
            if (!campaign.isEmpty()) {
                q.cbAkcio->setCurrentIndex(q.cbAkcio->findData(campaign));
                q.cbAkcioChange();
            }
            q.OKBtn->click();
        });
    }
    // Walks the window's own item data set and leaves it past the last row, so a test that needs a
    // current row must position it again.
    QStringList lines(TSzamlaKeszitesForm& form) {
        QStringList out;
        DataSet& items = *form.Tetelek;
        for (items.first(); !items.eof(); items.next()) {
            // Rows without a product name are left out, so the sizes and lists compared count
            // named lines only.
            if (items.fieldByName("AruMegnevezes").asString().isEmpty())
                continue;
            // A plain %1 ignores the default locale, so 10000 prints without a group separator
            // although the run is set to Hungarian. The last percent sign is literal: a discount
            // of 10 reads "-10%".
            out << QStringLiteral("%1 %2 x %3 -%4% [%5]")
                       .arg(items.fieldByName("AruMegnevezes").asString())
                       .arg(items.fieldByName("Mennyiseg").asFloat())
                       .arg(items.fieldByName("EgysegAr").asFloat())
                       .arg(items.fieldByName("EngedmenySzazalek").asFloat())
                       .arg(items.fieldByName("Megjegyzes").asString());
        }
        return out;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        main = service("KONYVÉRT", "Könyvelő program", 10000, 1);
        // Gives the main product the part number KONYV, the stem with which the codes KONYVM1 and
        // KONYVM2 begin.
        db().exec("UPDATE aru3 SET cikkszam = 'KONYV' WHERE kod = ?", {main});
        service("KONYVM1", "Bérmodul", 2000, 2);
        service("KONYVM2", "Tárgyieszköz modul", 3000, 2);
        // Its own price is 1, far from the 3000 and 1500 expected below, so an extension line that
        // took the product's price instead of the calculated one would be noticed.
        service("KONYVB", "Bővítés", 1, 3);
        fx->insert("aktualiskedvezmenyek", {{"kod", 1},
                                            {"kedvezmenykod", "KORL"},
                                            {"megjegyzes", "KORLÁTLAN céges kedvezmény"},
                                            {"lathato", 1},
                                            {"kedvezmenykulcs", 10}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // Zero decimals throughout, which is why the expected prices and the total are whole
        // forints.
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.HasRight = [](const QString&) { return true; };
        // Switches off the confirmation on leaving the invoice window, which the tests do not
        // script an answer for.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    void theExtensionProductFollowsTheMainProductsCode_data() {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("extension");
        QTest::newRow("a code with ÉRT") << "KONYVÉRT"
                                         << "KONYVB";
        QTest::newRow("lower case") << "konyvért"
                                    << "konyvB";
        // Dropping ÉRT alone would give BÉRB; the expected BB shows that the rental ending is
        // shortened as a whole. The lower case row shows that the ending is matched in either case
        // while the stem keeps its own.
        QTest::newRow("a rental code") << "BÉRÉRT"
                                       << "BB";
        QTest::newRow("EGY") << "EGY"
                             << "EGYB";
        // A code with neither ending has no extension product, which is told by an empty string.
        QTest::newRow("any other code") << "KONYV"
                                        << "";
    }
    void theExtensionProductFollowsTheMainProductsCode() {
        // This local string hides the member of the same name for the rest of the test.
        QFETCH(QString, main);
        QFETCH(QString, extension);
        QCOMPARE(QuickInvoice::ExtensionProductCode(main), extension);
    }

    void threeCompaniesAddTheExtensionLineAtTwoTenthsOfTheLines() {
        auto form = open();
        ScriptedDialogs dialogs;
        answerDialog(dialogs, 3);
        form->btnGyorsClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The three lines make 10000 + 2000 + 3000 = 15000. Three companies are two beyond the
        // first, a tenth for each, so the extension costs 15000 x 0.2 = 3000.
        QCOMPARE(lines(*form),
                 (QStringList{"Könyvelő program 1 x 10000 -0% [1 cég]", "Bérmodul 1 x 2000 -0% [1 cég]",
                              "Tárgyieszköz modul 1 x 3000 -0% [1 cég]",
                              "Bővítés 1 x 3000 -0% [Bővítés 3 cégre]"}));
        // The Hungarian locale groups thousands with a no-break space, so both kinds of space are
        // removed before comparing. 15000 and the extension's 3000 give 18000.
        QCOMPARE(form->OsszNetto->text().remove(QChar(0xA0)).remove(QLatin1Char(' ')),
                 QStringLiteral("18000Ft"));
    }

    void oneCompanyGivesNoExtensionLine() {
        auto form = open();
        ScriptedDialogs dialogs;
        answerDialog(dialogs, 1);
        form->btnGyorsClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // One company leaves nothing beyond the first to charge for, so just the main product and
        // its two modules remain.
        QCOMPARE(lines(*form).size(), 3);
    }

    void productsByIdsComeMainProductsFirstEachByName() {
        // A product of group 5, which is none of the three roles. It stays in the database for the
        // later tests, whose line counts do not change because of it.
        const int other = fx->product("EGYEB", "Árucikk", {{"netto1", 50}, {"acsop1", 5}});
        const int module = db().scalar("SELECT kod FROM aru1 WHERE arukod = 'KONYVM2'").toInt();
        const int second = db().scalar("SELECT kod FROM aru1 WHERE arukod = 'KONYVM1'").toInt();
        auto form = open();
        // The codes are passed with the main product last and the modules against name order, so
        // the expected order cannot come from the input. Four codes go in and 3 comes back, as the
        // group 5 product is skipped.
        QCOMPARE(QuickInvoice::AddProductsByIds(*form, {module, other, second, main}, 1), 3);
        QCOMPARE(lines(*form), (QStringList{"Könyvelő program 1 x 10000 -0% []", "Bérmodul 1 x 2000 -0% []",
                                            "Tárgyieszköz modul 1 x 3000 -0% []"}));
    }

    void anUnlimitedCampaignLeavesTheRemarksOffAndGivesItsDiscount() {
        auto form = open();
        ScriptedDialogs dialogs;
        answerDialog(dialogs, 2, QStringLiteral("KORL"));
        form->btnGyorsClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The extension is a tenth of the undiscounted 15000, so 1500; the discounted 13500 would
        // have given 1350. Its own remark stays, since just the "1 cég" remarks are dropped.
        QCOMPARE(lines(*form), (QStringList{"Könyvelő program 1 x 10000 -10% []", "Bérmodul 1 x 2000 -10% []",
                                            "Tárgyieszköz modul 1 x 3000 -10% []",
                                            "Bővítés 1 x 1500 -10% [Bővítés 2 cégre]"}));
    }

    // The campaign chosen in the dialog goes into the window's current-promotion box, whose hint
    // names it; the box itself stays hidden in the invoice window.
    void theChosenCampaignNamesItselfInTheCurrentPromotionBox() {
        fx->insert("aktualiskedvezmenyek", {{"kod", 2},
                                            {"kedvezmenykod", "TAVASZ"},
                                            {"megjegyzes", "Tavaszi akció"},
                                            {"hint", "Április végéig"},
                                            {"lathato", 1},
                                            {"kedvezmenykulcs", 15}});
        // A failed comparison returns from the test at once, so the removal is tied to the scope.
        // Declared before the window, it runs after the window is gone.
        const test::Finally campaign(
            [this] { fx->db().exec("DELETE FROM aktualiskedvezmenyek WHERE kod = 2"); });
        auto form = open();
        ScriptedDialogs dialogs;
        answerDialog(dialogs, 1, QStringLiteral("TAVASZ"));
        form->btnGyorsClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->wwAktualisKedvezmenyCombo->currentText(), QString::fromUtf8("Tavaszi akció"));
        // The hint is put together from the campaign's code, its description and its hint column.
        QCOMPARE(form->wwAktualisKedvezmenyCombo->toolTip(),
                 QString::fromUtf8("TAVASZ - Tavaszi akció:\n\nÁprilis végéig"));
        QVERIFY(!form->wwAktualisKedvezmenyCombo->isVisible());
        QCOMPARE(lines(*form),
                 (QStringList{"Könyvelő program 1 x 10000 -15% [1 cég]", "Bérmodul 1 x 2000 -15% [1 cég]",
                              "Tárgyieszköz modul 1 x 3000 -15% [1 cég]"}));
    }

    // A campaign chosen outside its period is told once, whichever of its ends the day is past; a
    // campaign of today is not.
    void aCampaignOutsideItsPeriodIsTold_data() {
        QTest::addColumn<int>("fromDays");
        QTest::addColumn<int>("untilDays");
        QTest::addColumn<QString>("sentence");
        // Both offsets count from today, so the rows do not age. An empty sentence means that no
        // warning is expected.
        QTest::newRow("ended") << -30 << -1 << "A kiválasztott kedvezmény (akció) időszaka már lejárt!";
        QTest::newRow("not started") << 1 << 30
                                     << "A kiválasztott kedvezmény (akció) időszaka még nem kezdődött el!";
        QTest::newRow("running") << -1 << 1 << QString();
    }
    void aCampaignOutsideItsPeriodIsTold() {
        QFETCH(int, fromDays);
        QFETCH(int, untilDays);
        QFETCH(QString, sentence);
        const QDate today = QDate::currentDate();
        fx->insert("aktualiskedvezmenyek", {{"kod", 3},
                                            {"kedvezmenykod", "NYAR"},
                                            {"megjegyzes", "Nyári akció"},
                                            {"lathato", 1},
                                            {"idoponttol", QDateTime(today.addDays(fromDays), QTime())},
                                            {"idopontig", QDateTime(today.addDays(untilDays), QTime())},
                                            {"kedvezmenykulcs", 5}});
        const auto remove =
            qScopeGuard([this] { db().exec("DELETE FROM aktualiskedvezmenyek WHERE kod = 3"); });
        auto form = open();
        ScriptedDialogs dialogs;
        answerDialog(dialogs, 1, QStringLiteral("NYAR"));
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        form->btnGyorsClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The warning does not stop the quick invoice: the three lines arrive whether or not the
        // campaign is in its period.
        QCOMPARE(lines(*form).size(), 3);
    }
};

CV_TEST_MAIN(TestQuickInvoice)
#include "test_quickinvoice.moc"
