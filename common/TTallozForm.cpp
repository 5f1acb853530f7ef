// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TTallozForm.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DisplayFormat.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Prices.h"
#include "common/SettingsStore.h"
#include "common/SharedListReading.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorsSzuresForm.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "platform/Timer.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace cv {

// Lets the user pick a row of a dataset in a read-only grid that is sorted, filtered and titled to
// suit the dataset. Run shows the window modally, and showEvent leads to FormShow, which prepares
// the columns, starts the delayed filter where it is on, applies the remembered sort and passes on
// text typed beforehand. Keys go through gridKeyPress, which closes the window or hands the
// character to SortList and so to the quick search or quick filter window. Closing runs FormClose,
// which stores the layout and sort columns and clears the sort state.
std::function<void(TTallozForm&, bool)> TTallozForm::LoadDecimalPlaces;
// Called by FormClose, before the layout is stored; an empty function is skipped.
std::function<void(TTallozForm&)> TTallozForm::RestoreDecimalPlaces;
// Takes a row's currency code and returns the decimals of its prices. While it is not set,
// foreign-currency prices show two decimals.
std::function<int(int)> TTallozForm::CurrencyPriceDecimals;

namespace {

// Names are compared with the dataset's object name, case included, so a renamed dataset loses its
// product handling: the colours, price titles, number formats and identity columns in
// PrepareBrowse.
const QStringList kProductSets = {QStringLiteral("TallozAru"),      QStringLiteral("TallozAruCalc"),
                                  QStringLiteral("TallozAruSzolg"), QStringLiteral("TallozAruCalcSzolg"),
                                  QStringLiteral("TallozSzolg"),    QStringLiteral("qryAru")};
// Only these lists can open empty and wait for typing, and only with the company setting that
// StartDelayedFilter reads.
const QStringList kDelayedSets = {QStringLiteral("TallozAru"), QStringLiteral("TallozAruCalc"),
                                  QStringLiteral("TallozAruSzolg"), QStringLiteral("TallozAruCalcSzolg")};
// Narrower than kProductSets: TallozAruCalc and qryAru are product lists, but their rows keep the
// grid's own colours.
const QStringList kColouredProductSets = {QStringLiteral("TallozAru"), QStringLiteral("TallozAruSzolg"),
                                          QStringLiteral("TallozAruCalcSzolg"),
                                          QStringLiteral("TallozSzolg")};
// These lists open smaller, show just a code and a name column, and have their sort undone by
// FormClose instead of their layout stored.
const QStringList kWarehouseSets = {QStringLiteral("Raktar"), QStringLiteral("Raktar2"),
                                    QStringLiteral("RaktarT")};
const QStringList kCustomerSets = {QStringLiteral("TallozUgyfel"), QStringLiteral("TallozTUgyfel")};

// One window title for one or more datasets: the key finds the translated text, and the Hungarian
// text stands in when there is none.
struct Caption {
    QStringList dataSets;
    const char* key;
    const char* hungarian;
};

// Built at the first call and kept. loadCaption takes the first entry that holds the dataset's
// name, so a name should stand in one entry only.
const QList<Caption>& captions() {
    static const QList<Caption> list = {
        {{QStringLiteral("qryAru")}, "msgKeresTermekek", "Keresés - Termékek"},
        {{QStringLiteral("TallozAru")}, "msgKeresTermekekOsszes", "Keresés - Termékek (összes termék)"},
        {{QStringLiteral("TallozSzolg")}, "msgKeresSzolgaltatasok", "Keresés - Szolgáltatások"},
        {{QStringLiteral("qryTargy")}, "msgKeresTargyak", "Keresés - Megkeresés tárgyak"},
        {{QStringLiteral("TallozAruCalc")},
         "msgKeresTermekekRaktariMenny",
         "Keresés - Termékek (raktári mennyiség)"},
        {{QStringLiteral("TallozUgyfel")}, "msgKeresAktivUgyfelek", "Keresés - Aktív ügyfelek"},
        {{QStringLiteral("TallozTUgyfel")}, "msgKeresUgyfelek", "Keresés - Ügyfelek"},
        {{QStringLiteral("CimKodQuery"), QStringLiteral("CimQuery"), QStringLiteral("MemoUgyfel3")},
         "msgKeresTovabbiCimek",
         "Keresés - További címek"},
        {kWarehouseSets, "msgKeresRaktarak", "Keresés - Raktárak"},
        {{QStringLiteral("qryUgyletkod")}, "msgKeresUgyletkodok", "Keresés - Ügyletkódok"},
    };
    return list;
}

// The settings section for the colours and the offered columns, and also the first part of the
// sort memory's key. Changing it would lose the stored values of all three.
const QString kSettings = QStringLiteral("Beállítások");

// Reads a colour kept as decimal text. The fallback is used both when nothing is stored and when
// the stored text is not a whole number, so a damaged setting cannot turn into colour 0 by a
// failed conversion.
qint64 colorSetting(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v =
        ReadRegistryString(kSettings, QString::fromUtf8(name), QString::number(fallback)).toLongLong(&ok);
    return ok ? v : fallback;
}

// Reads a yes/no column that may arrive as a boolean or as a number: 1 and 2 count as true, 0 and
// null as false. A list without the column gives false, so the row colouring can ask for columns
// that not every list has.
bool flag(const DataSet& ds, int row, const char* name) {
    const Field* f = ds.findField(QString::fromUtf8(name));
    if (!f)
        return false;
    const QVariant v = ds.valueAt(row, *f);
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0;
}

// Index of the last line that is not blank, or -1 when there is none. Blank lines at the end of a
// query would otherwise hide its ORDER BY: for "select ...", "order by kod", "" it gives 1.
int lastLine(const QStringList& lines) {
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!lines[i].trimmed().isEmpty())
            return i;
    return -1;
}

// The texts the browser sets from code: its own rows in the current language, else Hungarian.
QString browserText(const QObject* browser, const char* key, const char* hungarian) {
    const QString text = GetComponentFormText(QString::fromUtf8(key), browser);
    return text.isEmpty() ? QString::fromUtf8(hungarian) : text;
}

