// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/TGyartasiBizoForm.h"

#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/GridHelpers.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/production/ProductionPrint.h"
#include "products/production/ProductionSave.h"
#include "products/production/ProductionSpoil.h"
#include "products/production/ProductionStockServices.h"
#include "products/production/TGyartasibizoconfirmForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace cv::products {

namespace {

// Runs the window that issues a new production or dismantling document and shows saved ones. m_doc
// holds the document: the entry fields write into it, and refreshGrid, showLine and ShowTotals
// copy it back to the grid, the line fields and the cost labels. FormShow is the reset point,
// rebuilding m_doc through startNewDocument or LoadDocument when the window opens, after a save
// and on stepping to a neighbouring document. m_current is the selected line's index, -1 for none,
// and m_inserting marks a line from UjBtnClick that is still being entered. Saving runs from
// RendbenBtnClick through saveClicked.
QPushButton* browseButton(QWidget* parent, const QString& name) {
    QPushButton* b = NewButton(parent, name, QStringLiteral("..."));
    b->setMaximumWidth(28);
    return b;
}

QLineEdit* browseEdit(QWidget* parent, const QString& name) {
    QLineEdit* e = NewEdit(parent, name);
    e->setReadOnly(true);
    return e;
}

QString text(const QObject* w, const char* key, const char* hungarian) {
    return FormText(w, QLatin1String(key), QString::fromUtf8(hungarian));
}

// Opens a narrowed product browse: the chosen product, or nothing (with a warning when the browse
// offers none). The browse is closed again.
std::optional<FoundProduct> browseProduct(SqlDataSet& browse) {
    // The callers change the query just before this, so a set still open from an earlier browse is
    // closed and run again; otherwise the old rows would be offered.
    browse.close();
    browse.open();
    std::optional<FoundProduct> chosen;
    if (browse.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_FELAJANLHATO_TERMEK);
    } else if (BrowseFor(browse, QStringLiteral("ÁruTallóz"), 1,
                         QStringLiteral("lapok_gyartas_bizkiall.htm"))) {
        // The row is read here because the close below drops the current record.
        FoundProduct p;
        p.id = browse.fieldValue(QStringLiteral("kod")).toInt();
        p.code = browse.fieldValue(QStringLiteral("arukod")).toString();
        p.name = browse.fieldValue(QStringLiteral("megnevezes")).toString();
        p.unit = browse.fieldValue(QStringLiteral("mee")).toString();
        // A browse whose query has no szolgaltatas column is accepted too: the product then counts
        // as goods, not as a service.
        p.service = browse.findField(QStringLiteral("szolgaltatas")) &&
                    browse.fieldValue(QStringLiteral("szolgaltatas")).toInt() != 0;
        chosen = p;
    }
    browse.close();
    return chosen;
}

} // namespace

