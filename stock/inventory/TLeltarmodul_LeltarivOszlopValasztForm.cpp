// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"

#include "printing/schemes/PrinterSchemes.h"
#include "printing/schemes/TPrinterSemaDialogForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Bits of the four prints, in InventoryPrintKind's order.
constexpr unsigned kSheet = 1, kCountDiff = 2, kSum = 4, kSumDiff = 8, kAll = 15;

// One row of the column table behind the dialog. The key names the column in the registry and in
// CountSheetPrintOptions::columns; offered and ticked are sets of print bits. The caption is a
// pointer, so its text is fetched when the list is filled, not when the table is built. Prepare(),
// storedTicks() and StoredOptions() test these rows instead of naming columns themselves.
struct Choice {
    const char* key;
    const MessageConstant* caption;
    unsigned offered;
    unsigned ticked; // ticked by default
};
// The order here is the order of the rows in the list and of the columns handed to the print. The
// count sheet, for example, is offered eight of these rows, seven without serial numbers, and by
// default ticks ARUKOD, CIKKSZAM, MEGNEVEZES, MENNYISEGRAKTAR and MENNYISEGTALALT. A tick bit
// without the matching offered bit has no effect.
const Choice kChoices[] = {
    {"ARUKOD", &Msg::rvTermekkod, kAll, kAll},
    {"CIKKSZAM", &Msg::rvCikkszam, kAll, kSheet | kSum},
    {"GYARISZAM", &Msg::rvGyariszam, kAll, kSum | kSumDiff},
    {"MEGNEVEZES", &Msg::rvMegnevezes, kAll, kAll},
    {"EGYSEGAR", &Msg::rvEgysegAr, kAll, 0},
    {"MENNYISEGRAKTAR", &Msg::rvRaktariMenny, kAll, kAll},
    {"MENNYISEGTALALT", &Msg::rvFelleltMenny, kAll, kSheet | kSum},
    {"KESZLETERTEK", &Msg::rvKeszletertek, kSum, kSum},
    {"MENNYISEGKULONBSEG", &Msg::rvKulombseg, kCountDiff | kSumDiff, kCountDiff | kSumDiff},
    {"MEGJEGYZES", &Msg::rvMegjegyzes, kAll, 0},
    {"NETTOKULONBSEG", &Msg::rvNettoKulonbseg, kCountDiff, kCountDiff},
    {"KULNETTOERTEK", &Msg::rvKulonbErtekNetto, kSumDiff, 0},
    {"KULKESZLETERTEK", &Msg::rvKulonbErtekKeszletErt, kSumDiff, 0}};

// The enumerator's position becomes its bit: CountSheet gives 1 << 0 = 1 and SummaryDifferences 1
// << 3 = 8. Reordering InventoryPrintKind without changing the constants above would give the
// prints each other's columns.
unsigned bitOf(InventoryPrintKind kind) {
    return 1u << unsigned(kind);
}

bool isDifferences(InventoryPrintKind kind) {
    return kind == InventoryPrintKind::CountDifferences || kind == InventoryPrintKind::SummaryDifferences;
}

bool isSummary(InventoryPrintKind kind) {
    return kind == InventoryPrintKind::Summary || kind == InventoryPrintKind::SummaryDifferences;
}

// Registry path under which a print keeps its settings, with the subkeys "Oszlopok" for the
// columns and "Beállítások" for the rest. The paths are stored data: changing one makes the
// settings already saved under it unreachable. The last kind leaves the switch and is answered by
// the final return, so the function has a result on each path.
QString base(InventoryPrintKind kind) {
    switch (kind) {
    case InventoryPrintKind::CountSheet:
        return QStringLiteral("Beállítások\\Nyomtatás\\Leltárív");
    case InventoryPrintKind::CountDifferences:
        return QStringLiteral("Beállítások\\Nyomtatás\\LeltárKülönbség");
    case InventoryPrintKind::Summary:
        return QStringLiteral("Beállítások\\Nyomtatás\\Leltárösszesítőív");
    case InventoryPrintKind::SummaryDifferences:
        break;
    }
    return QStringLiteral("Beállítások\\Nyomtatás\\LeltárÖsszesítettKülönbség");
}