// The titles of the columns the shared browse lists have in common, by column name; a name column
// of another language ("megnevezes2") takes the name's title.
struct ColumnTitle {
    // Must be in lower case, as labelBrowseFields lowers the field's name before the comparison.
    const char* column;
    const char* key;
    const char* hungarian;
};
const ColumnTitle kColumnTitles[] = {
    {"kod", "msgOszlopKod", "Kód"},
    {"arukod", "msgOszlopTermekkod", "Termékkód"},
    {"cikkszam", "msgOszlopCikkszam", "Cikkszám"},
    {"megnevezes", "msgOszlopMegnevezes", "Megnevezés"},
    {"nev", "msgOszlopNev", "Név"},
    {"irszam", "msgOszlopIrszam", "Irányítószám"},
    {"varos", "msgOszlopVaros", "Város"},
    {"utca", "msgOszlopUtca", "Utca"},
    {"orszag", "msgOszlopOrszag", "Ország"},
    {"telefon", "msgOszlopTelefon", "Telefon"},
    {"adoszam", "msgOszlopAdoszam", "Adószám"},
    {"euadoszam", "msgOszlopEuAdoszam", "Közösségi adószám"},
    {"mennyiseg", "msgOszlopMennyiseg", "Mennyiség"},
    {"mee", "msgOszlopMee", "Me."},
    {"afakod", "msgOszlopAfa", "Áfa"},
    {"beszerzesiar", "msgOszlopBeszerzesiAr", "Beszerzési ár"},
    {"elszamoloar", "msgOszlopElszamoloAr", "Elszámoló ár"},
};
// Columns the lists carry for the program's own use: flags, keys and currency codes, which no user
// reads in a browser.
const char* const kInternalColumns[] = {"szolgaltatas", "kesztermek",    "autogyart",      "merlegar",
                                        "merlegdb",     "valutakod1",    "valutakod2",     "valutakod3",
                                        "valutakod4",   "rakkod",        "raktararukod",   "buildno",
                                        "gguid",        "hasznalandoar", "hasznalandoar2", "eunyomtathat",
                                        "ucsop1",       "ucsop2",        "ugyfeltermekkod"};

// A field still titled with its own column name gets the list's title for it; the program's own
// columns stay out of sight. Titles given by the data module or the settings stay.
void labelBrowseFields(const QObject* browser, DataSet& ds) {
    // Cut only from names that begin with "megnevezes", so "megnevezes3" is titled as "megnevezes"
    // while "valutakod2" keeps its digit and is still found among the internal columns.
    static const QRegularExpression languageSuffix(QStringLiteral("[2-6]$"));
    for (Field* f : ds.fields()) {
        const QString name = f->fieldName().toLower();
        // A label equal to the field's name, letter case aside, counts as not set. Fields titled
        // otherwise are passed over whole, so an internal column that was given a title of its own
        // also stays visible.
        if (f->displayLabel.compare(f->fieldName(), Qt::CaseInsensitive) != 0 && !f->displayLabel.isEmpty())
            continue;
        for (const char* internal : kInternalColumns)
            if (name == QLatin1String(internal))
                f->visible = false;
        QString base = name;
        if (base.startsWith(QLatin1String("megnevezes")))
            base.remove(languageSuffix);
        for (const ColumnTitle& t : kColumnTitles)
            if (base == QLatin1String(t.column))
                f->displayLabel = browserText(browser, t.key, t.hungarian);
    }
}

} // namespace

// Builds the window and its connections once. What depends on the dataset is left to FormShow,
// since the dataset is attached later and can differ from one opening to the next.
TTallozForm::TTallozForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TallozForm"));
    setWindowTitle(QStringLiteral("Keresés"));
    setProperty("helpContext", 1042);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    // The browser is for choosing, not editing; typed characters are free to start a search.
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setDataSource(wwDataSource1);
    wwDBGrid1->horizontalHeader()->setSectionsClickable(true);
    wwDBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(WindowsColor(14537936).name()));
    wwDBGrid1->gridModel()->setAlternateColor(WindowsColor(16185078));
    layout->addWidget(wwDBGrid1);
    // The two buttons stand outside the visible area: Enter and Escape work through them.
    RendbenBtn = new QPushButton(QStringLiteral("Rendben"), this);
    RendbenBtn->setObjectName(QStringLiteral("RendbenBtn"));
    RendbenBtn->setGeometry(-400, -400, 75, 25);
    // As the default button it takes Enter when the key is pressed outside the grid; inside the
    // grid gridKeyPress handles it.
    RendbenBtn->setDefault(true);
    MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
    MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
    MegsemBtn->setGeometry(-400, -400, 75, 25);
    Timer1 = new Timer(QStringLiteral("Timer1"), 10000, this);
    RendezettsegPopup = new QMenu(this);
    RendezettsegPopup->setObjectName(QStringLiteral("RendezettsegPopup"));
    Elsodleges = RendezettsegPopup->addAction(QStringLiteral("Elsődleges"));
    Elsodleges->setObjectName(QStringLiteral("Elsodleges"));
    Elsodleges->setCheckable(true);
    Masodlagos = RendezettsegPopup->addAction(QStringLiteral("Másodlagos"));
    Masodlagos->setObjectName(QStringLiteral("Masodlagos"));
    Masodlagos->setCheckable(true);
    for (QObject* o : std::initializer_list<QObject*>{RendbenBtn, MegsemBtn, Elsodleges, Masodlagos})
        DeclareTextKind(o, TextKind::Caption);

    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
    connect(Elsodleges, &QAction::triggered, this, [this] { ElsodlegesClick(); });
    connect(Masodlagos, &QAction::triggered, this, [this] { MasodlagosClick(); });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this,
            [this](const QString& field) { wwDBGrid1TitleButtonClick(field); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { wwDBGrid1DblClick(); });
    // The grid offers its keys here first. A true result means the key was used, the same meaning
    // keyPressEvent relies on.
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };

    // Colours are read from the members when a row is styled, not when this function is set, so
    // loadColors can fill them later for the dataset at hand.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) {
        RowColors c;
        const QString name = ds.objectName();
        auto set = [&c](qint64 bg, qint64 fg) {
            c.background = WindowsColor(bg);
            c.foreground = WindowsColor(fg);
        };
        // The first matching flag decides: a row with both AUTOGYART and KESZTERMEK set gets the
        // production colours. In TallozSzolg a row with neither of those is a service even if its
        // SZOLGALTATAS flag is missing or 0.
        if (kColouredProductSets.contains(name)) {
            if (flag(ds, row, "AUTOGYART"))
                set(ProductionColor, ProductionFontColor);
            else if (flag(ds, row, "KESZTERMEK"))
                set(FinishedColor, FinishedFontColor);
            else if (flag(ds, row, "SZOLGALTATAS") || name == QLatin1String("TallozSzolg"))
                set(ServiceColor, ServiceFontColor);
            else
                set(ProductColor, ProductFontColor);
        } else if (name == QLatin1String("TallozTUgyfel") && flag(ds, row, "TOROLT")) {
            set(DeletedColor, DeletedFontColor);
        } else if (name == QLatin1String("addKedvezmenyek")) {
            // Rows whose LATHATO is 0 or null stand out in red, and so does every row if the list
            // lacks that column.
            c.foreground = Qt::black;
            c.background = flag(ds, row, "LATHATO") ? QColor(Qt::white) : QColor(Qt::red);
        }
        return c;
    });
    resize(480, 360);
}