// Builds the controls in code and connects their handlers last. No document is loaded here;
// FormShow does that when the window is shown. The captions are Hungarian defaults that
// prepareTexts translates or replaces.
TGyartasiBizoForm::TGyartasiBizoForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GyartasiBizoForm"));
    setWindowTitle(QStringLiteral("Gyártási bizonylat"));
    DeclareTextKind(this, TextKind::Caption);
    resize(900, 582);
    GrowToScreenShare(this);
    setMinimumSize(900, 500);
    // The document on the left, the side panel with its picture and tools on the right.
    auto* outer = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    DiszCaption1 = new QLabel(this);
    DiszCaption1->setObjectName(QStringLiteral("DiszCaption1"));
    DiszCaption1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = DiszCaption1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    DiszCaption1->setFont(big);
    layout->addWidget(DiszCaption1);

    panFejlec = new QWidget(this);
    panFejlec->setObjectName(QStringLiteral("panFejlec"));
    auto* head = new QGridLayout(panFejlec);
    head->setContentsMargins(0, 0, 0, 0);
    lblCelRaktar = NewLabel(panFejlec, QStringLiteral("lblCelRaktar"), QStringLiteral("Cél raktár:"));
    ComboCelRaktar = browseEdit(panFejlec, QStringLiteral("ComboCelRaktar"));
    btnCelRaktar = browseButton(panFejlec, QStringLiteral("btnCelRaktar"));
    // Read-only: the name comes from the browse button or from a code typed into Fotermekkod, so
    // the shown name and the product id in the header change together.
    ComboKesztermek = browseEdit(panFejlec, QStringLiteral("ComboKesztermek"));
    btnKesztermek = browseButton(panFejlec, QStringLiteral("btnKesztermek"));
    Fotermekkod = NewEdit(panFejlec, QStringLiteral("Fotermekkod"), 14);
    mennyiseg = new AmountEdit(QStringLiteral("mennyiseg"), panFejlec);
    mennyiseg->setUnsigned(true);
    zaroDatum = new QDateEdit(panFejlec);
    zaroDatum->setObjectName(QStringLiteral("zaroDatum"));
    zaroDatum->setCalendarPopup(true);
    SetDateEditFormat(zaroDatum);
    zaroDatum->setDateRange(QDate(1980, 1, 1), QDate(2050, 12, 31));
    CsoportCombo = NewCombo(panFejlec, QStringLiteral("CsoportCombo"));
    reszlegcombo = NewCombo(panFejlec, QStringLiteral("reszlegcombo"));
    munkacombo = NewCombo(panFejlec, QStringLiteral("munkacombo"));
    head->addWidget(lblCelRaktar, 0, 0);
    head->addWidget(ComboCelRaktar, 0, 1);
    head->addWidget(btnCelRaktar, 0, 2);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblKesztermek"), QStringLiteral("Késztermék:")), 1,
                    0);
    head->addWidget(ComboKesztermek, 1, 1);
    head->addWidget(btnKesztermek, 1, 2);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblFotermekkod"), QStringLiteral("Termékkód:")), 2,
                    0);
    head->addWidget(Fotermekkod, 2, 1);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblMennyiseg"), QStringLiteral("Mennyiség:")), 3, 0);
    head->addWidget(mennyiseg, 3, 1);
    head->addWidget(
        NewLabel(panFejlec, QStringLiteral("lblZaroDatum"), QStringLiteral("Gyártás záró dátuma:")), 0, 3);
    head->addWidget(zaroDatum, 0, 4);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblCsoport"), QStringLiteral("Bizonylatcsoport:")), 1,
                    3);
    head->addWidget(CsoportCombo, 1, 4);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblReszleg"), QStringLiteral("Részlegszám:")), 2, 3);
    head->addWidget(reszlegcombo, 2, 4);
    head->addWidget(NewLabel(panFejlec, QStringLiteral("lblMunka"), QStringLiteral("Munkaszám:")), 3, 3);
    head->addWidget(munkacombo, 3, 4);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(4, 1);
    // A panel of its own, so that SetSerialHandling can hide the header's label, list and button
    // in one call.
    panGyariszamFejlec = new QWidget(panFejlec);
    panGyariszamFejlec->setObjectName(QStringLiteral("panGyariszamFejlec"));
    auto* serials = new QHBoxLayout(panGyariszamFejlec);
    serials->setContentsMargins(0, 0, 0, 0);
    cbxGyariszamFejlec = NewCombo(panGyariszamFejlec, QStringLiteral("cbxGyariszamFejlec"));
    btnGyariSzamFejlec = browseButton(panGyariszamFejlec, QStringLiteral("btnGyariSzamFejlec"));
    serials->addWidget(
        NewLabel(panGyariszamFejlec, QStringLiteral("lblGyariszamFejlec"), QStringLiteral("Gyáriszám:")));
    serials->addWidget(cbxGyariszamFejlec, 1);
    serials->addWidget(btnGyariSzamFejlec);
    head->addWidget(panGyariszamFejlec, 4, 0, 1, 5);
    layout->addWidget(panFejlec);

    TetelekEditpanel = new QWidget(this);
    TetelekEditpanel->setObjectName(QStringLiteral("TetelekEditpanel"));
    auto* lines = new QGridLayout(TetelekEditpanel);
    lines->setContentsMargins(0, 0, 0, 0);
    lblForrasraktar =
        NewLabel(TetelekEditpanel, QStringLiteral("lblForrasraktar"), QStringLiteral("Forrás raktár:"));
    ComboForrasraktar = browseEdit(TetelekEditpanel, QStringLiteral("ComboForrasraktar"));
    btnForrasraktar = browseButton(TetelekEditpanel, QStringLiteral("btnForrasraktar"));
    // Unlike the finished product's name this can be typed: a component may be free text with no
    // product behind it, up to the 140 characters that the grid's Megnevezes field holds.
    ComboOsszetevo = NewEdit(TetelekEditpanel, QStringLiteral("ComboOsszetevo"), 140);
    btnOsszetevo = browseButton(TetelekEditpanel, QStringLiteral("btnOsszetevo"));
    DBTermekkod = NewEdit(TetelekEditpanel, QStringLiteral("DBTermekkod"), 14);
    EllenMennyiseg = new AmountEdit(QStringLiteral("EllenMennyiseg"), TetelekEditpanel);
    EllenMennyiseg->setUnsigned(true);
    Mee = new QLabel(TetelekEditpanel);
    Mee->setObjectName(QStringLiteral("Mee"));
    DBmegjegyzes = new QPlainTextEdit(TetelekEditpanel);
    DBmegjegyzes->setObjectName(QStringLiteral("DBmegjegyzes"));
    DBmegjegyzes->setMaximumHeight(48);
    lblGyariszam = NewLabel(TetelekEditpanel, QStringLiteral("lblGyariszam"), QStringLiteral("Gyáriszám:"));
    cbxGyariszam = NewCombo(TetelekEditpanel, QStringLiteral("cbxGyariszam"));
    // Editable, so that a number missing from the stock list filled in by showLine can be entered
    // as well.
    cbxGyariszam->setEditable(true);
    btnGyariSzamTetel = browseButton(TetelekEditpanel, QStringLiteral("btnGyariSzamTetel"));
    lblEgysegar =
        NewLabel(TetelekEditpanel, QStringLiteral("lblEgysegar"), QStringLiteral("Alkatrész önköltsége:"));
    Egysegar = new AmountEdit(QStringLiteral("Egysegar"), TetelekEditpanel);
    Egysegar->setUnsigned(true);
    Egysegar->setMaxLength(12);
    lines->addWidget(lblForrasraktar, 0, 0);
    lines->addWidget(ComboForrasraktar, 0, 1);
    lines->addWidget(btnForrasraktar, 0, 2);
    lines->addWidget(
        NewLabel(TetelekEditpanel, QStringLiteral("lblOsszetevo"), QStringLiteral("Összetevő neve:")), 1, 0);
    lines->addWidget(ComboOsszetevo, 1, 1);
    lines->addWidget(btnOsszetevo, 1, 2);
    lines->addWidget(NewLabel(TetelekEditpanel, QStringLiteral("lblTermekkod"), QStringLiteral("Termékkód:")),
                     2, 0);
    lines->addWidget(DBTermekkod, 2, 1);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(EllenMennyiseg);
    quantity->addWidget(NewLabel(TetelekEditpanel, QStringLiteral("lblMee"), QStringLiteral("Mee.:")));
    quantity->addWidget(Mee);
    lines->addWidget(
        NewLabel(TetelekEditpanel, QStringLiteral("lblEllenMennyiseg"), QStringLiteral("Mennyiség:")), 3, 0);
    lines->addLayout(quantity, 3, 1);
    lines->addWidget(
        NewLabel(TetelekEditpanel, QStringLiteral("lblMegjegyzes"), QStringLiteral("Megjegyzés:")), 0, 3);
    lines->addWidget(DBmegjegyzes, 0, 4, 2, 2);
    lines->addWidget(lblGyariszam, 2, 3);
    lines->addWidget(cbxGyariszam, 2, 4);
    lines->addWidget(btnGyariSzamTetel, 2, 5);
    lines->addWidget(lblEgysegar, 3, 3);
    lines->addWidget(Egysegar, 3, 4);
    lines->setColumnStretch(1, 2);
    lines->setColumnStretch(4, 1);
    layout->addWidget(TetelekEditpanel);

    // An in-memory copy of m_doc.lines for the grid. refreshGrid empties and refills it, so a
    // value written straight into it would be lost; edits belong in m_doc.lines. Record number and
    // line index differ by one: record 1 shows lines[0].
    Tetelek = new MemDataSet(QStringLiteral("Tetelek"), this);
    Tetelek->addField(QStringLiteral("Sorszam"), FieldType::Integer);
    Tetelek->addField(QStringLiteral("termekkod"), FieldType::String, 14);
    Tetelek->addField(QStringLiteral("Gyariszam"), FieldType::String, 20);
    Tetelek->addField(QStringLiteral("Megnevezes"), FieldType::String, 140);
    Tetelek->addField(QStringLiteral("mennyiseg"), FieldType::Float);
    Tetelek->addField(QStringLiteral("mee"), FieldType::String, 5);
    Tetelek->addField(QStringLiteral("egysegar"), FieldType::Float);
    Tetelek->addField(QStringLiteral("Raktar"), FieldType::String, 30);
    Tetelek->open();
    DSTetelek = new DataSource(QStringLiteral("DSTetelek"), this);
    DSTetelek->setDataSet(Tetelek);
    dbgTetelek = new DataGrid(QStringLiteral("dbgTetelek"), this);
    // The columns do not follow the data set's fields; prepareTexts sets them with translated
    // titles.
    dbgTetelek->setUseFields(false);
    dbgTetelek->setDataSource(DSTetelek);
    dbgTetelek->setGridReadOnly(true);
    PaintAlternateGridRow(dbgTetelek, WindowsColor(15724527));
    layout->addWidget(dbgTetelek, 1);

    auto* totals = new QHBoxLayout;
    OsszOnkoltseg = new QLabel(this);
    OsszOnkoltseg->setObjectName(QStringLiteral("OsszOnkoltseg"));
    EgysOnkoltseg = new QLabel(this);
    EgysOnkoltseg->setObjectName(QStringLiteral("EgysOnkoltseg"));
    totals->addWidget(
        NewLabel(this, QStringLiteral("lblOsszOnkoltseg"), QStringLiteral("Összes önköltség:")));
    totals->addWidget(OsszOnkoltseg);
    totals->addSpacing(24);
    totals->addWidget(
        NewLabel(this, QStringLiteral("lblEgysOnkoltseg"), QStringLiteral("Egységnyi önköltség:")));
    totals->addWidget(EgysOnkoltseg);
    totals->addStretch();
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    UjBtn = NewButton(this, QStringLiteral("UjBtn"), QStringLiteral("Ú&j"));
    TorolBtn = NewButton(this, QStringLiteral("TorolBtn"), QStringLiteral("&Töröl"));
    ElozoButton = NewButton(this, QStringLiteral("ElozoButton"), QStringLiteral("< Elő&ző"));
    KovButton = NewButton(this, QStringLiteral("KovButton"), QStringLiteral("Kö&vetkező >"));
    RendbenBtn = NewButton(this, QStringLiteral("RendbenBtn"), QStringLiteral("O&K"));
    MegsemBtn = NewButton(this, QStringLiteral("MegsemBtn"), QStringLiteral("Mégse"));
    for (QPushButton* b : {UjBtn, TorolBtn, ElozoButton, KovButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegsemBtn);
    layout->addLayout(buttons);
    // Carries the F7 shortcut, and the side panel's button triggers it as well, so disabling this
    // one action in setViewMode switches off both ways in.
    UjAruAction = new QAction(QStringLiteral("Új termék"), this);
    UjAruAction->setObjectName(QStringLiteral("UjAruAction"));
    UjAruAction->setShortcut(Qt::Key_F7);
    DeclareTextKind(UjAruAction, TextKind::Caption);
    addAction(UjAruAction);

    SidePanel = new QFrame(this);
    SidePanel->setObjectName(QStringLiteral("SidePanel"));
    SidePanel->setFixedWidth(150);
    auto* side = new QVBoxLayout(SidePanel);
    Kep = new QLabel(SidePanel);
    Kep->setObjectName(QStringLiteral("Kep"));
    Kep->setAlignment(Qt::AlignCenter);
    Kep->setMinimumHeight(80);
    side->addWidget(Kep);
    side->addWidget(NewLabel(SidePanel, QStringLiteral("lblEszkozok"), QStringLiteral("Eszközök:")));
    lblUjTermek = NewButton(SidePanel, QStringLiteral("lblUjTermek"), QStringLiteral("Új termék"));
    lblUjTermek->setFlat(true);
    lblUjTermek->setStyleSheet(QStringLiteral("text-align: left"));
    side->addWidget(lblUjTermek);
    side->addStretch();
    outer->addWidget(SidePanel);
    connect(lblUjTermek, &QPushButton::clicked, UjAruAction, &QAction::trigger);

    connect(btnCelRaktar, &QPushButton::clicked, this, [this] { chooseHeaderWarehouse(); });
    connect(btnKesztermek, &QPushButton::clicked, this, [this] { chooseFinishedFromBrowser(); });
    // editingFinished fires on Enter and again on leaving the field, so the handler has to do
    // nothing for an unchanged text; it compares with the stored code first.
    connect(Fotermekkod, &QLineEdit::editingFinished, this, [this] { FotermekkodExit(); });
    connect(mennyiseg, &AmountEdit::entered, this, [this] { mennyisegEnter(); });
    connect(mennyiseg, &AmountEdit::left, this, [this] { mennyisegExit(); });
    connect(UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
    connect(TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
    connect(btnForrasraktar, &QPushButton::clicked, this, [this] { chooseLineWarehouse(); });
    connect(btnOsszetevo, &QPushButton::clicked, this, [this] { chooseComponentFromBrowser(); });
    connect(DBTermekkod, &QLineEdit::editingFinished, this, [this] { DBTermekkodExit(); });
    // textEdited fires for the user's typing but not for setText, so showLine can fill this field
    // without cutting the line from its product.
    connect(ComboOsszetevo, &QLineEdit::textEdited, this, [this](const QString& name) {
        // A typed name is no product of the register: the line loses its product.
        if (ProductionLine* l = line()) {
            l->Megnevezes = name;
            l->arukod = 0;
            refreshGrid();
        }
    });
    // Both fields share one handler. The flag tells it which was left, since only the price has an
    // upper limit and only the quantity decides whether the line may carry a serial number.
    connect(EllenMennyiseg, &AmountEdit::left, this, [this] { EgysegarExit(true); });
    connect(Egysegar, &AmountEdit::left, this, [this] { EgysegarExit(false); });
    // The grid has no remark column, so no refresh is needed. showLine blocks this signal while it
    // fills the field, as the change would otherwise be taken for typing.
    connect(DBmegjegyzes, &QPlainTextEdit::textChanged, this, [this] {
        if (ProductionLine* l = line())
            l->megjegyzes = DBmegjegyzes->toPlainText();
    });
    // The text is cut to 20 characters, the width of the grid's Gyariszam field. The comparison
    // spares a grid rebuild when nothing changed: a stored "A12" equals a typed "A12 " after
    // trimming.
    connect(cbxGyariszam, &QComboBox::currentTextChanged, this, [this](const QString& serial) {
        if (ProductionLine* l = line(); l && l->Gyariszam != serial.trimmed().left(20)) {
            l->Gyariszam = serial.trimmed().left(20);
            refreshGrid();
        }
    });
    connect(btnGyariSzamFejlec, &QPushButton::clicked, this, [this] { btnGyariSzamFejlecClick(true); });
    connect(btnGyariSzamTetel, &QPushButton::clicked, this, [this] { btnGyariSzamFejlecClick(false); });
    // The grid's cursor drives the selection: record 3 gives row 2 and selects lines[2]. The test
    // against m_current also ends the circle with refreshGrid, whose setRecNo lands on the line
    // that is already selected.
    connect(Tetelek, &DataSet::afterScroll, this, [this] {
        const int row = Tetelek->recNo() - 1;
        if (row != m_current && row >= 0 && row < m_doc.lines.size()) {
            m_current = row;
            showLine();
        }
    });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
    connect(ElozoButton, &QPushButton::clicked, this, [this] { ElozoButtonClick(); });
    connect(KovButton, &QPushButton::clicked, this, [this] { KovButtonClick(); });
    // The editor object outlives this call, so both fields are set before the run instead of
    // keeping what an earlier caller left in them.
    connect(UjAruAction, &QAction::triggered, this, [] {
        TAruSzerkesztesForm& editor = ProductEditor();
        editor.ProductId = 0;
        editor.OpenedForSingleProduct = true;
        editor.Run();
    });
    InstallHelp(this, QStringLiteral("lapok_gyartas_bizkiall.htm"));
}

TGyartasiBizoForm::~TGyartasiBizoForm() = default;

int TGyartasiBizoForm::Run() {
    return modalRunner().runModal(*this);
}

// FormShow has to come first, because it sets the columns that the stored layout is then applied
// to.
void TGyartasiBizoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    // The window's bounds and the line grid's columns as the user left them; the columns keep the
    // titles of the current language (the line set's fields have none).
    QHash<QString, QString> titles;
    for (const GridColumn& c : dbgTetelek->columns())
        titles.insert(c.fieldName, c.title);
    if (AblakParamRoutines().ApplyLayout(kLayoutKey, this, dbgTetelek)) {
        QList<GridColumn> columns = dbgTetelek->columns();
        // Titles are matched by field name, so they survive a changed column order; a column
        // missing from the map keeps the title it has.
        for (GridColumn& c : columns)
            c.title = titles.value(c.fieldName, c.title);
        dbgTetelek->setColumns(columns);
    }
}

// accept and reject of QDialog both end here, so the layout is stored on those ways out too, and
// before the base class hides the window.
void TGyartasiBizoForm::done(int result) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, dbgTetelek);
    QDialog::done(result);
}

