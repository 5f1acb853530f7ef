// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetClosing.h"
#include "stock/inventory/CountSheetListQuery.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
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
    const char* formKey; // a title of the window's own, or none
    const char* hungarian;
};
const Column kColumns[] = {{"calcsorszam", 10, &Msg::rvSorszam, nullptr, nullptr},
                           {"kelt", 12, &Msg::rvKelte, nullptr, nullptr},
                           {"fordulonap", 12, nullptr, "msgGDLFordulonap", "Fordulónap"},
                           {"lezarva", 12, nullptr, "msgGDLLezarva", "Lezárva"},
                           {"raktarnev", 18, &Msg::rvRaktar, nullptr, nullptr},
                           {"rontottszoveg", 6, &Msg::rvRontott, nullptr, nullptr},
                           {"megjegyzes", 50, &Msg::rvMegjegyzes, nullptr, nullptr},
                           {"lfreszlegszam", 15, &Msg::rvReszlegszam, nullptr, nullptr},
                           {"lfmunkaszam", 15, &Msg::rvMunkaszam, nullptr, nullptr}};

bool requireRight(const char* right) {
    if (StockHasRight(QString::fromLatin1(right)))
        return true;
    ShowNoRightMessage();
    return false;
}

} // namespace

TLeltarmodul_LeltarivekListaForm::TLeltarmodul_LeltarivekListaForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Leltarmodul_LeltarivekListaForm"));
    setWindowTitle(QStringLiteral("Leltári ívek"));
    DeclareTextKind(this, TextKind::Caption);
    addFejlecek = new SqlDataSet(QStringLiteral("addFejlecek"), &company(), this);
    addFejlecek->setPaged(100, QStringLiteral("fejlec.evszam, fejlec.sorszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return addFejlecek->addField(QString::fromLatin1(name), type, size);
    };
    field("calcsorszam", FieldType::String, 24);
    field("kelt", FieldType::Date);
    field("fordulonap", FieldType::Date);
    field("lezarva", FieldType::Date);
    field("raktarnev", FieldType::String, 30);
    field("rontott", FieldType::Integer);
    field("rontottszoveg", FieldType::String, 10);
    field("megjegyzes", FieldType::String, 300);
    field("lfreszlegszam", FieldType::String, 30);
    field("lfmunkaszam", FieldType::String, 30);
    for (const char* hidden : {"sorszam", "evszam", "raktarkod", "reszlegszam", "munkaszam"})
        field(hidden, FieldType::Integer);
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
    actNyomtat1 = StockAction(this, "actNyomtat1", QStringLiteral("Leltári ív nyomtatása"),
                              QStringLiteral("Ctrl+Shift+P"));
    actNyomtatKulonbseg = StockAction(this, "actNyomtatKulonbseg", QStringLiteral("Leltár különbség"));
    actModositas = StockAction(this, "actModositas", QStringLiteral("Módosítás"));
    ActMasolas = StockAction(this, "ActMasolas", QStringLiteral("Új leltári ív az adatok alapján"),
                             QStringLiteral("Ctrl+J"));
    actLezaras = StockAction(this, "actLezaras", QStringLiteral("Lezárás"));
    actOsszesito1 = StockAction(this, "actOsszesito1", QStringLiteral("Összesítő ív készítése"));
    actOsszesitoSok =
        StockAction(this, "actOsszesitoSok", QStringLiteral("Összesítő ív készítése a listából"));
    ActUjLeltar = StockAction(this, "ActUjLeltar", QStringLiteral("Új leltár"));
    actBezar = StockAction(this, "actBezar", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    QMenu* other = MainMenu->addMenu(QStringLiteral("Egyéb"));
    other->setObjectName(QStringLiteral("Egyeb1"));
    DeclareTextKind(other, TextKind::Caption);
    other->addActions({ActUjLeltar, actModositas, ActMasolas, actLezaras, actRontas});
    other->addSeparator();
    other->addActions({actNyomtat1, actNyomtatKulonbseg, actOsszesito1, actOsszesitoSok});
    QMenu* list = MainMenu->addMenu(QStringLiteral("&Lista"));
    list->setObjectName(QStringLiteral("Lista1"));
    DeclareTextKind(list, TextKind::Caption);
    list->addActions({actSzures, actTeljeslista, actKeres, actFrissit, actNyomtat, actBezar});
    ToolBar1->addActions(
        {actTeljeslista, actSzures, actKeres, actFrissit, actNyomtat, actModositas, actLezaras, actRontas});

    connect(actTeljeslista, &QAction::triggered, this, [this] {
        Szures->SzuroAdatok.Reset();
        RunQuery();
    });
    connect(actSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(actFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(actKeres, &QAction::triggered, this, [this] {
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(dsFejlecek, Grid->selectedField(), QString());
        modalRunner().runModal(search);
    });
    connect(actModositas, &QAction::triggered, this, [this] { ModositasExecute(false); });
    connect(ActMasolas, &QAction::triggered, this, [this] {
        if (requireRight("LELTAR_KIALLITAS"))
            ModositasExecute(true);
    });
    connect(actNyomtat1, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (!CurrentSheet(number, year))
            return;
        TLeltarmodul_LeltarivOszlopValasztForm chooser(this);
        chooser.SheetClosed = !addFejlecek->fieldValue(QStringLiteral("lezarva")).isNull();
        chooser.Prepare();
        if (modalRunner().runModal(chooser) == mrOk)
            TLeltarmodul_NyomtatasForm().PreviewSheet(number, year, chooser.Options());
    });
    connect(actNyomtatKulonbseg, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (!CurrentSheet(number, year))
            return;
        TLeltarmodul_LeltarKulonbsegOszlopValasztForm chooser(this);
        chooser.Prepare();
        if (modalRunner().runModal(chooser) == mrOk)
            TLeltarmodul_NyomtatasForm().PreviewDifferences(number, year, chooser.Kind(), chooser.Options());
    });
    connect(actOsszesito1, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (requireRight("LELTAR_KIALLITAS") && CurrentSheet(number, year))
            SummaryExecute({{number, year}});
    });
    connect(actOsszesitoSok, &QAction::triggered, this, [this] {
        if (requireRight("LELTAR_KIALLITAS"))
            SummaryExecute(ListedSheets());
    });
    connect(actLezaras, &QAction::triggered, this, [this] { LezarasExecute(); });
    connect(actRontas, &QAction::triggered, this, [this] { RontasExecute(); });
    connect(ActUjLeltar, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("ActUjLeltar"), this);
        RunQuery();
    });
    connect(actBezar, &QAction::triggered, this, [this] { close(); });
    connect(Grid, &DataGrid::titleButtonClick, this, [this](const QString& f) { SortBy(f); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ModositasExecute(false); });
    Grid->onKeyPress = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        ModositasExecute(false);
        return true;
    };
    ConnectListPrint(
        actNyomtat, this, addFejlecek, [this] { return Filtered; }, QStringLiteral("leltarivek.ini"),
        QStringLiteral("Leltári ívek"), {}, [this] { return CriteriaLines; });
    Szures = new TLeltarmodul_LeltarivekListaSzuresForm(this);
}

