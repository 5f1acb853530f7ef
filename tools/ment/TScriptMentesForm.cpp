// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TScriptMentesForm.h"

#include "common/ProgramRoutines.h"
#include "platform/AppPaths.h"
#include "tools/ment/MentRoutines.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/TDataModule1.h"
#include "tools/ment/TMainForm.h"
#include "tools/ment/TProgressForm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace cv::ment {

namespace {

bool hasFolder(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

} // namespace

TScriptMentesForm::TScriptMentesForm(const QString& scriptPath, const QString& logPath, bool detailed,
                                     QWidget* parent)
    : QDialog(parent)
    , m_script(scriptPath)
    , m_log(logPath)
    , m_detailed(detailed) {
    setObjectName(QStringLiteral("ScriptMentesForm"));
    auto* layout = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ScriptFNameLabel = new QLabel(this);
    ScriptFNameLabel->setObjectName(QStringLiteral("ScriptFNameLabel"));
    ScriptLNameLabel = new QLabel(this);
    ScriptLNameLabel->setObjectName(QStringLiteral("ScriptLNameLabel"));
    MegszakitBtn = new QPushButton(this);
    MegszakitBtn->setObjectName(QStringLiteral("MegszakitBtn"));
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(ScriptFNameLabel, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(ScriptLNameLabel, 1, 1);
    layout->addWidget(Label3, 2, 0, 1, 2);
    layout->addWidget(MegszakitBtn, 3, 1, Qt::AlignRight);
    connect(MegszakitBtn, &QPushButton::clicked, this, &QDialog::close);
}

void TScriptMentesForm::FormShow() {
    setWindowTitle(Text(QStringLiteral("rsScMentesFormTitle")));
    Label1->setText(Text(QStringLiteral("rsScNev")));
    Label2->setText(Text(QStringLiteral("rsScLogFile")));
    Label3->setText(Text(QStringLiteral("rsScMentesFoly")));
    MegszakitBtn->setText(Text(QStringLiteral("rsScmegszakit")));
    ScriptFNameLabel->setText(QDir::toNativeSeparators(m_script));
    ScriptLNameLabel->setText(QDir::toNativeSeparators(m_log));
    // The texts of the language are in: the window takes the size they need.
    adjustSize();
}

QString TScriptMentesForm::ScriptPathOf(const QString& scriptArgument) {
    if (hasFolder(scriptArgument))
        return QDir::fromNativeSeparators(scriptArgument);
    return AppPaths::programFolder() + QLatin1Char('/') + scriptArgument;
}

QString TScriptMentesForm::LogPathOf(const QString& scriptArgument, const QString& scriptPath) {
    const QFileInfo script(scriptPath);
    const QString name = script.completeBaseName() + QStringLiteral(".log");
    if (!hasFolder(scriptArgument))
        return AppPaths::dataFolder() + QLatin1Char('/') + name;
    return script.path() + QLatin1Char('/') + name;
}

void TScriptMentesForm::WriteScriptLog(const QString& text) const {
    QDir().mkpath(QFileInfo(m_log).path());
    QFile log(m_log);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QString entry = QStringLiteral("Username: ") + GetLocalUserName() + QStringLiteral("\r\nComputer: ") +
                    GetLocalComputerName() + QStringLiteral("\r\nTime: ") + FormatDottedDate(now.date()) +
                    QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss")) +
                    QStringLiteral("\r\n--- Message start ---\r\n");
    QString message = text;
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    entry += message.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    entry += QStringLiteral("\r\n--- Message end ---\r\n\r\n");
    log.write(entry.toUtf8());
}

bool TScriptMentesForm::ReadScript(TMainForm& wizard) {
    BackupScript script;
    switch (BackupScript::Read(m_script, script)) {
    case BackupScript::ReadResult::Ok:
        break;
    case BackupScript::ReadResult::Missing:
        WriteScriptLog(QStringLiteral("A megadott scriptfájl nem létezik a megadott útvonalon."));
        return false;
    case BackupScript::ReadResult::ReadableByOthers:
        WriteScriptLog(QStringLiteral("A scriptfájlt a tulajdonosán kívül mások is olvashatják, pedig a "
                                      "bejelentkezés adatait tartja; a mentés nem készült el! (chmod 600)"));
        return false;
    case BackupScript::ReadResult::Unreadable:
    case BackupScript::ReadResult::BadData:
        WriteScriptLog(QStringLiteral("A megadott scriptfájlban helytelen adatok szerepelnek; a mentés nem "
                                      "készült el!"));
        return false;
    }
    m_data = script;
    InstalledProgram program;
    program.root = wizard.SettingsRoot;
    program.programId = script.programId;
    program.programName = script.programName;
    program.server = script.server;
    program.systemDatabase = script.systemDatabase;
    program.version = script.version;
    // The program's folder, whose logs and data files the backup takes, is the installation's.
    if (const auto installed = InstalledPrograms::Find(wizard.SettingsRoot, script.programId))
        program.programFolder = installed->programFolder;
    wizard.Programs = {program};
    wizard.ChosenProgram = 0;
    wizard.ProgramId = script.programId;
    wizard.ProgramKey = ToPlainLowerCase(script.programId);
    wizard.LoginName = (script.loginPrefix + script.loginName).toLower();
    wizard.Password = script.password;
    wizard.TargetFolder = QDir::fromNativeSeparators(script.targetFolder);
    wizard.Comment = script.comment;
    wizard.Companies.clear();
    for (const QString& name : script.companies) {
        CompanyRecord c;
        c.companyName = name;
        c.selected = true;
        // The script's companies carry the day of the run as their previous backup.
        c.lastBackup = FormatDottedDate(QDate::currentDate());
        wizard.Companies << c;
    }
    if (m_detailed) {
        const QList<QPair<const char*, QString>> values = {
            {"Programazonosító=", script.programId},
            {"Programnév=", script.programName},
            {"Kiszolgáló=", script.server},
            {"RendszerDB=", script.systemDatabase},
            {"Verziószám=", script.version},
            {"Destination dir=", script.targetFolder},
            {"Cégek száma=", QString::number(script.companies.size())},
            {"KivProgramEkezet=", wizard.ProgramId},
            {"KivProgram=", wizard.ProgramKey},
            {"Kiszolgáló=", script.server},
            {"BejelentkezesPrg=", script.loginPrefix},
            {"Bejelentkezésnév=", script.loginName}};
        for (const auto& [name, value] : values)
            WriteScriptLog(QString::fromUtf8(name) + value);
        for (const QString& name : script.companies)
            WriteScriptLog(QStringLiteral("Cég OK=") + name);
    }
    return true;
}

int TScriptMentesForm::Run(TMainForm& wizard) {
    if (!QFileInfo::exists(m_script)) {
        WriteScriptLog(QStringLiteral("A megadott scriptfájl nem létezik a megadott útvonalon."));
        return 1;
    }
    if (m_detailed)
        WriteScriptLog(QDir::toNativeSeparators(m_script));
    if (!ReadScript(wizard))
        return 1;
    if (m_detailed)
        WriteScriptLog(QStringLiteral("DataOK"));
    wizard.ScriptLog = [this](const QString& text) { WriteScriptLog(text); };
    wizard.RunBackup();
    return wizard.LastResult() == BackupResult::Succeeded ? 0 : 1;
}

int RunScriptBackup(const QString& scriptArgument, bool detailed) {
    const QString script = TScriptMentesForm::ScriptPathOf(scriptArgument);
    TScriptMentesForm form(script, TScriptMentesForm::LogPathOf(scriptArgument, script), detailed);
    TDataModule1 dm;
    TProgressForm progress;
    TMainForm wizard(dm, progress);
    wizard.FormCreate({});
    form.FormShow();
    form.show();
    QApplication::processEvents();
    const int code = form.Run(wizard);
    form.close();
    return code;
}

} // namespace cv::ment