// Serial, slash and year, for instance 15/2024: the proposed number for a new document, the stored
// one for a viewed document.
QString TGyartasiBizoForm::ShownNumber() const {
    return QString::number(m_shownSerial) + QLatin1Char('/') + QString::number(m_shownYear);
}

// The currency name is appended to the number pattern, so the amount and its currency are
// formatted in one step.
QString TGyartasiBizoForm::moneyText(double value, int decimals) const {
    return FormatFloat(DecimalDisplayFormat(decimals) + QLatin1Char(' ') + m_doc.settings.currencyName,
                       value);
}

// The one range check of m_current. It gives -1 when no line is selected or the index has run past
// the list, so callers test for a negative value before indexing m_doc.lines.
int TGyartasiBizoForm::currentLine() const {
    return m_current >= 0 && m_current < m_doc.lines.size() ? m_current : -1;
}

// Null when no line is selected. The pointer leads into m_doc.lines and holds only until lines are
// added, removed or reloaded; fetch it again after such a call.
ProductionLine* TGyartasiBizoForm::line() {
    const int i = currentLine();
    return i < 0 ? nullptr : &m_doc.lines[i];
}

// Sets the texts that depend on the document's kind. In production the header names the target
// warehouse and the lines the source; in dismantling the two are swapped. TranslateComponent goes
// first, since it works on the whole window and could otherwise overwrite these labels.
void TGyartasiBizoForm::prepareTexts() {
    TranslateComponent(this);
    const bool production = Kind == ProductionKind::Production;
    lblCelRaktar->setText((production ? text(this, "msgCelRaktar", "Cél raktár")
                                      : text(this, "msgForrasRaktar", "Forrás raktár")) +
                          QLatin1Char(':'));
    lblForrasraktar->setText((production ? text(this, "msgForrasRaktar", "Forrás raktár")
                                         : text(this, "msgCelRaktar", "Cél raktár")) +
                             QLatin1Char(':'));
    setWindowTitle(production ? text(this, "msgGyartasiBizonylat", "Gyártási bizonylat")
                              : text(this, "msgSzetszerBizonylat", "Szétszerelési bizonylat"));
    // This is the complete column list, serial number included, so SetSerialHandling has to run
    // afterwards to take that column out where it is not wanted.
    dbgTetelek->setColumns({{QStringLiteral("Sorszam"), 5, Msg::rvSorszam.text()},
                            {QStringLiteral("termekkod"), 12, Msg::rvTermekkod.text()},
                            {QStringLiteral("Gyariszam"), 12, Msg::rvGyariszam.text()},
                            {QStringLiteral("Megnevezes"), 30, Msg::rvMegnevezes.text()},
                            {QStringLiteral("mennyiseg"), 10, Msg::rvMennyiseg.text()},
                            {QStringLiteral("mee"), 13, Msg::rvMee.text()},
                            {QStringLiteral("egysegar"), 12, Msg::rvEgysegAr.text()},
                            {QStringLiteral("Raktar"), 15, Msg::rvRaktar.text()}});
}

// Refills the three lists, passing the header's code as the one to select, so the header has to be
// filled before this runs. In the queries an empty translated name becomes null through nullif,
// and coalesce then takes the base name.
void TGyartasiBizoForm::fillLookups() {
    FillCodeCombo(CsoportCombo,
                  QStringLiteral(
                      "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM gyartascsop ORDER BY megnevezes")
                      .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
                  m_doc.header.group);
    FillCodeCombo(reszlegcombo,
                  QStringLiteral("SELECT reszkod, coalesce(nullif(%1, ''), resznev) FROM reszleg ORDER BY 2")
                      .arg(CurrentLanguageColumn(QStringLiteral("resznev"))),
                  m_doc.header.department);
    FillCodeCombo(
        munkacombo,
        QStringLiteral("SELECT munkod, coalesce(nullif(%1, ''), munmegnev) FROM munkaszam ORDER BY 2")
            .arg(CurrentLanguageColumn(QStringLiteral("munmegnev"))),
        m_doc.header.job);
}

// Starts the window over with freshly read settings. The decimals are set before the content,
// because LoadDocument replaces those of the header quantity with the ones saved in the document.
void TGyartasiBizoForm::FormShow() {
    prepareTexts();
    m_doc = ProductionDocument(Kind, ReadProductionSettings());
    // An index from the previous document must not point into the new list, nor a half-entered
    // line be remembered, so both are reset before any content is loaded.
    m_current = -1;
    m_inserting = false;
    const ProductionSettings& s = m_doc.settings;
    lblEgysegar->setVisible(!s.priceless);
    Egysegar->setVisible(!s.priceless);
    Egysegar->setDecimals(s.unitPriceDecimals, s.currencyName);
    EllenMennyiseg->setDecimals(s.quantityDecimals);
    mennyiseg->setDecimals(s.quantityDecimals, Msg::rsDb.text());
    if (inView())
        LoadDocument(ViewId);
    else
        startNewDocument();
    // These two come after the load: LoadDocument calls prepareTexts, which brings the serial
    // column back.
    SetSerialHandling(s.serialHandling);
    setViewMode(inView());
}

