// SPDX-License-Identifier: LicenseRef-Corvantis
// A document window's save whose link to the server is cut by the network, on a cluster of the
// test's own that the program reaches over TCP through a relay (support/TcpRelay): at the save's
// COMMIT, before it reached the server (nothing saved, the next OK saves once), after it did and ran
// with its answers lost (the user reads the number the server has the document under, and the next
// OK saves nothing), and silently, both ends of the link left open, while another workstation saves
// (the server ends the lost session's transaction within the half minute that workstation may wait,
// and the lost document is then settled); and, while the COMMIT waits for a synchronous standby,
// without a word from the server (the network silent, the session's server process killed). For an
// invoice, a delivery note, a stock document and a storno.
#include "../invoicing/InvoiceEditorSteps.h"
#include "Workstations.h"
#include "common/NetworkFailure.h"
#include "common/ShopFixture.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/storno/TSzamlaStornozas.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionLoss.h"
#include "platform/LostCommit.h"
#include "platform/PgSession.h"
#include "shell/TAppExceptionHandler.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "support/PrivateCluster.h"
#include "support/ScriptedDialogs.h"
#include "support/TcpRelay.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <csignal>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

using namespace cv;
using cv::test::ScriptedDialogs;
using Cut = cv::test::TcpRelay::Cut;

enum class Kind { Invoice, DeliveryNote, StockDocument, Storno };
Q_DECLARE_METATYPE(Kind)
// How a link goes without a word from the server: the network goes silent, or the session's server
// process is killed.
enum class Loss { Silence, KilledProcess };
Q_DECLARE_METATYPE(Loss)

namespace {

const QString kYear = QString::number(QDate::currentDate().year());

// A document on its window, ready for its OK: `ok` runs the OK, `beforeCommit` right before the
// save goes (the confirmation's OK; none: the window stops before its confirmation); `saved` gives
// the documents of the kind the company holds.
struct OpenDocument {
    std::function<void(ScriptedDialogs&, const std::function<void()>& beforeCommit)> ok;
    std::function<QString()> saved;
    std::shared_ptr<QWidget> window;
};

} // namespace

