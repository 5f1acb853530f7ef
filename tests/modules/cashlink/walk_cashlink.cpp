// SPDX-License-Identifier: LicenseRef-Corvantis
// The petty-cash link walked as a new office meets it in the running program, against a petty-cash
// installation on the walk's server as the petty-cash program leaves it (its login and shared password
// on this workstation, its system schema listing the office's year, and a cash book with an opening
// balance and two rows of its own): the payment mode of part payments added in the settings window, the
// link window (the petty-cash login, the company, year and cash desk, the payment modes, the immediate
// voucher), an invoice paid in two parts from the settlement window, each part recorded in the cash book
// and its voucher printed, a part the petty cash refuses, and what the petty-cash side then holds: its
// rows, balance, event log and the vouchers' texts. Every window met is pictured and read: a text that
// is a message key or the server's own words, and a text its window cuts, is a finding; so is every
// message that is not a sentence. Run under a virtual display (tools/walk/walk.sh cashlink):
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "PdfTools.h"
#include "PettyCashInstallation.h"
#include "WalkSupport.h"
#include "common/SettingsStore.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/settlement/TKiegyenlitesForm.h"
#include "invoicelists/settlement/TReszKiegyenlitesForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/Registry.h"
#include "printing/schemes/PrinterSchemes.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "settings/codelists/TIrszamEditForm.h"
#include "settings/codelists/TSTorzs.h"
#include "settings/company/TSHaziKapcsolat.h"
#include "settings/frame/TBeallitform.h"
#include "settings/pettycash/TKapcsolatForm.h"
#include "shell/program/ProgramWindows.h"
#include "support/CupsTestQueue.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>

using namespace cv;
using namespace cv::test;

namespace {

const QString kCompany = QStringLiteral("Első Nap Kft");
// The payment mode whose part payments go to the petty cash.
const int kPartMode = 5;

} // namespace

class WalkCashlink : public QObject, public WalkRun {
    Q_OBJECT
    std::unique_ptr<CupsTestQueue> printer;
    std::unique_ptr<CupsTestQueue> matrix; // the cash desk's dot-matrix printer
    int m_matrixSeen = 0;
    std::unique_ptr<DbConnection> pettyCash;
    QString m_schema;
    QString m_invoice;
    int m_customer = 0;
    int m_product = 0;
    int m_jobsSeen = 0;

    QVariant pettyCashScalar(const QString& sql, const QVariantList& params = {}) {
        try {
            return pettyCash->scalar(sql, params);
        } catch (const std::exception& e) {
            walk->finding(QStringLiteral("pettycash"), QString::fromUtf8(e.what()));
            return {};
        }
    }
    int cashRows() { return pettyCashScalar(QStringLiteral("SELECT count(*) FROM penztar")).toInt(); }

    // The settings window on one page; the work runs while it is shown, then it closes with OK.
    void onSettingsPage(const QString& page, const QString& step,
                        const std::function<void(TBeallitform&)>& work, ScriptedDialogs& dialogs) {
        dialogs.whenShown(QStringLiteral("Beallitform"), [this, page, step, work](QDialog& d) {
            auto& settings = static_cast<TBeallitform&>(d);
            if (!settings.SelectPage(page)) {
                walk->finding(step, QStringLiteral("the settings window has no page %1").arg(page));
                settings.Button2->click();
                return;
            }
            walk->look(&d, step);
            work(settings);
            settings.Button1->click();
        });
        guarded(step, [this] { form().Trigger(QStringLiteral("ActBeallitasok")); });
        walk->readMessages(dialogs, step);
    }

