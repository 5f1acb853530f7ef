// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ledger/TKeszletLekerdForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/ledger/TfrmAktMennyConfirm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

const QString kLayoutKey = QStringLiteral("Készletlekérdezés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

struct Column {
    const char* field;
    int width;
    const char* title;
};
const Column kColumns[] = {{"sorszam", 6, "Sorszám"},
                           {"datum", 10, "Dátum"},
                           {"termekkod", 14, "Termékkód"},
                           {"arumegnevezes", 30, "Megnevezés"},
                           {"mennyiseg", 5, "Mennyiség"},
                           {"mee", 5, "Mennyiségi egység"},
                           {"CalcMozgas", 7, "Mozgásnem"},
                           {"CalcSpeciMegjegyzes", 30, "Típus"},
                           {"megjegyzes", 50, "Megjegyzés"},
                           {"egysegar", 15, "Egységár"},
                           {"gyariszam", 20, "Gyáriszám"},
                           {"calcforras", 30, "Honnan"},
                           {"calccel", 30, "Hova"},
                           {"megnevezes", 11, "Áfa"},
                           {"netto", 15, "Nettó"},
                           {"afaertek", 15, "Áfaérték"},
                           {"brutto", 15, "Bruttó"},
                           {"arres", 15, "Árrés"},
                           {"beszerzesiar", 10, "Beszerzési ár"},
                           {"RontottSzoveg", 10, "Rontott"},
                           {"reszlegszamszoveg", 30, "Részlegszám"},
                           {"munkaszamszoveg", 30, "Munkaszám"},
                           {"CalcAktmennyiseg", 10, "Aktuális mennyiség"},
                           {"mennybeszerz", 10, "Mennyiség * beszerzési ár"}};

} // namespace

