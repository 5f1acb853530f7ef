// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_osszesitoivekListaForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetListQuery.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "stock/ProductConditions.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

struct Column {
    const char* field;
    int width;
    const MessageConstant* title;
    const char* formKey;
    const char* hungarian;
};
const Column kColumns[] = {
    {"calcsorszam", 10, &Msg::rvSorszam, nullptr, nullptr},
    {"kelt", 12, &Msg::rvKelte, nullptr, nullptr},
    {"fordulonap", 12, nullptr, "msgGDLFordulonap", "Fordulónap"},
    {"rontottszoveg", 6, &Msg::rvRontott, nullptr, nullptr},
    {"megjegyzes", 40, &Msg::rvMegjegyzes, nullptr, nullptr},
    {"lfreszlegszam", 15, &Msg::rvReszlegszam, nullptr, nullptr},
    {"lfmunkaszam", 15, &Msg::rvMunkaszam, nullptr, nullptr},
    {"keszletertek", 14, &Msg::rvKeszletertek, nullptr, nullptr},
    {"kulkeszletertek", 14, nullptr, "msgGDLKulonbsegKeszlErt", "Különbség (Készletérték)"},
    {"kulnettoertek", 14, nullptr, "msgGDLKulonbsegNetto", "Különbség (Nettó)"}};

} // namespace

