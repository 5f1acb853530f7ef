// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/TBeallitAfaFokszamForm.h"

#include "common/DataSet.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/ledger/LedgerAccountCombos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Edits the two ledger accounts on the current row of a data set that the caller owns. Showing the
// dialog loads the combos from that row and then puts it into edit mode. OK writes the chosen
// numbers back and posts, while the cancel button and Escape cancel the edit. The data set and the
// data module are held by reference, so both must outlive the dialog.
TBeallitAfaFokszamForm::TBeallitAfaFokszamForm(DataSet& vatRates, TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_rates(vatRates)
    , m_dm(dm) {
    setObjectName(QStringLiteral("BeallitAfaFokszamForm"));
    setWindowTitle(QStringLiteral("Főkönyvi szám"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbAfakulcs = new QComboBox(this);
    cbAfakulcs->setObjectName(QStringLiteral("cbAfakulcs"));
    // Only displays the name of the rate being edited; it holds a single entry and does not move
    // the data set.
    cbAfakulcs->setEnabled(false);
    cbFokszamBejovo = new QComboBox(this);
    cbFokszamBejovo->setObjectName(QStringLiteral("cbFokszamBejovo"));
    cbFokszamKimeno = new QComboBox(this);
    cbFokszamKimeno->setObjectName(QStringLiteral("cbFokszamKimeno"));
    for (QComboBox* c : {cbFokszamBejovo, cbFokszamKimeno})
        c->setMinimumWidth(250);
    form->addRow(NewCaptionLabel(QStringLiteral("lblAfakulcs"), QStringLiteral("Áfakulcs:"), this),
                 cbAfakulcs);
    form->addRow(
        NewCaptionLabel(QStringLiteral("lblFokszamBejovo"), QStringLiteral("Bejövő főkönyvi szám:"), this),
        cbFokszamBejovo);
    form->addRow(
        NewCaptionLabel(QStringLiteral("lblFokszamKimeno"), QStringLiteral("Kimenő főkönyvi szám:"), this),
        cbFokszamKimeno);
    layout->addLayout(form);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { btnMegseClick(); });
}

int TBeallitAfaFokszamForm::Run() {
    return modalRunner().runModal(*this);
}

void TBeallitAfaFokszamForm::FormShow() {
    TranslateComponent(this);
    cbAfakulcs->clear();
    // The name column of the current language may be missing from the data set; the base column
    // MEGNEVEZES is then used.
    const Field* name = m_rates.findField(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")));
    if (!name)
        name = &m_rates.fieldByName(QStringLiteral("MEGNEVEZES"));
    cbAfakulcs->addItem(name->asString());
    FillAccountCombo(cbFokszamBejovo, m_dm);
    FillAccountCombo(cbFokszamKimeno, m_dm);
    // Selecting has to follow filling, which clears the combos.
    SelectAccount(cbFokszamBejovo, m_rates.fieldByName(QStringLiteral("FOKSZAMBEJOVO")).asString());
    SelectAccount(cbFokszamKimeno, m_rates.fieldByName(QStringLiteral("FOKSZAMKIMENO")).asString());
    m_rates.edit();
    cbFokszamBejovo->setFocus();
}

void TBeallitAfaFokszamForm::btnOKClick() {
    // A row that is no longer in edit mode is not written, and the dialog still closes with mrOk.
    if (m_rates.isEditing()) {
        m_rates.fieldByName(QStringLiteral("FOKSZAMBEJOVO")).setValue(ChosenAccount(cbFokszamBejovo));
        m_rates.fieldByName(QStringLiteral("FOKSZAMKIMENO")).setValue(ChosenAccount(cbFokszamKimeno));
        // A refused post keeps the dialog open, so the user can change the accounts or cancel.
        if (!m_rates.post())
            return;
    }
    done(mrOk);
}

void TBeallitAfaFokszamForm::btnMegseClick() {
    m_rates.cancel();
    done(mrCancel);
}

void TBeallitAfaFokszamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBeallitAfaFokszamForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_afakulcsok.htm"));
        return;
    }
    // Handled here because QDialog's own Escape handling would close the dialog without cancelling
    // the row's edit.
    if (event->key() == Qt::Key_Escape) {
        btnMegseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