TKeszletLekerdForm::TKeszletLekerdForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("KeszletLekerdForm"));
    setWindowTitle(QStringLiteral("Készletkönyvelés lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    KeszletLekQuery = new SqlDataSet(QStringLiteral("KeszletLekQuery"), &company(), this);
    KeszletLekQuery->setKeepAllColumns(true);
    KeszletLekQuery->setPaged(100, QStringLiteral("kkk.sorszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return KeszletLekQuery->addField(QString::fromLatin1(name), type, size);
    };
    field("sorszam", FieldType::Integer);
    field("datum", FieldType::Date);
    field("termekkod", FieldType::String, 14);
    field("arumegnevezes", FieldType::String, 140);
    for (const char* amount : {"mennyiseg", "egysegar", "netto", "afaertek", "brutto", "arres",
                               "beszerzesiar", "mennybeszerz", "suly", "aktmennyiseg", "netto1", "brutto1"})
        field(amount, FieldType::Float);
    field("mee", FieldType::String, 5);
    field("megjegyzes", FieldType::String, 60);
    field("gyariszam", FieldType::String, 20);
    field("calcforras", FieldType::String, 50);
    field("calccel", FieldType::String, 50);
    field("megnevezes", FieldType::String, 20);
    for (const char* hidden : {"mozgaskod", "bizonylatszam", "mozgas"})
        field(hidden, FieldType::String, 20).visible = false;
    for (const char* hidden : {"rontott", "reszlegszam", "munkaszam", "kod", "szolgaltatas"})
        field(hidden, FieldType::Integer).visible = false;
    for (const char* calc : {"CalcMozgas", "CalcSpeciMegjegyzes", "RontottSzoveg", "reszlegszamszoveg",
                             "munkaszamszoveg", "CalcAktmennyiseg"})
        KeszletLekQuery->addCalcField(QString::fromLatin1(calc), FieldType::String, 40);
    KeszletLekQuery->onCalcFields = [this](DataSet& ds) {
        const QString code = ds.fieldByName(QStringLiteral("mozgaskod")).asString();
        const QString kind = GetMovementKindCaption(code);
        ds.fieldByName(QStringLiteral("CalcMozgas")).setValue(kind);
        ds.fieldByName(QStringLiteral("CalcSpeciMegjegyzes"))
            .setValue(kind + QLatin1Char(' ') + ds.fieldByName(QStringLiteral("bizonylatszam")).asString());
        ds.fieldByName(QStringLiteral("RontottSzoveg"))
            .setValue(ds.fieldByName(QStringLiteral("rontott")).asInteger() ? Msg::rsRontott.text()
                                                                            : QString());
        ds.fieldByName(QStringLiteral("reszlegszamszoveg"))
            .setValue(NameWithCode(m_departments, ds.fieldByName(QStringLiteral("reszlegszam")).asInteger()));
        ds.fieldByName(QStringLiteral("munkaszamszoveg"))
            .setValue(NameWithCode(m_jobs, ds.fieldByName(QStringLiteral("munkaszam")).asInteger()));
        // Services have no running quantity; an empty stored value shows as 0.
        ds.fieldByName(QStringLiteral("CalcAktmennyiseg"))
            .setValue(ds.fieldByName(QStringLiteral("szolgaltatas")).asInteger()
                          ? QString()
                          : FormatAmount(Session().QuantityDecimals,
                                         ds.fieldByName(QStringLiteral("aktmennyiseg")).asFloat()));
    };
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(KeszletLekQuery);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu1"));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(MainMenu);
    layout->addWidget(ToolBar1);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(wwDataSource1);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    QList<GridColumn> columns;
    for (const Column& c : kColumns)
        columns.append({QString::fromLatin1(c.field), c.width, QString::fromUtf8(c.title)});
    wwDBGrid1->setColumns(columns);
    wwDBGrid1->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return m_voided.of(ds, row, QStringLiteral("rontott")); });
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(16185078));
    layout->addWidget(wwDBGrid1, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    const auto total = [this, footer](const char* label, const QString& caption, const char* name) {
        footer->addWidget(StockLabel(this, label, caption));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        footer->addWidget(value);
        return value;
    };
    MennyisegOsszesen = total("LabelMennyiseg", QStringLiteral("Mennyiség:"), "MennyisegOsszesen");
    SulyOsszesen = total("LabelSuly", QStringLiteral("Súly:"), "SulyOsszesen");
    NettoOsszesen = total("LabelNetto", QStringLiteral("Nettó:"), "NettoOsszesen");
    AfaOsszesen = total("LabelAfa", QStringLiteral("Áfa:"), "AfaOsszesen");
    BruttoOsszesen = total("LabelBrutto", QStringLiteral("Bruttó:"), "BruttoOsszesen");
    ArresOsszesen = total("LabelArres", QStringLiteral("Árrés:"), "ArresOsszesen");
    MennyBeszerzOsszesen =
        total("LabelMennyBeszerz", QStringLiteral("Mennyiség * beszerzési ár:"), "MennyBeszerzOsszesen");
    layout->addLayout(footer);

    TeljesLista = StockAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActKeres = StockAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = StockAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Nyomtatás"), QStringLiteral("Ctrl+P"));
    ActKalkulacio =
        StockAction(this, "ActKalkulacio", QStringLiteral("Aktuális mennyiség oszlop kalkulációja"));
    ActKalkulacio->setCheckable(true);
    Ablakbezarasa = StockAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    QMenu* sortMenu = new QMenu(this);
    sortMenu->setObjectName(QStringLiteral("Rendezettseg1"));
    for (size_t i = 0; i < StockLedgerQuery::Orders().size(); ++i) {
        const StockLedgerQuery::Order& o = StockLedgerQuery::Orders()[i];
        QAction* a = StockAction(this, o.action, o.caption->text());
        DeclareTextKind(a, TextKind::None);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, i] { SetOrderBy(StockLedgerQuery::Orders()[i].caption->text()); });
        OrderActions << a;
    }
    QMenu* list = MainMenu->addMenu(QStringLiteral("&Lista"));
    list->setObjectName(QStringLiteral("Lista1"));
    DeclareTextKind(list, TextKind::Caption);
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit, ActNyomt, ActKalkulacio, Ablakbezarasa});
    QMenu* order = MainMenu->addMenu(QStringLiteral("Sorrend"));
    order->setObjectName(QStringLiteral("Sorrend1"));
    DeclareTextKind(order, TextKind::Caption);
    order->addActions(OrderActions);
    delete sortMenu;
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActKeres, &QAction::triggered, this, [this] {
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(wwDataSource1, wwDBGrid1->selectedField(), QString());
        modalRunner().runModal(search);
    });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < int(StockLedgerQuery::Orders().size()))
            SetOrderBy(StockLedgerQuery::Orders()[size_t(i)].caption->text());
    });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& f) {
        const QString column = f == QLatin1String("CalcMozgas") ? QStringLiteral("mozgaskod") : f;
        for (const StockLedgerQuery::Order& o : StockLedgerQuery::Orders())
            if (column == QLatin1String(o.field) && column != QLatin1String("kod"))
                SetOrderBy(o.caption->text());
    });
    connect(KeszletLekQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    ConnectListPrint(
        ActNyomt, this, KeszletLekQuery, [this] { return FSzurt; }, QStringLiteral("keszletlek.ini"),
        QStringLiteral("Készletkönyvelés lekérdezése"),
        [this](const QString& column) { return ListTotal(column); });
    connect(ActKalkulacio, &QAction::triggered, this, [this] { ActKalkulacioExecute(); });
    Szures = new TKeszletLekerdSzuresForm(this);
}

