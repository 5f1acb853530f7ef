// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"

#include "common/GridFooter.h"
#include "common/LanguageFormats.h"
#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetItemModel.h"
#include "stock/inventory/CountSheetSpreadsheet.h"
#include "stock/inventory/InventoryWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TProgressBarForm.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace cv {

namespace {

// The shared progress window under the editor while a spreadsheet exchange runs: the editor is
// disabled, the caption shows the share done in the form "12,50 %", "Mégse" stops the exchange.
class ExchangeProgress {
public:
    // The last step clears Cancelled, so a cancel left from an earlier exchange does not stop this
    // one at its first step.
    ExchangeProgress(QWidget* editor, QString caption)
        : m_editor(editor)
        , m_caption(std::move(caption))
        , m_window(ProgressBarForm()) {
        // The window is not the editor's child: a child of the disabled editor could not be cancelled.
        m_editor->setEnabled(false);
        m_window.KeepOpen = true;
        m_window.SetPosition(0);
        // The replacement works on a copy. m_caption keeps its "%s", because every later step
        // fills it in again.
        m_window.setWindowTitle(QString(m_caption).replace(QStringLiteral("%s"), percent(0)));
        m_window.show();
        m_window.move(m_editor->geometry().center() - m_window.rect().center());
        m_window.Cancelled = false;
    }
    // Runs on an exception as well, and before the handler's body. The editor is thus enabled
    // again by the time the error message appears over it.
    ~ExchangeProgress() {
        m_window.KeepOpen = false;
        m_window.hide();
        m_editor->setEnabled(true);
        m_editor->raise();
    }
    // A copy's destructor would hide the window and enable the editor while the exchange is still
    // running. The exchange therefore gets the object through std::ref.
    ExchangeProgress(const ExchangeProgress&) = delete;
    ExchangeProgress& operator=(const ExchangeProgress&) = delete;

    // Steps the bar to the position; false once the user cancelled.
    bool operator()(int position, int maximum) {
        // A maximum of 0 gives the bar a range of 1 and the caption 100 %, which avoids a division
        // by zero. At position 25 of 200 the caption shows 100.0 * 25 / 200 = 12.5, that is "12,50
        // %".
        m_window.SetMax(std::max(maximum, 1));
        m_window.SetPosition(position);
        m_window.setWindowTitle(QString(m_caption).replace(
            QStringLiteral("%s"), percent(maximum > 0 ? 100.0 * position / maximum : 100.0)));
        // Every 25th step the window comes to the front; events run at each, so "Mégse" is heard.
        if (position % 25 == 0)
            m_window.raise();
        QCoreApplication::processEvents();
        return !m_window.Cancelled;
    }

private:
    static QString percent(double value) { return NumberText(value, 2) + QStringLiteral(" %"); }

    QWidget* m_editor;
    QString m_caption;
    // The program's shared window, borrowed and not owned; the destructor hides it and leaves it
    // alive.
    TProgressBarForm& m_window;
};

} // namespace

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// A flat button that stands for the action. Clicks trigger the action, and the action's later
// changes of text or enabling come back through `changed`, so the form switches actions and never
// these buttons.
QPushButton* link(QWidget* parent, QAction* action) {
    auto* b = new QPushButton(action->text(), parent);
    b->setObjectName(action->objectName() + QStringLiteral("Link"));
    b->setFlat(true);
    DeclareTextKind(b, TextKind::None);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setEnabled(action->isEnabled());
        b->setText(action->text());
    });
    // `changed` reports later changes alone, so the state the action has now is copied by hand.
    b->setEnabled(action->isEnabled());
    return b;
}

// Joins the translated text with its key, so that a message can be recognised by the key whatever
// the language.
MessageText formMessage(const TLeltarmodul_LeltarivForm* form, const char* key, const QString& hungarian) {
    return MessageText::keyedText(QString::fromLatin1(key), form->formText(key, hungarian));
}

} // namespace

