// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/Ttermekenkentlekerdform.h"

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
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportLinks.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/drilldown/TTermekenkentBlokkokForm.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/products/Ttermekenkentszuresform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Ties a sort choice to its three names: the message constant whose text the user sees, the result
// field the list is ordered by, and the object name of the menu action.
struct SortEntry {
    const char* caption; // message constant of the caption
    const char* field;
    const char* action;
};
// The order here is a contract. The constructor fills both SortActions and RendezettsegCombo by
// walking this array, and SetSortOrder uses one index for all three, so entries may be added or
// moved here but not in the combo or the menu alone.
const SortEntry kSorts[] = {{"rvSorszam", "kod", "RendezettsegSorszam"},
                            {"rvArukod", "Termekkod", "RendezettsegArukod"},
                            {"rvMegnevezes", "Megnevezes", "RendezettsegMegnevezes"},
                            {"rvMennyiseg", "SzummaMennyiseg", "RendezettsegMennyiseg"},
                            {"rvNetto", "SzummaNetto", "RendezettsegNetto"},
                            {"rvCikkszam", "Cikkszam", "RendezettsegCikkszam"}};

// Resolves the caption at call time, so the text follows the constant's current value. A key
// without a constant comes back as its own name, which leaves a readable label instead of an empty
// menu entry.
QString constantText(const char* key) {
    const MessageConstant* c = FindMessageConstant(QString::fromLatin1(key));
    return c ? c->text() : QString::fromLatin1(key);
}

// Fields in which typing in the grid may start a search. The key handler sorts by the field first,
// so a field listed here also needs an entry in kSorts; "kod" can be sorted by but is left out of
// the search.
const QStringList kSearchable{QStringLiteral("Termekkod"), QStringLiteral("Megnevezes"),
                              QStringLiteral("SzummaMennyiseg"), QStringLiteral("Cikkszam"),
                              QStringLiteral("SzummaNetto")};

} // namespace