TKeszletLekerdForm::~TKeszletLekerdForm() = default;

QString TKeszletLekerdForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TKeszletLekerdForm::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    const auto format = [this](const char* name, int decimals, const QString& suffix) {
        KeszletLekQuery->fieldByName(QString::fromLatin1(name)).displayFormat =
            QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) + suffix;
    };
    format("mennyiseg", s.QuantityDecimals, QString());
    format("egysegar", s.UnitPriceDecimals, currency);
    format("beszerzesiar", s.UnitPriceDecimals, currency);
    for (const char* net : {"netto", "arres", "netto1", "mennybeszerz"})
        format(net, s.NetDecimals, currency);
    format("afaertek", s.VatDecimals, currency);
    format("brutto", s.GrossDecimals, currency);
    format("brutto1", s.GrossDecimals, currency);
    KeszletLekQuery->close();
    m_departments = DepartmentNames();
    m_jobs = JobNames();
    ResetFilter();
    Szures->LoadProductGroups();
}

void TKeszletLekerdForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    for (size_t i = 0; i < StockLedgerQuery::Orders().size(); ++i)
        OrderActions[int(i)]->setText(StockLedgerQuery::Orders()[i].caption->text());
    const MessageConstant* titles[] = {
        &Msg::rvSorszam,     &Msg::rvDatum,      &Msg::rvTermekkod, &Msg::rvMegnevezes,
        &Msg::rvMennyiseg,   &Msg::rvMee,        &Msg::rvMozgaskod, nullptr,
        &Msg::rvMegjegyzes,  &Msg::rvEgysegAr,   &Msg::rvGyariszam, &Msg::rvHonnan,
        &Msg::rvHova,        &Msg::rvAfafelirat, &Msg::rvNetto,     &Msg::rvAfa,
        &Msg::rvBrutto,      &Msg::rvArres,      nullptr,           &Msg::rvRontott,
        &Msg::rvReszlegszam, &Msg::rvMunkaszam,  nullptr,           nullptr};
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        // The grid titles its columns by the fields' labels.
        const QString name = QString::fromLatin1(kColumns[i].field);
        const QString title =
            titles[i] ? titles[i]->text() : formText(kColumns[i].field, QString::fromUtf8(kColumns[i].title));
        Field& field = KeszletLekQuery->fieldByName(name);
        DeclareTextKind(&field, TextKind::None); // titled from the messages above, not from its row
        field.displayLabel = title;
        SetGridColumnTitle(wwDBGrid1, name, title);
    }
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (QLatin1String(kColumns[i].field) == QLatin1String("gyariszam"))
            wwDBGrid1->setColumnHidden(
                i, !ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    m_voided = VoidedRowColors::Read();
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    InitForm();
}

void TKeszletLekerdForm::InitForm() {
    RendezettsegCombo->clear();
    for (const StockLedgerQuery::Order& o : StockLedgerQuery::Orders())
        RendezettsegCombo->addItem(o.caption->text());
    ActKalkulacio->setChecked(ReadCompanySettingBool(QStringLiteral("Aktmennyiseg"), QStringLiteral("0")));
    SetOrderBy(Msg::rvSorszam.text());
}

void TKeszletLekerdForm::ResetFilter() {
    Szures->ResetCriteria();
    m_remembered = 1;
    SetFiltered(false);
}

void TKeszletLekerdForm::SetFiltered(bool filtered) {
    FSzurt = filtered;
    TeljesLista->setEnabled(filtered);
}

void TKeszletLekerdForm::SetOrderBy(const QString& caption) {
    for (QAction* a : OrderActions)
        a->setChecked(false);
    const int i = StockLedgerQuery::OrderIndex(caption);
    if (i >= 0) {
        FRendezes = QString::fromLatin1(StockLedgerQuery::Orders()[size_t(i)].field);
        RendezettsegCombo->setCurrentIndex(i);
        OrderActions[i]->setChecked(true);
    }
    RunQuery();
}