// Builds the controls and their connections without any sheet data. NewSheet or LoadSheet fills
// them through showSheet and has to run before the window is shown. Work is set up in the
// initialiser list because the item model created below refers to it.
TLeltarmodul_LeltarivForm::TLeltarmodul_LeltarivForm(QWidget* parent)
    : QDialog(parent)
    , Work(company()) {
    setObjectName(QStringLiteral("Leltarmodul_LeltarivForm"));
    setWindowTitle(QStringLiteral("Leltári kitöltő ív"));
    DeclareTextKind(this, TextKind::Caption);
    setMinimumSize(750, 414);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    layout->addLayout(head);
    RaktarCombo = StockButtonEdit(this, "RaktarCombo", [this] { RaktarButtonClick(); });
    // The warehouse cannot be typed. It comes through the button and ChooseWarehouse, which keeps
    // the code, the name and this text in step.
    RaktarCombo->setReadOnly(true);
    dtpFordulonap = new QDateEdit(this);
    dtpFordulonap->setObjectName(QStringLiteral("dtpFordulonap"));
    dtpFordulonap->setCalendarPopup(true);
    SetDateEditFormat(dtpFordulonap);
    dtpFordulonap->setDateRange(QDate(1980, 1, 1), QDate(2100, 12, 31));
    lblLezarva = StockLabel(this, "lblLezarva", QStringLiteral("Lezárva:"));
    edLezarva = new QLabel(this);
    edLezarva->setObjectName(QStringLiteral("edLezarva"));
    CreateInventorySheetHead(this, memMegjegyzes, cbReszlegszam, cbMunkaszam, lblSorszam);
    cbHasznalandoAr = new QComboBox(this);
    cbHasznalandoAr->setObjectName(QStringLiteral("cbHasznalandoAr"));
    head->addWidget(StockLabel(this, "lblRaktar", QStringLiteral("Raktár:")), 0, 0);
    head->addWidget(RaktarCombo, 0, 1);
    head->addWidget(StockLabel(this, "lblFordulonap", QStringLiteral("Forduló nap:")), 0, 2);
    head->addWidget(dtpFordulonap, 0, 3);
    head->addWidget(lblLezarva, 0, 4);
    head->addWidget(edLezarva, 0, 5);
    head->addWidget(lblSorszam, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignTop);
    PlaceInventorySheetHead(this, head, memMegjegyzes, cbReszlegszam, cbMunkaszam, 6);
    head->addWidget(StockLabel(this, "lblHasznalandoAr", QStringLiteral("Haszn. ár:")), 1, 4);
    head->addWidget(cbHasznalandoAr, 1, 5);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    // The model works on the form's own Work. After items are added, removed or replaced there
    // directly, Reload has to follow, or the grid shows rows that no longer match.
    Items = new CountSheetItemModel(Work, this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Items);
    Grid->setAlternatingRowColors(true);
    // The view's own sorting stays off: sectionClicked below sorts the model and leaves out the
    // difference column.
    Grid->setSortingEnabled(false);
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    // Includes moving onto a cell, so counted quantities can be entered one after another without
    // a double click.
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The counted quantity and the unit price are typed in the program's notation ("1 234,5").
    Grid->setItemDelegateForColumn(
        CountSheetItemModel::Fellelt,
        new InventoryAmountDelegate([] { return int(Session().QuantityDecimals); }, QColor(), Grid));
    Grid->setItemDelegateForColumn(
        CountSheetItemModel::Egysegar,
        new InventoryAmountDelegate([] { return int(Session().UnitPriceDecimals); }, QColor(), Grid));
    // The grid with its footer under it, beside the item buttons.
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    gridColumn->addWidget(Grid, 1);
    middle->addLayout(gridColumn, 1);
    // The total of the differences in the grid's footer, under the difference column.
    Footer = new GridFooter(
        Grid,
        [](const QString& field) {
            // Tells the footer under which column a field's total stands. Case does not matter,
            // and -1 means that the field has no column here.
            return field.compare(QLatin1String("kulonbseg"), Qt::CaseInsensitive) == 0
                       ? int(CountSheetItemModel::Kulonbseg)
                       : -1;
        },
        this);
    gridColumn->addWidget(Footer);
    // The footer's own cell for the total; updateTotal writes its text.
    lblKulonbsegOsszesen = Footer->cell(QStringLiteral("kulonbseg"), QStringLiteral("lblKulonbsegOsszesen"));
    auto* side = new QVBoxLayout;
    middle->addLayout(side);
    actUjTermek = StockAction(this, "actUjTermek", QStringLiteral("Új termék"), QStringLiteral("F7"));
    actElokep = StockAction(this, "actElokep", QStringLiteral("Nyomtatási előkép"), QStringLiteral("F9"));
    actRakkeszFrissit = StockAction(this, "actRakkeszFrissit", QStringLiteral("Raktárkészlet frissítése"),
                                    QStringLiteral("F5"));
    actExport = StockAction(this, "ExportActionLabel", QStringLiteral("Export Excelbe"));
    actImport = StockAction(this, "ImportActionLabel", QStringLiteral("Import Excelből"));
    for (QAction* a : {actUjTermek, actElokep, actRakkeszFrissit, actExport, actImport})
        side->addWidget(link(this, a));
    // A product recorded here goes onto the sheet; without the products' window the link waits for it.
    if (NewProductAvailable())
        connect(actUjTermek, &QAction::triggered, this, [this] {
            if (const std::optional<note::ProductCreated> created = NewProductForDocument(this))
                AddProduct(created->id, true);
        });
    else
        MarkUnavailable(actUjTermek, QStringLiteral("TAruSzerkesztesForm"));

    auto* footer = new QHBoxLayout;
    layout->addLayout(footer);
    btnUjTetel = StockButton(this, "btnUjTetel", QStringLiteral("Ú&j..."));
    btnTetelTorol = StockButton(this, "btnTetelTorol", QStringLiteral("&Töröl"));
    btnKitolt = StockButton(this, "btnKitolt", QStringLiteral("Kitölt"));
    btnNullRakkeszTorol =
        StockButton(this, "btnNullRakkeszTorol", QStringLiteral("Nullás raktárkészletűek törlése"));
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    // The item commands stand under the links, as wide as the longest caption.
    side->addSpacing(12);
    // Expanding with no upper width limit lets the layout stretch the four buttons to the column's
    // full width.
    for (QPushButton* b : {btnUjTetel, btnTetelTorol, btnKitolt, btnNullRakkeszTorol}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumWidth(0);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        side->addWidget(b);
    }
    side->addStretch();
    footer->addStretch();
    footer->addWidget(btnOK);
    footer->addWidget(btnMegse);

    connect(btnUjTetel, &QPushButton::clicked, this, [this] { UjTetelExecute(); });
    connect(btnTetelTorol, &QPushButton::clicked, this, [this] { TetelTorolExecute(); });
    connect(btnKitolt, &QPushButton::clicked, this, [this] { KitoltExecute(); });
    connect(btnNullRakkeszTorol, &QPushButton::clicked, this, [this] { NullRakkeszTorolExecute(); });
    // The preview prints the working copy, unsaved edits included. The remark, department and job
    // must be read first, because their controls do not write to Work as they change.
    connect(actElokep, &QAction::triggered, this, [this] {
        readHeaderControls();
        QList<CountSheetItem> rows;
        // Rows() holds indices into Work.items in the order of the grid, so the print follows the
        // current sort.
        for (int n : Items->Rows())
            rows << Work.items[n];
        TLeltarmodul_LeltarivOszlopValasztForm chooser(this);
        // A valid closing date is what marks a sheet as closed.
        chooser.SheetClosed = Work.header.lezarva.isValid();
        chooser.Prepare();
        if (modalRunner().runModal(chooser) == mrOk)
            TLeltarmodul_NyomtatasForm().PreviewWorkingCopy(Work.header, rows, chooser.Options());
    });
    connect(actExport, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getSaveFileName(
            this, actExport->text(),
            QDir::home().filePath(CountSheetSpreadsheet::ProposedFileName(windowTitle(), Work.header.key()) +
                                  QStringLiteral(".xlsx")),
            QStringLiteral("Excel (*.xlsx)"));
        // An empty name means that the dialog was cancelled. "leltar" becomes "leltar.xlsx", while
        // "leltar.XLSX" stays as typed. As the file dialog may not have seen the completed name,
        // ExportToExcel checks again whether it exists.
        if (!file.isEmpty())
            ExportToExcel(file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
                              ? file
                              : file + QStringLiteral(".xlsx"));
    });
    connect(actImport, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, actImport->text(), QDir::homePath(),
                                                          QStringLiteral("Excel (*.xlsx)"));
        if (!file.isEmpty())
            ImportFromExcel(file);
    });
    connect(actRakkeszFrissit, &QAction::triggered, this, [this] { RakkeszFrissitExecute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RogzitExecute(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { reject(); });
    connect(dtpFordulonap, &QDateEdit::editingFinished, this, [this] { CutOffDayEdited(); });
    connect(cbHasznalandoAr, &QComboBox::activated, this, [this](int i) { PriceKindChosen(i); });
    connect(Items, &CountSheetItemModel::itemChanged, this, [this] { updateTotal(); });
    // The model reports a refused entry by signal, and the form is the one that shows the warning.
    connect(Items, &CountSheetItemModel::valueRefused, this,
            [](const MessageText& why) { ShowWarning(why); });
    // The difference column does not sort. Another column's title keeps the present direction and
    // a second click on the same title turns it round: when sorted ascending by code, a click on
    // the code gives descending, one on the name stays descending, and one more on the name gives
    // ascending.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == CountSheetItemModel::Kulonbseg)
            return;
        const bool descending = column == Items->SortColumn() ? !Items->Descending() : Items->Descending();
        Items->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // The header picks an indicator of its own on a click; this sets it to the order the model
        // really has.
        Grid->horizontalHeader()->setSortIndicator(column,
                                                   descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

// The grid reads the working copy; it goes before the copy does, so that a window still shown when it
// is destroyed does not paint items that are gone.
TLeltarmodul_LeltarivForm::~TLeltarmodul_LeltarivForm() {
    // Deleting a child widget also takes it off the dialog's list of children, so the base
    // destructor does not delete it a second time.
    delete Grid;
    Grid = nullptr;
}

// Looks the key up among this form's texts and falls back to the given Hungarian one.
QString TLeltarmodul_LeltarivForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TLeltarmodul_LeltarivForm::NewSheet(const QList<int>& products, bool includeZeroStock) {
    WaitCursor wait;
    Work.NewSheet(products, includeZeroStock);
    showSheet();
}

void TLeltarmodul_LeltarivForm::LoadSheet(int number, int year, bool asCopy) {
    WaitCursor wait;
    Work.LoadSheet(number, year, asCopy);
    showSheet();
}

// Carries the whole of Work into the controls. NewSheet and LoadSheet both end here, so a field
// added to the header needs its line here and, if it can be edited, its way back into Work.
void TLeltarmodul_LeltarivForm::showSheet() {
    // While this is set, CutOffDayEdited and PriceKindChosen return at once, so filling the
    // controls is not taken for an edit by the user.
    m_filling = true;
    // The decimals must be known before the items and the total are formatted further down. The
    // grid's delegates ask for them at each use and so follow along.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, false);
    cbHasznalandoAr->clear();
    // The code goes in as item data; findData below and PriceKindChosen work with it, not with the
    // position.
    for (const CountSheetPriceKind& k : CountSheet::PriceKinds(company()))
        cbHasznalandoAr->addItem(k.name, k.code);
    const CountSheetHeader& h = Work.header;
    // findData gives -1 for a code that is not in the list, and max(0, -1) then selects the first
    // entry. The two lists below do the same, and for them readHeaderControls later takes the
    // selected entry's code into the header.
    cbHasznalandoAr->setCurrentIndex(std::max(0, cbHasznalandoAr->findData(h.hasznalandoar)));
    cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(h.reszlegszam)));
    cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(h.munkaszam)));
    RaktarCombo->setText(ShownWarehouseName(h));
    dtpFordulonap->setDate(h.fordulonap);
    memMegjegyzes->setPlainText(h.megjegyzes);
    // Sheet number 0 marks a sheet that has not been stored yet; it has no closing date to show.
    const bool stored = Work.sheetNumber != 0;
    lblLezarva->setVisible(stored);
    edLezarva->setVisible(stored);
    edLezarva->setText(DateText(h.lezarva));
    lblSorszam->setText(Work.proposedKey);
    // Set from the loaded sheet before the rows are rebuilt, so that the grid comes up with the
    // right cells open to editing.
    Items->SetEditable(Work.IsEditable());
    Items->Reload();
    m_filling = false;
    updateEnabling();
    updateTotal();
}