TLeltarmodul_osszesitoivekListaForm::TLeltarmodul_osszesitoivekListaForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Leltarmodul_osszesitoivekListaForm"));
    setWindowTitle(QStringLiteral("Összesítő ívek"));
    DeclareTextKind(this, TextKind::Caption);
    addFejlecek = new SqlDataSet(QStringLiteral("addFejlecek"), &company(), this);
    addFejlecek->setPaged(100, QStringLiteral("fejlec.evszam, fejlec.sorszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return addFejlecek->addField(QString::fromLatin1(name), type, size);
    };
    field("calcsorszam", FieldType::String, 24);
    field("kelt", FieldType::Date);
    field("fordulonap", FieldType::Date);
    field("rontott", FieldType::Integer);
    field("rontottszoveg", FieldType::String, 10);
    field("megjegyzes", FieldType::String, 300);
    field("lfreszlegszam", FieldType::String, 30);
    field("lfmunkaszam", FieldType::String, 30);
    for (const char* amount : {"keszletertek", "kulkeszletertek", "kulnettoertek"})
        field(amount, FieldType::Float);
    field("sorszam", FieldType::Integer);
    field("evszam", FieldType::Integer);
    dsFejlecek = new DataSource(QStringLiteral("dsFejlecek"), this);
    dsFejlecek->setDataSet(addFejlecek);

    QList<GridColumn> columns;
    for (const Column& c : kColumns)
        columns.append({QString::fromLatin1(c.field), c.width,
                        c.title ? c.title->text() : QString::fromUtf8(c.hungarian)});
    StockListFrame(this, dsFejlecek, QStringLiteral("Grid"), columns, MainMenu, ToolBar1, Grid);

    actTeljeslista =
        StockAction(this, "actTeljeslista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    actSzures = StockAction(this, "actSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    actKeres = StockAction(this, "actKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    actFrissit = StockAction(this, "actFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    actRontas = StockAction(this, "actRontas", QStringLiteral("&Rontás"), QStringLiteral("Ctrl+R"));
    actNyomtat =
        StockAction(this, "actNyomtat", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    actNyomtat1 = StockAction(this, "actNyomtat1", QStringLiteral("Összesítő ív nyomtatása"),
                              QStringLiteral("Ctrl+Shift+P"));
    actNyomtatKulonbseg =
        StockAction(this, "actNyomtatKulonbseg", QStringLiteral("Összesített leltár különbség"));
    actModositas = StockAction(this, "actModositas", QStringLiteral("Módosítás"));
    actBezar = StockAction(this, "actBezar", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    QMenu* other = MainMenu->addMenu(QStringLiteral("Egyéb"));
    other->setObjectName(QStringLiteral("Egyeb1"));
    DeclareTextKind(other, TextKind::Caption);
    other->addActions({actModositas, actRontas});
    other->addSeparator();
    other->addActions({actNyomtat1, actNyomtatKulonbseg});
    QMenu* list = MainMenu->addMenu(QStringLiteral("&Lista"));
    list->setObjectName(QStringLiteral("Lista1"));
    DeclareTextKind(list, TextKind::Caption);
    list->addActions({actSzures, actTeljeslista, actKeres, actFrissit, actNyomtat, actBezar});
    ToolBar1->addActions(
        {actTeljeslista, actSzures, actKeres, actFrissit, actNyomtat, actModositas, actRontas});
    actTeljeslista->setEnabled(false);
    connect(actTeljeslista, &QAction::triggered, this, [this] {
        Szures->ResetFilter();
        RunQuery();
    });
    connect(actSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(actNyomtat1, &QAction::triggered, this, [this] { NyomtatOsszesitoExecute(); });
    connect(actNyomtatKulonbseg, &QAction::triggered, this, [this] { NyomtatKulonbsegExecute(); });
    connect(actFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(actKeres, &QAction::triggered, this, [this] {
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(dsFejlecek, Grid->selectedField(), QString());
        modalRunner().runModal(search);
    });
    connect(actModositas, &QAction::triggered, this, [this] { ModositasExecute(); });
    connect(actRontas, &QAction::triggered, this, [this] { RontasExecute(); });
    connect(actBezar, &QAction::triggered, this, [this] { close(); });
    connect(Grid, &DataGrid::titleButtonClick, this, [this](const QString& f) { SortBy(f); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ModositasExecute(); });
    Grid->onKeyPress = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        ModositasExecute();
        return true;
    };
    ConnectListPrint(
        actNyomtat, this, addFejlecek, [this] { return Filtered; }, QStringLiteral("osszesitoivek.ini"),
        QStringLiteral("Leltári összesítő ívek"), {}, [this] { return CriteriaLines; });
    Szures = new TLeltarmodul_osszesitoivekListaSzuresForm(this);
}

TLeltarmodul_osszesitoivekListaForm::~TLeltarmodul_osszesitoivekListaForm() = default;

QString TLeltarmodul_osszesitoivekListaForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TLeltarmodul_osszesitoivekListaForm::InitList() {
    SortField = QStringLiteral("calcsorszam");
    Descending = false;
    SetFiltered(false);
    Szures->ResetFilter();
}

void TLeltarmodul_osszesitoivekListaForm::SetFiltered(bool on) {
    Filtered = on;
    actTeljeslista->setEnabled(on);
}

void TLeltarmodul_osszesitoivekListaForm::SzuresExecute() {
    const int result = Szures->Run();
    if (result == mrOk || result == TLeltarmodul_LeltarivekListaSzuresForm::kFullListResult)
        RunQuery();
}

void TLeltarmodul_osszesitoivekListaForm::NyomtatOsszesitoExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_oiLeltarivOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) == mrOk)
        TLeltarmodul_OINyomtatasForm().PreviewSummary(number, year, chooser.Options());
}

void TLeltarmodul_osszesitoivekListaForm::NyomtatKulonbsegExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) == mrOk)
        TLeltarmodul_OINyomtatasForm().PreviewDifferences(number, year, chooser.Kind(), chooser.Options());
}

