// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TAruNyitoTetelForm.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv::products {

namespace {

// The query must return the code first and the name second. The code becomes the item data that is
// later written to the row, and the name becomes the text. With withEmpty, the list starts with a
// blank entry carrying 0, meaning no choice, and the other entries show code and name together.
// Passing both strings to a single arg call keeps a name that contains "%1" from being substituted
// again. If the query fails, next returns false, so the list stays empty apart from any blank
// entry.
void fillCombo(QComboBox* combo, const QString& sql, bool withEmpty) {
    combo->clear();
    if (withEmpty)
        combo->addItem(QString(), 0);
    QSqlQuery q = CompanyDb().exec(sql);
    while (q.next())
        combo->addItem(withEmpty ? QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString())
                                 : q.value(1).toString(),
                       q.value(0).toInt());
}

} // namespace

// Builds the fields of MemoryTable1 and the widgets over them, but opens no table and fills no
// list; FormShow does that. The row in MemoryTable1 is the working copy: handlers write to it,
// amounts are computed from it, showValues copies it back to the edits and Values reads it for the
// caller.
TAruNyitoTetelForm::TAruNyitoTetelForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruNyitoTetelForm"));
    setWindowTitle(QStringLiteral("Nyitó tétel"));
    DeclareTextKind(this, TextKind::Caption);
    MemoryTable1 = new MemDataSet(QStringLiteral("MemoryTable1"), this);
    MemoryTable1->addField(QStringLiteral("Raktar"), FieldType::Integer);
    for (const char* f : {"Mennyiseg", "Egysegar", "Netto", "Brutto", "Egyeb"})
        MemoryTable1->addField(QString::fromLatin1(f), FieldType::Float);
    MemoryTable1->addField(QStringLiteral("Valutanem"), FieldType::String, 4);
    // The sizes of the serial number and remark fields, 20 and 30, match the numbers passed to
    // NewEdit for GyariszamEdit and DBEdit9. Change them together.
    MemoryTable1->addField(QStringLiteral("Gyariszam"), FieldType::String, 20);
    MemoryTable1->addField(QStringLiteral("Megjegyzes"), FieldType::String, 30);
    MemoryTable1->addField(QStringLiteral("Reszlegszam"), FieldType::Integer);
    MemoryTable1->addField(QStringLiteral("Munkaszam"), FieldType::Integer);

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Captures row by reference, so each call lands one grid row lower, and after the last call
    // row is the free row where the buttons go.
    auto line = [&](QLabel* label, QWidget* field, QWidget* extra = nullptr) {
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        if (extra)
            layout->addWidget(extra, row, 2);
        ++row;
    };
    lblMegnevezes = NewLabel(this, QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:"));
    MegnevezesValue = new QLabel(this);
    lblCikkszam = NewLabel(this, QStringLiteral("lblCikkszam"), QStringLiteral("Cikkszám:"));
    CikkszamValue = new QLabel(this);
    lblTermekkod = NewLabel(this, QStringLiteral("lblTermekkod"), QStringLiteral("Termékkód:"));
    TermekkodValue = new QLabel(this);
    line(lblMegnevezes, MegnevezesValue);
    line(lblCikkszam, CikkszamValue);
    line(lblTermekkod, TermekkodValue);
    lblRaktar = NewLabel(this, QStringLiteral("lblRaktar"), QStringLiteral("Raktár:"));
    RaktarCb = NewCombo(this, QStringLiteral("RaktarCb"));
    line(lblRaktar, RaktarCb);
    lblMennyiseg = NewLabel(this, QStringLiteral("lblMennyiseg"), QStringLiteral("Mennyiség:"));
    DBEdit4 = new AmountEdit(QStringLiteral("DBEdit4"), this);
    MEELabel = new QLabel(this);
    MEELabel->setObjectName(QStringLiteral("MEELabel"));
    line(lblMennyiseg, DBEdit4, MEELabel);
    lblEgysegar = NewLabel(this, QStringLiteral("lblEgysegar"), QStringLiteral("Egységár:"));
    DBEdit5 = new AmountEdit(QStringLiteral("DBEdit5"), this);
    line(lblEgysegar, DBEdit5);
    lblNetto = NewLabel(this, QStringLiteral("lblNetto"), QStringLiteral("Nettó:"));
    DBEdit6 = new AmountEdit(QStringLiteral("DBEdit6"), this);
    line(lblNetto, DBEdit6);
    lblBrutto = NewLabel(this, QStringLiteral("lblBrutto"), QStringLiteral("Bruttó:"));
    DBEdit7 = new AmountEdit(QStringLiteral("DBEdit7"), this);
    line(lblBrutto, DBEdit7);
    lblEgyeb = NewLabel(this, QStringLiteral("lblEgyeb"), QStringLiteral("Egyéb költség:"));
    DBEdit8 = new AmountEdit(QStringLiteral("DBEdit8"), this);
    line(lblEgyeb, DBEdit8);
    // The other cost is hidden and its edit has no handler, so Egyeb keeps the 0 that InitValues
    // gives it, and Values passes that on as otherCost.
    lblEgyeb->hide();
    DBEdit8->hide();
    lblMegjegyzes = NewLabel(this, QStringLiteral("lblMegjegyzes"), QStringLiteral("Megjegyzés:"));
    DBEdit9 = NewEdit(this, QStringLiteral("DBEdit9"), 30);
    line(lblMegjegyzes, DBEdit9);
    lblGyariszam = NewLabel(this, QStringLiteral("lblGyariszam"), QStringLiteral("Gyári szám:"));
    GyariszamEdit = NewEdit(this, QStringLiteral("GyariszamEdit"), 20);
    line(lblGyariszam, GyariszamEdit);
    lblReszlegszam = NewLabel(this, QStringLiteral("lblReszlegszam"), QStringLiteral("Részlegszám:"));
    ReszlegszamCombo = NewCombo(this, QStringLiteral("ReszlegszamCombo"));
    line(lblReszlegszam, ReszlegszamCombo);
    lblMunkaszam = NewLabel(this, QStringLiteral("lblMunkaszam"), QStringLiteral("Munkaszám:"));
    MunkaszamCombo = NewCombo(this, QStringLiteral("MunkaszamCombo"));
    line(lblMunkaszam, MunkaszamCombo);
    for (QComboBox* c : {ReszlegszamCombo, MunkaszamCombo})
        c->installEventFilter(this);
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    layout->addLayout(buttons, row, 0, 1, 3);
    setMinimumWidth(420);

    // Both buttons go through the overridden done, so the checks and the layout saving there apply
    // to each way of closing.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    DBEdit4->setProperty("tag", 11);
    DBEdit5->setProperty("tag", 12);
    connect(DBEdit4, &AmountEdit::left, this, [this] { DBEdit4Exit(11); });
    connect(DBEdit5, &AmountEdit::left, this, [this] { DBEdit4Exit(12); });
    connect(DBEdit6, &AmountEdit::left, this, [this] { DBEdit6Exit(); });
    connect(DBEdit7, &AmountEdit::left, this, [this] { DBEdit7Exit(); });
    // currentIndexChanged also fires when code changes the index, not just the user. That is why
    // InitValues blocks it for the warehouse, and why set must tolerate a closed table while the
    // lists are being filled.
    connect(RaktarCb, &QComboBox::currentIndexChanged, this,
            [this] { set("Raktar", RaktarCb->currentData()); });
    connect(ReszlegszamCombo, &QComboBox::currentIndexChanged, this,
            [this] { set("Reszlegszam", ReszlegszamCombo->currentData()); });
    connect(MunkaszamCombo, &QComboBox::currentIndexChanged, this,
            [this] { set("Munkaszam", MunkaszamCombo->currentData()); });
    // textEdited fires for typing only, so the setText calls of showValues do not write back into
    // the row.
    connect(DBEdit9, &QLineEdit::textEdited, this, [this](const QString& t) { set("Megjegyzes", t); });
    connect(GyariszamEdit, &QLineEdit::textEdited, this, [this](const QString& t) { set("Gyariszam", t); });
    InstallHelp(this, QStringLiteral("lapok_arurogzitese.htm"));
}

