// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice view on a company schema: the previous and next buttons by the place of the shown
// invoice in the list (a list of many pages too), the item weight in its decimals and unit, and the
// captions of the window's buttons, group and VAT total.
#include "InvoiceRows.h"
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the invoice list form against a test database and reads the view it opens, checking what
// the user would see there. Apart from the caption check, a test builds a new list form, places it
// on one invoice and starts the view from it. A handler registered beforehand runs while the view
// is open, copies widget states into local variables and returns the dialog result, and the
// comparisons follow after the view has closed. The fixture's invoices and the session are shared
// by the test methods, so a test that changes them puts back what later ones rely on.
class TestInvoiceView : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Key of the one customer record; the outgoing invoices differ in the partner name written on
    // them, not in this key.
    int customer = 0;

    DbConnection& db() { return fx->db(); }

    // "previous next" as the view offers them for the invoice, the list being the customer's.
    QString steps(const QString& name, const QString& number) {
        // A new form for each call keeps the filter of one data row out of the next. The name
        // filter is set before the form is shown, so the place of the invoice is counted among
        // that partner's invoices only.
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = name;
        form.show();
        // An invoice that is not in the list gives a text no data row expects, so the comparison
        // fails and names the number.
        if (!form.LocateInvoice(number))
            return QStringLiteral("<no %1>").arg(number);
        // Stays empty if the view never opens, which matches no expected value either.
        QString offered;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            offered = QStringLiteral("%1 %2").arg(form.Kivetit->BitBtn1->isEnabled() ? "previous" : "-",
                                                  form.Kivetit->BitBtn2->isEnabled() ? "next" : "-");
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        form.close();
        return offered;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        // The weight test expects a decimal comma, as in "1,25 kg".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        // Every right is granted by default; the department test replaces this function and sets
        // an equal one again afterwards.
        Session().HasRight = [](const QString&) { return true; };
        customer = fx->customer("Nézet Kft.");
        // The partner names divide the invoices into lists of 1, 3 and 101, and the tests filter
        // by them. An invoice added under one of these names would shift the first and last places
        // expected below.
        test::InsertOutgoingInvoice(*fx, "EGY1", 1, customer, "Egyedüli Kft.");
        for (int i = 1; i <= 3; ++i)
            test::InsertOutgoingInvoice(*fx, QStringLiteral("H%1").arg(i), 10 + i, customer, "Három Kft.");
        // A list of more than one page.
        for (int i = 1; i <= 101; ++i)
            test::InsertOutgoingInvoice(*fx, QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), 100 + i,
                                        customer, "Lapozó Kft.");
    }
    void cleanupTestCase() {
        // The session is reached through a global call and is not part of the fixture, so it is
        // cleared separately.
        Session().HasRight = nullptr;
        fx.reset();
    }

    // The first invoice has no previous one, the last no next one, a single one neither; the last
    // invoice of a page has the next page's first after it.
    void stepButtonsFollowThePlaceInTheList_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        // A dash stands for a disabled button, previous first: "- next" means that only the next
        // button can be pressed.
        QTest::addColumn<QString>("offered");
        // The filter text is only the beginning of the stored name "Egyedüli Kft.".
        QTest::newRow("the only invoice") << "Egyedüli"
                                          << "EGY1"
                                          << "- -";
        QTest::newRow("the first of three") << "Három"
                                            << "H1"
                                            << "- next";
        QTest::newRow("the middle of three") << "Három"
                                             << "H2"
                                             << "previous next";
        QTest::newRow("the last of three") << "Három"
                                           << "H3"
                                           << "previous -";
        // Numbers are padded to three digits, L001 to L101, so L100 is the hundredth invoice and
        // L101 stands alone on the second page. The next button must therefore look beyond the
        // loaded page.
        QTest::newRow("the last of the first page") << "Lapozó"
                                                    << "L100"
                                                    << "previous next";
        QTest::newRow("the last of two pages") << "Lapozó"
                                               << "L101"
                                               << "previous -";
    }
    void stepButtonsFollowThePlaceInTheList() {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, offered);
        QCOMPARE(steps(name, number), offered);
    }

    // The weight of an item in the weight decimals and unit of the company, its total too.
    void weightShowsItsDecimalsAndUnit() {
        fx->setting("Sulynal tizedesek", "2");
        fx->setting("SulyMee", "kg");
        const int product = fx->product("S1", "Súlyos termék");
        // The item belongs to H2 through its document number, the same one the cleanup deletes by.
        fx->ledger("S", product, 1, 1000,
                   {{"bizonylatszam", "H2"}, {"netto", 1000.0}, {"suly", 1.25}, {"knetto", 0}},
                   {{"rejtett", 0}});
        // Runs on leaving the method, also when a failed check returns early, and after the form
        // is destroyed because it was declared before it.
        const test::Finally undo([this] {
            // These rows are found through konyv, so they go first; once the konyv rows were
            // deleted the subquery would match nothing and they would remain.
            db().exec(
                "DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE bizonylatszam = 'H2')");
            db().exec("DELETE FROM konyv WHERE bizonylatszam = 'H2'");
            fx->setting("Sulynal tizedesek", "0");
        });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "Három";
        form.show();
        QVERIFY(form.LocateInvoice("H2"));
        QString weight, total;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            DataGrid* grid = form.Kivetit->TetelekGrid;
            // The column is found by its caption, so its position may change. Without such a
            // column the weight stays empty and the comparison fails.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Súly"))
                    weight = grid->model()->index(0, c).data().toString();
            total = form.Kivetit->OsszsulyLabel->text();
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(weight, QString("1,25 kg"));
        // The total has the same two decimals as the item but carries no unit.
        QCOMPARE(total, QString("Összes súly: 1,25"));
        form.close();
    }

    // The remarks page shows the invoice's texts: an ordinary invoice's upper and lower texts, a manual
    // one's upper text alone, an incoming invoice's remark; the partner's caption and the incoming
    // invoice's registration number follow the kind.
    void remarksAndPartnerFollowTheKind_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("ordinary invoice")
            << false << "T1"
            << QStringList{"Vevő:", "Felső szöveg: Köszönjük!", "Alsó szöveg: Fizetés 8 napon belül."};
        // T2 does have a lower text stored, "Nem látszik.", so its absence here shows that the
        // view hides it and not that it is empty.
        QTest::newRow("manual invoice") << false << "T2" << QStringList{"Vevő:", "Felső szöveg: Kézi."};
        QTest::newRow("incoming invoice")
            << true << "7" << QStringList{"Szállító:", "Iktatószám: 7", "Felső szöveg: Javítás után."};
    }
    void remarksAndPartnerFollowTheKind() {
        QFETCH(bool, incoming);
        QFETCH(QString, number);
        QFETCH(QStringList, shown);
        // The inserts run again for each data row, and the cleanup below removes them each time so
        // that the same numbers can be used again.
        test::InsertOutgoingInvoice(
            *fx, "T1", 50, customer, "Szöveg Kft.",
            {{"felsoszoveg", "Köszönjük!"}, {"alsoszoveg", "Fizetés 8 napon belül."}});
        test::InsertOutgoingInvoice(
            *fx, "T2", 0, customer, "Szöveg Kft.",
            {{"tipus", "2"}, {"felsoszoveg", "Kézi."}, {"alsoszoveg", "Nem látszik."}});
        test::InsertIncomingInvoice(*fx, 7, customer, {{"megjegyzes", "Javítás után."}});
        const test::Finally undo([this] {
            db().exec("DELETE FROM kimeno WHERE szamlaszam IN ('T1', 'T2')");
            db().exec("DELETE FROM bejovo WHERE kod = 7");
        });
        TSzamlalekerdform form(fx->dm());
        // The mode is chosen before the list is initialised, as T1 and T2 are outgoing invoices
        // and 7 is an incoming one.
        form.SetIncomingMode(incoming);
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice(number));
        QStringList read;
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            TSzamlakivetitForm& v = *form.Kivetit;
            // Widgets on a tab page that is not current count as not visible, so without this
            // switch the texts on the remarks page would be skipped.
            v.PageControl1->setCurrentWidget(v.shtMegjegyzes);
            read << v.LabelForras->text();
            if (v.DBText2->isVisible())
                read << v.Label4->text() + QLatin1Char(' ') + v.DBText2->text();
            if (v.DBRichEdit1->isVisible())
                read << v.FelsoSzovegLabel->text() + QLatin1Char(' ') + v.DBRichEdit1->toPlainText();
            if (v.DBRichEdit2->isVisible())
                read << v.AlsoSzovegLabel->text() + QLatin1Char(' ') + v.DBRichEdit2->toPlainText();
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The whole list is compared, so a field shown needlessly fails the test just as a missing
        // one does, and the order of reading matters.
        QCOMPARE(read, shown);
        form.close();
    }

    // Enter in the group box stores the group at once: the list shows the new group, the change is
    // recorded, and leaving the invoice asks nothing.
    void enterInTheGroupBoxStoresTheGroup() {
        fx->insert("kszcsop", {{"csoport", 1}, {"kod", 8}, {"megnevezes", "Export"}});
        QList<int> events;
        // The function holds a reference to the local list. The cleanup is declared after that
        // list and so runs before it is destroyed, leaving no dangling reference in the session.
        Session().LogEvent = [&events](int id, int, const QString&, const QString&) { events << id; };
        const test::Finally undo([this] {
            Session().LogEvent = nullptr;
            db().exec("UPDATE kimeno SET csopkod = 1 WHERE szamlaszam = 'H1'");
        });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "Három";
        form.show();
        QVERIFY(form.LocateInvoice("H1"));
        ScriptedDialogs dialogs;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            QComboBox* group = form.Kivetit->szlacsopcombo;
            // The group is picked by its code 8, not by its place in the box. Selecting it is only
            // half of the step; the Enter key that follows is what stores it.
            group->setCurrentIndex(group->findData(8));
            QTest::keyClick(group, Qt::Key_Return);
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        Session().LogEvent = nullptr;
        // Other events may be recorded too; only the presence of this one is required.
        QVERIFY(events.contains(11004));
        // The group is stored: the cancel button closes the view.
        QCOMPARE(form.Kivetit->BitBtn3->text(), QString("Be&zárás"));
        // The list is placed on H1 again because the field value below is read from the current
        // row.
        QVERIFY(form.LocateInvoice("H1"));
        QCOMPARE(form.List().fieldValue("Csoport").toString(), QString("Export"));
        form.close();
    }

    // The department and job lists check their right again when they open: a right taken away
    // since the invoice was shown keeps the list closed and says so.
    void departmentListsCheckTheirRightWhenOpened() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "Három";
        form.show();
        QVERIFY(form.LocateInvoice("H2"));
        const test::Finally undo([] { Session().HasRight = [](const QString&) { return true; }; });
        ScriptedDialogs dialogs;
        // One warning is expected for each of the two boxes; the full wording is checked on the
        // first only.
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY");
        QStringList opened;
        dialogs.onWindow("SzamlakivetitForm", [&](QDialog&) {
            QComboBox* boxes[] = {form.Kivetit->cbReszlegszam, form.Kivetit->cbMunkaszam};
            // Both boxes must be enabled while the right is still held. A disabled one adds an
            // entry, so the result has more than two and fails.
            for (QComboBox* box : boxes)
                if (!box->isEnabled())
                    opened << QStringLiteral("disabled");
            // The right is withdrawn only now, with the view already open, so the refusal can come
            // only from the check made on opening the list.
            Session().HasRight = [](const QString& right) { return right != "RESZLEGSZAM_MUNKASZAM"; };
            for (QComboBox* box : boxes) {
                box->showPopup();
                opened << (box->view()->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            }
            return int(QDialog::Accepted);
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, (QStringList{"closed", "closed"}));
        form.close();
    }

    void captionsReadAsDesigned() {
        // The view is built directly, with no invoice loaded, so the third button still reads
        // "&Mégse"; the group test sees it change after storing.
        TSzamlakivetitForm view(fx->dm());
        QCOMPARE(view.BitBtn1->text(), QString("< &Előző"));
        QCOMPARE(view.BitBtn2->text(), QString("Kö&vetkező >"));
        QCOMPARE(view.BitBtn3->text(), QString("&Mégse"));
        // These labels are looked up by object name, so renaming them in the form breaks the
        // lookup.
        QCOMPARE(view.findChild<QLabel*>("Label8")->text(), QString("Számlacsoport:"));
        QCOMPARE(view.findChild<QLabel*>("LabelAfa")->text(), QString("ÁFA:"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
CV_TEST_MAIN(TestInvoiceView)
#include "test_invoiceview.moc"