// Kind under which the print's printer scheme is listed and stored. The box is filled and the
// choice written with the same value, so a scheme chosen for one print does not change that of
// another.
QString schemeKind(InventoryPrintKind kind) {
    switch (kind) {
    case InventoryPrintKind::CountSheet:
        return SchemeKind::LeltarivNyomtatas;
    case InventoryPrintKind::CountDifferences:
        return SchemeKind::LeltarKulonbsegNyomtatas;
    case InventoryPrintKind::Summary:
        return SchemeKind::LeltarOsszesitoNyomtatas;
    case InventoryPrintKind::SummaryDifferences:
        break;
    }
    return SchemeKind::LeltarOsszesitoKulonbsegNyomtatas;
}

// The text a column is offered by: on the summary the book quantity is the recorded quantity.
QString captionOf(const Choice& c, InventoryPrintKind kind) {
    // Only the plain summary takes the other caption; the summary of differences keeps the one
    // from the table. The text is borrowed from the print form's translations, with the Hungarian
    // wording when that has none.
    if (kind == InventoryPrintKind::Summary && QLatin1String(c.key) == QLatin1String("MENNYISEGRAKTAR")) {
        const QString own =
            GetFormText(QStringLiteral("Leltarmodul_OINyomtatasForm"), QStringLiteral("msgRogzitettMenny"));
        return own.isEmpty() ? QStringLiteral("Rögzített menny.") : own;
    }
    return c.caption->text();
}

// The ticks as stored, the defaults where nothing is.
QHash<QString, bool> storedTicks(InventoryPrintKind kind, bool serials) {
    QHash<QString, bool> ticks;
    const QString columns = base(kind) + QStringLiteral("\\Oszlopok");
    for (const Choice& c : kChoices) {
        const QString key = QString::fromLatin1(c.key);
        // A column left out here gets no entry in the hash at all, which is different from an
        // entry of false. Prepare() uses that to decide which rows exist, while StoredOptions()
        // reads a missing entry as not ticked.
        if (!(c.offered & bitOf(kind)) || (!serials && key == QLatin1String("GYARISZAM")))
            continue;
        // The default comes first and a stored value replaces it. EGYSEGAR starts as false because
        // its ticked set is 0; a stored "1" turns it on. Any other stored text that is not empty
        // turns a column off.
        bool on = (c.ticked & bitOf(kind)) != 0;
        const QString stored =
            ReadRegistryString(columns + QLatin1Char('\\') + key, QStringLiteral("Látható"), QString());
        if (!stored.isEmpty())
            on = stored == QLatin1String("1");
        ticks.insert(key, on);
    }
    return ticks;
}

} // namespace

