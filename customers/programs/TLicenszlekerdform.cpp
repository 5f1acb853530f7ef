// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/TLicenszlekerdform.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/programs/SupportFee.h"
#include "customers/programs/Tlicenszlekerdszuresform.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace cv {

// Shows the register of customers' programs in a grid with a support fee worked out for each row
// and their total below. Execute prepares the columns and asks for the filter before the window
// appears. Each change of filter or order then goes through BuildQuery, which composes the SQL
// from Filter, reopens Licenszq and refreshes the total, the title and the menu. Opening the data
// set fills the calculated columns through calcFields, so the total can be formed only afterwards.
// Filter, OrderBy and FilterDescription always belong together with the rows shown once BuildQuery
// has run.
TLicenszlekerdform::TLicenszlekerdform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Licenszlekerdform"));
    DeclareTextKind(this, TextKind::None);
    Licenszq = new SqlDataSet(QStringLiteral("Licenszq"), &TCegesDM::Instance().ADOConnection1, this);
    // The calculation and the row colours read PROGRAMTIPUS, which is not among the fields
    // declared below.
    Licenszq->setKeepAllColumns(true);
    const struct {
        const char* field;
        const char* label;
        FieldType type;
    } labels[] = {{"KOD", "Ügyfélkód", FieldType::Integer},
                  {"NEV", "Név", FieldType::String},
                  {"IRSZAM", "IRSZ", FieldType::String},
                  {"VAROS", "Város", FieldType::String},
                  {"UTCA", "Utca", FieldType::String},
                  {"PRGNEV", "Prg", FieldType::String},
                  {"PRGVER", "Verzió", FieldType::String},
                  {"GEPEKSZAMA", "Gépek", FieldType::Integer},
                  {"VALTOZAT", "Cégek/fők száma", FieldType::String},
                  {"LEJAR", "Lejárat", FieldType::Date},
                  {"EGYSEGAR", "Es.ár", FieldType::Float},
                  {"KEDVEZMENY", "Kedvezmény", FieldType::Float}};
    // The field names are plain ASCII, but the labels hold accented letters and so must be read as
    // UTF-8.
    for (const auto& l : labels)
        Licenszq->addField(QString::fromLatin1(l.field), l.type).displayLabel = QString::fromUtf8(l.label);
    Licenszq->addCalcField(QStringLiteral("SUPPORTAR"), FieldType::Float).displayLabel =
        QStringLiteral("Supportdíj");
    // Hidden because it only carries the error flag from calcFields to the row colours.
    Licenszq->addCalcField(QStringLiteral("HIBA"), FieldType::Boolean).visible = false;
    Licenszq->addCalcField(QStringLiteral("KLUBKARTYA"), FieldType::String, 100).displayLabel =
        QStringLiteral("Klubkártya adatok");
    Licenszq->addCalcField(QStringLiteral("CALCMEGJEGYZES"), FieldType::String, 100).displayLabel =
        QStringLiteral("Megjegyzés");
    // Must be set before the first open, or the calculated columns would have nothing to fill
    // them.
    Licenszq->onCalcFields = [this](DataSet& ds) { calcFields(ds); };
    dsLicensz = new DataSource(QStringLiteral("dsLicensz"), this);
    dsLicensz->setDataSet(Licenszq);

    auto* layout = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(dsLicensz);
    wwDBGrid1->setGridReadOnly(true);
    layout->addWidget(wwDBGrid1, 1);
    lblOsszesen = new QLabel(this);
    lblOsszesen->setObjectName(QStringLiteral("lblOsszesen"));
    lblOsszesen->setAlignment(Qt::AlignRight);
    layout->addWidget(lblOsszesen);
    resize(900, 520);

    QMenu* list = MainMenu->addMenu(QStringLiteral("&Lista"));
    list->setObjectName(QStringLiteral("mnLista"));
    DeclareTextKind(list, TextKind::Caption);
    Szures = AddMenuAction(list, this, "Szures", "&Szűrés...", QKeySequence(Qt::Key_F4));
    TeljesLista =
        AddMenuAction(list, this, "TeljesLista", "T&eljes lista", QKeySequence(Qt::CTRL | Qt::Key_T));
    Kereses = AddMenuAction(list, this, "Kereses", "&Keresés...", QKeySequence(Qt::Key_F3));
    UgyfelModositas = AddMenuAction(list, this, "UgyfelModositas", "Ügyfél módosítása", QKeySequence());
    Klubkartya = AddMenuAction(list, this, "Klubkartya", "Klubkártya support igénybevétel megjelenítése",
                               QKeySequence());
    Nyomtatas =
        AddMenuAction(list, this, "Nyomtatas", "Lista nyomtatása", QKeySequence(Qt::CTRL | Qt::Key_P));
    Bezaras = AddMenuAction(list, this, "Bezaras", "Be&zárás", QKeySequence(Qt::Key_Escape));
    Klubkartya->setCheckable(true);
    // The dialog works on this window's Filter; nothing is copied back after it closes, and
    // BuildQuery reads the same object.
    SzuresForm = new Tlicenszlekerdszuresform(Filter, this);
    connect(Szures, &QAction::triggered, this, [this] { SzuresExecute(false); });
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        BuildQuery(QStringLiteral("KOD"));
    });
    // Searches the selected column, or the name if no column is selected. Cancelling or leaving
    // the text empty keeps the cursor where it is.
    connect(Kereses, &QAction::triggered, this, [this] {
        QString text;
        if (ShowInputQuery(Msg::rsKereses.text(), QString(), text, true, 100) && !text.isEmpty())
            Licenszq->locate(wwDBGrid1->selectedField().isEmpty() ? QStringLiteral("NEV")
                                                                  : wwDBGrid1->selectedField(),
                             {text}, LocateOptions{true, true});
    });
    connect(UgyfelModositas, &QAction::triggered, this, [this] {
        if (!TUgyfelForm::CustomerDataSheet() || Licenszq->isEmpty())
            return;
        // The row number is kept because BuildQuery reopens the data set and SumSupportFees moves
        // to the first row. The filter and the order stay the same, so the number leads back to
        // the same place in the list, though an edited name or address may have moved the
        // customer.
        const int row = Licenszq->recNo();
        TUgyfelForm::CustomerDataSheet()({Licenszq->fieldValue(QStringLiteral("KOD")).toInt(), false});
        BuildQuery(OrderBy);
        Licenszq->setRecNo(row);
    });
    // A double click goes through the action, so it does nothing while the action is disabled.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, UgyfelModositas, &QAction::trigger);
    // The club-card column costs up to two database queries a row, so it is filled only while this
    // is ticked. Recalculating is enough, as the rows themselves do not change, and neither does
    // the total of the fees.
    connect(Klubkartya, &QAction::toggled, this, [this](bool on) {
        ShowClubCard = on;
        Licenszq->recalculate();
    });
    connect(Nyomtatas, &QAction::triggered, this, [this] { NyomtatasExecute(); });
    connect(Bezaras, &QAction::triggered, this, &QDialog::reject);
    // Clicks on columns without a sort expression, such as the unit price or the calculated fee,
    // are ignored; otherwise they would reorder the list by customer code.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (!LicenseOrderExpression(field).isEmpty())
            BuildQuery(field);
    });
    // Red comes before gray: a row with an error or without a program type stays red even if its
    // unit price is zero.
    wwDBGrid1->gridModel()->setRowStyle([](const DataSet& ds, int row) {
        RowColors c;
        const bool error = ds.valueAt(row, ds.fieldByName(QStringLiteral("HIBA"))).toBool();
        if (error || ds.valueAt(row, ds.fieldByName(QStringLiteral("PROGRAMTIPUS"))).isNull())
            c.foreground = Qt::red;
        else if (ds.valueAt(row, ds.fieldByName(QStringLiteral("EGYSEGAR"))).toDouble() == 0)
            c.foreground = Qt::gray;
        return c;
    });
}

