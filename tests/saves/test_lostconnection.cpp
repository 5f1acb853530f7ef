// SPDX-License-Identifier: LicenseRef-Corvantis
// The server goes away under a document window's save, on a cluster of the test's own: stopped
// fast (it says goodbye to its sessions), stopped immediately or with the session's server process
// killed (it says nothing). The invoice, the delivery-note and the stock-document window each hand
// the lost connection to the program's network-failure handling at the first OK. The user reads in
// his language that nothing was saved (the server's words go to the exception log), Retry while the
// server is still down says that the connection failed and asks again, Retry once it is back
// connects again; the document is still on the screen and saves, under the number the first attempt
// would have taken.
#include "../invoicing/InvoiceEditorSteps.h"
#include "common/DataGrid.h"
#include "common/IListTabHost.h"
#include "common/RibbonHelpers.h"
#include "common/ShopFixture.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "modules/gatekeeper/LoginCheck.h"
#include "modules/gatekeeper/Operations.h"
#include "platform/ConnectionLoss.h"
#include "platform/PgSession.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "settings/frame/TBeallitform.h"
#include "shell/TAppExceptionHandler.h"
#include "shell/TApplication.h"
#include "shell/TabHost.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/inventory/CountSheetItemModel.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "support/PrivateCluster.h"
#include "support/QuietMainWindowServices.h"
#include "support/RefusingTrigger.h"
#include "support/ScriptedDialogs.h"

#include "common/TextLines.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace cv;
using cv::test::ScriptedDialogs;

// How the server goes away.
enum class Loss { FastStop, ImmediateStop, KilledServerProcess };
Q_DECLARE_METATYPE(Loss)

// The question as its own modal window takes it: shown over the windows, it gets the release of the
// button the user was pressing when it came; the answers come from the scripted dialogs.
class QuestionTakingTheRelease : public IMessagePresenter {
public:
    explicit QuestionTakingTheRelease(ScriptedDialogs& answers)
        : m_answers(answers) {
        setMessagePresenter(this);
    }
    ~QuestionTakingTheRelease() override { setMessagePresenter(&m_answers); }
    int present(const MessageRequest& request) override {
        QWidget window;
        window.setWindowModality(Qt::ApplicationModal);
        window.resize(300, 120);
        window.show();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 60));
        return m_answers.present(request);
    }

private:
    ScriptedDialogs& m_answers;
};