    // A part of the invoice paid today from the settlement window; refused: the petty cash answers
    // with a warning.
    void payPart(const QString& step, const QString& amount, bool refused = false) {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        auto* list = qobject_cast<TSzamlalekerdform*>(openList(dialogs, "SzamlalekerdMeghiv", step));
        if (!list || !list->LocateInvoice(m_invoice)) {
            walk->finding(step, QStringLiteral("the invoice list does not show %1").arg(m_invoice));
            return;
        }
        dialogs.whenShown(QStringLiteral("ReszKiegyenlitesForm"), [this, step, amount](QDialog& d) {
            auto& part = static_cast<TReszKiegyenlitesForm&>(d);
            part.OsszegEdit->setFocus();
            part.OsszegEdit->selectAll();
            TypeText(part.OsszegEdit, amount);
            walk->look(&d, step);
            part.OKBtn->click();
        });
        dialogs.whenShown(QStringLiteral("KiegyenlitesForm"), [this, step](QDialog& d) {
            auto& settlement = static_cast<TKiegyenlitesForm&>(d);
            walk->look(&d, step);
            settlement.PluszPenz->click();
            walk->look(&d, step);
            settlement.Megsem->click();
        });
        dialogs.allow(QStringLiteral("MSG_SIKERES_KIEGYENLITES"), mrOk);
        if (refused)
            dialogs.expect(DialogKind::Warning, QString());
        guarded(step, [list] { list->Kiegyenlites->trigger(); });
        walk->readMessages(dialogs, step);
    }