// Shows the browser modally and returns 1 when a row was chosen, 0 when it was cancelled. The
// dataset must be attached to wwDataSource1 beforehand. Only an SQL dataset is read again; another
// kind is shown as it stands.
int TTallozForm::Run() {
    // The list offers what was saved since it was last read.
    if (DataSet* list = BrowseDataSet(); list && qobject_cast<SqlDataSet*>(list))
        ReadSharedListAgain(*list);
    modalRunner().runModal(*this);
    return Tag;
}

DataSet* TTallozForm::BrowseDataSet() const {
    return wwDataSource1->dataSet();
}

// Null when no dataset is attached or when it is not an SQL one. Sorting, the delayed filter and
// the customer order work by rewriting the SQL, so they all test for this first.
SqlDataSet* TTallozForm::BrowseQuery() const {
    return qobject_cast<SqlDataSet*>(wwDataSource1->dataSet());
}

// Empty without a dataset, which makes the three list tests below answer false.
QString TTallozForm::DataSetName() const {
    return BrowseDataSet() ? BrowseDataSet()->objectName() : QString();
}

bool TTallozForm::IsProductDataSet() const {
    return kProductSets.contains(DataSetName());
}

bool TTallozForm::IsWarehouseDataSet() const {
    return kWarehouseSets.contains(DataSetName());
}

bool TTallozForm::IsCustomerDataSet() const {
    return kCustomerSets.contains(DataSetName());
}

// ---------------------------------------------------------------------------------------------
// Opening

void TTallozForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // While the delayed filter's timer runs, the window is already prepared. A second FormShow now
    // would find the timer active, and StartDelayedFilter would take that for the end of the wait
    // and load the full list.
    if (!Timer1->isActive())
        FormShow();
}

// The wait for typing is over. FormShow runs again with the timer still active, and
// StartDelayedFilter knows its second pass by that, so the timer must not be stopped before this
// call.
void TTallozForm::Timer1Timer() {
    FormShow();
}

// Each dataset remembers its own sort, for example under "Beállítások\Tallózás
// rendezettség\TallozUgyfel".
QString TTallozForm::sortMemoryKey() const {
    return kSettings + QStringLiteral("\\Tallózás rendezettség\\") + DataSetName();
}

// Turns the stored component name back into a field name. The result is empty when nothing is
// stored, when the list no longer has that field, or when the field is calculated and so cannot be
// ordered by in SQL.
QString TTallozForm::storedSortField(const char* valueName) const {
    // The sort memory names a field component (dataset name + field name).
    const DataSet* ds = BrowseDataSet();
    if (!ds)
        return {};
    const QString stored = ReadRegistryString(sortMemoryKey(), QString::fromUtf8(valueName), QString());
    if (stored.isEmpty())
        return {};
    for (const Field* f : ds->fields())
        if (f->objectName().compare(stored, Qt::CaseInsensitive) == 0 && !f->isCalculated())
            return f->fieldName();
    return {};
}

// Prepares the list for one opening, and a second time when the delayed filter's timer runs out.
// The remembered primary column is applied after PrepareBrowse, because that sets a primary column
// of its own which would overwrite it.
void TTallozForm::FormShow() {
    // Lets done run FormClose again for this opening.
    m_closing = false;
    OrderByText.clear();
    TranslateComponent(this);
    loadCaption();
    const QString secondary = storedSortField("RendezettségMásodlagos");
    if (!secondary.isEmpty())
        SecondarySortField = secondary;
    PrepareBrowse();
    StartDelayedFilter();
    // The column PrepareBrowse settled on. The query is sorted anew only if the remembered column
    // differs: a product list prepared by Megnevezes with Arukod remembered is sorted again, one
    // with Megnevezes remembered is not.
    const QString before = PrimarySortField;
    const QString primary = storedSortField("RendezettségElsődleges");
    if (!primary.isEmpty()) {
        PrimarySortField = primary;
        if (primary.compare(before, Qt::CaseInsensitive) != 0)
            SortList(QChar());
    }
    markSortColumns();
    // The list opens at its left edge where the selected column is in sight from there too, so the
    // code and the name stay in view.
    const int column = wwDBGrid1->currentIndex().column();
    QScrollBar* across = wwDBGrid1->horizontalScrollBar();
    if (column >= 0 &&
        wwDBGrid1->columnViewportPosition(column) + across->value() < wwDBGrid1->viewport()->width())
        across->setValue(0);
    // Closing the window by its frame does not set Tag, so it must already mean "cancelled" here.
    Tag = 0;
    // Typed into the field the browser was opened from: the list goes on as if typed on it, and a list
    // the quick filter narrows on that column (the customers) is narrowed by the text on the server.
    const QString typed = std::exchange(TypedText, QString());
    const QString field = std::exchange(TypedField, QString());
    if (typed.isEmpty())
        return;
    if (!field.isEmpty())
        wwDBGrid1->setSelectedField(field);
    // The server-side filter needs an SQL dataset and a filter expression for this list and
    // column. Lists with the delayed filter are left out, as SortList opens the quick filter for
    // them itself.
    if (!DelayedFilter && BrowseQuery() &&
        !TGyorsSzuresForm::FilterExpressionFor(BrowseKey, wwDBGrid1->selectedField()).isEmpty()) {
        TGyorsSzuresForm& filter = GyorsSzuresForm();
        filter.ReloadSql = true;
        // The filter starts from the SQL as it stands now, after the remembered sort was applied.
        filter.BaseSql = BrowseQuery()->sqlText();
        OpenQuickFilter(typed);
        return;
    }
    SortList(typed.at(0));
}

