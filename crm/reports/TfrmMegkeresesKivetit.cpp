// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/TfrmMegkeresesKivetit.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/LanguageFormats.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists the inquiries behind one row of an inquiry result and opens them in the inquiry editor.
// SetCriteria stores the mode, the row and the filter and has to come before Run, since showing
// the window starts the first query. SetOrderBy and the return from the editor lead to RunQuery as
// well, which gets its statement from InquiryResultQuery::DrillDown. The texts begin with those of
// the result query and add this window's own, and the same set supplies the criteria labels, the
// column titles and the caption.
QList<CrmFormText> texts() {
    QList<CrmFormText> t = InquiryResultQuery::FormTexts();
    t << CrmFormText{"msgMegkeresesMod", "Megkeresés módosítása"};
    // The labels of the criteria this window names in its own words.
    t << CrmFormText{"msgFrRogzitesIdopontja", "Rögzítés időpontja:"} << CrmFormText{"msgTipusok", "Típusok:"}
      << CrmFormText{"msgCsoport1", "Csoport 1:"} << CrmFormText{"msgCsoport2", "Csoport 2:"}
      << CrmFormText{"msgCsoport3", "Csoport 3:"} << CrmFormText{"msgUgyintReszelek", "Ügyintéző részlegek:"};
    t << CrmFormText{"msgCapMegkerKivetitLekerd", "Megkeresés kivetítések lekérdezése - %d tétel listázva"}
      << CrmFormText{"colKOD", "Sorszám"} << CrmFormText{"colBIZONYLATTIPUSNEV", "Bizonylattípus"}
      << CrmFormText{"colBIZONYLATSZAM", "Bizonylat száma"} << CrmFormText{"colUGYFELNEV", "Ügyfél"}
      << CrmFormText{"colKEZDOIDOPONT", "Kezdő időpont"} << CrmFormText{"colZAROIDOPONT", "Záró időpont"}
      << CrmFormText{"colTIPUSNEV", "Csoport"} << CrmFormText{"colKOZEGNEV", "Közeg"}
      << CrmFormText{"colIRANYNEV", "Irány"} << CrmFormText{"colPROJEKTNEV", "Projekt"}
      << CrmFormText{"colEREDMENYNEV", "Eredmény"} << CrmFormText{"colSTATUSZNEV", "Státusz"}
      << CrmFormText{"colUGYINTEZONEV", "Kapcsolattartó"}
      << CrmFormText{"colROGZITES_IDOPONTJA", "Rögzítés időpontja"} << CrmFormText{"colROGZITO", "Rögzítő"};
    return t;
}

// The order here is the order of the grid's columns. Each name also forms a text key, KOD giving
// "colKOD", so a new column needs a matching entry in texts().
const std::pair<const char*, int> kColumns[] = {
    {"KOD", 10},          {"BIZONYLATTIPUSNEV", 15},  {"BIZONYLATSZAM", 15}, {"UGYFELNEV", 35},
    {"KEZDOIDOPONT", 18}, {"ZAROIDOPONT", 18},        {"TIPUSNEV", 15},      {"KOZEGNEV", 15},
    {"IRANYNEV", 15},     {"PROJEKTNEV", 15},         {"EREDMENYNEV", 15},   {"STATUSZNEV", 15},
    {"UGYINTEZONEV", 20}, {"ROGZITES_IDOPONTJA", 18}, {"ROGZITO", 35}};

} // namespace

