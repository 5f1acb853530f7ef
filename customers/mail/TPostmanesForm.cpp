// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/mail/TPostmanesForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/mail/TEmailBeallitasForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

TPostmanesForm::TPostmanesForm(QWidget* parent)
    : QDialog(parent)
    , Sender([](const postman::MailMessage& m, QString* refused) { return postman::SendMail(m, refused); })
    , ChooseFile([](QWidget* owner) { return QFileDialog::getOpenFileName(owner); }) {
    setObjectName(QStringLiteral("PostmanesForm"));
    DeclareTextKind(this, TextKind::None);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* header = NewGroupBox(QStringLiteral("gbFejlec"), QStringLiteral("Fejléc"), this);
    auto* form = new QFormLayout(header);
    edFeladoNev = NewEdit(QStringLiteral("edFeladoNev"), 0, header);
    SetHint(edFeladoNev, QStringLiteral("Adja meg az Ön nevét!"));
    edFeladoCim = NewEdit(QStringLiteral("edFeladoCim"), 0, header);
    SetHint(edFeladoCim, QStringLiteral("Adja meg az Ön e-mail címét!"));
    form->addRow(NewFieldLabel(QStringLiteral("lblFeladoNev"), QStringLiteral("Feladó &neve:"), edFeladoNev),
                 edFeladoNev);
    form->addRow(
        NewFieldLabel(QStringLiteral("lblFeladoCim"), QStringLiteral("Feladó &e-mail címe:"), edFeladoCim),
        edFeladoCim);
    layout->addWidget(header);
    QGroupBox* subject = NewGroupBox(QStringLiteral("gbTargy"), QStringLiteral("&Tárgy"), this);
    auto* subjectLayout = new QVBoxLayout(subject);
    edTargy = NewEdit(QStringLiteral("edTargy"), 0, subject);
    SetHint(edTargy, QStringLiteral("Adja meg az e-mail tárgyát!"));
    subjectLayout->addWidget(edTargy);
    layout->addWidget(subject);
    QGroupBox* text = NewGroupBox(QStringLiteral("gbUzenet"), QStringLiteral("Üzenet &szövege:"), this);
    auto* textLayout = new QVBoxLayout(text);
    memoUzenet = new QPlainTextEdit(text);
    memoUzenet->setObjectName(QStringLiteral("memoUzenet"));
    textLayout->addWidget(memoUzenet);
    layout->addWidget(text, 1);
    QGroupBox* files = NewGroupBox(QStringLiteral("gbCsatolt"), QStringLiteral("&Csatolt fájlok"), this);
    auto* filesLayout = new QHBoxLayout(files);
    memoCsatolt = new QPlainTextEdit(files);
    memoCsatolt->setObjectName(QStringLiteral("memoCsatolt"));
    memoCsatolt->setReadOnly(true);
    memoCsatolt->setMaximumHeight(70);
    SetHint(memoCsatolt, QStringLiteral("Csatolt fájlok listája"));
    btnTallozas = NewButton(QStringLiteral("btnTallozas"), QStringLiteral("Ta&llózás"), files);
    SetHint(btnTallozas, QStringLiteral("Fájlok csatolása"));
    filesLayout->addWidget(memoCsatolt, 1);
    filesLayout->addWidget(btnTallozas, 0, Qt::AlignTop);
    layout->addWidget(files);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    btnBeallitasok =
        NewButton(QStringLiteral("btnBeallitasok"), QStringLiteral("További &beállítások"), this);
    SetHint(btnBeallitasok, QStringLiteral("E-mail beállítások"));
    btnKuldes = NewButton(QStringLiteral("btnKuldes"), QStringLiteral("&Küldés"), this);
    SetHint(btnKuldes, QStringLiteral("E-mail elküldése"));
    btnKuldes->setDefault(true);
    btnMegse = NewButton(QStringLiteral("btnMegse"), QStringLiteral("&Mégse"), this);
    SetHint(btnMegse, QStringLiteral("Kilépés"));
    layout->addLayout(ButtonRow({btnBeallitasok}, {btnKuldes, btnMegse}));
    resize(560, 520);
    // A window of its own: the e-mail window is disabled while it is open.
    EmailBeallitas = new TEmailBeallitasForm(this, nullptr);
    connect(btnKuldes, &QPushButton::clicked, this, [this] { KuldesClick(); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::close);
    connect(btnTallozas, &QPushButton::clicked, this, [this] { TallozasClick(); });
    connect(btnBeallitasok, &QPushButton::clicked, this, [this] { BeallitasokClick(); });
    connect(EmailBeallitas, &QDialog::finished, this, [this] { setEnabled(true); });
    InstallHelp(this, QStringLiteral("lapok_ugyfelekpostman.htm"));
}

TPostmanesForm::~TPostmanesForm() {
    delete EmailBeallitas;
}

void TPostmanesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TPostmanesForm::FormShow() {
    TranslateComponent(this);
    ProgressBar1->hide();
    CenterOnScreen(this);
    Recipients.clear();
    memoUzenet->clear();
    memoCsatolt->clear();
    Reached = 0;
    EmailBeallitas->LoadSettings();
    LoadRecipients();
    ReadSendSettings();
    edFeladoNev->setText(Settings.senderName);
    edFeladoCim->setText(Settings.senderAddress);
    edFeladoNev->setFocus();
}

void TPostmanesForm::LoadRecipients() {
    TCegesDM& dm = TCegesDM::Instance();
    const MailRecipients r = cv::LoadRecipients(dm.ADOConnection1, dm.Ugyfel1);
    Recipients = r.addresses;
    setWindowTitle(QString::number(r.customers) + QLatin1Char(' ') + Msg::msgUgyfKiv.text());
}

void TPostmanesForm::ReadSendSettings() {
    Settings = ReadMailSettings();
}

SendOutcome TPostmanesForm::SendAll() {
    Reached = 0;
    const int total = Settings.maxRecipients > 0 ? int(Recipients.size()) / Settings.maxRecipients +
                                                       (Recipients.size() % Settings.maxRecipients ? 1 : 0)
                                                 : 0;
    ProgressBar1->setRange(0, qMax(1, total));
    ProgressBar1->setValue(0);
    SendOutcome outcome;
    try {
        outcome = cv::SendAll(Recipients, Settings, edTargy->text(),
                              memoUzenet->toPlainText().split(QLatin1Char('\n')),
                              memoCsatolt->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), Sender,
                              [this](int sent, int) {
                                  ProgressBar1->setValue(sent);
                                  QCoreApplication::processEvents();
                              });
    } catch (const std::exception&) {
        // An error stops the remaining messages; the final message gives the numbers.
    }
    Reached = outcome.reached;
    return outcome;
}