// A dataset without an entry leaves the window title as it was.
void TTallozForm::loadCaption() {
    const QString name = DataSetName();
    for (const Caption& c : captions())
        if (c.dataSets.contains(name)) {
            setWindowTitle(browserText(this, c.key, c.hungarian));
            return;
        }
}

// Read at each opening, so a changed colour setting shows the next time the browser opens. Lists
// of neither kind use no stored colours.
void TTallozForm::loadColors() {
    if (IsProductDataSet()) {
        ProductColor = colorSetting("ÁruTermékColor", 16777215);
        ProductFontColor = colorSetting("ÁruTermékFontColor", 0);
        ServiceColor = colorSetting("ÁruSzolgColor", 14351579);
        ServiceFontColor = colorSetting("ÁruSzolgFontColor", 32512);
        FinishedColor = colorSetting("ÁruKésztermékColor", 11522046);
        FinishedFontColor = colorSetting("ÁruKésztermékFontColor", 142425);
        ProductionColor = colorSetting("ÁruGyártásColor", 13738127);
        ProductionFontColor = colorSetting("ÁruGyártásFontColor", 0);
    } else if (IsCustomerDataSet()) {
        DeletedColor = colorSetting("RontottHáttérColor", 8421631);
        DeletedFontColor = colorSetting("RontottFontColor", 0);
    }
}

// Sets up titles, columns, size, selection and first sort column for the attached dataset. Titles
// of the fields come before the columns are rebuilt; the column titles of the prices come after,
// because they are written into the finished columns.
void TTallozForm::PrepareBrowse() {
    DataSet* ds = BrowseDataSet();
    if (!ds)
        return;
    const QString name = DataSetName();
    // The first currency price stands for the group: without VNETTO1 the other three are not
    // looked for here.
    if (ds->findField(QStringLiteral("VNETTO1"))) {
        for (int i = 1; i <= 4; ++i)
            if (Field* f = ds->findField(QStringLiteral("VNETTO%1").arg(i))) {
                f->visible = true;
                f->displayLabel = CurrencyPriceName(i);
            }
    }
    labelBrowseFields(this, *ds);
    wwDBGrid1->setUseFields(false);
    // Comes before QuantityDecimals and UnitPriceDecimals are turned into display formats further
    // down; formats built earlier would keep the previous decimals.
    if (LoadDecimalPlaces && BrowseKey != QStringLiteral("CímkódTallóz"))
        LoadDecimalPlaces(*this, IncomingDocument);
    loadColors();

    const bool product = IsProductDataSet();
    QString selectField;
    if (product) {
        selectField = ReadRegistryString(kSettings, QStringLiteral("Áru oszlop felajánlás"),
                                         QStringLiteral("Megnevezes"));
        if (name == QLatin1String("TallozAru") || name == QLatin1String("TallozAruSzolg") ||
            name == QLatin1String("qryAru")) {
            // The caller's wish beats the user's setting, on these three lists only: 1 selects the
            // name, 2 the product code, another value keeps the setting. FormClose puts it back to
            // 0, so it holds for one opening.
            if (PreferredColumn == 1)
                selectField = QStringLiteral("Megnevezes");
            else if (PreferredColumn == 2)
                selectField = QStringLiteral("Arukod");
        }
        if (Field* q = ds->findField(QStringLiteral("MENNYISEG")))
            q->displayFormat = DecimalDisplayFormat(QuantityDecimals);
        if (Field* v = ds->findField(QStringLiteral("VTSZ")))
            v->displayLabel = ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text());
    }

    // The stored columns, or the visible fields; the window opens at its fixed size.
    TAblakParamRoutines& store = AblakParamRoutines();
    TAblakParamSettings s;
    // Without a key or stored settings the columns are reset, so those of a list browsed before do
    // not remain.
    if (!BrowseKey.isEmpty() && store.GetSettings(BrowseKey, s)) {
        TAblakParamRoutines::ApplyFormBounds(s, this);
        TAblakParamRoutines::ApplyWwGridColumns(s, wwDBGrid1);
    } else {
        TAblakParamRoutines::ResetWwGridColumns(wwDBGrid1);
    }
    // Stored bounds may have left the window maximised; it goes back to normal before the fixed
    // size is given, and is centred only once the size is known.
    setWindowState(Qt::WindowNoState);
    if (IsWarehouseDataSet())
        resize(295, 200);
    else
        resize(480, 360);
    CenterOnScreen(this);
    // Done before PutLayout, so the layout handed over already has the code and name in front.
    if (product)
        putIdentityColumnsFirst();
    if (!BrowseKey.isEmpty())
        store.PutLayout(BrowseKey, this, wwDBGrid1);
    // Selected only now, after the columns were rebuilt and reordered.
    if (!selectField.isEmpty())
        wwDBGrid1->setSelectedField(selectField);

    if (product) {
        setvalutaproperties();
        labelPriceColumns();
    }
    // Replaces the columns after PutLayout has run, and FormClose hands over no layout for these
    // lists, so the two-column view stays out of the stored layout.
    if (IsWarehouseDataSet()) {
        // The code and the name: NEV of the warehouse browse list (already in the user's language),
        // or for a list of the table's own columns the current language's name column.
        QString nameColumn = QStringLiteral("NEV");
        if (!ds->findField(nameColumn)) {
            nameColumn = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
            if (!ds->findField(nameColumn))
                nameColumn = QStringLiteral("MEGNEVEZES");
        }
        QList<GridColumn> columns;
        const std::pair<QString, QString> shown[] = {{QStringLiteral("KOD"), Msg::rvKod.text()},
                                                     {nameColumn, Msg::rvMegnevezes.text()}};
        // A column the dataset lacks is left out instead of showing empty.
        for (const auto& [column, title] : shown)
            if (const Field* field = ds->findField(column))
                columns.append({field->fieldName(), field->displayWidth, title, false});
        wwDBGrid1->setColumns(columns);
        wwDBGrid1->setSelectedField(nameColumn);
    }
    // Closes and reopens the query, so no Field pointer taken earlier in this method should be
    // used for a customer list after this call.
    if (IsCustomerDataSet())
        openCustomerSort();
    if (product) {
        // Product lists start by name at each opening, whichever column is selected; FormShow then
        // puts the remembered column in its place.
        if (const Field* f = ds->findField(QStringLiteral("Megnevezes")))
            PrimarySortField = f->fieldName();
        setDisplayFormats();
    }
    // For the other lists the selected column is the first sort column, unless openCustomerSort or
    // the caller has already named one.
    if (PrimarySortField.isEmpty())
        PrimarySortField = wwDBGrid1->selectedField();
}