// Builds the window in dependency order: footer labels, actions, menus and the filter dialog come
// first, then the signal connections, and last SetIncomingMode, which touches Szures and the
// drill-down actions and so needs them to exist. No query runs here; the first one comes from
// firstShow.
Ttermekenkentlekerdform::Ttermekenkentlekerdform(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, dm.TermekenkentLekQuery, "termekenkentlekerdform", parent) {
    setWindowTitle(QStringLiteral("Termékenkénti lekérdezés"));
    List().setKeepAllColumns(true);
    const QList<QLabel*> totals =
        AddListTotals(this, frameLayout(),
                      {{"LabelMennyiseg", QStringLiteral("Mennyiség:"), "MennyisegOsszesen"},
                       {"LabelSuly", QStringLiteral("Súly:"), "SulyOsszesen"},
                       {"LabelNetto", QStringLiteral("Nettó:"), "NettoOsszesen"},
                       {"LabelAfa", QStringLiteral("Áfa:"), "AfaOsszesen"},
                       {"LabelBrutto", QStringLiteral("Bruttó:"), "BruttoOsszesen"},
                       {"LabelArres", QStringLiteral("Árrés:"), "ArresOsszesen"}},
                      12);
    // The labels come back in the order of the list above, so the indexes below must change
    // together with it.
    footerValues = totals;
    MennyisegOsszesen = totals[0];
    SulyOsszesen = totals[1];
    NettoOsszesen = totals[2];
    AfaOsszesen = totals[3];
    BruttoOsszesen = totals[4];
    ArresOsszesen = totals[5];

    Ablakbezarasa->setText(QStringLiteral("Be&zárás"));
    SzamlaLista = ListAction(this, "SzamlaLista", QStringLiteral("Számlák..."));
    BejovoSzamlaLista = ListAction(this, "BejovoSzamlaLista", QStringLiteral("Bejövő számlák..."));
    BlokkLista = ListAction(this, "BlokkLista", QStringLiteral("Nyugták..."));
    MennyisegOsszesenAction = ListAction(this, "MennyisegOsszesen", QStringLiteral("Mennyiség összesen"));
    MennyisegOsszesenAction->setCheckable(true);
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    QMenu* list = listMenu();
    list->addSeparator();
    list->addActions({SzamlaLista, BejovoSzamlaLista, BlokkLista});
    QMenu* order = ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"));
    // The lambda captures the caption by value because the loop variable refers to an array entry
    // and the text is a temporary. The handlers listen to triggered, which setChecked does not
    // emit, so SetSortOrder can tick the actions without calling itself again.
    for (const SortEntry& e : kSorts) {
        QAction* a = ListAction(this, e.action, constantText(e.caption));
        a->setCheckable(true);
        order->addAction(a);
        SortActions << a;
        connect(a, &QAction::triggered, this,
                [this, caption = constantText(e.caption)] { SetSortOrder(caption); });
    }
    order->menuAction()->setVisible(false);
    list->addAction(MennyisegOsszesenAction);
    finishBars();
    ToolBar1->addWidget(RendezettsegCombo);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({SzamlaLista, BejovoSzamlaLista, BlokkLista});
    popup->addSeparator();
    popup->addMenu(order);
    ConnectListPopup(wwDBGrid1, popup);

    Szures = new Ttermekenkentszuresform(this);
    connect(ActNyomt, &QAction::triggered, this, [this] { ActNyomtExecute(); });
    connect(SzamlaLista, &QAction::triggered, this, [this] { SzamlaListaExecute(); });
    connect(BejovoSzamlaLista, &QAction::triggered, this, [this] { SzamlaListaExecute(); });
    connect(BlokkLista, &QAction::triggered, this, [this] { BlokkListaExecute(); });
    // Shows or hides the quantity total at once and stores the choice as "1" or "0", which
    // firstShow reads back. As toggled also fires for setChecked, restoring a stored "1" passes
    // through here too and writes the same value again.
    connect(MennyisegOsszesenAction, &QAction::toggled, this, [this](bool on) {
        MennyisegOsszesen->setVisible(on);
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("Termékenkénti lekérdezés menny. összesen"),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // QComboBox::activated reports user choices alone, so neither filling the combo below nor
    // setCurrentIndex in SetSortOrder starts a query.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int) { SetSortOrder(RendezettsegCombo->currentText()); });
    // Columns without a sort entry, such as "Mee" or "SzummaAfa", give an empty caption, and a
    // click on their title is ignored rather than running the query again.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const QString caption = captionOfField(field);
        if (!caption.isEmpty())
            SetSortOrder(caption);
    });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (HasRows())
            SzamlaListaExecute();
    });
    handleGridKeys([this] { SzamlaListaExecute(); },
                   [this](const QString& field) {
                       if (!kSearchable.contains(field, Qt::CaseInsensitive))
                           return false;
                       // The list is reordered before the search when it is sorted by another
                       // field. With the list on "Termekkod", typing in the "Megnevezes" column
                       // first runs the query ordered by name, while typing again in the same
                       // column skips that step.
                       if (field.compare(Rendezes, Qt::CaseInsensitive) != 0)
                           SetSortOrder(captionOfField(field));
                       return true;
                   });
    for (const SortEntry& e : kSorts)
        RendezettsegCombo->addItem(constantText(e.caption));
    setColumns();
    // Sales is the starting mode. The call is needed although the flag may already say so, because
    // it also sets the visibility of the drill-down actions and the dialog's captions.
    SetIncomingMode(false);
}

Ttermekenkentlekerdform::~Ttermekenkentlekerdform() = default;

// The reverse lookup of SetSortOrder's table: field name to caption, ignoring case. An empty
// result means that the list cannot be sorted by this field.
QString Ttermekenkentlekerdform::captionOfField(const QString& field) const {
    for (const SortEntry& e : kSorts)
        if (field.compare(QLatin1String(e.field), Qt::CaseInsensitive) == 0)
            return constantText(e.caption);
    return {};
}

QStringList Ttermekenkentlekerdform::SortCaptions() const {
    QStringList out;
    for (const SortEntry& e : kSorts)
        out << constantText(e.caption);
    return out;
}

