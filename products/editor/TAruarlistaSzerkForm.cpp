// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TAruarlistaSzerkForm.h"

#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/editor/ProductPrices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace cv::products {

// Edits one price-list row of a product, keeping net and gross in step through the VAT rate. It
// expects VatRate, OtherLists, the mode and the row to be set before Run, because showEvent fills
// the controls from them. Choosing a list sets the decimals both amounts are calculated in, and
// leaving one amount recalculates the other. The controls go back into ARLISTAKOD, NETTO and
// BRUTTO only when done accepts an OK, so a cancelled dialog leaves the record as it was.
TAruarlistaSzerkForm::TAruarlistaSzerkForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruarlistaSzerkForm"));
    setWindowTitle(QStringLiteral("Árlista"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    lblArlista = NewLabel(this, QStringLiteral("lblArlista"), QStringLiteral("Árlista:"));
    cbArlista = NewCombo(this, QStringLiteral("cbArlista"));
    cbArlista->installEventFilter(this);
    lblNetto = NewLabel(this, QStringLiteral("lblNetto"), QStringLiteral("Nettó:"));
    edtNetto = new AmountEdit(QStringLiteral("edtNetto"), this);
    lblBrutto = NewLabel(this, QStringLiteral("lblBrutto"), QStringLiteral("Bruttó:"));
    edtBrutto = new AmountEdit(QStringLiteral("edtBrutto"), this);
    NewOkCancel(this, OKBtn, CancelBtn);
    layout->addWidget(lblArlista, 0, 0);
    layout->addWidget(cbArlista, 0, 1);
    layout->addWidget(lblNetto, 1, 0);
    layout->addWidget(edtNetto, 1, 1);
    layout->addWidget(lblBrutto, 2, 0);
    layout->addWidget(edtBrutto, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(cbArlista, &QComboBox::currentIndexChanged, this, [this] { applyDecimals(); });
    connect(edtNetto, &AmountEdit::left, this, [this] { GrossFromNet(); });
    // A refused gross gets the focus back through a zero timer, since the focus change that raised
    // this signal has to finish first; setting it directly could be undone by that change.
    connect(edtBrutto, &AmountEdit::left, this, [this] {
        if (!NetFromGross())
            QTimer::singleShot(0, edtBrutto, [this] { edtBrutto->setFocus(); });
    });
    InstallHelp(this, QStringLiteral("lapok_termekar.htm"));
}

// The blank first entry carries 0, which done treats as no list chosen. Signals stay blocked
// during the refill, otherwise clearing and adding entries would run applyDecimals and its query
// for passing selections.
void TAruarlistaSzerkForm::loadLists() {
    const int keep = cbArlista->currentData().toInt();
    cbArlista->blockSignals(true);
    cbArlista->clear();
    cbArlista->addItem(QString(), 0);
    QSqlQuery q = CompanyDb().exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY %1, kod")
                                       .arg(CurrentLanguageColumn(QStringLiteral("NEV"))));
    while (q.next())
        cbArlista->addItem(q.value(1).toString(), q.value(0).toInt());
    // findData gives -1 when the kept list no longer exists, and max turns that into the blank
    // entry at 0.
    cbArlista->setCurrentIndex(std::max(0, cbArlista->findData(keep)));
    cbArlista->blockSignals(false);
}

// The outer join keeps a list without a currency in the result, with 0 decimals and no currency
// text. The same values apply when the blank entry is chosen and no row comes back; isValid then
// guards the second read.
void TAruarlistaSzerkForm::applyDecimals() {
    const int list = cbArlista->currentData().toInt();
    QSqlQuery q =
        CompanyDb().exec(QStringLiteral("SELECT COALESCE(v.kegysegar, 0), COALESCE(v.valutanem, '') FROM "
                                        "arlista l LEFT OUTER JOIN valuta v ON v.valutakod = l.valutakod "
                                        "WHERE l.kod = ?"),
                         {list});
    const int decimals = q.next() ? q.value(0).toInt() : 0;
    const QString currency = q.isValid() ? q.value(1).toString() : QString();
    edtNetto->setDecimals(decimals, currency);
    edtBrutto->setDecimals(decimals, currency);
}

void TAruarlistaSzerkForm::SetNewMode() {
    m_new = true;
    ARLISTAKOD = 0;
    NETTO = BRUTTO = 0;
}

// Leaves the record alone, unlike SetNewMode; the flag makes showEvent recalculate the gross.
void TAruarlistaSzerkForm::SetModifyMode() {
    m_new = false;
}

void TAruarlistaSzerkForm::LoadFromEditorRow(int priceListId, double net) {
    ARLISTAKOD = priceListId;
    NETTO = net;
    // Uses the decimals the field has at this moment, perhaps from another list; in modify mode
    // showEvent repeats the calculation once the right list is selected.
    BRUTTO = PriceListGrossFromNet(net, VatRate, edtNetto->decimals());
}

int TAruarlistaSzerkForm::Run() {
    return modalRunner().runModal(*this);
}

void TAruarlistaSzerkForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    loadLists();
    cbArlista->setCurrentIndex(std::max(0, cbArlista->findData(ARLISTAKOD)));
    // Called explicitly because the combo sends no signal when its index stays the same. It has to
    // come before the gross calculation, which reads the decimals.
    applyDecimals();
    if (!m_new)
        BRUTTO = PriceListGrossFromNet(NETTO, VatRate, edtNetto->decimals());
    edtNetto->setValue(NETTO);
    edtBrutto->setValue(BRUTTO);
    cbArlista->setFocus();
}

void TAruarlistaSzerkForm::GrossFromNet() {
    const int d = edtNetto->decimals();
    edtBrutto->setValue(PriceListGrossFromNet(edtNetto->number(), VatRate, d));
}

bool TAruarlistaSzerkForm::NetFromGross() {
    const int d = edtBrutto->decimals();
    const double gross = edtBrutto->number();
    // The question is asked only for a gross that no net price yields at this rate and precision.
    // Refusing it leaves the net unchanged.
    if (!IsPriceListGrossReachable(gross, VatRate, d) && !ConfirmUnreachableGross())
        return false;
    edtNetto->setValue(PriceListNetFromGross(gross, VatRate, d));
    return true;
}

void TAruarlistaSzerkForm::done(int result) {
    if (result == mrOk) {
        const int list = cbArlista->currentData().toInt();
        const double net = edtNetto->number();
        // Both a list and a positive net are required. With list 0 and net 0 the focus goes to the
        // list, as the list is tested first.
        if (list <= 0 || net <= 0) {
            ShowWarning(Msg::MSG_HELYES_ERTEKEK_KERESE);
            (list <= 0 ? static_cast<QWidget*>(cbArlista) : edtNetto)->setFocus();
            return;
        }
        if (OtherLists.contains(list)) {
            ShowWarning(Msg::msgArlistaMarSzerepelAListaban);
            cbArlista->setFocus();
            return;
        }
        ARLISTAKOD = list;
        NETTO = net;
        BRUTTO = edtBrutto->number();
    }
    // Escape and closing the window arrive as Rejected and are reported as mrCancel, the same as
    // the button.
    QDialog::done(result == QDialog::Rejected ? int(mrCancel) : result);
}

bool TAruarlistaSzerkForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbArlista && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // Backspace selects the blank entry; returning true keeps the combo from handling the key
        // as well.
        cbArlista->setCurrentIndex(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv::products