TfrmMegkeresesKivetit::TfrmMegkeresesKivetit(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, texts()) {
    setObjectName(QStringLiteral("frmMegkeresesKivetit"));
    setWindowTitle(QStringLiteral("Megkeresések kivetítése"));
    MegkereseslekQuery =
        new SqlDataSet(QStringLiteral("MegkereseslekQuery"), &DataModule().CompanyConnection(), this);
    // The inquiries of a busy clerk come page by page; the caption counts them when they are counted.
    MegkereseslekQuery->setPaged(200, QStringLiteral("m.kod"));
    // With paged loading the number of rows can become known after the query has returned, so the
    // caption is written again at that moment.
    connect(MegkereseslekQuery, &DataSet::recordCountChanged, this, [this] { showCaption(); });
    dsrMain = new DataSource(QStringLiteral("dsrMain"), this);
    dsrMain->setDataSet(MegkereseslekQuery);
    // ListFrame sets up a menu bar, but this window works from its tool bar alone and hides the
    // menu below.
    QMenuBar* menu = nullptr;
    QList<GridColumn> columns;
    for (const auto& [field, width] : kColumns)
        columns.append(
            {QLatin1String(field), width, m_texts.text(QByteArray("col").append(field).constData())});
    QVBoxLayout* layout =
        ListFrame(this, dsrMain, QStringLiteral("dbgMain"), columns, menu, ToolBar1, dbgMain);
    Q_UNUSED(layout);
    menu->hide();
    actShowDetails = ListAction(this, "actShowDetails", QStringLiteral("&Kivetítés"));
    actShowDetails->setToolTip(QStringLiteral("Megkeresés kivetítése"));
    actListPrint =
        ListAction(this, "actListPrint", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    actFromClose = ListAction(this, "actFromClose", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    if (!HasListPrinter())
        MarkUnavailable(actListPrint, QStringLiteral("TUgyfelListaNyomtForm"));
    ToolBar1->addActions({actShowDetails, actListPrint, actFromClose});
    connect(actShowDetails, &QAction::triggered, this, [this] { ShowDetails(); });
    // Opening a row in the grid does the same as the tool button.
    ConnectOpenRow(dbgMain, this, [this] { ShowDetails(); });
    connect(actListPrint, &QAction::triggered, this, [this] { PrintList(); });
    connect(actFromClose, &QAction::triggered, this, [this] { reject(); });
    // A click on the column that already gives the order is ignored, which saves a repeated query.
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field.compare(SortField, Qt::CaseInsensitive) != 0)
            SetOrderBy(field.toLower());
    });
    // Deleted inquiries in the colours of deleted documents.
    const QColor font =
        WindowsColor(ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("RontottFontColor"),
                                        QStringLiteral("0"))
                         .toLongLong());
    // The setting is stored as text and turned into a number; text that is no number gives 0. Both
    // colours are read once here, so a changed setting shows only in a newly created window.
    const QColor back =
        WindowsColor(ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("RontottHáttérColor"),
                                        QStringLiteral("8421631"))
                         .toLongLong());
    // The colours are captured by value because the grid calls this long after the constructor has
    // returned.
    dbgMain->gridModel()->setRowStyle([font, back](const DataSet& d, int row) {
        const Field* deleted = d.findField(QStringLiteral("torolt"));
        // Looks at the row being drawn, not at the current one. If torolt is missing from the
        // result or is 0, the row keeps the default colours.
        if (deleted && d.valueAt(row, *deleted).toInt() != 0)
            return RowColors{back, font};
        return RowColors{};
    });
    dbgMain->gridModel()->setAlternateColor(QColor(0xF6, 0xF6, 0xF6));
    resize(1100, 560);
    GrowToScreenShare(this);
}

// Only stores the values; a list already on screen does not change until the next query.
void TfrmMegkeresesKivetit::SetCriteria(InquiryResultMode mode, int rowCode,
                                        const InquiryResultFilter& filter) {
    m_mode = mode;
    m_row = rowCode;
    m_filter = filter;
}

int TfrmMegkeresesKivetit::Run() {
    return modalRunner().runModal(*this);
}

// Each showing starts again in the order of kod. The texts have to be loaded before SetOrderBy,
// because the query it runs takes its labels and titles from them.
void TfrmMegkeresesKivetit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    CenterOnScreen(this);
    SetOrderBy(QStringLiteral("kod"));
}

// The name is lowered but not checked against kColumns, so callers must pass a field that
// DrillDown can sort by.
void TfrmMegkeresesKivetit::SetOrderBy(const QString& field) {
    SortField = field.toLower();
    RunQuery();
}