class TestCutLink : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<TAppExceptionHandler> handler;
    std::unique_ptr<test::TcpRelay> relay;
    test::SaverCompany company;
    int product = 0;
    // What loses the link in the background while the save waits; the reconnection waits for it.
    std::thread lossMaker;

    DbConnection& db() { return fx->db(); }
    // Read on a connection of the test's own, whatever became of the program's (opened again after
    // the server was).
    QString read(const QString& sql) {
        DbConnection& admin = test::TestEnv::Instance().Admin();
        const QString text = QString(sql).replace(QStringLiteral("cv."), fx->schema() + QLatin1Char('.'));
        try {
            return admin.scalar(text).toString();
        } catch (const EDbError& e) {
            if (!IsConnectionLossState(e.sqlState()))
                throw;
            admin.close();
            admin.open();
            return admin.scalar(text).toString();
        }
    }
    // An invoice of two of the product, as the list shows it, for a storno to cancel.
    void invoice(int serial) {
        const QDateTime today(QDate::currentDate(), QTime());
        const QString number = QStringLiteral("%1/%2").arg(serial).arg(kYear);
        fx->insert("kimeno", {{"szamlaszam", number},
                              {"szamlaev", QDate::currentDate().year()},
                              {"szamlasorszam", serial},
                              {"kelt", today},
                              {"teljesites", today},
                              {"esedekesseg", today.addDays(8)},
                              {"fizetesimod", 2},
                              {"ugyfelkod", company.partner},
                              {"valutanem", "Ft"},
                              {"netto", 2000.0},
                              {"brutto", 2540.0},
                              {"afaertek", 540.0},
                              {"tipus", "1"},
                              {"egyedicim", "Partner Kft.\r\n1111 Budapest"}});
        fx->ledger("S", product, 2, 1000,
                   {{"bizonylatszam", number}, {"forras", 1}, {"cel", company.partner}}, {{"rejtett", 0}});
    }

    OpenDocument open(Kind kind) {
        OpenDocument d;
        switch (kind) {
        case Kind::Invoice: {
            std::shared_ptr<TSzamlaKeszitesForm> form = test::OpenInvoiceWindow(fx->dm());
            ScriptedDialogs entry;
            test::chooseCustomer(*form, entry, company.partner);
            test::addLine(*form, entry, product, "2");
            d.window = form;
            d.ok = [form](ScriptedDialogs& dialogs, const std::function<void()>& beforeCommit) {
                if (beforeCommit)
                    dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                                      [beforeCommit](QDialog& w) {
                                          auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(w);
                                          confirm.CheckBox1->setChecked(false);
                                          beforeCommit();
                                          confirm.OKBtn->click();
                                      });
                form->OKBtnClick();
            };
            d.saved = [this] {
                return read(
                    "SELECT coalesce(string_agg(szamlaszam, ',' ORDER BY szamlaszam), '') FROM cv.kimeno");
            };
            break;
        }
        case Kind::DeliveryNote: {
            auto form = std::make_shared<TSzallitolevelKeszitesForm>(fx->dm());
            form->PrepareDocument();
            form->SetCustomer(company.partner);
            form->AddLine(QStringLiteral("KOZOS1"), 2, 1000);
            d.window = form;
            d.ok = [form](ScriptedDialogs&, const std::function<void()>& beforeCommit) {
                if (beforeCommit)
                    beforeCommit();
                form->SaveDocument(true);
            };
            d.saved = [this] {
                return read(
                    "SELECT coalesce(string_agg(azonosito, ',' ORDER BY azonosito), '') FROM cv.kszallito");
            };
            break;
        }
        case Kind::StockDocument: {
            auto form = std::make_shared<Tkeszletkonyvelesform>();
            form->Tag = int(StockKind::Issue);
            form->show();
            form->DBTermekKod->setText(QStringLiteral("KOZOS1"));
            form->DBTermekKodExit();
            form->DBMennyiseg->setFocus();
            form->DBMennyiseg->setText(QStringLiteral("2"));
            form->DBMennyisegExit();
            d.window = form;
            d.ok = [form](ScriptedDialogs& dialogs, const std::function<void()>& beforeCommit) {
                if (beforeCommit)
                    dialogs.onWindow(QStringLiteral("KeszletkonyvconfirmForm"), [beforeCommit](QDialog&) {
                        beforeCommit();
                        return int(mrOk);
                    });
                form->RendbenBtnClick();
            };
            d.saved = [this] {
                return read("SELECT coalesce(string_agg(CAST(sorszam AS text), ',' ORDER BY sorszam), '') "
                            "FROM cv.bizonylat");
            };
            break;
        }
        case Kind::Storno: {
            invoice(1);
            auto form = std::make_shared<TSzamlalekerdform>(fx->dm());
            form->InitList();
            form->show();
            d.window = form;
            d.ok = [form](ScriptedDialogs& dialogs, const std::function<void()>& beforeCommit) {
                form->Refresh();
                form->LocateInvoice(QStringLiteral("1/") + kYear);
                dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [beforeCommit](QDialog& w) {
                    auto& dialog = static_cast<TSzamlaStornozas&>(w);
                    beforeCommit();
                    dialog.Button1->click();
                    return dialog.result();
                });
                form->StornoExecute();
            };
            d.saved = [this] {
                return read("SELECT coalesce(string_agg(szamlaszam, ',' ORDER BY szamlaszam), '') FROM "
                            "cv.kimeno WHERE storno = 1");
            };
            break;
        }
        }
        return d;
    }
    // The numbers the kind's first and second documents take.
    static QString number(Kind kind, int nth) {
        static const QHash<Kind, QString> formats{{Kind::Invoice, QStringLiteral("%1/%2")},
                                                  {Kind::DeliveryNote, QStringLiteral("SZ%1/%2")},
                                                  {Kind::StockDocument, QStringLiteral("%1")},
                                                  {Kind::Storno, QStringLiteral("%1/%2")}};
        // A storno follows the invoice it cancels.
        const int serial = kind == Kind::Storno ? nth + 1 : nth;
        const QString format = formats.value(kind);
        return format.contains(QLatin1String("%2")) ? format.arg(serial).arg(kYear) : format.arg(serial);
    }
    static QString firstNumber(Kind kind) { return number(kind, 1); }
    static QString secondNumber(Kind kind) { return number(kind, 2); }
    static void kinds() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("invoice") << Kind::Invoice;
        QTest::newRow("delivery note") << Kind::DeliveryNote;
        QTest::newRow("stock document") << Kind::StockDocument;
        QTest::newRow("storno") << Kind::Storno;
    }
    // The program's reconnection asks, and the user answers.
    static void expectTheQuestion(ScriptedDialogs& dialogs, int answer) {
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az újracsatlakozást?")
            .answer(answer);
    }
    // Reached again, the server says that nothing was saved.
    static void expectNothingSaved(ScriptedDialogs& dialogs) {
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT_MENTES")
            .saying("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért semmi sem került mentésre. A "
                    "bizonylat a képernyőn maradt.");
        dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_HELYREALLT")
            .saying("A kapcsolat az adatbázis-kiszolgálóval helyreállt. A bizonylatot újra mentheti.");
    }
    // What an ordinary save of the kind asks after it.
    static void expectAnOrdinarySave(ScriptedDialogs& dialogs, Kind kind) {
        if (kind == Kind::Storno)
            dialogs.expect(DialogKind::Confirmation, "MSG_STORNOT_NYOMTAT").answer(mrNo);
    }
    // Found saved, the steps after the save left undone.
    static QString savedButNotPrinted(const QString& number) {
        return QStringLiteral(
                   "Mentés közben megszakadt a kapcsolat az adatbázis-kiszolgálóval, de a kiszolgáló "
                   "szerint a bizonylat %1 számon elmentésre került. A mentés utáni lépések (a "
                   "nyomtatás is) elmaradtak: a bizonylatot a bizonylatok listájából nyomtathatja ki.")
            .arg(number);
    }
    static QString savedAlready(const QString& number) {
        return QStringLiteral("A bizonylat már elmentésre került %1 számon: a kiszolgáló szerint a kapcsolat "
                              "megszakadása előtti mentés sikerült, ezért a program nem menti újra.")
            .arg(number);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        company = test::SaverCompany::SetUp(*fx);
        product = company.products.value(0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}});
        test::wholeForintSession();
        fx->setting("Ar felajanlas", "Mindig nulla");
        Session().BaseCurrencyName = QStringLiteral("Ft");
        // The program reaches the server through the relay; the other workstations and the test's
        // own reads do not.
        relay = std::make_unique<test::TcpRelay>(QStringLiteral("127.0.0.1"),
                                                 test::PrivateCluster::Current().port());
        fx->dm().SetCompanyConnection(relay->serverName(), fx->schema(), fx->company().login(),
                                      fx->company().password(), build::ProgramIdentifier());
        fx->dm().ReconnectAfterLostConnection();
        handler = std::make_unique<TAppExceptionHandler>();
        handler->ReconnectInPlace = [this] {
            if (lossMaker.joinable())
                lossMaker.join();
            fx->dm().ReconnectAfterLostConnection();
        };
        handler->Install();
    }
    void cleanupTestCase() {
        if (lossMaker.joinable())
            lossMaker.join();
        handler->Uninstall();
        handler.reset();
        Session().HasRight = nullptr;
        fx.reset();
        relay.reset();
    }
    void init() {
        if (!db().isOpen())
            fx->dm().ReconnectAfterLostConnection();
        fx->clear({"kimeno", "kkiegy", "konyv", "konyv2", "kszallito", "bizonylat", "rakkesz",
                   "bizonylat_kapcsolat"});
        for (int p : company.products) {
            fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", p}, {"mennyiseg", 100}});
            db().exec("UPDATE aru2 SET mennyiseg = 100 WHERE kod = ?", {p});
        }
    }

    void aCutBeforeTheCommitSavesNothingAndTheNextOkSavesOnce_data() { kinds(); }
    void aCutBeforeTheCommitSavesNothingAndTheNextOkSavesOnce() {
        QFETCH(Kind, kind);
        OpenDocument d = open(kind);
        ScriptedDialogs dialogs;
        expectNothingSaved(dialogs);
        d.ok(dialogs, [this] { relay->cutAtNextCommit(Cut::BeforeCommit); });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(relay->cutDone());
        QCOMPARE(d.saved(), QString());
        expectAnOrdinarySave(dialogs, kind);
        d.ok(dialogs, [] {});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.saved(), firstNumber(kind));
    }

    // The COMMIT ran on the server and its answers never came back: the server, reached again, has
    // the document, and the user reads its number; the save could not go on after its commit (its
    // print), which the user reads too. The next OK asks the server first and saves nothing.
    void aCutAfterTheCommitIsToldSavedAndTheNextOkSavesNothing_data() { kinds(); }
    void aCutAfterTheCommitIsToldSavedAndTheNextOkSavesNothing() {
        QFETCH(Kind, kind);
        OpenDocument d = open(kind);
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON_SZAMON")
            .saying(savedButNotPrinted(firstNumber(kind)));
        d.ok(dialogs, [this] { relay->cutAtNextCommit(Cut::AfterCommit); });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(relay->cutDone());
        QCOMPARE(d.saved(), firstNumber(kind));
        if (kind != Kind::Storno) {
            dialogs.expect(DialogKind::Information, "MSG_MENTES_MAR_MENTVE_SZAMON")
                .saying(savedAlready(firstNumber(kind)));
            d.ok(dialogs, {});
            CV_VERIFY_DIALOGS_DONE(dialogs);
        } else {
            // The cancelled invoice can be cancelled no more.
            auto& list = static_cast<TSzamlalekerdform&>(*d.window);
            list.Refresh();
            list.LocateInvoice(QStringLiteral("1/") + kYear);
            QVERIFY(!list.Storno->isEnabled());
        }
        QCOMPARE(d.saved(), firstNumber(kind));
    }

    // The COMMIT ran and its answers were lost, and the server did not settle it at the save. The
    // user did not connect again: nobody could tell, and the user reads so. The server refused the
    // question about the transaction: the document's row it wrote tells, and the user reads its
    // number. Either way the window keeps the commit, and its next OK asks the server about it
    // first, or finds the document the transaction wrote, and saves nothing.
    void aCommitNotSettledAtTheSaveIsNotSavedAgainAtTheNextOk_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("told");
        QTest::newRow("the reconnection declined") << false << "MSG_MENTES_KIMENETE_ISMERETLEN";
        QTest::newRow("the server refuses the question")
            << true << "MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON_SZAMON";
    }
    void aCommitNotSettledAtTheSaveIsNotSavedAgainAtTheNextOk() {
        QFETCH(bool, refused);
        QFETCH(QString, told);
        auto& admin = test::TestEnv::Instance().Admin();
        if (refused)
            admin.exec("REVOKE EXECUTE ON FUNCTION pg_xact_status(xid8) FROM PUBLIC");
        const auto grant =
            qScopeGuard([&admin] { admin.exec("GRANT EXECUTE ON FUNCTION pg_xact_status(xid8) TO PUBLIC"); });
        OpenDocument d = open(Kind::Invoice);
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, refused ? mrRetry : mrCancel);
        if (refused)
            dialogs.expect(DialogKind::Information, told)
                .saying(savedButNotPrinted(firstNumber(Kind::Invoice)));
        else
            dialogs.expect(DialogKind::Warning, told);
        d.ok(dialogs, [this] { relay->cutAtNextCommit(Cut::AfterCommit); });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.saved(), firstNumber(Kind::Invoice));
        if (!refused)
            expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_MENTES_MAR_MENTVE_SZAMON")
            .saying(savedAlready(firstNumber(Kind::Invoice)));
        d.ok(dialogs, {});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.saved(), firstNumber(Kind::Invoice));
    }

    // The link went before the COMMIT reached the server, which refuses the question about the
    // transaction: nobody can tell, and the window keeps the commit. Its next OK asks the server
    // first, finds no document the transaction wrote and asks the user; the document is saved once
    // when the user says so.
    void anUnknownOutcomeNothingWroteIsSavedOnceWhenTheUserSaysSo() {
        auto& admin = test::TestEnv::Instance().Admin();
        admin.exec("REVOKE EXECUTE ON FUNCTION pg_xact_status(xid8) FROM PUBLIC");
        const auto grant =
            qScopeGuard([&admin] { admin.exec("GRANT EXECUTE ON FUNCTION pg_xact_status(xid8) TO PUBLIC"); });
        OpenDocument d = open(Kind::Invoice);
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Warning, "MSG_MENTES_KIMENETE_ISMERETLEN");
        d.ok(dialogs, [this] { relay->cutAtNextCommit(Cut::BeforeCommit); });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(relay->cutDone());
        QCOMPARE(d.saved(), QString());
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTES_KIMENETE_TOVABBRA_ISMERETLEN")
            .saying("A kiszolgáló továbbra sem tudja megmondani, hogy a bizonylat mentése a kapcsolat "
                    "megszakadása előtt sikerült-e. Nézze meg a bizonylatok listájában, hogy szerepel-e már "
                    "benne. Menti most újra a bizonylatot?")
            .answer(mrYes);
        d.ok(dialogs, [] {});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.saved(), firstNumber(Kind::Invoice));
    }

    // The COMMIT ran on the server, which had written it but not yet flushed it (the save hands its
    // locks back before the flush), and the link went before the statement that waits for the flush.
    // The server, reached again, has it committed: it is confirmed on disk before the user reads that
    // it was saved, so that a crash right after loses nothing the user was told of.
    void aCommitFoundAfterALossIsOnDiskBeforeTheUserIsTold() {
        OpenDocument d = open(Kind::Invoice);
        QVERIFY(test::PrivateCluster::HoldTheLogWriter());
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_MENTES_KAPCSOLAT_MENTVE_KEPERNYON_SZAMON");
        d.ok(dialogs, [this] { relay->cutAtNextCommit(Cut::AfterCommitAlone); });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(relay->cutDone());
        test::PrivateCluster::Current().StopImmediately();
        test::PrivateCluster::Current().Start();
        fx->dm().ReconnectAfterLostConnection();
        QCOMPARE(d.saved(), firstNumber(Kind::Invoice));
    }

    // A lost commit the server cannot settle is never told as not saved: one still running on a
    // session the program may not end (it did not send it), one still running on a session the
    // program cannot name (its server process never came back), one the server no longer knows. One
    // still running on a session of the program's login (the server has not seen its link go) is
    // ended first and then settled, also when its server process is slow to end.
    void aLostCommitIsToldAsTheServerSettlesIt_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("told");
        QTest::newRow("still running, its session not to be ended") << "superuser"
                                                                    << "MSG_MENTES_KIMENETE_ISMERETLEN";
        QTest::newRow("still running, its session not named") << "unnamed"
                                                              << "MSG_MENTES_KIMENETE_ISMERETLEN";
        QTest::newRow("no longer known") << ""
                                         << "MSG_MENTES_KIMENETE_ISMERETLEN";
        QTest::newRow("still running on the lost session") << "login"
                                                           << "MSG_KAPCSOLAT_MEGSZAKADT_MENTES";
        QTest::newRow("still running on the lost session, slow to end") << "slow"
                                                                        << "MSG_KAPCSOLAT_MEGSZAKADT_MENTES";
    }
    void aLostCommitIsToldAsTheServerSettlesIt() {
        QFETCH(QString, holder);
        QFETCH(QString, told);
        // The transaction the lost commit belonged to: open on a session that wrote a row.
        DbConnection login(QStringLiteral("lost"));
        login.setParams({test::TestEnv::Instance().ServerName(), fx->schema(), fx->company().login(),
                         fx->company().password(), QStringLiteral("tests")});
        DbConnection& session =
            holder == QLatin1String("superuser") ? test::TestEnv::Instance().Admin() : login;
        LostCommitTrace trace{QByteArrayLiteral("0"), 0};
        if (!holder.isEmpty()) {
            if (!session.isOpen())
                session.open();
            session.beginTrans();
            session.exec(QStringLiteral("CREATE TEMP TABLE held (a int)"));
            trace.transactionId = session.scalar(QStringLiteral("SELECT CAST(pg_current_xact_id() AS text)"))
                                      .toString()
                                      .toLatin1();
            if (holder != QLatin1String("unnamed"))
                trace.backendPid = session.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        }
        const auto end = qScopeGuard([&] {
            if (holder == QLatin1String("superuser") || holder == QLatin1String("unnamed"))
                session.rollbackTrans();
        });
        // The lost session's server process stands still for a moment: asked to end, it ends only
        // then.
        std::thread resumed;
        if (holder == QLatin1String("slow")) {
            QVERIFY(::kill(trace.backendPid, SIGSTOP) == 0);
            resumed = std::thread([pid = trace.backendPid] {
                QThread::msleep(1000);
                ::kill(pid, SIGCONT);
            });
        }
        const auto resume = qScopeGuard([&resumed] {
            if (resumed.joinable())
                resumed.join();
        });
        QWidget window;
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Warning, told);
        if (told == QLatin1String("MSG_KAPCSOLAT_MEGSZAKADT_MENTES"))
            dialogs.expect(DialogKind::Information, "MSG_KAPCSOLAT_HELYREALLT");
        SaveKeepingTheDocument(window, [&] {
            SettleLostCommit(db(),
                             EDbError(MessageText(QStringLiteral("server closed the connection")),
                                      QStringLiteral("08006")),
                             trace);
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The save's COMMIT has gone and waits (for a standby that never answers) when the link goes
    // without a word from the server: the network goes silent, or the session's server process is
    // killed. The answers the server sent before it ran the COMMIT came: the server, reached again,
    // has the document committed, the save goes on as after an ordinary one, and the user reads its
    // number.
    void aCommitLostWhileItWaitsGoesOnWithTheAnswersThatCame_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Loss>("loss");
        const QList<std::pair<const char*, Kind>> kinds{{"invoice", Kind::Invoice},
                                                        {"delivery note", Kind::DeliveryNote},
                                                        {"stock document", Kind::StockDocument},
                                                        {"storno", Kind::Storno}};
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s, the network silent", name) << kind << Loss::Silence;
            QTest::addRow("%s, its server process killed", name) << kind << Loss::KilledProcess;
        }
    }
    void aCommitLostWhileItWaitsGoesOnWithTheAnswersThatCame() {
        QFETCH(Kind, kind);
        QFETCH(Loss, loss);
        OpenDocument d = open(kind);
        const auto release = qScopeGuard([this] {
            if (lossMaker.joinable())
                lossMaker.join();
            test::PrivateCluster::Current().ReleaseCommitsHeldForAStandby();
        });
        const int lost = db().session().backendPid();
        bool lossMade = false;
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, "MSG_MENTES_KAPCSOLAT_MENTVE_SZAMON")
            .saying(QStringLiteral("Mentés közben megszakadt a kapcsolat az adatbázis-kiszolgálóval, de a "
                                   "kiszolgáló szerint a bizonylat %1 számon elmentésre került.")
                        .arg(firstNumber(kind)));
        expectAnOrdinarySave(dialogs, kind);
        d.ok(dialogs, [&] {
            relay->cutAtNextCommit(Cut::SilentlyWhenTold,
                                   [] { test::PrivateCluster::Current().HoldCommitsForAStandbyFromNow(); });
            lossMaker = std::thread([&, lost] {
                test::PrivateCluster& cluster = test::PrivateCluster::Current();
                if (loss == Loss::KilledProcess) {
                    lossMade = cluster.KillOnceItsCommitWaits(lost, 60000);
                    return;
                }
                lossMade = cluster.WaitUntilACommitWaits(lost, 60000) && relay->dropTheLink();
                cluster.ReleaseCommitsHeldForAStandby();
            });
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!lossMaker.joinable());
        QVERIFY(lossMade);
        QCOMPARE(d.saved(), firstNumber(kind));
    }

    // The link goes silent while the save's COMMIT waits for a synchronous standby. The server,
    // reached again, has the commit on its own disk only: the user is told that the document was
    // saved only once the standby has it too, the program waiting for the standby as an ordinary
    // save does.
    void aCommitFoundAfterALossIsToldOnlyOnceTheStandbyHasIt() {
        OpenDocument d = open(Kind::Invoice);
        const int lost = db().session().backendPid();
        bool dropped = false;
        std::atomic<bool> settlingWaited{false};
        std::thread standby;
        const auto release = qScopeGuard([&] {
            if (standby.joinable())
                standby.join();
            test::PrivateCluster::Current().ReleaseCommitsHeldForAStandby();
        });
        ScriptedDialogs dialogs;
        expectTheQuestion(dialogs, mrRetry);
        dialogs.expect(DialogKind::Information, QString());
        d.ok(dialogs, [&] {
            relay->cutAtNextCommit(Cut::SilentlyWhenTold,
                                   [] { test::PrivateCluster::Current().HoldCommitsForAStandbyFromNow(); });
            standby = std::thread([&, lost] {
                test::PrivateCluster& cluster = test::PrivateCluster::Current();
                dropped = cluster.WaitUntilACommitWaits(lost, 60000) && relay->dropTheLink();
                // The standby answers once the program, settling the lost commit, waits for it.
                settlingWaited = dropped && cluster.WaitUntilACommitWaits(0, 30000, lost);
                cluster.ReleaseCommitsHeldForAStandby();
            });
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dropped);
        QVERIFY2(settlingWaited, qPrintable(dialogs.last().text));
        QVERIFY(dialogs.last().text.contains(QStringLiteral(" számon elmentésre került")));
        QCOMPARE(d.saved(), firstNumber(Kind::Invoice));
    }

    // The program's session over the network is found dead within seconds on both of its sides when
    // its link goes silent: the workstation's socket keeps it alive and gives up on data left
    // unanswered, the server's socket does the same, and the server ends a transaction left idle.
    // Each well inside the half minute another workstation may wait for the locks it holds.
    void theSessionIsFoundDeadWithinSecondsOnBothSides() {
        constexpr int kTargetSeconds = 30;
        const int socket = PQsocket(db().session().take());
        QVERIFY(socket >= 0);
        const auto option = [socket](int level, int name) {
            int value = -1;
            socklen_t length = sizeof value;
            return ::getsockopt(socket, level, name, &value, &length) == 0 ? value : -1;
        };
        QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
        const int clientIdle = option(IPPROTO_TCP, TCP_KEEPIDLE);
        const int clientInterval = option(IPPROTO_TCP, TCP_KEEPINTVL);
        const int clientCount = option(IPPROTO_TCP, TCP_KEEPCNT);
        QVERIFY(clientIdle > 0 && clientInterval > 0 && clientCount > 0);
        QVERIFY2(
            clientIdle + clientInterval * clientCount <= kTargetSeconds,
            qPrintable(QStringLiteral("%1 + %2 * %3").arg(clientIdle).arg(clientInterval).arg(clientCount)));
        const int clientUnanswered = option(IPPROTO_TCP, TCP_USER_TIMEOUT);
        QVERIFY2(clientUnanswered > 0 && clientUnanswered <= kTargetSeconds * 1000,
                 qPrintable(QString::number(clientUnanswered)));
        // The server's side, as the server has set its socket (a setting it cannot apply shows 0).
        const auto milliseconds = [this](const char* setting) {
            return db()
                .scalar(QStringLiteral("SELECT CAST(setting AS integer) * CASE unit WHEN 'ms' THEN 1 "
                                       "ELSE 1000 END FROM pg_settings WHERE name = ?"),
                        {QString::fromLatin1(setting)})
                .toInt();
        };
        const int serverIdle = milliseconds("tcp_keepalives_idle");
        const int serverInterval = milliseconds("tcp_keepalives_interval");
        const int serverCount = db().scalar(QStringLiteral("SHOW tcp_keepalives_count")).toInt();
        QVERIFY(serverIdle > 0 && serverInterval > 0 && serverCount > 0);
        QVERIFY(serverIdle + serverInterval * serverCount <= kTargetSeconds * 1000);
        const int serverUnanswered = milliseconds("tcp_user_timeout");
        QVERIFY2(serverUnanswered > 0 && serverUnanswered <= kTargetSeconds * 1000,
                 qPrintable(QString::number(serverUnanswered)));
        const int idleInTransaction = milliseconds("idle_in_transaction_session_timeout");
        QVERIFY2(idleInTransaction > 0 && idleInTransaction <= kTargetSeconds * 1000,
                 qPrintable(QString::number(idleInTransaction)));
    }

    // The link goes silent at the save's commit and both of its ends stay open: the server sees a
    // session that waits for its workstation inside a transaction. Another workstation's save of the
    // same kind on the same product goes through within half a minute, and once the lost
    // workstation learns of the loss, the server, asked, says that its document was not saved; its
    // next OK saves it.
    void aSilentPartitionLetsAnotherWorkstationSave_data() { kinds(); }
    void aSilentPartitionLetsAnotherWorkstationSave() {
        QFETCH(Kind, kind);
        OpenDocument d = open(kind);
        static const QHash<Kind, QString> saverKinds{{Kind::Invoice, QStringLiteral("invoice")},
                                                     {Kind::DeliveryNote, QStringLiteral("deliverynote")},
                                                     {Kind::StockDocument, QStringLiteral("stockissue")},
                                                     {Kind::Storno, QStringLiteral("storno")}};
        if (kind == Kind::Storno)
            invoice(5);
        const QStringList arguments =
            company.arguments(saverKinds.value(kind), 1, 1, {QStringLiteral("5/") + kYear});
        QList<test::SaverReport> other;
        // The lost session's server process: the server itself ends it, the workstation silent.
        const int lost = db().session().backendPid();
        bool endedByTheServer = false;
        ScriptedDialogs dialogs;
        expectNothingSaved(dialogs);
        d.ok(dialogs, [&] {
            relay->cutAtNextCommit(Cut::PartitionBeforeCommit, [&] {
                QElapsedTimer silent;
                silent.start();
                other = test::RunWorkstations({arguments});
                endedByTheServer = test::PrivateCluster::Current().WaitUntilSessionEnds(
                    lost, int(qMax<qint64>(0, 30000 - silent.elapsed())));
            });
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(relay->cutDone());
        QVERIFY(endedByTheServer);
        QCOMPARE(other.size(), 1);
        QCOMPARE(other[0].failures, QStringList());
        QCOMPARE(other[0].numbers.size(), 1);
        QVERIFY2(other[0].milliseconds.value(0) <= 30000,
                 qPrintable(QString::number(other[0].milliseconds.value(0))));
        // The other workstation's document took the number the lost one would have taken (a storno
        // the next after the invoices 1 and 5).
        const QString others = kind == Kind::Storno ? QStringLiteral("6/") + kYear : firstNumber(kind);
        const QString ours = kind == Kind::Storno ? QStringLiteral("7/") + kYear : secondNumber(kind);
        QCOMPARE(d.saved(), others);
        // The next OK saves it under the next number, and says so.
        static const QHash<Kind, const char*> renumbered{{Kind::Invoice, "MSG_SZAMLA_UJ_SORSZAM"},
                                                         {Kind::DeliveryNote, "MSG_SZALLITOLEVEL_UJ_SORSZAM"},
                                                         {Kind::StockDocument, "MSG_BIZONYLAT_UJ_SORSZAM"}};
        if (renumbered.contains(kind))
            dialogs.expect(DialogKind::Information, renumbered.value(kind));
        expectAnOrdinarySave(dialogs, kind);
        d.ok(dialogs, [] {});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(d.saved(), others + QLatin1Char(',') + ours);
    }
};

CV_TEST_MAIN_ON_LOOPBACK_CLUSTER(TestCutLink)
#include "test_cutlink.moc"
