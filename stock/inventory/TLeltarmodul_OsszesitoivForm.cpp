// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "common/LanguageFormats.h"
#include "stock/StockWindowHelpers.h"
#include "stock/inventory/InventoryWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSetTableModel.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the dialog for one summary of count sheets, from filling it to storing it. BuildFromSheets
// or LoadSummary fills Header and Items before the dialog is shown, and showSummary copies them
// into the widgets and the in-memory table Tetelek behind the grid. Edits stay in that table until
// ItemsInGridOrder joins them back to Items through the hidden "sor"; the preview and the save
// both take their rows from there. RogzitExecute saves and closes with mrOk, while reject closes
// with mrCancel and stores nothing. m_proposed keeps the number first shown, so a save under
// another number can be announced.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The grid's columns: field, width in characters and whether the user edits it. "sor" (hidden) is the
// item's place among the items as built.
struct SummaryColumn {
    const char* field;
    int width;
    // Becomes, inverted, the read-only flag of both the dataset field and the grid column.
    bool editable;
};
// The order here is the order on screen, and it also ties the columns to the delegates by index
// and to the titles in showEvent by position. A new entry needs its title added there at the same
// place.
const SummaryColumn kColumns[] = {
    {"termekkod", 6, false},        {"arukod", 12, false},         {"cikkszam", 12, false},
    {"megnevezes", 30, false},      {"keszletertek", 14, true},    {"mennyisegraktar", 12, false},
    {"mennyisegtalalt", 12, false}, {"kulonbseg", 12, false},      {"megjegyzes", 20, true},
    {"egysegar", 12, false},        {"kulkeszletertek", 14, true}, {"kulnettoertek", 14, true}};

// The three values the user may change, in the light blue of editable amounts.
bool isValue(const QString& field) {
    // Names are compared exactly in lower case, so a caller with a field name from the grid lowers
    // it first, as gridKeyPress does.
    return field == QLatin1String("keszletertek") || field == QLatin1String("kulkeszletertek") ||
           field == QLatin1String("kulnettoertek");
}

// The unit is not part of v: it is read from "mee" of the same dataset, so 3.5 with "db" there
// shows as the formatted amount, a space and "db".
QString quantityText(const Field& f, const QVariant& v) {
    return FormatAmount(Session().QuantityDecimals, v.toDouble()) + QLatin1Char(' ') +
           f.dataSet().fieldByName(QStringLiteral("mee")).asString();
}

// The decimals are a parameter because the unit price and the three values are shown with
// different precisions.
QString moneyText(int decimals, const QVariant& v) {
    return FormatAmount(decimals, v.toDouble()) + QLatin1Char(' ') + Session().BaseCurrencyName;
}

} // namespace

