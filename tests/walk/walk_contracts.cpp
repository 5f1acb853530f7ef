// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM contracts walked as their user walks them: a new contract from the ribbon (a customer chosen
// in the browser, a product's item, the bodies and links pages, the confirmation), the contract list
// with its filter, the contract opened again from the list, and the program started again with the
// list opened anew. Every window met is pictured and read: a text that is a message key or the
// server's own words, and a text its window cuts, is a finding. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "StartupFixture.h"
#include "WalkSupport.h"
#include "common/ActionRegistry.h"
#include "common/Language.h"
#include "common/TTallozForm.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/Tcrm_szerzodesszures.h"
#include "crm/contracts/TfrmCRMNyomtSablon.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "customers/list/TUgyfelSzerzodesSzures.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace cv;
using namespace cv::test;

// Walks one contract through its life against a single started program, each slot building on what
// the earlier ones left in the database. Qt Test runs the slots in the order they are declared, so
// firstRun must seed the customer, product and contract type before newContract stores a contract,
// and contractList needs that contract. Dialogs are answered by handlers registered with
// ScriptedDialogs before the call that opens them. Pictures, messages and findings go through the
// shared Walk, while QVERIFY stops a slot that cannot go on.
class WalkContracts : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    // Built from fx->dm, so it is released before the fixture is stopped or destroyed, and built
    // again after a new Start.
    std::unique_ptr<TCRM_CEGESDM> crm;
    std::unique_ptr<Walk> walk;

    // Reads fx->form at every call instead of keeping it, so it follows whatever window the
    // fixture holds after restart.
    TMainForm& form() { return *fx->form; }
    void note(const QString& line) { walk->note(line); }
    void finding(const QString& where, const QString& what) { walk->finding(where, what); }
    void look(QWidget* window, const QString& step) { walk->look(window, step); }
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        walk->readMessages(dialogs, step);
    }
    // Returns the form docked in the tab that is current after the trigger. A trigger that is not
    // Done is recorded as a finding and the method still goes on, so the result may be null or
    // another form; contractList casts and checks it before use.
    QWidget* openList(ScriptedDialogs& dialogs, const QString& step) {
        if (form().Trigger(QStringLiteral("ActCRM_SzerzodeslekerdMeghiv")) != ActionOutcome::Done)
            finding(step, QStringLiteral("the contract list did not open"));
        QWidget* list = TabHost::DockedForm(form().PageControl1->currentWidget());
        look(&form(), step);
        readMessages(dialogs, step);
        return list;
    }

