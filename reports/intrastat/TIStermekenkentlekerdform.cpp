// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/intrastat/TIStermekenkentlekerdform.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "reports/ReportLinks.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/intrastat/IntrastatStatementReport.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

// Shows the Intrastat list in its two modes and the small dialog that sets its date range. The
// dialog keeps the accepted range in Szuro; the window composes Statement from that range and
// m_incoming, opens it in the list, totals the rows and then enables the actions. The drill-down,
// the printout and the simplified statement work from that Statement or its open rows, so the mode
// has to be set before RunQuery. Layout key, user rights, print settings and the saved filter are
// kept apart for each mode.
TIStermekenkentszuresform::TIStermekenkentszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("IStermekenkentszuresform"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReportDatePair(this, "TeljesitesGroup", QStringLiteral("T&eljesítés időpontja"),
                                     "TeljesitestolPicker", "TeljesitesigPicker", TeljesitestolPicker,
                                     TeljesitesigPicker, IdoszakGomb2));
    IdoszakGomb2->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    layout->addLayout(ReportFilterButtonRow(this, OKBtn, CancelBtn, TeljesListaBtn));
    Periods = new ReportPeriodList(this, OKBtn, CancelBtn);
    connect(IdoszakGomb2, &QToolButton::clicked, this,
            [this] { Periods->Open(2, TeljesitestolPicker, TeljesitesigPicker, IdoszakGomb2, OKBtn); });
    // The dialog closes only when ReadControls accepts the dates; otherwise it stays open with
    // what was entered.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (ReadControls())
            done(1);
    });
    SetIncomingMode(false);
}

// The mode changes nothing here but the title. It is remembered so that showEvent can put the
// title back after translation.
void TIStermekenkentszuresform::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    setWindowTitle(incoming ? Msg::MSG_INTRASTAT_BEJOVO.text() : Msg::MSG_INTRASTAT_KIMENO.text());
}

void TIStermekenkentszuresform::WriteControls() {
    SetListDate(TeljesitestolPicker, Szuro.from);
    SetListDate(TeljesitesigPicker, Szuro.to);
}

bool TIStermekenkentszuresform::ReadControls() {
    // The order is checked before Szuro is touched, so a refused range leaves the last accepted
    // filter as it was.
    if (!ReportDatesInOrder(TeljesitestolPicker, TeljesitesigPicker))
        return false;
    const QDate from = ListDateOf(TeljesitestolPicker), to = ListDateOf(TeljesitesigPicker);
    Szuro.from = from;
    Szuro.to = to;
    return true;
}

int TIStermekenkentszuresform::Run() {
    const int result = modalRunner().runModal(*this);
    // Results 1 and 5 pass through and the rest become 2. Closing with Esc gives QDialog's 0, so
    // the caller gets 2.
    return result == 1 || result == 5 ? result : 2;
}

// The title is set after TranslateComponent so that the one for the current mode stands. The
// pickers are refilled from Szuro, so dates that were changed and then cancelled do not come back
// at the next opening.
void TIStermekenkentszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Periods->Retranslate();
    SetIncomingMode(m_incoming);
    WriteControls();
    TeljesitestolPicker->setFocus();
}