// Builds the window once, without data; the dataset is opened empty here and showSummary fills it
// later.
TLeltarmodul_OsszesitoivForm::TLeltarmodul_OsszesitoivForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Leltarmodul_OsszesitoivForm"));
    setWindowTitle(QStringLiteral("Összesítő ív"));
    DeclareTextKind(this, TextKind::Caption);
    setMinimumSize(750, 414);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    layout->addLayout(head);
    edFordulonap = new QLabel(this);
    edFordulonap->setObjectName(QStringLiteral("edFordulonap"));
    // Sets the four widget pointers passed to it, which have no value before; the lines that place
    // them in the grid layout must stay below.
    CreateInventorySheetHead(this, memMegjegyzes, cbReszlegszam, cbMunkaszam, lblSorszam);
    head->addWidget(StockLabel(this, "lblFordulonap", QStringLiteral("Forduló nap:")), 0, 0);
    head->addWidget(edFordulonap, 0, 1);
    head->addWidget(lblSorszam, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
    PlaceInventorySheetHead(this, head, memMegjegyzes, cbReszlegszam, cbMunkaszam, 4);

    Tetelek = new MemDataSet(QStringLiteral("Tetelek"), this);
    Tetelek->addField(QStringLiteral("sor"), FieldType::Integer).visible = false;
    // Held in the row just for quantityText, which shows it after the quantities.
    Tetelek->addField(QStringLiteral("mee"), FieldType::String, 5).visible = false;
    for (const SummaryColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.field);
        const bool text = name == QLatin1String("arukod") || name == QLatin1String("cikkszam") ||
                          name == QLatin1String("megnevezes") || name == QLatin1String("megjegyzes");
        // Four columns are text, "termekkod" is an integer and the rest are floating point. The
        // remark gets 80 characters, the same limit at which ItemsInGridOrder cuts it; the other
        // texts get 140.
        Field& f = Tetelek->addField(name,
                                     text                                 ? FieldType::String
                                     : name == QLatin1String("termekkod") ? FieldType::Integer
                                                                          : FieldType::Float,
                                     text ? (name == QLatin1String("megjegyzes") ? 80 : 140) : 0);
        DeclareTextKind(&f, TextKind::None); // titled from the shared captions
        f.readOnly = !c.editable;
        // The formatters read the decimals from the session each time a cell is drawn. They cannot
        // be fixed here, since BuildFromSheets and LoadSummary load the precisions after the
        // constructor has run.
        if (name.startsWith(QLatin1String("mennyiseg")) || name == QLatin1String("kulonbseg"))
            f.onGetText = quantityText;
        else if (name == QLatin1String("egysegar"))
            f.onGetText = [](const Field&, const QVariant& v) {
                return moneyText(Session().UnitPriceDecimals, v);
            };
        else if (isValue(name))
            f.onGetText = [](const Field&, const QVariant& v) { return moneyText(Session().NetDecimals, v); };
    }
    Tetelek->open();
    dsTetelek = new DataSource(QStringLiteral("dsTetelek"), this);
    dsTetelek->setDataSet(Tetelek);
    Grid = new DataGrid(QStringLiteral("Grid"), this);
    Grid->setDataSource(dsTetelek);
    Grid->setUseFields(false);
    QList<GridColumn> columns;
    for (const SummaryColumn& c : kColumns)
        columns.append({QString::fromLatin1(c.field), c.width, QString(), !c.editable});
    Grid->setColumns(columns);
    PaintAlternateGridRow(Grid, QColor(239, 239, 239));
    // The index i is also the grid's column number, because the columns were set in the order of
    // kColumns. The view does not own a delegate set this way, so Grid is given as its parent.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (isValue(QString::fromLatin1(kColumns[i].field)))
            Grid->setItemDelegateForColumn(
                i, new InventoryAmountDelegate([] { return int(Session().NetDecimals); },
                                               QColor(205, 216, 245), Grid));
    Grid->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    connect(Grid, &DataGrid::titleButtonClick, this, [this](const QString& field) { SortBy(field); });
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    btnElokep = StockButton(this, "btnElokep", QStringLiteral("Nyomtatási előkép"));
    btnElokep->setShortcut(QKeySequence(Qt::Key_F9));
    buttons->addWidget(btnElokep);
    buttons->addStretch();
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { RogzitExecute(); });
    connect(btnElokep, &QPushButton::clicked, this, [this] { ElokepExecute(); });
    // Goes through the override of reject, so the button asks the same question as Esc and the
    // close box.
    connect(btnMegse, &QPushButton::clicked, this, [this] { reject(); });
    InstallHelpPage(this, QStringLiteral("lapok_leltar_keszites.htm"));
}

// Prints nothing into the stored data: the header is a copy and the items come from the table as
// edited, so a summary can be previewed before its first save.
void TLeltarmodul_OsszesitoivForm::ElokepExecute() {
    TLeltarmodul_oiLeltarivOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) != mrOk)
        return;
    // The remark as typed so far; an unsaved summary shows its proposed number.
    CountSheetSummaryHeader header = Header;
    header.megjegyzes = memMegjegyzes->toPlainText();
    TLeltarmodul_OINyomtatasForm().PreviewWorkingCopy(header, ItemsInGridOrder(), chooser.Options());
}

