// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TBeallitKamatSzerkesztForm.h"

#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/TBeallitFormDm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dunning {

// Edits one interest rate and stores it through TBeallitFormDm. Setup must run before each
// showing: it fills the fields and keeps the old date, which later tells the save whether to add a
// rate or change one. OK goes through btnOKClick, which parses the percent, saves, and accepts the
// dialog only when both succeed; after any reported failure the typed values stay on screen for
// correction.
TBeallitKamatSzerkesztForm::TBeallitKamatSzerkesztForm(TBeallitFormDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    SetupCaption(this, QStringLiteral("TBeallitKamatSzerkesztForm"), QStringLiteral("Kamat felvitele"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningbeallitas.htm"));
    // With CustomizeWindowHint only the listed decorations are requested, here a title and no
    // close button, so the dialog is left through OK, Mégse or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    edDatum = new QDateEdit(this);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edDatum->setCalendarPopup(true);
    cv::SetDateEditFormat(edDatum);
    edDatum->setDateRange(QDate(1980, 1, 1), QDate(2079, 6, 6));
    edKamat = new QLineEdit(this);
    edKamat->setObjectName(QStringLiteral("edKamat"));
    auto* lblDatum = new QLabel(this);
    SetupCaption(lblDatum, QStringLiteral("lblDatum"), QStringLiteral("Dátum:"));
    lblDatum->setBuddy(edDatum);
    auto* lblKamat = new QLabel(this);
    SetupCaption(lblKamat, QStringLiteral("lblKamat"), QStringLiteral("Kamat:"));
    lblKamat->setBuddy(edKamat);
    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnMegse = new QPushButton(this);
    SetupCaption(btnMegse, QStringLiteral("btnMegse"), QStringLiteral("&Mégse"));
    auto* form = new QFormLayout;
    form->addRow(lblDatum, edDatum);
    form->addRow(lblKamat, edKamat);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

// An invalid date means a new rate. The percent is then ignored and the field left empty, which
// ParsePercent refuses, so a new rate can't be stored until a value is typed.
void TBeallitKamatSzerkesztForm::Setup(const QDate& oldDate, double percent) {
    m_oldDate = oldDate;
    if (oldDate.isValid()) {
        edDatum->setDate(oldDate);
        edKamat->setText(cv::NumberText(percent, 4));
    } else {
        // Today comes from the database server, so a wrong workstation clock doesn't shift the
        // proposed date.
        edDatum->setDate(CompanyConnection().scalar(QStringLiteral("SELECT current_date")).toDate());
        edKamat->clear();
    }
}

bool TBeallitKamatSzerkesztForm::btnOKClick() {
    double percent = 0;
    if (!TBeallitFormDm::ParsePercent(edKamat->text(), percent)) {
        cv::ShowWarning(Message(QStringLiteral("MSG_ERVENYTELEN_ERTEKET_ADOTT_MEG"), {edKamat->text()}));
        edKamat->setFocus();
        return false;
    }
    try {
        // The old date travels with the new values because the date itself may have been changed:
        // it names the stored rate to replace.
        m_dm.SaveInterestRate(m_oldDate, {edDatum->date(), percent});
    } catch (const cv::EDbError& e) {
        // 23505 is a duplicate key, such as a second rate on one date, and 23502 a missing
        // required value. Both get the module's own warning; other database errors show their own
        // message.
        if (e.sqlState() == QLatin1String("23505") || e.sqlState() == QLatin1String("23502"))
            cv::ShowWarning(Message(QStringLiteral("MSG_DUNNING_SIKERTELEN_ROGZITES")));
        else
            cv::ShowError(cv::UserMessage(e));
        return false;
    }
    accept();
    return true;
}

void TBeallitKamatSzerkesztForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    edDatum->setFocus();
    QDialog::showEvent(event);
}

} // namespace dunning
