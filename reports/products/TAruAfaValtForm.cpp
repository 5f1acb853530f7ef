// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/TAruAfaValtForm.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/list/TAruForm.h"
#include "reports/ReportMessages.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/products/ProductVatChange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

// Lets the user pick a source and a target VAT rate and starts the repricing of the products. The
// constructor only builds the controls; the rates are loaded by FormShow each time the window is
// shown. OK goes through btnOkClick, which checks the right and the choice, asks for confirmation,
// runs ProductVatChange and refreshes the open product lists. The dialog closes with success only
// if all of that went through.
TAruAfaValtForm::TAruAfaValtForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruAfaValtForm"));
    setWindowTitle(QStringLiteral("Áfakulcs változás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    Magyarazat = ListLabel(
        this, "Magyarazat",
        QStringLiteral(
            "A forrás mezőbe a régi, a cél mezőbe az új áfakulcsot adja meg. Alapértelmezés "
            "szerint a program a bruttó árakat emeli az új kulcsnak megfelelően; a jelölőnégyzettel "
            "a nettó árakat korrigálja."));
    Magyarazat->setWordWrap(true);
    layout->addWidget(Magyarazat);
    auto* form = new QFormLayout;
    ComboAfa1 = new QComboBox(this);
    ComboAfa1->setObjectName(QStringLiteral("ComboAfa1"));
    ComboAfa2 = new QComboBox(this);
    ComboAfa2->setObjectName(QStringLiteral("ComboAfa2"));
    form->addRow(ListLabel(this, "Label1", QStringLiteral("Forrás áfakulcs")), ComboAfa1);
    form->addRow(ListLabel(this, "Label2", QStringLiteral("Cél áfakulcs")), ComboAfa2);
    layout->addLayout(form);
    CBBrutto = ListCheckBox(this, "CBBrutto", QStringLiteral("Bruttó alapú átárazás"));
    layout->addWidget(CBBrutto);
    auto* buttons = new QHBoxLayout;
    btnOk = ListButton(this, "btnOk", QStringLiteral("O&K"));
    btnMegse = ListButton(this, "btnMegse", QStringLiteral("Mégse"));
    btnOk->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons);
    // Accepts only on true, so after a missing right, a missing code or a declined question the
    // window stays open with the choices kept.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOkClick())
            accept();
    });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

void TAruAfaValtForm::FormShow() {
    TranslateComponent(this);
    const QString name = ReportNameColumn(QStringLiteral("megnevezes"));
    // Both boxes get the same rates behind an empty first entry, which stands for no choice.
    // Clearing first keeps the entries from doubling when the window is shown again.
    for (QComboBox* box : {ComboAfa1, ComboAfa2}) {
        box->clear();
        box->addItem(QString(), QString());
        // Hidden rates are not offered.
        QSqlQuery q = DataModule().CompanyConnection().exec(
            QStringLiteral("SELECT kod, %1, kulcs FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam, kod")
                .arg(name));
        while (q.next())
            box->addItem(
                QStringLiteral("%1 (%2 %)").arg(q.value(1).toString().trimmed()).arg(q.value(2).toDouble()),
                q.value(0).toString().trimmed());
    }
    // findData gives -1 for a code that is not in the list, and max turns this into 0, the empty
    // entry, so the user has to choose.
    ComboAfa1->setCurrentIndex(std::max(0, ComboAfa1->findData(QStringLiteral("1"))));
    ComboAfa2->setCurrentIndex(std::max(0, ComboAfa2->findData(QStringLiteral("27"))));
}

bool TAruAfaValtForm::btnOkClick() {
    if (Session().HasRight && !Session().HasRight(QStringLiteral("ARU_MODOSITAS"))) {
        ShowNoRightMessage();
        return false;
    }
    const QString from = ComboAfa1->currentData().toString();
    const QString to = ComboAfa2->currentData().toString();
    if (from.isEmpty() || to.isEmpty()) {
        ShowWarning(Msg::MSG_AFAVALTAS_KODOK_HIANYOZNAK);
        (from.isEmpty() ? ComboAfa1 : ComboAfa2)->setFocus();
        return false;
    }
    // Ticked keeps the gross prices and recomputes the net ones; unticked does the reverse. The
    // question below states which of the two will happen.
    const bool keepGross = CBBrutto->isChecked();
    const QString way =
        keepGross ? Msg::MSG_AFAVALTAS_BRUTTO_MARAD.text() : Msg::MSG_AFAVALTAS_NETTO_MARAD.text();
    if (AskQuestionWithCaption(
            Msg::MSG_AFAVALTAS_KERDES.arg(ComboAfa1->currentText(), ComboAfa2->currentText(), way),
            GetComponentFormTextOr(QStringLiteral("msgMegerosites"), this, QStringLiteral("Megerősítés"))) !=
        mrYes)
        return false;
    // Runs only after the confirmation, and the lists below are refreshed after it returns, so
    // that they read the new prices.
    const int moved = ProductVatChange::Run(DataModule().CompanyConnection(), from, to, keepGross,
                                            Session().UnitPriceDecimals);
    ShowInformation(Msg::MSG_AFAVALTAS_KESZ.arg(moved));
    // Goes through all widgets of the application, since several product lists may be open at
    // once; the cast skips everything else.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* products = qobject_cast<products::TAruForm*>(w))
            products->FrissitesExecute();
    return true;
}

int TAruAfaValtForm::Run() {
    return modalRunner().runModal(*this);
}

// The lists are filled here and not in Run, so they are loaded however the window is opened.
void TAruAfaValtForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
