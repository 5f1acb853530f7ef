// SPDX-License-Identifier: LicenseRef-Corvantis
// A server restart while an invoice is open, walked as its user meets it: the invoice with a customer
// and a line, the server restarted (fast), Új for a new line, its product code and Enter; then OK, the
// confirmation open, the server restarted (immediately), "Számla nyomtatása" unticked; and the
// invoice saved. Each time the program asks once whether to connect again, Retry connects and the
// action runs again. Every window met is pictured, every message read. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "../invoicing/InvoiceEditorSteps.h"
#include "WalkSupport.h"
#include "common/MessageLoader.h"
#include "common/ShopFixture.h"
#include "shell/TAppExceptionHandler.h"
#include "shell/TApplication.h"
#include "support/PrivateCluster.h"

#include <QCheckBox>

using namespace cv;
using namespace cv::test;

class WalkRestart : public QObject {
    Q_OBJECT

private slots:
    void restarts() {
        Walk walk;
        ShopFixture fx;
        fx.forintBasics();
        fx.movementCodes();
        fx.warehouse(2);
        fx.insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        const int customer = fx.customer("Vevő Kft.", {{"fokszamvevo", "311"}});
        const int chair = fx.product("SZEK", "Szék", {{"netto1", 1000}});
        fx.insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        fx.db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
        wholeForintSession();
        fx.setting("Ar felajanlas", "Mindig nulla");
        // The messages in the walk's language (the windows' captions come from the language table,
        // which this walk's company does not load).
        SetCurrentLanguage(walkLanguage());
        LoadBuiltInMessages();
        TAppExceptionHandler handler;
        handler.ReconnectInPlace = [&fx] { fx.dm().ReconnectAfterLostConnection(); };
        handler.Install();

        auto form = OpenInvoiceWindow(fx.dm());
        form->resize(1400, 900);
        if (!QTest::qWaitForWindowExposed(form.get()))
            walk.note(QStringLiteral("the invoice window was not exposed"));
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs, customer);
        addLine(*form, dialogs, chair, "2");
        walk.look(form.get(), QStringLiteral("invoice"));

        PrivateCluster::Current().Stop();
        PrivateCluster::Current().Start();
        dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").answer(mrRetry);
        QTest::mouseClick(form->NewBtn, Qt::LeftButton);
        form->TermekkodEdit->setText(QStringLiteral("SZEK"));
        QTest::keyClick(form->TermekkodEdit, Qt::Key_Return);
        type(form->MennyisegEdit, "1");
        walk.readMessages(dialogs, QStringLiteral("new-line"));
        walk.look(form.get(), QStringLiteral("new-line-after-retry"));

        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            walk.look(&d, QStringLiteral("confirmation"));
            PrivateCluster::Current().StopImmediately();
            PrivateCluster::Current().Start();
            dialogs.expect(DialogKind::Warning, "MSG_KAPCSOLAT_MEGSZAKADT").answer(mrRetry);
            QTest::mouseClick(confirm.CheckBox1, Qt::LeftButton);
            walk.readMessages(dialogs, QStringLiteral("confirmation"));
            walk.look(&d, QStringLiteral("confirmation-after-retry"));
            confirm.OKBtn->click();
        });
        form->OKBtnClick();
        walk.readMessages(dialogs, QStringLiteral("saved"));
        walk.look(form.get(), QStringLiteral("after-save"));
        const QString numbers = fx.db().scalar("SELECT string_agg(szamlaszam, ',') FROM kimeno").toString();
        const double stock =
            fx.db()
                .scalar("SELECT mennyiseg FROM rakkesz WHERE rakkod = 1 AND arukod = ?", {chair})
                .toDouble();
        walk.note(QStringLiteral("saved: %1, stock %2").arg(numbers).arg(stock));
        if (numbers != QStringLiteral("1/%1").arg(QDate::currentDate().year()) || stock != 7.0)
            walk.finding(QStringLiteral("saved"),
                         QStringLiteral("invoice %1, stock %2").arg(numbers).arg(stock));
        if (TerminateRequested())
            walk.finding(QStringLiteral("saved"), QStringLiteral("the program was told to end"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TAppExceptionHandler::Uninstall();
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    TApplication app(argc, argv);
    PrivateCluster cluster;
    return cv::test::RunTestProgram<WalkRestart>(QStringLiteral("WalkRestart"), argc, argv);
}

#include "walk_restart.moc"