// Builds the controls for one kind of print, which stays fixed for the life of the dialog. The
// column list, the schemes and the stored settings are filled by Prepare(), so that has to be
// called before the dialog is shown.
TLeltarmodul_LeltarivOszlopValasztForm::TLeltarmodul_LeltarivOszlopValasztForm(QWidget* parent,
                                                                               InventoryPrintKind kind)
    : QDialog(parent)
    , m_kind(kind) {
    const bool differences = isDifferences(kind);
    // The object name differs for each of the four kinds, for example
    // "Leltarmodul_LeltarivOszlopValasztForm" for the count sheet and
    // "Leltarmodul_oiLeltarKulonbsegOszlopValasztForm" for the summary of differences.
    const QString name = isSummary(kind) ? QStringLiteral("Leltarmodul_oi") : QStringLiteral("Leltarmodul_");
    setObjectName(name + (differences ? QStringLiteral("LeltarKulonbsegOszlopValasztForm")
                                      : QStringLiteral("LeltarivOszlopValasztForm")));
    setWindowTitle(QStringLiteral("Nyomtatás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QHBoxLayout(this);
    auto* columns = new QGroupBox(QStringLiteral("Nyomtatandó oszlopok"), this);
    columns->setObjectName(QStringLiteral("gbOszlopok"));
    DeclareTextKind(columns, TextKind::Caption);
    auto* columnsLayout = new QVBoxLayout(columns);
    lbOszlopok = new QListWidget(columns);
    lbOszlopok->setObjectName(QStringLiteral("lbOszlopok"));
    columnsLayout->addWidget(lbOszlopok);
    layout->addWidget(columns);
    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    cbSorvonal = StockCheckBox(this, "cbSorvonal", QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    right->addWidget(cbSorvonal);
    auto* copies = new QHBoxLayout;
    copies->addWidget(StockLabel(this, "lblPeldany", QStringLiteral("Nyomtatási példányszám:")));
    edPeldany = new QLineEdit(this);
    edPeldany->setObjectName(QStringLiteral("edPeldany"));
    edPeldany->setMaxLength(2);
    // The validator still lets the field be left empty while typing, so GetCopies() has to cope
    // with text that is no valid number.
    edPeldany->setValidator(new QIntValidator(1, 99, edPeldany));
    edPeldany->setMaximumWidth(40);
    copies->addWidget(edPeldany);
    copies->addStretch();
    right->addLayout(copies);
    auto* scheme = new QHBoxLayout;
    scheme->addWidget(StockLabel(this, "lblSema", QStringLiteral("Séma:")));
    cbSema = new QComboBox(this);
    cbSema->setObjectName(QStringLiteral("cbSema"));
    scheme->addWidget(cbSema, 1);
    btnSemak = new QToolButton(this);
    btnSemak->setObjectName(QStringLiteral("btnSemak"));
    btnSemak->setText(QStringLiteral("..."));
    scheme->addWidget(btnSemak);
    // The schemes edited in their window; the box is filled again with this print's own kind chosen.
    connect(btnSemak, &QToolButton::clicked, this, [this] {
        ShowPrinterSchemeDialog();
        FillPrinterSchemeCombo(build::ProgramIdentifier(), cbSema, schemeKind(m_kind),
                               {TLapmeretOption::lmA4}, false);
    });
    right->addLayout(scheme);
    auto* orientation = new QGroupBox(QStringLiteral("Írásirány"), this);
    orientation->setObjectName(QStringLiteral("gbIrasirany"));
    DeclareTextKind(orientation, TextKind::Caption);
    auto* orientationLayout = new QHBoxLayout(orientation);
    rbAllo = new QRadioButton(QStringLiteral("Álló"), orientation);
    rbAllo->setObjectName(QStringLiteral("rbAllo"));
    DeclareTextKind(rbAllo, TextKind::Caption);
    rbFekvo = new QRadioButton(QStringLiteral("Fekvő"), orientation);
    rbFekvo->setObjectName(QStringLiteral("rbFekvo"));
    DeclareTextKind(rbFekvo, TextKind::Caption);
    orientationLayout->addWidget(rbAllo);
    orientationLayout->addWidget(rbFekvo);
    right->addWidget(orientation);
    cbKeziLeltar = StockCheckBox(this, "cbKeziLeltar", QStringLiteral("Nyomtatás kézi leltározáshoz"));
    cbHiany = StockCheckBox(this, "cbHiany", QStringLiteral("Hiány"));
    cbTobblet = StockCheckBox(this, "cbTobblet", QStringLiteral("Többlet"));
    // Kind() can answer both, shortages or surpluses but has no value for neither, so the pair
    // starts with both ticked.
    cbHiany->setChecked(true);
    cbTobblet->setChecked(true);
    KeepOneTicked({cbHiany, cbTobblet});
    right->addWidget(cbKeziLeltar);
    right->addWidget(cbHiany);
    right->addWidget(cbTobblet);
    cbKeziLeltar->setVisible(kind == InventoryPrintKind::CountSheet);
    cbHiany->setVisible(differences);
    cbTobblet->setVisible(differences);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    right->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKExecute(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(lbOszlopok, &QListWidget::itemChanged, this, [this] { updateEnabling(); });
}

bool TLeltarmodul_LeltarivOszlopValasztForm::IsLandscape() const {
    return rbFekvo->isChecked();
}

// Empty text falls back to 1 and a typed 0 is raised to 1, so the result is at least one copy.
int TLeltarmodul_LeltarivOszlopValasztForm::GetCopies() const {
    const int n = TypedWholeNumber(edPeldany->text(), 1);
    return n >= 1 ? n : 1;
}

void TLeltarmodul_LeltarivOszlopValasztForm::Prepare() {
    const bool serials = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    const QHash<QString, bool> ticks = storedTicks(m_kind, serials);
    // Inserting an item and setting its check state would emit itemChanged and run
    // updateEnabling() on a half-filled list. The signals stay blocked until the list and m_keys
    // match, and updateEnabling() is called once at the end.
    lbOszlopok->blockSignals(true);
    lbOszlopok->clear();
    m_keys.clear();
    for (const Choice& c : kChoices) {
        const QString key = QString::fromLatin1(c.key);
        if (!ticks.contains(key))
            continue;
        auto* item = new QListWidgetItem(captionOf(c, m_kind), lbOszlopok);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticks.value(key) ? Qt::Checked : Qt::Unchecked);
        // Row i of the list belongs to m_keys[i]. updateEnabling(), Options() and OKExecute() all
        // rely on this, so the two must be filled together and the rows must not be sorted or
        // moved.
        m_keys << key;
    }
    lbOszlopok->blockSignals(false);
    const CountSheetPrintOptions o = StoredOptions(m_kind);
    cbSorvonal->setChecked(o.dotLine);
    edPeldany->setText(QString::number(o.copies));
    // Both buttons are set because Qt does not let the checked button of an exclusive group be
    // unchecked directly. Going from landscape to portrait, the first call changes nothing and the
    // second one moves the mark.
    rbFekvo->setChecked(o.landscape);
    rbAllo->setChecked(!o.landscape);
    FillPrinterSchemeCombo(build::ProgramIdentifier(), cbSema, schemeKind(m_kind), {TLapmeretOption::lmA4},
                           false);
    // One right covers choosing a scheme and ticking columns, another opens the scheme window.
    // Without the first right the list still shows the stored ticks, and these are what gets
    // printed.
    const bool userSettings = StockHasRight(QStringLiteral("BEALLITAS_FELHASZNALOI"));
    cbSema->setEnabled(userSettings);
    btnSemak->setEnabled(StockHasRight(QStringLiteral("BEALLITAS_GEPFUGGO")));
    lbOszlopok->setEnabled(userSettings);
    // This reads SheetClosed, so the caller has to set that before Prepare(); a later change would
    // show only after the next tick in the list.
    updateEnabling();
}

void TLeltarmodul_LeltarivOszlopValasztForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    btnOK->setFocus();
}

void TLeltarmodul_LeltarivOszlopValasztForm::updateEnabling() {
    // A column that is not offered has no index in m_keys and counts as not ticked.
    const auto ticked = [this](const char* key) {
        const int i = int(m_keys.indexOf(QString::fromLatin1(key)));
        return i >= 0 && lbOszlopok->item(i)->checkState() == Qt::Checked;
    };
    // Choosing between shortages and surpluses needs the difference column. Printing for a count
    // by hand needs the found quantity column and a sheet that is not closed. The plain summary
    // has neither choice, so nothing changes for it.
    if (differences()) {
        const bool on = ticked("MENNYISEGKULONBSEG");
        cbHiany->setEnabled(on);
        cbTobblet->setEnabled(on);
    } else if (m_kind == InventoryPrintKind::CountSheet) {
        const bool on = ticked("MENNYISEGTALALT") && !SheetClosed;
        cbKeziLeltar->setEnabled(on);
        cbKeziLeltar->setChecked(on);
    }
}

// Reads the controls as they stand now, whereas StoredOptions() reads what was last saved. The
// columns come out in list order.
CountSheetPrintOptions TLeltarmodul_LeltarivOszlopValasztForm::Options() const {
    CountSheetPrintOptions o;
    o.dotLine = cbSorvonal->isChecked();
    // The enabled state is tested along with the tick, so a box that is greyed out cannot switch
    // the print to the form for counting by hand.
    o.manualCount =
        m_kind == InventoryPrintKind::CountSheet && cbKeziLeltar->isEnabled() && cbKeziLeltar->isChecked();
    o.landscape = IsLandscape();
    o.copies = GetCopies();
    o.serialNumbers = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    for (int i = 0; i < m_keys.size(); ++i)
        if (lbOszlopok->item(i)->checkState() == Qt::Checked)
            o.columns << m_keys[i];
    return o;
}

// With both boxes ticked the print takes both directions; otherwise cbHiany alone decides. The
// answer has a meaning only for the two difference prints, where the boxes are visible.
TLeltarmodul_NyomtatasForm::Differences TLeltarmodul_LeltarivOszlopValasztForm::Kind() const {
    if (cbHiany->isChecked() && cbTobblet->isChecked())
        return TLeltarmodul_NyomtatasForm::Differences::Both;
    return cbHiany->isChecked() ? TLeltarmodul_NyomtatasForm::Differences::Shortages
                                : TLeltarmodul_NyomtatasForm::Differences::Surpluses;
}

// Saves the choices for this kind of print, warns if the columns are too wide and then accepts.
// The settings are written before the width check, so they are kept whatever that check finds.
void TLeltarmodul_LeltarivOszlopValasztForm::OKExecute() {
    const QString columns = base(m_kind) + QStringLiteral("\\Oszlopok");
    // The version is a value of the "Oszlopok" key itself, so removing the subkeys below does not
    // touch it.
    WriteRegistryString(columns, QStringLiteral("Verzió"), QStringLiteral("1"));
    // The column keys are written again as a whole: keys of columns no longer offered disappear.
    for (const QString& old : Registry::subkeyNames(Hive::CurrentUser, RegistrySettingsPath(columns)))
        Registry::removeKey(Hive::CurrentUser, RegistrySettingsPath(columns + QLatin1Char('\\') + old));
    // An unticked column is written too, as "0". Without that entry storedTicks() would fall back
    // to the default, and a column such as ARUKOD, which the user had switched off, would be
    // ticked again the next time.
    for (int i = 0; i < m_keys.size(); ++i) {
        const QString key = columns + QLatin1Char('\\') + m_keys[i];
        WriteRegistryString(key, QStringLiteral("Index"), QString::number(i));
        WriteRegistryString(key, QStringLiteral("Látható"),
                            lbOszlopok->item(i)->checkState() == Qt::Checked ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
        WriteRegistryString(key, QStringLiteral("Címke"), lbOszlopok->item(i)->text());
    }
    const QString settings = base(m_kind) + QStringLiteral("\\Beállítások");
    WriteRegistryString(settings, QStringLiteral("Sortagoló vonal"), BoolToFlagText(cbSorvonal->isChecked()));
    WriteRegistryString(settings, QStringLiteral("Példány"), QString::number(GetCopies()));
    // The orientation is stored the other way round from the option: "1" means portrait, so
    // landscape is written as the negated flag and StoredOptions() turns it back.
    WriteRegistryString(settings, QStringLiteral("Álló"), BoolToFlagText(!IsLandscape()));
    // An empty box, for instance when no scheme could be listed, leaves the stored scheme as it
    // was.
    if (!cbSema->currentText().isEmpty())
        WriteDocumentPrinterScheme(build::ProgramIdentifier(), schemeKind(m_kind), cbSema->currentText());
    // The difference and summary prints warn before the preview when the chosen columns will run past
    // the right edge; the print goes on.
    if (m_kind != InventoryPrintKind::CountSheet) {
        const CountSheetPrintOptions o = Options();
        // The count sheet is excluded above and the summaries go to the other form, so only the
        // count differences reach the second call, which is why its first argument is a fixed
        // true.
        const bool fits = isSummary(m_kind) ? TLeltarmodul_OINyomtatasForm::ColumnsFit(differences(), o)
                                            : TLeltarmodul_NyomtatasForm::ColumnsFit(true, o);
        if (!fits)
            ShowWarning(Msg::MSG_LAPSZELESSEG_OSZLOPNEMFERKI);
    }
    done(mrOk);
}

bool TLeltarmodul_LeltarivOszlopValasztForm::differences() const {
    return isDifferences(m_kind);
}

// Shorthand for the two prints of a single count sheet; the summaries are reached through the
// overload that takes the kind.
CountSheetPrintOptions TLeltarmodul_LeltarivOszlopValasztForm::StoredOptions(bool differences) {
    return StoredOptions(differences ? InventoryPrintKind::CountDifferences : InventoryPrintKind::CountSheet);
}

// Rebuilds the options from the registry without a dialog. Missing values give no dividing line,
// one copy, portrait and the default columns. manualCount is not stored, so it keeps the value a
// new CountSheetPrintOptions has.
CountSheetPrintOptions TLeltarmodul_LeltarivOszlopValasztForm::StoredOptions(InventoryPrintKind kind) {
    CountSheetPrintOptions o;
    const QString settings = base(kind) + QStringLiteral("\\Beállítások");
    o.dotLine = ReadRegistryString(settings, QStringLiteral("Sortagoló vonal"), QStringLiteral("0")) ==
                QLatin1String("1");
    // Text that is not a number converts to 0, and the lower limit makes that, like a negative
    // number, one copy.
    o.copies =
        std::max(1, ReadRegistryString(settings, QStringLiteral("Példány"), QStringLiteral("1")).toInt());
    o.landscape =
        ReadRegistryString(settings, QStringLiteral("Álló"), QStringLiteral("1")) != QLatin1String("1");
    o.serialNumbers = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    // The hash has no order of its own, so the loop goes through kChoices to give the columns in
    // the same order as Options() does.
    const QHash<QString, bool> ticks = storedTicks(kind, o.serialNumbers);
    for (const Choice& c : kChoices)
        if (ticks.value(QString::fromLatin1(c.key)))
            o.columns << QString::fromLatin1(c.key);
    return o;
}

} // namespace cv
