// SPDX-License-Identifier: LicenseRef-Corvantis
// What a new office meets on its first day, walked through the whole program as its user walks it: the
// first run and the login, the initial data in the walk's language, a customer, a product, a stock
// receipt of it, an invoice with its PDF (and its print when a printer queue is there), the invoice
// list with its ribbon, the product list's stock movement and the customer's documents on the CRM data
// sheet, the invoice's storno and the settlement, the event log, and the program started
// again with its list as it was left. Every window met is pictured and read: a text that is a message
// key or the server's own words, and a text its window cuts, is a finding; so is every message that is
// not a sentence. Run by tools/walk/walk.sh under a virtual display in each language and locale:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt (default: the test's own)
#include "PdfTools.h"
#include "StartupFixture.h"
#include "WalkSupport.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/MessageLoader.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/settlement/TKiegyenlitesForm.h"
#include "invoicelists/storno/TSzamlaStornozas.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/list/TAruForm.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "support/CupsTestQueue.h"
#include "support/PdfSaveScript.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace cv;
using namespace cv::test;

// Drives one continuous working day through the program, with each slot building on the database
// the earlier ones left. Qt Test runs the slots in the order they are declared, so moving one
// changes the figures the later ones expect. The customer, the product and the invoice number are
// stored in members once they are known, and later slots look their rows up by them. Most slots
// script the dialogs first, then trigger a main window action and read the database back. What is
// wrong is mostly gathered as a finding so that the day can go on, and cleanupTestCase fails the
// run if there was one.
class WalkFirstDay : public QObject, public WalkRun {
    Q_OBJECT
    std::unique_ptr<CupsTestQueue> printer;
    // Built on the data module that fx owns, so it must be released before fx is stopped or
    // destroyed, and made anew after each start of the program.
    std::unique_ptr<TCRM_CEGESDM> crm;
    // The kod of the day's customer in ugyfel1, or 0 while there is none: a query without a row
    // converts to 0, which is why the checks ask for a value above 0.
    int m_customer = 0;
    // The kod of product T001, read back in product(). The stock queries and the lookup choices of
    // the later slots are bound to it.
    int m_product = 0;
    // The number of the first invoice. The settlement, the storno and the invoice view find their
    // row by it through invoiceListOn().
    QString m_invoice;