// Fills an empty header with its defaults and shows it. The quantity starts at 1 because the lines
// divide by it. The number shown is only a proposal: SaveProductionDocument returns the number
// actually given, and saveClicked compares the two.
void TGyartasiBizoForm::startNewDocument() {
    MegsemBtn->setText(Msg::rsMegse.text());
    const int year = QDate::currentDate().year();
    m_proposedSerial = ProposeNextNumber(Kind, year);
    m_shownSerial = m_proposedSerial;
    m_shownYear = year;
    DiszCaption1->setText(ShownNumber());
    setWindowTitle((Kind == ProductionKind::Production
                        ? text(this, "msgGyartasiBizKiallitasa", "%s gyártási bizonylat kiállítása")
                        : text(this, "msgSzetszerBizKiallitasa", "%s szétszerelési bizonylat kiállítása"))
                       .replace(QLatin1String("%s"), ShownNumber()));
    ProductionHeader& h = m_doc.header;
    h.quantity = 1;
    h.closingDate = QDate::currentDate();
    // A proposed warehouse that is no longer in use is passed over, and the field stays empty for
    // the user to fill.
    if (WarehouseInUse(m_doc.settings.proposedWarehouse)) {
        h.warehouse = m_doc.settings.proposedWarehouse;
        h.warehouseName = WarehouseName(h.warehouse);
    }
    QString department;
    QString job;
    ReadClerkDepartmentAndJob(ReadCrmClerkCodeByLogin(TCegesDM::Instance().LoggedInUserName), department,
                              job);
    // toInt turns an empty or non-numeric code into 0, the value for none.
    h.department = department.toInt();
    h.job = job.toInt();
    ComboCelRaktar->setText(h.warehouseName);
    ComboKesztermek->clear();
    Fotermekkod->clear();
    mennyiseg->setValue(1.0);
    zaroDatum->setDate(h.closingDate);
    cbxGyariszamFejlec->clear();
    // Has to follow the header defaults above, as the lists select the department and job from
    // there.
    fillLookups();
    refreshGrid();
    showLine();
    ShowTotals();
    // A stored setting decides where entry starts: the code field for "Termékkód", the browse
    // button for any other value. The casts give both branches of the conditional the same pointer
    // type.
    const bool byCode =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Számlamezőfelajánlás"),
                           QStringLiteral("Termékmegnevezés")) == QStringLiteral("Termékkód");
    (byCode ? static_cast<QWidget*>(Fotermekkod) : static_cast<QWidget*>(btnKesztermek))->setFocus();
}

// Reads the saved header, the finished product's serial numbers and the lines into m_doc, then
// fills the controls from it. The lines show name, unit and cost as saved in gyartas_tetel, while
// the finished product's name, code and unit come from the product tables and so follow later
// changes there.
void TGyartasiBizoForm::LoadDocument(int id) {
    const QString name = CurrentForeignTextColumn(QStringLiteral("megnevezes"));
    // The left joins keep the header row even if the product has no row in some table. The name is
    // the first found of the translated name in aru3 if not empty, the base name in aru3 and the
    // one in aru3p; the unit falls back from aru2 to aru2p in the same way.
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT gy.iktatoszam, gy.ev, gy.celraktar, gy.kesztermek, gy.mennyiseg, "
            "to_char(gy.zarodatum, 'YYYY-MM-DD'), coalesce(gy.csoportkod, 0), coalesce(gy.reszlegszam, 0), "
            "coalesce(gy.munkaszam, 0), gy.tipus, gy.megjegyzes, gy.kmennyiseg, gy.bizoszam, "
            "coalesce(nullif(a3.%1, ''), a3.megnevezes, a3p.megnevezes, ''), coalesce(a1.arukod, ''), "
            "coalesce(a2.mee, a2p.mee, '') FROM gyartas_fejlec gy LEFT JOIN aru1 a1 ON a1.kod = "
            "gy.kesztermek "
            "LEFT JOIN aru2 a2 ON a2.kod = gy.kesztermek LEFT JOIN aru3 a3 ON a3.kod = gy.kesztermek "
            "LEFT JOIN aru2p a2p ON a2p.kod = gy.kesztermek LEFT JOIN aru3p a3p ON a3p.kod = gy.kesztermek "
            "WHERE gy.id = ?")
            .arg(name),
        {id});
    // An id without a row leaves the empty m_doc that FormShow has just built.
    if (!q.next())
        return;
    ProductionHeader& h = m_doc.header;
    m_shownSerial = q.value(0).toInt();
    m_shownYear = q.value(1).toInt();
    h.warehouse = q.value(2).toInt();
    h.warehouseName = WarehouseName(h.warehouse);
    // A code whose warehouse has no name counts as no warehouse, so the code never points to
    // something the field cannot show.
    if (h.warehouseName.isEmpty())
        h.warehouse = 0;
    h.product = q.value(3).toInt();
    h.quantity = q.value(4).toDouble();
    h.closingDate = QDate::fromString(q.value(5).toString(), Qt::ISODate);
    // The three stored values are kept beside the header, because SaveChangedClassification later
    // compares the lists with them to see whether anything changed.
    h.group = m_storedGroup = q.value(6).toInt();
    h.department = m_storedDepartment = q.value(7).toInt();
    h.job = m_storedJob = q.value(8).toInt();
    // The stored row decides the kind, whatever the opener set. Trimming lets a padded "2" match;
    // any other value counts as production.
    Kind = q.value(9).toString().trimmed() == QLatin1String("2") ? ProductionKind::Dismantling
                                                                 : ProductionKind::Production;
    m_doc.header.kind = Kind;
    h.remark = q.value(10).toString();
    // The decimals saved with the document are used for the header quantity below, not those of
    // the current settings.
    const int decimals = q.value(11).toInt();
    const int productDocument = q.value(12).toInt();
    h.productName = q.value(13).toString();
    h.productCode = q.value(14).toString();
    h.unit = q.value(15).toString();
    h.serials.clear();
    // The header row holds no serial numbers; they are collected from the bookings of the finished
    // product's stock document. konyv keeps the document number as text, hence the cast, and the
    // match on mozgaskod leaves out movements of another kind that carry the same number.
    QSqlQuery s =
        CompanyDb().exec(QStringLiteral("SELECT k2.gyariszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
                                        "k.sorszam JOIN bizonylat b ON b.sorszam = ? AND k.bizonylatszam = "
                                        "CAST(b.sorszam AS varchar) AND k.mozgaskod = b.mozgasnem WHERE "
                                        "coalesce(k2.gyariszam, '') <> '' ORDER BY k.sorszam"),
                         {productDocument});
    while (s.next())
        h.serials << s.value(0).toString();
    m_doc.lines.clear();
    // The left join keeps lines whose component is not in aru2, such as typed names; these count
    // as goods. Ordering by id gives the lines in the same order at each load.
    QSqlQuery l =
        CompanyDb().exec(QStringLiteral("SELECT t.aruid, t.arumegnevezes, t.mennyiseg, t.mee, t.egysegar, "
                                        "coalesce(t.raktarid, 0), t.megjegyzes, t.termekkod, "
                                        "coalesce(t.gyariszam, ''), coalesce(a2.szolgaltatas, 0), t.id "
                                        "FROM gyartas_tetel t LEFT JOIN aru2 a2 ON a2.kod = t.aruid "
                                        "WHERE t.fejid = ? ORDER BY t.id"),
                         {id});
    while (l.next()) {
        ProductionLine line;
        line.arukod = l.value(0).toInt();
        line.Megnevezes = l.value(1).toString();
        line.mennyiseg = l.value(2).toDouble();
        line.mee = l.value(3).toString();
        line.egysegar = l.value(4).toDouble();
        line.raktarkod = l.value(5).toInt();
        line.megjegyzes = l.value(6).toString();
        line.termekkod = l.value(7).toString();
        line.Gyariszam = l.value(8).toString();
        line.szolgaltatas = l.value(9).toInt() != 0;
        line.mentid = l.value(10).toInt();
        m_doc.AppendLine(line);
        // With a header quantity of zero there is nothing to divide by, so the quantity per
        // finished unit is set to 1.
        if (std::fabs(h.quantity) < 1e-9)
            m_doc.lines.last().EgysegnyiMenny = 1;
    }
    m_doc.RecalcTotals();
    // Called again because the stored type may have changed Kind, and with it the warehouse
    // labels. It also sets a window title, so the title for viewing has to be set after it.
    prepareTexts();
    MegsemBtn->setText(Msg::rsKilepes.text());
    setWindowTitle(Kind == ProductionKind::Production
                       ? text(this, "msgGyartasiBizMegtekint", "Gyártási bizonylat megtekintése")
                       : text(this, "msgSzetszerBizMegtekint", "Szétszerelési bizonylat megtekintése"));
    DiszCaption1->setText(ShownNumber());
    ComboCelRaktar->setText(h.warehouseName);
    ComboKesztermek->setText(h.productName);
    Fotermekkod->setText(h.productCode);
    mennyiseg->setDecimals(decimals, h.unit);
    mennyiseg->setValue(h.quantity);
    zaroDatum->setDate(h.closingDate);
    cbxGyariszamFejlec->clear();
    cbxGyariszamFejlec->addItems(h.serials);
    fillLookups();
    // -1 for a document without lines, which makes showLine clear the line fields.
    m_current = m_doc.lines.isEmpty() ? -1 : 0;
    refreshGrid();
    showLine();
    ShowTotals();
}