TIStermekenkentlekerdform::TIStermekenkentlekerdform(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, dm.ISTermekenkentlekquery, "IStermekenkentlekerdform", parent) {
    List().setKeepAllColumns(true);
    const QList<QLabel*> totals =
        AddListTotals(this, frameLayout(),
                      {{"LabelSuly", QStringLiteral("Nettó tömeg:"), "SulyOsszesen"},
                       {"LabelNetto", QStringLiteral("Számlázott összeg:"), "NettoOsszesen"}},
                      12);
    footerValues = totals;
    // The indices follow the order of the list passed to AddListTotals: weight first, then amount.
    SulyOsszesen = totals[0];
    NettoOsszesen = totals[1];
    // The two colours are read once and copied into the row style below, so a changed setting
    // shows only in a window created afterwards.
    const QColor back =
        WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("RontottHáttérColor"),
                                        QStringLiteral("8421631"))
                         .toLongLong());
    const QColor text =
        WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("RontottFontColor"),
                                        QStringLiteral("0"))
                         .toLongLong());
    // The style reads m_incoming through this each time it is asked, so a change of mode needs no
    // new style. A field missing from the data set counts as an empty text or 0.
    wwDBGrid1->gridModel()->setRowStyle([this, back, text](const DataSet& ds, int row) -> RowColors {
        const auto value = [&](const char* field) {
            const Field* f = ds.findField(QString::fromLatin1(field));
            return f ? ds.valueAt(row, *f) : QVariant();
        };
        if (IncompleteRow(m_incoming, value("knkod").toString().trimmed(),
                          value("orszag").toString().trimmed(), value("is_neuorszag").toString().trimmed(),
                          value("is_szallfelt").toString().trimmed(), value("is_szallmod").toInt(),
                          value("is_ugyletkod").toInt()))
            return {back, text};
        return {};
    });
    ISAction = ListAction(this, "ISAction", QStringLiteral("Egyszerűsített jelentés"));
    SzamlakMegtekint = ListAction(this, "SzamlakMegtekint", QStringLiteral("Számlák..."));
    listMenu()->addAction(SzamlakMegtekint);
    finishBars({ISAction});
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(SzamlakMegtekint);
    ConnectListPopup(wwDBGrid1, popup);
    Szures = new TIStermekenkentszuresform(this);
    connect(ActNyomt, &QAction::triggered, this, [this] { ActNyomtExecute(); });
    connect(ISAction, &QAction::triggered, this, [this] { ISActionExecute(); });
    connect(SzamlakMegtekint, &QAction::triggered, this, [this] { SzamlakMegtekintExecute(); });
    ConnectOpenRow(wwDBGrid1, this, [this] { SzamlakMegtekintExecute(); });
    setColumns();
    // Has to come after Szures is created, because the mode is passed on to the dialog.
    SetIncomingMode(false);
}

// Defined here because the header only forward-declares IntrastatStatementReport, and the
// unique_ptr needs the complete type to delete it.
TIStermekenkentlekerdform::~TIStermekenkentlekerdform() = default;

// Decides from the texts and codes alone, without reading the list. The caller trims the texts
// first, so a field of blanks arrives as empty.
bool TIStermekenkentlekerdform::IncompleteRow(bool arrivals, const QString& code, const QString& memberState,
                                              const QString& nonEu, const QString& terms, int transport,
                                              int transaction) {
    // A row without a commodity code is not marked, whatever else is missing from it.
    if (code.isEmpty())
        return false;
    if (memberState == QLatin1String("--") || nonEu == QLatin1String("--") || terms.isEmpty() ||
        transport == 0 || transaction == 0)
        return true;
    // Here the two modes differ. An arrival needs the last country field with every transaction
    // code; a dispatch needs it only with code 91. With that field empty and the rest filled, a
    // dispatch with code 11 is complete, one with 91 is not, and an arrival is incomplete with
    // either.
    return arrivals ? nonEu.isEmpty() : (transaction == 91 && nonEu.isEmpty());
}

// The fields are the same in both modes, but the captions of the last two columns depend on
// m_incoming. The columns are therefore set again whenever the mode or the language changes, both
// by way of SetIncomingMode.
void TIStermekenkentlekerdform::setColumns() {
    const auto t = [this](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, QString::fromUtf8(hungarian));
    };
    wwDBGrid1->setColumns(
        {{QStringLiteral("megnevezes"), 25, t("msgGDLTermekMegnevezese", "Termék megnevezése")},
         {QStringLiteral("KNKOD"), 15, t("msgGDLTermekKodja", "Termék kódja")},
         {QStringLiteral("is_szallfelt"), 10, t("msgGDLSzallFeltetel", "Száll.feltétel")},
         {QStringLiteral("is_szallmod"), 10, t("msgGDLFuvarMod", "Fuvarozási mód")},
         {QStringLiteral("is_ugyletkod"), 10, t("msgGDLUgyletkod", "Ügyletkód")},
         {QStringLiteral("SzummaSuly"), 10, t("msgGDLNettoTomeg", "Nettó tömeg")},
         {QStringLiteral("SzummaMennyiseg"), 12, Msg::rvMennyiseg.text()},
         {QStringLiteral("mee"), 10, Msg::rvMee.text()},
         {QStringLiteral("SzummaNetto"), 12, t("msgGDLSzamlazottOsszeg", "Számlázott összeg")},
         {QStringLiteral("orszag"), 30,
          m_incoming ? t("msgFeladoTagallam", "Feladó tagállam")
                     : t("msgRendTagallam", "Rendeltetési tagállam")},
         {QStringLiteral("is_neuorszag"), 3,
          m_incoming ? t("msgSzarmOrszag", "Származási ország")
                     : t("msgEUnKivuliRendOrsz", "EU-n kívüli rend. ország")}});
}