QString TLeltarmodul_OsszesitoivForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Header and Items are filled by Build; the widgets and the table are touched only when it refuses
// nothing, so after false the caller has no summary to show.
bool TLeltarmodul_OsszesitoivForm::BuildFromSheets(const QList<QPair<int, int>>& sheets) {
    WaitCursor wait;
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    // Kept for RogzitExecute, which hands the source sheets to Save.
    Sheets = sheets;
    const CountSheetSummary::Refusal refusal = CountSheetSummary::Build(
        company(), sheets, Header, Items,
        formText("msgAzAlabbiIvekbolKeszult",
                 QStringLiteral("Az összesítő ív az alábbi sorszámú leltári ív(ek)ből készült:")));
    // Returns false in every case, so a refusal can be shown and passed on in one return
    // statement.
    const auto warn = [this](const char* key, const QString& hungarian) {
        ShowWarning(MessageText::keyedText(QString::fromLatin1(key), formText(key, hungarian)));
        return false;
    };
    switch (refusal) {
    case CountSheetSummary::Refusal::None:
        break;
    case CountSheetSummary::Refusal::NoSheets:
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    case CountSheetSummary::Refusal::MixedCutOffDays:
        return warn("msgHibaElteroFordulonaposIvek",
                    QStringLiteral("A lista nem tartalmazhat eltérő fordulónapra érvényes leltári íveket!"));
    case CountSheetSummary::Refusal::Voided:
        return warn("msgHibaRontottIvek", QStringLiteral("A lista nem tartalmazhat rontott leltári íveket!"));
    case CountSheetSummary::Refusal::NotClosed:
        return warn("msgHibaCsakLezartIvek",
                    QStringLiteral("A lista csak lezárt leltári íveket tartalmazhat!"));
    }
    // The number shown to the user now; RogzitExecute compares it with the one Save gives back.
    m_proposed = Header.key();
    showSummary();
    return true;
}

// Opens a stored summary by its number and year. The precisions are loaded before the rows are
// shown, because the cell formatters use them.
void TLeltarmodul_OsszesitoivForm::LoadSummary(int number, int year) {
    WaitCursor wait;
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    // A stored summary has no source sheets to hand over, so Save gets an empty list; sheets left
    // from an earlier build must not reach it.
    Sheets.clear();
    Header = CountSheetSummary::LoadHeader(company(), number, year);
    Items = CountSheetSummary::LoadItems(company(), number, year);
    m_proposed = Header.key();
    // The log hook may be unset, so it is tested before the call.
    if (Session().LogEvent)
        Session().LogEvent(22104, 0, QString(), QString());
    showSummary();
}

// Copies Header and Items into the window. The combo boxes are filled before an entry is selected,
// and the rows are all in place before they are sorted.
void TLeltarmodul_OsszesitoivForm::showSummary() {
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, false);
    // findData gives -1 for a code that is not in the list; max turns that into 0, so the first
    // entry is selected instead of none.
    cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(Header.reszlegszam)));
    cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(Header.munkaszam)));
    lblSorszam->setText(Header.key());
    edFordulonap->setText(DateText(Header.fordulonap));
    memMegjegyzes->setPlainText(Header.megjegyzes);
    // A voided summary is only read.
    for (QWidget* w : {static_cast<QWidget*>(memMegjegyzes), static_cast<QWidget*>(cbReszlegszam),
                       static_cast<QWidget*>(cbMunkaszam)})
        w->setEnabled(!Header.rontott);
    // Locks the cells as the loop above locks the head; RogzitExecute refuses a voided summary on
    // its own as well.
    Grid->setGridReadOnly(Header.rontott);
    // The grid is detached while the rows are replaced, so it does not follow each append;
    // enableControls below must be reached again.
    Tetelek->disableControls();
    // With the old order removed, the rows go in as they stand in Items.
    Tetelek->setSort(QString());
    Tetelek->emptyTable();
    // n goes into "sor" and is the one link from a row back to its item, so Items must not be
    // reordered or shortened while these rows are in use.
    for (int n = 0; n < Items.size(); ++n) {
        const CountSheetSummaryItem& i = Items[n];
        Tetelek->append();
        const auto set = [this](const char* field, const QVariant& v) {
            Tetelek->fieldByName(QString::fromLatin1(field)).setValue(v);
        };
        set("sor", n);
        set("mee", i.mee);
        set("termekkod", i.termekkod);
        set("arukod", i.arukod);
        set("cikkszam", i.cikkszam);
        set("megnevezes", i.megnevezes);
        set("keszletertek", i.keszletertek);
        set("mennyisegraktar", i.mennyisegRaktar);
        set("mennyisegtalalt", i.mennyisegTalalt);
        set("kulonbseg", i.difference());
        set("megjegyzes", i.megjegyzes);
        set("egysegar", i.egysegar);
        set("kulkeszletertek", i.kulKeszletertek);
        set("kulnettoertek", i.kulNettoertek);
        Tetelek->post();
    }
    // Each new or loaded summary starts in the name's order.
    SortField = QStringLiteral("megnevezes");
    SortDescending = false;
    applySort();
    Tetelek->enableControls();
    // Comes after the sort, so the cursor stands on the first row by name and not on the item
    // built first.
    Tetelek->first();
}

