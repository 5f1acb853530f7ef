// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM calendar walked as its user walks it: opened from the ribbon on this week's inquiries of two
// clerks, the day, working-week and week views, the next and previous weeks, the filter tree narrowing
// the planner, a new inquiry recorded on a selected range in the inquiry editor, an inquiry opened for
// change, and one deleted after the question. Every window met is pictured and read: a text that is a
// message key or the server's own words, and a text its window cuts, is a finding. Run under a virtual
// display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "StartupFixture.h"
#include "WalkSupport.h"
#include "common/ActionRegistry.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/TTallozForm.h"
#include "crm/calendar/DayPlanner.h"
#include "crm/calendar/Tcrm_naptar.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "shell/TMainFormStartup.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace cv;
using namespace cv::test;

class WalkCalendar : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    std::unique_ptr<TCRM_CEGESDM> crm;
    std::unique_ptr<Walk> m_walk;
    int m_customer = 0;

    TMainForm& form() { return *fx->form; }
    void note(const QString& line) { m_walk->note(line); }
    void finding(const QString& where, const QString& what) { m_walk->finding(where, what); }
    void look(QWidget* window, const QString& step) { m_walk->look(window, step); }
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        m_walk->readMessages(dialogs, step);
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        m_walk = std::make_unique<Walk>();
        note(QStringLiteral("calendar walk in %1").arg(walkLanguage()));
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        crm.reset();
        fx.reset();
        note(QStringLiteral("%1 findings").arg(m_walk->findings()));
        qInfo().noquote() << m_walk->findings() << "findings, pictures and findings.txt in"
                          << m_walk->folder();
        m_walk.reset();
    }

    void firstRun() {
        fx->UseInstallation(QStringLiteral("wn"));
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
            TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
            TypeInto(d, "Password", fx->adminPassword);
            ClickButton(d, "OKBtn");
        });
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
        if (!QTest::qWaitForWindowExposed(&form()))
            note(QStringLiteral("the main window was not exposed"));
        form().resize(1280, 800);
        DbConnection& db = fx->dm->ADOConnection1;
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
                    "UNION ALL SELECT NULL, 0, 'I', 'M', 'M', 'Rendszergazda', current_date "
                    "UNION ALL SELECT NULL, 1, 'I', 'M', 'M', 'Rendszergazda', current_date "
                    "UNION ALL SELECT NULL, 2, 'I', 'M', 'M', 'Rendszergazda', current_date ")
                    .arg(fx->dm->RendszerConnection.schema()));
        db.exec(QStringLiteral("INSERT INTO crm_ugyfel_struktura (ugyfelkod, nev, alapertelmezett) VALUES "
                               "(?, 'Nagy Péter', 1)"),
                {customer});
        m_customer = customer;
        // Two positions, a second clerk in green and this week's inquiries of both.
        db.exec(QStringLiteral("INSERT INTO crm_beosztas (kod, megnevezes, megnevezes2, megnevezes3) VALUES "
                               "(1, 'Értékesítő', 'Sales clerk', 'Verkäufer'), (2, 'Szerviz', 'Service', "
                               "'Kundendienst') ON CONFLICT (kod) DO NOTHING"));
        db.exec(QStringLiteral(
            "UPDATE crm_ugyintezo SET beosztas = 1, monogram = 'KA', szin = 16765080 WHERE kod = 1"));
        db.exec(QStringLiteral(
            "INSERT INTO crm_ugyintezo (kod, nev, mobiltelefon, telefon, email, aktiv, beosztas, "
            "irany, kozeg, statusz, alap_projekt, alap_megkertipus, monogram, szin) VALUES (2, "
            "'Nagy Béla', '-', '-', '-', 1, 2, 1, 1, 1, 1, 1, 'NB', 9498256) ON CONFLICT (kod) "
            "DO NOTHING"));
        db.exec(
            QStringLiteral("INSERT INTO crm_megkereses_targy (kod, megnevezes) VALUES (1, 'Karbantartás') ON "
                           "CONFLICT DO NOTHING"));
        const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        const struct {
            int day, hour, minutes, length, clerk;
            const char* remark;
        } rows[] = {{0, 9, 0, 60, 1, "Első hívás"},
                    {0, 9, 30, 30, 2, "Egyeztetés"},
                    {1, 13, 0, 90, 2, "Helyszíni felmérés"},
                    {3, 10, 0, 30, 1, "Visszahívás"},
                    {4, 16, 30, 60, 1, "Ajánlat átadása"}};
        for (const auto& r : rows) {
            const QDateTime start(monday.addDays(r.day), QTime(r.hour, r.minutes));
            db.exec(QStringLiteral(
                        "INSERT INTO crm_megkereses (ugyfelkod, kezdoidopont, zaroidopont, tipus, kozeg, "
                        "irany, projekt, statusz, ugyintezo, megjegyzes, rogzites_idopontja, rogzito, uid, "
                        "targykod, targy, emlekeztet) VALUES (?, ?, ?, 1, 1, 1, 1, 1, ?, ?, ?, "
                        "'Rendszergazda', gen_random_uuid(), 1, 'Karbantartás', ?)"),
                    {customer, start, start.addSecs(r.length * 60), r.clerk, QString::fromUtf8(r.remark),
                     start, r.clerk == 1 ? 1 : 0});
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The calendar from the ribbon: its views, its weeks, its tree, a new inquiry on a selected range, an
    // inquiry opened for change and one deleted.
    void calendar() {
        ScriptedDialogs dialogs;
        m_walk->resetMessages();
        dialogs.whenShown(QStringLiteral("crm_naptar"), [this, &dialogs](QDialog& d) {
            auto& w = static_cast<Tcrm_naptar&>(d);
            d.resize(1400, 860);
            w.DBPlanner1->scrollToHour(8);
            look(&d, QStringLiteral("calendar"));
            note(QStringLiteral("shown: %1 items from %2")
                     .arg(w.DBPlanner1->items().size())
                     .arg(w.FirstDay().toString()));
            w.ActNap->trigger();
            look(&d, QStringLiteral("day"));
            w.ActHet->trigger();
            look(&d, QStringLiteral("week"));
            w.ActKovetkezo->trigger();
            look(&d, QStringLiteral("nextweek"));
            w.ActElozo->trigger();
            w.ActMunkahet->trigger();
            // Only the second position's staff.
            if (QTreeWidgetItem* staff = w.Tree->topLevelItem(0); staff && staff->childCount() > 0) {
                staff->child(0)->setCheckState(0, Qt::Unchecked);
                w.Tree->expandAll();
                look(&d, QStringLiteral("filtered"));
                note(QStringLiteral("filtered: %1 items").arg(w.DBPlanner1->items().size()));
                staff->child(0)->setCheckState(0, Qt::Checked);
            }
            // A new inquiry on Wednesday from 11:00 to 12:00.
            dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [this](QDialog& e) {
                auto& editor = static_cast<Tcrm_megkeresesszerk&>(e);
                look(&e, QStringLiteral("newinquiry"));
                note(QStringLiteral("new from %1 to %2")
                         .arg(editor.KezdoDTPicker->dateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                              editor.ZaroDTPicker->dateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"))));
                editor.ChooseCustomer(m_customer);
                editor.MegjegyzesMemo->setPlainText(QStringLiteral("Naptárból rögzítve."));
                editor.Okbtn->click();
            });
            dialogs.onWindow(QStringLiteral("frmMegkeresesConfirm"),
                             [](QDialog&) { return int(QDialog::Accepted); });
            w.DBPlanner1->selectRange(2, 22, 23);
            look(&d, QStringLiteral("range"));
            QTest::keyClick(w.DBPlanner1, Qt::Key_Return);
            look(&d, QStringLiteral("recorded"));
            readMessages(dialogs, QStringLiteral("recorded"));
            // The inquiry just recorded opened for change, then closed unchanged.
            const int code =
                fx->dm->ADOConnection1
                    .scalar(QStringLiteral("SELECT max(kod) FROM crm_megkereses WHERE megjegyzes LIKE "
                                           "'Naptárból%'"))
                    .toInt();
            if (code != 0 && !w.DBPlanner1->items().isEmpty()) {
                w.DBPlanner1->selectItem(code);
                dialogs.whenShown(QStringLiteral("crm_megkeresesszerk"), [this](QDialog& e) {
                    look(&e, QStringLiteral("change"));
                    static_cast<Tcrm_megkeresesszerk&>(e).MegseBtn->click();
                });
                w.ActModosit->trigger();
                // The last item deleted from its corner button.
                const int last = w.DBPlanner1->items().last().code;
                dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE"))
                    .answer(mrYes);
                w.DBPlanner1->selectItem(last);
                QTest::mouseClick(w.DBPlanner1->viewport(), Qt::LeftButton, {},
                                  w.DBPlanner1->deleteButtonRect(last).center());
                look(&d, QStringLiteral("deleted"));
                readMessages(dialogs, QStringLiteral("deleted"));
            }
            w.ActBezar->trigger();
        });
        dialogs.allow(QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"), mrYes);
        form().Trigger(QStringLiteral("ActNaptar"));
        readMessages(dialogs, QStringLiteral("calendar"));
        note(QStringLiteral("inquiries left: %1")
                 .arg(fx->dm->ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM crm_megkereses"))
                          .toInt()));
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkCalendar>(QStringLiteral("WalkCalendar"), argc, argv);
}

#include "walk_calendar.moc"