// The order matters here: the titles are set in the user's language first, then the columns are
// widened to those titles, and last the window is widened to the columns.
void TLeltarmodul_LeltarivForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The footer takes the user's footer colours each time the sheet shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    const bool serials = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    // The titles go by position, one for each column of the model, so the list has to change
    // together with the model's columns.
    Items->SetTitles({Msg::rvKod.text(), Msg::rvArukod.text(), Msg::rvCikkszam.text(),
                      Msg::rvGyariszam.text(), Msg::rvMegnevezes.text(), Msg::rvRaktariMenny.text(),
                      Msg::rvFelleltMenny.text(), Msg::rvKulombseg.text(), Msg::rvMegjegyzes.text(),
                      Msg::rvEgysegAr.text()});
    const QString sub = QStringLiteral("Beállítások\\");
    // The user's colours are kept as numbers in text form; the defaults apply when the user has
    // set none.
    Items->SetChangedColors(
        WindowsColor(ReadRegistryString(sub, QStringLiteral("RontottHáttérColor"), QStringLiteral("8421631"))
                         .toLongLong()),
        WindowsColor(
            ReadRegistryString(sub, QStringLiteral("RontottFontColor"), QStringLiteral("0")).toLongLong()));
    // Companies that do not handle serial numbers do not see the column. It is hidden before the
    // widths are worked out, so the window need not grow for it.
    Grid->setColumnHidden(CountSheetItemModel::Gyariszam, !serials);
    // Starting widths; the widening below can only enlarge them.
    Grid->setColumnWidth(CountSheetItemModel::Kod, 50);
    Grid->setColumnWidth(CountSheetItemModel::Megnevezes, 220);
    // Every title shows whole in the user's language ("Felleltározott menny.", "Gezählte Menge"):
    // a column is never narrower than its title, and the window grows to show them side by side.
    WidenColumnsToTitles(Grid->horizontalHeader());
    WidenToShowColumns(this, Grid, Grid->horizontalHeader());
    Grid->horizontalHeader()->setSortIndicator(Items->SortColumn(), Items->Descending() ? Qt::DescendingOrder
                                                                                        : Qt::AscendingOrder);
    // On a sheet that cannot be edited the warehouse field is disabled and could not take the
    // focus.
    if (RaktarCombo->isEnabled())
        RaktarCombo->setFocus();
    updateTotal();
}