// Runs for one row at a time and only passes values between the data set and CalcSupportFee, so
// the rules of the fee stay outside the window. The query has already removed " céges" from
// VALTOZAT and turned the price percentage into a discount.
void TLicenszlekerdform::calcFields(DataSet& ds) {
    SupportFeeInput in;
    in.unitPrice = ds.fieldByName(QStringLiteral("EGYSEGAR")).asFloat();
    in.variant = ds.fieldByName(QStringLiteral("VALTOZAT")).asString();
    in.machines = ds.fieldByName(QStringLiteral("GEPEKSZAMA")).asInteger();
    const Field& type = ds.fieldByName(QStringLiteral("PROGRAMTIPUS"));
    // A missing type must not be read as 0, which is a real program type with its own surcharge;
    // -1 matches no type, so the number of companies or persons adds nothing.
    in.programType = type.isNull() ? -1 : type.asInteger();
    in.version = ds.fieldByName(QStringLiteral("PRGVER")).asString();
    in.discount = ds.fieldByName(QStringLiteral("KEDVEZMENY")).asFloat();
    const SupportFee fee = CalcSupportFee(in);
    ds.fieldByName(QStringLiteral("SUPPORTAR")).setValue(fee.fee);
    ds.fieldByName(QStringLiteral("HIBA")).setValue(fee.error);
    ds.fieldByName(QStringLiteral("CALCMEGJEGYZES")).setValue(fee.remark);
    ds.fieldByName(QStringLiteral("KLUBKARTYA"))
        .setValue(ShowClubCard ? ClubCardText(TCegesDM::Instance().ADOConnection1,
                                              ds.fieldByName(QStringLiteral("KOD")).asInteger())
                               : QString());
}