void TPostmanesForm::KuldesClick() {
    // Only the sender is stored here: the SMTP settings are the settings window's to change.
    WriteSenderSettings(edFeladoNev->text(), edFeladoCim->text());
    ReadSendSettings();
    if (AskQuestionWithCaption(Msg::msgBiztosanElkuldi, Msg::MSG_KERDES.text()) != mrYes)
        return;
    ProgressBar1->show();
    const QString missing =
        FirstMissingAttachment(memoCsatolt->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    if (!missing.isEmpty()) {
        ProgressBar1->hide();
        ShowWarning(Msg::msgCsatFajlNemTalalhato.arg(missing));
        return;
    }
    const SendOutcome outcome = SendAll();
    ProgressBar1->hide();
    if (Reached == Recipients.size() && !Recipients.isEmpty()) {
        ShowInformation(Msg::msgLevelElkuldve.arg(QString::number(Reached)));
        close();
    } else {
        // The count, then what failed.
        const QString count =
            Msg::msgXdbLevelbolXdb.format(QString::number(Recipients.size()), QString::number(Reached));
        ShowWarning(
            !outcome.failure.isKeyed()
                ? Msg::msgXdbLevelbolXdb.arg(QString::number(Recipients.size()), QString::number(Reached))
                : MessageText::keyedText(QStringLiteral("msgXdbLevelbolXdb"),
                                         count + QStringLiteral("\n") + outcome.failure.text()));
    }
}

void TPostmanesForm::TallozasClick() {
    const QString file = ChooseFile(this);
    if (!file.isEmpty())
        memoCsatolt->appendPlainText(file);
}

void TPostmanesForm::BeallitasokClick() {
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"))) {
        ShowNoRightMessage();
        return;
    }
    setEnabled(false);
    EmailBeallitas->setEnabled(true);
    EmailBeallitas->show();
    EmailBeallitas->raise();
}

void TPostmanesForm::closeEvent(QCloseEvent* event) {
    EmailBeallitas->hide();
    if (CustomerList)
        CustomerList->setEnabled(true);
    QDialog::closeEvent(event);
}

} // namespace cv
