// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/mail/TEmailBeallitasForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "customers/CustomerWidgets.h"
#include "customers/mail/TPostmanesForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

TEmailBeallitasForm::TEmailBeallitasForm(TPostmanesForm* mailWindow, QWidget* parent)
    : QDialog(parent)
    , m_mailWindow(mailWindow) {
    setObjectName(QStringLiteral("EmailBeallitasForm"));
    setWindowTitle(QStringLiteral("E-mail adatainak beállítása"));
    DeclareTextKind(this, TextKind::Caption);
    QGroupBox* box = NewGroupBox(QStringLiteral("gbSmtp"), QStringLiteral("SMTP kiszolgáló"), this);
    auto* form = new QFormLayout(box);
    auto row = [&](QLineEdit*& e, const char* name, const char* label, const char* caption, const char* hint,
                   bool digits) {
        e = NewEdit(QString::fromLatin1(name), digits ? 6 : 100, box);
        if (digits)
            AcceptOnly(e, QString());
        SetHint(e, QString::fromUtf8(hint));
        form->addRow(NewFieldLabel(QString::fromLatin1(label), QString::fromUtf8(caption), e), e);
    };
    row(edKiszolgalo, "edKiszolgalo", "lblKiszolgalo",
        "&Kiszolgáló címe/neve:", "A levelezési kiszolgáló neve (SMTP)", false);
    row(edPort, "edPort", "lblPort", "&Port:", "A levelezési kiszolgáló portja", true);
    row(edIdotullepes, "edIdotullepes", "lblIdotullepes",
        "Időtúllépés:", "A levelezési kiszolgáló kapcsolatának időtúllépése", true);
    row(edMaxCim, "edMaxCim", "lblMaxCim",
        "Maximális &címzettszám üzenetenként:", "Ajánlott az alapbeállítás megtartása", true);
    cbHitelesites = NewCheckBox(QStringLiteral("cbHitelesites"),
                                QStringLiteral("Az SMTP kiszolgáló hitelesítést igényel"), box);
    form->addRow(cbHitelesites);
    edFelhasznalo = NewEdit(QStringLiteral("edFelhasznalo"), 100, box);
    form->addRow(
        NewFieldLabel(QStringLiteral("lblFelhasznalo"), QStringLiteral("Felhasználónév:"), edFelhasznalo),
        edFelhasznalo);
    edJelszo = NewEdit(QStringLiteral("edJelszo"), 100, box);
    edJelszo->setEchoMode(QLineEdit::Password);
    form->addRow(NewFieldLabel(QStringLiteral("lblJelszo"), QStringLiteral("Jelszó:"), edJelszo), edJelszo);
    RendbenBtn = NewButton(QStringLiteral("RendbenBtn"), QStringLiteral("&Rendben"), this);
    RendbenBtn->setDefault(true);
    MegsemBtn = NewButton(QStringLiteral("MegsemBtn"), QStringLiteral("Mégsem"), this);
    QHBoxLayout* buttons = ButtonRow({}, {RendbenBtn, MegsemBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    connect(cbHitelesites, &QCheckBox::toggled, this, [this] { authChanged(); });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
    InstallHelp(this, QStringLiteral("lapok_ugyfelekpostman.htm"));
}

void TEmailBeallitasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
}

void TEmailBeallitasForm::authChanged() {
    edFelhasznalo->setEnabled(cbHitelesites->isChecked());
    edJelszo->setEnabled(cbHitelesites->isChecked());
}

void TEmailBeallitasForm::LoadSettings() {
    const MailSettings s = ReadMailSettings();
    edKiszolgalo->setText(s.server);
    edPort->setText(QString::number(s.port));
    edIdotullepes->setText(QString::number(s.timeout));
    edMaxCim->setText(QString::number(s.maxRecipients));
    cbHitelesites->setChecked(s.auth);
    edFelhasznalo->setText(s.user);
    edJelszo->setText(s.password);
    authChanged();
}

MailSettings TEmailBeallitasForm::FieldSettings() const {
    MailSettings s;
    s.server = edKiszolgalo->text();
    s.port = edPort->text().toInt();
    s.timeout = edIdotullepes->text().toInt();
    s.maxRecipients = edMaxCim->text().toInt();
    s.auth = cbHitelesites->isChecked();
    s.user = edFelhasznalo->text();
    s.password = edJelszo->text();
    return s;
}

void TEmailBeallitasForm::SaveSettings() {
    WriteCompanyMailSettings(FieldSettings());
    if (m_mailWindow)
        WriteSenderSettings(m_mailWindow->edFeladoNev->text(), m_mailWindow->edFeladoCim->text());
}

void TEmailBeallitasForm::RendbenBtnClick() {
    SaveSettings();
    if (m_mailWindow)
        m_mailWindow->ReadSendSettings();
    accept();
}

} // namespace cv