QList<CountSheetSummaryItem> TLeltarmodul_OsszesitoivForm::ItemsInGridOrder() {
    // Finishes an edit still open in the table, so that the cell typed last is among the values
    // read below.
    Tetelek->checkBrowseMode();
    QList<CountSheetSummaryItem> items;
    // Reads a row by its number in the current order, without moving the grid's cursor.
    const auto value = [this](int row, const char* field) {
        return Tetelek->valueAt(row, Tetelek->fieldByName(QString::fromLatin1(field)));
    };
    for (int row = 0; row < Tetelek->recordCount(); ++row) {
        const int n = value(row, "sor").toInt();
        // A row whose "sor" points outside Items has no item to take the other fields from and is
        // left out.
        if (n < 0 || n >= Items.size())
            continue;
        // Starts from a copy of the item, so what the user cannot edit is taken over unchanged.
        // Only the remark and the three values are overwritten, and Items itself keeps its old
        // state.
        CountSheetSummaryItem i = Items[n];
        i.megjegyzes = value(row, "megjegyzes").toString().left(80);
        i.keszletertek = value(row, "keszletertek").toDouble();
        i.kulKeszletertek = value(row, "kulkeszletertek").toDouble();
        i.kulNettoertek = value(row, "kulnettoertek").toDouble();
        items << i;
    }
    return items;
}

void TLeltarmodul_OsszesitoivForm::SortBy(const QString& field) {
    // The difference is worked out for each row; it orders nothing.
    if (field.isEmpty() || field.compare(QLatin1String("kulonbseg"), Qt::CaseInsensitive) == 0)
        return;
    ToggleInventorySort(SortField, SortDescending, field);
    applySort();
}