void TfrmMegkeresesKivetit::RunQuery() {
    WaitCursor wait;
    // The key is taken before the reopening so that ShowRememberedRow can return to the same
    // inquiry afterwards.
    const int remembered = CurrentListKey(*MegkereseslekQuery, QStringLiteral("kod"));
    InquiryResultQuery::Statement statement;
    // The callback fills the parameters and returns the statement as lines; the statement lives
    // outside it because the description is used below.
    ReopenList(*MegkereseslekQuery, [&](QVariantMap& params) {
        statement = InquiryResultQuery::DrillDown(m_mode, m_row, m_filter, SortField, m_texts);
        params = statement.params;
        return statement.sql.split(QLatin1Char('\n'));
    });
    FilterLines = statement.description;
    // A column that the result lacks is skipped and keeps the title it was created with.
    for (const auto& [field, width] : kColumns)
        if (MegkereseslekQuery->findField(QLatin1String(field)))
            SetListColumnTitle(MegkereseslekQuery, dbgMain, QLatin1String(field),
                               m_texts.text(QByteArray("col").append(field).constData()));
    for (const char* f : {"KEZDOIDOPONT", "ZAROIDOPONT", "ROGZITES_IDOPONTJA"})
        if (Field* field = MegkereseslekQuery->findField(QLatin1String(f)))
            field->displayFormat = DateDisplayFormat(true);
    ShowRememberedRow(*MegkereseslekQuery, QStringLiteral("kod"), remembered);
    showCaption();
    EnableWithRows({actListPrint}, !MegkereseslekQuery->isEmpty() && HasListPrinter());
    EnableWithRows({actShowDetails}, !MegkereseslekQuery->isEmpty());
}

// While the count is not yet known, the caption drops everything from the first " - ", leaving
// "Megkeresés kivetítések lekérdezése"; once 37 rows are counted it ends in "- 37 tétel listázva".
// A translated text has to keep that separator and the %d. A closed list counts as 0.
void TfrmMegkeresesKivetit::showCaption() {
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->recordCountKnown())
        setWindowTitle(
            m_texts.format("msgCapMegkerKivetitLekerd",
                           {MegkereseslekQuery->isActive() ? MegkereseslekQuery->recordCount() : 0}));
    else
        setWindowTitle(m_texts.text("msgCapMegkerKivetitLekerd").section(QStringLiteral(" - "), 0, 0));
}

void TfrmMegkeresesKivetit::ShowDetails() {
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->isEmpty())
        return;
    // The editor is not created here, so whatever this method hangs on it has to be taken off
    // again after Run.
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    SqlDataSet& rows = *MegkereseslekQuery;
    editor.FromInquiryView = true;
    editor.CustomerCode = rows.fieldValue(QStringLiteral("ugyfelkod")).toInt();
    // The editor's previous and next buttons step through these rows.
    editor.StepSource = [&rows, &editor](int step) {
        // On row 5 of 12 a step of 1 gives 6 and loads that inquiry; on row 1 a step of -1 gives
        // 0, which returns false and changes nothing. The range is tested first, so setRecNo is
        // tried only with a possible row.
        const int target = rows.recNo() + step;
        if (target < 1 || target > rows.recordCount() || !rows.setRecNo(target))
            return false;
        // The list's own current row has moved too, so the reloading after the editor closes comes
        // back to the inquiry viewed last.
        editor.LoadInquiry(rows.fieldValue(QStringLiteral("kod")).toInt());
        return true;
    };
    // The first value tells whether there is a previous row and the second whether there is a next
    // one: row 1 of 3 gives false and true.
    editor.SourcePosition = [&rows] {
        return std::pair{rows.recNo() > 1, rows.recNo() < rows.recordCount()};
    };
    editor.setWindowTitle(m_texts.text("msgMegkeresesMod"));
    editor.LoadInquiry(rows.fieldValue(QStringLiteral("kod")).toInt());
    editor.Run();
    // Both callbacks hold a reference to this window's data set. Left in place, they would tie a
    // later use of the editor to this list, or to a data set that no longer exists.
    editor.StepSource = nullptr;
    editor.SourcePosition = nullptr;
    // The editor may have changed the inquiry, so the rows are read again.
    RunQuery();
}

void TfrmMegkeresesKivetit::PrintList() {
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->isEmpty())
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = MegkereseslekQuery->objectName();
    r.filterDescription = FilterLines;
    // The printed title is the caption on screen and so includes the number of rows only if it is
    // known.
    r.title = windowTitle();
    r.caption = windowTitle();
    // A fixed value, because this list is always narrowed to the row and filter given to
    // SetCriteria.
    r.filtered = true;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\crm_megkereseslek.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Megkereseslekérdezés");
    r.helpPage = QStringLiteral("lapok_kapcsolattartszerintimegk.htm");
    // Without the qualifier the name would find this member function, which takes no request.
    cv::PrintList(r);
}

} // namespace cv