int TAruNyitoTetelForm::Run() {
    return modalRunner().runModal(*this);
}

// Does nothing without a row, which covers signals from the combos before InitValues has run.
// Otherwise each value is posted at once, so num and Values see it straight away and the row is
// not left in edit state between calls.
void TAruNyitoTetelForm::set(const char* field, const QVariant& value) {
    if (!MemoryTable1->isActive() || MemoryTable1->isEmpty())
        return;
    if (!MemoryTable1->isEditing())
        MemoryTable1->edit();
    MemoryTable1->fieldByName(QString::fromLatin1(field)).setValue(value);
    MemoryTable1->post();
}

double TAruNyitoTetelForm::num(const char* field) const {
    return MemoryTable1->isActive() ? MemoryTable1->fieldValue(QString::fromLatin1(field)).toDouble() : 0;
}

bool TAruNyitoTetelForm::SerialNumberShown() const {
    return FlagTextToBool(ReadCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
}

// Showing the dialog resets the row from the public inputs, so the caller must set AfaKulcs, the
// product texts and SettlementPrice before Run.
void TAruNyitoTetelForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The order matters: the lists are filled before InitValues, which looks up the offered warehouse
// among their entries, and the focus is set last, after the stored layout has been applied.
void TAruNyitoTetelForm::FormShow() {
    TranslateComponent(this);
    const bool serial = SerialNumberShown();
    lblGyariszam->setVisible(serial);
    GyariszamEdit->setVisible(serial);
    // The warehouse list has no blank entry, since an opening stock needs a warehouse. If the
    // query returns nothing, the current data is invalid and Values gives warehouse 0.
    fillCombo(RaktarCb,
              QStringLiteral("SELECT kod, %1 FROM raktar WHERE aktiv = 0 ORDER BY kod")
                  .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))),
              false);
    fillCombo(ReszlegszamCombo,
              QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod")
                  .arg(CurrentLanguageColumn(QStringLiteral("RESZNEV"))),
              true);
    fillCombo(MunkaszamCombo,
              QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod")
                  .arg(CurrentLanguageColumn(QStringLiteral("MUNMEGNEV"))),
              true);
    InitValues();
    // The layout name must stay the same as the one done passes to PutLayout, or the saved layout
    // will not be found again.
    AblakParamRoutines().ApplyLayout(QStringLiteral("ÁruNyitóTétel"), this);
    RaktarCb->setFocus();
}

