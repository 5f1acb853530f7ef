// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/list/TUgyfelListaNyomtForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/list/ListExports.h"
#include "printing/list/ListPrintEvents.h"
#include "printing/list/ListReport.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lets the user pick and edit a saved list layout, then sends the list to preview, printer, Excel,
// a file or PDF. Prepare must come first: it keeps the request, opens the layout file and loads
// the last used layout into m_settings, m_chosen and m_available. The column lists and totals on
// screen are redrawn from those members after a change, while the other controls are read back
// only by CurrentSettings. Nothing reaches the layout file until the save or delete button is
// used. NyomtatClick turns the current state into an export or a report and notes the layout name
// in the registry for the next opening.
const char* const kWindow = "UgyfelListaNyomtForm";

// The Hungarian text is the fallback when GetFormText has nothing for the key, so a caption is not
// left blank by a missing translation.
QString formText(const char* key, const char* hungarian) {
    const QString t = GetFormText(QString::fromLatin1(kWindow), QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(hungarian) : t;
}

// Returns the widget it was given, so that a label or button can be created, named and placed in a
// single addWidget call.
template <class W> W* named(W* w, const char* name, TextKind kind = TextKind::Caption) {
    w->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(w, kind);
    return w;
}

// The range also limits values set from code: a layout with a paper width of 20 mm shows as 26 in
// SzelessegSpin, because QSpinBox brings setValue to the nearest limit.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    return s;
}

QString registryPath(const QString& key) {
    return build::RegistryRoot() + QLatin1Char('\\') + key;
}

} // namespace