// The price fields of the product browse lists exist before their queries open, so a list built
// from the fields had its code and name behind every price, out of view: the code, article number,
// name, quantity and unit go first, the rest keep their order. A layout with the name before the
// prices stays as the user left it.
void TTallozForm::putIdentityColumnsFirst() {
    // With the columns Netto1, Brutto1, Kod, Megnevezes the name is at 3 and the first price at 0,
    // so the result is Kod, Megnevezes, Netto1, Brutto1. A list without either column, or with the
    // name already before the price, is left alone.
    const QList<GridColumn> columns = wwDBGrid1->columns();
    auto at = [&columns](const QString& field) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].fieldName.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int name = at(QStringLiteral("Megnevezes")), price = at(QStringLiteral("Netto1"));
    if (name < 0 || price < 0 || name < price)
        return;
    QList<GridColumn> ordered;
    // Positions already moved to the front, so the second loop adds each remaining column once and
    // in its old order.
    QSet<int> taken;
    for (const char* field : {"Kod", "Arukod", "Cikkszam", "Megnevezes", "Mennyiseg", "Mee"})
        if (const int i = at(QLatin1String(field)); i >= 0) {
            ordered << columns[i];
            taken.insert(i);
        }
    for (int i = 0; i < columns.size(); ++i)
        if (!taken.contains(i))
            ordered << columns[i];
    wwDBGrid1->setColumns(ordered);
}

