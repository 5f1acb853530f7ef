// SPDX-License-Identifier: LicenseRef-Corvantis
// The server stops under a document window's save, on a cluster of the test's own: the invoice, the
// delivery-note and the stock-document window each hand the lost connection to the program's
// network-failure handling. The user reads in his language that nothing was saved (the server's
// words go to the exception log), Retry while the server is still down says that the connection
// failed and asks again, Retry once it is back connects again; the document is still on the screen
// and saves, under the number the first attempt would have taken.
#include "../invoicing/InvoiceEditorSteps.h"
#include "common/ShopFixture.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "shell/TAppExceptionHandler.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/inventory/CountSheetItemModel.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "support/PrivateCluster.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestLostConnection : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<TAppExceptionHandler> handler;
    int customer = 0, chair = 0;
    int reconnections = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    double stock() {
        return value("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {chair}).toDouble();
    }

    // The server is down when the save goes; the first Retry finds it still down, the second finds it
    // started again by the administrator.
    void expectTheHandling(ScriptedDialogs& dialogs) {
        const QString nothingSaved =
            QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért semmi sem "
                           "került mentésre. A bizonylat a képernyőn maradt.\n"
                           "Megkísérli az újracsatlakozást?");
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES")
            .saying(nothingSaved)
            .answer(mrRetry);
        dialogs.expect(DialogKind::Error, "MSG_CONNECT_HIBA");
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES")
            .saying(nothingSaved)
            .answer(mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_HELYREALLT")
            .saying("A kapcsolat az adatbázis-kiszolgálóval helyreállt. A bizonylatot újra mentheti.");
    }
    // What the exception log holds is the server's and the client library's own wording.
    void theServersWordsAreLogged() {
        const QString log = test::ExceptionLogsText();
        QVERIFY2(log.contains(QLatin1String("connection"), Qt::CaseInsensitive), qPrintable(log));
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
            if (++reconnections > 1)
                test::PrivateCluster::Current().Start();
            fx->dm().ReconnectAfterLostConnection();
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
        fx->clear({"kimeno", "kkiegy", "konyv", "konyv2", "kszallito", "bizonylat", "rakkesz",
                   "leltariv_tetel", "leltariv_fejlec"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
    }

    void anInvoiceSavesAfterTheServerCameBack() {
        auto form = test::OpenInvoiceWindow(fx->dm());
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        test::addLine(*form, dialogs, chair, "2");
        // The confirmation's OK goes while the server is down; nothing is printed.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            test::PrivateCluster::Current().Stop();
            confirm.OKBtn->click();
        });
        expectTheHandling(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        theServersWordsAreLogged();
        QVERIFY(form->isVisible());
        QCOMPARE(test::shownLines(*form), QStringList{"1 Szék"});
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 0);
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            confirm.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString(),
                 QStringLiteral("1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(stock(), 8.0);
    }

    void aDeliveryNoteSavesAfterTheServerCameBack() {
        TSzallitolevelKeszitesForm form(fx->dm());
        form.PrepareDocument();
        form.SetCustomer(customer);
        form.AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        expectTheHandling(dialogs);
        test::PrivateCluster::Current().Stop();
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

    void aStockDocumentSavesAfterTheServerCameBack() {
        Tkeszletkonyvelesform form;
        form.Tag = int(StockKind::Issue);
        form.show();
        form.DBTermekKod->setText(QStringLiteral("SZEK"));
        form.DBTermekKodExit();
        form.DBMennyiseg->setFocus();
        form.DBMennyiseg->setText(QStringLiteral("2"));
        form.DBMennyisegExit();
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("KeszletkonyvconfirmForm"), [](QDialog&) {
            test::PrivateCluster::Current().Stop();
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

CV_TEST_MAIN_ON_PRIVATE_CLUSTER(TestLostConnection)
#include "test_lostconnection.moc"
