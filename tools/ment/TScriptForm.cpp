// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TScriptForm.h"

#include "platform/MessageService.h"
#include "tools/ment/BackupScript.h"
#include "tools/ment/MentRoutines.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/TMainForm.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::ment {

TScriptForm::TScriptForm(TMainForm& wizard, QWidget* parent)
    : QDialog(parent)
    , m_wizard(wizard) {
    setObjectName(QStringLiteral("ScriptForm"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ScriptFileEdit = new QLineEdit(this);
    ScriptFileEdit->setObjectName(QStringLiteral("ScriptFileEdit"));
    ScriptFileEdit->setMinimumWidth(360);
    BrowseBtn = new QPushButton(QStringLiteral("..."), this);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* row = new QHBoxLayout;
    row->addWidget(ScriptFileEdit, 1);
    row->addWidget(BrowseBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TScriptForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TScriptForm::Button2Click);
    connect(BrowseBtn, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, windowTitle(), ScriptFileEdit->text(), FileFilter());
        if (!file.isEmpty())
            ScriptFileEdit->setText(QDir::toNativeSeparators(file));
    });
}

QString TScriptForm::FileFilter() {
    return Text(QStringLiteral("rsScriptSzuro"));
}

void TScriptForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TScriptForm::FormShow() {
    setWindowTitle(Text(QStringLiteral("rsScriptFormTitle")));
    Label1->setText(Text(QStringLiteral("rsScriptAdjaMegUtvonal")));
    Button1->setText(Text(QStringLiteral("rsbutScriptKeszitese")));
    Button2->setText(Text(QStringLiteral("rsbutMegse")));
    // The texts of the language are in: the window takes the size they need.
    adjustSize();
}

bool TScriptForm::WriteScript(const QString& path, QString* error) {
    const TMainForm& w = m_wizard;
    BackupScript script;
    if (w.ChosenProgram >= 0 && w.ChosenProgram < w.Programs.size()) {
        const InstalledProgram& p = w.Programs[w.ChosenProgram];
        script.programName = p.programName;
        script.programId = p.programId;
        script.systemDatabase = p.systemDatabase;
        script.server = p.server;
        script.version = p.version;
        script.loginPrefix = p.prefix() + QLatin1Char('_');
    }
    script.comment = w.Comment;
    script.written = QDateTime::currentDateTime();
    script.targetFolder = w.TargetFolder;
    for (const CompanyRecord& c : w.Companies)
        if (c.selected)
            script.companies << c.companyName;
    // The administrator's login: the prefix's role "<prefix>_rendszergazda".
    script.loginName = QStringLiteral("Rendszergazda");
    script.password = w.Password;
    return script.Write(path, error);
}

void TScriptForm::Button1Click() {
    const QString typed = QDir::fromNativeSeparators(ScriptFileEdit->text().trimmed());
    if (QFileInfo(typed).fileName().isEmpty()) {
        ShowWarning(Message(QStringLiteral("MSG_SCRIPT_HELYTELEN_FILENAME")));
        return;
    }
    const QString path = QFileInfo(BackupScript::WithScriptExtension(typed)).absoluteFilePath();
    QString error;
    if (WriteScript(path, &error))
        // The example names the script as it was saved, so that the command works as shown.
        ShowInformation(MessageWith(QStringLiteral("MSG_SCRIPT_ELKESZULT"), QStringLiteral("  "),
                                    {QDir::toNativeSeparators(path), QDir::toNativeSeparators(path)}));
    else
        ShowWarning(Message(QStringLiteral("MSG_SCRIPT_ELKESZITES_HIBA")));
    done(mrOk);
}

void TScriptForm::Button2Click() {
    done(mrCancel);
}

} // namespace cv::ment