    // The vouchers printed since the last look, as the office's printer received them.
    QStringList newVouchers(const QString& step) {
        QStringList texts;
        if (!printer)
            return texts;
        const QList<QByteArray> jobs = printer->CompletedJobs();
        for (qsizetype i = m_jobsSeen; i < jobs.size(); ++i) {
            const QString file = walk->folder() + QStringLiteral("/%1-bizonylat%2.pdf").arg(step).arg(i + 1);
            QFile job(file);
            if (job.open(QIODevice::WriteOnly | QIODevice::Truncate))
                job.write(jobs[i]);
            job.close();
            const QString text = PdfText(file);
            walk->note(QStringLiteral("%1: voucher %2:\n%3").arg(step).arg(i + 1).arg(text));
            texts << text;
        }
        m_jobsSeen = int(jobs.size());
        return texts;
    }
    // The text vouchers the dot-matrix printer received since the last look, read in its code page
    // (852) with the printer's control sequences left out.
    QStringList newTextVouchers(const QString& step) {
        QStringList texts;
        if (!matrix)
            return texts;
        const QList<QByteArray> jobs = matrix->CompletedJobs();
        QStringDecoder codePage("IBM852");
        for (qsizetype i = m_matrixSeen; i < jobs.size(); ++i) {
            QByteArray printable;
            for (qsizetype b = 0; b < jobs[i].size(); ++b) {
                const char c = jobs[i][b];
                if (c == 0x1b) { // a control sequence: ESC and its letter (and one parameter byte)
                    b += 2;
                    continue;
                }
                if (uchar(c) >= 0x20 || c == '\n')
                    printable += c;
            }
            const QString text =
                codePage.isValid() ? codePage.decode(printable) : QString::fromLatin1(printable);
            walk->note(QStringLiteral("%1: text voucher %2:\n%3").arg(step).arg(i + 1).arg(text));
            texts << text;
        }
        m_matrixSeen = int(jobs.size());
        return texts;
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        walk = std::make_unique<Walk>();
        if (qEnvironmentVariableIsSet("CUPS_SERVER")) {
            printer =
                std::make_unique<CupsTestQueue>(QStringLiteral("walk_penztar"), CupsTestQueue::Kind::Pdf);
            printer->MakeDefault();
            matrix = std::make_unique<CupsTestQueue>(QStringLiteral("walk_penztargep"));
        }
        fx = std::make_unique<StartupFixture>();
        // The petty-cash program installed on the same server and workstation: its login with the
        // shared password it keeps on the workstation, the office's year with one cash desk, an opening
        // balance of 50 000 and a receipt and a payment of its own.
        const int year = QDate::currentDate().year();
        m_schema = QStringLiteral("pettix32_elsonap_%1").arg(year);
        PettyCashInstallation::Prepare();
        PettyCashInstallation::CreateCompanyYear(m_schema, false);
        PettyCashInstallation::ListYear(kCompany, year, m_schema);
        pettyCash = std::make_unique<DbConnection>(QStringLiteral("walk_pettycash"));
        pettyCash->setParams({TestEnv::Instance().ServerName(), m_schema, TestEnv::Superuser(), QString(),
                              QStringLiteral("walk")});
        pettyCash->open();
        PettyCashInstallation::FillCashDesk(*pettyCash);
        pettyCash->exec(QStringLiteral(
            "INSERT INTO nyito_egyenleg (valuta, penztar, egyenleg) VALUES (1, 1, 50000);"
            "INSERT INTO penztar (penztarkod, sorszam, penztarbizonylat, bizonylatno, datum, bevetel, "
            "kiadas, "
            "egyenleg, nev, szoveg1, jogcim1, osszeg1, valutakod, valutaazonosito, rontott) VALUES "
            "(1, 1, 'BP000001', 1, current_date - 2, 12000, 0, 62000, 'Kiss Anna', 'Visszafizetett előleg', "
            "'Előleg', 12000, 1, 'HUF', 0), "
            "(1, 1, 'KP000001', 2, current_date - 1, 0, 4500, 57500, 'Posta', 'Bélyeg', 'Postaköltség', "
            "4500, "
            "1, 'HUF', 0)"));
        Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Pettix32"),
                        QStringLiteral("Üresjelszó"), PettyCashInstallation::Password());
    }
    void cleanupTestCase() {
        pettyCash.reset();
        fx.reset();
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
    }

    void firstRun() {
        ScriptedDialogs dialogs;
        WalkFirstRun(*fx, *walk, dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        showMainWindow(dialogs, QStringLiteral("start"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!form().CashlinkModule())
            walk->finding(QStringLiteral("start"), QStringLiteral("the petty-cash link module was not made"));
        // The workstation posts part payments to the petty cash; the petty-cash program prints its
        // vouchers on the office's printer.
        WriteRegistryString(QString(), QStringLiteral("Vexa"), QStringLiteral("1"), Hive::LocalMachine);
        TNyomtatoSema scheme;
        scheme.Neve = QStringLiteral("Pénztár");
        scheme.Grafikus = true;
        scheme.PrinterName = printer ? printer->PrinterName() : QString();
        StorePrinterScheme(QStringLiteral("Pettix32"), scheme, QString());
        WriteDocumentPrinterScheme(QStringLiteral("Pettix32"), SchemeKind::HaziBizonylat, scheme.Neve);
    }

    // The payment mode of part payments, added to the payment modes of the settings window.
    void paymentMode() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("IrszamEditForm"), [this](QDialog& d) {
            auto& edit = static_cast<TIrszamEditForm&>(d);
            if (edit.edtKod->isVisible() && edit.edtKod->isEnabled())
                TypeText(edit.edtKod, QString::number(kPartMode));
            TypeText(edit.edtMegnevezes, QStringLiteral("Részkiegy."));
            if (edit.edtEsed)
                TypeText(edit.edtEsed, QStringLiteral("8"));
            walk->look(&d, QStringLiteral("paymentmode"));
            edit.btnOK->click();
        });
        onSettingsPage(
            QStringLiteral("FIZMODHELY"), QStringLiteral("paymentmode"),
            [this](TBeallitform& settings) {
                settings.pgTorzs->fcShapeBtn4->click();
                walk->look(&settings, QStringLiteral("paymentmode"));
            },
            dialogs);
        const QString mode =
            companyScalar(QStringLiteral("SELECT szoveg1 FROM fizmod WHERE kod = ?"), {kPartMode})
                .toString()
                .trimmed();
        walk->note(QStringLiteral("paymentmode: %1 is \"%2\"").arg(kPartMode).arg(mode));
        if (mode != QStringLiteral("Részkiegy."))
            walk->finding(QStringLiteral("paymentmode"),
                          QStringLiteral("the payment mode %1 is \"%2\"").arg(kPartMode).arg(mode));
    }

    // The link window from the settings window's petty-cash page: logged in to the petty-cash side
    // with its shared password, it lists the office's company, year and cash desk.
    void link() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("KapcsolatForm"), [this](QDialog& d) {
            auto& link = static_cast<TKapcsolatForm&>(d);
            walk->look(&d, QStringLiteral("link"));
            if (!link.KapcsolatCb->isChecked())
                link.KapcsolatCb->click();
            const auto choose = [this](QComboBox* combo, const QString& text) {
                const int i = combo->findText(text);
                if (i < 0) {
                    walk->finding(QStringLiteral("link"),
                                  QStringLiteral("%1 does not list \"%2\"").arg(combo->objectName(), text));
                    return;
                }
                combo->setCurrentIndex(i);
                emit combo->activated(i);
            };
            choose(link.CegnevCombo, kCompany);
            link.CegnevComboExit();
            choose(link.EvCombo, QString::number(QDate::currentDate().year()));
            link.EvComboExit();
            choose(link.PenztarCombo, QStringLiteral("Főpénztár"));
            for (int i = 0; i < link.KimenoFizmodLista->count(); ++i) {
                QListWidgetItem* item = link.KimenoFizmodLista->item(i);
                if (item->text().trimmed() == QStringLiteral("Részkiegy."))
                    item->setCheckState(Qt::Checked);
            }
            if (!link.AzonnaliNyomtatas->isChecked())
                link.AzonnaliNyomtatas->click();
            walk->look(&d, QStringLiteral("link"));
            link.OKButton->click();
            if (link.isVisible()) {
                walk->finding(QStringLiteral("link"),
                              QStringLiteral("OK did not close the link window: ") + link.lblUzenet->text());
                link.CancelButton->click();
            }
        });
        onSettingsPage(
            QStringLiteral("HAZIKAPCSOLATHELY"), QStringLiteral("link"),
            [this](TBeallitform& settings) {
                settings.pgHaziKapcsolat->btnHaziKapcsolat->click();
                walk->look(&settings, QStringLiteral("link"));
            },
            dialogs);
        const QString stored =
            companyScalar(
                QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'HáziKapcsolat(Cég DB neve)'"))
                .toString();
        if (stored != m_schema)
            walk->finding(QStringLiteral("link"),
                          QStringLiteral("the link names the petty-cash schema \"%1\"").arg(stored));
        if (companyScalar(QStringLiteral("SELECT haziki FROM fizmod WHERE kod = ?"), {kPartMode}).toInt() !=
            1)
            walk->finding(QStringLiteral("link"),
                          QStringLiteral("part payments of outgoing invoices are not posted"));
    }

    // A service to invoice, and the customer the office already knows.
    void productAndCustomer() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [this](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            TypeText(editor.MegnevezesEdit, QStringLiteral("Helyszíni felmérés"));
            TypeText(editor.ArukodEdit, QStringLiteral("S001"));
            editor.rbSzolgaltatas->click();
            editor.ShowPage(1); // the prices
            editor.NettoEdit[0]->setFocus();
            editor.NettoEdit[0]->setText(QStringLiteral("10000"));
            editor.NettoEdit[0]->leave();
            walk->look(&d, QStringLiteral("product"));
            editor.OKBtn->click();
        });
        guarded(QStringLiteral("product"), [&] { form().Trigger(QStringLiteral("ActUjtermek")); });
        walk->readMessages(dialogs, QStringLiteral("product"));
        m_product = companyScalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = 'S001'")).toInt();
        QVERIFY(m_product > 0);
        DbConnection& db = fx->dm->ADOConnection1;
        m_customer = db.scalar(QStringLiteral("INSERT INTO ugyfel1 (nev, irszam, varos, utca) VALUES "
                                              "('O''Brien és Társa Bt.', '1111', 'Budapest', 'Fő utca 1.') "
                                              "RETURNING kod"))
                         .toInt();
        db.exec(QStringLiteral("INSERT INTO ugyfel2 (kod, arszazalek) VALUES (?, 100)"), {m_customer});
    }

    // The invoice of the service, to be paid in parts.
    void invoice() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(QStringLiteral("invoice"), [&] { form().Trigger(QStringLiteral("Szamlameghiv")); });
        TSzamlaKeszitesForm* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TSzamlaKeszitesForm*>(w); e && e->isVisible())
                editor = e;
        QVERIFY(editor);
        choose(dialogs, *walk, QStringLiteral("invoice"), QStringLiteral("kod"), m_customer);
        editor->VevoComboButtonClick();
        const int mode = editor->FizmodCombo->findData(kPartMode);
        if (mode < 0) {
            walk->finding(QStringLiteral("invoice"),
                          QStringLiteral("the invoice does not offer \"Részkiegy.\""));
            return;
        }
        editor->FizmodCombo->setCurrentIndex(mode);
        emit editor->FizmodCombo->activated(mode);
        choose(dialogs, *walk, QStringLiteral("invoice"), QStringLiteral("kod"), m_product);
        editor->TermekComboButtonClick();
        editor->MennyisegEdit->Enter();
        editor->MennyisegEdit->setText(QStringLiteral("1"));
        editor->MennyisegEdit->Leave();
        walk->look(editor, QStringLiteral("invoice"));
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this](QDialog& d) {
            auto& confirm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            confirm.CheckBox1->setChecked(false);
            confirm.CheckBox3->setChecked(false);
            walk->look(&d, QStringLiteral("invoice"));
            confirm.OKBtn->click();
        });
        guarded(QStringLiteral("invoice"), [&] { editor->OKBtnClick(); });
        walk->readMessages(dialogs, QStringLiteral("invoice"));
        m_invoice =
            companyScalar(QStringLiteral("SELECT szamlaszam FROM kimeno ORDER BY kelt DESC, szamlaszam "
                                         "DESC LIMIT 1"))
                .toString();
        walk->note(QStringLiteral("invoice %1, gross %2")
                       .arg(m_invoice, companyScalar(QStringLiteral("SELECT brutto FROM kimeno WHERE "
                                                                    "szamlaszam = ?"),
                                                     {m_invoice})
                                           .toString()));
        dialogs.allow(QStringLiteral("MSG_SZAMLA_ABLAK_BEZARAS"), mrYes);
        editor->close();
        walk->readMessages(dialogs, QStringLiteral("invoice"));
        QVERIFY(!m_invoice.isEmpty());
    }

    // The first part paid: a receipt in the cash book, its voucher on the office's printer.
    void firstPart() {
        const int before = cashRows();
        payPart(QStringLiteral("part1"), QStringLiteral("5000"));
        if (cashRows() != before + 1)
            walk->finding(QStringLiteral("part1"),
                          QStringLiteral("the part payment reached no cash-book row"));
        const QStringList vouchers = newVouchers(QStringLiteral("part1"));
        if (printer && vouchers.isEmpty())
            walk->finding(QStringLiteral("part1"), QStringLiteral("no voucher was printed"));
    }

    // The link set to a cash desk the petty-cash year does not hold: the petty cash refuses the part
    // with its reason, and the settlement stays.
    void refusedPart() {
        DbConnection& db = fx->dm->ADOConnection1;
        db.exec(QStringLiteral("UPDATE beallit SET ertek = '7' WHERE cim = 'HáziKapcsolat(Cég pénztára)'"));
        const int before = cashRows();
        payPart(QStringLiteral("refused"), QStringLiteral("1000"), true);
        if (cashRows() != before)
            walk->finding(QStringLiteral("refused"), QStringLiteral("a refused part reached the cash book"));
        db.exec(QStringLiteral("UPDATE beallit SET ertek = '1' WHERE cim = 'HáziKapcsolat(Cég pénztára)'"));
        newVouchers(QStringLiteral("refused"));
    }

    // The rest paid on the cash desk's dot-matrix printer (the petty-cash program's scheme switched
    // to text): the invoice settled, a second receipt, its text voucher.
    void lastPart() {
        TNyomtatoSema scheme;
        scheme.Neve = QStringLiteral("Pénztárgép");
        scheme.Grafikus = false;
        scheme.PrinterName = matrix ? matrix->PrinterName() : QString();
        StorePrinterScheme(QStringLiteral("Pettix32"), scheme, QString());
        WriteDocumentPrinterScheme(QStringLiteral("Pettix32"), SchemeKind::HaziBizonylat, scheme.Neve);
        const double left =
            companyScalar(QStringLiteral("SELECT brutto - coalesce(kiegyenlitve, 0) FROM kimeno WHERE "
                                         "szamlaszam = ?"),
                          {m_invoice})
                .toDouble();
        const int before = cashRows();
        payPart(QStringLiteral("part2"), QString::number(left, 'f', 0));
        if (cashRows() != before + 1)
            walk->finding(QStringLiteral("part2"), QStringLiteral("the last part reached no cash-book row"));
        const QStringList vouchers = newTextVouchers(QStringLiteral("part2"));
        if (matrix && vouchers.isEmpty())
            walk->finding(QStringLiteral("part2"), QStringLiteral("no text voucher was printed"));
        // The amount in the print language's notation: its digits with any grouping.
        for (QString text : vouchers)
            if (!text.remove(QRegularExpression(QStringLiteral("[ .,\\x{00A0}]")))
                     .contains(QLatin1String("6700")))
                walk->finding(QStringLiteral("part2"),
                              QStringLiteral("the text voucher does not show 6 700"));
    }

    // What the petty-cash program shows now: its rows with their serials and balance, and its log.
    void pettyCashSide() {
        QSqlQuery q = pettyCash->exec(
            QStringLiteral("SELECT penztarbizonylat, bizonylatno, nev, szoveg1, jogcim1, bizonylatszam1, "
                           "coalesce(bevetel, 0), "
                           "coalesce(kiadas, 0), egyenleg, afakod1 FROM penztar ORDER BY bizonylatno"));
        double balance = 50000;
        int number = 0;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 10; ++i)
                cells << q.value(i).toString();
            walk->note(QStringLiteral("pettycash: row ") + cells.join(QStringLiteral(" | ")));
            balance += q.value(6).toDouble() - q.value(7).toDouble();
            if (q.value(8).toDouble() != balance)
                walk->finding(
                    QStringLiteral("pettycash"),
                    QStringLiteral("%1 shows the balance %2, not %3").arg(cells[0], cells[8]).arg(balance));
            if (q.value(1).toInt() != ++number)
                walk->finding(
                    QStringLiteral("pettycash"),
                    QStringLiteral("%1 has the number %2, not %3").arg(cells[0], cells[1]).arg(number));
        }
        QSqlQuery log = TestEnv::Instance().Admin().exec(
            QStringLiteral("SELECT kod, coalesce(bizonylatszam, ''), coalesce(megjegyzes, '') FROM "
                           "pettix32_rendszer.enaplo ORDER BY id"));
        while (log.next())
            walk->note(QStringLiteral("pettycash: event %1 %2 %3")
                           .arg(log.value(0).toString(), log.value(1).toString(), log.value(2).toString()));
    }

    // The link window opened again shows the link as it was stored.
    void linkAgain() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("KapcsolatForm"), [this](QDialog& d) {
            walk->look(&d, QStringLiteral("linkagain"));
            static_cast<TKapcsolatForm&>(d).CancelButton->click();
        });
        onSettingsPage(
            QStringLiteral("HAZIKAPCSOLATHELY"), QStringLiteral("linkagain"),
            [](TBeallitform& settings) { settings.pgHaziKapcsolat->btnHaziKapcsolat->click(); }, dialogs);
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkCashlink>(QStringLiteral("WalkCashlink"), argc, argv);
}

#include "walk_cashlink.moc"