// Switches between issuing and viewing. Controls are set in both directions, not just switched
// off, so the outcome does not depend on the state an earlier call left. When viewing, only the
// group, department and job can stay editable, and each needs a right.
void TGyartasiBizoForm::setViewMode(bool view) {
    for (QWidget* w : {static_cast<QWidget*>(UjBtn), static_cast<QWidget*>(TorolBtn),
                       static_cast<QWidget*>(RendbenBtn), static_cast<QWidget*>(lblUjTermek)})
        w->setVisible(!view);
    UjAruAction->setEnabled(!view);
    // The panel's picture: the first of the window's pictures for a new document, the second when
    // viewing one.
    Kep->setPixmap(
        style()
            ->standardIcon(view ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileDialogNewFolder)
            .pixmap(64, 64));
    Kep->setProperty("picture", view ? 2 : 1);
    ElozoButton->setVisible(view);
    KovButton->setVisible(view);
    for (QWidget* w : {static_cast<QWidget*>(ComboCelRaktar), static_cast<QWidget*>(btnCelRaktar),
                       static_cast<QWidget*>(ComboKesztermek), static_cast<QWidget*>(btnKesztermek),
                       static_cast<QWidget*>(Fotermekkod), static_cast<QWidget*>(mennyiseg),
                       static_cast<QWidget*>(zaroDatum), static_cast<QWidget*>(btnGyariSzamFejlec),
                       static_cast<QWidget*>(cbxGyariszamFejlec)})
        w->setEnabled(!view);
    setLineFieldsEnabled(!view);
    if (view) {
        // canMove is a callback that may be unset. It is tested before the call, since calling an
        // empty std::function throws; the button is then disabled.
        ElozoButton->setEnabled(Browse.canMove && Browse.canMove(-1));
        KovButton->setEnabled(Browse.canMove && Browse.canMove(1));
        // One right covers the department and the job, so the second list copies the state of the
        // first; the group has a right of its own.
        reszlegcombo->setEnabled(HasProductRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM")));
        munkacombo->setEnabled(reszlegcombo->isEnabled());
        CsoportCombo->setEnabled(HasProductRight(QStringLiteral("GYARTAS_CSOPORTMODOSITAS")));
    } else {
        for (QWidget* w : {static_cast<QWidget*>(reszlegcombo), static_cast<QWidget*>(munkacombo),
                           static_cast<QWidget*>(CsoportCombo)})
            w->setEnabled(true);
    }
}

void TGyartasiBizoForm::setLineFieldsEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(ComboForrasraktar), static_cast<QWidget*>(btnForrasraktar),
                       static_cast<QWidget*>(ComboOsszetevo), static_cast<QWidget*>(btnOsszetevo),
                       static_cast<QWidget*>(DBTermekkod), static_cast<QWidget*>(EllenMennyiseg),
                       static_cast<QWidget*>(DBmegjegyzes), static_cast<QWidget*>(cbxGyariszam),
                       static_cast<QWidget*>(btnGyariSzamTetel), static_cast<QWidget*>(Egysegar)})
        w->setEnabled(enabled);
}

// Shows or hides what belongs to serial numbers. For the grid it can only take the column out:
// bringing it back needs prepareTexts, which sets the full list, so switching from off to on works
// only after that call.
void TGyartasiBizoForm::SetSerialHandling(bool on) {
    panGyariszamFejlec->setVisible(on);
    for (QWidget* w : {static_cast<QWidget*>(lblGyariszam), static_cast<QWidget*>(cbxGyariszam),
                       static_cast<QWidget*>(btnGyariSzamTetel)})
        w->setVisible(on);
    QList<GridColumn> columns = dbgTetelek->columns();
    if (!on)
        columns.removeIf([](const GridColumn& c) { return c.fieldName == QLatin1String("Gyariszam"); });
    dbgTetelek->setColumns(columns);
}

// Rebuilds the grid's rows from m_doc.lines and selects the current line again. The line fields
// are not touched; callers that changed the line or the selection follow up with showLine.
void TGyartasiBizoForm::refreshGrid() {
    // Appending moves the data set's cursor, and the afterScroll handler may change m_current on
    // the way, so the index is saved here and put back after the rows are in.
    const int keep = m_current;
    // The grid stays detached until both the rows and the selection are complete, so it does not
    // follow each appended row.
    Tetelek->disableControls();
    Tetelek->emptyTable();
    for (const ProductionLine& l : m_doc.lines) {
        Tetelek->append();
        Tetelek->fieldByName(QStringLiteral("Sorszam")).setValue(l.Sorszam);
        Tetelek->fieldByName(QStringLiteral("termekkod")).setValue(l.termekkod);
        Tetelek->fieldByName(QStringLiteral("Gyariszam")).setValue(l.Gyariszam);
        Tetelek->fieldByName(QStringLiteral("Megnevezes")).setValue(l.Megnevezes);
        Tetelek->fieldByName(QStringLiteral("mennyiseg")).setValue(l.mennyiseg);
        Tetelek->fieldByName(QStringLiteral("mee")).setValue(l.mee);
        Tetelek->fieldByName(QStringLiteral("egysegar")).setValue(l.egysegar);
        Tetelek->fieldByName(QStringLiteral("Raktar")).setValue(l.Raktar);
        Tetelek->post();
    }
    // Set at each rebuild, because FormShow reads the settings anew and the decimals or the
    // currency may differ from last time.
    Tetelek->fieldByName(QStringLiteral("mennyiseg")).displayFormat =
        DecimalDisplayFormat(m_doc.settings.quantityDecimals);
    Tetelek->fieldByName(QStringLiteral("egysegar")).displayFormat =
        DecimalDisplayFormat(m_doc.settings.unitPriceDecimals) + QLatin1Char(' ') +
        m_doc.settings.currencyName;
    m_current = keep;
    // Records count from 1, so lines[2] is record 3. With no line left m_current is -1 and no
    // record is selected.
    if (currentLine() >= 0)
        Tetelek->setRecNo(m_current + 1);
    Tetelek->enableControls();
}

// Copies the selected line into the line fields. Without a selection a default line empties the
// texts, and the two amounts get a null value so that they look blank and not like an entered 0.
void TGyartasiBizoForm::showLine() {
    const ProductionLine* l = line();
    const ProductionLine empty;
    const ProductionLine& v = l ? *l : empty;
    ComboForrasraktar->setText(v.Raktar);
    ComboOsszetevo->setText(v.Megnevezes);
    DBTermekkod->setText(v.termekkod);
    EllenMennyiseg->setValue(l ? QVariant(v.mennyiseg) : QVariant());
    Mee->setText(v.mee);
    DBmegjegyzes->blockSignals(true);
    DBmegjegyzes->setPlainText(v.megjegyzes);
    DBmegjegyzes->blockSignals(false);
    // Clearing and filling the list changes its current text. Unblocked, the handler would take
    // that for typing and overwrite the line's stored serial number.
    cbxGyariszam->blockSignals(true);
    cbxGyariszam->clear();
    if (l && l->arukod != 0 && m_doc.settings.serialHandling) {
        // Offers the numbers in stock for this product in the line's own warehouse. A typed
        // component has product 0 and gets no list, and with serial handling off the query is not
        // run.
        QSqlQuery q = CompanyDb().exec(
            QStringLiteral("SELECT gyariszam FROM gyariszam WHERE arukod = ? AND raktarkod = ? "
                           "AND mennyiseg > 0 ORDER BY gyariszam"),
            {l->arukod, l->raktarkod});
        while (q.next())
            cbxGyariszam->addItem(q.value(0).toString());
    }
    // Set after the items, since filling an empty list can select its first entry. An editable
    // list shows the line's own number even if it is not among the items, for example when it is
    // no longer in stock.
    cbxGyariszam->setCurrentText(v.Gyariszam);
    cbxGyariszam->blockSignals(false);
    Egysegar->setValue(l ? QVariant(v.egysegar) : QVariant());
    // Red marks a line with a name but no product behind it. A new line without a name keeps the
    // normal colour.
    DBTermekkod->setStyleSheet(l && l->arukod == 0 && !l->Megnevezes.isEmpty() ? QStringLiteral("color: red")
                                                                               : QString());
}