void TKeszletLekerdForm::RunQuery() {
    WaitCursor wait;
    if (KeszletLekQuery->isActive() && !KeszletLekQuery->isEmpty())
        m_remembered = KeszletLekQuery->fieldValue(QStringLiteral("sorszam")).toInt();
    KeszletLekQuery->disableControls();
    KeszletLekQuery->close();
    FilterLines.clear();
    QVariantMap params;
    KeszletLekQuery->sql = StockLedgerQuery::Sql(Szures->Criteria, FRendezes, params, &FilterLines);
    KeszletLekQuery->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        KeszletLekQuery->setParam(it.key(), it.value());
    KeszletLekQuery->open();
    KeszletLekQuery->enableControls();
    CalcTotals();
    if (m_remembered == 0 || !KeszletLekQuery->locate(QStringLiteral("sorszam"), {m_remembered}))
        KeszletLekQuery->first();
    SetFiltered(!StockLedgerQuery::Unfiltered(Szures->Criteria));
    setWindowTitle(
        formText("msgCapKeszletLekerd", QStringLiteral("Készletkönyvelés lekérdezése - %d tétel listázva %s"))
            .replace(QStringLiteral("%d"), QString::number(Totals.count))
            .replace(QStringLiteral("%s"), FSzurt ? Msg::rsSzurtLista.text() : QString()));
    updateActions();
}

void TKeszletLekerdForm::CalcTotals() {
    Totals = StockLedgerQuery::ReadTotals(company(), Szures->Criteria);
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    MennyisegOsszesen->setText(FormatAmount(s.QuantityDecimals, Totals.quantity));
    SulyOsszesen->setText(FormatAmount(s.WeightDecimals, Totals.weight) + QLatin1Char(' '));
    NettoOsszesen->setText(FormatAmount(s.NetDecimals, Totals.net) + currency);
    AfaOsszesen->setText(FormatAmount(s.VatDecimals, Totals.vat) + currency);
    BruttoOsszesen->setText(FormatAmount(s.GrossDecimals, Totals.gross) + currency);
    ArresOsszesen->setText(FormatAmount(s.NetDecimals, Totals.margin) + currency);
    MennyBeszerzOsszesen->setText(FormatAmount(s.NetDecimals, Totals.quantityTimesPurchase) + currency);
}

QString TKeszletLekerdForm::ListTotal(const QString& field) const {
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    const QString f = field.toLower();
    if (f == QLatin1String("mennyiseg") || f == QLatin1String("calcfennmarado"))
        return FormatAmount(s.QuantityDecimals, Totals.quantity);
    if (f == QLatin1String("netto"))
        return FormatAmount(s.NetDecimals, Totals.net) + currency;
    // The gross and the VAT with their own decimals.
    if (f == QLatin1String("brutto"))
        return FormatAmount(s.GrossDecimals, Totals.gross) + currency;
    if (f == QLatin1String("afaertek"))
        return FormatAmount(s.VatDecimals, Totals.vat) + currency;
    if (f == QLatin1String("arres"))
        return FormatAmount(s.NetDecimals, Totals.margin) + currency;
    if (f == QLatin1String("suly"))
        return FormatAmount(s.WeightDecimals, Totals.weight) + QLatin1Char(' ') +
               TCegesDM::Instance().WeightUnit;
    return {};
}

void TKeszletLekerdForm::updateActions() {
    ActKeres->setEnabled(KeszletLekQuery->isActive() && !KeszletLekQuery->isEmpty());
}

void TKeszletLekerdForm::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == 1) {
        SetFiltered(true);
        RunQuery();
    } else if (result == TKeszletLekerdSzuresForm::kFullListResult) {
        TeljesListaExecute();
    }
}

void TKeszletLekerdForm::ActKalkulacioExecute() {
    // The check mark follows the choice made, not the click.
    const bool before = ReadCompanySettingBool(QStringLiteral("Aktmennyiseg"), QStringLiteral("0"));
    ActKalkulacio->setChecked(before);
    TfrmAktMennyConfirm dialog(this);
    if (modalRunner().runModal(dialog) != mrOk)
        return;
    QCoreApplication::processEvents();
    ActKalkulacio->setChecked(ApplyRunningQuantityChoice(dialog.Choice()));
    RunQuery();
}

void TKeszletLekerdForm::TeljesListaExecute() {
    ResetFilter();
    RunQuery();
}

void TKeszletLekerdForm::closeEvent(QCloseEvent* event) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    KeszletLekQuery->close();
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    QWidget::closeEvent(event);
}

} // namespace cv
