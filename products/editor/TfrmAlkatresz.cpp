// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TfrmAlkatresz.h"

#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace cv::products {

namespace {

// Edits one component of a product: the component itself, its quantity and the warehouse it is
// taken from. Product and warehouse can only be picked from browse windows, which write straight
// into the record fields; showRecord then copies the fields to the controls. The quantity is typed
// and read back when a product is picked or OK is pressed. ProductId and OtherComponents have to
// be set before Run, as they limit what can be picked and accepted. Because picking changes the
// fields at once, they hold the result only after mrOk.
QToolButton* ellipsis(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

TfrmAlkatresz::TfrmAlkatresz(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAlkatresz"));
    setWindowTitle(QStringLiteral("Összetevő szerkesztése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    lblRaktar = NewLabel(this, QStringLiteral("lblRaktar"), QStringLiteral("Raktár:"));
    edtRaktar = NewEdit(this, QStringLiteral("edtRaktar"));
    btnRaktar = ellipsis(this, QStringLiteral("btnRaktar"));
    lblTermekkod = NewLabel(this, QStringLiteral("lblTermekkod"), QStringLiteral("Termékkód:"));
    edtTermekkod = NewEdit(this, QStringLiteral("edtTermekkod"), 14);
    btnTermekkod = ellipsis(this, QStringLiteral("btnTermekkod"));
    lblMegnevezes = NewLabel(this, QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:"));
    edtMegnevezes = NewEdit(this, QStringLiteral("edtMegnevezes"));
    btnMegnevezes = ellipsis(this, QStringLiteral("btnMegnevezes"));
    lblMennyiseg = NewLabel(this, QStringLiteral("lblMennyiseg"), QStringLiteral("Mennyiség:"));
    edtMennyiseg = new AmountEdit(QStringLiteral("edtMennyiseg"), this);
    edtMennyiseg->setMaxLength(8);
    edtMennyiseg->setUnsigned(true);
    // The three first fields take no typing: their values come from the browser.
    for (QLineEdit* e : {edtRaktar, edtTermekkod, edtMegnevezes}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    // The quantity has no browse button, so its third entry is null and the loop below leaves that
    // grid cell empty.
    const QList<std::tuple<QLabel*, QWidget*, QToolButton*>> rows{
        {lblRaktar, edtRaktar, btnRaktar},
        {lblTermekkod, edtTermekkod, btnTermekkod},
        {lblMegnevezes, edtMegnevezes, btnMegnevezes},
        {lblMennyiseg, edtMennyiseg, nullptr}};
    for (int i = 0; i < rows.size(); ++i) {
        layout->addWidget(std::get<0>(rows[i]), i, 0);
        layout->addWidget(std::get<1>(rows[i]), i, 1);
        if (std::get<2>(rows[i]))
            layout->addWidget(std::get<2>(rows[i]), i, 2);
    }
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    layout->addLayout(buttons, 4, 0, 1, 3);
    setMinimumWidth(460);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnRaktar, &QToolButton::clicked, this, [this] { ChooseWarehouse(); });
    connect(btnTermekkod, &QToolButton::clicked, this, [this] { ChooseProduct(true); });
    connect(btnMegnevezes, &QToolButton::clicked, this, [this] { ChooseProduct(false); });
}

// Also run by showEvent while the new mode is on, so a reused dialog opens empty.
void TfrmAlkatresz::SetNewMode() {
    m_new = true;
    Termekkod.clear();
    Arusorszam = 0;
    Megnevezes.clear();
    Mennyiseg = 0;
    Raktar = 0;
    RaktarMegnevezes.clear();
    MEE.clear();
}

// Needed before Run when a row is loaded: LoadFromEditorRow doesn't touch the mode, and in new
// mode showEvent would clear the loaded values.
void TfrmAlkatresz::SetModifyMode() {
    m_new = false;
}

// Name, unit and quantity come from the caller's row, while the product code and the warehouse
// name are looked up from their ids.
void TfrmAlkatresz::LoadFromEditorRow(int componentId, double quantity, int warehouse, const QString& name,
                                      const QString& unit) {
    Mennyiseg = quantity;
    Megnevezes = name;
    Arusorszam = componentId;
    Termekkod = GetProductCode(componentId);
    Raktar = warehouse;
    QVariant warehouseName;
    LookupFieldValue(QStringLiteral("RAKTAR"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"),
                     warehouseName, true, warehouse);
    RaktarMegnevezes = warehouseName.toString();
    MEE = unit;
}

int TfrmAlkatresz::Run() {
    return modalRunner().runModal(*this);
}

void TfrmAlkatresz::showRecord() {
    edtRaktar->setText(RaktarMegnevezes);
    edtTermekkod->setText(Termekkod);
    edtMegnevezes->setText(Megnevezes);
    // The unit belongs to the component, so it is set again whenever another product is picked.
    edtMennyiseg->setDecimals(Session().QuantityDecimals, MEE);
    // A new row without a product shows an empty quantity instead of 0. Once a product is picked,
    // or in modify mode, the number is shown.
    edtMennyiseg->setValue(Arusorszam == 0 && m_new ? QVariant() : QVariant(Mennyiseg));
}

void TfrmAlkatresz::setWarehouseEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblRaktar, edtRaktar, btnRaktar})
        w->setEnabled(enabled);
}

void TfrmAlkatresz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    if (m_new)
        SetNewMode();
    showRecord();
    // Services have no warehouse, so its controls are disabled for them. An id of 0 means nothing
    // is picked yet, and the warehouse stays available.
    setWarehouseEnabled(Arusorszam == 0 || !IsServiceProduct(Arusorszam));
    // The stored column preference decides where the focus starts: on the name for "Megnevezes",
    // on the code for another value.
    const bool byName =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"),
                           QStringLiteral("Megnevezes")) == QLatin1String("Megnevezes");
    (byName ? edtMegnevezes : edtTermekkod)->setFocus();
}

// byCode only selects the browser's column, 2 for the code or 1 for the name; either way the same
// record fields are filled.
void TfrmAlkatresz::ChooseProduct(bool byCode) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    dm.SetProductServiceBrowseSql(true);
    // Keeps the edited product out of its own component list, along with products flagged as
    // kesztermek. For ProductId 12 the condition reads "a3.kod <> 12 AND a2.kesztermek = 0".
    NarrowBrowse(browse, QStringLiteral("a3.kod <> %1 AND a2.kesztermek = 0").arg(ProductId));
    if (BrowseFor(browse, QStringLiteral("ÁruTallózSzolg"), byCode ? 2 : 1)) {
        const bool service = browse.fieldValue(QStringLiteral("szolgaltatas")).toInt() != 0;
        Arusorszam = browse.fieldValue(QStringLiteral("kod")).toInt();
        Termekkod = browse.fieldValue(QStringLiteral("arukod")).toString();
        Megnevezes = browse.fieldValue(QStringLiteral("megnevezes")).toString();
        MEE = browse.fieldValue(QStringLiteral("mee")).toString();
        // A warehouse chosen earlier is dropped when the new component is a service; for goods it
        // is kept.
        if (service) {
            Raktar = 0;
            RaktarMegnevezes.clear();
        }
        // Takes over the quantity typed so far, because showRecord writes Mennyiseg back to the
        // field and would otherwise overwrite it with the older value.
        Mennyiseg = edtMennyiseg->number();
        showRecord();
        setWarehouseEnabled(!service);
        edtMennyiseg->setFocus();
    }
    // The clean-up also runs when nothing was picked. The dataset is shared through the data
    // module, so the SQL narrowed for this product is set back for its next use.
    browse.close();
    dm.SetProductServiceBrowseSql(true);
    TallozForm().RestoreBrowseSql();
}