// Shows the figures as they stand in m_doc and computes nothing, so the totals have to be
// recalculated before the call.
void TGyartasiBizoForm::ShowTotals() {
    OsszOnkoltseg->setText(moneyText(m_doc.totalCost, m_doc.settings.netDecimals));
    EgysOnkoltseg->setText(moneyText(m_doc.unitCost, m_doc.settings.unitPriceDecimals));
}

// The component browse and the code search both need the finished product's id, so that product
// has to be chosen before components are. Warns and moves the focus if it is missing.
bool TGyartasiBizoForm::CheckFinishedProductChosen() {
    if (m_doc.header.product != 0)
        return true;
    ShowWarning(text(this, "msgAdjaMegAKesztermeket", "Kérem, előbb adja meg a készterméket!"));
    btnKesztermek->setFocus();
    return false;
}

// Takes over a chosen finished product and loads its components. LoadRecipe has no arguments, so
// the header must already hold the product and the quantity. The earlier lines give way to the
// recipe, which is why the selection and the insert mark are reset before the refresh.
void TGyartasiBizoForm::ChooseFinishedProduct(const FoundProduct& product) {
    ProductionHeader& h = m_doc.header;
    h.product = product.id;
    h.productName = product.name;
    h.productCode = product.code;
    h.unit = product.unit;
    ComboKesztermek->setText(product.name);
    Fotermekkod->setText(product.code);
    mennyiseg->setDecimals(m_doc.settings.quantityDecimals, product.unit);
    mennyiseg->setValue(h.quantity);
    m_doc.LoadRecipe();
    m_inserting = false;
    m_current = m_doc.lines.isEmpty() ? -1 : 0;
    refreshGrid();
    showLine();
    ShowTotals();
    mennyiseg->setFocus();
}

// The browse data set is shared with other windows of the program through TCegesDM. Its query is
// therefore narrowed for this one browse, here to products with autogyart = 1, and put back before
// the choice is used, even if nothing was chosen.
void TGyartasiBizoForm::chooseFinishedFromBrowser() {
    TCegesDM& dm = TCegesDM::Instance();
    dm.SetProductBrowseSql(Kind == ProductionKind::Production);
    NarrowBrowse(dm.TallozAru, QStringLiteral("a2.autogyart = 1"));
    const std::optional<FoundProduct> p = browseProduct(dm.TallozAru);
    dm.SetProductBrowseSql(true);
    TallozForm().RestoreBrowseSql();
    if (p)
        ChooseFinishedProduct(*p);
}

// Looks up a typed product code. The early return for an unchanged code matters: without it,
// merely leaving the field would load the recipe again and discard edited lines.
void TGyartasiBizoForm::FotermekkodExit() {
    if (inView() || Fotermekkod->text().trimmed().isEmpty() ||
        Fotermekkod->text() == m_doc.header.productCode)
        return;
    const FoundProduct p = FindFinishedProduct(Fotermekkod->text());
    if (p.id == 0) {
        ShowWarning(Msg::MSG_TERMEK_KERES_NINCS);
        Fotermekkod->setFocus();
        return;
    }
    ChooseFinishedProduct(p);
}

void TGyartasiBizoForm::mennyisegEnter() {
    m_quantityOnEnter = m_doc.header.quantity;
}

// Carries a changed header quantity over to the serial numbers and the lines. Without a finished
// product just the number is stored. Otherwise the user chooses between loading the recipe for the
// new quantity and adjusting the present lines.
void TGyartasiBizoForm::mennyisegExit() {
    const double value = mennyiseg->number();
    // The lines divide by the header quantity: 0 or less is refused here.
    if (value <= 0) {
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(QLatin1Char(' ') + text(this, "msgMennyiseg", "Mennyiség")));
        mennyiseg->setValue(m_doc.header.quantity);
        mennyiseg->setFocus();
        return;
    }
    const double old = m_doc.header.quantity;
    // Leaving the field without a change must not ask anything or touch the lines; the tolerance
    // absorbs floating-point noise.
    if (std::fabs(value - old) < 1e-12)
        return;
    if (m_doc.header.product == 0) {
        m_doc.header.quantity = value;
        return;
    }
    // A line still being entered must be complete before the quantities are reworked. If it is
    // not, the header field goes back to the old quantity and the warning's focus stays on the
    // line.
    if (m_inserting && !ValidateCurrentLine()) {
        mennyiseg->setValue(old);
        return;
    }
    m_inserting = false;
    // None or a single serial number needs no adjusting. With fewer pieces the list is shortened:
    // going from 5 to 3 the user is also asked about checking the numbers, going from 5 to 1 only
    // told. With more pieces the list stays as it is and a message asks for the new numbers.
    if (m_doc.settings.serialHandling && m_doc.header.serials.size() > 1) {
        if (value < old) {
            const int removed = m_doc.TrimHeaderSerials(value);
            const QString info = text(this, "msgAMennyValtMiattGyariszamTorles",
                                      "A mennyiség változás miatt az utolsó %s gyári szám törlésre került.")
                                     .replace(QLatin1String("%s"), QString::number(removed));
            if (value < 2)
                ShowInformation(info);
            else if (AskQuestion(info + QLatin1Char('\n') +
                                 text(this, "msgSzeretneEllAGyariSzamokat",
                                      "Szeretné ellenőrizni a megadott gyári számokat?")) == mrYes)
                btnGyariSzamFejlecClick(true);
        } else {
            ShowInformation(text(this, "msgAMennyValtMiattUjGyariszam",
                                 "A mennyiség változás miatt új gyári szám(ok) megadása szükséges."));
        }
        cbxGyariszamFejlec->clear();
        cbxGyariszamFejlec->addItems(m_doc.header.serials);
    }
    if (AskQuestion(text(this, "msgFrissitiAzOsszetevoket", "Kívánja frissíteni a termék összetevőit?")) ==
        mrYes) {
        // Stored before LoadRecipe, which can take the new quantity only from the header.
        m_doc.header.quantity = value;
        m_doc.LoadRecipe();
        m_current = m_doc.lines.isEmpty() ? -1 : 0;
    } else {
        // Lines edited by hand are found against the old quantity and asked about one by one. The
        // indexes in keep tell ScaleLines which of them hold their quantity, so the lines must not
        // be reordered between the two calls.
        QList<int> keep;
        for (int i : m_doc.HandEditedLines(old))
            if (AskQuestionWithCaption(text(this, "msgMegtartjaAzAtirtMennyiseget",
                                            "Kívánja megtartani a kézzel átírt mennyiséget?"),
                                       Msg::MSG_KERDES.text()) == mrYes)
                keep << i;
        m_doc.ScaleLines(value, keep);
    }
    refreshGrid();
    showLine();
    ShowTotals();
}

// Checks whatever stands in the way of the next step. With no line being entered that is just the
// choice of the finished product. For a new line it is the line itself; the product needs no check
// then, because UjBtnClick sets m_inserting only after one was chosen. Each fault warns and
// focuses its field.
bool TGyartasiBizoForm::ValidateCurrentLine() {
    const ProductionLine* l = line();
    if (!m_inserting || !l)
        return CheckFinishedProductChosen();
    switch (m_doc.ValidateLine(*l)) {
    case LineFault::Warehouse:
        ShowWarning(
            Msg::MSG_HIANYZO_MEZO.arg(QLatin1Char(' ') + text(this, "msgForrasRaktar", "Forrás raktár")));
        btnForrasraktar->setFocus();
        return false;
    case LineFault::Name:
        ShowWarning(
            Msg::MSG_HIANYZO_MEZO.arg(QLatin1Char(' ') + text(this, "msgOsszetevoNeve", "Összetevő neve")));
        ComboOsszetevo->setFocus();
        return false;
    case LineFault::Quantity:
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(QLatin1Char(' ') + text(this, "msgMennyiseg", "Mennyiség")));
        EllenMennyiseg->setFocus();
        return false;
    case LineFault::None:
        break;
    }
    return true;
}

// Adds an empty line and opens it for entry. The checks run from left to right: a number still
// being typed is taken first, then the product, then the previous new line, so that no second line
// is started while the first is incomplete.
void TGyartasiBizoForm::UjBtnClick() {
    if (!LeaveFocusedNumberEntry(this) || !CheckFinishedProductChosen() || !ValidateCurrentLine())
        return;
    m_doc.lines.append(m_doc.EmptyLine());
    m_current = int(m_doc.lines.size()) - 1;
    m_inserting = true;
    refreshGrid();
    showLine();
    ComboOsszetevo->setFocus();
}

