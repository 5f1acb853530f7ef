// SPDX-License-Identifier: LicenseRef-Corvantis
// The listed invoices handed to the official-forms module: one document row per listed invoice with
// the partner from its delivery address, its master record or the invoice's own address text, the
// sender from the seller profile, and the amounts with the postage item taken off; the forms offered in
// the list's print menus and in the drop-down of its print button.
#include "InvoiceRows.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicelists/list/FormsHandOver.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "modules/formprint/TNyomtatvanyClass.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "platform/AppPaths.h"
#include "support/QuietMainWindowServices.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <QDir>
#include <QTemporaryDir>

using namespace cv;

// Checks two hand-overs from the invoice list: database rows written for the forms module, and
// menu entries built from its definition file. Qt Test runs initTestCase once before the test
// slots and cleanupTestCase after them, so both tests share one fixture schema and one data
// folder. The first test drives the query and the filling function directly, without a window,
// while the second builds a real list window on the same fixture. Invoices inserted by the first
// test stay in the schema for the second, which looks at menu texts and not at listed rows.
class TestInvoiceForms : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Serves as the program's data folder during the run; the menu test writes its form
    // definitions here. The folder is deleted together with this object.
    QTemporaryDir data;

    DbConnection& db() { return fx->db(); }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        AppPaths::setDataFolder(data.path());
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
    }
    // Members are destroyed in reverse order, which would remove the data folder before the
    // fixture; resetting here releases the fixture while the folder still exists.
    void cleanupTestCase() { fx.reset(); }

    void listedInvoicesBecomeDocumentRows() {
        const int alma = fx->customer("Alma Kft.", {{"bankszamla", "11111111-22222222-33333333"}});
        db().exec("UPDATE ugyfel1 SET irszam = '1111', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {alma});
        const int korte = fx->customer("Körte Zrt.", {{"bankszamla", "44444444-55555555"}});
        // K1 must take its name and address from this row, while its account number still comes
        // from the customer record, since none is given here.
        fx->insert("ugyfel3", {{"kod", korte},
                               {"cimkod", 3},
                               {"nev1", "Körte Zrt. raktár"},
                               {"irszam", "6720"},
                               {"varos", "Szeged"},
                               {"utca", "Tisza Lajos krt. 5."}});
        test::InsertOutgoingInvoice(*fx, "A1", 1, alma, "Alma Kft.",
                                    {{"joteljesites", 30.4}, {"arfolyam", 1.0}});
        test::InsertOutgoingInvoice(*fx, "K1", 2, korte, "Körte Zrt.",
                                    {{"kiegyenlitve", 270.0}, {"arfolyam", 1.0}});
        // With customer code 0 the partner is read from the text: name, city, street, postcode,
        // two empty lines, account. The mixed CRLF, LF and CR breaks must each count as one line
        // end, or the later fields would shift.
        test::InsertOutgoingInvoice(
            *fx, "N1", 3, 0, "Nincs",
            {{"egyedicim", "Kis Pál\r\nPécs\nKirály u. 3.\r7621\r\n\r\n\r\n12-34"}, {"arfolyam", 1.0}});
        const int postage = fx->product("POSTAKTG", "Postaköltség");
        // The postage is tied to A1 by its document number, so brutto1 and brutto2 differ in that
        // row alone.
        fx->ledger("S", postage, 1, 200, {{"brutto", 254.0}, {"bizonylatszam", "A1"}});

        const QString table = formprint::TNyomtatvanyDm::CreateDocumentTable(db());
        TSzamlaSzuroAdatok f;
        f.Reset();
        InvoiceListStatement st =
            InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, QDate(2026, 3, 10));
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        FormsHandOverSettings settings;
        settings.senderText = "Minta Kft.\r\nSzeged\r\nKárász u. 2.\r\n6720\r\n\r\n\r\n10000000-20000000";
        QCOMPARE(FillFormDocuments(db(), table, st.sql, st.params, settings), 3);
        // A1 is 1270 plus the 30.4 in joteljesites, 1300.4, written as 1300; less 254 postage it
        // gives 1046 in brutto2. K1 has 270 settled, so brutto3 is 1270 - 270 = 1000. Account
        // numbers lose their hyphens.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT szamlaszam, ugyfel_kod, ugyfel_nev, ugyfel_irszam, ugyfel_varos, "
                                    "ugyfel_utca, cimzettbankszamlaszam, brutto1, brutto2, brutto3, kihagyva "
                                    "FROM %1 ORDER BY szamlaszam")
                         .arg(table)),
            (QStringList{QStringLiteral("A1 %1 Alma Kft. 1111 Budapest Fő utca 1. 111111112222222233333333 "
                                        "1300 1046 1300 0")
                             .arg(alma),
                         QStringLiteral("K1 %1 Körte Zrt. raktár 6720 Szeged Tisza Lajos krt. 5. "
                                        "4444444455555555 1270 1270 1000 0")
                             .arg(korte),
                         QStringLiteral("N1 0 Kis Pál 7621 Pécs Király u. 3. 1234 1270 1270 1270 0")}));
        // DISTINCT folds the three rows into one, which proves that every document carries the
        // same sender.
        QCOMPARE(fx->rows(QStringLiteral("SELECT DISTINCT szallito_nev, szallito_irszam, szallito_varos, "
                                         "szallito_utca, feladobankszamlaszam FROM %1")
                              .arg(table)),
                 (QStringList{QStringLiteral("Minta Kft. 6720 Szeged Kárász u. 2. 1000000020000000")}));
    }

    // The outgoing forms of the definition file stand at the end of both print menus and of the
    // print button's drop-down, once each also after the list is built again.
    void theFormsStandInThePrintMenus() {
        QFile ini(QDir(data.path()).filePath(QStringLiteral("nyomtatvany.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // BEJOVO has Kimenő=0 and must stay out of the outgoing menus; the other two have no such
        // key and are offered, in index order.
        ini.write(QStringLiteral("[Index]\nNyomtatványok=UTALAS;BORITEK;BEJOVO\n\n"
                                 "[UTALAS]\nNév=Átutalási megbízás\n\n"
                                 "[BORITEK]\nNév=Boríték\n\n"
                                 "[BEJOVO]\nNév=Csak bejövő\nKimenő=0\n")
                      .toUtf8());
        // Closing flushes the buffered text to disk before the forms object is pointed at the
        // folder.
        ini.close();
        formprint::TNyomtatvanyClass forms;
        forms.SetAdatokUtvonal(data.path());
        struct FormServices : test::QuietMainWindowServices {
            INyomtatvanyClass* forms = nullptr;
            INyomtatvanyClass* FormPrint() override { return forms; }
        } services;
        services.forms = &forms;
        // Declared after the forms object and the services, so the list is destroyed before both.
        TSzamlalekerdform list(fx->dm());
        list.SetIncomingMode(false);
        list.InitList();
        list.show();
        list.hide();
        // Showing the same window a second time would reveal entries that are appended without
        // clearing the earlier ones.
        list.show();
        for (const char* name : {"Nyomtatas1", "Nyomtatas2", "PopupMenu2"}) {
            auto* menu = list.findChild<QMenu*>(QString::fromLatin1(name));
            QVERIFY2(menu, name);
            QStringList texts;
            for (QAction* a : menu->actions())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QVERIFY2(texts.mid(texts.size() - 3) == (QStringList{"-", "Átutalási megbízás", "Boríték"}),
                     qPrintable(texts.join(QLatin1Char('|'))));
            // The check of the last three entries would also pass if the whole block stood there
            // twice; this count would not.
            QCOMPARE(texts.count(QStringLiteral("Boríték")), 1);
        }
        list.close();
    }
};

CV_TEST_MAIN(TestInvoiceForms)
#include "test_invoiceforms.moc"