private slots:
    // The walk must exist before note is called, as note goes through it. The fixture is created
    // here but not started; firstRun does that once its dialog handlers are in place.
    void initTestCase() {
        RegisterProgramWindows();
        walk = std::make_unique<Walk>();
        note(QStringLiteral("contracts walk in %1").arg(walkLanguage()));
        fx = std::make_unique<StartupFixture>();
    }
    // The order matters: crm goes before the fixture whose data module it was built from, and walk
    // stays to the end because the count and folder are read from it.
    void cleanupTestCase() {
        crm.reset();
        fx.reset();
        note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
    }

    // Start brings up the password, company, login and basic-data dialogs, so their handlers are
    // registered before it. Data is inserted after Start, when fx->dm is there to run the SQL.
    void firstRun() {
        fx->UseInstallation(QStringLiteral("wc"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
            TypeInto(d, "PwdEdit", fx->adminPassword);
            TypeInto(d, "PwdConfirmEdit", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [](QDialog& d) {
            TypeInto(d, "CegnevEdit", QStringLiteral("Szerződő Kft"));
            ClickButton(d, "OKBtn");
        });
        // Logs in with the same adminPassword that the SaPwdForm handler has just set.
        dialogs.whenShown(QStringLiteral("LoginForm"), [this](QDialog& d) {
            TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
            TypeInto(d, "Password", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        // Maps the walk's language to a position in cbxNyelv: LAN2 gives 1, LAN3 gives 2, and
        // anything else, LAN1 included, gives 0. It depends on the order of the combo's entries.
        const int language = walkLanguage() == QLatin1String("LAN2")   ? 1
                             : walkLanguage() == QLatin1String("LAN3") ? 2
                                                                       : 0;
        dialogs.whenShown(QStringLiteral("Alapadatok"), [language](QDialog& d) {
            TypeInto(d, "SzlaElotag", QStringLiteral("A"));
            TypeInto(d, "SzallElotag", QStringLiteral("SZ"));
            d.findChild<QComboBox*>(QStringLiteral("cbxNyelv"))->setCurrentIndex(language);
            ClickButton(d, "btnRendben");
        });
        fx->Start();
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
        form().show();
        // A window that is not exposed in time is noted and the walk continues; it does not fail
        // the slot.
        if (!QTest::qWaitForWindowExposed(&form()))
            note(QStringLiteral("the main window was not exposed"));
        // Whether a text is cut depends on the window's size, so the main window gets the same
        // 1280 by 800 here and in restart.
        form().resize(1280, 800);
        DbConnection& db = fx->dm->ADOConnection1;
        // RETURNING hands back the generated key, which the ugyfel2 row must share.
        const int customer =
            db.scalar(
                  QStringLiteral("INSERT INTO ugyfel1 (nev, irszam, varos, utca) VALUES ('Minta Vevő Kft.', "
                                 "'1111', 'Budapest', 'Fő utca 1.') RETURNING kod"))
                .toInt();
        db.exec(QStringLiteral("INSERT INTO ugyfel2 (kod, arszazalek) VALUES (?, 95)"), {customer});
        // The product is spread over aru1, aru2 and aru3, joined by this key. Its arukod, KARB, is
        // what newContract types into the item field.
        const int product =
            db.scalar(QStringLiteral("INSERT INTO aru1 (arukod, hely) VALUES ('KARB', 'A') RETURNING kod"))
                .toInt();
        db.exec(QStringLiteral("INSERT INTO aru2 (kod, afakod, mee, netto1) VALUES (?, '27', 'db', 12000)"),
                {product});
        db.exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, 'Éves karbantartás')"),
                {product});
        // The kod is fixed at 1 because newContract selects the type by that number.
        db.exec(QStringLiteral(
            "INSERT INTO crm_szerzodestipus (kod, megnevezes, megnevezes2, megnevezes3, "
            "intervallum) VALUES (1, 'Éves szerződés', 'Annual contract', 'Jahresvertrag', 365)"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The handlers nest: the trigger opens the editor, the editor's customer button opens the
    // browser, and its OK button leads to the confirmation. All three are therefore registered
    // before the trigger.
    void newContract() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("TallozForm"), [this](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            look(&d, QStringLiteral("customerbrowse"));
            browser.BrowseDataSet()->first();
            browser.RendbenBtn->click();
        });
        dialogs.whenShown(QStringLiteral("CRM_Szerzodesrogzites"), [this](QDialog& d) {
            auto& editor = static_cast<TCRM_Szerzodesrogzites&>(d);
            look(&d, QStringLiteral("contract"));
            editor.VevoComboButton->click();
            editor.SetContractType(1);
            editor.TermekkodEdit->setText(QStringLiteral("KARB"));
            // QLineEdit does not emit editingFinished on setText, so the signal is sent by hand to
            // let the editor react to the code as it would after typing.
            emit editor.TermekkodEdit->editingFinished();
            editor.MennyisegEdit->setValue(2);
            editor.NewBtn->click();
            look(&d, QStringLiteral("contract"));
            // Starts at 1 because page 0 has just been pictured; the first page is restored before
            // OK.
            for (int i = 1; i < editor.Pages->count(); ++i) {
                editor.Pages->setCurrentIndex(i);
                look(&d, QStringLiteral("contract"));
            }
            editor.Pages->setCurrentIndex(0);
            editor.OKBtn->click();
        });
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"), [this](QDialog& d) {
            d.show();
            look(&d, QStringLiteral("confirm"));
            return int(QDialog::Accepted);
        });
        form().Trigger(QStringLiteral("actUjSzerzodes"));
        readMessages(dialogs, QStringLiteral("contract"));
        // In SQL, || yields NULL when either side is NULL, so the text needs both columns filled.
        // The check below tests whether the variant is valid, not what the text says.
        const QVariant stored = fx->dm->ADOConnection1.scalar(
            QStringLiteral("SELECT azonosito || ' ' || ertek FROM crm_szerzodes"));
        note(QStringLiteral("stored: %1").arg(stored.toString()));
        if (!stored.isValid())
            finding(QStringLiteral("contract"), QStringLiteral("no contract was stored"));
    }

    void contractList() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        auto* list = qobject_cast<Tcrm_szerzodeslekerd*>(openList(dialogs, QStringLiteral("contractlist")));
        QVERIFY(list);
        // An onWindow handler returns the dialog's result itself; kFullListResult asks for the
        // list without narrowing, so the new contract's row is there for the steps that follow.
        dialogs.onWindow(QStringLiteral("crm_szerzodesszures"), [this](QDialog& d) {
            look(&d, QStringLiteral("filter"));
            return int(Tcrm_szerzodesszures::kFullListResult);
        });
        list->FilterExecute();
        look(&form(), QStringLiteral("contractlist"));
        note(QStringLiteral("list caption: %1, rows %2")
                 .arg(list->windowTitle())
                 .arg(list->SzerzodesekLekQuery->recordCount()));
        // Leaves through CancelBtn, so the reopened contract is looked at without being saved
        // again.
        dialogs.whenShown(QStringLiteral("CRM_Szerzodesrogzites"), [this](QDialog& d) {
            look(&d, QStringLiteral("contractagain"));
            static_cast<TCRM_Szerzodesrogzites&>(d).CancelBtn->click();
        });
        list->ModifyContract();
        readMessages(dialogs, QStringLiteral("contractlist"));
        dialogs.onWindow(QStringLiteral("frmTermekPar"), [this](QDialog& d) {
            look(&d, QStringLiteral("productpairs"));
            note(QStringLiteral("pairs caption: %1").arg(d.windowTitle()));
            return int(QDialog::Rejected);
        });
        list->ProductPairs();
        readMessages(dialogs, QStringLiteral("productpairs"));
        // The selected contract's report in the preview.
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [this](QDialog& d) {
            d.resize(1000, 760);
            look(&d, QStringLiteral("contractprint"));
            return int(QDialog::Rejected);
        });
        list->actSzerzNyomt->trigger();
        readMessages(dialogs, QStringLiteral("contractprint"));
    }

    // The contract templates of the ribbon's menu: a new one, saved, and opened again.
    void templates() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The target is run directly rather than through the form's Trigger, because the template
        // to open is passed in the sender's Tag property.
        const ActionTarget* target = ActionTargets().target(QStringLiteral("SzerzodesSablonClick"));
        QVERIFY(target && target->run);
        QObject carrier;
        // Tag 0 opens a new template. The same carrier serves both runs: use.sender keeps pointing
        // at it, so changing Tag to, say, 5 makes the second run open template 5.
        carrier.setProperty("Tag", 0);
        ActionUse use;
        use.sender = &carrier;
        dialogs.whenShown(QStringLiteral("frmCRMNyomtSablon"), [this](QDialog& d) {
            auto& w = static_cast<TfrmCRMNyomtSablon&>(d);
            look(&d, QStringLiteral("template"));
            w.PageControl1->setCurrentIndex(1);
            look(&d, QStringLiteral("template"));
            w.PageControl1->setCurrentIndex(0);
            w.edtPrintSchemaName->setText(QStringLiteral("Éves"));
            w.btnOkClick();
        });
        target->run(use);
        // The highest sorszam is taken as the template just saved. With no rows max is NULL and
        // toInt gives 0, the Tag used for a new template.
        const int number =
            fx->dm->ADOConnection1.scalar(QStringLiteral("SELECT max(sorszam) FROM nyomtatasisablonok"))
                .toInt();
        note(QStringLiteral("template stored: %1").arg(number));
        carrier.setProperty("Tag", number);
        dialogs.whenShown(QStringLiteral("frmCRMNyomtSablon"), [this](QDialog& d) {
            look(&d, QStringLiteral("templateagain"));
            d.reject();
        });
        target->run(use);
        readMessages(dialogs, QStringLiteral("template"));
    }

    // The customer filter's contract products.
    void contractProducts() {
        // One window serves both modes, so it is hidden before the mode changes and shown again
        // for the second picture.
        TUgyfelSzerzodesSzures& products = UgyfelSzerzodesSzures();
        products.SetContractMode(true);
        products.show();
        look(&products, QStringLiteral("contractproducts"));
        products.hide();
        products.SetProgramMode(true);
        products.show();
        look(&products, QStringLiteral("contractproducts"));
        products.hide();
    }

    // UseInstallation is not called again, so the program comes back on the installation made in
    // firstRun and only a login is scripted. crm is dropped before Stop and rebuilt from the new
    // data module.
    void restart() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        crm.reset();
        fx->Stop();
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        form().show();
        if (!QTest::qWaitForWindowExposed(&form()))
            note(QStringLiteral("the main window was not exposed"));
        form().resize(1280, 800);
        openList(dialogs, QStringLiteral("restart"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. With DISPLAY set, xcb replaces any platform chosen earlier.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Widgets need a living QApplication, so it is declared here to outlast the whole test run.
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkContracts>(QStringLiteral("WalkContracts"), argc, argv);
}

#include "walk_contracts.moc"
