// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM inquiries walked as their user walks them: a new inquiry from the ribbon (a customer chosen in
// the browser, the history and links pages, the confirmation), the anonymous customer's inquiry, and a
// stored inquiry opened again from the customer data sheet. Every window met is pictured and read: a text
// that is a message key or the server's own words, and a text its window cuts, is a finding. Run under a
// virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "StartupFixture.h"
#include "common/ActionRegistry.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/TTallozForm.h"
#include "crm/inquiries/Tcrm_megkereseslekerd.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/inquiries/Tcrm_megkeresesszures.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "printing/preview/TSPreviewForm1.h"
#include "shell/TMainFormStartup.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QtTest>

using namespace cv;
using namespace cv::test;

namespace {

// Compares case-sensitively and lets only LAN2 and LAN3 through: unset, empty, "lan2" or "LAN4"
// all give LAN1. Callers can therefore treat whatever is neither LAN2 nor LAN3 as the first
// language.
QString walkLanguage() {
    const QString code = qEnvironmentVariable("CV_WALK_LANGUAGE", QStringLiteral("LAN1"));
    return code == QLatin1String("LAN2") || code == QLatin1String("LAN3") ? code : QStringLiteral("LAN1");
}

} // namespace

// The slots are one scenario, not independent tests: Qt Test runs them in declaration order and
// each builds on what earlier ones left. firstRun prepares the installation, the customer and the
// main window; newInquiry stores the inquiry that storedInquiry reopens; inquiryList opens the
// window that inquiryHistory looks up again. Moving a slot, or running one by name alone, takes
// that state away. look() and readMessages() do the checking and pass what they catch to
// finding(), which records and warns but asserts nothing.
class WalkInquiries : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    // Built on *fx->dm, so it has to go before fx. Being declared after fx, it is also destroyed
    // first if cleanupTestCase never runs.
    std::unique_ptr<TCRM_CEGESDM> crm;
    QString m_folder;
    QFile m_report;
    // Number of the last picture. It runs on through all slots and is never reset, so several
    // pictures of the same step and window get different file names.
    int m_count = 0;
    int m_findings = 0;
    // Index of the first entry of dialogs.shown() not yet reported. It belongs to one
    // ScriptedDialogs object, so a slot that creates a new one and reads its messages sets this
    // back to 0 first.
    int m_messages = 0;
    // The kod of the customer inserted by firstRun; 0 until that slot has got through its inserts.
    int m_customer = 0;

    // Dereferences fx and fx->form without a check, so it is for use only once firstRun has
    // started the program.
    TMainForm& form() { return *fx->form; }
    // The temporary stream empties its buffer into the file at the end of its statement, and
    // flush() then hands the line to the system. If a later step crashes, findings.txt still shows
    // how far the walk came.
    void note(const QString& line) {
        QTextStream(&m_report) << line << '\n';
        m_report.flush();
    }
    void finding(const QString& where, const QString& what) {
        ++m_findings;
        note(QStringLiteral("FINDING %1: %2").arg(where, what));
        qWarning().noquote() << where << what;
    }
    // Takes the picture, then checks the texts of the same window. Pending events are processed
    // first so that outstanding layout and updates are in the picture. The first call with step
    // "inquiry" gives a name starting "01-inquiry-", followed by the window's object name; two
    // digits are a minimum, so picture 100 keeps all three. Findings carry this name and so lead
    // to their picture.
    void look(QWidget* window, const QString& step) {
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1-%2-%3")
                                 .arg(++m_count, 2, 10, QLatin1Char('0'))
                                 .arg(step, window->objectName());
        window->grab().save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString& text : KeysAndServerTexts(WindowTexts(window).values()))
            finding(name, QStringLiteral("not a sentence: ") + text);
        for (const QString& cut : CutTexts(window))
            finding(name, QStringLiteral("cut: ") + cut);
    }
    // Continues where the previous call stopped, so no message is reported twice: with two
    // messages read, m_messages is 2 and the next call starts at index 2. Carried over to a new
    // ScriptedDialogs, that 2 would skip its first two messages. Body and caption are both
    // checked.
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        for (; m_messages < dialogs.shown().size(); ++m_messages) {
            const ShownMessage& m = dialogs.shown()[m_messages];
            note(QStringLiteral("%1: message %2: %3").arg(step, m.key, m.text));
            for (const QString& text : KeysAndServerTexts({m.text, m.caption}))
                finding(step, QStringLiteral("message not a sentence: ") + text);
        }
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        m_folder = qEnvironmentVariable("CV_WALK_OUT");
        // An empty CV_WALK_OUT counts the same as an unset one.
        if (m_folder.isEmpty())
            m_folder = TestEnv::Instance().TempFolder() + QStringLiteral("/walk_inquiries");
        // Opening a QFile does not create missing folders, so the path must exist before the
        // report is opened.
        QDir().mkpath(m_folder);
        m_report.setFileName(m_folder + QStringLiteral("/findings.txt"));
        // Truncate drops the findings of an earlier run. Its pictures stay in the folder unless a
        // new one has the same name.
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        note(QStringLiteral("inquiries walk in %1").arg(walkLanguage()));
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        // crm refers to the data module held by fx, hence this order. The report is a member of
        // its own and is still open for the closing line.
        crm.reset();
        fx.reset();
        note(QStringLiteral("%1 findings").arg(m_findings));
        qInfo().noquote() << m_findings << "findings, pictures and findings.txt in" << m_folder;
    }

    void firstRun() {
        fx->UseInstallation(QStringLiteral("wi"));
        // The handlers are registered before fx->Start(), because the dialogs they answer appear
        // while it runs.
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
            TypeInto(d, "PwdEdit", fx->adminPassword);
            TypeInto(d, "PwdConfirmEdit", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [](QDialog& d) {
            TypeInto(d, "CegnevEdit", QStringLiteral("Megkereső Kft"));
            ClickButton(d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("LoginForm"), [this](QDialog& d) {
            // The same login name is written to crm_ugyintezo below, which ties the clerk to this
            // session's user; the password must be the one set in SaPwdForm.
            TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
            TypeInto(d, "Password", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
        // Position in the cbxNyelv list: LAN1 is 0, LAN2 is 1, LAN3 is 2.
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
        // On failure QVERIFY leaves only this slot: nothing below is inserted and m_customer stays
        // 0, yet the later slots are still called.
        QVERIFY(fx->form->Startup()->SessionStarted());
        form().show();
        if (!QTest::qWaitForWindowExposed(&form()))
            note(QStringLiteral("the main window was not exposed"));
        form().resize(1280, 800);
        DbConnection& db = fx->dm->ADOConnection1;
        // RETURNING hands back the key the database assigned, which the dependent rows below need.
        const int customer =
            db.scalar(
                  QStringLiteral("INSERT INTO ugyfel1 (nev, irszam, varos, utca) VALUES ('Minta Vevő Kft.', "
                                 "'1111', 'Budapest', 'Fő utca 1.') RETURNING kod"))
                .toInt();
        db.exec(QStringLiteral("INSERT INTO ugyfel2 (kod, arszazalek) VALUES (?, 95)"), {customer});
        // The code lists of inquiries in the three languages, and the administrator as a CRM clerk.
        for (const char* table :
             {"crm_irany", "crm_kozeg", "crm_statusz", "crm_projekt", "crm_megkeresestipus"})
            db.exec(QStringLiteral("INSERT INTO %1 (kod, megnevezes, megnevezes2, megnevezes3) VALUES "
                                   "(1, 'Bejövő hívás', 'Incoming call', 'Eingehender Anruf') ON CONFLICT "
                                   "(kod) DO UPDATE SET "
                                   "megnevezes = excluded.megnevezes, megnevezes2 = excluded.megnevezes2, "
                                   "megnevezes3 = excluded.megnevezes3")
                        .arg(QLatin1String(table)));
        // The 1s in irany, kozeg, statusz, alap_projekt and alap_megkertipus are the kod written
        // to each code list above. If clerk 1 already exists, only loginname_id and aktiv change,
        // and the row keeps its own name and defaults.
        db.exec(
            QStringLiteral("INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, email, aktiv, "
                           "beosztas, loginname_id, "
                           "irany, kozeg, statusz, alap_projekt, alap_megkertipus) VALUES (1, 'Kiss Anna', "
                           "'-', '-', '-', 1, 0, "
                           "'Rendszergazda', 1, 1, 1, 1, 1) ON CONFLICT (kod) DO UPDATE SET loginname_id = "
                           "excluded.loginname_id, aktiv = 1"));
        // Every CRM right for the users and the positions: a subject without a rights row may do
        // nothing.
        db.exec(QStringLiteral(
                    "INSERT INTO crm_engedelyek (felh_kod, csoport_kod, letrehozas, modositas, torles, "
                    "rogzito, rogz_datum) SELECT CAST(kod AS varchar), NULL, 'I', 'M', 'M', "
                    "'Rendszergazda', current_date FROM %1.felhasznalok WHERE kod IS NOT NULL "
                    "UNION ALL SELECT NULL, 0, 'I', 'M', 'M', 'Rendszergazda', current_date ")
                    .arg(fx->dm->RendszerConnection.schema()));
        db.exec(QStringLiteral("INSERT INTO crm_ugyfel_struktura (ugyfelkod, nev, alapertelmezett) VALUES "
                               "(?, 'Nagy Péter', 1)"),
                {customer});
        m_customer = customer;
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void newInquiry() {
        ScriptedDialogs dialogs;
        m_messages = 0;
        // Registered first but used second: this browser opens from inside the editor's handler,
        // when VevoComboButton is clicked. Handlers are matched by window name, not by the order
        // they are written in.
        dialogs.whenShown(QStringLiteral("TallozForm"), [this](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            look(&d, QStringLiteral("customerbrowse"));
            // Puts the cursor on a definite record before the button accepts the current one.
            browser.BrowseDataSet()->first();
            browser.RendbenBtn->click();
        });
        dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [this](QDialog& d) {
            auto& editor = static_cast<Tcrm_megkeresesszerk&>(d);
            // Sized before the first picture, since whether a text is cut depends on the room it
            // has.
            d.resize(808, 561);
            look(&d, QStringLiteral("inquiry"));
            editor.VevoComboButton->click();
            editor.MegjegyzesMemo->setPlainText(QStringLiteral("Árajánlatot kér a karbantartásra."));
            look(&d, QStringLiteral("inquiry"));
            // Starts at 1 because the first page has just been pictured; with three pages, this
            // takes indexes 1 and 2.
            for (int i = 1; i < editor.pgcMain->count(); ++i) {
                editor.pgcMain->setCurrentIndex(i);
                look(&d, QStringLiteral("inquiry"));
            }
            editor.pgcMain->setCurrentIndex(0);
            editor.Okbtn->click();
        });
        // With onWindow the handler's return value is the dialog's result, whereas the whenShown
        // handlers press a button to close theirs.
        dialogs.onWindow(QStringLiteral("frmMegkeresesConfirm"), [this](QDialog& d) {
            d.show();
            look(&d, QStringLiteral("confirm"));
            return int(QDialog::Accepted);
        });
        form().Trigger(QStringLiteral("actUjMegker"));
        readMessages(dialogs, QStringLiteral("inquiry"));
        const QVariant stored = fx->dm->ADOConnection1.scalar(
            QStringLiteral("SELECT kod || ' ' || egyedicim FROM crm_megkereses ORDER BY kod DESC LIMIT 1"));
        note(QStringLiteral("stored: %1").arg(stored.toString()));
        if (!stored.isValid())
            finding(QStringLiteral("inquiry"), QStringLiteral("no inquiry was stored"));
    }

    // The stored inquiry again, its history page with the details, then closed unchanged.
    void storedInquiry() {
        ScriptedDialogs dialogs;
        m_messages = 0;
        // The highest kod is the inquiry newInquiry has just stored. On an empty table max() is
        // NULL, which toInt() turns into 0.
        const int code =
            fx->dm->ADOConnection1.scalar(QStringLiteral("SELECT max(kod) FROM crm_megkereses")).toInt();
        dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [this](QDialog& d) {
            auto& editor = static_cast<Tcrm_megkeresesszerk&>(d);
            look(&d, QStringLiteral("stored"));
            editor.pgcMain->setCurrentWidget(editor.TortenetAction);
            editor.btnReszletesTortenet->setChecked(true);
            look(&d, QStringLiteral("stored"));
            // Nothing was edited, so no closing question is scripted here, unlike in
            // anonymousInquiry.
            editor.MegseBtn->click();
        });
        Tcrm_ugyfelszerk::InquiryEditor()({m_customer, code, Msg::rsMegkeresesModositasa.text(), false});
        readMessages(dialogs, QStringLiteral("stored"));
    }

    // The inquiry list from the ribbon, with the contact columns, its filter window page by page (the
    // full list from it) and its sorts.
    void inquiryList() {
        ScriptedDialogs dialogs;
        m_messages = 0;
        form().Trigger(QStringLiteral("ActCRM_MegkereseslekerdMEghiv"));
        // The list is found by type among the main window's children. Nothing in this slot closes
        // it, and inquiryHistory depends on finding it the same way.
        auto* list = form().findChild<Tcrm_megkereseslekerd*>();
        if (!list) {
            finding(QStringLiteral("list"), QStringLiteral("the inquiry list did not open"));
            return;
        }
        look(list, QStringLiteral("list"));
        // Must be registered before ActSzures is triggered, which opens the filter window.
        dialogs.whenShown(QStringLiteral("crm_megkeresesszures"), [this](QDialog& d) {
            auto& filter = static_cast<Tcrm_megkeresesszures&>(d);
            for (int i = 0; i < filter.Lapok->count(); ++i) {
                filter.Lapok->setCurrentIndex(i);
                look(&d, QStringLiteral("filter"));
            }
            filter.TeljesListaBtn->click();
        });
        list->ActSzures->trigger();
        look(list, QStringLiteral("list"));
        list->TovabbiCB->trigger();
        list->SetOrderBy(3);
        look(list, QStringLiteral("list"));
        // The second trigger undoes the first, so the contact columns are switched on only for the
        // sorted picture.
        list->TovabbiCB->trigger();
        readMessages(dialogs, QStringLiteral("list"));
        note(QStringLiteral("list: %1").arg(list->windowTitle()));
    }

    // The current inquiry's history from the list: the window in all columns and in the default ones,
    // its report's preview, and the report printed straight from the list.
    void inquiryHistory() {
        ScriptedDialogs dialogs;
        m_messages = 0;
        auto* list = form().findChild<Tcrm_megkereseslekerd*>();
        if (!list) {
            finding(QStringLiteral("history"), QStringLiteral("the inquiry list did not open"));
            return;
        }
        // A second event, as a later save with an offer leaves it.
        fx->dm->ADOConnection1.exec(QStringLiteral(
            "INSERT INTO crm_megkereses_log (megkereseskod, idopont, ugyfelkod, kezdoidopont, zaroidopont, "
            "tipus, "
            "kozeg, irany, projekt, statusz, ugyintezo, rogzito, rogzites_idopontja, megjegyzes, targy, "
            "bizonylatszam, bizonylattipus) SELECT megkereseskod, idopont + interval '5 minutes', ugyfelkod, "
            "kezdoidopont, zaroidopont + interval '1 day', tipus, kozeg, irany, projekt, statusz, ugyintezo, "
            "rogzito, rogzites_idopontja, 'Az árajánlatot elküldtük, holnap visszahívjuk.', 'Karbantartás', "
            "'A-1', 'J' FROM crm_megkereses_log ORDER BY kod LIMIT 1"));
        // Replaces the sort order 3 that inquiryList left behind.
        list->SetOrderBy(0);
        // Shared by both ways to the report. It is registered once for the preview opened from the
        // history window and again before the list prints directly.
        const auto preview = [this](QDialog& d) {
            d.resize(1000, 900);
            look(&d, QStringLiteral("historyreport"));
            d.reject();
        };
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), preview);
        dialogs.whenShown(QStringLiteral("frmCRMMegkeresesNyomt"), [this](QDialog& d) {
            auto& history = static_cast<TfrmCRMMegkeresesNyomt&>(d);
            look(&d, QStringLiteral("history"));
            history.actDefCols->trigger();
            look(&d, QStringLiteral("history"));
            // The preview opens and is rejected within this call; only then is the history window
            // closed.
            history.actPrintHistory->trigger();
            history.actClose->trigger();
        });
        // A disabled action is recorded, but the walk still goes on to trigger it.
        if (!list->actTortenetLista->isEnabled())
            finding(QStringLiteral("history"), QStringLiteral("\"Történet listázása\" is disabled"));
        list->actTortenetLista->trigger();
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), preview);
        list->actTortenetNyomtatas->trigger();
        readMessages(dialogs, QStringLiteral("history"));
    }

    // The anonymous customer's inquiry from its ribbon button; "Mégse" asks before it goes.
    void anonymousInquiry() {
        ScriptedDialogs dialogs;
        m_messages = 0;
        fx->dm->ADOConnection1.exec(
            QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Ures ugyfel kodja', ?)"),
            {QString::number(m_customer)});
        // The setting inserted above names the customer that stands for the anonymous one, stored
        // as text, so it has to be there before the ribbon action runs.
        dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [this](QDialog& d) {
            look(&d, QStringLiteral("anonymous"));
            static_cast<Tcrm_megkeresesszerk&>(d).MegseBtn->click();
        });
        // Answers the question raised by MegseBtn with yes, which lets the editor close.
        dialogs.allow(QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"), mrYes);
        form().Trigger(QStringLiteral("ActNevtelenUgyfel"));
        readMessages(dialogs, QStringLiteral("anonymous"));
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    // Qt chooses its platform plugin when QApplication is constructed, so the variable must be set
    // before that. Without DISPLAY, the setting already in the environment stays.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkInquiries>(QStringLiteral("WalkInquiries"), argc, argv);
}

#include "walk_inquiries.moc"