TLeltarmodul_LeltarivekListaForm::~TLeltarmodul_LeltarivekListaForm() = default;

QString TLeltarmodul_LeltarivekListaForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TLeltarmodul_LeltarivekListaForm::InitList() {
    SortField = QStringLiteral("calcsorszam");
    Descending = false;
    SetFiltered(false);
    Szures->SzuroAdatok.Reset();
}

void TLeltarmodul_LeltarivekListaForm::SetFiltered(bool on) {
    Filtered = on;
    actTeljeslista->setEnabled(on);
}

void TLeltarmodul_LeltarivekListaForm::showEvent(QShowEvent* event) {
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
    const VoidedRowColors colors = VoidedRowColors::Read();
    Grid->gridModel()->setRowStyle(
        [colors](const DataSet& ds, int row) { return colors.of(ds, row, QStringLiteral("rontott")); });
    RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::RunQuery() {
    WaitCursor wait;
    int number = 0, year = 0;
    const bool kept = CurrentSheet(number, year);
    addFejlecek->disableControls();
    addFejlecek->close();
    const CountSheetListStatement st =
        CountSheetListQuery::Build(Szures->SzuroAdatok, SortField, Descending, this);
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
    setWindowTitle(formText("msgCapLeltarivek", QStringLiteral("Leltári ívek - %s tétel listázva"))
                       .replace(QStringLiteral("%s"), QString::number(addFejlecek->recordCount())) +
                   (Filtered ? QLatin1Char(' ') + Msg::rsSzurtLista.text() : QString()));
    UpdateActions();
}

void TLeltarmodul_LeltarivekListaForm::UpdateActions() {
    const bool rows = addFejlecek->isActive() && !addFejlecek->isEmpty();
    for (QAction* a : {actNyomtat, actNyomtat1, actNyomtatKulonbseg, actKeres, actModositas, ActMasolas,
                       actLezaras, actOsszesito1, actOsszesitoSok, actRontas})
        if (!a->property("cvWaitsFor").isValid())
            a->setEnabled(rows);
    actTeljeslista->setEnabled(Filtered);
}

bool TLeltarmodul_LeltarivekListaForm::CurrentSheet(int& number, int& year) const {
    if (!addFejlecek->isActive() || addFejlecek->isEmpty())
        return false;
    number = addFejlecek->fieldValue(QStringLiteral("sorszam")).toInt();
    year = addFejlecek->fieldValue(QStringLiteral("evszam")).toInt();
    return number != 0;
}

void TLeltarmodul_LeltarivekListaForm::SortBy(const QString& field) {
    const QString f = field.toLower();
    if (f == SortField)
        Descending = !Descending;
    SortField = f;
    RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::SzuresExecute() {
    const int result = Szures->Run();
    if (result == mrOk || result == TLeltarmodul_LeltarivekListaSzuresForm::kFullListResult)
        RunQuery();
}

bool TLeltarmodul_LeltarivekListaForm::EnsureWarehouseActive() {
    const int warehouse = addFejlecek->fieldValue(QStringLiteral("raktarkod")).toInt();
    if (company().scalar(QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {warehouse}).toInt() == 0)
        return true;
    if (AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
        return false;
    company().exec(QStringLiteral("UPDATE raktar SET aktiv = 0 WHERE kod = ?"), {warehouse});
    return true;
}

void TLeltarmodul_LeltarivekListaForm::ModositasExecute(bool asCopy) {
    int number = 0, year = 0;
    if (!CurrentSheet(number, year) || !EnsureWarehouseActive())
        return;
    TLeltarmodul_LeltarivForm editor(this);
    editor.LoadSheet(number, year, asCopy);
    if (modalRunner().runModal(editor) == mrOk)
        RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::LezarasExecute() {
    int number = 0, year = 0;
    if (!requireRight("LELTAR_LEZARAS") || !CurrentSheet(number, year) || !EnsureWarehouseActive())
        return;
    TLeltarmodul_LeltarivLezarasForm closing(this);
    if (!closing.Prepare(number, year)) {
        if (addFejlecek->fieldValue(QStringLiteral("lezarva")).isValid() &&
            !addFejlecek->fieldValue(QStringLiteral("lezarva")).isNull())
            ShowWarning(Msg::MSG_LELTARMODUL_IVMARLEZARVA);
        else if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0)
            ShowWarning(Msg::MSG_LELTARMODUL_RONTOTTIVLEZARAS);
        else
            ShowWarning(Msg::MSG_LELTARMODUL_IVNEMLEZARHATO);
        return;
    }
    if (modalRunner().runModal(closing) == mrOk)
        RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::RontasExecute() {
    int number = 0, year = 0;
    if (!requireRight("LELTAR_RONTAS") || !CurrentSheet(number, year))
        return;
    if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0) {
        ShowWarning(Msg::MSG_LELTARMODUL_MARRONTOTT);
        return;
    }
    if (AskQuestion(Msg::MSG_RONTJA_AZ_IVET) != mrYes || !EnsureWarehouseActive())
        return;
    try {
        WaitCursor wait;
        CountSheetClosing::Void(company(), number, year);
    } catch (const ECorvantis& e) {
        ShowWarning(e.messageText());
    }
    RunQuery();
}

QList<QPair<int, int>> TLeltarmodul_LeltarivekListaForm::ListedSheets() const {
    // Every sheet the criteria list, not only the page read so far.
    const CountSheetListStatement st =
        CountSheetListQuery::Build(Szures->SzuroAdatok, SortField, Descending, this);
    QSqlQuery q = company().execNamed(st.sql, st.params);
    QList<QPair<int, int>> sheets;
    while (q.next())
        sheets.append(
            {q.value(QStringLiteral("sorszam")).toInt(), q.value(QStringLiteral("evszam")).toInt()});
    return sheets;
}

void TLeltarmodul_LeltarivekListaForm::SummaryExecute(const QList<QPair<int, int>>& sheets) {
    TLeltarmodul_OsszesitoivForm summary(this);
    if (summary.BuildFromSheets(sheets))
        modalRunner().runModal(summary);
}

void TLeltarmodul_LeltarivekListaForm::closeEvent(QCloseEvent* event) {
    addFejlecek->close();
    QWidget::closeEvent(event);
}

} // namespace cv
