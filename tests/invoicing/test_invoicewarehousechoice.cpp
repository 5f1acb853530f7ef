// SPDX-License-Identifier: LicenseRef-Corvantis
// The warehouse of an invoice line chosen through the lookup browser: the warehouses in use by code
// with their names in the user's language, and what a choice does to the line (its warehouse, the
// stock shown, the serial numbers offered, the warehouse of the next line); a cancelled browse
// changes nothing.
#include "InvoiceEditorSteps.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceWarehouseChoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int chair = 0;

    std::unique_ptr<TSzamlaKeszitesForm> open(bool incoming = false) {
        return test::OpenInvoiceWindow(fx->dm(), incoming);
    }
    // The warehouse list of the browser as its rows read.
    QStringList browserRows() { return fx->rows(WarehouseBrowseSql().join(QLatin1Char('\n'))); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->warehouse(3);
        fx->warehouse(2);
        fx->warehouse(4, 1);
        fx->db().exec("UPDATE raktar SET megnevezes2 = 'Main store' WHERE kod = 2");
        fx->db().exec("UPDATE raktar SET megnevezes2 = '' WHERE kod = 3");
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->setting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("1"));
        chair = fx->product("SZEK", "Szék", {{"netto1", 100}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5.0}});
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", chair}, {"mennyiseg", 12.0}});
        for (const auto& [warehouse, serial, quantity] :
             {std::tuple{2, "SZ-20", 1.0}, std::tuple{2, "SZ-10", 1.0}, std::tuple{2, "SZ-05", 0.0},
              std::tuple{1, "SZ-99", 1.0}})
            fx->insert("gyariszam", {{"arukod", chair},
                                     {"raktarkod", warehouse},
                                     {"gyariszam", QString::fromLatin1(serial)},
                                     {"mennyiseg", quantity}});
        test::wholeForintSession();
        fx->setting(QStringLiteral("Raktar felajanlas"), QStringLiteral("1"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        SetCurrentLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    // The warehouses in use by code; an English name where the warehouse has one, else the
    // Hungarian one; the inactive warehouse 4 is not offered.
    void theBrowserOffersTheWarehousesInUseInTheUsersLanguage() {
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QCOMPARE(browserRows(), (QStringList{"1 R1", "2 R2", "3 R3"}));
        SetCurrentLanguage(QStringLiteral("LAN2"));
        const test::Finally language([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        QCOMPARE(browserRows(), (QStringList{"1 R1", "2 Main store", "3 R3"}));
    }

    // Warehouse 2 chosen for a chair line: the line and the box name it, the stock shown is that
    // warehouse's, its serial numbers in stock are offered, and the next line starts in it.
    void aChosenWarehouseBecomesTheLinesAndTheNextLinesWarehouse() {
        ScriptedDialogs dialogs;
        auto form = open();
        test::addLine(*form, dialogs, chair, QStringLiteral("1"));
        // The stock shown is what stays after the line: 5 less 1.
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("4 db"));
        QString title;
        QStringList columns;
        bool incoming = true;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            title = browser.windowTitle();
            incoming = browser.IncomingDocument;
            for (const GridColumn& c : browser.wwDBGrid1->columns())
                columns << c.title;
            QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {2}));
            browser.RendbenBtn->click();
        });
        form->RaktarComboButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(title, QStringLiteral("Keresés - Raktárak"));
        QCOMPARE(columns, (QStringList{QStringLiteral("Kód"), QStringLiteral("Megnevezés")}));
        QVERIFY(!incoming);
        QCOMPARE(form->Tetelek->fieldByName("Raktar").asInteger(), 2);
        QCOMPARE(form->Tetelek->fieldByName("LRaktar").asString(), QStringLiteral("R2"));
        QCOMPARE(form->RaktarCombo->currentText(), QStringLiteral("R2"));
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("11 db"));
        QCOMPARE(form->OfferedSerialNumbers(), (QStringList{"SZ-10", "SZ-20"}));
        // The browser gives the shared warehouse list its full form back.
        QCOMPARE(fx->dm().RaktarT.sql, (QStringList{QStringLiteral("SELECT * FROM RAKTAR"),
                                                    QStringLiteral("ORDER BY AKTIV, KOD")}));
        test::addLine(*form, dialogs, chair, QStringLiteral("2"));
        form->NewBtnClick(false);
        QCOMPARE(form->Tetelek->fieldByName("Raktar").asInteger(), 2);
        QCOMPARE(form->RaktarCombo->currentText(), QStringLiteral("R2"));
        form->close();
    }

    // Closing the browser without a choice keeps the line's warehouse.
    void aCancelledBrowseKeepsTheWarehouse() {
        ScriptedDialogs dialogs;
        auto form = open();
        test::addLine(*form, dialogs, chair, QStringLiteral("1"));
        dialogs.whenShown(QStringLiteral("TallozForm"), [](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {3}));
            browser.MegsemBtn->click();
        });
        form->RaktarComboPropertiesButtonClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->fieldByName("Raktar").asInteger(), 1);
        QCOMPARE(form->RaktarCombo->currentText(), QStringLiteral("R1"));
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("4 db"));
        form->close();
    }

    // The browser of an incoming invoice is told so (its prices and decimals are the purchase ones).
    void theBrowserKnowsAnIncomingInvoice() {
        ScriptedDialogs dialogs;
        auto form = open(true);
        bool incoming = false;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            incoming = browser.IncomingDocument;
            browser.MegsemBtn->click();
        });
        form->RaktarComboPropertiesButtonClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(incoming);
        form->close();
    }
};

CV_TEST_MAIN(TestInvoiceWarehouseChoice)
#include "test_invoicewarehousechoice.moc"