void TfrmAlkatresz::ChooseWarehouse() {
    SqlDataSet& warehouses = TCegesDM::Instance().Raktar;
    if (BrowseFor(warehouses, QStringLiteral("RaktárTallóz"), 0)) {
        Raktar = warehouses.fieldValue(QStringLiteral("KOD")).toInt();
        // The name is read from the column of the current language, and only this field is
        // refreshed, so a typed quantity isn't disturbed.
        RaktarMegnevezes =
            warehouses.fieldValue(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))).toString();
        edtRaktar->setText(RaktarMegnevezes);
    }
    warehouses.close();
}

void TfrmAlkatresz::done(int result) {
    if (result == mrOk) {
        Mennyiseg = edtMennyiseg->number();
        // A missing name stands for no product picked, since the name field can't be typed in. A
        // quantity of 0 is refused too, and the dialog stays open.
        if (Megnevezes.trimmed().isEmpty() || Mennyiseg <= 0) {
            ShowWarning(Msg::MSG_HELYES_ERTEKEK_KERESE);
            return;
        }
        // OtherComponents should hold the other rows only: if it held the row being modified, that
        // row would be refused as a duplicate of itself.
        if (OtherComponents.contains(Arusorszam)) {
            ShowWarning(Msg::msgOsszetevoMarSzerepelAListaban);
            return;
        }
    }
    // Reached on OK and on cancel alike, but not after a refused OK, which returns earlier.
    TCegesDM::Instance().TallozAruSzolg.close();
    QDialog::done(result == QDialog::Rejected ? int(mrCancel) : result);
}

bool TfrmAlkatresz::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down opens the browser that belongs to the field, like its button. The filter is
        // installed on three fields, so one that is neither warehouse nor code is the name, and
        // ChooseProduct gets false.
        if (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            if (watched == edtRaktar)
                ChooseWarehouse();
            else
                ChooseProduct(watched == edtTermekkod);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv::products