// Follows Work.IsEditable(). The department, the job and the OK button are left out on purpose of
// the list below: they stay usable on a closed sheet, where RogzitExecute can still store those
// two values.
void TLeltarmodul_LeltarivForm::updateEnabling() {
    const bool editable = Work.IsEditable();
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnUjTetel, btnTetelTorol, btnKitolt, btnNullRakkeszTorol,
                                         RaktarCombo, dtpFordulonap, memMegjegyzes, cbHasznalandoAr})
        w->setEnabled(editable);
    actRakkeszFrissit->setEnabled(editable);
    // The workbook goes out for a stored sheet that is still open.
    actExport->setEnabled(editable && Work.sheetNumber != 0);
    actImport->setEnabled(editable && Work.sheetNumber != 0);
}

// Has to be called after whatever changes a counted or a book quantity. The model's itemChanged
// covers typing in the grid; the commands that work on Work directly call it themselves.
void TLeltarmodul_LeltarivForm::updateTotal() {
    lblKulonbsegOsszesen->setText(FormatAmount(Session().QuantityDecimals, Work.DifferenceTotal()));
    Footer->refresh();
}

// Collects the three head fields that have no handler of their own. The warehouse, the cut-off day
// and the price kind reach Work as soon as they are changed. It must therefore run before
// Work.header is printed or saved.
void TLeltarmodul_LeltarivForm::readHeaderControls() {
    CountSheetHeader& h = Work.header;
    // The remark is cut to its first 300 characters without a message.
    h.megjegyzes = memMegjegyzes->toPlainText().left(300);
    // With nothing selected currentData() is invalid and toInt() gives 0.
    h.reszlegszam = cbReszlegszam->currentData().toInt();
    h.munkaszam = cbMunkaszam->currentData().toInt();
}

