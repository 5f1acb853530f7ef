// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ledger/TfrmAktMennyConfirm.h"

#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Offers the three-way choice about the running-quantity column and, outside the dialog, carries a
// choice out. The dialog itself writes nothing: showing it preselects a button from the stored
// setting, and OK or cancel only closes it with a result. ApplyRunningQuantityChoice then takes
// the same numbers that Choice returns, so 1, 2 and 3 must keep their meaning in Choice, SetChoice
// and there.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(r, TextKind::Caption);
    return r;
}

} // namespace

TfrmAktMennyConfirm::TfrmAktMennyConfirm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAktMennyConfirm"));
    setWindowTitle(QStringLiteral("Aktuális mennyiség oszlop kalkuláció beállítás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    rbBekapcsolas = radio(this, "rbBekapcsolas", QStringLiteral("Kalkuláció bekapcsolása"));
    rbUjrakalkulalas =
        radio(this, "rbUjrakalkulalas", QStringLiteral("Kalkuláció bekapcsolása és újrakalkulálás"));
    rbKikapcsolas = radio(this, "rbKikapcsolas", QStringLiteral("Kalkuláció kikapcsolása"));
    layout->addWidget(rbBekapcsolas);
    layout->addWidget(rbUjrakalkulalas);
    layout->addWidget(rbKikapcsolas);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("&Mégse"));
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    CenterOnScreen(this);
}

int TfrmAktMennyConfirm::Choice() const {
    if (rbBekapcsolas->isChecked())
        return 1;
    if (rbUjrakalkulalas->isChecked())
        return 2;
    if (rbKikapcsolas->isChecked())
        return 3;
    return 0;
}

// The three buttons share one parent, so Qt keeps them exclusive: unchecking the checked one is
// ignored, and checking another moves the mark. Going from 1 to 3, the first line has no effect
// and the last one does the switch. SetChoice(0) therefore does not clear a choice already made.
void TfrmAktMennyConfirm::SetChoice(int choice) {
    rbBekapcsolas->setChecked(choice == 1);
    rbUjrakalkulalas->setChecked(choice == 2);
    rbKikapcsolas->setChecked(choice == 3);
}

void TfrmAktMennyConfirm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Preselects only when nothing is chosen yet, so a choice set before showing, or kept from an
    // earlier showing, stays. With the setting on, recalculation (2) is offered; with it off,
    // switching on (1).
    if (Choice() == 0)
        SetChoice(ReadCompanySettingBool(QStringLiteral("Aktmennyiseg"), QStringLiteral("0")) ? 2 : 1);
}

void TfrmAktMennyConfirm::OKBtnClick() {
    if (Choice() == 2 && AskQuestion(Msg::MSG_AKT_MENNYISEG_UJRAKALKULACIO) != mrYes)
        return;
    done(mrOk);
}

bool ApplyRunningQuantityChoice(int choice) {
    switch (choice) {
    case 1:
        WriteCompanySetting(QStringLiteral("Aktmennyiseg"), QStringLiteral("1"));
        return true;
    case 2:
        WriteCompanySetting(QStringLiteral("Aktmennyiseg"), QStringLiteral("1"));
        // Empties all rows, as there is no WHERE, and must come before the recalculation; the
        // other way round it would wipe the fresh figures.
        DataModule().CompanyConnection().exec(QStringLiteral("UPDATE konyv2 SET aktmennyiseg = NULL"));
        RecalculateRunningStock();
        return true;
    // Not only 3 but every number other than 1 and 2 ends here and switches the upkeep off.
    default:
        WriteCompanySetting(QStringLiteral("Aktmennyiseg"), QStringLiteral("0"));
        return false;
    }
}

} // namespace cv
