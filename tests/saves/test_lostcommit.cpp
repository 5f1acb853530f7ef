// SPDX-License-Identifier: LicenseRef-Corvantis
// A save whose connection is lost after its COMMIT went to the server, on a cluster of the test's
// own: the commit waits for a synchronous standby that never answers (it is on disk, its answer
// never comes) and the server stops immediately. The user is asked to connect again; once the
// server is back it says whether the document's transaction committed. It did: the window goes on
// as after an ordinary save, the user reads the number the document was saved under, and there is
// one document with its stock moved once. Without the connection back nobody can tell: the user
// reads that the outcome is unknown and where to look, never that nothing was saved.
#include "../invoicing/InvoiceEditorSteps.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "orders/OrderKind.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "platform/AppPaths.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "products/production/TGyartasiBizoForm.h"
#include "products/production/TGyartasibizoconfirmForm.h"
#include "receipts/editor/TpblokkesziteskonfirmForm.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "shell/TAppExceptionHandler.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "support/PrivateCluster.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <utility>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestLostCommit : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<TAppExceptionHandler> handler;
    int customer = 0, chair = 0, table = 0;
    bool serverDown = false;
    const QString year = QString::number(QDate::currentDate().year());

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    double stock() {
        return value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {chair}).toDouble();
    }
    // The COMMIT of the next save goes and its answer never comes: the server stops under it.
    void loseTheCommitsAnswer() {
        db().exec("SET synchronous_commit = on");
        test::PrivateCluster::Current().HoldCommitsForAStandby();
        for (int i = 0; i < 100 && value("SHOW synchronous_standby_names").toString().isEmpty(); ++i)
            QThread::msleep(20);
        QVERIFY(!value("SHOW synchronous_standby_names").toString().isEmpty());
        serverDown = true;
        test::PrivateCluster::Current().StopImmediatelyOnceACommitWaits();
    }
    // The server the last test stopped is started again, and the connections with it.
    void reconnect() {
        test::PrivateCluster::Current().WaitForTheStop();
        if (std::exchange(serverDown, false))
            test::PrivateCluster::Current().Start();
        fx->dm().ReconnectAfterLostConnection();
    }
    // The program's reconnection asks, the user answers Retry (or not), and then the save tells.
    void expectTheQuestion(ScriptedDialogs& dialogs, int answer) {
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az újracsatlakozást?")
            .answer(answer);
    }
    // An invoice of two chairs whose confirmation's OK loses its commit's answer (nothing printed).
    std::unique_ptr<TSzamlaKeszitesForm> invoiceWhoseCommitsAnswerIsLost(ScriptedDialogs& dialogs) {
        auto form = test::OpenInvoiceWindow(fx->dm());
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            loseTheCommitsAnswer();
            confirm.OKBtn->click();
        });
        return form;
    }
    void expectSavedUnder(ScriptedDialogs& dialogs, const QString& number) {
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_MENTES_KAPCSOLAT_MENTVE_SZAMON")
            .saying(QStringLiteral("Mentés közben megszakadt a kapcsolat az adatbázis-kiszolgálóval, de a "
                                   "kiszolgáló szerint a bizonylat %1 számon elmentésre került.")
                        .arg(number));
    }