// Lets the user pick one product in the shared browser and hands it to AddProduct. The company
// setting decides whether all products are offered or the stock of the sheet's warehouse.
void TLeltarmodul_LeltarivForm::UjTetelExecute() {
    // Checked up front to spare the user a choice that AddProduct would then refuse as TooMany.
    if (Work.ShownCount() >= CountSheet::kMaxItems) {
        ShowWarning(Msg::MSG_TOBBMINT10000TERMEK);
        return;
    }
    TCegesDM& dm = TCegesDM::Instance();
    const QString offer =
        ReadCompanySetting(QStringLiteral("Aru talloz felajanlas"), QStringLiteral("Összes áru"));
    TTallozForm& browser = TallozForm();
    SqlDataSet* browse;
    if (offer == QStringLiteral("Összes áru")) {
        dm.SetProductBrowseSql(true);
        browse = &dm.TallozAru;
        browser.BrowseKey = QStringLiteral("ÁruTallóz");
    } else {
        dm.SetWarehouseStockBrowseSql(true);
        browse = &dm.TallozAruCalc;
        browse->setParam(QStringLiteral("RAKKOD"), Work.header.raktarkod);
        browser.BrowseKey = QStringLiteral("ÁruCalcTallóz");
    }
    // Closing first makes open() run the statement and the parameter that were just set.
    browse->close();
    browse->open();
    int chosen = 0;
    browser.wwDataSource1->setDataSet(browse);
    // An empty list does not open the browser. The code is read while the data set is still open
    // and on the chosen row; 0 stays for "nothing chosen".
    if (!browse->isEmpty() && browser.Run() != 0)
        chosen = browse->fieldValue(QStringLiteral("kod")).toInt();
    browse->close();
    // The browser and its data sets are shared, so their own statements are put back whether or
    // not a product was chosen.
    browser.RestoreBrowseSql();
    if (chosen > 0)
        AddProduct(chosen);
}

// Each refusal leaves the sheet unchanged and gives its reason, except NotFound, which returns
// silently. `newProduct` is true when the product has just been recorded from this window.
void TLeltarmodul_LeltarivForm::AddProduct(int product, bool newProduct) {
    switch (Work.AddProduct(product, newProduct)) {
    case CountSheetWork::AddResult::AlreadyOnSheet:
        ShowWarning(
            formMessage(this, "msgTermeketHozzaadta", QStringLiteral("Ezt a terméket már hozzáadta!")));
        return;
    case CountSheetWork::AddResult::Service:
        ShowWarning(
            formMessage(this, "msgNemAdhatMegSzolgaltatast", QStringLiteral("Nem adhat meg szolgáltatást!")));
        return;
    case CountSheetWork::AddResult::Kit:
        ShowWarning(
            formMessage(this, "msgNemAdhatMegKesztermeket", QStringLiteral("Nem adhat meg készterméket!")));
        return;
    case CountSheetWork::AddResult::TooMany:
        ShowWarning(Msg::MSG_TOBBMINT10000TERMEK);
        return;
    case CountSheetWork::AddResult::NotFound:
        return;
    case CountSheetWork::AddResult::Added:
        break;
    }
    Items->Reload();
    // A new item is the last one in Work.items, but the sort can place it on any row. With four
    // items index 3 is looked up, and it may stand on row 0. The cursor then goes to its counted
    // quantity, ready for typing.
    const int row = Items->RowOfItem(int(Work.items.size()) - 1);
    if (row >= 0)
        Grid->setCurrentIndex(Items->index(row, CountSheetItemModel::Fellelt));
    updateTotal();
}