// Sorting by name downwards gives "megnevezes DESC, sor ASC": two items of the same name with
// "sor" 2 and 5 stay in the order 2, 5 in both directions.
void TLeltarmodul_OsszesitoivForm::applySort() {
    // The item's place among the items as built keeps rows of the same value in one order.
    Tetelek->setSort(SortField + (SortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
                     QStringLiteral(", sor ASC"));
    // Removes the arrow of the column sorted before; otherwise two titles would carry one.
    Grid->gridModel()->clearHeaderMarks();
    Grid->gridModel()->setHeaderMark(
        SortField, Grid->style()->standardIcon(SortDescending ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
}

// A character typed on a column the user does not edit orders the items by it and opens the quick
// search there with that character.
bool TLeltarmodul_OsszesitoivForm::gridKeyPress(QKeyEvent* event) {
    const QString field = Grid->selectedField().toLower();
    // Returning false leaves the key to the grid, where it can start an edit in the remark and
    // value columns. The difference is left out here as it is in SortBy.
    if (!IsQuickSearchKey(event) || field.isEmpty() || field == QLatin1String("kulonbseg") ||
        field == QLatin1String("megjegyzes") || isValue(field))
        return false;
    // The search needs the items ascending by this very field, so a column sorted downwards is
    // turned back first; an order that already fits is kept.
    if (field != SortField || SortDescending) {
        SortField = field;
        SortDescending = false;
        applySort();
    }
    RunQuickSearch(this, dsTetelek, field, event->text());
    return true;
}

void TLeltarmodul_OsszesitoivForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Paired with kColumns by position: titles[0] names "termekkod", titles[11] names
    // "kulnettoertek". The loop runs to the length of kColumns, so a shorter list here would be
    // read past its end.
    const MessageConstant* titles[] = {&Msg::rvKod,
                                       &Msg::rvArukod,
                                       &Msg::rvCikkszam,
                                       &Msg::rvMegnevezes,
                                       &Msg::rvKeszletertek,
                                       &Msg::rvRaktariMenny,
                                       &Msg::rvFelleltMenny,
                                       &Msg::rvKulombseg,
                                       &Msg::rvMegjegyzes,
                                       &Msg::rvEgysegAr,
                                       &Msg::rvKulonbErtekKeszletErt,
                                       &Msg::rvKulonbErtekEladAr};
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        SetListColumnTitle(Tetelek, Grid, QString::fromLatin1(kColumns[i].field), titles[i]->text());
}

void TLeltarmodul_OsszesitoivForm::RogzitExecute() {
    // Takes the focus out of the grid, so that a cell editor still open hands in its text before
    // the rows are read.
    btnOK->setFocus();
    if (Header.rontott) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgRontottIvNemModosithato"),
            formText("msgRontottIvNemModosithato", QStringLiteral("Rontott ív nem módosítható."))));
        return;
    }
    // The remark is cut to 300 characters before it is saved.
    Header.megjegyzes = memMegjegyzes->toPlainText().left(300);
    Header.reszlegszam = cbReszlegszam->currentData().toInt();
    Header.munkaszam = cbMunkaszam->currentData().toInt();
    // When Save throws, the warning is shown and the dialog stays open. Items, Sheets and the
    // table are still as they were, so the user can press OK again.
    try {
        WaitCursor wait;
        const SessionState& s = Session();
        // The items are saved in the order in which the grid shows them.
        const QList<CountSheetSummaryItem> items = ItemsInGridOrder();
        const CountSheetSummaryHeader saved = CountSheetSummary::Save(
            company(), Header, items, Sheets, s.UnitPriceDecimals, s.QuantityDecimals, s.NetDecimals);
        // The number can differ from the one proposed when the window was filled; the user is told
        // both, since the old one may already be noted down or printed in a preview.
        if (saved.key() != m_proposed)
            ShowInformation(Msg::MSG_BIZONYLAT_UJ_SORSZAM.arg(m_proposed, saved.key()));
        // The members take the saved state only after Save has returned, so a caller can read the
        // final number from Header once the dialog has closed.
        Header = saved;
        Items = items;
        Sheets.clear();
    } catch (const ECorvantis& e) {
        ShowWarning(e.messageText());
        return;
    }
    done(mrOk);
}

// Mégse, Esc and the close box: the workstation may ask first whether the summary is to be thrown
// away; the stored summary stays as it was.
void TLeltarmodul_OsszesitoivForm::reject() {
    // The default "1" makes a workstation without this setting ask.
    const QString confirm =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Megerősítés leltárív kilépéskor"),
                           QStringLiteral("1"));
    // The question is put only for "1", "I" or "Y"; with "0", for example, the window closes at
    // once. An answer other than yes leaves the dialog open with its edits.
    if (QStringList{QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("Y")}.contains(confirm) &&
        AskQuestion(Msg::MSG_KESZLETKONYVELES_ABLAK_BEZARAS) != mrYes)
        return;
    done(mrCancel);
}

} // namespace cv