// The column set is the same for sales and purchases. It is a method of its own because
// retranslate calls it again to renew the headings in the current language.
void Ttermekenkentlekerdform::setColumns() {
    wwDBGrid1->setColumns({{QStringLiteral("kod"), 6, Msg::rvSorszam.text()},
                           {QStringLiteral("Termekkod"), 12, Msg::rvTermekkod.text()},
                           {QStringLiteral("Megnevezes"), 32, Msg::rvMegnevezes.text()},
                           {QStringLiteral("SzummaMennyiseg"), 12, Msg::rvMennyiseg.text()},
                           {QStringLiteral("Mee"), 5, Msg::rvMee.text()},
                           {QStringLiteral("SzummaSuly"), 10, Msg::rvSuly.text()},
                           {QStringLiteral("SzummaNetto"), 12, Msg::rvNetto.text()},
                           {QStringLiteral("SzummaAfa"), 12, Msg::rvAfafelirat.text()},
                           {QStringLiteral("SzummaBrutto"), 12, Msg::rvBrutto.text()},
                           {QStringLiteral("SzummaArres"), 12, Msg::rvArres.text()},
                           {QStringLiteral("Cikkszam"), 14, Msg::rvCikkszam.text()}});
}

// Prepares the list for the current mode, so SetIncomingMode has to come first: both the rounding
// precisions and the invoice groups read by LoadChoices depend on it. The choices are loaded
// before ResetFilter because the reset works on the filter that they fill. It does not run the
// query.
void Ttermekenkentlekerdform::InitList() {
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    Szures->LoadChoices();
    ResetFilter();
}

// Switches captions and actions only. The rows, the filter and the rounding stay those of the
// earlier mode until InitList or RestoreListState and a query follow.
void Ttermekenkentlekerdform::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    Szures->SetIncomingMode(incoming);
    SzamlaLista->setVisible(!incoming);
    BejovoSzamlaLista->setVisible(incoming);
    BlokkLista->setVisible(!incoming);
    TeljesLista->setToolTip(incoming ? QStringLiteral("Összes vásárlás mutatása")
                                     : QStringLiteral("Összes eladás mutatása"));
}

// Passes the dialog's present grouping to the reset, so going back to the full list does not
// switch between grouping by code and by name.
void Ttermekenkentlekerdform::ResetFilter() {
    Szures->Szuro.Reset(Szures->GroupByCode());
    SetFiltered(false);
}

// Matches by the visible text, since the combo, the menu and the grid titles all hand over a
// caption. Combo, menu tick and Rendezes are brought into step before the query, which reads
// Rendezes. An unknown caption leaves the menu without a tick but still runs the query.
void Ttermekenkentlekerdform::SetSortOrder(const QString& caption) {
    for (QAction* a : SortActions)
        a->setChecked(false);
    for (int i = 0; i < int(std::size(kSorts)); ++i)
        if (constantText(kSorts[i].caption) == caption) {
            Rendezes = QString::fromLatin1(kSorts[i].field);
            RendezettsegCombo->setCurrentIndex(i);
            SortActions[i]->setChecked(true);
        }
    RunQuery();
}

// Gives 0 on an empty list, so callers need not test for rows before reading the row's identity.
int Ttermekenkentlekerdform::CurrentProduct() const {
    return HasRows() ? List().fieldValue(QStringLiteral("kod")).toInt() : 0;
}

QString Ttermekenkentlekerdform::CurrentName() const {
    return HasRows() ? List().fieldValue(QStringLiteral("Megnevezes")).toString() : QString();
}

QString Ttermekenkentlekerdform::CurrentUnit() const {
    return HasRows() ? List().fieldValue(QStringLiteral("Mee")).toString() : QString();
}

