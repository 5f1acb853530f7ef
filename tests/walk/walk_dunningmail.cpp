// SPDX-License-Identifier: LicenseRef-Corvantis
// A new office's reminder by e-mail walked as its user walks it: the installer puts the default letter
// into the data folder, one reminder is issued and mailed from its preview to a local SMTP server, then
// the same send to a server that is not listening, to a recipient the server refuses, and without a
// letter in the data folder. The office is new in the walk's language, so its default letter is
// written in it. Every window met is pictured, every message read; the letter's text (from its PDF)
// and the mail that arrived (its To header, its letter) are noted. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "DunningFixture.h"
#include "PdfTools.h"
#include "WalkSupport.h"
#include "common/MessageLoader.h"
#include "common/SettingsStore.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/TDBUpgradeFormDM.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/Registry.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/LanguageSource.h"
#include "support/PythonServer.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;
using namespace cv::test;

class WalkDunningMail : public QObject {
    Q_OBJECT

    // The installer run on a new data folder, for a user who works in the walk's language.
    static bool install(const QString& root, const QString& data) {
        const QString kept = Registry::settingsRoot();
        Registry::setSettingsRoot(root);
        WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                            walkLanguage());
        Registry::setSettingsRoot(kept);
        QProcess installer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), root);
        env.insert(QStringLiteral("CORVANTIS_DATA_FOLDER"), data);
        installer.setProcessEnvironment(env);
        installer.start(QStringLiteral(CV_INSTALLER), QStringList{});
        return installer.waitForFinished(30000) && installer.exitCode() == 0;
    }

private slots:
    void reminderByMail() {
        Walk walk;
        QTemporaryDir mailbox, installation;
        PythonServer server(QStringLiteral(CV_SMTP_SERVER), QStringList{mailbox.path()});
        if (server.port() <= 0)
            QFAIL("the SMTP server did not start");
        const QString data = installation.filePath(QStringLiteral("Adatok"));
        if (!install(installation.filePath(QStringLiteral("settings")), data))
            walk.finding(QStringLiteral("install"), QStringLiteral("the installer failed"));
        QFile letter(data + QStringLiteral("/email.htm"));
        if (letter.open(QIODevice::ReadOnly))
            walk.note(QStringLiteral("installed letter: ") +
                      QString::fromUtf8(letter.readAll()).simplified().left(400));
        else
            walk.finding(QStringLiteral("install"), QStringLiteral("no email.htm in the data folder"));
        letter.close();

        // A new office of the walk's language: its default letters are written in it.
        DunningFixture fx(QStringLiteral("walk_dunningmail"), false);
        fx.LoadLanguage();
        dunning::Konfig().ProgramDEFLanguage = walkLanguage();
        dunning::TDBUpgradeFormDM(fx.db()).RunUpgrade();
        // The module's rows and the preview's together (a load replaces the table's rows).
        LoadLanguageRows(*dunning::Konfig().RendszerADOConnection,
                         ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/dunning"),
                                             QStringLiteral(CV_LANG_DIR "/printing")}));
        SetCurrentLanguage(walkLanguage());
        LoadBuiltInMessages();
        dunning::Konfig().ProgramLanguage = walkLanguage();
        dunning::ResetTexts();
        const QString due =
            fx.db().scalar(QStringLiteral("SELECT to_char(current_date - 20, 'YYYY-MM-DD')")).toString();
        const QString input =
            fx.FillInput({QStringLiteral("2026/000007;7;Árvíztűrő Kft.;%1;63500").arg(due)});
        fx.db().exec(QStringLiteral("UPDATE %1 SET ugyfel_email = 'arviz@example.test'").arg(input));
        dunning::TFizetesiFelszolitasokKiallitDm issue(fx.db());
        issue.SetInputTable(input);
        const dunning::ReminderTemplate t = issue.Templates().first();
        // As the issue window hands the letter over: the date written in the letter's language.
        issue.IssueReminders(
            {t.number, t.title, t.upperText,
             dunning::ReplaceLetterDatePlaceholders(t.lowerText, QDate::currentDate(), t.language)},
            false);
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('MSERVERNEV', '127.0.0.1'), ('MPORT', ?)"),
                     {QString::number(server.port())});
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"),
                            QStringLiteral("Első Nap Kft"));
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"),
                            QStringLiteral("penzugy@elsonap.example"));
        dunning::Konfig().AdatokUtvonal = data;

        ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("KERDES_MAIL"), mrYes);
        for (const char* key :
             {"MSG_DUNNING_EMAIL_ELKULDVE", "MSG_SMTP_NEM_ELERHETO", "MSG_SMTP_CIMZETT_ELUTASITVA",
              "MSG_DUNNING_EMAIL_HIANYZIK", "MSG_SMTP_HIBA", "MSG_DUNNING_EMAIL_KONYVTAR"})
            dialogs.allow(QString::fromLatin1(key), mrOk);
        dunning::TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        // The letter as its reader reads it, from its PDF.
        {
            Report& report = print.report();
            report.device = ReportDevice::PdfFile;
            ReportEngine engine(report);
            const QString file = mailbox.filePath(QStringLiteral("letter.pdf"));
            WriteReportPdf(engine.generate(), file);
            report.device = ReportDevice::Screen;
            walk.note(QStringLiteral("letter: ") + PdfText(file));
        }
        // Each send from the preview's e-mail button, the preview pictured first.
        auto sendFromPreview = [&](const QString& step) {
            dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
                d.resize(1200, 800);
                walk.look(&d, step + QStringLiteral("-preview"));
                static_cast<TSPreviewForm1&>(d).EmailBtn->click();
                return int(QDialog::Rejected);
            });
            print.ShowPreview(nullptr, true);
            walk.readMessages(dialogs, step);
        };
        sendFromPreview(QStringLiteral("sent"));
        const QList<QJsonObject> mails = ReceivedMails(mailbox.path());
        if (mails.isEmpty()) {
            walk.finding(QStringLiteral("sent"), QStringLiteral("no mail arrived"));
        } else {
            walk.note(QStringLiteral("sent: To: ") + mails.last().value(QStringLiteral("to")).toString());
            walk.note(QStringLiteral("sent: Subject: ") +
                      mails.last().value(QStringLiteral("subject")).toString());
        }

        fx.db().exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE cim = 'MPORT'"),
                     {QString::number(UnusedLocalPort())});
        sendFromPreview(QStringLiteral("not-listening"));
        fx.db().exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE cim = 'MPORT'"),
                     {QString::number(server.port())});
        fx.db().exec(QStringLiteral("UPDATE dunning_fejlec SET cimzett_email = 'arviz@elutasit.test'"));
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        sendFromPreview(QStringLiteral("refused-recipient"));
        QFile::remove(data + QStringLiteral("/email.htm"));
        sendFromPreview(QStringLiteral("no-letter"));
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkDunningMail>(QStringLiteral("WalkDunningMail"), argc, argv);
}

#include "walk_dunningmail.moc"