// Starts the table again with one new row. The fields are written directly and posted once at the
// end, unlike set, which posts after every value. The unit price starts from SettlementPrice while
// quantity, net and gross start at 0; the first amount left by the user brings them into line.
void TAruNyitoTetelForm::InitValues() {
    const SessionState& s = Session();
    MemoryTable1->close();
    MemoryTable1->open();
    MemoryTable1->append();
    auto field = [this](const char* name) -> Field& {
        return MemoryTable1->fieldByName(QString::fromLatin1(name));
    };
    field("Valutanem").setValue(s.BaseCurrencyName);
    field("Megjegyzes").setValue(GetMessageText(QStringLiteral("rsNyitoKeszlet")));
    for (const char* f : {"Mennyiseg", "Egyeb", "Netto", "Brutto"})
        field(f).setValue(0.0);
    field("Egysegar").setValue(SettlementPrice);
    field("Reszlegszam").setValue(0);
    field("Munkaszam").setValue(0);
    field("Gyariszam").setValue(QString());
    // The offered warehouse, or the first in use when it is hidden or missing.
    const int offered = ReadCompanySetting(QStringLiteral("Raktar felajanlas"), QStringLiteral("1")).toInt();
    // With signals on, the warehouse handler would call set and could post the appended row before
    // it is complete. For that reason the warehouse is written explicitly below.
    RaktarCb->blockSignals(true);
    // findData returns -1 for a warehouse not in the list, and max turns that into 0. With a
    // setting of 7 and entries 1 and 3, index 0 is chosen, which is warehouse 1.
    RaktarCb->setCurrentIndex(std::max(0, RaktarCb->findData(offered)));
    RaktarCb->blockSignals(false);
    field("Raktar").setValue(RaktarCb->currentData());
    MemoryTable1->post();
    MEELabel->setText(ProductUnit);
    MegnevezesValue->setText(ProductName);
    CikkszamValue->setText(ArticleNumber);
    TermekkodValue->setText(ProductCode);
    DBEdit4->setDecimals(s.QuantityDecimals);
    DBEdit5->setDecimals(s.UnitPriceDecimals, s.BaseCurrencyName);
    DBEdit6->setDecimals(s.NetDecimals, s.BaseCurrencyName);
    DBEdit7->setDecimals(s.GrossDecimals, s.BaseCurrencyName);
    ReszlegszamCombo->setCurrentIndex(0);
    MunkaszamCombo->setCurrentIndex(0);
    showValues();
    updateSerialNumberState();
}