class TestLostConnection : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<TAppExceptionHandler> handler;
    int customer = 0, chair = 0;
    int reconnections = 0;
    // What a test does once the connection is back (before the action runs again).
    std::function<void()> afterReconnect;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    double stock() {
        return value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {chair}).toDouble();
    }

    Loss loss = Loss::FastStop;

    static void lossRows() {
        QTest::addColumn<Loss>("how");
        QTest::newRow("fast stop") << Loss::FastStop;
        QTest::newRow("immediate stop") << Loss::ImmediateStop;
        QTest::newRow("server process killed") << Loss::KilledServerProcess;
    }
    // The server goes away the way the row says. A killed server process takes the postmaster
    // through its recovery, after which it takes connections again by itself.
    void loseTheServer() {
        if (loss != Loss::FastStop) {
            // The test's cluster commits without waiting for the log, and a server that goes away
            // at once keeps only what reached it: a commit that waits writes the clean-up of init()
            // there too.
            db().exec("SET synchronous_commit = on");
            db().exec("UPDATE aru2 SET mennyiseg = mennyiseg WHERE kod = ?", {chair});
        }
        switch (loss) {
        case Loss::FastStop:
            test::PrivateCluster::Current().Stop();
            break;
        case Loss::ImmediateStop:
            test::PrivateCluster::Current().StopImmediately();
            break;
        case Loss::KilledServerProcess:
            test::PrivateCluster::Current().KillSession(value("SELECT pg_backend_pid()").toInt());
            break;
        }
    }

    // The server is down when the save goes. A stopped server: the first Retry finds it still down,
    // the second finds it started again by the administrator. A killed server process: the server
    // came back by itself and the first Retry connects.
    void expectTheHandling(ScriptedDialogs& dialogs) {
        const QString nothingSaved =
            QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért semmi sem "
                           "került mentésre. A bizonylat a képernyőn maradt.\n"
                           "Megkísérli az újracsatlakozást?");
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES")
            .saying(nothingSaved)
            .answer(mrRetry);
        if (loss != Loss::KilledServerProcess) {
            dialogs.expect(DialogKind::Error, "MSG_CONNECT_HIBA");
            dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES")
                .saying(nothingSaved)
                .answer(mrRetry);
        }
        dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_HELYREALLT")
            .saying("A kapcsolat az adatbázis-kiszolgálóval helyreállt. A bizonylatot újra mentheti.");
    }
    // What the exception log holds is the server's and the client library's own wording.
    void theServersWordsAreLogged() {
        const QString log = test::ExceptionLogsText();
        QVERIFY2(log.contains(QLatin1String("connection"), Qt::CaseInsensitive), qPrintable(log));
    }

    // An issued invoice of the customer numbered n of this year, as the list reads it.
    QVariantMap issuedInvoice(int n) const {
        const int year = QDate::currentDate().year();
        return {{"kelt", QDate::currentDate()},
                {"teljesites", QDate::currentDate()},
                {"esedekesseg", QDate::currentDate()},
                {"fizetesimod", 1},
                {"valutanem", QStringLiteral("Ft")},
                {"valutakod", 1},
                {"arfolyam", 1.0},
                {"tipus", QStringLiteral("1")},
                {"ugyfelkod", customer},
                {"szamlaszam", QStringLiteral("%1/%2").arg(n).arg(year)},
                {"szamlasorszam", n},
                {"szamlaev", year}};
    }
    // The invoice list docked in a tab of the main window's tab host, shown.
    struct DockedInvoiceList {
        test::QuietMainWindowServices services;
        QTabWidget pages;
        QMenu tabMenu;
        TabHost tabs{&pages, &tabMenu};
        TSzamlalekerdform* list = nullptr;
        explicit DockedInvoiceList(TCegesDM& dm) {
            pages.addTab(new QWidget(&pages), QStringLiteral("Üdvözlő"));
            SetListTabHost(&tabs);
            list = new TSzamlalekerdform(dm);
            list->InitList();
            ShowFormInTab(list, tabs, nullptr);
            pages.show();
        }
        ~DockedInvoiceList() { SetListTabHost(nullptr); }
    };

    // The invoice's confirmation, when it opens next, closed with OK and nothing printed.
    static void confirmWithoutPrint(ScriptedDialogs& dialogs) {
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            confirm.OKBtn->click();
        });
    }
    // What the server restarted under the user says, once: the question, and Retry.
    static void askedOnceAndRetried(ScriptedDialogs& dialogs) {
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az újracsatlakozást?")
            .answer(mrRetry);
    }
    // The server stopped fast (every session is told goodbye) and started again at once.
    void restartTheServer() {
        test::PrivateCluster::Current().Stop();
        test::PrivateCluster::Current().Start();
    }
    // The windows shown now, by their titles, but the ones named.
    static QStringList otherShownWindows(const QList<const QWidget*>& known) {
        QStringList titles;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !known.contains(w) && qobject_cast<const QDialog*>(w))
                titles << w->windowTitle();
        return titles;
    }
    // The rows of the buyer's block the invoice was stored with.
    QStringList storedBuyerBlock() {
        return value("SELECT egyedicim FROM kimeno")
            .toString()
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->movementCodes();
        fx->warehouse(2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"fokszamvevo", "311"}});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}});
        test::wholeForintSession();
        fx->setting("Ar felajanlas", "Mindig nulla");
        handler = std::make_unique<TAppExceptionHandler>();
        handler->ReconnectInPlace = [this] {
            if (loss == Loss::KilledServerProcess)
                test::PrivateCluster::Current().WaitUntilAccepting();
            else if (++reconnections > 1)
                test::PrivateCluster::Current().Start();
            fx->dm().ReconnectAfterLostConnection();
            if (afterReconnect)
                afterReconnect();
        };
        handler->Install();
    }
    void cleanupTestCase() {
        handler->Uninstall();
        handler.reset();
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        reconnections = 0;
        afterReconnect = nullptr;
        loss = Loss::FastStop;
        // A test that left the connection lost (a reconnection declined) does not spoil the next.
        if (!db().isOpen())
            fx->dm().ReconnectAfterLostConnection();
        fx->clear({"kimeno", "kkiegy", "konyv", "konyv2", "kszallito", "bizonylat", "rakkesz",
                   "leltariv_tetel", "leltariv_fejlec"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
    }

    void anInvoiceSavesAfterTheServerCameBack_data() { lossRows(); }
    void anInvoiceSavesAfterTheServerCameBack() {
        QFETCH(Loss, how);
        loss = how;
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        // The confirmation's OK goes while the server is down; nothing is printed.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            loseTheServer();
            confirm.OKBtn->click();
        });
        expectTheHandling(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QVERIFY(form->isVisible());
        QCOMPARE(test::shownLines(*form), QStringList{"1 Szék"});
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        confirmWithoutPrint(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString(),
                 QStringLiteral("1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(stock(), 8.0);
    }

    // The server restarts while an invoice is open and the user goes on: a new line by its product
    // code (Új, the code, Enter), or unticking the print on the confirmation. The action meets the
    // lost connection, the user is asked once, Retry connects again and the action goes on (or says
    // that it did not); the invoice is still on the screen and saves as 1 with every line.
    void anInvoiceKeepsItsWorkOverAServerRestart_data() {
        QTest::addColumn<bool>("onTheConfirmation");
        QTest::newRow("a new line by its product code") << false;
        QTest::newRow("the print unticked on the confirmation") << true;
    }
    void anInvoiceKeepsItsWorkOverAServerRestart() {
        QFETCH(bool, onTheConfirmation);
        loss = onTheConfirmation ? Loss::ImmediateStop : Loss::FastStop;
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        const auto restart = [this] {
            loseTheServer();
            test::PrivateCluster::Current().Start();
        };
        const auto lostAndRetried = [&dialogs] {
            dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT")
                .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az újracsatlakozást?")
                .answer(mrRetry);
        };
        QStringList lines{"1 Szék"};
        if (!onTheConfirmation) {
            restart();
            lostAndRetried();
            QTest::mouseClick(form->NewBtn, Qt::LeftButton);
            form->TermekkodEdit->setText(QStringLiteral("SZEK"));
            QTest::keyClick(form->TermekkodEdit, Qt::Key_Return);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            test::type(form->MennyisegEdit, "1");
            lines << "2 Szék";
            QCOMPARE(test::shownLines(*form), lines);
        }
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            if (onTheConfirmation) {
                restart();
                lostAndRetried();
                // The tick's own work (the copies box following it) met the loss outside a read that
                // could run again: the user reads that it did not go on.
                dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_MUVELET_NEM_FOLYTATODOTT");
            }
            QTest::mouseClick(confirm.CheckBox1, Qt::LeftButton);
            QVERIFY(!confirm.CheckBox1->isChecked());
            confirm.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QVERIFY(!TerminateRequested());
        QCOMPARE(value("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString(),
                 QStringLiteral("1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(stock(), onTheConfirmation ? 8.0 : 7.0);
    }

    // A look-up while the server is still down: Retry finds it down and says so in the program's
    // sentence, naming the server, the login and the database it tried; the question comes again, and
    // once the server is back the look-up opens and the customer is taken. The invoice stays open.
    void aLookUpWhileTheServerIsDownAsksAgainUntilItIsBack() {
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        test::PrivateCluster::Current().Stop();
        for (int ask = 0; ask < 2; ++ask) {
            dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").answer(mrRetry);
            if (ask == 0)
                dialogs.expect(DialogKind::Error, "MSG_CONNECT_HIBA");
        }
        test::browse(dialogs, customer);
        QTest::mouseClick(form->VevoComboButton, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QStringList lines = dialogs.shown()[1].text.split(QStringLiteral("\r\n"));
        QVERIFY(lines.contains(QStringLiteral("Kiszolgáló (szerver): ") +
                               test::TestEnv::Instance().ServerName()));
        QVERIFY(lines.contains(QStringLiteral("Felhasználónév: ") + fx->company().login()));
        QVERIFY(lines.contains(QStringLiteral("Adatbázis: ") + fx->schema()));
        QVERIFY(form->isVisible());
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
    }

    // A docked list refreshed while the server is down: the question, and a Retry that finds the
    // server still down says so in the program's sentence naming the server, the login and the
    // database, and asks again; the list keeps its tab. Once the server is back, Retry refreshes the
    // list, which shows the invoice saved meanwhile.
    void aDockedListRefreshedWhileTheServerIsDownAsksAgainAndKeepsItsTab() {
        const QString year = QString::number(QDate::currentDate().year());
        fx->insert("kimeno", issuedInvoice(1));
        DockedInvoiceList docked(fx->dm());
        TSzamlalekerdform* list = docked.list;
        QTabWidget& pages = docked.pages;
        QTRY_VERIFY(list->isVisible());
        auto shownNumbers = [&] {
            QStringList numbers;
            const QAbstractItemModel* m = list->wwDBGrid1->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->index(r, c).data().toString().endsWith(QLatin1Char('/') + year))
                        numbers << m->index(r, c).data().toString();
            return numbers;
        };
        QCOMPARE(shownNumbers(), QStringList{QStringLiteral("1/%1").arg(year)});

        afterReconnect = [&] { fx->insert("kimeno", issuedInvoice(2)); };
        const QString question = QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\n"
                                                "Megkísérli az újracsatlakozást?");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").saying(question).answer(mrRetry);
        dialogs.expect(DialogKind::Error, "MSG_CONNECT_HIBA");
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").saying(question).answer(mrRetry);
        test::PrivateCluster::Current().Stop();
        QWidget* refresh = list->ToolBar1->widgetForAction(list->ActFrissit);
        QVERIFY(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QStringList lines = dialogs.shown()[1].text.split(QStringLiteral("\r\n"));
        QVERIFY2(
            lines.contains(QStringLiteral("Kiszolgáló (szerver): ") + test::TestEnv::Instance().ServerName()),
            qPrintable(dialogs.shown()[1].text));
        QVERIFY(lines.contains(QStringLiteral("Felhasználónév: ") + fx->company().login()));
        QVERIFY(lines.contains(QStringLiteral("Adatbázis: ") + fx->schema()));
        QCOMPARE(pages.count(), 2);
        QCOMPARE(TabHost::DockedForm(pages.widget(1)), list);
        QVERIFY(list->isVisible());
        QTRY_COMPARE(shownNumbers(),
                     (QStringList{QStringLiteral("1/%1").arg(year), QStringLiteral("2/%1").arg(year)}));
    }

    // A look-up's choice whose reading meets the server restarted under it (the look-up open, the
    // server restarted, the row taken): one question, Retry, and the choice is taken whole where it
    // stood: the look-up does not open a second time, the customer comes with his block, the product
    // line with its product, and the invoice saves with both.
    void aLookUpsChoiceMetByALostConnectionIsTakenWholeOnce_data() {
        QTest::addColumn<bool>("productLine");
        QTest::newRow("the invoice's customer") << false;
        QTest::newRow("a product line") << true;
    }
    void aLookUpsChoiceMetByALostConnectionIsTakenWholeOnce() {
        QFETCH(bool, productLine);
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        if (productLine)
            test::chooseCustomer(*form, dialogs, customer);
        int opened = 0;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            ++opened;
            auto& browser = static_cast<TTallozForm&>(d);
            QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {productLine ? chair : customer}));
            restartTheServer();
            QTest::mouseClick(browser.RendbenBtn, Qt::LeftButton);
        });
        askedOnceAndRetried(dialogs);
        QTest::mouseClick(productLine ? form->TermekComboButton : form->VevoComboButton, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, 1);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QCOMPARE(SplitLines(form->Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString()).value(0),
                 QStringLiteral("Vevő Kft."));
        if (productLine)
            test::type(form->MennyisegEdit, "2");
        else
            test::addLine(*form, dialogs, chair, "2");
        QCOMPARE(test::shownLines(*form), QStringList{"1 Szék"});
        confirmWithoutPrint(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
        QCOMPARE(storedBuyerBlock().value(0), QStringLiteral("Vevő Kft."));
        QCOMPARE(stock(), 8.0);
    }

    // The same choice with Cancel: the one question, and the invoice stays as it was: no customer in
    // its field, no code and no block in its header, nothing half taken.
    void aLookUpsChoiceCancelledOverALostConnectionLeavesTheInvoiceAsItWas() {
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {customer}));
            restartTheServer();
            QTest::mouseClick(browser.RendbenBtn, Qt::LeftButton);
        });
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").answer(mrCancel);
        QTest::mouseClick(form->VevoComboButton, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->isVisible());
        QCOMPARE(form->VevoCombo->text(), QString());
        QCOMPARE(form->Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger(), 0);
        QCOMPARE(form->Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().trimmed(), QString());
    }

    // A field's check meets the server restarted meanwhile (the customer's code typed, Return): one
    // question, Retry, and the check goes on: the customer is taken whole, nothing else is asked.
    void aFieldsCheckMetByALostConnectionGoesOnOnce() {
        db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'V-1' WHERE kod = ?", {customer});
        const auto codeBack = qScopeGuard(
            [this] { db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = NULL WHERE kod = ?", {customer}); });
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        form->UgyfelTermekkodEdit->setText(QStringLiteral("V-1"));
        restartTheServer();
        askedOnceAndRetried(dialogs);
        QTest::keyClick(form->UgyfelTermekkodEdit, Qt::Key_Return);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger(), customer);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QCOMPARE(SplitLines(form->Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString()).value(0),
                 QStringLiteral("Vevő Kft."));
    }

    // A docked list stands open while another window meets the lost connection and reconnects: the
    // list keeps its rows all along and reads them again on the new session, standing on the row it
    // stood on.
    void aDockedListStaysFilledWhenAnotherWindowReconnects() {
        for (int n = 1; n <= 3; ++n)
            fx->insert("kimeno", issuedInvoice(n));
        DockedInvoiceList docked(fx->dm());
        TSzamlalekerdform* list = docked.list;
        QTRY_VERIFY(list->isVisible());
        SqlDataSet& rows = fx->dm().SzamlaLekQuery;
        const QAbstractItemModel* grid = list->wwDBGrid1->model();
        QTRY_COMPARE(grid->rowCount(), 3);
        QVERIFY(rows.setRecNo(2));
        const QString standing = rows.fieldByName(QStringLiteral("szamlaszam")).asString();

        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        restartTheServer();
        askedOnceAndRetried(dialogs);
        test::chooseCustomer(*form, dialogs, customer);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QVERIFY(rows.isActive());
        QCOMPARE(grid->rowCount(), 3);
        // Read again on the new session once the choice is done.
        const int read = rows.queriesRun();
        QTRY_VERIFY(rows.queriesRun() > read);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(rows.fieldByName(QStringLiteral("szamlaszam")).asString(), standing);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // OK on the delivery note while the server restarts under its confirmation: the user is asked
    // once, Retry connects again, and no empty window stands over the editor; the note saves once.
    void aDeliveryNotesOkOverALostConnectionLeavesNoWindowBehind() {
        TSzallitolevelKeszitesForm form(fx->dm());
        form.PrepareDocument();
        form.SetCustomer(customer);
        form.AddLine(QStringLiteral("SZEK"), 2, 1000);
        form.show();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SzallitolevelKeszitesConfirmForm"), [&](QDialog& d) {
            auto& confirm = static_cast<TSzallitolevelKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            restartTheServer();
            QTest::mouseClick(confirm.OkBtn, Qt::LeftButton);
        });
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES").answer(mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_HELYREALLT");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCoreApplication::processEvents();
        QCOMPARE(otherShownWindows({&form}), QStringList());
        QVERIFY(form.isVisible());
        QVERIFY(form.isEnabled());
        dialogs.whenShown(QStringLiteral("SzallitolevelKeszitesConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TSzallitolevelKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            QTest::mouseClick(confirm.OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(otherShownWindows({&form}), QStringList());
        QCOMPARE(value("SELECT string_agg(CAST(szsorszam AS text), ',') FROM kszallito").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
    }

    // OK in the product editor with the focus in a gross price, the server restarted meanwhile: the
    // gross price's check meets the lost connection as the focus leaves it, one question, Retry, and
    // the click that moved the focus saves the product, once: whether the user let the button go
    // after the question, or while it stood (the question's window took the release).
    void aProductEditorsOkOverALostConnectionSavesOnce_data() {
        QTest::addColumn<bool>("releasedUnderTheQuestion");
        QTest::newRow("released after the question") << false;
        QTest::newRow("released while the question stood") << true;
    }
    void aProductEditorsOkOverALostConnectionSavesOnce() {
        QFETCH(bool, releasedUnderTheQuestion);
        const auto removed = qScopeGuard([this] {
            const QString product = QStringLiteral("(SELECT kod FROM aru1 WHERE arukod = 'KAL-1')");
            for (const char* table : {"aru3", "aru2"})
                db().exec(
                    QStringLiteral("DELETE FROM %1 WHERE kod IN %2").arg(QLatin1String(table), product));
            db().exec("DELETE FROM aru1 WHERE arukod = 'KAL-1'");
        });
        products::TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [&](QDialog&) {
            editor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            test::TypeText(editor.MegnevezesEdit, "Kalapács");
            test::TypeText(editor.ArukodEdit, "KAL-1");
            editor.BruttoEdit[0]->setFocus();
            QVERIFY(editor.BruttoEdit[0]->hasFocus());
            editor.BruttoEdit[0]->setText(QStringLiteral("1270"));
            restartTheServer();
            askedOnceAndRetried(dialogs);
            if (!releasedUnderTheQuestion) {
                QTest::mouseClick(editor.OKBtn, Qt::LeftButton);
                return;
            }
            const QuestionTakingTheRelease question(dialogs);
            QTest::mousePress(editor.OKBtn, Qt::LeftButton);
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor.Saved);
        QCOMPARE(value("SELECT string_agg(a1.arukod || ' ' || CAST(a2.brutto1 AS text), ',') FROM aru1 a1 "
                       "JOIN aru2 a2 ON a2.kod = a1.kod WHERE a1.arukod = 'KAL-1'")
                     .toString(),
                 QStringLiteral("KAL-1 1270"));
    }

    // A node of the settings window clicked while the server restarted: its page reads its list, and
    // the lost connection asks once. Retry: the page follows the tree. Cancel: the tree goes back to
    // the node of the page still shown; the two never part.
    void theSettingsTreeAndItsPageStayInStepOverALostConnection_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Retry") << int(mrRetry);
        QTest::newRow("Cancel") << int(mrCancel);
    }
    void theSettingsTreeAndItsPageStayInStepOverALostConnection() {
        QFETCH(int, answer);
        TBeallitform form(fx->dm());
        form.HasRight = [](const QString&) { return true; };
        form.LogEvent = [](int, const QString&) {};
        form.LogDocumentEvent = [](int, const QString&, const QString&) {};
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("Beallitform"), [&](QDialog&) {
            QVERIFY(form.SelectPage(QStringLiteral("EGYEBHELY")));
            QTreeWidgetItem* warehouses = form.NodeOf(QStringLiteral("RAKTARHELY"));
            QVERIFY(warehouses);
            for (QTreeWidgetItem* p = warehouses->parent(); p; p = p->parent())
                p->setExpanded(true);
            form.fcTreeView1->scrollToItem(warehouses);
            QWidget* before = form.PageControl1->currentWidget();
            restartTheServer();
            dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").answer(answer);
            QTest::mouseClick(form.fcTreeView1->viewport(), Qt::LeftButton, {},
                              form.fcTreeView1->visualItemRect(warehouses).center());
            CV_VERIFY_DIALOGS_DONE(dialogs);
            const QString shown =
                answer == mrRetry ? QStringLiteral("RAKTARHELY") : QStringLiteral("EGYEBHELY");
            QCOMPARE(form.CurrentPageKey(), shown);
            QCOMPARE(form.PageControl1->currentWidget(),
                     answer == mrRetry ? static_cast<QWidget*>(form.PageOfKey(shown)) : before);
            form.Button2->click();
        });
        form.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // One loss, two windows: the connection of a window of its own (a module's) lost its session in
    // the same restart; once the user has answered Retry in the first window, the second window's
    // read connects its connection again without a second question.
    void aSecondWindowsConnectionFollowsTheReconnectionWithoutAsking() {
        DbConnection own(QStringLiteral("OwnConnection"));
        own.setParams(db().params());
        own.open();
        QCOMPARE(own.scalar("SELECT count(*) FROM ugyfel1 WHERE kod = ?", {customer}).toInt(), 1);
        restartTheServer();
        ScriptedDialogs dialogs;
        askedOnceAndRetried(dialogs);
        auto form = test::OpenInvoiceWindow(fx->dm());
        test::chooseCustomer(*form, dialogs, customer);
        QCOMPARE(own.scalar("SELECT count(*) FROM ugyfel1 WHERE kod = ?", {customer}).toInt(), 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
    }

    // A statement that looks like a read but writes (it takes a number of a sequence) is not run a
    // second time after the reconnection: the one question, the work stops without a second one, and
    // the sequence has moved only as far as the first attempt took it.
    void aReadThatWritesIsNotRunAgain() {
        db().exec("CREATE SEQUENCE IF NOT EXISTS probe_numbers");
        const auto dropped = qScopeGuard([this] { db().exec("DROP SEQUENCE IF EXISTS probe_numbers"); });
        const qlonglong before = value("SELECT nextval('probe_numbers')").toLongLong();
        restartTheServer();
        ScriptedDialogs dialogs;
        askedOnceAndRetried(dialogs);
        try {
            db().scalar("SELECT nextval('probe_numbers')");
            QFAIL("the statement ran again");
        } catch (const ELostConnectionAnswered&) {
            // Asked about once: nothing further up asks again.
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(db().isOpen());
        QCOMPARE(value("SELECT last_value FROM probe_numbers").toLongLong(), before);
    }

    // The reconnection after a lost connection opens the system connection again too, on a session
    // the server has: the catalogue's texts and the users' data come from there.
    void theReconnectionOpensTheSystemConnectionToo() {
        DbConnection& system = fx->dm().RendszerConnection;
        QVERIFY(system.isOpen());
        restartTheServer();
        fx->dm().ReconnectAfterLostConnection();
        const int pid = system.session().backendPid();
        QCOMPARE(value("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt(), 1);
        QCOMPARE(system.scalar("SELECT 1").toInt(), 1);
    }

    // A failure the server reports in its own words (a trigger of the site refusing the invoice) is
    // no lost connection: the editor keeps the document, the user reads the program's sentence, and
    // the server's words go to the exception log only.
    void anInvoiceRefusedByTheServerIsToldInTheProgramsWords() {
        const test::RefusingTrigger refusing(db(), QStringLiteral("kimeno"));
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        confirmWithoutPrint(dialogs);
        dialogs.expect(DialogKind::Error, "MSG_ADATBAZIS_HIBA_NAPLOZVA")
            .saying("Az adatbázis-kiszolgáló hibát jelzett, ezért a művelet nem hajtható végre. A hiba "
                    "részleteit a program a hibanaplóba írta.");
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(test::ExceptionLogsText().contains(test::RefusingTrigger::Words()));
        QVERIFY(form->isVisible());
        QCOMPARE(test::shownLines(*form), QStringList{"1 Szék"});
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        QCOMPARE(stock(), 10.0);
    }

    void aDeliveryNoteSavesAfterTheServerCameBack_data() { lossRows(); }
    void aDeliveryNoteSavesAfterTheServerCameBack() {
        QFETCH(Loss, how);
        loss = how;
        TSzallitolevelKeszitesForm form(fx->dm());
        form.PrepareDocument();
        form.SetCustomer(customer);
        form.AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        expectTheHandling(dialogs);
        loseTheServer();
        QCOMPARE(form.SaveDocument(true), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QCOMPARE(value("SELECT count(*) FROM kszallito").toInt(), 0);
        QVERIFY(form.SaveDocument(true) > 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(CAST(szsorszam AS text), ',') FROM kszallito").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
    }

    void aStockDocumentSavesAfterTheServerCameBack_data() { lossRows(); }
    void aStockDocumentSavesAfterTheServerCameBack() {
        QFETCH(Loss, how);
        loss = how;
        Tkeszletkonyvelesform form;
        form.Tag = int(StockKind::Issue);
        form.show();
        form.DBTermekKod->setText(QStringLiteral("SZEK"));
        form.DBTermekKodExit();
        form.DBMennyiseg->setFocus();
        form.DBMennyiseg->setText(QStringLiteral("2"));
        form.DBMennyisegExit();
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("KeszletkonyvconfirmForm"), [this](QDialog&) {
            loseTheServer();
            return int(mrOk);
        });
        expectTheHandling(dialogs);
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QCOMPARE(value("SELECT count(*) FROM bizonylat").toInt(), 0);
        QCOMPARE(form.Draft->SegedKonyv->recordCount(), 1);
        dialogs.onWindow(QStringLiteral("KeszletkonyvconfirmForm"), [](QDialog&) { return int(mrOk); });
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.PostedNumber, 1);
        QCOMPARE(value("SELECT string_agg(CAST(sorszam AS text), ',') FROM bizonylat").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
    }

    // The server was restarted while the workstation stood idle; the next action's right check meets
    // the lost connection. Retry connects again and the check runs: the right held is granted, the
    // one denied stays denied. Cancel only stops the check: no message says that every right is refused
    // until a restart, and the next check asks again.
    void aRightCheckAfterAServerRestartAsksToReconnect_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("granted");
        QTest::newRow("held, reconnected") << "SZAMLA_STORNO" << int(mrRetry) << true;
        QTest::newRow("denied, reconnected") << "SZAMLA_KIALLITAS" << int(mrRetry) << false;
        QTest::newRow("held, not reconnected") << "SZAMLA_STORNO" << int(mrCancel) << false;
    }
    void aRightCheckAfterAServerRestartAsksToReconnect() {
        QFETCH(QString, right);
        QFETCH(int, answer);
        QFETCH(bool, granted);
        const QUuid user = QUuid::createUuid();
        db().exec("DELETE FROM engedelyek");
        db().exec("INSERT INTO engedelyek (uid, engedely) VALUES (?, 'SZAMLA_KIALLITAS')",
                  {gatekeeper::UserIdText(user)});
        test::PrivateCluster::Current().Stop();
        test::PrivateCluster::Current().Start();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az újracsatlakozást?")
            .answer(answer);
        QCOMPARE(gatekeeper::HasRight(db(), user, right.toUtf8()), granted);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QCOMPARE(db().isOpen(), answer == mrRetry);
    }

    // A count sheet is saved, and then closed, while the server is down: each window keeps its work,
    // and once the connection is back the sheet is stored as 1 and its closing issues the shortage on
    // the stock document numbered 1.
    void aCountSheetSavesAndClosesAfterTheServerCameBack() {
        const int year = QDate::currentDate().year();
        TLeltarmodul_LeltarivForm sheet;
        sheet.NewSheet({chair}, false);
        sheet.show();
        QVERIFY(sheet.Items->setData(sheet.Items->index(0, CountSheetItemModel::Fellelt), "8", Qt::EditRole));
        ScriptedDialogs dialogs;
        expectTheHandling(dialogs);
        test::PrivateCluster::Current().Stop();
        sheet.RogzitExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QVERIFY(sheet.isVisible());
        QCOMPARE(value("SELECT count(*) FROM leltariv_fejlec").toInt(), 0);
        sheet.RogzitExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(sheet.result(), int(mrOk));
        QCOMPARE(value("SELECT string_agg(CAST(sorszam AS text), ',') FROM leltariv_fejlec").toString(),
                 QString("1"));

        reconnections = 0;
        TLeltarmodul_LeltarivLezarasForm closing;
        QVERIFY(closing.Prepare(1, year));
        closing.show();
        expectTheHandling(dialogs);
        test::PrivateCluster::Current().Stop();
        closing.btnOK->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(closing.isVisible());
        QCOMPARE(value("SELECT count(*) FROM bizonylat").toInt(), 0);
        QCOMPARE(stock(), 10.0);
        closing.btnOK->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(closing.result(), int(mrOk));
        QCOMPARE(value("SELECT string_agg(CAST(sorszam AS text), ',') FROM bizonylat").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
    }
};

// The program's application object, so that an action's lost connection reaches the reconnection.
int main(int argc, char* argv[]) {
    cv::test::TestEnv::PrepareProcess();
    cv::TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    cv::test::PrivateCluster cluster;
    QTEST_SET_MAIN_SOURCE_PATH
    return cv::test::RunTestProgram<TestLostConnection>(QStringLiteral("TestLostConnection"), argc, argv);
}
#include "test_lostconnection.moc"
