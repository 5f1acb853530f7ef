// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TSzamlaElolegekForm.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Field.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Shows the advance items that match Input and returns the one the user picks. The constructor
// defines the dataset's fields, and each show sets the amount format and the grid columns before
// LoadAdvances runs the query. The rows are kept twice, as Items and as records of adsElolegek in
// the same order, and Chosen turns the current record back into its item. PickAdvance wraps the
// whole course, while CountAdvances runs the query without a window.
TSzamlaElolegekForm::TSzamlaElolegekForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaElolegekForm"));
    setWindowTitle(QStringLiteral("Előlegek"));
    DeclareTextKind(this, TextKind::Caption);
    adsElolegek = new MemDataSet(QStringLiteral("adsElolegek"), this);
    struct Def {
        const char* name;
        FieldType type;
        const char* label;
    };
    // The fields with an empty label are carried in the records but are not among the grid columns
    // set in showEvent. Strings get a length of 140, the other types 0.
    for (const Def& d :
         {Def{"szamlaszam", FieldType::String, "Számlaszám"}, Def{"brutto", FieldType::Float, "Összeg"},
          Def{"fennmarado", FieldType::Float, "Felhasználható"}, Def{"sorszam", FieldType::Integer, ""},
          Def{"arukod", FieldType::Integer, ""}, Def{"arumegnevezes", FieldType::String, ""},
          Def{"arumegnevezes2", FieldType::String, ""}, Def{"afakod", FieldType::String, ""},
          Def{"valutanem", FieldType::String, ""}, Def{"arfolyam", FieldType::Float, ""}}) {
        Field& f =
            adsElolegek->addField(QLatin1String(d.name), d.type, d.type == FieldType::String ? 140 : 0);
        f.displayLabel = QString::fromUtf8(d.label);
    }
    dsElolegek = new DataSource(QStringLiteral("dsElolegek"), this);
    dsElolegek->setDataSet(adsElolegek);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(dsElolegek);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    btnKivalaszt = NewCaptionButton(QStringLiteral("btnKivalaszt"), QStringLiteral("Kiválaszt"), this);
    btnMegse = NewCaptionButton(QStringLiteral("btnMegse"), QStringLiteral("Mégse"), this);
    // With an empty list there is nothing to choose, so the button then gives the same result as
    // "Mégse".
    connect(btnKivalaszt, &QPushButton::clicked, this, [this] { done(adsElolegek->isEmpty() ? 2 : 1); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(2); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (!adsElolegek->isEmpty())
            done(1);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKivalaszt);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons);
    resize(520, 300);
}

// Runs the query for Input and rebuilds the records from its result. While Busy is on, Items and
// the records stay untouched, and the 1 returned is not a row count.
int TSzamlaElolegekForm::LoadAdvances() {
    if (Busy)
        return 1;
    Items = AdvanceQuery::Load(Input);
    if (!adsElolegek->isActive())
        adsElolegek->open();
    // Emptied before filling, so that a reload replaces the records instead of adding to them.
    adsElolegek->emptyTable();
    // One record is appended per item in the order of Items. Chosen relies on this, so a filter or
    // another order has to be applied to both.
    for (const AdvanceItem& a : Items) {
        adsElolegek->append();
        auto set = [this](const char* name, const QVariant& v) {
            adsElolegek->fieldByName(QLatin1String(name)).setValue(v);
        };
        set("szamlaszam", a.invoiceNumber);
        set("brutto", a.gross);
        set("fennmarado", a.remainder);
        set("sorszam", a.itemRow);
        set("arukod", a.product);
        set("arumegnevezes", a.name);
        set("arumegnevezes2", a.name2);
        set("afakod", a.vatCode);
        set("valutanem", a.currencyName);
        set("arfolyam", a.rate);
        adsElolegek->post();
    }
    // Filling leaves the cursor on the last record; the first one becomes the current row, and is
    // the choice if the user picks without moving.
    adsElolegek->first();
    return int(Items.size());
}

int TSzamlaElolegekForm::Run() {
    return modalRunner().runModal(*this);
}

// Record numbers start at 1 and Items at 0, so record 3 gives Items.at(2). An empty list or a
// position outside Items gives nothing instead of an invalid access.
std::optional<AdvanceItem> TSzamlaElolegekForm::Chosen() const {
    const int row = adsElolegek->recNo() - 1;
    if (adsElolegek->isEmpty() || row < 0 || row >= Items.size())
        return std::nullopt;
    return Items.at(row);
}

void TSzamlaElolegekForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // With 2 decimals and the currency EUR the format becomes "###,###0.00 EUR". The currency is
    // that of Input, and the same format is used for all rows.
    const int decimals = Session().NetDecimals;
    const QString currency = GetCurrencyName(Input.currencyCode);
    const QString format =
        QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) + QLatin1Char(' ') + currency;
    for (const char* f : {"brutto", "fennmarado"})
        adsElolegek->fieldByName(QLatin1String(f)).displayFormat = format;
    // The titles are the fields' labels in the current language.
    QList<GridColumn> columns;
    for (const auto& [field, width] :
         {std::pair{"szamlaszam", 17}, std::pair{"brutto", 12}, std::pair{"fennmarado", 12}})
        columns.append(
            {QLatin1String(field), width, adsElolegek->fieldByName(QLatin1String(field)).displayLabel});
    wwDBGrid1->setColumns(columns);
    // Loaded last, when the formats and columns are in place.
    LoadAdvances();
}

int CountAdvances(const AdvanceQueryInput& input) {
    return int(AdvanceQuery::Load(input).size());
}

std::optional<AdvanceItem> PickAdvance(const AdvanceQueryInput& input, QWidget* parent) {
    TSzamlaElolegekForm window(parent);
    // Input must be set before Run, since showing the window already uses its currency and runs
    // the query.
    window.Input = input;
    // Results other than 1, including the 0 that Qt gives when the window is closed with Esc,
    // count as no choice.
    if (window.Run() != 1)
        return std::nullopt;
    // The item is returned by value, so it remains valid after the window and its Items are
    // destroyed.
    return window.Chosen();
}

} // namespace cv