// Prepares the rounding for the base currency and clears the filter, but runs no query; the caller
// does that when the filter is final.
void TIStermekenkentlekerdform::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    ResetFilter();
}

// Changes captions and the flag only. The rows and Statement stay those of the last query until
// RunQuery is called. It is also called with an unchanged mode, to renew the texts after a change
// of language.
void TIStermekenkentlekerdform::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    Szures->SetIncomingMode(incoming);
    setWindowTitle(incoming ? Msg::MSG_INTRASTAT_BEJOVO.text() : Msg::MSG_INTRASTAT_KIMENO.text());
    TeljesLista->setToolTip(incoming ? GetComponentFormTextOr(QStringLiteral("msgOsszesVasarlas"), this,
                                                              QStringLiteral("Összes vásárlás mutatása"))
                                     : GetComponentFormTextOr(QStringLiteral("msgOsszesEladas"), this,
                                                              QStringLiteral("Összes eladás mutatása")));
    setColumns();
}

void TIStermekenkentlekerdform::ResetFilter() {
    Szures->Szuro = IntrastatFilter{};
    SetFiltered(false);
}

void TIStermekenkentlekerdform::RunQuery() {
    WaitCursor wait;
    // Kept as a member because the drill-down and the printout need the same statement that filled
    // the list.
    Statement = IntrastatQuery::Compose(m_dm.ADOConnection1, Szures->Szuro, m_incoming);
    // Gaps only bring up a warning; the list is opened all the same.
    if (!Statement.gaps.isEmpty())
        ShowWarning(MessageText::keyedText(QStringLiteral("msgHianyzoArfojam"),
                                           IntrastatQuery::GapText(Statement.gaps)));
    OpenReportList(List(), Statement.list);
    if (Field* f = List().findField(QStringLiteral("SzummaSuly")))
        f->displayFormat = QStringLiteral("0.### kg");
    if (Field* f = List().findField(QStringLiteral("SzummaMennyiseg")))
        f->displayFormat = QStringLiteral("###,###0");
    SetListAmountFormat(List(), QStringLiteral("SzummaNetto"), 0);
    // The sums are taken from the unrounded row values and only the text is rounded. Two rows of
    // 100.4 add up to 200.8 here, while adding the displayed 100 and 100 would give 200. An empty
    // list gives 0.
    double weight = 0, amount = 0;
    for (int i = 0; i < List().recordCount(); ++i) {
        weight += List().valueAt(i, *List().findField(QStringLiteral("SzummaSuly"))).toDouble();
        amount += List().valueAt(i, *List().findField(QStringLiteral("SzummaNetto"))).toDouble();
    }
    SulyOsszesen->setText(ReportAmountText(weight, 3, QStringLiteral("kg")));
    NettoOsszesen->setText(ReportAmountText(amount, 0, Session().BaseCurrencyName));
    const QString pattern =
        m_incoming
            ? GetComponentFormTextOr(
                  QStringLiteral("msgIntrastatVasarlasokListazva"), this,
                  QStringLiteral("Intrastat lekérdezés: vásárlások - %d tétel listázva %s"))
            : GetComponentFormTextOr(QStringLiteral("msgIntrastatEladasokListazva"), this,
                                     QStringLiteral("Intrastat lekérdezés: eladások - %d tétel listázva %s"));
    // The trim drops the blank before %s when nothing is put in its place.
    setWindowTitle(ListCaption(pattern, List().recordCount(), Szurt).trimmed());
    const bool rows = HasRows();
    ActKeres->setEnabled(rows);
    SzamlakMegtekint->setEnabled(rows);
    // Printing needs rows, a printer and the right belonging to the current mode.
    ActNyomt->setEnabled(rows && HasListPrinter() &&
                         ListHasRight(m_incoming ? QStringLiteral("BTERMEKENKENTIE_LISTANYOMTATAS")
                                                 : QStringLiteral("TERMEKENKENTIE_LISTANYOMTATAS")));
    // Copies the state of ActNyomt, so it has to follow the line that sets it.
    ISAction->setEnabled(ActNyomt->isEnabled());
}

int TIStermekenkentlekerdform::runFilter() {
    return Szures->Run();
}