// Removes the selected line without any check, so an incomplete new one can be dropped as well.
void TGyartasiBizoForm::TorolBtnClick() {
    const int i = currentLine();
    if (i < 0)
        return;
    m_inserting = false;
    m_doc.RemoveLine(i);
    // The selection stays at the same position, or moves to the new last line. Of three lines,
    // removing index 0 leaves 0 selected, removing index 2 gives min(2, 1) = 1, and removing a
    // sole line gives -1.
    m_current = std::min(i, int(m_doc.lines.size()) - 1);
    refreshGrid();
    showLine();
    ShowTotals();
    // After the last line is gone a fresh one is opened for entry, subject to UjBtnClick's own
    // checks.
    if (m_doc.lines.isEmpty())
        UjBtnClick();
}

// Puts a found product into the selected line, for the browse and the typed code alike. Quantity,
// remark and serial number of the line are left as they were.
void TGyartasiBizoForm::applyComponent(const FoundProduct& p, const ComponentCostSource& cost) {
    ProductionLine* l = line();
    if (!l)
        return;
    l->arukod = p.id;
    l->termekkod = p.code;
    l->Megnevezes = p.name;
    l->mee = p.unit;
    l->szolgaltatas = p.service;
    // A service is kept in no warehouse, so an earlier choice is cleared. For goods a warehouse
    // already chosen stays; the proposed one is filled in only if the line has none and that
    // warehouse is in use.
    if (p.service) {
        l->raktarkod = 0;
        l->Raktar.clear();
    } else if (l->raktarkod == 0 && WarehouseInUse(m_doc.settings.proposedWarehouse)) {
        l->raktarkod = m_doc.settings.proposedWarehouse;
        l->Raktar = WarehouseName(l->raktarkod);
    }
    // The cost price is worked out for the line's present quantity and replaces one typed earlier.
    // The totals are recalculated after it, as they depend on it.
    l->egysegar = m_doc.ComponentCostPrice(cost, l->mennyiseg);
    m_doc.RecalcTotals();
    refreshGrid();
    showLine();
    ShowTotals();
    EllenMennyiseg->setFocus();
}

void TGyartasiBizoForm::chooseComponentFromBrowser() {
    if (!CheckFinishedProductChosen() || !line())
        return;
    TCegesDM& dm = TCegesDM::Instance();
    dm.SetProductServiceBrowseSql(true);
    // Leaves out the finished product itself, so that it cannot become its own component, and
    // everything with a nonzero kesztermek.
    NarrowBrowse(dm.TallozAruSzolg,
                 QStringLiteral("a3.kod <> %1 AND a2.kesztermek = 0").arg(m_doc.header.product));
    // As with the finished product, the shared browse is put back before the choice is used,
    // whether or not there was one.
    const std::optional<FoundProduct> p = browseProduct(dm.TallozAruSzolg);
    dm.SetProductServiceBrowseSql(true);
    TallozForm().RestoreBrowseSql();
    if (p)
        applyComponent(*p, m_doc.CostSourceOf(p->id));
}

// Looks up a typed component code. Empty and unchanged codes are passed over, and so is a line
// whose name was typed without a product: there a code starts no search and the name stays.
void TGyartasiBizoForm::DBTermekkodExit() {
    ProductionLine* l = line();
    const QString code = DBTermekkod->text().trimmed();
    if (!l || code.isEmpty() || code == l->termekkod || (l->arukod == 0 && !l->Megnevezes.isEmpty()))
        return;
    const FoundProduct p = FindComponent(code, m_doc.header.product);
    if (p.id == 0) {
        ShowWarning(Msg::MSG_TERMEK_KERES_NINCS);
        DBTermekkod->setFocus();
        return;
    }
    applyComponent(p, m_doc.CostSourceOf(p.id));
}

// Takes the quantity, and the price too if that field was left, into the selected line. It does
// nothing in view mode, where leaving a field must not alter the loaded document.
void TGyartasiBizoForm::EgysegarExit(bool fromQuantity) {
    const int i = currentLine();
    if (i < 0 || inView())
        return;
    ProductionLine& l = m_doc.lines[i];
    if (!fromQuantity) {
        const double price = Egysegar->number();
        // Refused before the line is touched, so m_doc keeps the previous price while the user
        // corrects the entry.
        if (price > 900000000000.0) {
            ShowWarning(Msg::MSG_TUL_NAGY_SZAM);
            Egysegar->setFocus();
            return;
        }
        l.egysegar = price;
    }
    // Needed after a price change as well: RecalcTotals is not called here, so ShowTotals below
    // relies on this step for current figures.
    m_doc.SetLineQuantity(i, EllenMennyiseg->number());
    // A line can carry a serial number only with a quantity that IsSerialItemQuantityValid
    // accepts. For any other the number is dropped and its fields are locked; a later fitting
    // quantity unlocks them.
    if (fromQuantity && !IsSerialItemQuantityValid(m_doc.lines[i].mennyiseg)) {
        m_doc.lines[i].Gyariszam.clear();
        cbxGyariszam->setEnabled(false);
        btnGyariSzamTetel->setEnabled(false);
    } else if (fromQuantity) {
        cbxGyariszam->setEnabled(true);
        btnGyariSzamTetel->setEnabled(true);
    }
    refreshGrid();
    showLine();
    ShowTotals();
}

// Lets the user pick the header's warehouse among those with aktiv = 0. The name is read through
// WarehouseName and not from the browse row, so it matches what startNewDocument and LoadDocument
// show. Cancelling leaves the header as it was.
void TGyartasiBizoForm::chooseHeaderWarehouse() {
    SqlDataSet warehouses(QStringLiteral("Raktarak"), &CompanyDb());
    warehouses.setSql(QStringLiteral("SELECT kod, %1 FROM raktar WHERE aktiv = 0 ORDER BY kod")
                          .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))));
    if (BrowseFor(warehouses, QStringLiteral("RaktárTallóz"), 1)) {
        m_doc.header.warehouse = warehouses.fieldValue(QStringLiteral("kod")).toInt();
        m_doc.header.warehouseName = WarehouseName(m_doc.header.warehouse);
        ComboCelRaktar->setText(m_doc.header.warehouseName);
    }
    warehouses.close();
}

void TGyartasiBizoForm::chooseLineWarehouse() {
    ProductionLine* l = line();
    if (!CheckFinishedProductChosen() || !l)
        return;
    // A service must not be tied to a warehouse, so any code the line may still hold is cleared
    // before the warning, and showLine brings the field in step.
    if (l->szolgaltatas) {
        l->raktarkod = 0;
        l->Raktar.clear();
        ShowWarning(text(this, "msgTermekSzolgaltatas",
                         "Az adott termék szolgáltatás, ezért nem választhat raktárat!"));
        showLine();
        return;
    }
    SqlDataSet warehouses(QStringLiteral("Raktarak"), &CompanyDb());
    warehouses.setSql(QStringLiteral("SELECT kod, %1 FROM raktar WHERE aktiv = 0 ORDER BY kod")
                          .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))));
    if (BrowseFor(warehouses, QStringLiteral("RaktárTallóz"), 1)) {
        l->raktarkod = warehouses.fieldValue(QStringLiteral("kod")).toInt();
        l->Raktar = WarehouseName(l->raktarkod);
        refreshGrid();
        showLine();
    }
    warehouses.close();
}

// Collects serial numbers in the stock folder's dialog, for the finished product if header is
// true, otherwise for the selected line. The header keeps the whole list, whereas a line is split
// by the numbers chosen.
void TGyartasiBizoForm::btnGyariSzamFejlecClick(bool header) {
    const auto& dialog = StockServices().serialNumbers;
    if (!dialog)
        return;
    const ProductionLine* l = line();
    const int product = header ? m_doc.header.product : (l ? l->arukod : 0);
    const double quantity = header ? m_doc.header.quantity : (l ? l->mennyiseg : 0);
    // Serial numbers need a product of the register, so a line with a typed name is refused here
    // as well as a missing line. A header without a product is let through to the silent return
    // below.
    if (!header && (!l || l->arukod == 0)) {
        const bool noQuantity = !l || std::fabs(l->mennyiseg) < 1e-9;
        ShowWarning(noQuantity ? Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET_TERMEKNEVET
                               : Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
        btnKesztermek->setFocus();
        return;
    }
    if (!header && std::fabs(quantity) < 1e-9) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET);
        EllenMennyiseg->setFocus();
        return;
    }
    const double n = std::fabs(quantity);
    // Only whole pieces can be numbered. 2.5 rounds to 3, differs from it by 0.5 and ends here,
    // while the tolerance lets a computed 2.9999999999 pass as 3.
    if (product == 0 || n < 1 || std::fabs(n - std::round(n)) > 1e-9)
        return;
    if (!header && n < 2)
        return; // a line of one piece takes its number from the line's list
    const bool production = Kind == ProductionKind::Production;
    SerialRequest request;
    request.product = product;
    request.quantity = int(std::round(n));
    // Sign and size travel separately: -3 is requested as quantity 3 with negative set.
    request.negative = quantity < 0;
    // The kind decides which side gets new numbers. In production the finished product's are typed
    // and the components' are chosen from stock; in dismantling the finished product's come from
    // stock and the parts get new ones.
    if (header) {
        request.entry = production ? SerialEntry::Free : SerialEntry::FromStockInto;
        request.warehouse = m_doc.header.warehouse;
        request.current = m_doc.header.serials;
    } else {
        request.entry = production ? SerialEntry::FromStock : SerialEntry::FreeEmpty;
        request.warehouse = l->raktarkod;
    }
    const std::optional<QStringList> numbers = dialog(this, request);
    // Cancelling or choosing nothing keeps the numbers entered so far.
    if (!numbers || numbers->isEmpty())
        return;
    if (header) {
        m_doc.header.serials = *numbers;
        cbxGyariszamFejlec->clear();
        cbxGyariszamFejlec->addItems(*numbers);
        cbxGyariszamFejlec->setCurrentIndex(0);
    } else {
        // The split changes the list that l points into, so l must not be used after this call.
        m_doc.SplitLineBySerials(currentLine(), *numbers);
        refreshGrid();
        showLine();
        ShowTotals();
    }
}

