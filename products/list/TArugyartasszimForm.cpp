// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TArugyartasszimForm.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/list/ProductionSimulation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace cv::products {

// Lets the user tick warehouses and works out from them how much of one product can be built. The
// caller sets ProductId and ProductName before Run; showing the window triggers FormShow, which
// fills the warehouse list from the database, and OK passes the ticked codes to
// ComputeBuildableQuantity. OK leaves the window open, so the user can change the ticks and
// calculate again; the Mégse button ends it with mrCancel. The outcome appears either in the
// result panel or as a message.
TArugyartasszimForm::TArugyartasszimForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ArugyartasszimForm"));
    setWindowTitle(QStringLiteral("Gyártás szimuláció"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    lblTermek = new QLabel(this);
    lblTermek->setObjectName(QStringLiteral("lblTermek"));
    layout->addWidget(lblTermek);
    layout->addWidget(NewLabel(this, QStringLiteral("lblRaktarak"), QStringLiteral("Raktárak:")));
    lbRaktarak = new QListWidget(this);
    lbRaktarak->setObjectName(QStringLiteral("lbRaktarak"));
    layout->addWidget(lbRaktarak);
    pnlEredmeny = new QWidget(this);
    pnlEredmeny->setObjectName(QStringLiteral("pnlEredmeny"));
    auto* result = new QHBoxLayout(pnlEredmeny);
    lblEredmeny =
        NewLabel(pnlEredmeny, QStringLiteral("lblEredmeny"), QStringLiteral("Összeállítható mennyiség:"));
    edtEredmeny = NewEdit(pnlEredmeny, QStringLiteral("edtEredmeny"));
    edtEredmeny->setReadOnly(true);
    result->addWidget(lblEredmeny);
    result->addWidget(edtEredmeny);
    // The result row stays out of sight until a calculation gives a quantity above zero.
    pnlEredmeny->hide();
    layout->addWidget(pnlEredmeny);
    auto* buttons = new QHBoxLayout;
    OKBtn = NewButton(this, QStringLiteral("OKBtn"), QStringLiteral("O&K"));
    MegseBtn = NewButton(this, QStringLiteral("MegseBtn"), QStringLiteral("Mégse"));
    OKBtn->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(MegseBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    InstallHelp(this, QStringLiteral("lapok_arugyartasszim.htm"));
}

int TArugyartasszimForm::Run() {
    return modalRunner().runModal(*this);
}

void TArugyartasszimForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs from showEvent, so language, warehouses and product name are read afresh each time the
// window is shown.
void TArugyartasszimForm::FormShow() {
    TranslateComponent(this);
    // Without clearing, a second showing would append the same warehouses again.
    lbRaktarak->clear();
    // A column name cannot be a bound parameter, so the name column for the current language is
    // put into the text with arg.
    QSqlQuery q = CompanyDb().exec(QStringLiteral("SELECT kod, %1 FROM raktar WHERE aktiv = 0 ORDER BY kod")
                                       .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    while (q.next()) {
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(q.value(1).toString(), lbRaktarak);
        // The warehouse code travels with the item, because OKBtnClick needs the code and the row
        // shows just the name.
        item->setData(Qt::UserRole, q.value(0).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state. Starting with all ticked
        // means a plain OK counts every listed warehouse.
        item->setCheckState(Qt::Checked);
    }
    lblTermek->setText(QLatin1Char(' ') + ProductName);
}

void TArugyartasszimForm::OKBtnClick() {
    QList<int> warehouses;
    for (int i = 0; i < lbRaktarak->count(); ++i)
        if (lbRaktarak->item(i)->checkState() == Qt::Checked)
            warehouses << lbRaktarak->item(i)->data(Qt::UserRole).toInt();
    // With nothing ticked the calculation is not started, and the window stays open for another
    // choice.
    if (warehouses.isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET);
        return;
    }
    const BuildableQuantity q = ComputeBuildableQuantity(ProductId, warehouses);
    // Whole pieces are shown: 7.9 is cut to 7, not rounded to 8, since the eighth piece could not
    // be completed.
    edtEredmeny->setText(FormatAmount(Session().QuantityDecimals, std::trunc(q.quantity)));
    // Tested before the quantity, so a product made up of services gets its own message whatever
    // number came back.
    if (q.servicesOnly)
        ShowInformation(Msg::MSG_GYARTASSZIM_CSAKSZOLGALTATAS);
    else if (q.quantity > 0)
        pnlEredmeny->show();
    else
        ShowInformation(Msg::MSG_GYARTASSZIM_NINCSSOR);
}

} // namespace cv::products