void TLeltarmodul_LeltarivForm::TetelTorolExecute() {
    // The grid's row is not the item's index once the grid is sorted, so it is translated first. A
    // negative result means that no item is selected.
    const int item = Items->ItemIndex(Grid->currentIndex().row());
    if (item < 0)
        return;
    Work.RemoveItem(item);
    // The removal shifts the indices of the items after it, so the model must rebuild its rows
    // before they are used again.
    Items->Reload();
    updateTotal();
}

// Replaces what was already counted with the book quantities, hence the question before it. Any
// answer but yes changes nothing.
void TLeltarmodul_LeltarivForm::KitoltExecute() {
    if (AskQuestion(formMessage(this, "msgFeltoltiAFelleltMennyisegeket",
                                QStringLiteral("Figyelem! A fellelt mennyiség jelenlegi értékeit a program "
                                               "felülírja a raktári mennyiség oszlop értékeivel. Biztosan "
                                               "folytatja?"))) != mrYes)
        return;
    Work.FillIn();
    Items->Reload();
    updateTotal();
}

void TLeltarmodul_LeltarivForm::NullRakkeszTorolExecute() {
    // With no rows shown there is nothing to ask about.
    if (Work.ShownCount() == 0)
        return;
    if (AskQuestion(formMessage(
            this, "msgBiztosanTorliANullasakat",
            QStringLiteral("Biztosan törli a raktárkészlettel nem rendelkező tételeket?"))) != mrYes)
        return;
    Work.HideZeroStock();
    Items->Reload();
}

// Serves the F5 link and also ChooseWarehouse, so the question comes up after a change of
// warehouse too. When it is declined, the quantities stay as they are.
void TLeltarmodul_LeltarivForm::RakkeszFrissitExecute() {
    if (AskQuestion(formMessage(this, "msgFrissitiARaktariMennyiseget",
                                QStringLiteral("Kívánja frissíteni a raktári mennyiségeket?"))) != mrYes)
        return;
    WaitCursor wait;
    Work.RefreshBookQuantities();
    Items->Reload();
    updateTotal();
}

// Borrows the shared warehouse data set for the browser, with a statement of its own for the time
// of the choice.
void TLeltarmodul_LeltarivForm::RaktarButtonClick() {
    TCegesDM& dm = TCegesDM::Instance();
    TTallozForm& browser = TallozForm();
    SqlDataSet& raktar = dm.Raktar;
    // Other users of this data set rely on its usual statement. It is kept here and put back once
    // the set is closed again.
    const QStringList saved = raktar.sql;
    raktar.close();
    raktar.sql = WarehouseBrowseSql();
    raktar.open();
    browser.wwDataSource1->setDataSet(&raktar);
    browser.BrowseKey = QStringLiteral("RaktárTallóz");
    int chosen = 0;
    // The code must be read before close(), while the data set still stands on the chosen row.
    if (browser.Run() != 0 && !raktar.isEmpty())
        chosen = raktar.fieldValue(QStringLiteral("KOD")).toInt();
    raktar.close();
    raktar.sql = saved;
    browser.RestoreBrowseSql();
    if (chosen > 0)
        ChooseWarehouse(chosen);
}

void TLeltarmodul_LeltarivForm::ChooseWarehouse(int code) {
    // The code and the name are stored together, so the header can show the warehouse without
    // another query.
    Work.SetWarehouse(
        code,
        company().scalar(QStringLiteral("SELECT megnevezes FROM raktar WHERE kod = ?"), {code}).toString());
    RaktarCombo->setText(ShownWarehouseName(Work.header));
    // The book quantities were read for the previous warehouse, so the user is offered the refresh
    // straight away.
    RakkeszFrissitExecute();
}

void TLeltarmodul_LeltarivForm::CutOffDayEdited() {
    if (m_filling)
        return;
    // Work decides whether the day is accepted. On a refusal the control goes back to the day in
    // the header, so the screen and the working copy do not drift apart.
    if (!Work.SetCutOffDay(dtpFordulonap->date())) {
        ShowWarning(formMessage(this, "msgAFordulonapUtolagNemModosithato",
                                QStringLiteral("A fordulónap évszáma utólagosan nem módosítható!")));
        dtpFordulonap->setDate(Work.header.fordulonap);
        return;
    }
    // Shows the day as the header holds it. setDate does not emit editingFinished, so this handler
    // is not called again.
    dtpFordulonap->setDate(Work.header.fordulonap);
    // The proposed number may depend on the cut-off day and is shown anew.
    lblSorszam->setText(Work.proposedKey);
}