// Composes the statement from filter, mode and sort field, opens it, and derives everything shown
// around the rows from that one result: number formats, footer, title and enabled actions. Filter
// and sort changes therefore have to end here, or these parts would describe different lists.
void Ttermekenkentlekerdform::RunQuery() {
    WaitCursor wait;
    SqlDataSet& list = List();
    // Has to be read before the list is reopened, because afterwards the current row belongs to
    // the new result.
    const QVariantList remembered{CurrentProduct(), CurrentName(), CurrentUnit()};
    const bool had = HasRows();
    const TSzallitoSzuroAdatok& f = Szures->Szuro;
    Statement = ProductSalesQuery::Compose(f, m_incoming, Rendezes, ReportToday());
    SzuresLeiras = Statement.description;
    OpenReportList(list, Statement);
    const SessionState& s = Session();
    // Formats are set after opening, when the fields of the new result exist. Margin takes the net
    // precision, as it does in the footer.
    SetListAmountFormat(list, QStringLiteral("SzummaNetto"), s.NetDecimals);
    SetListAmountFormat(list, QStringLiteral("SzummaArres"), s.NetDecimals);
    SetListAmountFormat(list, QStringLiteral("SzummaAfa"), s.VatDecimals);
    SetListAmountFormat(list, QStringLiteral("SzummaBrutto"), s.GrossDecimals);
    // The zeros after the point set the decimals: with QuantityDecimals 2 the format is
    // "###,###0.00". The weight format below also carries its unit, so 3 decimals and "kg" give
    // "###,###0.000 kg".
    if (Field* q = list.findField(QStringLiteral("SzummaMennyiseg")))
        q->displayFormat = QStringLiteral("###,###0.") + QString(s.QuantityDecimals, QLatin1Char('0'));
    const QString weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    if (Field* w = list.findField(QStringLiteral("SzummaSuly")))
        w->displayFormat = QStringLiteral("###,###0.") + QString(s.WeightDecimals, QLatin1Char('0')) +
                           QLatin1Char(' ') + weightUnit;
    // Returns to the row the user was on, found by code, name and unit together. Without earlier
    // rows the remembered values are just 0 and empty texts, so the search is skipped.
    if (had)
        list.locate(QStringLiteral("kod;Megnevezes;Mee"), remembered);
    // The footer from the rows just read: the statement does not run a second time.
    Totals = ProductSalesQuery::Totals(
        m_dm.ADOConnection1, ReportListRows(list, ProductSalesQuery::TotalColumns()), s.QuantityDecimals,
        s.WeightDecimals, s.NetDecimals, s.VatDecimals, s.GrossDecimals);
    writeFooter();
    const QString pattern =
        m_incoming ? GetComponentFormTextOr(QStringLiteral("msgCapTermekenkentiVasarlasok"), this,
                                            QStringLiteral("Termékenkénti vásárlások - %d tétel listázva %s"))
                   : GetComponentFormTextOr(QStringLiteral("msgCapTermekenkentiEladasok"), this,
                                            QStringLiteral("Termékenkénti eladások - %d tétel listázva %s"));
    const QString grouping = f.KodSzerint
                                 ? GetComponentFormTextOr(QStringLiteral("msgTermekkodSzerintZarojel"), this,
                                                          QStringLiteral("(Termékkód szerint)"))
                                 : GetComponentFormTextOr(QStringLiteral("msgMegnevezesSzerintZarojel"), this,
                                                          QStringLiteral("(Termék megnevezés szerint)"));
    // The placeholders are filled by text replacement, so a translated pattern may put them in
    // either order. For 12 rows of unfiltered sales grouped by code, the built-in texts give
    // "Termékenkénti eladások - 12 tétel listázva (Termékkód szerint)".
    setWindowTitle(
        QString(pattern)
            .replace(QStringLiteral("%d"), QString::number(Totals.rows))
            .replace(QStringLiteral("%s"),
                     (Szurt ? Msg::rsSzurtLista.text() + QLatin1Char(' ') : QString()) + grouping));
    // Comes last because the actions depend on whether the new result has rows and on the filter
    // that produced it.
    updateActions();
}