// Refreshes the edits from the row, so a rounded or refused number replaces what was typed. The
// combos are not touched.
void TAruNyitoTetelForm::showValues() {
    DBEdit4->setValue(num("Mennyiseg"));
    DBEdit5->setValue(num("Egysegar"));
    DBEdit6->setValue(num("Netto"));
    DBEdit7->setValue(num("Brutto"));
    DBEdit9->setText(MemoryTable1->fieldValue(QStringLiteral("Megjegyzes")).toString());
    GyariszamEdit->setText(MemoryTable1->fieldValue(QStringLiteral("Gyariszam")).toString());
}

// The serial number is tied to the quantity: when the quantity does not allow one, the field is
// disabled and its content dropped, so a number typed earlier cannot reach the receipt.
void TAruNyitoTetelForm::updateSerialNumberState() {
    const bool valid = IsSerialItemQuantityValid(num("Mennyiseg"));
    GyariszamEdit->setEnabled(valid);
    lblGyariszam->setEnabled(valid);
    if (!valid) {
        // clear does not emit textEdited, so the stored field has to be emptied separately.
        GyariszamEdit->clear();
        set("Gyariszam", QString());
    }
}

// Tag 11 takes the quantity, any other value the unit price. The rounded number is stored first,
// then net and gross are computed from the row, so they rest on the stored figures and not on the
// typed text.
void TAruNyitoTetelForm::DBEdit4Exit(int tag) {
    const SessionState& s = Session();
    AmountEdit* edit = tag == 11 ? DBEdit4 : DBEdit5;
    // The new value may already be in the row when a calculation throws, so the handler zeroes it
    // along with net and gross. If a quantity fails beside a unit price of 250, the row ends with
    // quantity, net and gross 0 and the price still 250.
    try {
        if (tag == 11)
            set("Mennyiseg", RoundOnServer(s.QuantityDecimals, DBEdit4->number()));
        else
            set("Egysegar", RoundOnServer(s.UnitPriceDecimals, DBEdit5->number()));
        const double net = CalcNetValue(num("Egysegar"), num("Mennyiseg"));
        set("Netto", net);
        set("Brutto", CalcGrossFromNet(net, AfaKulcs));
    } catch (const std::exception&) {
        set(tag == 11 ? "Mennyiseg" : "Egysegar", 0.0);
        set("Netto", 0.0);
        set("Brutto", 0.0);
        ShowWarning(tag == 11 ? Msg::MSG_TUL_NAGY_MENNYISEG : Msg::MSG_TUL_NAGY_EGYSEGAR);
        edit->setFocus();
    }
    showValues();
    updateSerialNumberState();
    // The serial number field must not keep the focus once the new quantity has disabled it; the
    // unit price takes it instead.
    if (GyariszamEdit->hasFocus() && !GyariszamEdit->isEnabled())
        DBEdit5->setFocus();
}

// Works backwards from the net: the quantity stays, and the unit price and gross are derived. The
// net comes as a function so that an exception while reading or converting it is caught here. In
// that case nothing has been written, and showValues puts the previous figures back.
void TAruNyitoTetelForm::takeNet(const std::function<double()>& net) {
    try {
        const double value = net();
        set("Netto", value);
        set("Egysegar", CalcUnitPrice(value, num("Mennyiseg")));
        set("Brutto", CalcGrossFromNet(value, AfaKulcs));
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_TUL_NAGY_MENNYISEG);
    }
    showValues();
}