// Writes the chosen kind's prices into the items. The total adds up differences of quantity, so it
// needs no update here.
void TLeltarmodul_LeltarivForm::PriceKindChosen(int index) {
    if (m_filling || index < 0)
        return;
    WaitCursor wait;
    Work.ApplyPriceKind(cbHasznalandoAr->itemData(index).toInt());
    Items->Reload();
}

// Saves in a fixed order: finish the open edit, read the head, refuse an empty sheet, put the
// items in the grid's order, store. The window closes with mrOk after a successful save or when
// the sheet was closed meanwhile; after other errors it stays open with everything entered.
void TLeltarmodul_LeltarivForm::RogzitExecute() {
    // Taking the focus away makes an open cell editor hand over its value and the date field
    // report its edit. Without it, a save started from the keyboard could miss the last entry.
    btnOK->setFocus();
    if (Grid->isPersistentEditorOpen(Grid->currentIndex()))
        Grid->closePersistentEditor(Grid->currentIndex());
    readHeaderControls();
    // Noted before Save, as the comparison afterwards must know whether the sheet was new when the
    // save began.
    const bool stored = Work.sheetNumber != 0;
    // A closed sheet skips this check, since its items are not what is being stored.
    if (Work.IsEditable() && Work.ShownCount() == 0) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return;
    }
    // The number is only a proposal until the save. If 12 was proposed and the sheet is stored
    // under 13, the message below names both, which needs the old one kept here.
    const QString proposed = Work.proposedKey;
    // The items are stored in the order the user sees. Reordering changes their indices, so the
    // model reloads at once.
    Work.Reorder(Items->Rows());
    Items->Reload();
    try {
        WaitCursor wait;
        const DocumentSaveUnderWay saving;
        const CountSheetHeader saved = Work.Save(Session().UnitPriceDecimals, Session().QuantityDecimals);
        if (!stored && saved.key() != proposed)
            ShowInformation(Msg::MSG_BIZONYLAT_UJ_SORSZAM.arg(proposed, saved.key()));
    } catch (const ECorvantis& e) {
        // A lost connection goes through the program's network-failure handling; the sheet stays on
        // the screen and can be saved again.
        if (HandleLostConnection(e))
            return;
        // A sheet closed meanwhile kept its items; the department and job number were stored.
        ShowWarning(e.messageText());
        // Compared by key, because the text itself depends on the user's language.
        if (e.messageText().key() != QLatin1String("MSG_LELTARMODUL_KOZBENLEZARVA"))
            return;
    }
    done(mrOk);
}

// Writes the grid's rows from the working copy, so edits not yet saved go out too. True means that
// the workbook was written; a refusal, a cancel and an error all give false.
bool TLeltarmodul_LeltarivForm::ExportToExcel(const QString& fileName) {
    // An existing file goes only when the user says so and it can be deleted.
    if (QFile::exists(fileName)) {
        if (AskQuestion(formMessage(this, "msgFajlLetezik",
                                    QStringLiteral("A fájl már létezik! Biztos benne, hogy felülírja a "
                                                   "kiválasztott fájlt?"))) != mrYes)
            return false;
        // The old file is removed before the export starts, so a file held open elsewhere is
        // reported here and not halfway through writing.
        if (!QFile::remove(fileName)) {
            ShowError(
                formMessage(this, "msgFajlTorleseSikertelen",
                            QStringLiteral("A törlés sikertelen! Előfordulhat, hogy a fájl használatban "
                                           "van!")));
            return false;
        }
    }
    QList<CountSheetItem> rows;
    for (int n : Items->Rows())
        rows << Work.items[n];
    // Shows an export error. The line breaks of the form text are evened out before the reason is
    // put in for "%s", so the reason itself stays as it came.
    const auto failed = [this](const char* key, const QString& hungarian, const QString& reason) {
        ShowError(MessageText::keyedText(QString::fromLatin1(key),
                                         formText(key, hungarian)
                                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                             .replace(QStringLiteral("%s"), reason)));
    };
    using Outcome = CountSheetExportResult::Outcome;
    // Declared outside the try block so it can be judged after the progress window is gone and the
    // editor is enabled again.
    CountSheetExportResult result;
    try {
        ExchangeProgress progress(
            this, formText("msgXLSExportFolyamatban", QStringLiteral("Excel export folyamatban (%s)...")));
        WaitCursor wait;
        // The export calls `progress` with position and maximum as it goes and stops when it
        // returns false.
        result = CountSheetSpreadsheet::Export(
            fileName, rows, cbHasznalandoAr->currentText(),
            ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")),
            std::ref(progress));
    } catch (const ECorvantis& e) {
        failed("msgHibaAzExcelKeszitesekor",
               QStringLiteral("Hiba történt az excel fájl elkészítése közben. Eredeti hibaüzenet:\r\n%s"),
               e.message());
        return false;
    }
    switch (result.outcome) {
    case Outcome::Written:
        break;
    // The user stopped it, so no message follows.
    case Outcome::Cancelled:
        return false;
    case Outcome::TitleFailed:
        failed("msgHibaAzOszlopmegnevezesekKiirasakor",
               QStringLiteral("Hiba történt az oszlopmegnevezések kiírása közben! Eredeti hibaüzenet:\r\n%s"),
               result.reason);
        return false;
    case Outcome::RowsFailed:
        failed("msgHibaAzAdatokKiirasakor",
               QStringLiteral("Hiba történt az adatok kiírása közben! Eredeti hibaüzenet\r\n%s"),
               result.reason);
        return false;
    }
    // The workbook opens in the desktop's program for workbooks when the user asks.
    if (AskQuestion(formMessage(this, "msgExcelMegjelenites",
                                QStringLiteral("Kívánja, hogy megjelenjen az Excel fájl?"))) == mrYes)
        processRunner().openUrl(QUrl::fromLocalFile(fileName));
    // The file exists by now, so the result is true whether or not the user wanted to see it.
    return true;
}