// Titles the foreign-currency prices both on the field and on the grid column. The columns hold
// titles of their own, so changing the field's label alone would leave the header as it was.
void TTallozForm::setvalutaproperties() {
    DataSet* ds = BrowseDataSet();
    if (!ds)
        return;
    QList<GridColumn> columns = wwDBGrid1->columns();
    for (int i = 1; i <= 4; ++i) {
        const QString key = QStringLiteral("Valutás nettó ár %1").arg(i);
        Field* f = ds->findField(QStringLiteral("VNETTO%1").arg(i));
        if (!f)
            continue;
        // The company's own name of the price; without one, the price's name in the user's language.
        const QString own = ReadCompanySetting(key, QString()).trimmed();
        // A setting that is blank or holds just its own key counts as no name. The general text is
        // then used with its number: for the second price "Valutás nettó ár %d" becomes "Valutás
        // nettó ár 2".
        f->displayLabel = !own.isEmpty() && own != key
                              ? own
                              : browserText(this, "msgValutasNettoAr", "Valutás nettó ár %d")
                                    .replace(QLatin1String("%d"), QString::number(i));
        for (GridColumn& c : columns)
            if (c.fieldName.compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                c.title = f->displayLabel;
    }
    wwDBGrid1->setColumns(columns);
}

// Titles the net and gross price columns by the names of the price levels. Nothing changes without
// an SQL dataset, an open connection object or the ARSZORZO table.
void TTallozForm::labelPriceColumns() {
    SqlDataSet* q = BrowseQuery();
    if (!q || !q->connection() ||
        !DatabaseObjectExists(QStringLiteral("ARSZORZO"), QStringLiteral("U"), *q->connection()))
        return;
    const QString net = browserText(this, "msgNetto", "nettó");
    const QString gross = browserText(this, "msgBrutto", "bruttó");
    // The levels in the order of the table, as the data module numbers them.
    QSqlQuery categories = q->connection()->exec(QStringLiteral("select * from Arszorzo order by ctid"));
    // In the first language the suffix is empty and the lookup finds NEV itself; in another
    // language it finds that language's name column, or falls back to NEV where the table has
    // none.
    const QString suffix = GetCurrentLanguageIndex() > 0 ? CurrentLanguageSuffix() : QString();
    // Two lists in the same row order: names, in the user's language, title the grid columns, and
    // baseNames, from NEV, label the fields.
    QStringList names, baseNames;
    while (categories.next()) {
        const QSqlRecord r = categories.record();
        const int local = r.indexOf(QStringLiteral("NEV") + suffix);
        baseNames << categories.value(QStringLiteral("NEV")).toString().trimmed();
        names << (local >= 0 ? categories.value(local) : categories.value(QStringLiteral("NEV")))
                     .toString()
                     .trimmed();
    }
    // Each price column is titled by its own level (NETTO2 by the second), whatever the order the
    // columns stand in.
    static const QRegularExpression priceField(QStringLiteral("^(NETTO|BRUTTO)([1-4])$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<GridColumn> columns = wwDBGrid1->columns();
    for (GridColumn& c : columns) {
        // NETTO2 gives level 2 and takes the second name with the net word after it. VNETTO2 does
        // not match, as the pattern is tied to the start, so the currency titles stay. A level
        // beyond the rows of the table keeps its old title.
        const QRegularExpressionMatch m = priceField.match(c.fieldName);
        const int level = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (level < 1 || level > names.size())
            continue;
        const bool isNet = m.captured(1).compare(QLatin1String("NETTO"), Qt::CaseInsensitive) == 0;
        c.title = names[level - 1] + QLatin1Char(' ') + (isNet ? net : gross);
    }
    wwDBGrid1->setColumns(columns);
    DataSet* ds = BrowseDataSet();
    for (int n = 1; n <= baseNames.size(); ++n) {
        if (Field* f = ds->findField(QStringLiteral("NETTO%1").arg(n)))
            f->displayLabel = baseNames[n - 1] + QLatin1Char(' ') + net;
        if (Field* f = ds->findField(QStringLiteral("BRUTTO%1").arg(n)))
            f->displayLabel = baseNames[n - 1] + QLatin1Char(' ') + gross;
    }
}

// Gives the price fields their decimals and currency. Called from PrepareBrowse for product lists,
// where a dataset is known to be attached, so it does not test for one.
void TTallozForm::setDisplayFormats() {
    DataSet* ds = BrowseDataSet();
    // The leading space belongs to the suffix, so with no currency name the price ends right after
    // its digits.
    const QString currency = BaseCurrencyName.isEmpty() ? QString() : QLatin1Char(' ') + BaseCurrencyName;
    for (int i = 1; i <= 4; ++i) {
        if (Field* f = ds->findField(QStringLiteral("NETTO%1").arg(i)))
            f->displayFormat = DecimalDisplayFormat(UnitPriceDecimals) + currency;
        // A gross price is a unit price too: both prices read alike, as in the product list.
        if (Field* f = ds->findField(QStringLiteral("BRUTTO%1").arg(i)))
            f->displayFormat = DecimalDisplayFormat(UnitPriceDecimals) + currency;
        Field* v = ds->findField(QStringLiteral("VNETTO%1").arg(i));
        // A text function already in place is kept, whether it came from an earlier opening or
        // from elsewhere.
        if (!v || v->onGetText)
            continue;
        // Foreign-currency prices with the decimals of the row's own currency.
        const QString codeField = QStringLiteral("VALUTAKOD%1").arg(i);
        // Holds the name of the currency field, not a pointer to it, and looks the field up at
        // each call. Fields can be rebuilt when a query reopens, and a kept pointer would then be
        // dangling. A null price shows as nothing, not as zero.
        v->onGetText = [codeField](const Field& field, const QVariant& value) {
            if (value.isNull())
                return QString();
            const Field* code = field.dataSet().findField(codeField);
            const int decimals = code && CurrencyPriceDecimals ? CurrencyPriceDecimals(code->asInteger()) : 2;
            return FormatFloat(DecimalDisplayFormat(decimals), value.toDouble());
        };
    }
}

// Orders the customer list by the column offered in the settings, "Nev" if none is set, by
// rewriting the query's ORDER BY and reopening it. If the setting names no usable column, the
// query stays untouched.
void TTallozForm::openCustomerSort() {
    SqlDataSet* q = BrowseQuery();
    if (!q)
        return;
    const QString wanted =
        ReadRegistryString(kSettings, QStringLiteral("Ügyfél oszlop felajánlás"), QStringLiteral("Nev"));
    // The setting names a column; only a column of the list enters the ORDER BY.
    const Field* f = q->findField(wanted);
    // The name goes into the SQL as text, so it must be a field of the list and a plain
    // identifier. A calculated field does not exist on the server and cannot be ordered by.
    if (!f || !IsPlainIdentifier(wanted) || f->isCalculated())
        return;
    // Taken before reopening: fields made from the result columns are rebuilt when the query
    // reopens, and the old ones are gone.
    const QString column = f->fieldName();
    const int last = lastLine(q->sql);
    const QString line = QStringLiteral("ORDER BY UGYFEL1.") + wanted;
    // Kept disabled while the query is closed and reopened; both ways out of the block below reach
    // the line that enables it again.
    wwDBGrid1->setEnabled(false);
    q->close();
    // The whole line is replaced, so the ORDER BY has to stand on a line of its own: "order by
    // ugyfel1.kod" becomes "ORDER BY UGYFEL1.Nev". Otherwise the clause is added at the end.
    if (last >= 0 && q->sql[last].toUpper().contains(QLatin1String("ORDER BY")))
        q->sql[last] = line;
    else
        q->sql.append(QStringLiteral("order by UGYFEL1.") + wanted);
    q->open();
    wwDBGrid1->setEnabled(true);
    wwDBGrid1->setSelectedField(wanted);
    // The name copied before closing, not read from the old field.
    PrimarySortField = column;
}

// Works in two passes told apart by the timer. The first detaches the grid, starts the timer and
// lets the filter run without its window; the second, if the timer runs out, brings the full list.
// OpenQuickFilter and FormClose stop the timer, so typing or closing cancels the second pass.
void TTallozForm::StartDelayedFilter() {
    DelayedFilter = kDelayedSets.contains(DataSetName()) &&
                    ReadCompanySettingBool(QStringLiteral("Kesleltetett szures"), QStringLiteral("0"));
    SqlDataSet* q = BrowseQuery();
    if (!DelayedFilter || !q)
        return;
    TGyorsSzuresForm& filter = GyorsSzuresForm();
    if (Timer1->isActive()) {
        // The second pass: nobody typed, the full list shows.
        Timer1->stop();
        q->close();
        // Puts back the SQL the filter set out from; when the filter kept none, the query reopens
        // with the text it has.
        if (!filter.BaseSql.isEmpty())
            q->sql = filter.BaseSql.split(QLatin1Char('\n'));
        wwDataSource1->setEnabled(true);
        q->open();
        return;
    }
    // The list opens empty and waits for the user to type; without typing it fills after a while.
    wwDataSource1->setEnabled(false);
    Timer1->start();
    filter.Browser = this;
    filter.FilterColumn = QStringLiteral("DEFAULT");
    filter.RunUnseen(QStringLiteral(">>#>>"));
}

// ---------------------------------------------------------------------------------------------
// Sorting

QString TTallozForm::qualified(const QString& fieldName) const {
    const QString name = DataSetName();
    const QString upper = fieldName.toUpper();
    if (name == QLatin1String("TallozAru")) {
        if (upper == QLatin1String("KOD") || upper == QLatin1String("CIKKSZAM") ||
            upper == QLatin1String("MEGNEVEZES"))
            return QStringLiteral("a3.") + fieldName;
        if (upper == QLatin1String("ARUKOD"))
            return QStringLiteral("a1.") + fieldName;
        return QStringLiteral("a2.") + fieldName;
    }
    if (name == QLatin1String("TallozUgyfel")) {
        if (upper == QLatin1String("ADOSZAM") || upper == QLatin1String("ORSZAG") ||
            upper == QLatin1String("EUADOSZAM") || upper == QLatin1String("TELEFON"))
            return QStringLiteral("ugyfel2.") + fieldName;
        return QStringLiteral("ugyfel1.") + fieldName;
    }
    if (name == QLatin1String("qryUgyfelSzurt"))
        return QStringLiteral("ugyfel1.") + fieldName;
    return fieldName;
}

// Rewrites the query's last line to the chosen sort columns and reopens it. It does nothing
// without an SQL dataset or a primary column, and does not reopen a query whose last line already
// names the columns.
void TTallozForm::sortByColumns() {
    SqlDataSet* q = BrowseQuery();
    if (!q || PrimarySortField.isEmpty())
        return;
    // Both names become part of the SQL text, so they are checked before the query is closed or
    // changed.
    RequirePlainIdentifier(PrimarySortField);
    if (!SecondarySortField.isEmpty())
        RequirePlainIdentifier(SecondarySortField);
    const int last = lastLine(q->sql);
    const QString lastText = last >= 0 ? q->sql[last] : QString();
    const bool hasOrder = lastText.toUpper().contains(QLatin1String("ORDER BY"));
    if (hasOrder && lastText.contains(QLatin1Char('.') + PrimarySortField, Qt::CaseInsensitive) &&
        (SecondarySortField.isEmpty() ||
         lastText.contains(QLatin1Char('.') + SecondarySortField, Qt::CaseInsensitive))) {
        OrderByText.clear();
        return;
    }
    // Quantities sort from the largest down, other columns upwards.
    auto part = [this](const QString& f) {
        QString s = qualified(f);
        if (f.compare(QLatin1String("MENNYISEG"), Qt::CaseInsensitive) == 0)
            s += QStringLiteral(" DESC");
        return s;
    };
    // In TallozAruSzolg the service flag comes first, so products and services stay in separate
    // groups whatever column is chosen. In TallozAru, Megnevezes with Arukod as second column
    // gives "a3.Megnevezes, a1.Arukod".
    QString expression = DataSetName() == QLatin1String("TallozAruSzolg")
                             ? QStringLiteral("a2.szolgaltatas, ") + part(PrimarySortField)
                             : part(PrimarySortField);
    if (!SecondarySortField.isEmpty()) {
        const QString second = part(SecondarySortField);
        if (!expression.contains(second))
            expression += QStringLiteral(", ") + second;
    }
    q->close();
    // Removes the whole line, so here too the ORDER BY must stand alone on the last line that is
    // not blank.
    if (hasOrder)
        q->sql.removeAt(last);
    q->sql.append(QStringLiteral("order by ") + expression);
    q->open();
    wwDBGrid1->setSelectedField(PrimarySortField);
    OrderByText = expression;
    // A warehouse list is also sorted in the dataset itself; FormClose takes that sort off again,
    // as the dataset is used after the browser closes.
    if (IsWarehouseDataSet())
        q->setSort(PrimarySortField + QStringLiteral(" ASC"));
}

// Sorts the list and, for a typed character, opens the search for it. A null character comes from
// the sort menu or from opening. A typed one first makes the selected column the primary sort
// column, so the search runs on the column the list is ordered by.
void TTallozForm::SortList(QChar typed) {
    if (BrowseQuery() && !typed.isNull()) {
        const QString current = wwDBGrid1->selectedField();
        if (!current.isEmpty() && current.compare(PrimarySortField, Qt::CaseInsensitive) != 0) {
            PrimarySortField = current;
            sortByColumns();
        }
    }
    sortByColumns();
    markSortColumns();
    // Lists with the delayed filter are narrowed on the server, so the quick search in the loaded
    // rows below is not reached for them.
    if (DelayedFilter) {
        OpenQuickFilter(typed.isNull() ? QString() : QString(typed));
        return;
    }
    if (typed.isNull() || !TGyorskeresesForm::IsQuickSearchChar(typed))
        return;
    TGyorskeresesForm& search = GyorskeresesForm();
    search.Bind(wwDataSource1, wwDBGrid1->selectedField(), QString(typed));
    search.move(pos() + QPoint(30, 50));
    modalRunner().runModal(search);
}

// Opens the quick filter window over the list with the text given. The timer is stopped first,
// otherwise it could reload the full list while the user is typing.
void TTallozForm::OpenQuickFilter(const QString& text) {
    Timer1->stop();
    TGyorsSzuresForm& filter = GyorsSzuresForm();
    filter.Browser = this;
    // The selected column counts only while the data source is enabled. During the delayed
    // filter's wait the grid is detached, so "DEFAULT" is used.
    filter.FilterColumn = wwDataSource1->enabled() && !wwDBGrid1->selectedField().isEmpty()
                              ? wwDBGrid1->selectedField()
                              : QStringLiteral("DEFAULT");
    filter.SText->setText(text);
    filter.SText->setCursorPosition(std::min(1, int(text.size())));
    filter.move(pos() + QPoint(30, 50));
    modalRunner().runModal(filter);
    // Put back after the window closes, so this column does not carry over to the next use of the
    // filter.
    filter.FilterColumn = QStringLiteral("DEFAULT");
}

// Marks the sort columns in the header. Old marks are cleared first, or a column given up as sort
// column would keep its arrow.
void TTallozForm::markSortColumns() {
    DataSetTableModel* model = wwDBGrid1->gridModel();
    model->clearHeaderMarks();
    if (!SecondarySortField.isEmpty())
        model->setHeaderMark(SecondarySortField, style()->standardIcon(QStyle::SP_ArrowRight));
    if (!PrimarySortField.isEmpty())
        model->setHeaderMark(PrimarySortField, style()->standardIcon(QStyle::SP_ArrowDown));
}

void TTallozForm::wwDBGrid1TitleButtonClick(const QString& fieldName) {
    const DataSet* ds = BrowseDataSet();
    const Field* f = ds ? ds->findField(fieldName) : nullptr;
    // A calculated field has no column on the server, so no sort menu opens for it.
    if (!f || f->isCalculated())
        return;
    // The menu's actions work on the selected column, so it must be selected before the menu
    // opens.
    wwDBGrid1->setSelectedField(fieldName);
    const bool primary = fieldName.compare(PrimarySortField, Qt::CaseInsensitive) == 0;
    const bool secondary = fieldName.compare(SecondarySortField, Qt::CaseInsensitive) == 0;
    Elsodleges->setChecked(primary);
    Masodlagos->setChecked(secondary);
    // A column that already has one role cannot be given the other, which keeps the primary and
    // secondary columns different.
    Elsodleges->setEnabled(!secondary);
    Masodlagos->setEnabled(!primary);
    RendezettsegPopup->popup(QCursor::pos());
}

// The sort menu makes the selected column the primary or the secondary sort field.
void TTallozForm::chooseSortField(QAction* item, QString& sortField) {
    const QString field = wwDBGrid1->selectedField();
    // Clicking a checkable item toggles it, so choosing the current sort column again would take
    // its mark off; this puts it back.
    item->setChecked(true);
    if (field.isEmpty() || field.compare(sortField, Qt::CaseInsensitive) == 0)
        return;
    // A reference to the form's own member, so the new column is in place before SortList reads
    // it.
    sortField = field;
    SortList(QChar());
}

void TTallozForm::ElsodlegesClick() {
    chooseSortField(Elsodleges, PrimarySortField);
}

void TTallozForm::MasodlagosClick() {
    chooseSortField(Masodlagos, SecondarySortField);
}

// ---------------------------------------------------------------------------------------------
// Keys, choosing and closing

bool TTallozForm::gridKeyPress(QKeyEvent* event) {
    // Left to the grid, which does its own copying.
    if (event->matches(QKeySequence::Copy))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RendbenBtnClick();
        return true;
    case Qt::Key_Escape:
        MegsemBtnClick();
        return true;
    case Qt::Key_F1:
        ShowHelpPage(HelpPage);
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Keys without a printable character, such as the arrows, and combinations with Ctrl or Alt
    // are not search text; the caller handles them.
    if (text.isEmpty() || !text[0].isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    SortList(text[0]);
    return true;
}

// Keys that reach the window and not the grid are treated the same way, so typing starts a search
// wherever the focus is.
void TTallozForm::keyPressEvent(QKeyEvent* event) {
    if (!gridKeyPress(event))
        QDialog::keyPressEvent(event);
}

void TTallozForm::wwDBGrid1DblClick() {
    const DataSet* ds = BrowseDataSet();
    // A double click on an empty or closed list must not count as a choice, since there would be
    // no row to take.
    if (ds && ds->isActive() && ds->recNo() > 0)
        RendbenBtnClick();
}

void TTallozForm::RendbenBtnClick() {
    // Set before closing, as Run returns it once the modal loop ends.
    Tag = 1;
    done(QDialog::Accepted);
}

void TTallozForm::MegsemBtnClick() {
    Tag = 0;
    done(QDialog::Rejected);
}

// The buttons, and QDialog's own handling of Escape and of the frame's close button, all end here.
// The flag keeps FormClose to one run for each opening, and it runs while the window is still
// shown and its grid still has its columns.
void TTallozForm::done(int result) {
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    QDialog::done(result);
}

// Stores what the next opening needs and leaves the dataset and this window ready for other users.
// The sort columns have to be written before they are cleared at the end.
void TTallozForm::FormClose() {
    if (RestoreDecimalPlaces)
        RestoreDecimalPlaces(*this);
    Timer1->stop();
    PreferredColumn = 0;
    if (!IsWarehouseDataSet() && !BrowseKey.isEmpty())
        AblakParamRoutines().PutLayout(BrowseKey, this, wwDBGrid1);
    if (IsWarehouseDataSet()) {
        if (SqlDataSet* q = BrowseQuery(); q && q->isActive()) {
            // Read before the query may be closed, so the chosen warehouse can be found again
            // after the reopening and the change of sort.
            const QVariant kod =
                q->findField(QStringLiteral("KOD")) ? q->fieldValue(QStringLiteral("KOD")) : QVariant();
            if (DataSetName() == QLatin1String("RaktarT")) {
                q->close();
                q->sql = QStringList{QStringLiteral("SELECT * FROM RAKTAR"),
                                     QStringLiteral("ORDER BY AKTIV, KOD")};
                q->open();
            }
            q->setSort(QString());
            if (kod.isValid())
                q->locate(QStringLiteral("KOD"), {kod});
        }
    }
    // The sort columns are remembered per dataset by their field components.
    if (const DataSet* ds = BrowseDataSet()) {
        // Stores the component's name, not the field's, because storedSortField compares with
        // that.
        if (const Field* p = ds->findField(PrimarySortField))
            WriteRegistryString(sortMemoryKey(), QStringLiteral("RendezettségElsődleges"), p->objectName());
        if (const Field* s = ds->findField(SecondarySortField))
            WriteRegistryString(sortMemoryKey(), QStringLiteral("RendezettségMásodlagos"), s->objectName());
    }
    // Left filled, they would carry over to the next dataset, where the column may not exist.
    PrimarySortField.clear();
    SecondarySortField.clear();
}

// Puts the SQL kept in SavedBrowseSql back into the query and leaves the query closed, so the
// caller has to open it. Nothing happens when none was kept. The kept text is cleared afterwards,
// so a second call does nothing.
void TTallozForm::RestoreBrowseSql() {
    if (SavedBrowseSql.isEmpty())
        return;
    if (SqlDataSet* q = BrowseQuery()) {
        q->close();
        q->sql = SavedBrowseSql.split(QLatin1Char('\n'));
    }
    SavedBrowseSql.clear();
    // Otherwise a later delayed filter could take this list's old SQL for its starting text.
    GyorsSzuresForm().BaseSql.clear();
}

// Tells whether at least one product has kesztermek set to 1. It runs on the data module's scratch
// query and replaces its SQL, so a caller must not be in the middle of reading from that query.
bool TTallozForm::HasFinishedProducts() {
    DbQuery& q = DataModule().ScratchQuery();
    q.setSql(QStringLiteral("select count(*) as c from aru2 where kesztermek=1"));
    q.open();
    const bool any = q.value(QStringLiteral("c")).toInt() > 0;
    q.close();
    return any;
}

TTallozForm& TallozForm() {
    return SharedWindow<TTallozForm>();
}

} // namespace cv