// Writes the totals with the same precisions as the columns, so the footer and the rows are
// rounded alike. Money amounts carry the base currency name, the weight its company-wide unit.
void Ttermekenkentlekerdform::writeFooter() {
    const SessionState& s = Session();
    const QString currency = s.BaseCurrencyName;
    MennyisegOsszesen->setText(ReportAmountText(Totals.quantity, s.QuantityDecimals, QString()));
    SulyOsszesen->setText(
        ReportAmountText(Totals.weight, s.WeightDecimals,
                         ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"))));
    NettoOsszesen->setText(ReportAmountText(Totals.net, s.NetDecimals, currency));
    AfaOsszesen->setText(ReportAmountText(Totals.vat, s.VatDecimals, currency));
    BruttoOsszesen->setText(ReportAmountText(Totals.gross, s.GrossDecimals, currency));
    ArresOsszesen->setText(ReportAmountText(Totals.margin, s.NetDecimals, currency));
    // Applied again after each query, because toggled does not fire when the stored setting equals
    // the action's unticked start state; without this line the label would stay visible then.
    MennyisegOsszesen->setVisible(MennyisegOsszesenAction->isChecked());
}

// A drill-down needs rows, the user's right for the mode, and a filter that can contain such
// documents. With just receipts ticked in the filter, SzamlaLista is disabled and BlokkLista may
// be enabled. Purchases use the rights that begin with "B".
void Ttermekenkentlekerdform::updateActions() {
    const bool rows = HasRows();
    const TSzallitoSzuroAdatok& f = Szures->Szuro;
    ActKeres->setEnabled(rows);
    ActNyomt->setEnabled(rows && HasListPrinter() &&
                         ListHasRight(m_incoming ? QStringLiteral("BTERMEKENKENTIE_LISTANYOMTATAS")
                                                 : QStringLiteral("TERMEKENKENTIE_LISTANYOMTATAS")));
    SzamlaLista->setEnabled(!m_incoming && rows &&
                            ListHasRight(QStringLiteral("TERMEKENKENTIE_SZAMLALISTA")) &&
                            (f.GepiSzamla || f.KeziSzamla || f.ElolegSzamla));
    BlokkLista->setEnabled(!m_incoming && rows &&
                           ListHasRight(QStringLiteral("TERMEKENKENTIE_PBLOKKLISTA")) && f.Nyugta);
    BejovoSzamlaLista->setEnabled(m_incoming && rows &&
                                  ListHasRight(QStringLiteral("BTERMEKENKENTIE_SZAMLALISTA")));
}

int Ttermekenkentlekerdform::runFilter() {
    return Szures->Run();
}

// Reached from the action, a double click and the grid's key handler. The last two do not pass
// through the action's enabled state, so it is tested here, and the right is asked again at the
// moment of use.
void Ttermekenkentlekerdform::SzamlaListaExecute() {
    QAction* action = m_incoming ? BejovoSzamlaLista : SzamlaLista;
    if (!HasRows() || !action->isEnabled())
        return;
    if (!ListHasRight(m_incoming ? QStringLiteral("BTERMEKENKENTIE_SZAMLALISTA")
                                 : QStringLiteral("TERMEKENKENTIE_SZAMLALISTA")))
        return;
    KeptInvoiceList kept;
    // Created on first use and kept for later calls. As a child of this window it is deleted
    // together with it, so nothing here deletes it.
    if (!Szamlak)
        Szamlak = new TTermekenkentSzamlakForm(m_dm, this);
    Szamlak->Mode = DrillDownMode::ProductList;
    Szamlak->CustomerMode = false;
    Szamlak->UnitOfMeasure = CurrentUnit();
    // A pointer to the dialog's own filter, not a copy: the drill-down sees its current content,
    // and Szures has to outlive it, which holds as both are children of this window.
    Szamlak->ProductFilter = &Szures->Szuro;
    Szamlak->CallerDescription = SzuresLeiras;
    Szamlak->CallerName = CurrentName();
    Szamlak->SortField = QStringLiteral("szamlaszam");
    // A row grouped by name does not stand for one product code, so 0 is passed and the name
    // identifies it. A row with kod 412 gives 412 when grouped by code and 0 when grouped by name.
    const int product = Szures->Szuro.KodSzerint ? CurrentProduct() : 0;
    if (m_incoming)
        Szamlak->RunIncomingProductQuery(product, CurrentName());
    else
        Szamlak->RunProductQuery(product, CurrentName());
    Szamlak->Run();
}

// The receipts belong to sales, so purchase mode leaves at once. Otherwise it follows the invoice
// drill-down: one reused child window, a pointer to the live filter, and product 0 when the rows
// are grouped by name.
void Ttermekenkentlekerdform::BlokkListaExecute() {
    if (m_incoming || !HasRows() || !BlokkLista->isEnabled())
        return;
    if (!ListHasRight(QStringLiteral("TERMEKENKENTIE_PBLOKKLISTA")))
        return;
    if (!Blokkok)
        Blokkok = new TTermekenkentBlokkokForm(this);
    Blokkok->Mee = CurrentUnit();
    Blokkok->ProductFilter = &Szures->Szuro;
    Blokkok->TurnoverFilter = nullptr;
    Blokkok->CallerDescription = SzuresLeiras;
    Blokkok->RowName = CurrentName();
    Blokkok->ShowForProduct(Szures->Szuro.KodSzerint ? CurrentProduct() : 0, CurrentName());
    Blokkok->CallerName = QStringLiteral("termekenkentlekerdform");
    Blokkok->Run();
}

// Sales and purchases have separate layout files and help pages but share the settings path, so
// print settings kept under that path are common to both modes.
void Ttermekenkentlekerdform::ActNyomtExecute() {
    printList(SzuresLeiras,
              m_incoming ? QStringLiteral("\\btermekenkentlek.ini") : QStringLiteral("\\termekenkentlek.ini"),
              QStringLiteral("Nyomtatás\\Termékenkénti lekérdezés"),
              m_incoming ? QStringLiteral("lapok_termekenkentivasarlasok.htm")
                         : QStringLiteral("lapok_termekenkentieladasok.htm"));
}

// Each mode has its own key, so column changes made while viewing purchases do not alter the
// layout of the sales list.
QString Ttermekenkentlekerdform::layoutKey() const {
    return m_incoming ? QStringLiteral("BejovoTermékenkéntilekérd") : QStringLiteral("Termékenkéntilekérd");
}

// Keeps one state per mode, slot 0 for sales and slot 1 for purchases, so it must be called before
// SetIncomingMode switches away from the mode being saved.
void Ttermekenkentlekerdform::SaveListState() {
    SavedState& s = m_saved[m_incoming ? 1 : 0];
    s.saved = true;
    s.filter = Szures->Szuro;
    s.description = SzuresLeiras;
    s.order = Rendezes;
    s.filtered = Szurt;
    s.product = CurrentProduct();
    s.name = CurrentName();
}

// Expects the mode to be set already, since m_incoming picks the slot. A mode that was not saved
// before is left untouched, and no query runs.
void Ttermekenkentlekerdform::RestoreListState() {
    const SavedState s = m_saved[m_incoming ? 1 : 0];
    if (!s.saved)
        return;
    // InitList resets the filter, so it must run before the saved one is put back. SetSortOrder
    // then runs the query with both restored, and the saved row can be looked up only after that.
    InitList();
    Szures->Szuro = s.filter;
    SetFiltered(s.filtered);
    SetSortOrder(captionOfField(s.order));
    if (HasRows())
        List().locate(QStringLiteral("kod;Megnevezes"), {s.product, s.name});
}

// Sets the starting order from the stored preference. The comparison is on the upper-cased text,
// so "Cikkszam" and "CIKKSZAM" both select "rvCikkszam", while an unknown value falls back to
// "rvArukod". The closing SetSortOrder also runs the window's first query.
void Ttermekenkentlekerdform::firstShow() {
    const QString offered =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"),
                           QStringLiteral("Arukod"))
            .toUpper();
    const char* first = offered == QLatin1String("MEGNEVEZES") ? "rvMegnevezes"
                        : offered == QLatin1String("CIKKSZAM") ? "rvCikkszam"
                                                               : "rvArukod";
    MennyisegOsszesenAction->setChecked(FlagTextToBool(
        ReadRegistryString(QStringLiteral("Beállítások\\"),
                           QStringLiteral("Termékenkénti lekérdezés menny. összesen"), QStringLiteral("0"))));
    SetSortOrder(constantText(first));
}

} // namespace cv