// Opens the invoices behind the current row. The row is identified by its six grouping fields,
// which RowSelection combines with Statement, so Statement must still be the one the list was
// opened from.
void TIStermekenkentlekerdform::SzamlakMegtekintExecute() {
    if (!HasRows())
        return;
    KeptInvoiceList kept;
    if (!ListHasRight(m_incoming ? QStringLiteral("BTERMEKENKENTIE_SZAMLALISTA")
                                 : QStringLiteral("TERMEKENKENTIE_SZAMLALISTA"))) {
        ShowNoRightMessage();
        return;
    }
    // Created at the first use, owned by this window and then reused. Since it keeps its earlier
    // values, the selection fields below are all set again before each run.
    if (!Szamlak)
        Szamlak = new TTermekenkentSzamlakForm(m_dm, this);
    SqlDataSet& l = List();
    IntrastatRow row;
    row.commodityCode = l.fieldValue(QStringLiteral("knkod")).toString();
    row.memberState = l.fieldValue(QStringLiteral("orszag")).toString();
    row.nonEuCountry = l.fieldValue(QStringLiteral("is_neuorszag")).toString();
    row.deliveryTerms = l.fieldValue(QStringLiteral("is_szallfelt")).toString();
    // The two codes are passed on without conversion to a number, so a null is not turned into 0.
    row.transactionCode = l.fieldValue(QStringLiteral("is_ugyletkod"));
    row.transportMode = l.fieldValue(QStringLiteral("is_szallmod"));
    const ReportStatement sel = IntrastatQuery::RowSelection(Statement, row);
    Szamlak->Mode = DrillDownMode::IntrastatList;
    Szamlak->Incoming = m_incoming;
    Szamlak->CustomerMode = false;
    Szamlak->SelectionSql = sel.text();
    Szamlak->SelectionParams = sel.params;
    Szamlak->CallerDescription = Statement.list.description;
    Szamlak->SortField = QStringLiteral("szamlaszam");
    Szamlak->RunSelectionQuery();
    Szamlak->Run();
    // The list is queried again after the invoice window returns, so that rows and totals follow
    // the database as it then stands.
    RunQuery();
}

// Each mode has its own ini file and settings section, so print settings made for arrivals do not
// affect those for dispatches.
void TIStermekenkentlekerdform::ActNyomtExecute() {
    printList(Statement.list.description,
              m_incoming ? QStringLiteral("\\bintrastat.ini") : QStringLiteral("\\intrastat.ini"),
              m_incoming ? QStringLiteral("Nyomtatás\\Intrastat lekérdezés")
                         : QStringLiteral("Nyomtatás\\Intrastat lekérdezés (eladás)"),
              QStringLiteral("lapok_intrastat.htm"));
}

void TIStermekenkentlekerdform::ISActionExecute() {
    // The action's state is tested here too, so a direct call is held to the same conditions as
    // the menu.
    if (!HasRows() || !ISAction->isEnabled())
        return;
    IntrastatStatementData data;
    data.arrivals = m_incoming;
    data.from = Szures->Szuro.from;
    data.items = IntrastatStatementReport::ItemsOf(List());
    // Held in a member so that the report outlives this method; a new one replaces and deletes the
    // one before.
    m_statement = std::make_unique<IntrastatStatementReport>();
    try {
        m_statement->Build(data);
    } catch (const ECorvantis& e) {
        // If Build fails with an ECorvantis, its message is shown and no preview opens. Other
        // exceptions pass on to the caller.
        ShowError(e.messageText());
        return;
    }
    m_statement->Preview();
}

QString TIStermekenkentlekerdform::layoutKey() const {
    return m_incoming ? QStringLiteral("ISBejovoTermékenkéntilekérd")
                      : QStringLiteral("ISTermékenkéntilekérd");
}

void TIStermekenkentlekerdform::SaveListState() {
    // Slot 1 holds the arrivals and slot 0 the dispatches, so the mode must be set before saving
    // or restoring.
    SavedState& s = m_saved[m_incoming ? 1 : 0];
    s.saved = true;
    s.filter = Szures->Szuro;
    s.filtered = Szurt;
}

void TIStermekenkentlekerdform::RestoreListState() {
    const SavedState s = m_saved[m_incoming ? 1 : 0];
    if (!s.saved)
        return;
    // InitList clears the filter, so the saved one can be put back only after it, and the query
    // comes last to use it. If nothing was saved in this mode, the method has already returned and
    // the window is unchanged.
    InitList();
    Szures->Szuro = s.filter;
    SetFiltered(s.filtered);
    RunQuery();
}

} // namespace cv
