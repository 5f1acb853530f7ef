// SPDX-License-Identifier: LicenseRef-Corvantis
// The listed invoices handed to the payment-reminder module: only what a reminder may name (overdue by
// the server's date and unpaid, neither voided nor a storno nor cancelled by one) goes into the
// module's input table; the rest of the list is named in issue order, and a long list is cut with the
// count of the rest. From the list window the reminders' issue window opens over what was handed.
#include "InvoiceRows.h"
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicelists/InvoiceListMessages.h"
#include "invoicelists/list/DunningHandOver.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/TDBUpgradeFormDM.h"
#include "modules/dunning/TDunningClass.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestDunningHandOver : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }

    // The program's services with the reminder module lent the company connection, as the main
    // window lends it: the input table and the issue window are the module's own.
    struct DunningServices : test::QuietMainWindowServices {
        dunning::TDunningClass module;
        bool DunningAvailable() const override { return true; }
        QString CreateDunningInputTable() override { return module.TempTablaLetrehoz(); }
        void OpenDunningIssue(QWidget* owner, const QString& inputTable) override {
            module.KiallitAblak(owner, inputTable);
        }
    };

    // The list window over every invoice, its reminder hand-over started.
    void handOverTheWholeList() {
        DunningServices services;
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.actDunning->isEnabled());
        form.actDunning->trigger();
        form.close();
    }

    void invoice(const char* number, int serial, int customer, const char* name, const QVariantMap& more) {
        QVariantMap row{{"esedekesseg", QDate::currentDate().addDays(-10).toString(Qt::ISODate)},
                        {"arfolyam", 1.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        test::InsertOutgoingInvoice(*fx, number, serial, customer, name, row);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        dunning::TKonfig& k = dunning::Konfig();
        k = dunning::TKonfig{};
        k.ADOConnection = &db();
        k.RendszerADOConnection = &fx->dm().RendszerConnection;
        k.DBID = fx->schema();
        k.ProgramAzonosito = QStringLiteral("Szamlazo");
        dunning::ResetTexts();
        dunning::TDBUpgradeFormDM upgrade(db());
        upgrade.RunUpgrade();
    }
    void cleanupTestCase() {
        dunning::Konfig() = dunning::TKonfig{};
        Session().HasRight = nullptr;
        fx.reset();
    }
    // Each test lists its own invoices only.
    void init() { db().exec(QStringLiteral("DELETE FROM kimeno")); }

    void onlyOverdueUnpaidInvoicesGoToTheReminders() {
        const int alma = fx->customer("Alma Kft.");
        const QString past = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString later = QDate::currentDate().addDays(5).toString(Qt::ISODate);
        invoice("E1", 1, alma, "Alma Kft.", {});
        invoice("E2", 2, alma, "Alma Kft.", {{"kiegyenlitve", 1000.0}}); // 270 left
        invoice("F1", 3, alma, "Alma Kft.", {{"kifizetes", past}, {"kiegyenlitve", 1270.0}});
        invoice("F2", 4, alma, "Alma Kft.", {{"esedekesseg", today}});
        invoice("F3", 5, alma, "Alma Kft.", {{"esedekesseg", later}});
        invoice("F4", 6, alma, "Alma Kft.", {{"rontott", 1}});
        invoice("F5", 7, alma, "Alma Kft.", {{"stornoszam", "F6"}});
        invoice("F6", 8, alma, "Alma Kft.", {{"storno", 1}, {"brutto", -1270.0}, {"valutabrutto", -1270.0}});

        TSzamlaSzuroAdatok f;
        f.Reset();
        f.Rontott = true;
        InvoiceListStatement st =
            InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, QDate::currentDate());
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        const QString table = dunning::TFizetesiFelszolitasokKiallitDm::CreateInputTable(db());
        const DunningHandOver handed = FillDunningInput(db(), table, st.sql, st.params);
        QCOMPARE(handed.written, 2);
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT szamlaszam, fennmarado FROM %1 ORDER BY szamlaszam").arg(table)),
            (QStringList{"E1 1270", "E2 270"}));
        QCOMPARE(handed.leftOut, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6"}));
        QCOMPARE(Msg::MSG_DUNNING_KIMARADT.arg(LeftOutInvoiceList(handed.leftOut)).text(),
                 QStringLiteral("Fizetési felszólítás csak lejárt, ki nem egyenlített számláról készül. "
                                "Kimaradt a listából: F1, F2, F3, F4, F5, F6"));
    }

    // The whole list handed over from the list window: the issue window gets the overdue unpaid
    // invoices of each customer, and the sentence before it names the paid and the not yet due ones.
    void theListWindowHandsOnlyOverdueUnpaidInvoicesToTheIssueWindow() {
        const int alma = fx->customer("Alma Kft.");
        const int korte = fx->customer("Körte Zrt.");
        const QString past = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        invoice("A1", 1, alma, "Alma Kft.", {});
        invoice("A2", 2, alma, "Alma Kft.", {{"kiegyenlitve", 1000.0}});
        invoice("P3", 3, alma, "Alma Kft.", {{"kifizetes", past}, {"kiegyenlitve", 1270.0}});
        invoice("K4", 4, korte, "Körte Zrt.", {});
        invoice("N5", 5, korte, "Körte Zrt.",
                {{"esedekesseg", QDate::currentDate().addDays(5).toString(Qt::ISODate)}});

        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_DUNNING_SZURES").answer(mrOk);
        dialogs.expect(DialogKind::Information, "MSG_DUNNING_KIMARADT")
            .saying("Fizetési felszólítás csak lejárt, ki nem egyenlített számláról készül. Kimaradt a "
                    "listából: P3, N5");
        QStringList reached;
        dialogs.whenShown("TDunningolitasokKiallitForm", [&reached](QDialog& d) {
            auto& issue = static_cast<dunning::TDunningolitasokKiallitForm&>(d);
            for (const dunning::InputCustomer& c : issue.Engine().Customers(false))
                for (const dunning::InputInvoice& i : issue.Engine().Invoices(c.code, c.name))
                    reached << c.name + ' ' + i.number + ' ' + QString::number(i.unpaid);
            d.reject();
        });
        handOverTheWholeList();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(reached, (QStringList{"Alma Kft. A1 1270", "Alma Kft. A2 270", "Körte Zrt. K4 1270"}));
    }

    // A list with nothing overdue and unpaid says so, and no issue window opens.
    void aListWithoutOverdueInvoicesOpensNoIssueWindow() {
        const int alma = fx->customer("Alma Kft.");
        const QString past = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        invoice("P1", 1, alma, "Alma Kft.", {{"kifizetes", past}, {"kiegyenlitve", 1270.0}});
        invoice("N2", 2, alma, "Alma Kft.",
                {{"esedekesseg", QDate::currentDate().addDays(5).toString(Qt::ISODate)}});

        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_DUNNING_SZURES").answer(mrOk);
        dialogs.expect(DialogKind::Information, "MSG_DUNNING_NINCS_LEJART")
            .saying(
                "A listában nincs lejárt, ki nem egyenlített számla, így fizetési felszólítás sem készül.");
        handOverTheWholeList();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aLongListOfLeftOutInvoicesIsCut() {
        QStringList numbers;
        for (int i = 1; i <= 23; ++i)
            numbers << QStringLiteral("%1/2026").arg(i);
        QCOMPARE(LeftOutInvoiceList(numbers, 2), QStringLiteral("1/2026, 2/2026 és még 21 számla"));
        QCOMPARE(LeftOutInvoiceList(numbers.mid(0, 2), 2), QStringLiteral("1/2026, 2/2026"));
    }
};

CV_TEST_MAIN(TestDunningHandOver)
#include "test_dunninghandover.moc"