void TAruNyitoTetelForm::DBEdit6Exit() {
    takeNet([this] { return DBEdit6->number(); });
}

// The typed gross is not stored as it is. It is converted to a net, and takeNet computes the gross
// again from that, so the figure shown can differ from the typed one by rounding.
void TAruNyitoTetelForm::DBEdit7Exit() {
    takeNet([this] { return CalcNetFromGross(DBEdit7->number(), AfaKulcs); });
}

// Cancel passes without checks. On OK, a quantity of 0 is refused whatever the settings, while a
// negative one is refused only when the setting is "0", which is also its default. So -3 passes
// with the setting "1" but not with "0". A refusal returns the user to the quantity.
bool TAruNyitoTetelForm::FormCloseQuery(int result) {
    OKBtn->setFocus();
    if (result == mrCancel)
        return true;
    const double quantity = num("Mennyiseg");
    if (ReadCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")) ==
            QLatin1String("0") &&
        quantity < 0) {
        ShowInformation(Msg::msgRaktarkeszletMinuszbaMenne);
        DBEdit4->setFocus();
        return false;
    }
    if (quantity == 0) {
        ShowInformation(Msg::msgNyitomennyisegNemLehetNulla);
        DBEdit4->setFocus();
        return false;
    }
    return true;
}

// Escape and the window's close button arrive through QDialog::reject with 0, which becomes
// mrCancel, so CloseResult holds only 1 or 2 after a closing. Returning before QDialog::done keeps
// the dialog open.
void TAruNyitoTetelForm::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    // The edit in progress is taken first, as leaving it would; a refused number keeps the window
    // open on OK.
    for (AmountEdit* e : {DBEdit4, DBEdit5, DBEdit6, DBEdit7})
        if (e->hasFocus() && !e->leave() && r == mrOk)
            return;
    if (!FormCloseQuery(r))
        return;
    CloseResult = r;
    // The row survives the closing, so the quantity is zeroed here to make Values report no
    // opening stock after a cancel.
    if (r != mrOk)
        set("Mennyiseg", 0.0);
    AblakParamRoutines().PutLayout(QStringLiteral("ÁruNyitóTétel"), this);
    // A cancel ends with 2 and not QDialog::Rejected, so Qt emits finished but not rejected;
    // callers should look at the result or CloseResult.
    QDialog::done(r);
}

// Can be called after the dialog has closed, because the table stays open. Before the first show
// there is no row, and a default structure is returned. Whether the serial number is shown is read
// from the setting at the time of the call.
OpeningStockValues TAruNyitoTetelForm::Values() const {
    OpeningStockValues v;
    if (!MemoryTable1->isActive() || MemoryTable1->isEmpty())
        return v;
    v.warehouse = MemoryTable1->fieldValue(QStringLiteral("Raktar")).toInt();
    v.quantity = num("Mennyiseg");
    v.unitPrice = num("Egysegar");
    v.net = num("Netto");
    v.gross = num("Brutto");
    v.otherCost = num("Egyeb");
    v.currencyName = MemoryTable1->fieldValue(QStringLiteral("Valutanem")).toString();
    v.serialNumber = MemoryTable1->fieldValue(QStringLiteral("Gyariszam")).toString();
    v.serialNumberShown = SerialNumberShown();
    v.remark = MemoryTable1->fieldValue(QStringLiteral("Megjegyzes")).toString();
    v.department = MemoryTable1->fieldValue(QStringLiteral("Reszlegszam")).toInt();
    v.job = MemoryTable1->fieldValue(QStringLiteral("Munkaszam")).toInt();
    return v;
}

// Backspace on the department or job combo goes back to the blank entry, and its change signal
// stores 0 in the row. The warehouse combo does not get this filter, as its first entry is a real
// warehouse. Returning true stops the combo from handling the key itself.
bool TAruNyitoTetelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            combo->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv::products