    // The window of the class the program shows now, if any.
    template <class T> static T* shownWindow() {
        // Hidden windows of the class are passed over, since the program may keep one after
        // closing it. With several visible the last one in Qt's list is returned, with none null,
        // so callers verify the pointer before using it.
        T* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<T*>(w); e && e->isVisible())
                shown = e;
        return shown;
    }
    // Finds the customer by name, so the data sheet and the editor that customer() falls back on
    // must both type exactly this name. The result is 0 when no such row was saved.
    int customerCode() {
        return companyScalar(
                   QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Minta Vevő Kereskedelmi Kft.'"))
            .toInt();
    }
    double stock() {
        return companyScalar(QStringLiteral("SELECT mennyiseg FROM aru2 WHERE kod = ?"), {m_product})
            .toDouble();
    }
    // Notes the stock before judging it, so the figure is on record even when it is right. The
    // exact comparison of doubles holds because the day moves whole pieces only: 10 received, 3
    // sold, 3 returned.
    void expectStock(const QString& step, double expected) {
        const double now = stock();
        walk->note(QStringLiteral("%1: stock %2").arg(step).arg(now));
        if (now != expected)
            walk->finding(step, QStringLiteral("the stock is %1, not %2").arg(now).arg(expected));
    }
    // The invoice's PDF as its customer reads it: the seller's lines each on a line of its own, and the
    // amounts in the language's notation.
    void readInvoicePdf(const QString& pdf) {
        // Without the file there is no text to check, so one finding is made here instead of one
        // for each seller line and amount below.
        if (!QFileInfo::exists(pdf)) {
            walk->finding(QStringLiteral("invoice"), QStringLiteral("no PDF was saved"));
            return;
        }
        // Only the first page is read. If no page comes back, value(0) gives an empty string, and
        // the checks below then report each missing line by itself.
        const QString page = PdfPageTexts(pdf).value(0);
        // The extracted text is kept beside the pictures, so that a finding about the PDF can be
        // compared with what was really read from it.
        QFile copy(walk->folder() + QStringLiteral("/szamla.txt"));
        if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
            copy.write(page.toUtf8());
        // The list is searched for whole lines, not for parts of them: a seller line that shares
        // its line with other text does not match and becomes a finding.
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (const QString& line : kSellerLines)
            if (!lines.contains(line))
                walk->finding(
                    QStringLiteral("invoice"),
                    QStringLiteral("the seller's line \"%1\" is not a line of its own on the PDF").arg(line));
        // The invoice is in Hungarian whatever the program's language: its amounts are written as
        // Hungarian writes them.
        const auto plain = [](QString text) { return Folded(text.replace(QChar::Nbsp, QLatin1Char(' '))); };
        // The page and the expected amounts go through the same plain(), because a thousands
        // separator may be a no-break space on one side and an ordinary space on the other.
        const QString folded = plain(page);
        // The figures follow from the earlier slots: 3 pieces at 10000 make 30000 net, 8100 is 27
        // percent of that, and 38100 is their sum. Changing the price in product() or the quantity
        // in invoice() means changing these.
        for (const double amount : {30000.0, 8100.0, 38100.0}) {
            const QString written = plain(LanguageLocale(QStringLiteral("LAN1")).toString(amount, 'f', 0));
            if (!folded.contains(written + QStringLiteral(" Ft")))
                walk->finding(QStringLiteral("invoice"),
                              QStringLiteral("the PDF does not show %1 Ft").arg(written));
        }
        // Compares each line with the one before it, hence the start at 1. Lines of 20 characters
        // or fewer are left out, since short values such as equal amounts may rightly stand under
        // each other.
        for (int i = 1; i < lines.size(); ++i)
            if (lines[i].size() > 20 && lines[i] == lines[i - 1])
                walk->finding(QStringLiteral("invoice"), QStringLiteral("the PDF prints twice: ") + lines[i]);
    }
    // The invoice printed to the office's printer (the private scheduler's PDF queue): one job, whose
    // seller block reads as the PDF's does.
    void readPrintJob() {
        // The queue exists only when CUPS_SERVER was set in initTestCase(). Without it the print
        // box was left unticked in invoice(), so there is no job to look for.
        if (!printer)
            return;
        const QList<QByteArray> jobs = printer->CompletedJobs();
        walk->note(
            QStringLiteral("invoice: %1 print job(s) on %2").arg(jobs.size()).arg(printer->PrinterName()));
        if (jobs.isEmpty()) {
            walk->finding(QStringLiteral("invoice"), QStringLiteral("the print reached no printer"));
            return;
        }
        // The job's bytes are saved as a file because PdfPageTexts() reads from a path. The file
        // also stays in the walk's folder with the pictures.
        const QString file = walk->folder() + QStringLiteral("/nyomtatas.pdf");
        QFile job(file);
        if (job.open(QIODevice::WriteOnly | QIODevice::Truncate))
            job.write(jobs.first());
        // Closed before it is read by its path, so that buffered bytes are on the disk and the
        // reader does not meet a shortened PDF.
        job.close();
        const QStringList lines = PdfPageTexts(file).value(0).split(QLatin1Char('\n'));
        for (const QString& line : kSellerLines)
            if (!lines.contains(line))
                walk->finding(QStringLiteral("invoice"),
                              QStringLiteral("the seller's line \"%1\" is not a line of its own on the print")
                                  .arg(line));
    }
    // Opens the invoice list and moves it to the day's invoice, because the list's actions work on
    // the current row. A list that did not open and an invoice that is not in it end in the same
    // finding and a null, so callers need only return.
    TSzamlalekerdform* invoiceListOn(ScriptedDialogs& dialogs, const QString& step) {
        auto* list = qobject_cast<TSzamlalekerdform*>(openList(dialogs, "SzamlalekerdMeghiv", step));
        if (!list || !list->LocateInvoice(m_invoice)) {
            walk->finding(step, QStringLiteral("the invoice list does not show %1").arg(m_invoice));
            return nullptr;
        }
        return list;
    }
    // Used for the second start only, where the office already exists and just the login appears;
    // the first start goes through WalkFirstRun(). The login is scripted before Start(), which
    // would otherwise wait at a window nobody answers.
    void start(ScriptedDialogs& dialogs) {
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        // The CRM's data module comes after the main window, as the program makes it.
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
    }

    // The posted-items viewer: its filter's full list, then the postings and their invoices.
    void viewPostedItems(const QString& step) {
        // A disabled action's tooltip goes into the finding, as it is the program's own reason for
        // the refusal. An action that does not exist leaves that part empty.
        QAction* action = form().Action(QStringLiteral("ActFeladottTetelek"));
        if (!action || !action->isEnabled()) {
            walk->finding(step, QStringLiteral("the posted items cannot be viewed: ") +
                                    (action ? action->toolTip() : QString()));
            return;
        }
        ScriptedDialogs dialogs;
        // Answering the filter with mrAll asks for the list without a restriction, so the rows
        // counted later do not depend on the filter's fields.
        dialogs.onWindow(QStringLiteral("ftSzuroFrm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            return int(mrAll);
        });
        // Stays -1 when the list window or its grid never appeared, which tells that case from a
        // list that opened with 0 rows.
        int rows = -1;
        dialogs.onWindow(QStringLiteral("ftListafrm"), [this, step, &rows](QDialog& d) {
            d.resize(900, 560);
            d.show();
            walk->look(&d, step);
            if (auto* grid = child<QTableView>(&d, "grdSzamlak"))
                rows = grid->model()->rowCount();
            return int(mrCancel);
        });
        // Both windows open within this one call, so their handlers have to be registered before
        // it.
        guarded(step, [this] { form().Trigger(QStringLiteral("ActFeladottTetelek")); });
        walk->readMessages(dialogs, step);
        walk->note(
            QStringLiteral("%1: the viewer lists %2 invoices of the last posting").arg(step).arg(rows));
        // The two are the invoice and its storno. This is also called after the restart and must
        // still give 2; the discounted invoice is made only later, so it does not count here.
        if (rows != 2)
            walk->finding(step, QStringLiteral("the viewer lists %1 invoices, not 2").arg(rows));
    }

private slots:
    void initTestCase() {
        // Comes first, before any part of the program can ask for one of its windows.
        RegisterProgramWindows();
        walk = std::make_unique<Walk>();
        // A private print queue is used only when the environment names a scheduler. It is made
        // the default before the program starts, so the invoice's print goes there without a
        // printer being chosen.
        if (qEnvironmentVariableIsSet("CUPS_SERVER")) {
            printer = std::make_unique<CupsTestQueue>(QStringLiteral("walk_iroda"), CupsTestQueue::Kind::Pdf);
            printer->MakeDefault();
        }
        fx = std::make_unique<StartupFixture>();
    }
    // Qt Test calls this after the last slot, even when slots failed. The CRM module goes before
    // the fixture it was built on, and the findings are judged last, so that the teardown has run
    // in any case.
    void cleanupTestCase() {
        crm.reset();
        fx.reset();
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
        QVERIFY2(walk->findings() == 0, "see findings.txt");
    }

    // The first run as a new office meets it, then the initial data in the walk's language.
    void firstRun() {
        ScriptedDialogs dialogs;
        // Takes the program from its first start to an open session. The CRM module can only
        // follow it, as it needs the data module that exists once the program runs.
        WalkFirstRun(*fx, *walk, dialogs);
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
        showMainWindow(dialogs, QStringLiteral("mainwindow"));
        // A hard check and not a finding: the pictures and messages of all the following slots
        // would be judged in the wrong language.
        QCOMPARE(CurrentLanguage(), walkLanguage());
        walk->look(&form(), QStringLiteral("mainwindow"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A new customer from the ribbon: the CRM's customer data sheet takes the customer windows' place.
    void customer() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // A whenShown handler works the open window and ends it through its own button, while an
        // onWindow handler returns the window's result itself. Either must be registered before
        // the action that opens the window.
        dialogs.whenShown(QStringLiteral("crm_ugyfelszerk"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("customer"));
            setText(&d, "EditKod", QStringLiteral("V-1"));
            setText(&d, "CegnevEdit", QStringLiteral("Minta Vevő Kereskedelmi Kft."));
            setText(&d, "IrszamEdit", QStringLiteral("1111"));
            setText(&d, "VarosEdit", QStringLiteral("Budapest"));
            setText(&d, "UtcaEdit", QStringLiteral("Fő utca 1."));
            // The fields are filled before the pages are turned, so the pages are pictured with
            // the customer's data in them. The inner loop starts at index 1, leaving out each tab
            // widget's first page.
            for (QTabWidget* pages : d.findChildren<QTabWidget*>())
                for (int i = 1; i < pages->count(); ++i) {
                    pages->setCurrentIndex(i);
                    walk->look(&d, QStringLiteral("customer"));
                }
            click(&d, "OkBtn");
        });
        guarded(QStringLiteral("customer"), [this] { form().Trigger(QStringLiteral("ActUjUgyfel")); });
        walk->readMessages(dialogs, QStringLiteral("customer"));
        // The code is read from the database and not from the sheet, so it shows that the customer
        // was really stored. A value above 0 ends the slot here and the editor below is not
        // needed.
        m_customer = customerCode();
        if (m_customer > 0)
            return;
        // The sheet saved nothing: the walk goes on with the customer editor of the customer folder.
        walk->finding(QStringLiteral("customer"),
                      QStringLiteral("the customer data sheet saved no customer"));
        // The handler below holds a reference to this local editor and fills its fields directly,
        // so the editor has to live until Run() has returned.
        TUgyfelSzerkesztesForm editor;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [this, &editor](QDialog& d) {
            walk->look(&d, QStringLiteral("customer"));
            editor.wwDBEdit1->setText(QStringLiteral("V-1"));
            editor.wwDBEdit5->setText(QStringLiteral("Minta Vevő Kereskedelmi Kft."));
            editor.wwDBEdit2->setText(QStringLiteral("1111"));
            editor.wwDBEdit3->setText(QStringLiteral("Budapest"));
            editor.wwDBEdit4->setText(QStringLiteral("Fő utca 1."));
            editor.OKBtn->click();
        });
        guarded(QStringLiteral("customer"), [&editor] { editor.Run(); });
        walk->readMessages(dialogs, QStringLiteral("customer"));
        m_customer = customerCode();
        // A failed check ends only this slot and Qt Test goes on with the next, which would then
        // work with customer 0. It is checked hard so that the cause shows here and not first in
        // the invoice.
        QVERIFY(m_customer > 0);
    }

    // Creates product T001 with a net price of 10000. The receipt finds it by that code, and the
    // amounts expected on the invoice's PDF are multiples of that price.
    void product() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [this](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            walk->look(&d, QStringLiteral("product"));
            TypeText(editor.MegnevezesEdit, QStringLiteral("Kőműveskalapács nagy"));
            TypeText(editor.ArukodEdit, QStringLiteral("T001"));
            editor.ShowPage(1); // the prices
            walk->look(&d, QStringLiteral("product"));
            editor.NettoEdit[0]->setFocus();
            editor.NettoEdit[0]->setText(QStringLiteral("10000"));
            // The price was put in by code, so the field's leave handling is called by hand, as it
            // would run when a user moves on. It has to come before OK, which takes over what the
            // window holds.
            editor.NettoEdit[0]->leave();
            editor.OKBtn->click();
        });
        guarded(QStringLiteral("step"), [&] { form().Trigger(QStringLiteral("ActUjtermek")); });
        walk->readMessages(dialogs, QStringLiteral("product"));
        m_product = companyScalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = 'T001'")).toInt();
        QVERIFY(m_product > 0);
        // Only the net price was entered, and the product's aru2 row must then hold -1. A missing
        // row would convert to 0, so this comparison notices that as well.
        QCOMPARE(
            companyScalar(QStringLiteral("SELECT haszonkulcs FROM aru2 WHERE kod = ?"), {m_product}).toInt(),
            -1);
    }

    // Books in 10 pieces of T001 at 8000 each. Both later stock checks start from this quantity.
    void stockReceipt() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("step"), [&] { form().Trigger(QStringLiteral("BevetMeghiv")); });
        auto* editor = qApp->findChild<Tkeszletkonyvelesform*>();
        // A visible top-level window takes the place of whatever was found under the application
        // object, so that an instance which is not on the screen is not filled in by mistake.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<Tkeszletkonyvelesform*>(w); e && e->isVisible())
                editor = e;
        QVERIFY(editor);
        walk->look(editor, QStringLiteral("receipt"));
        editor->DBTermekKod->setText(QStringLiteral("T001"));
        // Setting the text by code does not make the user's exit from the field happen, so each
        // exit handler is called by hand. The order is the one a user fills the row in: product,
        // quantity, unit price.
        editor->DBTermekKodExit();
        editor->DBMennyiseg->setFocus();
        editor->DBMennyiseg->setText(QStringLiteral("10"));
        editor->DBMennyisegExit();
        editor->DBEgysegAr->setFocus();
        editor->DBEgysegAr->setText(QStringLiteral("8000"));
        editor->DBEgysegArExit();
        walk->look(editor, QStringLiteral("receipt"));
        // Registered only now, but still ahead of RendbenBtnClick(), which opens this confirmation
        // and returns after it is closed.
        dialogs.whenShown(QStringLiteral("KeszletkonyvconfirmForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("receipt"));
            click(&d, "btnOK");
        });
        guarded(QStringLiteral("step"), [&] { editor->RendbenBtnClick(); });
        walk->readMessages(dialogs, QStringLiteral("receipt"));
        // Checked hard where the later stock figures are only findings, because both of them are
        // counted from this 10.
        QCOMPARE(
            companyScalar(QStringLiteral("SELECT mennyiseg FROM aru2 WHERE kod = ?"), {m_product}).toDouble(),
            10.0);
        // Closed with nothing more entered: no question.
        editor->MegsemBtn->click();
        QVERIFY(!editor->isVisible());
        walk->readMessages(dialogs, QStringLiteral("receipt"));
    }

    // Sells 3 pieces of the product to the day's customer, stores the invoice's number for the
    // later slots and checks its PDF, its print and the stock.
    void invoice() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("step"), [&] { form().Trigger(QStringLiteral("Szamlameghiv")); });
        auto* editor = shownWindow<TSzamlaKeszitesForm>();
        QVERIFY(editor);
        walk->look(editor, QStringLiteral("invoice"));
        // Scripts the choice in the lookup browser by the customer's kod. It must come before the
        // button click, since the browser opens and waits inside that click.
        choose(dialogs, *walk, QStringLiteral("invoice"), QStringLiteral("kod"), m_customer);
        editor->VevoComboButtonClick();
        // Paid by bank transfer, so that the invoice waits for its settlement.
        if (const int transfer = editor->FizmodCombo->findData(2); transfer >= 0) {
            editor->FizmodCombo->setCurrentIndex(transfer);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so
            // the signal is sent by hand to let the editor take over the payment mode.
            emit editor->FizmodCombo->activated(transfer);
        } else {
            walk->finding(QStringLiteral("invoice"),
                          QStringLiteral("no bank transfer among the payment modes"));
        }
        choose(dialogs, *walk, QStringLiteral("invoice"), QStringLiteral("kod"), m_product);
        editor->TermekComboButtonClick();
        // A letter in the quantity is refused with its sentence, and the field keeps what was typed.
        dialogs.allow(QStringLiteral("MSG_ERVENYTELEN_MEZOERTEK_LEBEGO"), mrOk);
        // The number of dialogs shown so far. If it has not grown after the field is left, the
        // wrong quantity was accepted silently; allowing the message above does not by itself
        // prove that it came.
        const qsizetype before = dialogs.shown().size();
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("x3"));
        editor->MennyisegEdit->Leave();
        if (dialogs.shown().size() == before)
            walk->finding(QStringLiteral("invoice"),
                          QStringLiteral("\"x3\" as a quantity was taken without a word"));
        if (editor->MennyisegEdit->text() != QLatin1String("x3"))
            walk->finding(
                QStringLiteral("invoice"),
                QStringLiteral("\"x3\" as a quantity became \"%1\"").arg(editor->MennyisegEdit->text()));
        walk->readMessages(dialogs, QStringLiteral("invoice"));
        // The field still holds the refused text, so the whole entry is made again with Enter and
        // Leave around it. The 3 set here gives the 30000 net on the PDF and takes the stock from
        // 10 to 7.
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("3"));
        editor->MennyisegEdit->Leave();
        walk->look(editor, QStringLiteral("invoice"));
        const QString pdf = walk->folder() + QStringLiteral("/szamla.pdf");
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this, pdf](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            walk->look(&d, QStringLiteral("invoice"));
            // The print box follows the test queue: with no queue nothing is printed, and
            // readPrintJob() returns early on the same condition. The two must stay in step.
            confirm.CheckBox1->setChecked(printer != nullptr);
            confirm.CheckBox3->setChecked(true);
            confirm.OKBtn->click();
        });
        // Has to precede OKBtnClick(), because the request for a file name comes while the invoice
        // is being issued. It gets the path that readInvoicePdf() opens afterwards.
        SaveNextPdfAs(dialogs, pdf);
        guarded(QStringLiteral("step"), [&] { editor->OKBtnClick(); });
        walk->readMessages(dialogs, QStringLiteral("invoice"));
        // Read while this is the only invoice of the new office. The storno and the discounted
        // invoice add rows to kimeno later, and the same query could then return one of those.
        m_invoice =
            companyScalar(
                QStringLiteral("SELECT szamlaszam FROM kimeno ORDER BY kelt DESC, szamlaszam DESC LIMIT 1"))
                .toString();
        walk->note(QStringLiteral("invoice %1, gross %2")
                       .arg(m_invoice,
                            companyScalar(QStringLiteral("SELECT brutto FROM kimeno WHERE szamlaszam = ?"),
                                          {m_invoice})
                                .toString()));
        readInvoicePdf(pdf);
        readPrintJob();
        // 10 pieces received less the 3 just sold.
        expectStock(QStringLiteral("invoice"), 7);
        // The window stays for the next invoice; closed, it asks whether to throw away what it holds.
        walk->look(editor, QStringLiteral("invoice"));
        dialogs.allow(QStringLiteral("MSG_SZAMLA_ABLAK_BEZARAS"), mrYes);
        editor->close();
        walk->readMessages(dialogs, QStringLiteral("invoice"));
        if (editor->isVisible())
            walk->finding(QStringLiteral("invoice"), QStringLiteral("the invoice window did not close"));
    }

    // The invoice paid in full today from the list: nothing remains.
    void settlement() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        TSzamlalekerdform* list = invoiceListOn(dialogs, QStringLiteral("settlement"));
        if (!list)
            return;
        // One click settles the whole sum and also ends the window, so the handler has no result
        // to return.
        dialogs.whenShown(QStringLiteral("KiegyenlitesForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("settlement"));
            static_cast<TKiegyenlitesForm&>(d).KiegyenlitEgyosszegben->click();
        });
        dialogs.allow(QStringLiteral("MSG_SIKERES_KIEGYENLITES"), mrOk);
        guarded(QStringLiteral("settlement"), [list] { list->Kiegyenlites->trigger(); });
        walk->readMessages(dialogs, QStringLiteral("settlement"));
        walk->look(&form(), QStringLiteral("settlement"));
        // An invoice without any payment may hold null in kiegyenlitve. Without coalesce the
        // difference would be null too and convert to 0, and an unpaid invoice would pass as
        // settled; with it, such an invoice leaves 38100.
        const double left =
            companyScalar(
                QStringLiteral("SELECT brutto - coalesce(kiegyenlitve, 0) FROM kimeno WHERE szamlaszam = ?"),
                {m_invoice})
                .toDouble();
        if (left != 0)
            walk->finding(QStringLiteral("settlement"),
                          QStringLiteral("%1 remains after the settlement").arg(left));
    }

    // The invoice cancelled by its storno invoice: the storno negative, the goods back in stock.
    void storno() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        TSzamlalekerdform* list = invoiceListOn(dialogs, QStringLiteral("storno"));
        if (!list)
            return;
        // The button ends the window itself, so the handler passes on the result the window
        // already has instead of choosing one.
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("storno"));
            static_cast<TSzamlaStornozas&>(d).Button1->click();
            return d.result();
        });
        // The offer to print the storno is declined, so it stays an unprinted invoice. The posting
        // wizard later has to be told to take such invoices too.
        dialogs.allow(QStringLiteral("MSG_STORNOT_NYOMTAT"), mrNo);
        guarded(QStringLiteral("storno"), [list] { list->Storno->trigger(); });
        walk->readMessages(dialogs, QStringLiteral("storno"));
        walk->look(&form(), QStringLiteral("storno"));
        // The cancelled invoice's own row names its storno. If none was made this is empty, the
        // gross below reads as 0, and both halves of the check report it.
        const QString storno =
            companyScalar(QStringLiteral("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?"), {m_invoice})
                .toString();
        const double gross =
            companyScalar(QStringLiteral("SELECT brutto FROM kimeno WHERE szamlaszam = ?"), {storno})
                .toDouble();
        walk->note(QStringLiteral("storno %1, gross %2").arg(storno).arg(gross));
        // The storno must be the exact opposite of the invoice: 30000 net and 8100 tax, 38100 in
        // all, with a minus sign.
        if (storno.isEmpty() || gross != -38100)
            walk->finding(QStringLiteral("storno"),
                          QStringLiteral("the storno \"%1\" has the gross %2").arg(storno).arg(gross));
        // The 3 pieces sold come back, so 7 becomes 10 again.
        expectStock(QStringLiteral("storno"), 10);
    }

    // Opens four lists in turn, each under a step name of its own, so that a finding tells which
    // list it belongs to. The returned windows are not needed, as nothing more is done in them.
    void invoiceList() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        openList(dialogs, "SzamlalekerdMeghiv", QStringLiteral("invoicelist"));
        openList(dialogs, "UgyfelMeghiv", QStringLiteral("customerlist"));
        openList(dialogs, "AruMeghiv", QStringLiteral("productlist"));
        openList(dialogs, "BizonylatUtoMeghiv", QStringLiteral("stocklist"));
    }

    void eventLog() {
        QAction* action = form().Action(QStringLiteral("NaplozasAblakAction"));
        if (!action || !action->isEnabled()) {
            walk->finding(QStringLiteral("eventlog"), QStringLiteral("the event log cannot be opened: ") +
                                                          (action ? action->toolTip() : QString()));
            return;
        }
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // One trigger opens two windows in a row: the filter, which is accepted, and then the log
        // itself, which is only looked at and cancelled. Both are scripted in advance for that
        // reason.
        dialogs.onWindow(QStringLiteral("TNaploSzuresForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("eventlog"));
            return int(mrOk);
        });
        dialogs.onWindow(QStringLiteral("TNaplozasForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("eventlog"));
            return int(mrCancel);
        });
        guarded(QStringLiteral("eventlog"),
                [this] { form().Trigger(QStringLiteral("NaplozasAblakAction")); });
        walk->readMessages(dialogs, QStringLiteral("eventlog"));
    }

    // The product list's stock movement on the day's product: the stock document opens on it.
    void productListMovement() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        const QString step = QStringLiteral("productmovement");
        // The cast gives null both when no list opened and when a window of another class did, so
        // the single check below covers the two.
        auto* list = dynamic_cast<products::TAruForm*>(openList(dialogs, "AruMeghiv", step));
        QVERIFY(list);
        // Closed as its user closes it, with Mégse: the main window takes commands again.
        dialogs.onWindow(QStringLiteral("keszletkonyvelesform"), [this, step](QDialog& d) {
            walk->look(&d, step);
            click(&d, "MegsemBtn");
            return int(mrCancel);
        });
        // The movement is made for the row the list stands on, so the action is triggered only
        // once the day's product has been found.
        if (list->AruLekQuery->locate(QStringLiteral("Kod"), {m_product}))
            guarded(step, [list] { list->ActKivet->trigger(); });
        else
            walk->finding(step, QStringLiteral("the product list does not show the day's product"));
        walk->readMessages(dialogs, step);
    }

    // The customer's documents on the CRM data sheet: the invoice of the day and its settlement.
    void customerDocuments() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        Tcrm_ugyfelszerk sheet;
        // Set before the sheet is shown, so that the sheet knows its customer by the time its
        // pages are filled.
        sheet.CustomerCode = m_customer;
        guarded(QStringLiteral("crmdocuments"), [&] {
            sheet.show();
            sheet.PageCtrl->setCurrentWidget(sheet.TSEsemenyekTS);
            walk->look(&sheet, QStringLiteral("crmdocuments"));
        });
        walk->note(QStringLiteral("documents of the customer: %1")
                       .arg(TCRM_CEGESDM::Instance().MemoEsemenyek.recordCount()));
        // The rows are read from the shared CRM module, so crm must be alive here. Only an empty
        // list is a finding; the number itself is just noted.
        if (TCRM_CEGESDM::Instance().MemoEsemenyek.recordCount() == 0)
            walk->finding(QStringLiteral("crmdocuments"), QStringLiteral("the day's invoice is not listed"));
        walk->readMessages(dialogs, QStringLiteral("crmdocuments"));
        sheet.hide();
    }

    // The day's invoices posted to the ledger through the wizard, page by page: the filter on, the
    // unprinted invoices taken too, the package into the walk's folder.
    void ledgerPosting() {
        const QString step = QStringLiteral("ledgerposting");
        QAction* action = form().Action(QStringLiteral("ActFeladas"));
        if (!action || !action->isEnabled()) {
            walk->finding(step, QStringLiteral("the posting cannot be started: ") +
                                    (action ? action->toolTip() : QString()));
            return;
        }
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.allow(QStringLiteral("MSG_LP_SIKERES"), mrOk);
        // Steps through the wizard with five clicks on Next and a final Cancel, picturing it
        // before each click. Controls found by name are set only if they are there, so a missing
        // one is skipped and shows up later in the counts.
        dialogs.whenShown(QStringLiteral("WizardFrm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            click(&d, "NextBtn");
            walk->look(&d, step);
            click(&d, "NextBtn");
            if (auto* filter = child<QCheckBox>(&d, "cbSzuro"))
                filter->setChecked(true);
            // The storno was never printed, and without a test queue neither was the invoice. With
            // this box left on they could be skipped, and the posting would not reach the 2
            // invoices expected below.
            if (auto* skip = child<QCheckBox>(&d, "cbGepiSkip"))
                skip->setChecked(false);
            walk->look(&d, step);
            click(&d, "NextBtn");
            if (auto* folder = child<QLineEdit>(&d, "UtvonalEdit"))
                folder->setText(QDir::toNativeSeparators(walk->folder()));
            if (auto* remark = child<QLineEdit>(&d, "edMegjegyzes"))
                remark->setText(QStringLiteral("Első nap"));
            walk->look(&d, step);
            click(&d, "NextBtn");
            walk->look(&d, step);
            click(&d, "NextBtn");
            walk->look(&d, step);
            // Cancel only closes the wizard on its last page. The posting has to be done by then,
            // and the count from the database after the call is what proves it.
            click(&d, "CancelBtn");
        });
        guarded(step, [this, step] {
            // The outcome is checked as well, because a refused action opens no wizard, and its
            // scripted handler would then simply never run.
            if (form().Trigger(QStringLiteral("ActFeladas")) != ActionOutcome::Done)
                walk->finding(step, QStringLiteral("the main window refused the posting"));
        });
        walk->readMessages(dialogs, step);
        // The whole table is counted, which is right only because nothing was posted earlier in
        // this office. One invoice and one storno make 2.
        const int posted = companyScalar(QStringLiteral("SELECT count(*) FROM feladva2")).toInt();
        walk->note(QStringLiteral("%1: %2 invoices posted").arg(step).arg(posted));
        if (posted != 2)
            walk->finding(step,
                          QStringLiteral("%1 invoices posted, not the invoice and its storno").arg(posted));
        viewPostedItems(step);
    }

    // The program ends and starts again: the list opens with the columns it was left with.
    void restart() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The CRM module is released before Stop(), since it works on the data module that ends
        // with the program. start() makes a new one on the new data module.
        crm.reset();
        fx->Stop();
        start(dialogs);
        showMainWindow(dialogs, QStringLiteral("restart"));
        if (QWidget* list = openList(dialogs, "SzamlalekerdMeghiv", QStringLiteral("restart"))) {
            auto* grid = list->findChild<DataGrid*>(QStringLiteral("wwDBGrid1"));
            QVERIFY(grid);
            walk->note(
                QStringLiteral("invoice list columns after a restart: %1").arg(grid->columns().size()));
            // A lower limit and not an exact count, so columns may be added to the list without
            // touching this check.
            QVERIFY(grid->columns().size() >= 12);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The posting was made before the restart, so the viewer has to find the same 2 invoices
        // again from what was stored.
        viewPostedItems(QStringLiteral("restart"));
    }
    // The day's invoice in its view, opened from the list twice: a group chosen turns the cancel
    // button into Bezárás, a department into Kilép; the department and job lists open with their rows.
    void invoiceView() {
        const QString step = QStringLiteral("invoiceview");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The helper reads back one value, so the insert returns a 1 for it. If the row already
        // exists nothing is inserted or returned, and the result is ignored either way. The codes
        // 7 and 9 are looked up again in the view's boxes.
        companyScalar(QStringLiteral("INSERT INTO reszleg (reszkod, resznev) VALUES (7, 'Szerviz') "
                                     "ON CONFLICT DO NOTHING RETURNING 1"));
        companyScalar(QStringLiteral("INSERT INTO munkaszam (munkod, munmegnev) VALUES (8, 'Felújítás') "
                                     "ON CONFLICT DO NOTHING RETURNING 1"));
        companyScalar(
            QStringLiteral("INSERT INTO kszcsop (csoport, kod, megnevezes) VALUES (1, 9, 'Szerviz') "
                           "ON CONFLICT DO NOTHING RETURNING 1"));
        // Opened after the rows were inserted, so that the view's department, job and group boxes
        // can offer them.
        TSzamlalekerdform* list = invoiceListOn(dialogs, step);
        if (!list)
            return;
        dialogs.allow(QStringLiteral("MSG_MENTI_A_VALTOZASOKAT"), mrYes);
        dialogs.onWindow(QStringLiteral("SzamlakivetitForm"), [this, step, list, &dialogs](QDialog& d) {
            TSzamlakivetitForm& view = *list->Kivetit;
            walk->look(&d, step);
            walk->note(QStringLiteral("%1: cancel reads \"%2\"").arg(step, view.BitBtn3->text()));
            // Each box is opened for its picture and closed again before the next, so that one
            // popup does not cover the other or take the keys sent later.
            for (QComboBox* box : {view.cbReszlegszam, view.cbMunkaszam}) {
                box->showPopup();
                walk->look(&d, step);
                walk->note(
                    QStringLiteral("%1: %2 offers %3 rows").arg(step, box->objectName()).arg(box->count()));
                box->hidePopup();
            }
            if (const int other = view.szlacsopcombo->findData(9); other >= 0) {
                view.szlacsopcombo->setCurrentIndex(other);
                // Setting the index by code does not count as the user's choice, so Return is
                // pressed in the box to make the view act on the new group.
                QTest::keyClick(view.szlacsopcombo, Qt::Key_Return);
                // Read while the view is still open, because the change of group may have asked
                // its question already. What comes on closing is read after the call.
                walk->readMessages(dialogs, step);
                walk->look(&d, step);
                walk->note(QStringLiteral("%1: after the group cancel reads \"%2\"")
                               .arg(step, view.BitBtn3->text()));
            }
            // The last change before the window is accepted. The button's new caption is read from
            // list->Kivetit after the call, since the form outlives its being shown.
            view.cbReszlegszam->setCurrentIndex(view.cbReszlegszam->findData(7));
            return int(QDialog::Accepted);
        });
        guarded(step, [list] { list->SzamlaMegtekintes->trigger(); });
        walk->readMessages(dialogs, step);
        walk->note(QStringLiteral("%1: cancel reads \"%2\" after the department")
                       .arg(step, list->Kivetit->BitBtn3->text()));
        // Scripted again for the second opening, which is only pictured and then rejected, so this
        // round changes nothing on the invoice.
        dialogs.onWindow(QStringLiteral("SzamlakivetitForm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            return int(QDialog::Rejected);
        });
        guarded(step, [list] { list->SzamlaMegtekintes->trigger(); });
        walk->readMessages(dialogs, step);
        walk->look(&form(), step);
    }

    // A second invoice with a line discount, to a customer saved while the editor is open, and a
    // further discount in its confirmation.
    void discountedInvoice() {
        const QString step = QStringLiteral("discountinvoice");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(step, [&] { form().Trigger(QStringLiteral("Szamlameghiv")); });
        auto* editor = shownWindow<TSzamlaKeszitesForm>();
        QVERIFY(editor);
        walk->look(editor, step);
        // The customer is created while the invoice editor is already open, so the lookup below
        // also shows whether the open editor can find a customer it did not know when it started.
        TUgyfelSzerkesztesForm customerEditor;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [this, step, &customerEditor](QDialog& d) {
            walk->look(&d, step);
            customerEditor.wwDBEdit1->setText(QStringLiteral("V-2"));
            customerEditor.wwDBEdit5->setText(QStringLiteral("Második Vevő Bt."));
            customerEditor.wwDBEdit2->setText(QStringLiteral("9021"));
            customerEditor.wwDBEdit3->setText(QStringLiteral("Győr"));
            customerEditor.wwDBEdit4->setText(QStringLiteral("Baross út 2."));
            customerEditor.OKBtn->click();
        });
        guarded(step, [&customerEditor] { customerEditor.Run(); });
        walk->readMessages(dialogs, step);
        const int second =
            companyScalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Második Vevő Bt.'")).toInt();
        // Only a finding, since the walk can go on; the choice below then looks for a code that
        // does not exist, and the finding explains what follows.
        if (second <= 0)
            walk->finding(step, QStringLiteral("the second customer was not saved"));
        choose(dialogs, *walk, step, QStringLiteral("kod"), second);
        editor->VevoComboButtonClick();
        walk->readMessages(dialogs, step);
        choose(dialogs, *walk, step, QStringLiteral("kod"), m_product);
        editor->TermekComboButtonClick();
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("2"));
        editor->MennyisegEdit->Leave();
        // The discount is entered after the quantity, so that the line it applies to already has
        // its amount. The text under it is only noted, not compared with a figure.
        editor->SorengedmenyEdit->Enter();
        editor->SorengedmenyEdit->setText(QStringLiteral("10"));
        editor->SorengedmenyEdit->Leave();
        walk->look(editor, step);
        walk->note(
            QStringLiteral("%1: under the discount: %2").arg(step, editor->KedvezmenyesSorLabel->text()));
        // This confirmation and the next one both open inside OKBtnClick(), so both are scripted
        // before it, as is the question about the amount in words.
        dialogs.whenShown(QStringLiteral("OsszesitettEngedmenyKonfirmForm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            click(&d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this, step](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            walk->look(&d, step);
            confirm.DBEdit1->setFocus();
            confirm.DBEdit1->setText(QStringLiteral("5"));
            // Text set by code does not emit editingFinished, so the signal is sent by hand. It
            // must come before OK, so that the total with the further discount is the one
            // confirmed.
            emit confirm.DBEdit1->editingFinished();
            walk->look(&d, step);
            // Neither printed nor saved as a PDF, so no file name has to be scripted here and the
            // first invoice's szamla.pdf stays as it was.
            confirm.CheckBox1->setChecked(false);
            confirm.CheckBox3->setChecked(false);
            confirm.OKBtn->click();
        });
        // The further discount changes the total: its words on the invoice are written anew.
        dialogs.allow(QStringLiteral("MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT"), mrYes);
        guarded(step, [&] { editor->OKBtnClick(); });
        walk->readMessages(dialogs, step);
        walk->look(editor, step);
        dialogs.allow(QStringLiteral("MSG_SZAMLA_ABLAK_BEZARAS"), mrYes);
        editor->close();
        walk->readMessages(dialogs, step);
    }

    // The settings window, every page of its tree, closed and opened again.
    void settingsWindow() {
        const QString step = QStringLiteral("settings");
        // The first round goes through the whole tree. The second shows that the window can be
        // opened again after closing, and stops at the first item.
        for (int round = 0; round < 2; ++round) {
            ScriptedDialogs dialogs;
            walk->resetMessages();
            dialogs.onWindow(kSettingsWindowName, [this, step, round](QDialog& d) {
                auto& settings = static_cast<TBeallitform&>(d);
                d.show();
                QTreeWidgetItemIterator it(settings.fcTreeView1);
                for (; *it; ++it) {
                    settings.fcTreeView1->setCurrentItem(*it);
                    // Lets the chosen page be laid out and painted before it is pictured; without
                    // it the picture could still show the page before.
                    QCoreApplication::processEvents();
                    // Round 0 pictures every item, and round 1 its single item only if that has no
                    // children. The round is part of the step name, so the pictures read
                    // settings-0 and settings-1.
                    if (round == 0 || (*it)->childCount() == 0)
                        walk->look(&d, step + QStringLiteral("-") + QString::number(round));
                    if (round == 1)
                        break;
                }
                // Always rejected, so going through the pages does not store any setting.
                return int(QDialog::Rejected);
            });
            guarded(step, [this] { form().Trigger(QStringLiteral("ActBeallitasok")); });
            walk->readMessages(dialogs, step);
        }
    }

    // The language switched while the program runs, as the settings window switches it: the product
    // list open in its tab and opened again speaks it.
    void productListAfterLanguageSwitch() {
        const QString step = QStringLiteral("languageswitch");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // A walk in LAN1 switches to LAN2, and a walk in LAN2 or LAN3 switches to LAN1, so the
        // language really changes in every case.
        const QString other =
            walkLanguage() == QLatin1String("LAN1") ? QStringLiteral("LAN2") : QStringLiteral("LAN1");
        // The walk's own language comes last, so the program is back in it for the slot that
        // follows.
        for (const QString& language : {other, walkLanguage()}) {
            // ApplyLanguage() takes no argument, so the new language has to be in the stored
            // settings before it is called.
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                                language);
            form().ApplyLanguage();
            openList(dialogs, "AruMeghiv", step + QStringLiteral("-") + language);
        }
    }

    // A stock receipt's product chosen with its button from the lookup browser, the window closed
    // and opened again.
    void stockDocumentProductButton() {
        const QString step = QStringLiteral("stockproduct");
        // Each round has its own dialog script, so a choice left unused in the first cannot answer
        // for the second.
        for (int round = 0; round < 2; ++round) {
            ScriptedDialogs dialogs;
            walk->resetMessages();
            guarded(step, [&] { form().Trigger(QStringLiteral("BevetMeghiv")); });
            auto* editor = shownWindow<Tkeszletkonyvelesform>();
            QVERIFY(editor);
            walk->look(editor, step);
            // The lookup browser opens inside the button's handler, so the product it should
            // choose is scripted first.
            choose(dialogs, *walk, step, QStringLiteral("kod"), m_product);
            guarded(step, [editor] { editor->ComboTermekButtonClick(0); });
            walk->readMessages(dialogs, step);
            walk->look(editor, step);
            // Here the window is left with a chosen product that was not booked, so it may ask
            // before closing, unlike in stockReceipt(), where the document had been booked.
            // Nothing is booked, so the stock stays as it was.
            dialogs.allow(QStringLiteral("MSG_KESZLETKONYVELES_ABLAK_BEZARAS"), mrYes);
            editor->MegsemBtn->click();
            walk->readMessages(dialogs, step);
        }
    }
};

// The walk's own entry: the test environment as the tests have it, but on the virtual display when one
// is given, so that the pictures show real windows.
int main(int argc, char* argv[]) {
    // Must run before the QApplication exists, and before the platform is set below, so that a
    // display named by the environment has the last word over what the test environment prepared.
    TestEnv::PrepareProcess();
    // Qt reads the platform's name while QApplication is constructed, so setting it later would
    // have no effect. Without a display the environment's own choice stays.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkFirstDay>(QStringLiteral("WalkFirstDay"), argc, argv);
}

#include "walk_firstday.moc"