private slots:
    void initTestCase() {
        AppPaths::setDataFolder(folder.path());
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->movementCodes();
        fx->warehouse(2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"fokszamvevo", "311"}});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}});
        table = fx->product("ASZTAL", "Asztal", {{"autogyart", 1}});
        test::wholeForintSession();
        fx->setting("Ar felajanlas", "Mindig nulla");
        Session().BaseCurrencyName = QStringLiteral("Ft");
        handler = std::make_unique<TAppExceptionHandler>();
        handler->ReconnectInPlace = [this] { reconnect(); };
        handler->Install();
    }
    void cleanupTestCase() {
        handler->Uninstall();
        handler.reset();
        fx.reset();
    }
    void init() {
        // A test that left the server down or the connection lost does not spoil the next.
        if (serverDown || !db().isOpen())
            reconnect();
        fx->clear({"kimeno", "kkiegy", "bejovo", "bkiegy", "konyv", "konyv2", "kszallito", "bizonylat",
                   "rakkesz", "penztargep_blokk", "arajanlat", "vmegrendeles", "szmegrendeles", "rakkeszm",
                   "gyartas_fejlec", "gyartas_tetel", "alkatreszek"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
    }

    void anInvoiceWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        ScriptedDialogs dialogs;
        auto form = invoiceWhoseCommitsAnswerIsLost(dialogs);
        expectSavedUnder(dialogs, QStringLiteral("1/") + year);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString(),
                 QStringLiteral("1/") + year);
        QCOMPARE(stock(), 8.0);
    }

    // The incoming invoice takes its registration number on the server in its commit's round trip:
    // the server, reached again, says it committed, the user reads that number, and the goods came in
    // once.
    void anIncomingInvoiceWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        ScriptedDialogs dialogs;
        auto form = test::OpenInvoiceWindow(fx->dm(), true);
        form->KeziSzamlaSzam->setText(QStringLiteral("SZ-1"));
        form->cbKivetelez->setChecked(true);
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        test::type(form->EgysegarEdit, "600");
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            loseTheCommitsAnswer();
            confirm.OKBtn->click();
        });
        expectSavedUnder(dialogs, QStringLiteral("1"));
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            value("SELECT string_agg(CAST(kod AS text) || ' ' || szamlaszam, ',') FROM bejovo").toString(),
            QStringLiteral("1 SZ-1"));
        QCOMPARE(stock(), 12.0);
    }

    void aDeliveryNoteWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        TSzallitolevelKeszitesForm form(fx->dm());
        form.PrepareDocument();
        form.SetCustomer(customer);
        form.AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        expectSavedUnder(dialogs, QStringLiteral("SZ1/") + year);
        loseTheCommitsAnswer();
        QVERIFY(form.SaveDocument(true) > 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(CAST(szsorszam AS text), ',') FROM kszallito").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
    }

    // Also with the program's event log, whose row travels with the rows and the commit: the one
    // event row, committed with them, names the number.
    void aStockDocumentWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber_data() {
        QTest::addColumn<bool>("events");
        QTest::newRow("without an event log") << false;
        QTest::newRow("with its event row") << true;
    }
    void aStockDocumentWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        QFETCH(bool, events);
        db().exec("CREATE TABLE IF NOT EXISTS naplo (kod int, szam text)");
        db().exec("DELETE FROM naplo");
        const auto restore = qScopeGuard([kept = Session().LogEvent] {
            Session().LogEvent = kept;
            ServerNumberedEventLog() = nullptr;
        });
        QStringList toldOnTheClient;
        if (events) {
            Session().LogEvent = [&](int id, int, const QString&, const QString& document) {
                toldOnTheClient << QStringLiteral("%1 %2").arg(id).arg(document);
            };
            ServerNumberedEventLog() = [](DbConnection& c, int id, const QString& setting) {
                c.session().sendWithNextGuarded(
                    "INSERT INTO naplo VALUES (CAST($1 AS integer), current_setting(CAST($2 AS text)))",
                    PgParams(QVariantList{id, setting}), [](const EDbError&) {});
            };
        }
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
            loseTheCommitsAnswer();
            return int(mrOk);
        });
        expectSavedUnder(dialogs, QStringLiteral("1"));
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(CAST(sorszam AS text), ',') FROM bizonylat").toString(),
                 QString("1"));
        QCOMPARE(stock(), 8.0);
        QCOMPARE(value("SELECT coalesce(string_agg(kod || ' ' || szam, ','), '') FROM naplo").toString(),
                 events ? QStringLiteral("10009 1") : QString());
        QCOMPARE(toldOnTheClient, QStringList());
    }

    void aReceiptWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        Tpblokkkeszitesform form;
        form.show();
        form.edtKod->setText(QStringLiteral("szek"));
        form.edtMennyiseg->setText(QStringLiteral("2"));
        form.btnHozzaad->click();
        ScriptedDialogs dialogs;
        dialogs.whenShown("pblokkkesziteskonfirmForm", [this, &form](QDialog&) {
            form.Konfirm->edtBefizetett->setText(QStringLiteral("3000"));
            loseTheCommitsAnswer();
            form.Konfirm->OKBtn->click();
        });
        expectSavedUnder(dialogs, QStringLiteral("1"));
        form.RendbenBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM penztargep_blokk").toInt(), 1);
        QCOMPARE(stock(), 8.0);
    }

    // Offers, order confirmations and supplier orders tell their number too.
    void anOrderDocumentWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("offer") << int(OrderKind::Offer);
        QTest::newRow("order confirmation") << int(OrderKind::Confirmation);
        QTest::newRow("supplier order") << int(OrderKind::SupplierOrder);
    }
    void anOrderDocumentWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        QFETCH(int, kind);
        const auto rights = qScopeGuard([] { Session().HasRight = nullptr; });
        Session().HasRight = [](const QString&) { return true; };
        TAjanlatKeszitesForm form(fx->dm());
        form.SetOfferMode(OrderKind(kind) == OrderKind::Offer);
        form.SetConfirmationMode(OrderKind(kind) == OrderKind::Confirmation);
        form.SetSupplierOrderMode(OrderKind(kind) == OrderKind::SupplierOrder);
        form.SelectCurrency(1);
        form.PrepareDocument(false);
        QVERIFY(form.SetCustomer(customer));
        QVERIFY(form.AddLine(QStringLiteral("SZEK"), 2, 1000));
        ScriptedDialogs dialogs;
        expectSavedUnder(dialogs, QStringLiteral("1"));
        loseTheCommitsAnswer();
        QCOMPARE(form.SaveDocument(true), 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(CAST(kod AS text), ',') FROM %1")
                           .arg(OrderHeaderTable(OrderKind(kind))))
                     .toString(),
                 QStringLiteral("1"));
    }

    // A production document tells its number too, and its window goes on to the next document.
    void aProductionDocumentWhoseCommitsAnswerWasLostIsToldSavedUnderItsNumber() {
        fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", chair}, {"mennyiseg", 2.0}});
        products::TGyartasiBizoForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("GyartasiBizoForm"), [&](QDialog& window) {
            editor.Fotermekkod->setFocus();
            editor.Fotermekkod->setText(QStringLiteral("ASZTAL"));
            emit editor.Fotermekkod->editingFinished();
            dialogs.whenShown(QStringLiteral("GyartasibizoconfirmForm"), [this](QDialog& d) {
                auto& confirm = static_cast<products::TGyartasibizoconfirmForm&>(d);
                confirm.chkNyomtatas->setChecked(false);
                confirm.chkPDFNyomtatas->setChecked(false);
                loseTheCommitsAnswer();
                confirm.OKBtn->click();
            });
            expectSavedUnder(dialogs, QStringLiteral("1/") + year);
            editor.RendbenBtnClick();
            QCOMPARE(editor.ShownNumber(), QStringLiteral("2/") + year);
            window.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(iktatoszam || '/' || ev, ',') FROM gyartas_fejlec").toString(),
                 QStringLiteral("1/") + year);
    }

    // The user does not connect again: nobody can tell whether the invoice was saved, and the user
    // reads so, with where to look; the invoice stays on the screen. Once connected, the list
    // holds it once.
    void anInvoiceWhoseOutcomeCannotBeAskedIsToldUnknown() {
        ScriptedDialogs dialogs;
        auto form = invoiceWhoseCommitsAnswerIsLost(dialogs);
        expectTheQuestion(dialogs, mrCancel);
        dialogs.expect(DialogKind::Warning, "MSG_MENTES_KIMENETE_ISMERETLEN")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, miután a program a bizonylatot "
                    "mentésre elküldte, és nem állapítható meg, hogy a kiszolgáló elmentette-e. A bizonylat "
                    "a képernyőn maradt. Mielőtt újra mentené, a kapcsolat helyreállta után nézze meg a "
                    "bizonylatok listájában, hogy szerepel-e már benne.");
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->isVisible());
        QCOMPARE(test::shownLines(*form), QStringList{"1 Szék"});
        reconnect();
        QCOMPARE(value("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString(),
                 QStringLiteral("1/") + year);
        QCOMPARE(stock(), 8.0);
    }
};

CV_TEST_MAIN_ON_PRIVATE_CLUSTER(TestLostCommit)
#include "test_lostcommit.moc"
