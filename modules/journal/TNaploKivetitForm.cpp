// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaploKivetitForm.h"

#include "common/DataSet.h"
#include "modules/journal/JournalTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

namespace {
// Displays the current record of a list in read-only fields and lets the user step through the
// list without leaving the window. Setup lends it the list, showing it fills the fields, and each
// successful step moves the list's own current row and fills them again. There is no separate
// position in the window, so whatever else uses the same list sees the move too.
const QString kWindow = QStringLiteral("TNaploKivetitForm");
}

TNaploKivetitForm::TNaploKivetitForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(kWindow);
    InstallHelpTopic(this, QStringLiteral("Lapok\\EsemenynaploKivetit.htm"));
    auto* form = new QFormLayout;
    // The pointers are taken by reference because the helper creates the widgets and stores them
    // in the members. The order of the calls below is the order of the rows in the form.
    auto field = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName) {
        label = new QLabel(this);
        SetupCaption(label, kWindow, QString::fromLatin1(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        // Read-only rather than disabled, so the text can still be selected and copied.
        edit->setReadOnly(true);
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    field(lblIdopont, edtIdopont, "lblIdopont", "edtIdopont");
    field(lblTipus, edtTipus, "lblTipus", "edtTipus");
    field(lblKod, edtKod, "lblKod", "edtKod");
    field(lblEsemeny, edtEsemeny, "lblEsemeny", "edtEsemeny");
    field(lblFelhasznalonev, edtFelhasznalonev, "lblFelhasznalonev", "edtFelhasznalonev");
    field(lblTeljesNev, edtTeljesNev, "lblTeljesNev", "edtTeljesNev");
    field(lblMunkaallomas, edtMunkaallomas, "lblMunkaallomas", "edtMunkaallomas");
    field(lblHivSzam, edtHivSzam, "lblHivSzam", "edtHivSzam");
    lblMegjegyzes = new QLabel(this);
    SetupCaption(lblMegjegyzes, kWindow, QStringLiteral("lblMegjegyzes"));
    memMegjegyzes = new QPlainTextEdit(this);
    memMegjegyzes->setObjectName(QStringLiteral("memMegjegyzes"));
    memMegjegyzes->setReadOnly(true);
    btnElozo = new QPushButton(this);
    btnKovetkezo = new QPushButton(this);
    btnMegse = new QPushButton(this);
    SetupCaption(btnElozo, kWindow, QStringLiteral("btnElozo"));
    SetupCaption(btnKovetkezo, kWindow, QStringLiteral("btnKovetkezo"));
    SetupCaption(btnMegse, kWindow, QStringLiteral("btnMegse"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnElozo);
    buttons->addWidget(btnKovetkezo);
    buttons->addStretch();
    buttons->addWidget(btnMegse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblMegjegyzes);
    layout->addWidget(memMegjegyzes, 1);
    layout->addLayout(buttons);
    resize(520, 460);
    connect(btnElozo, &QPushButton::clicked, this, &TNaploKivetitForm::btnElozoClick);
    connect(btnKovetkezo, &QPushButton::clicked, this, &TNaploKivetitForm::btnKovetkezoClick);
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

void TNaploKivetitForm::Setup(cv::DataSet* list, bool withYear, bool withCompany) {
    // The list is borrowed, and it has to be set before the window is shown. The two flags also
    // decide whether Refresh reads the EV and CEG fields at all.
    m_list = list;
    m_withYear = withYear;
    m_withCompany = withCompany;
}

void TNaploKivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filling on show picks up the row that is current at that moment.
    Refresh();
}

void TNaploKivetitForm::Refresh() {
    // With no open list or no records the fields and buttons keep what they had.
    if (!m_list || !m_list->isActive() || m_list->isEmpty())
        return;
    auto text = [this](const char* field) {
        return m_list->fieldByName(QString::fromLatin1(field)).displayText();
    };
    // The caption's identifier grows by the parts in use: ID 125 with year 2023 and company AB
    // gives 125/2023/AB, and with the company alone 125/AB.
    QString id = text("ID");
    if (m_withYear)
        id += QLatin1Char('/') + text("EV");
    if (m_withCompany)
        id += QLatin1Char('/') + text("CEG");
    setWindowTitle(Message(QStringLiteral("MSG_ESEMENY_MEGTEKINESE"), {id}).text());
    edtIdopont->setText(text("DATUM"));
    edtTipus->setText(text("TIPUS"));
    edtKod->setText(text("KOD"));
    edtEsemeny->setText(text("MEGNEVEZES"));
    edtFelhasznalonev->setText(text("XFELHASZNALONEV"));
    edtTeljesNev->setText(text("FULLNAME"));
    edtMunkaallomas->setText(text("SZAMITOGEP"));
    edtHivSzam->setText(text("BIZONYLATSZAM"));
    memMegjegyzes->setPlainText(text("MEGJEGYZES"));
    // recNo counts from 1. In a list of three records, record 1 disables the step back and record
    // 3 the step forward; a single record disables both.
    btnElozo->setEnabled(m_list->recNo() > 1);
    btnKovetkezo->setEnabled(m_list->recNo() < m_list->recordCount());
}

void TNaploKivetitForm::btnElozoClick() {
    // The fields are read again only if the list really moved; at its start they already show the
    // right record.
    if (m_list && m_list->prior())
        Refresh();
}

void TNaploKivetitForm::btnKovetkezoClick() {
    if (m_list && m_list->next())
        Refresh();
}

} // namespace journal