void TLeltarmodul_osszesitoivekListaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    for (const Column& c : kColumns) {
        const QString title = c.title ? c.title->text() : formText(c.formKey, QString::fromUtf8(c.hungarian));
        Field& f = addFejlecek->fieldByName(QString::fromLatin1(c.field));
        DeclareTextKind(&f, TextKind::None);
        f.displayLabel = title;
        SetGridColumnTitle(Grid, QString::fromLatin1(c.field), title);
    }
    for (const char* amount : {"keszletertek", "kulkeszletertek", "kulnettoertek"})
        addFejlecek->fieldByName(QString::fromLatin1(amount)).displayFormat =
            QStringLiteral("###,###0.") + QString(Session().UnitPriceDecimals, QLatin1Char('0'));
    const VoidedRowColors colors = VoidedRowColors::Read();
    Grid->gridModel()->setRowStyle(
        [colors](const DataSet& ds, int row) { return colors.of(ds, row, QStringLiteral("rontott")); });
    RunQuery();
}

void TLeltarmodul_osszesitoivekListaForm::RunQuery() {
    WaitCursor wait;
    int number = 0, year = 0;
    const bool kept = CurrentSummary(number, year);
    addFejlecek->disableControls();
    addFejlecek->close();
    const CountSheetListStatement st =
        CountSheetListQuery::BuildSummaries(Szures->SzuroAdatok, SortField, Descending, this);
    CriteriaLines = st.criteriaLines;
    SetFiltered(st.filtered);
    addFejlecek->setSql(st.sql);
    addFejlecek->clearParams();
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        addFejlecek->setParam(it.key(), it.value());
    addFejlecek->open();
    addFejlecek->enableControls();
    if (!kept || !addFejlecek->locate(QStringLiteral("sorszam;evszam"), {number, year}))
        addFejlecek->first();
    setWindowTitle(formText("msgCapOsszeitoIvek", QStringLiteral("Összesítő ívek - %s tétel listázva"))
                       .replace(QStringLiteral("%s"), QString::number(addFejlecek->recordCount())) +
                   (Filtered ? QLatin1Char(' ') + Msg::rsSzurtLista.text() : QString()));
    UpdateActions();
}

void TLeltarmodul_osszesitoivekListaForm::UpdateActions() {
    const bool rows = addFejlecek->isActive() && !addFejlecek->isEmpty();
    for (QAction* a : {actNyomtat, actNyomtat1, actNyomtatKulonbseg, actKeres, actModositas, actRontas})
        if (!a->property("cvWaitsFor").isValid())
            a->setEnabled(rows);
    actTeljeslista->setEnabled(Filtered);
}

bool TLeltarmodul_osszesitoivekListaForm::CurrentSummary(int& number, int& year) const {
    if (!addFejlecek->isActive() || addFejlecek->isEmpty())
        return false;
    number = addFejlecek->fieldValue(QStringLiteral("sorszam")).toInt();
    year = addFejlecek->fieldValue(QStringLiteral("evszam")).toInt();
    return number != 0;
}

void TLeltarmodul_osszesitoivekListaForm::SortBy(const QString& field) {
    const QString f = field.toLower();
    if (f == SortField)
        Descending = !Descending;
    SortField = f;
    RunQuery();
}

void TLeltarmodul_osszesitoivekListaForm::ModositasExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_OsszesitoivForm editor(this);
    editor.LoadSummary(number, year);
    if (modalRunner().runModal(editor) == mrOk)
        RunQuery();
}

void TLeltarmodul_osszesitoivekListaForm::RontasExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    // Voiding a summary is a right of its own, as voiding a count sheet is.
    if (!StockHasRight(QStringLiteral("LELTAR_RONTAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgMarRontottOsszeitoIv"),
            formText("msgMarRontottOsszeitoIv", QStringLiteral("A kijelölt összesítő ív már rontott!"))));
        return;
    }
    if (AskQuestion(Msg::MSG_RONTJA_AZ_IVET) != mrYes)
        return;
    company().exec(
        QStringLiteral("UPDATE leltarosszesito_fejlec SET rontott = 1 WHERE sorszam = ? AND evszam = ?"),
        {number, year});
    if (Session().LogEvent)
        Session().LogEvent(22103, 0, QString(), QString());
    RunQuery();
}

} // namespace cv