// Brings a workbook into the working copy; the database sees the values when the sheet is saved.
// Each attempt that gets past the log check is logged, and true means no error and no failed row.
bool TLeltarmodul_LeltarivForm::ImportFromExcel(const QString& fileName) {
    // Handed to the import and to the log so that both take their texts from this form's
    // translations.
    const auto text = [this](const char* key, const QString& hungarian) { return formText(key, hungarian); };
    // Nothing is read when the import could not be logged.
    const QString logError = CountSheetSpreadsheet::LogOpenError();
    if (!logError.isEmpty()) {
        ShowError(MessageText::keyedText(
            QStringLiteral("msgHibaLogMegnyitaskor"),
            formText(
                "msgHibaLogMegnyitaskor",
                QStringLiteral("Hiba történt a napló állomány megnyitása közben. Eredeti hibaüzenet:\r\n%s"))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(QStringLiteral("%s"), logError)));
        return false;
    }
    CountSheetImportResult result;
    QString error;
    try {
        ExchangeProgress progress(
            this, formText("msgXLSImportFolyamatban", QStringLiteral("Importálás folyamatban (%s)...")));
        WaitCursor wait;
        // The whole workbook is read before any item changes; a cancel keeps the rows read before it.
        QList<CountSheetItem> items = Work.items;
        // The import fills a copy of the items. If it throws, the assignment below is skipped and
        // Work.items stays as it was.
        result = CountSheetSpreadsheet::Import(
            fileName, items, Work.shown,
            ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")), text,
            std::ref(progress));
        Work.items = items;
    } catch (const ECorvantis& e) {
        // Kept rather than shown, so that the log below records it first and the user is then
        // asked about the log.
        error = e.message();
    }
    CountSheetSpreadsheet::AppendLog(result, error, text);
    // Runs after a failure as well, since the rows that were read successfully are already in the
    // working copy.
    Items->Reload();
    updateTotal();
    // Single rows can fail without an exception. With 3 failed rows out of 50, `error` is empty
    // but the result is still false, and the log is offered.
    if (error.isEmpty() && result.failed == 0)
        return true;
    if (AskQuestion(formMessage(
            this, "msgXLSImportHiba",
            QStringLiteral("Hiba történt az Excel adatok betöltése közben. Szeretné megjeleníteni "
                           "a napló állományt?"))) == mrYes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(CountSheetSpreadsheet::LogFileName()));
    return false;
}

// Reached from the cancel button, from Esc and from closing the window, because QDialog sends all
// of these through reject(). Saving ends in done() directly and so does not ask.
void TLeltarmodul_LeltarivForm::reject() {
    if (Work.IsEditable()) {
        const QString confirm =
            ReadRegistryString(QStringLiteral("Beállítások\\"),
                               QStringLiteral("Megerősítés leltárív kilépéskor"), QStringLiteral("1"));
        // The question appears for "1", "I" or "Y", and also when the user has no such setting, as
        // "1" is the default. Another value such as "0" closes at once. A sheet that cannot be
        // edited closes without a question.
        if (QStringList{QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("Y")}.contains(confirm) &&
            AskQuestion(Msg::MSG_KESZLETKONYVELES_ABLAK_BEZARAS) != mrYes)
            return;
    }
    done(mrCancel);
}

} // namespace cv