// The entry point for callers. The widths are worked out from the labels after the translation has
// run, and the filter dialog is initialised before it is first shown.
void TLicenszlekerdform::Execute() {
    TranslateComponent(this);
    for (Field* f : Licenszq->fields())
        f->displayWidth = ColumnWidthFor(f->displayWidth, f->displayLabel);
    const QString currency = Session().BaseCurrencyName;
    for (const char* f : {"EGYSEGAR", "SUPPORTAR"})
        Licenszq->fieldByName(QString::fromLatin1(f)).displayFormat =
            QStringLiteral("###,###0.00 ") + currency;
    SzuresForm->Initform();
    SzuresExecute(true);
}

// Retry means the full list and OK the filter as set; both start again in customer code order. Any
// other result leaves the list as it was. With opening set, the window itself is run only after a
// list has been built, so cancelling the first dialog means it never appears. Later calls come
// from the menu of the window already running and must not run it again.
void TLicenszlekerdform::SzuresExecute(bool opening) {
    const int result = SzuresForm->Run();
    if (result == mrRetry) {
        ResetFilter();
        BuildQuery(QStringLiteral("KOD"));
    } else if (result == mrOk) {
        Filter.Filtered = true;
        BuildQuery(QStringLiteral("KOD"));
    } else {
        return;
    }
    if (opening)
        modalRunner().runModal(*this);
}

void TLicenszlekerdform::ResetFilter() {
    Filter.Reset();
}

// The old parameters are cleared because their number changes with the filter, and those left over
// would not match the new SQL. The order is remembered for the rebuild after a customer is edited.
void TLicenszlekerdform::BuildQuery(const QString& orderBy) {
    const ComposedQuery q = BuildLicenseQuery(Filter, orderBy);
    Licenszq->close();
    Licenszq->clearParams();
    Licenszq->sql = q.sql;
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        Licenszq->setParam(it.key(), it.value());
    FilterDescription = q.description;
    OrderBy = orderBy;
    Licenszq->open();
    // Depends on Filtered, which OK in the filter dialog sets and Reset clears.
    TeljesLista->setEnabled(Filter.Filtered);
    SumSupportFees();
    setWindowTitle(Msg::msgLicenszCaption.format(QString::number(Licenszq->recordCount())));
    // Printing and the customer data sheet may each be unavailable; the tooltip then names what is
    // missing, and is emptied when the function is there. An empty list disables printing without
    // such a tooltip.
    Nyomtatas->setEnabled(HasListPrinter() && !Licenszq->isEmpty());
    Nyomtatas->setToolTip(
        HasListPrinter() ? QString()
                         : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TUgyfelListaNyomtForm")));
    const bool sheet = static_cast<bool>(TUgyfelForm::CustomerDataSheet());
    UgyfelModositas->setEnabled(sheet);
    UgyfelModositas->setToolTip(
        sheet ? QString() : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("Tcrm_ugyfelszerk")));
}

// Adds up the fees by row number over the whole list, unrounded, so the total can differ slightly
// from the sum of the amounts as displayed. Afterwards the cursor stands on the first row, so a
// caller that wants another row must set it after this.
void TLicenszlekerdform::SumSupportFees() {
    SupportFeeTotal = 0;
    const Field& fee = Licenszq->fieldByName(QStringLiteral("SUPPORTAR"));
    for (int r = 0; r < Licenszq->recordCount(); ++r)
        SupportFeeTotal += Licenszq->valueAt(r, fee).toDouble();
    Licenszq->first();
    lblOsszesen->setText(FormatFloat(DecimalDisplayFormat(Session().UnitPriceDecimals) + QLatin1Char(' ') +
                                         Session().BaseCurrencyName,
                                     SupportFeeTotal));
}

// Without a function to check rights, printing is refused just as it is without the right itself.
// The description passed on is the one saved by the last BuildQuery, so it matches the rows being
// printed.
void TLicenszlekerdform::NyomtatasExecute() {
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("UGYFEL_LISTANYOMTATAS")))
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = Licenszq->objectName();
    r.filterDescription = FilterDescription;
    r.caption = Msg::msgLicenszListaNyomtatasa.text();
    r.filtered = Filter.Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\licenszlista.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Licenszlista");
    PrintList(r);
}

} // namespace cv