// Builds the controls and their connections only. The combo entries, grid headers and layout
// values are filled by Prepare, so a freshly constructed window has nothing to print yet.
TUgyfelListaNyomtForm::TUgyfelListaNyomtForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1(kWindow));
    setWindowTitle(QStringLiteral("Lista nyomtatása"));
    auto* root = new QVBoxLayout(this);

    auto* layouts = named(new QGroupBox(QStringLiteral("Sémák:"), this), "SemakGroup");
    auto* lg = new QGridLayout(layouts);
    SemaCombo = new QComboBox(layouts);
    SemaCombo->setObjectName(QStringLiteral("SemaCombo"));
    btnSemaMentes = named(new QPushButton(QStringLiteral("Séma &mentése"), layouts), "btnSemaMentes");
    btnUjSema = named(new QPushButton(QStringLiteral("Új sém&a"), layouts), "btnUjSema");
    btnSemaAtnevezese =
        named(new QPushButton(QStringLiteral("Séma átn&evezése"), layouts), "btnSemaAtnevezese");
    btnSemaTorlese = named(new QPushButton(QStringLiteral("Séma tö&rlése"), layouts), "btnSemaTorlese");
    lg->addWidget(SemaCombo, 0, 0, 1, 4);
    lg->addWidget(btnSemaMentes, 1, 0);
    lg->addWidget(btnUjSema, 1, 1);
    lg->addWidget(btnSemaAtnevezese, 1, 2);
    lg->addWidget(btnSemaTorlese, 1, 3);
    root->addWidget(layouts);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* settings = new QWidget(PageControl1);
    settings->setObjectName(QStringLiteral("TabBeallit"));
    auto* sg = new QGridLayout(settings);
    int row = 0;
    sg->addWidget(named(new QLabel(QStringLiteral("Lista neve"), settings), "ListaNeveLabel"), row, 0);
    ListaNeveEdit = new QLineEdit(settings);
    ListaNeveEdit->setObjectName(QStringLiteral("ListaNeveEdit"));
    ListaNeveEdit->setMaxLength(40);
    // The label before it uses the same row number and the field's row++ moves on afterwards, so
    // label and field share a grid row. The orientation and paper boxes below do the same to stand
    // side by side.
    sg->addWidget(ListaNeveEdit, row++, 1, 1, 3);
    sg->addWidget(named(new QLabel(QStringLiteral("Nyomtatás helye"), settings), "NyomtHelyeLabel"), row, 0);
    NyomtHelyeCombo = new QComboBox(settings);
    NyomtHelyeCombo->setObjectName(QStringLiteral("NyomtHelyeCombo"));
    sg->addWidget(NyomtHelyeCombo, row++, 1, 1, 3);
    sg->addWidget(named(new QLabel(QStringLiteral("Nyomtató"), settings), "NyomtatoLabel"), row, 0);
    NyomtatoCombo = new QComboBox(settings);
    NyomtatoCombo->setObjectName(QStringLiteral("NyomtatoCombo"));
    sg->addWidget(NyomtatoCombo, row++, 1, 1, 3);
    sg->addWidget(named(new QLabel(QStringLiteral("Példányszám"), settings), "PeldanyszamLabel"), row, 0);
    PeldanyszamSpin = spin(settings, "PeldanyszamSpin", 1, 999);
    sg->addWidget(PeldanyszamSpin, row++, 1);
    auto* orientation = named(new QGroupBox(QStringLiteral("Írásirány"), settings), "IrasiranyGroup");
    auto* og = new QHBoxLayout(orientation);
    AlloRadio = named(new QRadioButton(QStringLiteral("Álló"), orientation), "AlloRadio");
    FekvoRadio = named(new QRadioButton(QStringLiteral("Fekvő"), orientation), "FekvoRadio");
    og->addWidget(AlloRadio);
    og->addWidget(FekvoRadio);
    sg->addWidget(orientation, row, 0, 1, 2);
    auto* paper = named(new QGroupBox(QStringLiteral("Papír méret (mm)"), settings), "PapirGroup");
    auto* pg = new QGridLayout(paper);
    pg->addWidget(named(new QLabel(QStringLiteral("Szélesség:"), paper), "SzelessegLabel"), 0, 0);
    SzelessegSpin = spin(paper, "SzelessegSpin", 26, 406);
    pg->addWidget(SzelessegSpin, 0, 1);
    pg->addWidget(named(new QLabel(QStringLiteral("Magasság:"), paper), "MagassagLabel"), 1, 0);
    MagassagSpin = spin(paper, "MagassagSpin", 13, 1066);
    pg->addWidget(MagassagSpin, 1, 1);
    sg->addWidget(paper, row++, 2, 1, 2);
    auto* grid = named(new QGroupBox(QStringLiteral("Rácsozás"), settings), "RacsozasGroup");
    auto* gg = new QHBoxLayout(grid);
    SorokCheck = named(new QCheckBox(QStringLiteral("Sorok"), grid), "SorokCheck");
    OszlopokCheck = named(new QCheckBox(QStringLiteral("Oszlopok"), grid), "OszlopokCheck");
    gg->addWidget(SorokCheck);
    gg->addWidget(OszlopokCheck);
    sg->addWidget(grid, row++, 0, 1, 4);
    // By now row is one past the last box, so the empty row takes the spare height and the
    // controls stay together at the top.
    sg->setRowStretch(row, 1);
    // This tab must stay at index 0 and the columns tab at index 1: loadTexts, Prepare and the
    // Ctrl+Delete shortcut address them by number.
    PageControl1->addTab(settings, formText("msgTabBeallit", "Beállítások"));

    auto* columns = new QWidget(PageControl1);
    columns->setObjectName(QStringLiteral("TabOszlopok"));
    auto* cg = new QGridLayout(columns);
    cg->addWidget(named(new QLabel(QStringLiteral("Nyomtatható oszlopok"), columns), "NyomtathatoLabel"), 0,
                  0);
    cg->addWidget(
        named(new QLabel(QStringLiteral("Nyomtatásban szereplő oszlopok"), columns), "SzereploLabel"), 0, 2);
    AvailableList = new QListWidget(columns);
    AvailableList->setObjectName(QStringLiteral("AvailableList"));
    cg->addWidget(AvailableList, 1, 0);
    auto* buttons = new QVBoxLayout;
    AddAllBtn = new QPushButton(QStringLiteral(">>"), columns);
    AddAllBtn->setObjectName(QStringLiteral("AddAllBtn"));
    AddBtn = new QPushButton(QStringLiteral(">"), columns);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    RemoveBtn = new QPushButton(QStringLiteral("<"), columns);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    RemoveAllBtn = new QPushButton(QStringLiteral("<<"), columns);
    RemoveAllBtn->setObjectName(QStringLiteral("RemoveAllBtn"));
    buttons->addStretch();
    for (QPushButton* b : {AddAllBtn, AddBtn, RemoveBtn, RemoveAllBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    cg->addLayout(buttons, 1, 1);
    // The three columns are caption, width in cm and alignment. fillColumns and storeGrid use the
    // same positions, and row i always stands for m_chosen[i].
    ChosenGrid = new QTableWidget(0, 3, columns);
    ChosenGrid->setObjectName(QStringLiteral("ChosenGrid"));
    ChosenGrid->setAlternatingRowColors(true);
    ChosenGrid->setStyleSheet(QStringLiteral("alternate-background-color: rgb(246,246,246);"));
    ChosenGrid->verticalHeader()->hide();
    ChosenGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ChosenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChosenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cg->addWidget(ChosenGrid, 1, 2);
    auto* totals = new QHBoxLayout;
    totals->addWidget(named(new QLabel(QStringLiteral("Összesen:"), columns), "OsszesenLabel"));
    OsszesenErtek = new QLabel(columns);
    OsszesenErtek->setObjectName(QStringLiteral("OsszesenErtek"));
    totals->addWidget(OsszesenErtek);
    totals->addSpacing(20);
    totals->addWidget(named(new QLabel(QStringLiteral("Maradt:"), columns), "MaradtLabel"));
    MaradtErtek = new QLabel(columns);
    MaradtErtek->setObjectName(QStringLiteral("MaradtErtek"));
    totals->addWidget(MaradtErtek);
    totals->addStretch();
    cg->addLayout(totals, 2, 2);
    cg->setColumnStretch(0, 2);
    cg->setColumnStretch(2, 3);
    PageControl1->addTab(columns, formText("msgTabOszlopok", "Oszlopok"));
    root->addWidget(PageControl1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnNyomtat = named(new QPushButton(QStringLiteral("&Nyomtat"), this), "btnNyomtat");
    btnNyomtat->setDefault(true);
    btnMegse = named(new QPushButton(QStringLiteral("Mégse"), this), "btnMegse");
    bottom->addWidget(btnNyomtat);
    bottom->addWidget(btnMegse);
    root->addLayout(bottom);
    resize(640, 470);

    // activated fires only on a choice by the user, unlike currentIndexChanged. The
    // setCurrentIndex calls in this class therefore do not reload a layout and throw away edits.
    connect(SemaCombo, &QComboBox::activated, this, [this] { SemaComboClick(); });
    connect(btnSemaMentes, &QPushButton::clicked, this, [this] { btnSemaMentesClick(); });
    connect(btnUjSema, &QPushButton::clicked, this, [this] { btnUjSemaClick(); });
    connect(btnSemaAtnevezese, &QPushButton::clicked, this, [this] { btnSemaAtnevezeseClick(); });
    connect(btnSemaTorlese, &QPushButton::clicked, this, [this] { btnSemaTorleseClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    connect(AddAllBtn, &QPushButton::clicked, this, [this] { AddAllBtnClick(); });
    connect(RemoveAllBtn, &QPushButton::clicked, this, [this] { RemoveAllBtnClick(); });
    connect(AvailableList, &QListWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
    connect(ChosenGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 0 && ChosenGrid->editTriggers() == QAbstractItemView::NoEditTriggers)
            RemoveBtnClick();
    });
    // cellChanged also fires when code sets an item. Without the m_filling test, the first cell
    // written by fillColumns would start storeGrid on a half-filled grid and overwrite m_chosen
    // with it.
    connect(ChosenGrid, &QTableWidget::cellChanged, this, [this] {
        if (!m_filling)
            storeGrid();
    });
    connect(btnNyomtat, &QPushButton::clicked, this, [this] { NyomtatClick(); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
    // The two radio buttons exclude each other, so listening to the landscape one covers a switch
    // in either direction.
    connect(FekvoRadio, &QRadioButton::toggled, this, [this](bool on) { orientationChanged(on); });
    // The free width depends on the paper width, so a new size has to refresh the totals and their
    // colour at once.
    for (QSpinBox* s : {SzelessegSpin, MagassagSpin})
        connect(s, &QSpinBox::valueChanged, this, [this] { OsszFrissites(); });
    auto* remove = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    connect(remove, &QShortcut::activated, this, [this] {
        // The shortcut belongs to the whole window, so without this test it would remove a column
        // while the settings tab is showing.
        if (PageControl1->currentIndex() == 1)
            RemoveBtnClick();
    });
}

TUgyfelListaNyomtForm::~TUgyfelListaNyomtForm() = default;

// Runs after m_request is set, since moduleList decides the targets offered, and before a layout
// is read, since IniBeolvas looks up the printer and target among the entries added here.
void TUgyfelListaNyomtForm::loadTexts() {
    // The caption comes from the request, so it is kept aside and put back after
    // TranslateComponent has gone over the window.
    const QString caption = windowTitle();
    TranslateComponent(this);
    setWindowTitle(caption);
    PageControl1->setTabText(0, formText("msgTabBeallit", "Beállítások"));
    PageControl1->setTabText(1, formText("msgTabOszlopok", "Oszlopok"));
    ChosenGrid->setHorizontalHeaderLabels(
        {formText("msgGDLMezo", "Mező"), formText("msgGDLCm", "cm"), formText("msgGDLIgazitas", "Igazítás")});
    NyomtHelyeCombo->clear();
    // The order is a contract with NyomtatClick and printReport, which work by index: 0 preview, 1
    // printer, 2 Excel, 3 file, 4 PDF. A new target belongs at the end, or those tests must change
    // too.
    NyomtHelyeCombo->addItems({Msg::rsNyomtHelyeKepernyo.text(), Msg::rsNyomtHelyeNyomtato.text(),
                               Msg::rsNyomtHelyeExcel.text(), Msg::rsNyomtHelyeFajl.text()});
    // The module plugins' list printer offers no PDF file.
    if (!m_request.moduleList)
        NyomtHelyeCombo->addItem(Msg::rsNyomtHelyePdfFajl.text());
    NyomtatoCombo->clear();
    // Each entry shows a translated name but carries the raw printer name as its data. Layouts
    // store and look up the raw name, so they do not depend on the interface language.
    for (const QString& p : ReportPrinterNames())
        if (p.compare(QStringLiteral("Screen"), Qt::CaseInsensitive) != 0)
            NyomtatoCombo->addItem(TranslatePrinterDefaultName(p), p);
}

// Returns false after telling the user why, with m_file empty again. On true, a layout is loaded
// and the window is ready to be shown.
bool TUgyfelListaNyomtForm::Prepare(const ListPrintRequest& request) {
    m_request = request;
    m_file.reset();
    setWindowTitle(request.caption);
    loadTexts();
    // Only the name without its folder is compared, in lower case, so the path and the capitals of
    // the request do not matter. For these two files the save button is hidden.
    const QString fileName = QFileInfo(request.layoutFile).fileName().toLower();
    btnSemaMentes->setVisible(fileName != QStringLiteral("megkereseseredmenye.ini") &&
                              fileName != QStringLiteral("ugyfmegkereseseredmenye.ini"));
    try {
        m_file = ListLayoutFile::Open(request.layoutFile, request.dataSetName);
        m_file->moduleRules = request.moduleList;
    } catch (const ECorvantis& e) {
        ShowError(e.message());
        return false;
    }
    // A file without a single layout cannot be used: names[index] below needs at least one entry.
    QStringList names = m_file->layoutNames();
    if (names.isEmpty()) {
        ShowError(
            Msg::MSG_UGYFELLISTANYOMT_NINCSMEGASECTION.format(QStringLiteral("Sémák"), request.layoutFile));
        m_file.reset();
        return false;
    }
    // The layout used last is remembered per user and per registryKey, so lists with different
    // keys keep separate choices.
    const QString last =
        Registry::read(Hive::CurrentUser, registryPath(request.registryKey), QStringLiteral("Alapséma"))
            .value_or(QString());
    SemaCombo->clear();
    SemaCombo->addItems(names);
    // indexOf gives -1 when the remembered layout was deleted or never set, and max turns that
    // into 0, the first layout.
    const int index = std::max(0, int(names.indexOf(last)));
    SemaCombo->setCurrentIndex(index);
    try {
        IniBeolvas(names[index]);
    } catch (const ECorvantis& e) {
        ShowError(Msg::MSG_UGYFELLISTANYOMT_INIBETOLTESHIBA.format(e.message()));
        m_file.reset();
        return false;
    }
    PageControl1->setCurrentIndex(0);
    return true;
}

// The result tells whether the window could be opened, not whether anything was printed: closing
// it with Mégse also gives true.
bool TUgyfelListaNyomtForm::Open(const ListPrintRequest& request) {
    if (!Prepare(request))
        return false;
    modalRunner().runModal(*this);
    return true;
}

void TUgyfelListaNyomtForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    SemaCombo->setFocus();
}

// accept and reject both end here, so the layout file is released however the window closes.
// Another use needs a new Prepare, and NyomtatClick does nothing without m_file.
void TUgyfelListaNyomtForm::done(int result) {
    m_file.reset();
    QDialog::done(result);
}

// Replaces the whole editing state with the named layout, so unsaved changes to the previous one
// are lost. The available columns are worked out from the chosen ones, which is why those are read
// first.
void TUgyfelListaNyomtForm::IniBeolvas(const QString& layout) {
    m_settings = m_file->settings(layout);
    m_chosen = m_file->chosenColumns(layout);
    m_available = m_file->availableColumns(m_chosen);
    const ListLayoutSettings& s = m_settings;
    SorokCheck->setChecked(s.rowLines);
    OszlopokCheck->setChecked(s.colLines);
    ListaNeveEdit->setText(s.documentName);
    {
        // Silenced so that orientationChanged does not swap the sizes left from the previous
        // layout. The stored width and height are set right after and stay as saved, even if they
        // do not match the orientation.
        const QSignalBlocker block(FekvoRadio);
        (s.orientation == 1 ? FekvoRadio : AlloRadio)->setChecked(true);
    }
    SzelessegSpin->setValue(s.paperWidth);
    MagassagSpin->setValue(s.paperHeight);
    PeldanyszamSpin->setValue(std::clamp(s.copies, 1, 999));
    // MatchFixedString ignores case. A printer that is not on this machine falls back to the
    // "Default" entry, and if that is absent too, nothing is selected and CurrentSettings writes
    // "Default".
    const int printer = NyomtatoCombo->findData(s.printerName, Qt::UserRole, Qt::MatchFixedString);
    NyomtatoCombo->setCurrentIndex(printer >= 0 ? printer
                                                : NyomtatoCombo->findData(QStringLiteral("Default")));
    // The stored word is translated first, because the combo is searched by its visible text. A
    // target that is not offered, such as PDF for a module list, gives -1 and becomes index 0, the
    // preview.
    const int target = NyomtHelyeCombo->findText(TranslatePrintTarget(s.deviceType));
    NyomtHelyeCombo->setCurrentIndex(std::max(0, target));
    // Two names are kept: m_loadedLayout is the one the layout has in the file, m_currentLayout
    // the one it shall have. They differ after a rename, and m_loadedLayout is empty for a new
    // layout not yet saved.
    m_currentLayout = layout;
    m_loadedLayout = layout;
    btnSemaMentes->setEnabled(!s.readOnly);
    NyomtHelyeCombo->setEnabled(!s.readOnly);
    AddBtn->setEnabled(!s.readOnly);
    RemoveBtn->setEnabled(!s.readOnly);
    fillColumns();
}

// Redraws both lists from m_available and m_chosen, so callers change those first and then call
// this. Clearing drops the selection in AvailableList, which AddBtnClick allows for.
void TUgyfelListaNyomtForm::fillColumns() {
    m_filling = true;
    AvailableList->clear();
    for (const ListColumn& c : m_available)
        AvailableList->addItem(c.caption);
    ChosenGrid->setRowCount(int(m_chosen.size()));
    for (int i = 0; i < m_chosen.size(); ++i) {
        const ListColumn& c = m_chosen[i];
        ChosenGrid->setItem(i, 0, new QTableWidgetItem(c.caption));
        ChosenGrid->setItem(i, 1, new QTableWidgetItem(QString::number(c.widthCm, 'f', 2)));
        ChosenGrid->setItem(i, 2, new QTableWidgetItem(DisplayedAlignmentWord(c.align)));
    }
    // With no chosen columns or a read-only layout, the grid takes no typing.
    const bool editable = !m_settings.readOnly && !m_chosen.isEmpty();
    ChosenGrid->setEditTriggers(editable
                                    ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    m_filling = false;
    // Last, because the totals are computed from the columns just shown.
    OsszFrissites();
}

// Reads every row back, not only the edited cell, so widths take their displayed two-decimal
// value: 1.234 is shown as 1.23 and stored so after any edit. The closing fillColumns shows the
// corrected values.
void TUgyfelListaNyomtForm::storeGrid() {
    // An empty caption becomes the field name, a width not above 0 becomes 1, an alignment that is
    // none of the words becomes left.
    for (int i = 0; i < m_chosen.size() && i < ChosenGrid->rowCount(); ++i) {
        ListColumn& c = m_chosen[i];
        const QString caption = ChosenGrid->item(i, 0) ? ChosenGrid->item(i, 0)->text().trimmed() : QString();
        c.caption = caption.isEmpty() ? c.field : caption;
        bool ok = false;
        const double width =
            ChosenGrid->item(i, 1)
                ? ChosenGrid->item(i, 1)->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                : 0;
        c.widthCm = ok && width > 0 ? width : 1;
        c.align = AlignmentOf(ChosenGrid->item(i, 2) ? ChosenGrid->item(i, 2)->text() : QString());
    }
    fillColumns();
}

double TUgyfelListaNyomtForm::ChosenWidthTotal() const {
    double total = 0;
    for (const ListColumn& c : m_chosen)
        total += c.widthCm;
    return total;
}

// Paper and margins are in mm, column widths in cm. Paper of 210 with margins of 10 and 10 leaves
// 19 cm; with 20.5 cm of columns the result is -1.5, meaning they do not fit.
double TUgyfelListaNyomtForm::FreeWidth() const {
    return (SzelessegSpin->value() - m_settings.marginLeft - m_settings.marginRight) / 10.0 -
           ChosenWidthTotal();
}

void TUgyfelListaNyomtForm::OsszFrissites() {
    const QString unit = formText("msgCm", "cm");
    const auto text = [&](double v) { return QStringLiteral("%1 %2").arg(v, 5, 'f', 2).arg(unit); };
    OsszesenErtek->setText(text(ChosenWidthTotal()));
    const QString free = text(FreeWidth());
    MaradtErtek->setText(free);
    // Colour and hint follow the minus sign of the displayed text: "-1.50 cm" turns red with the
    // warning, "19.00 cm" stays green.
    const bool over = free.contains(QLatin1Char('-'));
    MaradtErtek->setStyleSheet(over ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    MaradtErtek->setToolTip(over ? formText("msgNemFerKi", "A kívánt oszlopok nem fognak kiférni!")
                                 : formText("msgSzabadHely", "Szabad hely cm-ben megadva"));
}

// Swaps the sizes only when they contradict the orientation: 210 x 297 becomes 297 x 210 for
// landscape, while 297 x 210 or a square sheet is left alone.
void TUgyfelListaNyomtForm::orientationChanged(bool landscape) {
    // Both values are taken before either is set, since the first setValue overwrites the width
    // that the height needs.
    const int w = SzelessegSpin->value();
    const int h = MagassagSpin->value();
    if ((landscape && w < h) || (!landscape && w > h)) {
        SzelessegSpin->setValue(h);
        MagassagSpin->setValue(w);
    }
}

void TUgyfelListaNyomtForm::SemaComboClick() {
    if (SemaCombo->currentIndex() >= 0)
        IniBeolvas(SemaCombo->currentText());
}

// Starts from the loaded settings so that values without a control here, such as the margins and
// the read-only flag, are carried over unchanged. The chosen columns are not included and are
// passed separately.
ListLayoutSettings TUgyfelListaNyomtForm::CurrentSettings() const {
    ListLayoutSettings s = m_settings;
    s.colLines = OszlopokCheck->isChecked();
    s.rowLines = SorokCheck->isChecked();
    s.deviceType = UntranslatePrintTarget(NyomtHelyeCombo->currentText());
    s.documentName = ListaNeveEdit->text();
    s.printerName = NyomtatoCombo->currentIndex() >= 0 ? NyomtatoCombo->currentData().toString()
                                                       : QStringLiteral("Default");
    s.orientation = FekvoRadio->isChecked() ? 1 : 0;
    s.copies = PeldanyszamSpin->value();
    s.paperWidth = SzelessegSpin->value();
    s.paperHeight = MagassagSpin->value();
    return s;
}

void TUgyfelListaNyomtForm::btnSemaMentesClick() {
    if (!m_file || m_settings.readOnly)
        return;
    try {
        // Both names are passed so that a renamed layout can be found under its old name: "A"
        // renamed to "B" arrives as loaded "A", current "B".
        m_file->saveLayout(m_loadedLayout, m_currentLayout, CurrentSettings(), m_chosen);
    } catch (const ECorvantis& e) {
        ShowError(e.message());
        return;
    }
    // From now on the file knows the layout by its new name, so a second save or a delete must
    // refer to that one. After a failed save this line is not reached and the old name stays
    // valid.
    m_loadedLayout = m_currentLayout;
    SemaCombo->clear();
    SemaCombo->addItems(m_file->layoutNames());
    SemaCombo->setCurrentIndex(SemaCombo->findText(m_currentLayout));
}

void TUgyfelListaNyomtForm::btnUjSemaClick() {
    // The new layout exists only in this window until it is saved.
    QString name;
    if (!ShowInputQuery(formText("msgSemaHozzaAdas", "Új séma hozzáadása"),
                        formText("msgSemaNeve", "Séma neve:"), name, false, 50))
        return;
    const QString refused = m_file->refusedLayoutName(name);
    if (!refused.isEmpty()) {
        ShowWarning(refused);
        return;
    }
    name = name.trimmed();
    IniBeolvas(name);
    // IniBeolvas has just set this to the new name. Emptying it marks the layout as not yet in the
    // file, which btnSemaTorleseClick relies on.
    m_loadedLayout.clear();
    SemaCombo->addItem(name);
    SemaCombo->setCurrentIndex(SemaCombo->count() - 1);
    // Has to follow IniBeolvas, which fills the list name from the settings it read.
    ListaNeveEdit->setText(name);
}

void TUgyfelListaNyomtForm::btnSemaAtnevezeseClick() {
    if (SemaCombo->currentIndex() < 0)
        return;
    QString name = SemaCombo->currentText();
    if (!ShowInputQuery(formText("msgSemaAtnevezes", "Séma átnevezése"),
                        formText("msgSemaNeve", "Séma neve:"), name, false, 50))
        return;
    const QString refused = m_file->refusedLayoutName(name, m_currentLayout);
    if (!refused.isEmpty()) {
        ShowWarning(refused);
        return;
    }
    // Only the shown name changes. m_loadedLayout keeps the name in the file until the layout is
    // saved.
    m_currentLayout = name.trimmed();
    SemaCombo->setItemText(SemaCombo->currentIndex(), m_currentLayout);
}

void TUgyfelListaNyomtForm::btnSemaTorleseClick() {
    // At least one layout must remain, since Prepare refuses a file that has none.
    if (SemaCombo->count() <= 1) {
        ShowWarning(formText("msgUtolsoSemaNemTorolheto", "Az utolsó séma nem törölhető!"));
        return;
    }
    if (SemaCombo->currentIndex() < 0 ||
        AskQuestion(formText("msgSemaTorlese", "Biztosan törli a kiválasztott sémát?")) != mrYes)
        return;
    try {
        // A new layout that was never saved has an empty name here and only leaves the combo.
        // After an unsaved rename, the section is deleted under its old name.
        if (!m_loadedLayout.isEmpty())
            m_file->deleteLayout(m_loadedLayout);
    } catch (const ECorvantis& e) {
        ShowError(e.message());
        return;
    }
    // Done only after the file accepted the deletion, so on an error the entry is still there to
    // choose.
    SemaCombo->removeItem(SemaCombo->currentIndex());
    SemaCombo->setCurrentIndex(0);
    // Called by hand, because setCurrentIndex does not emit activated and the deleted layout's
    // data would stay in the window.
    SemaComboClick();
}

void TUgyfelListaNyomtForm::AddBtnClick() {
    // Double-clicking the list also leads here, past the button, so its disabled state on a
    // read-only layout has to be checked.
    if (m_available.isEmpty() || !AddBtn->isEnabled())
        return;
    // Without a selection currentRow is -1 and the first column is taken. takeAt moves the column,
    // so it stands in one of the two lists and not in both.
    const int row = std::max(0, AvailableList->currentRow());
    m_chosen << m_available.takeAt(row);
    fillColumns();
}

void TUgyfelListaNyomtForm::RemoveBtnClick() {
    // Ctrl+Delete comes here without the button, so a read-only layout is protected by this test.
    if (m_chosen.isEmpty() || !RemoveBtn->isEnabled())
        return;
    const int row = std::max(0, ChosenGrid->currentRow());
    m_available << m_chosen.takeAt(std::min<qsizetype>(row, m_chosen.size() - 1));
    // The returned column was appended at the end, so the list is sorted again by caption in the
    // user's language. Equal captions keep their order.
    std::stable_sort(m_available.begin(), m_available.end(), [](const ListColumn& a, const ListColumn& b) {
        return QString::localeAwareCompare(a.caption, b.caption) < 0;
    });
    fillColumns();
}

void TUgyfelListaNyomtForm::AddAllBtnClick() {
    // Columns already chosen keep their places at the front, and the rest follow in the order of
    // the available list.
    m_chosen << m_available;
    m_available.clear();
    fillColumns();
}

void TUgyfelListaNyomtForm::RemoveAllBtnClick() {
    m_available << m_chosen;
    m_chosen.clear();
    std::stable_sort(m_available.begin(), m_available.end(), [](const ListColumn& a, const ListColumn& b) {
        return QString::localeAwareCompare(a.caption, b.caption) < 0;
    });
    fillColumns();
}

int TUgyfelListaNyomtForm::TargetIndex() const {
    return NyomtHelyeCombo->currentIndex();
}

void TUgyfelListaNyomtForm::SetTargetIndex(int index) {
    NyomtHelyeCombo->setCurrentIndex(index);
}

// Searches all levels below dataOwner, ignoring case, and returns the first match. The result is
// null without an owner or a match.
DataSet* TUgyfelListaNyomtForm::findDataSet(const QString& name) const {
    if (!m_request.dataOwner)
        return nullptr;
    for (DataSet* ds : m_request.dataOwner->findChildren<DataSet*>())
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

// Module lists report through the modulePrinted signal, other lists through the event recorded for
// their layout file. A file whose event number is 0 leaves no record.
void TUgyfelListaNyomtForm::logPrint(const QString& target, const QString& fileName) {
    const int event = m_request.moduleList ? 0 : ListPrintEventId(m_request.layoutFile);
    if (event == 0 && !m_request.moduleList)
        return;
    ListPrintRemark remark;
    remark.listName = ListaNeveEdit->text();
    remark.target = target;
    remark.printer = NyomtatoCombo->currentText();
    remark.copies = PeldanyszamSpin->value();
    remark.fileName = fileName;
    for (const ListColumn& c : m_chosen)
        remark.columns << c.caption;
    if (m_request.moduleList)
        emit modulePrinted(ListPrintRemarkText(remark));
    else
        RecordPrintEvent(event, QString(), ListPrintRemarkText(remark));
}

void TUgyfelListaNyomtForm::NyomtatClick() {
    if (!m_file)
        return;
    if (m_chosen.isEmpty()) {
        ShowWarning(formText("msgHianyzoOszlopok", "Nem adott meg oszlopokat!"));
        return;
    }
    const int target = TargetIndex();
    // Only paged output can run out of width, so Excel and file export skip the question. Anything
    // but yes returns to the window.
    if ((target == 0 || target == 1 || target == 4) && FreeWidth() < 0 &&
        AskQuestion(formText("msgNemFerKi", "A kívánt oszlopok nem fognak kiférni!") +
                    QStringLiteral("\r\n") + formText("msgFolytatja", "Biztosan folytatja?")) != mrYes)
        return;
    if (target == 2 || target == 3) {
        // Written before the export, so the layout is remembered even if no file is made.
        Registry::write(Hive::CurrentUser, registryPath(m_request.registryKey), QStringLiteral("Alapséma"),
                        SemaCombo->currentText());
        ListExportInput in;
        in.title = ListaNeveEdit->text();
        in.filterLines = m_request.filtered || !m_request.filterDescription.isEmpty()
                             ? m_request.filterDescription
                             : QStringList();
        in.settings = CurrentSettings();
        in.columns = m_chosen;
        in.dataSet = [this](const QString& n) { return findDataSet(n); };
        in.webShop = m_settings.readOnly;
        const std::optional<QString> file =
            target == 2 ? ExportListToExcel(in, this) : ExportListToText(in, this);
        // Without a file nothing is logged and the window stays open for another try.
        if (!file)
            return;
        logPrint(NyomtHelyeCombo->currentText(), *file);
        accept();
        return;
    }
    // Unlike the exports, which close the window on success, preview, printing and PDF leave it
    // open.
    printReport(target);
}

void TUgyfelListaNyomtForm::printReport(int target) {
    ListReportInput in;
    // A module plugin's list belongs to no open company: no company lines.
    if (m_request.moduleList)
        in.printCompany = false;
    else
        ApplyListCompanySettings(in);
    in.title = ListaNeveEdit->text();
    in.filtered = m_request.filtered;
    in.filterLines = m_request.filterDescription;
    in.settings = CurrentSettings();
    in.columns = m_chosen;
    in.dataSet = [this](const QString& n) { return findDataSet(n); };
    in.columnTotal = m_request.columnTotal;
    in.layoutFile = m_request.layoutFile;
    in.centralData = m_request.centralData;
    in.callerName = m_request.owner ? m_request.owner->objectName() : QString();
    // The report belongs to this local object, so the pointer given to the preview is valid only
    // until this method returns.
    ListReport list(in);
    Report& report = list.report();
    const QString word = NyomtHelyeCombo->currentText();
    if (target == 0) {
        PreviewDocument doc;
        doc.report = &report;
        doc.helpPage = m_request.helpPage;
        SPreviewForm1().SetTextMode(false);
        SPreviewForm1().ShowDocument(doc);
    } else if (target == 1) {
        // A copy, so changes made to it while printing do not alter the report's own setup.
        ReportPrinterSetup setup = report.printerSetup;
        try {
            PrintReport(report, setup);
        } catch (const ECorvantis& e) {
            ShowError(e.message());
            // Leaves before the registry write, so a failed print neither is logged nor changes
            // the remembered layout.
            return;
        }
        logPrint(word, QString());
    }
    Registry::write(Hive::CurrentUser, registryPath(m_request.registryKey), QStringLiteral("Alapséma"),
                    SemaCombo->currentText());
    if (target == 4) {
        QString file;
        // Logged only when SaveReportAsPdf reports success; the path it filled in goes into the
        // record.
        if (SaveReportAsPdf(report, in.title, this, &file))
            logPrint(word, file);
    }
}

// Makes this window the handler of list print requests. Each request gets its own window,
// destroyed when Open returns, and the result is dropped because Prepare has already shown any
// error.
void InstallListPrinter() {
    SetListPrinter([](const ListPrintRequest& request) {
        TUgyfelListaNyomtForm window(request.owner);
        window.Open(request);
    });
}

} // namespace cv