// Leads the user to the field that ValidateBeforeSave objected to. lineIndex counts for
// SaveField::Line alone.
void TGyartasiBizoForm::focusRefusal(int field, int lineIndex) {
    switch (SaveField(field)) {
    case SaveField::Warehouse:
        btnCelRaktar->setFocus();
        break;
    case SaveField::Product:
        btnKesztermek->setFocus();
        break;
    case SaveField::Quantity:
        mennyiseg->setFocus();
        break;
    case SaveField::NewLine:
        UjBtn->setFocus();
        break;
    case SaveField::Line:
        // The refused line is selected and shown first, so that the focus set below lands on its
        // own quantity and not on that of the line selected before.
        if (lineIndex >= 0 && lineIndex < m_doc.lines.size()) {
            m_current = lineIndex;
            refreshGrid();
            showLine();
        }
        EllenMennyiseg->setFocus();
        break;
    case SaveField::HeaderSerials:
        cbxGyariszamFejlec->setFocus();
        break;
    }
}

void TGyartasiBizoForm::RendbenBtnClick() {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    SaveKeepingTheDocument(*this, [this] { saveClicked(); },
                           {QStringLiteral("gyartas_fejlec"), QStringLiteral("iktatoszam || '/' || ev")});
}

// Saves in stages: pending entry, open line, ValidateBeforeSave, confirmation, then the save
// itself. Any stage can end it, with the document still on the screen. Only after a successful
// save is the window cleared for the next document.
void TGyartasiBizoForm::saveClicked() {
    // A number being typed is taken (or refused at its entry) before anything else.
    if (!LeaveFocusedNumberEntry(this))
        return;
    // Takes the focus off a text field, so that its editingFinished handler runs and a typed
    // product code reaches m_doc before the checks.
    RendbenBtn->setFocus();
    if (m_inserting) {
        const ProductionLine* l = line();
        // A new line left without a name is dropped silently instead of being refused. With three
        // real lines and an empty fourth, three remain and m_current becomes 2.
        if (l && l->Megnevezes.trimmed().isEmpty()) {
            m_doc.RemoveLine(currentLine());
            m_current = int(m_doc.lines.size()) - 1;
            m_inserting = false;
            refreshGrid();
        } else if (!ValidateCurrentLine()) {
            return;
        }
    } else if (!CheckFinishedProductChosen()) {
        return;
    }
    m_inserting = false;
    ProductionHeader& h = m_doc.header;
    // The date and the three lists have no change handlers, so what the user picked reaches the
    // header only here; it must happen before the check and the save.
    h.closingDate = zaroDatum->date();
    h.group = CsoportCombo->currentData().toInt();
    h.department = reszlegcombo->currentData().toInt();
    h.job = munkacombo->currentData().toInt();
    m_doc.RecalcTotals();
    // The check sees the recalculated document. Its refusal names a field and, for a line fault,
    // the line, which focusRefusal turns into a selection and a focus.
    if (const std::optional<SaveRefusal> refusal = ValidateBeforeSave(m_doc)) {
        ShowWarning(refusal->message);
        focusRefusal(int(refusal->field), refusal->line);
        return;
    }
    TGyartasibizoconfirmForm confirm(this);
    if (confirm.Run(moneyText(m_doc.totalCost, m_doc.settings.netDecimals)) != mrOk)
        return;
    // Taken over only after OK, so a cancelled confirmation leaves the header's remark alone.
    h.remark = confirm.Remark();
    SavedProduction saved;
    // Both failure paths return, so nothing below is announced, printed or cleared for a document
    // that was not saved. A refusal shows its own message; of the other errors a lock conflict
    // gets a general text and the rest their own.
    try {
        saved = SaveProductionDocument(m_doc);
    } catch (const ERefused& refused) {
        ShowWarning(refused.message());
        return;
    } catch (const std::exception& error) {
        // A lost connection goes through the program's network-failure handling; the document stays.
        if (!HandleLostConnection(error))
            ShowWarning(IsLockConflict(error) ? Msg::MSG_DEADLOCK2.text() : ErrorText(error));
        return;
    }
    Notifications().publish(note::DocumentSaved{QStringLiteral("GY"), saved.number()});
    // The printer is a hook that may be unset; the document is then saved without printing. Paper
    // and PDF go out in one call, made if at least one of them was ticked.
    if (const ProductionPrinter& printer = ProductionDocumentPrinter();
        printer && (confirm.PrintChecked() || confirm.PdfChecked()))
        printer({saved.id, false, confirm.PrintChecked(), confirm.Copies(), confirm.PdfChecked(),
                 m_doc.settings.serialHandling});
    // The number can differ from the proposal, for example 16/2024 saved where 15/2024 was shown,
    // and the user is told both. This has to come before FormShow, which replaces the shown number
    // with the next proposal.
    if (saved.serial != m_proposedSerial || saved.year != m_shownYear)
        ShowWarning(Msg::MSG_AJANLAT_UJ_KOD.format(ShownNumber(), saved.number()));
    FormShow();
}

// Offers to store a changed group, department or job of the viewed document. False means that the
// write failed; no change, a declined question and a new document all give true.
bool TGyartasiBizoForm::SaveChangedClassification() {
    if (!inView())
        return true;
    const int group = CsoportCombo->currentData().toInt();
    const int department = reszlegcombo->currentData().toInt();
    const int job = munkacombo->currentData().toInt();
    if (group == m_storedGroup && department == m_storedDepartment && job == m_storedJob)
        return true;
    if (AskQuestion(Msg::KERDES_VALTOZAS) != mrYes)
        return true;
    if (!SaveProductionClassification(ViewId, group, department, job))
        return false;
    // The new values become the basis of comparison, so a second call does not ask about the same
    // change again.
    m_storedGroup = group;
    m_storedDepartment = department;
    m_storedJob = job;
    return true;
}

// A new document goes through reject and its question. A viewed one has nothing to lose but a
// changed classification, so that is offered for saving before the window closes.
void TGyartasiBizoForm::MegsemBtnClick() {
    if (!inView()) {
        reject();
        return;
    }
    SaveChangedClassification();
    done(mrCancel);
}

// Steps to the neighbour that the opener's move callback returns. The classification is dealt with
// first, because it belongs to the document still in ViewId; FormShow then loads the new one and
// sets the two buttons again through setViewMode.
void TGyartasiBizoForm::ElozoButtonClick() {
    if (!Browse.move)
        return;
    SaveChangedClassification();
    const auto [id, kind] = Browse.move(-1);
    ViewId = id;
    Kind = ProductionKind(kind);
    FormShow();
}

// Does the same as ElozoButtonClick with a step of 1 instead of -1, so a change to one belongs in
// the other too.
void TGyartasiBizoForm::KovButtonClick() {
    if (!Browse.move)
        return;
    SaveChangedClassification();
    const auto [id, kind] = Browse.move(1);
    ViewId = id;
    Kind = ProductionKind(kind);
    FormShow();
}

// Escape, the cancel button and the window's frame lead here for a new document. The question is
// asked only if the stored setting is "1"; without a setting the window closes at once.
void TGyartasiBizoForm::reject() {
    if (inView()) {
        QDialog::reject();
        return;
    }
    const bool ask =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Megerősítés gyártás kilépéskor"),
                           QStringLiteral("0")) == QLatin1String("1");
    if (ask && AskQuestion(Kind == ProductionKind::Production ? Msg::MSG_GYARTAS_ABLAK_BEZARAS
                                                              : Msg::MSG_SZETSZERELES_ABLAK_BEZARAS) != mrYes)
        return;
    QDialog::reject();
}

void TGyartasiBizoForm::closeEvent(QCloseEvent* event) {
    // Closing by the window's frame asks as "Mégse" does for a new document.
    if (!inView()) {
        // The event is ignored because reject closes the window itself; if the user answers no, it
        // stays open with the document intact.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace cv::products
