// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/Tkeszletkonyvelesform.h"

#include "stock/StockWindowHelpers.h"
#include "stock/documents/StatementQueue.h"
#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/report/TDMBizonylatNyomt.h"
#include "stock/serials/TfrmProdCode.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerTargets.h"
#include "products/editor/TAruSzerkesztesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace cv {

namespace {

// Lets the user enter a receipt, an issue or a transfer line by line and posts it as one stock
// document. Tag picks the kind; showing the window runs FormShow, which sets up the lists and
// calls LoadForm to start a document. The rows live in Draft->SegedKonyv: entries go to Draft, and
// loadLineControls copies the current row back into the controls, with m_syncing stopping the
// echo. OK leads to post, which checks, asks through Confirm and writes through
// StockDocumentPosting. Closing goes through reject, which asks and releases the document.
const QString kLayoutKey = QStringLiteral("Készletkönyvelés");

TCegesDM& dm() {
    return TCegesDM::Instance();
}

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// A padlock for the price-kind lock: the theme's, else a drawn one in the button's text colour (a
// lock character is missing from many fonts).
QIcon lockIcon(const QWidget* button) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("object-locked"));
    if (!themed.isNull())
        return themed;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = button->palette().color(QPalette::ButtonText);
    p.setPen(QPen(ink, 1.6));
    QPainterPath shackle;
    shackle.moveTo(5, 8);
    shackle.lineTo(5, 5);
    // The arc starts at the left end of the bow, (5, 5), and the negative sweep of 180 degrees
    // takes it clockwise over the top to (11, 5), where the right leg begins.
    shackle.arcTo(5, 2, 6, 6, 180, -180);
    shackle.lineTo(11, 8);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(3, 7.5, 10, 7), 1.5, 1.5);
    return QIcon(pixmap);
}

// Language numbers up to 1 use the plain column, higher ones a numbered sibling: with language 2,
// "megnevezes" becomes "megnevezes2". The result is spliced into the SQL text, since a column name
// cannot be a bound parameter, so base has to be a literal from the code and not something a user
// typed.
QString nameColumn(const QString& base) {
    const int n = CurrentLanguageNumber();
    return n <= 1 ? base : base + QString::number(n);
}

// An empty or null translated name falls back to the base column, so a warehouse without a
// translation still shows a name.
QString warehouseName(int code) {
    return company()
        .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE kod = ?")
                    .arg(nameColumn(QStringLiteral("megnevezes"))),
                {code})
        .toString();
}

// Tag is cast to StockKind without a check, so the value may lie outside the enum. Leaving the
// switch for the transfer and returning after it gives such a value a defined answer too.
QString rightOf(StockKind kind) {
    switch (kind) {
    case StockKind::Receipt:
        return QStringLiteral("KONYVELES_BEVET");
    case StockKind::Issue:
        return QStringLiteral("KONYVELES_KIVET");
    case StockKind::Transfer:
        break;
    }
    return QStringLiteral("KONYVELES_ATADAS");
}

QString helpOf(StockKind kind) {
    switch (kind) {
    case StockKind::Receipt:
        return QStringLiteral("lapok_konyvelesbevet.htm");
    case StockKind::Issue:
        return QStringLiteral("lapok_konyveleskivet.htm");
    case StockKind::Transfer:
        break;
    }
    return QStringLiteral("lapok_konyvelesatadas.htm");
}

} // namespace

// The order matters: Draft and DataSource1 must exist before buildLayout, which hands DataSource1
// to the grid. Draft reports the field it wants corrected through onFocus, so its checks can steer
// the focus without knowing the widgets.
Tkeszletkonyvelesform::Tkeszletkonyvelesform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("keszletkonyvelesform"));
    setWindowTitle(QStringLiteral("Készletkönyvelés"));
    setWindowFlag(Qt::Window);
    DeclareTextKind(this, TextKind::Caption);
    Draft = new StockDocumentDraft(this);
    Draft->onFocus = [this](LineField f) { focusField(f); };
    Confirm = new TKeszletkonyvconfirmForm(this);
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(Draft->SegedKonyv);
    m_vat = new SqlDataSet(QStringLiteral("Afakulcs"), &company(), this);
    buildLayout();
    // Both signals end in the same reload. It only copies the row into the controls, so being
    // called twice for one move changes nothing.
    connect(Draft->SegedKonyv, &DataSet::afterScroll, this, [this] { loadLineControls(); });
    connect(Draft->SegedKonyv, &DataSet::currentRowChanged, this, [this](int) { loadLineControls(); });
    setMinimumSize(800, 500);
    // The supplier-order list and the product list may open the editor within their own wait.
    Confirm->setObjectName(QStringLiteral("KeszletkonyvconfirmForm"));
}

Tkeszletkonyvelesform::~Tkeszletkonyvelesform() = default;

// Creates the controls once and connects them. Nothing here depends on the kind of document or on
// settings: FormShow decides visibility and captions, so the same window can be shown again for
// another kind.
void Tkeszletkonyvelesform::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    DiszCaption1 = new QLabel(this);
    DiszCaption1->setObjectName(QStringLiteral("DiszCaption1"));
    QFont big = DiszCaption1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    DiszCaption1->setFont(big);
    DiszCaption1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelForras = StockLabel(this, "LabelForras", QString());
    ComboForras = StockButtonEdit(this, "ComboForras", [this] { ComboForrasButtonClick(); });
    // Read-only, because the text must match the code kept in Draft. The partner changes through
    // the browse list, the offered warehouse, an order or the keys handled in eventFilter, and
    // those places set code, name and text together.
    ComboForras->setReadOnly(true);
    LabelCel = StockLabel(this, "LabelCel", QString());
    ComboCel = StockButtonEdit(this, "ComboCel", [this] { ComboCelButtonClick(); });
    ComboCel->setReadOnly(true);
    ReszlegszamCombo = new QComboBox(this);
    ReszlegszamCombo->setObjectName(QStringLiteral("ReszlegszamCombo"));
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    head->addWidget(LabelForras, 0, 0);
    head->addWidget(ComboForras, 0, 1);
    head->addWidget(LabelCel, 0, 2);
    head->addWidget(ComboCel, 0, 3);
    head->addWidget(DiszCaption1, 0, 4, 2, 1);
    head->addWidget(StockLabel(this, "LabelReszlegszam", QStringLiteral("Részlegszám:")), 1, 0);
    head->addWidget(ReszlegszamCombo, 1, 1);
    head->addWidget(StockLabel(this, "LabelMunkaszam", QStringLiteral("Munkaszám:")), 1, 2);
    head->addWidget(MunkaszamCombo, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    layout->addLayout(head);

    auto* line = new QGridLayout;
    ComboTermek = StockButtonEdit(this, "ComboTermek", [this] { ComboTermekButtonClick(0); });
    TermekModositAction = ComboTermek->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                                 QLineEdit::TrailingPosition);
    TermekModositAction->setObjectName(QStringLiteral("TermekModositAction"));
    TermekModositAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+F7")));
    DBTermekKod = new QLineEdit(this);
    DBTermekKod->setObjectName(QStringLiteral("DBTermekKod"));
    DBTermekKod->setMaxLength(14);
    DBMennyiseg = AmountEdit(this, "DBMennyiseg");
    DBMee = new QLabel(this);
    DBMee->setObjectName(QStringLiteral("DBMee"));
    DBEgysegAr = AmountEdit(this, "DBEgysegAr");
    DBNetto = AmountEdit(this, "DBNetto");
    DBBrutto = AmountEdit(this, "DBBrutto");
    ComboAfakulcs = new QComboBox(this);
    ComboAfakulcs->setObjectName(QStringLiteral("ComboAfakulcs"));
    DBMegjegyzes = new QLineEdit(this);
    DBMegjegyzes->setObjectName(QStringLiteral("DBMegjegyzes"));
    DBMegjegyzes->setMaxLength(30);
    LA5 = StockLabel(this, "LA5", QStringLiteral("Gyáriszám:"));
    GyariszamEdit = new QComboBox(this);
    GyariszamEdit->setObjectName(QStringLiteral("GyariszamEdit"));
    // Editable, so a serial number that is not in the list can be typed as well. The list itself
    // is filled by RefreshSerialChoices with the numbers in stock.
    GyariszamEdit->setEditable(true);
    GyariszamEdit->lineEdit()->setMaxLength(20);
    btnGyariSzam = new QPushButton(QStringLiteral("..."), this);
    btnGyariSzam->setObjectName(QStringLiteral("btnGyariSzam"));
    btnGyariSzam->setToolTip(QStringLiteral("Gyáriszámok kötegelt megadása"));
    HasznalandoArLabel = StockLabel(this, "HasznalandoArLabel", QStringLiteral("Használandó ár:"));
    HasznalandoArCombo = new QComboBox(this);
    HasznalandoArCombo->setObjectName(QStringLiteral("HasznalandoArCombo"));
    HasznalandoArCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    HasznalandoArCombo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    HasznalandoArButton = new QToolButton(this);
    HasznalandoArButton->setObjectName(QStringLiteral("HasznalandoArButton"));
    HasznalandoArButton->setCheckable(true);
    HasznalandoArButton->setIcon(lockIcon(HasznalandoArButton));
    LabelKeszlet = new QLabel(this);
    LabelKeszlet->setObjectName(QStringLiteral("LabelKeszlet"));
    int r = 0;
    line->addWidget(StockLabel(this, "LA1", QStringLiteral("Termék:")), r, 0);
    line->addWidget(ComboTermek, r, 1, 1, 3);
    line->addWidget(StockLabel(this, "LA2", QStringLiteral("Termékkód:")), r, 4);
    line->addWidget(DBTermekKod, r, 5);
    ++r;
    line->addWidget(StockLabel(this, "LA3", QStringLiteral("Mennyiség:")), r, 0);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(DBMennyiseg);
    quantity->addWidget(DBMee);
    line->addLayout(quantity, r, 1);
    line->addWidget(StockLabel(this, "LA4", QStringLiteral("Egységár:")), r, 2);
    line->addWidget(DBEgysegAr, r, 3);
    line->addWidget(StockLabel(this, "LA6", QStringLiteral("ÁFA:")), r, 4);
    line->addWidget(ComboAfakulcs, r, 5);
    ++r;
    line->addWidget(StockLabel(this, "LA7", QStringLiteral("Nettó:")), r, 0);
    line->addWidget(DBNetto, r, 1);
    line->addWidget(StockLabel(this, "LA8", QStringLiteral("Bruttó:")), r, 2);
    line->addWidget(DBBrutto, r, 3);
    line->addWidget(StockLabel(this, "LA9", QStringLiteral("Megjegyzés:")), r, 4);
    line->addWidget(DBMegjegyzes, r, 5);
    ++r;
    line->addWidget(LA5, r, 0);
    auto* serial = new QHBoxLayout;
    serial->addWidget(GyariszamEdit, 1);
    serial->addWidget(btnGyariSzam);
    line->addLayout(serial, r, 1);
    line->addWidget(HasznalandoArLabel, r, 2);
    auto* kind = new QHBoxLayout;
    kind->addWidget(HasznalandoArCombo, 1);
    kind->addWidget(HasznalandoArButton);
    line->addLayout(kind, r, 3);
    line->addWidget(StockLabel(this, "LA10", QStringLiteral("Raktárkészlet:")), r, 4);
    line->addWidget(LabelKeszlet, r, 5);
    line->setColumnStretch(1, 1);
    line->setColumnStretch(3, 1);
    line->setColumnStretch(5, 1);
    layout->addLayout(line);

    auto* buttons = new QHBoxLayout;
    UjBtn = StockButton(this, "UjBtn", QStringLiteral("Ú&j"));
    TorolBtn = StockButton(this, "TorolBtn", QStringLiteral("&Töröl"));
    auto* newCustomer = StockButton(this, "UjUgyfelLink", QStringLiteral("Új ügyfél"));
    auto* newProduct = StockButton(this, "UjAruLink", QStringLiteral("Új termék"));
    newCustomer->setFlat(true);
    newProduct->setFlat(true);
    buttons->addWidget(UjBtn);
    buttons->addWidget(TorolBtn);
    buttons->addWidget(newCustomer);
    buttons->addWidget(newProduct);
    buttons->addStretch();
    layout->addLayout(buttons);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setGridReadOnly(true);
    layout->addWidget(DBGrid1, 1);

    OsszesenPanel = new QWidget(this);
    OsszesenPanel->setObjectName(QStringLiteral("OsszesenPanel"));
    auto* totals = new QHBoxLayout(OsszesenPanel);
    OsszNettoLabel = new QLabel(OsszesenPanel);
    OsszNettoLabel->setObjectName(QStringLiteral("OsszNettoLabel"));
    OsszAfaLabel = new QLabel(OsszesenPanel);
    OsszAfaLabel->setObjectName(QStringLiteral("OsszAfaLabel"));
    OsszBruttoLabel = new QLabel(OsszesenPanel);
    OsszBruttoLabel->setObjectName(QStringLiteral("OsszBruttoLabel"));
    totals->addStretch();
    totals->addWidget(StockLabel(OsszesenPanel, "LabelOsszNetto", QStringLiteral("Nettó:")));
    totals->addWidget(OsszNettoLabel);
    totals->addWidget(StockLabel(OsszesenPanel, "LabelOsszAfa", QStringLiteral("ÁFA:")));
    totals->addWidget(OsszAfaLabel);
    totals->addWidget(StockLabel(OsszesenPanel, "LabelOsszBrutto", QStringLiteral("Bruttó:")));
    totals->addWidget(OsszBruttoLabel);
    layout->addWidget(OsszesenPanel);

    auto* foot = new QHBoxLayout;
    RendbenBtn = StockButton(this, "RendbenBtn", QStringLiteral("O&K"));
    MegsemBtn = StockButton(this, "MegsemBtn", QStringLiteral("Mégse"));
    foot->addStretch();
    foot->addWidget(RendbenBtn);
    foot->addWidget(MegsemBtn);
    layout->addLayout(foot);

    AblakElfogad = StockAction(this, "AblakElfogad", QStringLiteral("Elfogad"), QStringLiteral("F12"));
    UjUgyfelAction = StockAction(this, "UjUgyfelAction", QStringLiteral("Új ügyfél"), QStringLiteral("F6"));
    UjAruAction = StockAction(this, "UjAruAction", QStringLiteral("Új termék"), QStringLiteral("F7"));
    ActHasznalandoArbutton = StockAction(
        this, "ActHasznalandoArbutton", QStringLiteral("Használandó ár rögzítése"), QStringLiteral("Ctrl+H"));
    actGyariszam = StockAction(this, "actGyariszam", QStringLiteral("Gyáriszámok kötegelt megadása"),
                               QStringLiteral("Ctrl+G"));
    TermekModositAction->setEnabled(false);
    connect(TermekModositAction, &QAction::triggered, this, [this] { TermekModositExecute(); });
    connect(UjUgyfelAction, &QAction::triggered, this, [this] { UjUgyfelExecute(); });
    connect(UjAruAction, &QAction::triggered, this, [this] { UjAruExecute(); });
    connect(newCustomer, &QPushButton::clicked, UjUgyfelAction, &QAction::trigger);
    connect(newProduct, &QPushButton::clicked, UjAruAction, &QAction::trigger);

    connect(UjBtn, &QPushButton::clicked, this, [this] { UjBtnClick(); });
    connect(TorolBtn, &QPushButton::clicked, this, [this] { TorolBtnClick(); });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(AblakElfogad, &QAction::triggered, this, [this] { RendbenBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
    connect(btnGyariSzam, &QPushButton::clicked, this, [this] { actGyariszamExecute(); });
    connect(actGyariszam, &QAction::triggered, this, [this] { actGyariszamExecute(); });
    connect(ActHasznalandoArbutton, &QAction::triggered, this, [this] { ActHasznalandoArbuttonExecute(); });
    // toggled fires for a change by the user, by the shortcut and by code alike, so the tooltip
    // follows the lock whichever way it changes.
    connect(HasznalandoArButton, &QToolButton::toggled, this, [this](bool on) {
        HasznalandoArButton->setToolTip(
            on ? formText("msgUgyfelhezBeallitottHasznArNemErv",
                          QStringLiteral(
                              "A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat "
                              "nem érvényesíti a rendszer"))
               : formText(
                     "msgUgyfelhezBeallitottHasznArErv",
                     QStringLiteral(
                         "Az ügyfélhez beállított használandó ár prioritásokat érvényesíti a rendszer")));
    });
    // activated is used here and for the VAT list because it reports only the user's picks.
    // loadLineControls and ApplyCustomerPriceKind set the index by code, and that must not start
    // another computation.
    connect(HasznalandoArCombo, &QComboBox::activated, this, [this] { HasznalandoArComboChange(true); });
    connect(ComboAfakulcs, &QComboBox::activated, this, [this] { ComboAfakulcsChange(); });
    // editingFinished can come more than once for one entry, first for Enter and again when the
    // field loses the focus. The handlers therefore compare the text with what was already taken
    // before they act.
    connect(DBTermekKod, &QLineEdit::editingFinished, this, [this] { DBTermekKodExit(); });
    connect(DBMennyiseg, &QLineEdit::editingFinished, this, [this] { DBMennyisegExit(); });
    connect(DBEgysegAr, &QLineEdit::editingFinished, this, [this] { DBEgysegArExit(); });
    connect(DBNetto, &QLineEdit::editingFinished, this, [this] { DBNettoExit(); });
    connect(DBBrutto, &QLineEdit::editingFinished, this, [this] { DBBruttoExit(); });
    connect(DBMegjegyzes, &QLineEdit::textEdited, this,
            [this](const QString& t) { setLineText("Megjegyzes", t); });
    // Unlike textEdited, this signal also fires when code clears or refills the list, hence the
    // m_syncing test. Without it RefreshSerialChoices would write an empty serial number into the
    // row when it clears the box.
    connect(GyariszamEdit, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_syncing)
            setLineText("Gyariszam", t.trimmed());
    });
    connect(ComboTermek, &QLineEdit::textEdited, this, [this] {
        // A typed name is no product until one is taken.
        DBTermekKod->setStyleSheet(QStringLiteral("color: red"));
    });
    connect(ReszlegszamCombo, &QComboBox::activated, this, [this] {
        // The choice is written to the header row at once, as the item's data and not its caption,
        // and posted so that the row is not left in edit state.
        Draft->Fejlec->first();
        Draft->Fejlec->edit();
        Draft->Fejlec->fieldByName(QStringLiteral("Reszlegszam")).setValue(ReszlegszamCombo->currentData());
        Draft->Fejlec->post();
    });
    connect(MunkaszamCombo, &QComboBox::activated, this, [this] {
        Draft->Fejlec->first();
        Draft->Fejlec->edit();
        Draft->Fejlec->fieldByName(QStringLiteral("Munkaszam")).setValue(MunkaszamCombo->currentData());
        Draft->Fejlec->post();
    });
    // The amount fields are watched for the text they hold when the focus arrives, the partner and
    // product fields for their keys. eventFilter serves both.
    for (QLineEdit* e : {DBMennyiseg, DBEgysegAr, DBNetto, DBBrutto, ComboForras, ComboCel, ComboTermek})
        e->installEventFilter(this);
}

QString Tkeszletkonyvelesform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// The combo's entries are added in the order of the rows in m_vat, and ComboAfakulcsChange uses
// the combo index as the row number. Sorting the list or adding a blank entry would attach the
// wrong rate to a line, so the two must be filled together.
void Tkeszletkonyvelesform::fillVatRates() {
    m_vat->close();
    m_vat->setSql(
        QStringLiteral("SELECT kod, kulcs, coalesce(nullif(%1, ''), megnevezes) AS nev FROM afakulcs "
                       "WHERE rejtett = 0 ORDER BY sorszam")
            .arg(nameColumn(QStringLiteral("megnevezes"))));
    m_vat->open();
    ComboAfakulcs->clear();
    for (int row = 0; row < m_vat->recordCount(); ++row)
        ComboAfakulcs->addItem(m_vat->valueAt(row, m_vat->fieldByName(QStringLiteral("nev"))).toString(),
                               m_vat->valueAt(row, m_vat->fieldByName(QStringLiteral("kod"))));
    // The first visible rate by sorszam becomes the default for new lines. With no rate at all
    // Draft keeps the defaults it has.
    if (!m_vat->isEmpty()) {
        Draft->DefaultVatCode = m_vat->valueAt(0, m_vat->fieldByName(QStringLiteral("kod"))).toInt();
        Draft->DefaultVatRate = m_vat->valueAt(0, m_vat->fieldByName(QStringLiteral("kulcs"))).toDouble();
    }
}

void Tkeszletkonyvelesform::fillDepartments() {
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, false);
}

// Prepares the window at each showing, before LoadForm starts the document. The VAT rates, the
// departments and the price kinds have to be filled by then: LoadForm selects the department and
// may set a customer or take a product, and those steps read m_priceKinds and Draft's default
// rate.
void Tkeszletkonyvelesform::FormShow() {
    TranslateComponent(this);
    const StockKind kind = StockKind(Tag);
    // The grid's titles.
    struct Title {
        const char* field;
        const MessageConstant* text;
        int width;
    };
    QList<GridColumn> columns;
    const QList<Title> titles = {
        {"TetelSorszam", &Msg::rvSorszam, 8}, {"AruMegnevezes", &Msg::rvAruMegnevezes, 30},
        {"Mennyiseg", &Msg::rvMennyiseg, 10}, {"Mee", &Msg::rvMee, 5},
        {"Egysegar", &Msg::rvEgysegAr, 12},   {"Netto", &Msg::rvNetto, 12},
        {"Brutto", &Msg::rvBrutto, 12},       {"Megjegyzes", &Msg::rvMegjegyzes, 20},
        {"Forras", &Msg::rvForras, 20},       {"Cel", &Msg::rvCel, 20},
        {"Gyariszam", &Msg::rvGyariszam, 15}, {"Reszlegszam", &Msg::rvReszlegszam, 8},
        {"Munkaszam", &Msg::rvMunkaszam, 8},  {"OrderItemID", nullptr, 10}};
    const bool priceless =
        ReadCompanySettingBool(QStringLiteral("Keszletkonyveles arnelkul"), QStringLiteral("0"));
    const bool serials = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    for (const Title& t : titles) {
        const QString field = QString::fromLatin1(t.field);
        // Without prices the amount columns are left out of the grid altogether, matching the
        // amount fields hidden further down. Likewise the serial number column exists only when
        // serial numbers are handled.
        if (priceless && (field == QLatin1String("Egysegar") || field == QLatin1String("Netto") ||
                          field == QLatin1String("Brutto")))
            continue;
        if (!serials && field == QLatin1String("Gyariszam"))
            continue;
        // OrderItemID has no message constant, which its null entry in the table marks. Its title
        // comes from the window's own texts, and the test keeps the null pointer from being
        // followed.
        columns.append({field, t.width,
                        t.text ? t.text->text()
                               : formText("msgDGLMegrendelesSzama", QStringLiteral("Megrendelés száma")),
                        true});
    }
    DBGrid1->setUseFields(false);
    DBGrid1->setColumns(columns);
    // The price-kind lock as the workstation left it.
    HasznalandoArButton->setChecked(FlagTextToBool(ReadRegistryString(
        QStringLiteral("Beállítások\\"), QStringLiteral("HasználandóÁrGomb"), QStringLiteral("0"))));
    // setChecked emits nothing when the state stays the same, for example when the button is
    // already off and the stored value is "0". The signal is sent by hand so that the tooltip is
    // filled in that case too.
    emit HasznalandoArButton->toggled(HasznalandoArButton->isChecked());
    fillVatRates();
    fillDepartments();
    m_priceKinds = FillPriceKinds(
        kind, ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")));
    HasznalandoArCombo->clear();
    HasznalandoArCombo->addItems(m_priceKinds.captions);
    HasznalandoArCombo->setCurrentIndex(0);
    LA5->setVisible(serials);
    GyariszamEdit->setVisible(serials);
    // Entering serial numbers in one go needs three things together: a receipt, serial numbers in
    // use, and the setting that allows quantities above one. The button and the shortcut's action
    // follow the same flag, so that Ctrl+G does not work while the button is hidden.
    const bool batch = kind == StockKind::Receipt && serials &&
                       ReadCompanySettingBool(QStringLiteral("Gyari szam egynel nagyobb mennyiseggel is"),
                                              QStringLiteral("0"));
    btnGyariSzam->setVisible(batch);
    actGyariszam->setEnabled(batch);
    OsszesenPanel->setVisible(!priceless);
    for (QWidget* w :
         {static_cast<QWidget*>(DBEgysegAr), static_cast<QWidget*>(DBNetto), static_cast<QWidget*>(DBBrutto)})
        w->setVisible(!priceless);
    // The price kind is a choice among selling prices for issues and transfers. A receipt gets its
    // price from ProposeReceiptPrice instead, so the list, the lock and its shortcut go away
    // together.
    const bool kinds = !priceless && kind != StockKind::Receipt;
    HasznalandoArLabel->setVisible(kinds);
    HasznalandoArCombo->setVisible(kinds);
    HasznalandoArButton->setVisible(kinds);
    ActHasznalandoArbutton->setEnabled(kinds);
    InstallHelpPage(this, helpOf(kind));
    LoadForm();
    // The saved layout is applied after the columns are set and the document is loaded, so that
    // the stored widths meet the grid's final columns.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, DBGrid1);
    if (OpenedFromOrders && !m_loadedFromOrders) {
        ShowInformation(MessageText::keyedText(
            QStringLiteral("msgNincsBevetelezhetoTetel"),
            formText("msgNincsBevetelezhetoTetel",
                     QStringLiteral("Nincs bevételezhető tétel, az ablak bezárásra kerül."))));
        m_closingAllowed = true;
        // The window is still inside its show event here, so the close is queued and runs once
        // control is back in the event loop. m_closingAllowed is set before it, so that no
        // question about entered items comes up.
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
}

void Tkeszletkonyvelesform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Starts a new document in the open window. It runs at each showing and again after a posting when
// the editor stays open for the next document, so whatever the previous document left behind has
// to be reset here.
void Tkeszletkonyvelesform::LoadForm() {
    const StockKind kind = StockKind(Tag);
    // The handlers for new lines, deleting, posting and closing refuse to work while Printing is
    // set, so the flag is cleared before a document can be edited.
    TDMBizonylatNyomt::Instance().Printing = false;
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(true);
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    Draft->Prepare(kind);
    Draft->SourceName.clear();
    Draft->TargetName.clear();
    // The codes must be zero before a warehouse is offered below. For a transfer FOrrasMegad
    // refuses a source equal to the target, and a target left over from the previous document
    // could make it refuse the offered one.
    Draft->SourceCode = Draft->TargetCode = 0;
    const QString kinds[] = {QString(), Msg::rsBevet.text(), Msg::rsKivet.text(), Msg::rsAtadas.text()};
    // The tables are indexed by Tag, with 1 for a receipt, 2 for an issue and 3 for a transfer;
    // entry 0 is a filler. qBound keeps an odd Tag inside them: 0 becomes 1 and 7 becomes 3.
    setWindowTitle(kinds[qBound(1, Tag, 3)]);
    const QString labels[][2] = {
        {QString(), QString()},
        {Msg::rsSzallito.text(), Msg::rsRaktar.text()},
        {Msg::rsRaktar.text(), Msg::rsVevo.text()},
        {Msg::rsForrasRaktar.text() + QLatin1Char(':'), Msg::rsCelRaktar.text() + QLatin1Char(':')}};
    // The "&" in front makes the first letter of the label an Alt shortcut, and the buddies set
    // below tell Qt which field it leads to.
    LabelForras->setText(QLatin1Char('&') + labels[qBound(1, Tag, 3)][0]);
    LabelCel->setText(QLatin1Char('&') + labels[qBound(1, Tag, 3)][1]);
    LabelForras->setBuddy(ComboForras);
    LabelCel->setBuddy(ComboCel);
    lockParties(false);
    // The offered warehouse.
    const int offered = ReadCompanySetting(QStringLiteral("Raktar felajanlas"), QStringLiteral("1")).toInt();
    // The setting 0 turns the offer off. A receipt gets the warehouse as its target, an issue and
    // a transfer as their source, so a transfer's target still has to be chosen. A document made
    // from orders takes its warehouse from the order instead.
    if (offered != 0 && !OpenedFromOrders) {
        if (kind == StockKind::Receipt)
            CelMegad(offered);
        else
            FOrrasMegad(offered);
    }
    // The department and job of the user's CRM clerk.
    const QPair<int, int> user = StockDocumentDraft::UserDepartmentAndJob();
    // Written to the header before the orders are loaded, because LoadInto may put the orders'
    // department and job in their place. The combos are set from the header further down, after
    // both sources have had their turn.
    Draft->Fejlec->first();
    Draft->Fejlec->edit();
    Draft->Fejlec->fieldByName(QStringLiteral("Reszlegszam")).setValue(user.first);
    Draft->Fejlec->fieldByName(QStringLiteral("Munkaszam")).setValue(user.second);
    Draft->Fejlec->post();
    // The number the posting would take now (AllocateStockDocumentNumber takes it under its lock).
    PredictedNumber =
        company().scalar(QStringLiteral("SELECT coalesce(max(sorszam), 0) + 1 FROM bizonylat")).toInt();
    DiszCaption1->setText(QString::number(PredictedNumber));
    m_loadedFromOrders = false;
    if (OpenedFromOrders) {
        // LoadInto fills the names and codes in Draft, so the texts can be copied only after it.
        // With no line loaded the document stays empty, m_loadedFromOrders stays false, and
        // FormShow closes the window with a message.
        m_loadedFromOrders = Orders.LoadInto(*Draft) > 0;
        if (m_loadedFromOrders) {
            ComboForras->setText(Draft->SourceName);
            ComboCel->setText(Draft->TargetName);
            Orders.MergeLines(*Draft);
            // The remark is placed in the confirmation's box already now. The dialog leaves that
            // box alone when FromOrders is set, so the user finds the orders' numbers there and
            // can add to them.
            Confirm->EditBMegjegyzes->setPlainText(
                Orders
                    .RemarkLines(
                        formText("msgBevetVisszaigbolX",
                                 QStringLiteral("A bevételezési bizonylat a következő iktatószámú szállítói "
                                                "megrendelés(ek)ből készült: %s.")),
                        formText("msgAzonositoszamOKX", QStringLiteral("(Azonosítószám(ok): %s)")))
                    .join(QLatin1Char('\n')));
            Draft->SegedKonyv->first();
        }
        // The partners, the products and the set of lines come from the orders, so these controls
        // are closed. The quantity and the amounts stay open for what was really received, and
        // lines can still be deleted.
        for (QWidget* w : {static_cast<QWidget*>(ComboForras), static_cast<QWidget*>(ComboCel),
                           static_cast<QWidget*>(ComboTermek), static_cast<QWidget*>(DBTermekKod),
                           static_cast<QWidget*>(UjBtn)})
            w->setEnabled(false);
    } else {
        // A new document starts with one empty row, so the line controls have something to write
        // into. A product chosen in the product list is then taken into that row.
        Draft->AppendLine();
        ClearForm2();
        if (OpenedFromProductList && ProductListProduct > 0)
            TakeProduct(ProductListProduct);
    }
    // The combos are matched to the header by code. A code that is not in the list leaves the
    // selection as it was, while the header keeps its own value.
    for (int i = 0; i < ReszlegszamCombo->count(); ++i)
        if (ReszlegszamCombo->itemData(i).toInt() ==
            Draft->Fejlec->fieldValue(QStringLiteral("Reszlegszam")).toInt())
            ReszlegszamCombo->setCurrentIndex(i);
    for (int i = 0; i < MunkaszamCombo->count(); ++i)
        if (MunkaszamCombo->itemData(i).toInt() ==
            Draft->Fejlec->fieldValue(QStringLiteral("Munkaszam")).toInt())
            MunkaszamCombo->setCurrentIndex(i);
    OsszesenFormat();
    RefreshSerialChoices();
    // This comes after RefreshSerialChoices, which puts back the serial text shown before the
    // refill. loadLineControls then replaces it with the serial number of the current row.
    loadLineControls();
    if (OpenedFromOrders)
        RendbenBtn->setFocus();
    else
        ComboForras->setFocus();
}

void Tkeszletkonyvelesform::ClearForm() {
    ComboForras->clear();
    ComboCel->clear();
    ClearForm2();
}

// Empties the product controls for a fresh row without touching the row's data. m_syncing has to
// be off again before loadLineControls is called, because that method returns at once while the
// flag is set.
void Tkeszletkonyvelesform::ClearForm2() {
    m_syncing = true;
    ComboTermek->clear();
    DBTermekKod->clear();
    DBTermekKod->setStyleSheet(QString());
    LabelKeszlet->clear();
    m_syncing = false;
    loadLineControls();
}

// The partners are fixed once a document has a stored line, and callers unlock them when at most
// one line is left. For a document made from orders a request to unlock is turned into a lock, so
// callers need not tell the two cases apart.
void Tkeszletkonyvelesform::lockParties(bool locked) {
    if (OpenedFromOrders)
        locked = true;
    ComboForras->setEnabled(!locked);
    ComboCel->setEnabled(!locked);
}

// Copies the current row into the controls, one way. m_syncing stops the handlers from writing the
// same values back and stops a nested call. Amounts are shown rounded to the session's decimals,
// so the row may hold more digits than the field; amountOf exists for that difference.
void Tkeszletkonyvelesform::loadLineControls() {
    if (m_syncing)
        return;
    m_syncing = true;
    DataSet& k = *Draft->SegedKonyv;
    const bool row = k.isActive() && !k.isEmpty();
    // Without a current row the lambda returns an invalid QVariant, which reads as an empty text
    // or as 0. The lines below therefore blank the controls without a test of their own.
    auto value = [&](const char* f) {
        return row ? k.fieldByName(QString::fromLatin1(f)).value() : QVariant();
    };
    ComboTermek->setText(value("AruMegnevezes").toString());
    DBTermekKod->setText(value("Termekkod").toString());
    if (value("Arukod").toInt() > 0)
        DBTermekKod->setStyleSheet(QString());
    const SessionState& s = Session();
    DBMennyiseg->setText(AmountText(value("Mennyiseg").toDouble(), s.QuantityDecimals));
    DBMee->setText(value("Mee").toString());
    DBEgysegAr->setText(AmountText(value("Egysegar").toDouble(), s.UnitPriceDecimals));
    DBNetto->setText(AmountText(value("Netto").toDouble(), s.NetDecimals));
    DBBrutto->setText(AmountText(value("Brutto").toDouble(), s.GrossDecimals));
    DBMegjegyzes->setText(value("Megjegyzes").toString());
    const int vat = ComboAfakulcs->findData(value("Afakod").toInt());
    if (vat >= 0)
        ComboAfakulcs->setCurrentIndex(vat);
    GyariszamEdit->setCurrentText(value("Gyariszam").toString());
    // The product's data open from a line that has one, while the lines can still change.
    TermekModositAction->setEnabled(!OpenedFromOrders && value("Arukod").toInt() > 0);
    m_syncing = false;
    // Comes after m_syncing is cleared and on each reload, since another row means another product
    // and so another stock figure.
    SetLabelKeszlet();
}

// Puts a typed text into the current row and opens it for editing first if needed. The row stays
// in edit state; TetelMent, called by the New button and by post, stores it.
void Tkeszletkonyvelesform::setLineText(const char* field, const QString& value) {
    if (m_syncing)
        return;
    DataSet& k = *Draft->SegedKonyv;
    if (!k.isEditing())
        k.edit();
    k.fieldByName(QString::fromLatin1(field)).setValue(value);
}

void Tkeszletkonyvelesform::focusField(LineField field) {
    QWidget* target = nullptr;
    switch (field) {
    case LineField::Source:
        target = ComboForras;
        break;
    case LineField::Target:
        target = ComboCel;
        break;
    case LineField::Product:
        target = ComboTermek;
        break;
    case LineField::Quantity:
        target = DBMennyiseg;
        break;
    case LineField::UnitPrice:
        target = DBEgysegAr;
        break;
    case LineField::None:
        break;
    }
    // The controls are reloaded before the focus moves. An amount field's text is remembered as it
    // gains the focus, so it must show the row's value by then, or amountOf would compare with a
    // stale text.
    loadLineControls();
    if (target && target->isEnabled())
        target->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Source and target

bool Tkeszletkonyvelesform::FOrrasMegad(int code) {
    // Returns false and changes nothing when the code is refused. For a receipt the source is a
    // supplier, and 0 is allowed and means no partner. For the other kinds it is a warehouse that
    // has to pass the checks, and a transfer may not have the same warehouse on both sides.
    const StockKind kind = StockKind(Tag);
    if (kind == StockKind::Receipt) {
        if (code != 0 && ReadCustomerRowVersion(code) != rvPresent)
            return false;
        Draft->SourceCode = code;
        Draft->SourceName = code == 0 ? QString() : GetCustomerName(code);
    } else {
        if (IsWarehouseMissing(code) || !IsWarehouseInactive(code) ||
            (kind == StockKind::Transfer && code == Draft->TargetCode))
            return false;
        Draft->SourceCode = code;
        Draft->SourceName = warehouseName(code);
    }
    ComboForras->setText(Draft->SourceName);
    // The offered serial numbers and the stock figure are read for Draft->WarehouseCode(), which
    // may have changed with the source.
    RefreshSerialChoices();
    SetLabelKeszlet();
    return true;
}

// The counterpart of FOrrasMegad with the sides exchanged: an issue has a customer as its target,
// the other kinds a warehouse. As there, false means that neither Draft nor the field was touched.
bool Tkeszletkonyvelesform::CelMegad(int code) {
    const StockKind kind = StockKind(Tag);
    if (kind == StockKind::Issue) {
        if (code != 0 && ReadCustomerRowVersion(code) != rvPresent)
            return false;
        Draft->TargetCode = code;
        Draft->TargetName = code == 0 ? QString() : GetCustomerName(code);
        // The customer's price kind can be looked up only after TargetCode is set. It has to be
        // selected before the loop below, which prices the rows by the kind shown in the list.
        ApplyCustomerPriceKind();
        // Every line follows the customer's price kind.
        DataSet& k = *Draft->SegedKonyv;
        // HasznalandoArComboChange works on the current row, so the loop really moves through the
        // dataset. The bookmark brings the user back to the row being entered, and Recalculating
        // tells Draft that the moves and posts come from a computation.
        const Bookmark mark = k.bookmark();
        Draft->Recalculating = true;
        for (bool more = k.first(); more && !k.eof(); more = k.next()) {
            HasznalandoArComboChange(false);
            // The new price leaves the row in edit state, so it is stored before next() moves on.
            if (k.isEditing())
                k.post();
        }
        Draft->Recalculating = false;
        k.gotoBookmark(mark);
    } else {
        if (IsWarehouseMissing(code) || !IsWarehouseInactive(code) ||
            (kind == StockKind::Transfer && code == Draft->SourceCode))
            return false;
        Draft->TargetCode = code;
        Draft->TargetName = warehouseName(code);
    }
    ComboCel->setText(Draft->TargetName);
    SetLabelKeszlet();
    return true;
}

void Tkeszletkonyvelesform::ComboForrasButtonClick() {
    const StockKind kind = StockKind(Tag);
    TTallozForm& browser = TallozForm();
    if (kind == StockKind::Receipt) {
        // Closing and reopening reads the customers again, so one recorded since the last browse
        // is in the list.
        dm().TallozUgyfel.close();
        dm().TallozUgyfel.open();
        browser.wwDataSource1->setDataSet(&dm().TallozUgyfel);
        browser.BrowseKey = QStringLiteral("ÜgyfélTallóz");
        if (browser.Run() != 0 && !dm().TallozUgyfel.isEmpty())
            FOrrasMegad(dm().TallozUgyfel.fieldValue(QStringLiteral("KOD")).toInt());
        dm().TallozUgyfel.close();
    } else {
        // A transfer's source is any warehouse in use but its target.
        SqlDataSet& raktar = dm().Raktar;
        // The warehouse dataset belongs to the shared data module. Its SQL is replaced for this
        // browse and put back afterwards, so that other users of the dataset find their own query
        // again.
        const QStringList saved = raktar.sql;
        raktar.close();
        raktar.sql = WarehouseBrowseSql(QStringLiteral("AKTIV = 0 AND KOD <> :kivetel"));
        // A transfer leaves its target out of the list; with target 3, warehouse 3 is not offered.
        // Other kinds have nothing to leave out and pass -1.
        raktar.setParam(QStringLiteral("kivetel"), kind == StockKind::Transfer ? Draft->TargetCode : -1);
        raktar.open();
        browser.wwDataSource1->setDataSet(&raktar);
        browser.BrowseKey = QStringLiteral("RaktárTallóz");
        if (browser.Run() != 0 && !raktar.isEmpty())
            FOrrasMegad(raktar.fieldValue(QStringLiteral("KOD")).toInt());
        raktar.close();
        raktar.sql = saved;
    }
    browser.RestoreBrowseSql();
    ComboCel->setFocus();
}

void Tkeszletkonyvelesform::ComboCelButtonClick() {
    const StockKind kind = StockKind(Tag);
    TTallozForm& browser = TallozForm();
    if (kind == StockKind::Issue) {
        dm().TallozUgyfel.close();
        dm().TallozUgyfel.open();
        browser.wwDataSource1->setDataSet(&dm().TallozUgyfel);
        browser.BrowseKey = QStringLiteral("ÜgyfélTallóz");
        if (browser.Run() != 0 && !dm().TallozUgyfel.isEmpty())
            CelMegad(dm().TallozUgyfel.fieldValue(QStringLiteral("KOD")).toInt());
        dm().TallozUgyfel.close();
    } else {
        // The target has a dataset of its own, Raktar2, beside the source's Raktar. The filter is
        // the mirror image: a transfer's source is left out here. CelMegad still compares the two,
        // since a code can also reach it without this list.
        SqlDataSet& raktar = dm().Raktar2;
        const QStringList saved = raktar.sql;
        raktar.close();
        raktar.sql = WarehouseBrowseSql(QStringLiteral("AKTIV = 0 AND KOD <> :kivetel"));
        raktar.setParam(QStringLiteral("kivetel"), kind == StockKind::Transfer ? Draft->SourceCode : -1);
        raktar.open();
        browser.wwDataSource1->setDataSet(&raktar);
        browser.BrowseKey = QStringLiteral("RaktárTallóz");
        if (browser.Run() != 0 && !raktar.isEmpty())
            CelMegad(raktar.fieldValue(QStringLiteral("KOD")).toInt());
        raktar.close();
        raktar.sql = saved;
    }
    browser.RestoreBrowseSql();
    ComboTermek->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Products

void Tkeszletkonyvelesform::ComboTermekButtonClick(int button) {
    if (button != 0 || OpenedFromOrders)
        return;
    const StockKind kind = StockKind(Tag);
    // The price kind is remembered now, because a browse that ends without a product must leave
    // the line priced as it was.
    const int rememberedKind = HasznalandoArCombo->currentIndex();
    const bool receipt = kind == StockKind::Receipt;
    // Incoming and outgoing documents have separate settings for the list that is offered: the
    // full product list, or the products with the stock of a warehouse. A value other than "Összes
    // áru" leads to the second one.
    const QString offer = ReadCompanySetting(receipt ? QStringLiteral("Aru talloz felajanlas bejovo")
                                                     : QStringLiteral("Aru talloz felajanlas"),
                                             QStringLiteral("Összes áru"));
    SqlDataSet* browse;
    TTallozForm& browser = TallozForm();
    if (offer == QStringLiteral("Összes áru")) {
        dm().SetProductBrowseSql(receipt);
        browse = &dm().TallozAru;
        browser.BrowseKey = QStringLiteral("ÁruTallóz");
    } else {
        dm().SetWarehouseStockBrowseSql(receipt);
        browse = &dm().TallozAruCalc;
        // The stock list is bound to the document's warehouse, so the partner side should be
        // filled first. The parameter is set before the dataset is opened below.
        browse->setParam(QStringLiteral("RAKKOD"), Draft->WarehouseCode());
        browser.BrowseKey = QStringLiteral("ÁruCalcTallóz");
    }
    browse->close();
    browse->open();
    int chosen = 0;
    if (browse->isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_FELAJANLHATO_TERMEK);
    } else {
        browser.wwDataSource1->setDataSet(browse);
        if (browser.Run() != 0) {
            // The list may contain services, which a stock document cannot hold. Picking one gives
            // a warning and leaves chosen at 0, so the line goes on as after a cancelled browse.
            if (browse->fieldValue(QStringLiteral("szolgaltatas")).toInt() != 0)
                ShowWarning(Msg::MSG_SZOLGALTAST_NEM_ADHAT_MEG);
            else
                chosen = browse->fieldValue(QStringLiteral("kod")).toInt();
        }
    }
    // The chosen code was copied out before this, because the field can no longer be read once the
    // dataset is closed.
    browse->close();
    browser.RestoreBrowseSql();
    if (chosen > 0) {
        TakeProduct(chosen);
    } else if (!OpenedFromProductList) {
        // Nothing was chosen: the remembered price kind comes back, and an issue or a transfer is
        // priced again by it. The false says that this is no choice of the user, so the customer's
        // second price kind may still step in.
        HasznalandoArCombo->setCurrentIndex(rememberedKind);
        if (kind != StockKind::Receipt)
            HasznalandoArComboChange(false);
    }
}

void Tkeszletkonyvelesform::DBTermekKodExit() {
    if (m_syncing || OpenedFromOrders)
        return;
    const QString code = DBTermekKod->text().trimmed();
    DataSet& k = *Draft->SegedKonyv;
    if (code.isEmpty()) {
        UjBtn->setDefault(true);
        return;
    }
    // An unchanged code ends here. Otherwise merely passing through the field would take the
    // product again and replace a price entered by hand with the proposed one.
    if (code == k.fieldByName(QStringLiteral("Termekkod")).asString())
        return;
    const QStringList found =
        QueryRows(company(),
                  QStringLiteral(
                      "SELECT a1.kod, coalesce(a2.szolgaltatas, 0), coalesce(a2.kesztermek, 0) FROM aru1 a1 "
                      "JOIN aru2 a2 ON a2.kod = a1.kod WHERE a1.arukod = ?"),
                  {code})
            .value(0);
    // A refused code is replaced by the one the row really holds, so the field does not show a
    // product that was not taken, and the focus stays for another try.
    const auto refuse = [&](const MessageConstant& message) {
        ShowWarning(message);
        m_syncing = true;
        DBTermekKod->setText(k.fieldByName(QStringLiteral("Termekkod")).asString());
        m_syncing = false;
        DBTermekKod->setFocus();
    };
    if (found.isEmpty())
        return refuse(Msg::MSG_TERMEK_KERES_NINCS);
    // The columns are id, service flag and finished-product flag, and coalesce turns missing flags
    // into 0. The finished product is tested first, so a product with both flags gets that
    // message.
    if (found[2].toInt() != 0)
        return refuse(Msg::MSG_KESZLETKONYV_KESZTERMEK);
    if (found[1].toInt() != 0)
        return refuse(Msg::MSG_KESZLETKONYV_SZOLG);
    TakeProduct(found[0].toInt());
    UjBtn->setDefault(true);
}

// Makes the product the product of the current row, whether it came from a list, a typed code, the
// product list or the product editor. A row is created if there is none, then the row is filled,
// priced and shown, and the focus goes to the quantity.
void Tkeszletkonyvelesform::TakeProduct(int productId) {
    DataSet& k = *Draft->SegedKonyv;
    if (k.isEmpty())
        Draft->AppendLine();
    if (!k.isEditing())
        k.edit();
    const QStringList p =
        QueryRows(
            company(),
            QStringLiteral("SELECT a3.megnevezes, a1.arukod, a2.mee, a2.afakod, a2.vtsz, "
                           "(SELECT kulcs FROM afakulcs WHERE kod = a2.afakod) FROM aru1 a1 JOIN aru2 a2 ON "
                           "a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.kod = ?"),
            {productId})
            .value(0);
    // The joins need the product in the three product tables. If one row is missing, the result is
    // empty and the line keeps its former product.
    if (p.isEmpty())
        return;
    // Compared before Arukod is overwritten below. Another product starts with quantity 0, while
    // the same product taken again keeps its quantity, which TermekModositExecute relies on.
    const bool changed = k.fieldByName(QStringLiteral("Arukod")).asInteger() != productId;
    auto f = [&](const char* name) -> Field& { return k.fieldByName(QString::fromLatin1(name)); };
    if (changed)
        f("Mennyiseg").setValue(0.0);
    f("AruMegnevezes").setValue(p[0]);
    f("Arukod").setValue(productId);
    f("Termekkod").setValue(p[1]);
    f("Mee").setValue(p[2]);
    f("Afakod").setValue(p[3].toInt());
    // The rate comes from a subquery on the product's VAT code. If no such code exists the text is
    // empty and the rate becomes 0.
    f("Afakulcs").setValue(p[5].toDouble());
    f("vtsz").setValue(p[4]);
    DBTermekKod->setStyleSheet(QString());
    // The price is proposed after the quantity and the VAT fields have been set, so that Draft
    // finds the new product's data in the row when UnitPriceEntered is called.
    EgysegArFelajanlas(productId);
    if (changed)
        RefreshSerialChoices();
    // With a second line in the document the partners can no longer change. A first line leaves
    // them open.
    if (k.recordCount() > 1)
        lockParties(true);
    loadLineControls();
    DBMennyiseg->setFocus();
}

// A receipt gets a price proposed from the product's prices, the target warehouse and the
// valuation method. An issue or a transfer first gets the first price level, and then the price of
// the selected kind when that is not the first entry of the list.
void Tkeszletkonyvelesform::EgysegArFelajanlas(int productId) {
    if (Draft->Priceless)
        return;
    const StockKind kind = StockKind(Tag);
    const ProductPrices prices = ReadProductPrices(productId);
    if (kind == StockKind::Receipt) {
        Draft->UnitPriceEntered(ProposeReceiptPrice(prices, Draft->TargetCode, Draft->ValuationMethod));
        return;
    }
    // A transfer goes back to the first price kind with each product unless the user has locked
    // the choice. An issue keeps the selected kind, which normally follows the customer.
    if (kind == StockKind::Transfer && !HasznalandoArButton->isChecked())
        HasznalandoArCombo->setCurrentIndex(0);
    Draft->UnitPriceEntered(prices.levels[0]);
    if (HasznalandoArCombo->currentIndex() != 0)
        HasznalandoArComboChange(false);
}

// Prices the current row by the selected price kind. byUser tells a choice made by hand from one
// made by the program: a price of 0 is accepted from the user, but otherwise it may lead to the
// customer's second price kind.
void Tkeszletkonyvelesform::HasznalandoArComboChange(bool byUser) {
    DataSet& k = *Draft->SegedKonyv;
    if (!k.isActive() || k.isEmpty())
        return;
    const int product = k.fieldByName(QStringLiteral("Arukod")).asInteger();
    if (product <= 0)
        return;
    const double rate = Draft->Priceless ? 0 : 1; // documents are in the base currency
    const double price =
        PriceOfKind(m_priceKinds, HasznalandoArCombo->currentIndex(), ReadProductPrices(product), rate);
    Draft->UnitPriceEntered(price);
    // A price kind without a price for this product gives way to the customer's second choice.
    if (!HasznalandoArButton->isChecked() && !byUser && price == 0 && !Draft->Loading &&
        StockKind(Tag) == StockKind::Issue && Draft->TargetCode != 0) {
        const int second = GetCustomerPriceKind2(Draft->TargetCode);
        int position = m_priceKinds.indexOfCode(second);
        if (position < 0)
            position = 0;
        // A second kind of -1 means that the customer has none, and an unknown code falls back to
        // position 0. When the position is already the selected one, another round would give the
        // same price and is left out.
        if (second != -1 && position != HasznalandoArCombo->currentIndex()) {
            HasznalandoArCombo->setCurrentIndex(position);
            // Passing true ends the fallback after one step. If the first kind gives 0 and the
            // second one 0 as well, the line keeps the 0 instead of the method calling itself
            // again and again.
            HasznalandoArComboChange(true);
        }
    }
    loadLineControls();
}

// Selects the customer's price kind for an issue, unless the user has locked the list or it is
// hidden. isVisibleTo is used because it answers for the list itself even while the window is not
// on the screen yet.
void Tkeszletkonyvelesform::ApplyCustomerPriceKind() {
    if (!HasznalandoArCombo->isVisibleTo(this) || HasznalandoArButton->isChecked() || Draft->TargetCode == 0)
        return;
    // The customer's first choice is looked up, then the second, then the first entry of the list.
    // If the first choice is not in the list and the second stands at position 2, entry 2 is
    // selected.
    int position = m_priceKinds.indexOfCode(GetCustomerPriceKind(Draft->TargetCode));
    if (position < 0)
        position = m_priceKinds.indexOfCode(GetCustomerPriceKind2(Draft->TargetCode));
    HasznalandoArCombo->setCurrentIndex(position < 0 ? 0 : position);
}

// ---------------------------------------------------------------------------------------------
// Amounts

bool Tkeszletkonyvelesform::amountOf(QLineEdit* edit, double& value) {
    // A text that has not changed since the focus arrived is no entry. The field shows a rounded
    // value: with 3.3333 in the row and two decimals on the screen, passing through the field
    // would otherwise store 3.33 and change the amounts.
    if (edit->text() == m_enteredAmount)
        return false;
    if (!TakeTypedNumber(edit, value))
        return false;
    // Remembering the accepted text keeps one entry from being processed twice, once for Enter and
    // once more for the loss of focus.
    m_enteredAmount = edit->text();
    return true;
}

void Tkeszletkonyvelesform::DBMennyisegExit() {
    double v = 0;
    if (m_syncing || !amountOf(DBMennyiseg, v))
        return;
    if (!Draft->QuantityEntered(v)) {
        m_enteredAmount.clear();
        DBMennyiseg->setFocus();
    }
    // The serial number follows the quantity.
    const bool serialAllowed =
        IsSerialItemQuantityValid(Draft->SegedKonyv->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    GyariszamEdit->setEnabled(serialAllowed);
    LA5->setEnabled(serialAllowed);
    // A quantity that cannot carry a serial number also removes the one already entered. Disabling
    // the field alone would leave it in the row, and it would be posted with the line.
    if (!serialAllowed)
        setLineText("Gyariszam", QString());
    loadLineControls();
    OsszesenFormat();
}

// The amount handlers share one pattern: Draft takes the value and works out the line, then the
// controls are reloaded, because one entry can change the other amounts, and the totals follow.
// When Draft refuses, the focus returns to the field and the reload shows what the row holds.
void Tkeszletkonyvelesform::DBEgysegArExit() {
    double v = 0;
    if (m_syncing || !amountOf(DBEgysegAr, v))
        return;
    if (!Draft->UnitPriceEntered(v)) {
        m_enteredAmount.clear();
        DBEgysegAr->setFocus();
    }
    loadLineControls();
    OsszesenFormat();
}

void Tkeszletkonyvelesform::DBNettoExit() {
    double v = 0;
    if (m_syncing || !amountOf(DBNetto, v))
        return;
    if (!Draft->NetEntered(v)) {
        m_enteredAmount.clear();
        DBNetto->setFocus();
    }
    loadLineControls();
    OsszesenFormat();
}

void Tkeszletkonyvelesform::DBBruttoExit() {
    double v = 0;
    if (m_syncing || !amountOf(DBBrutto, v))
        return;
    if (!Draft->GrossEntered(v)) {
        m_enteredAmount.clear();
        DBBrutto->setFocus();
    }
    loadLineControls();
    OsszesenFormat();
}

void Tkeszletkonyvelesform::ComboAfakulcsChange() {
    const int row = ComboAfakulcs->currentIndex();
    // The combo index is the row in m_vat, as fillVatRates built them. The bounds check covers an
    // empty list, whose index is -1.
    if (row < 0 || row >= m_vat->recordCount())
        return;
    Draft->VatEntered(m_vat->valueAt(row, m_vat->fieldByName(QStringLiteral("kod"))).toString(),
                      m_vat->valueAt(row, m_vat->fieldByName(QStringLiteral("kulcs"))).toDouble());
    loadLineControls();
    OsszesenFormat();
}

void Tkeszletkonyvelesform::OsszesenFormat() {
    const QStringList t = Draft->OsszesenFormat(0, 0);
    OsszNettoLabel->setText(t.value(0));
    OsszAfaLabel->setText(t.value(1));
    OsszBruttoLabel->setText(t.value(2));
}

void Tkeszletkonyvelesform::SetLabelKeszlet() {
    const DataSet& k = *Draft->SegedKonyv;
    const int product =
        k.isActive() && !k.isEmpty() ? k.fieldByName(QStringLiteral("Arukod")).asInteger() : 0;
    // Without a product or a warehouse the label is left blank, so that a shown 0 means a stock of
    // zero and not a missing choice.
    if (product <= 0 || Draft->WarehouseCode() == 0) {
        LabelKeszlet->clear();
        return;
    }
    LabelKeszlet->setText(
        FormatAmount(Session().QuantityDecimals, Draft->GetKeszlet(Draft->WarehouseCode(), product)));
}

// Offers the serial numbers of the row's product that are in stock in the document's warehouse. It
// must run again when the product or the warehouse changes. While Draft is loading lines, or when
// serial numbers are not handled, it does nothing and saves the query.
void Tkeszletkonyvelesform::RefreshSerialChoices() {
    if (Draft->Loading || !GyariszamEdit->isVisibleTo(this))
        return;
    const DataSet& k = *Draft->SegedKonyv;
    const int product =
        k.isActive() && !k.isEmpty() ? k.fieldByName(QStringLiteral("Arukod")).asInteger() : 0;
    // clear() and addItem change the text of an editable combo. The flag keeps those changes out
    // of the row, and the text shown before is put back, whether or not it is among the new
    // entries.
    m_syncing = true;
    const QString current = GyariszamEdit->currentText();
    GyariszamEdit->clear();
    QSqlQuery q =
        company().exec(QStringLiteral("SELECT gyariszam FROM gyariszam WHERE arukod = ? AND raktarkod = ? "
                                      "AND mennyiseg > 0 ORDER BY gyariszam"),
                       {product, Draft->WarehouseCode()});
    while (q.next())
        GyariszamEdit->addItem(q.value(0).toString());
    GyariszamEdit->setCurrentText(current);
    m_syncing = false;
}

// ---------------------------------------------------------------------------------------------
// Lines

// A customer recorded from the document becomes its partner: the source of a receipt, the target of
// an issue. A transfer has warehouses on both sides, and the partner is locked after the first line.
void Tkeszletkonyvelesform::UjUgyfelExecute() {
    const StockKind kind = StockKind(Tag);
    QLineEdit* partner = kind == StockKind::Receipt ? ComboForras
                         : kind == StockKind::Issue ? ComboCel
                                                    : nullptr;
    // A locked partner field ends the method before a customer is recorded, since that customer
    // could not be put into the document.
    if (!partner || !partner->isEnabled())
        return;
    // HasRight is a callback that may be unset, so it is tested before it is called.
    if (Session().HasRight && !Session().HasRight(QStringLiteral("UGYFEL_FELVITEL"))) {
        ShowNoRightMessage();
        return;
    }
    int code = 0;
    QString name;
    if (!NewCustomerForDocument(code, name))
        return;
    if (kind == StockKind::Receipt)
        FOrrasMegad(code);
    else
        CelMegad(code);
}

// A product recorded from the document becomes the product of the line being entered, when that line
// has none yet. The products' own action records it; the main window stays busy with this window.
void Tkeszletkonyvelesform::UjAruExecute() {
    const std::optional<note::ProductCreated> created = NewProductForDocument(this);
    // The new product is taken only into an empty line that is open for a product. In the other
    // cases it stays recorded, and the line being entered is not touched.
    if (!created || !DBTermekKod->text().trimmed().isEmpty() || !DBTermekKod->isEnabled())
        return;
    TakeProduct(created->id);
}

// The line's product in the product editor (without stepping to other products); with the right to
// change products, what the editor saved becomes the line's product again: its name, unit, VAT and
// proposed price, the quantity kept and the line computed again as after a quantity change.
void Tkeszletkonyvelesform::TermekModositExecute() {
    DataSet& k = *Draft->SegedKonyv;
    const int product =
        k.isActive() && !k.isEmpty() ? k.fieldByName(QStringLiteral("Arukod")).asInteger() : 0;
    if (product <= 0 || OpenedFromOrders || TDMBizonylatNyomt::Instance().Printing)
        return;
    if (Session().HasRight && !Session().HasRight(QStringLiteral("ARU_MODOSITAS"))) {
        ShowNoRightMessage();
        return;
    }
    // The product editor is a shared instance, so its flags and callbacks are set anew before it
    // runs. With the callbacks empty it has no list to step through and stays with this product.
    products::TAruSzerkesztesForm& editor = products::ProductEditor();
    editor.ProductId = product;
    editor.OpenedForSingleProduct = true;
    editor.ReleasesGroupsOnClose = false;
    editor.ProductBrowse = nullptr;
    editor.ProductExists = nullptr;
    editor.SetListProduct = nullptr;
    const bool saved = editor.Run() == mrOk && editor.Saved;
    if (!saved)
        return;
    // The change may have turned the product into a service. The line then keeps its earlier data,
    // because a service cannot be taken into a stock document.
    if (editor.SavedAsService) {
        ShowWarning(Msg::MSG_SZOLGALTAST_NEM_ADHAT_MEG);
        return;
    }
    const double quantity = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    TakeProduct(product);
    // TakeProduct kept the quantity, since the product id is the same. Handing that quantity to
    // Draft once more has the line computed with the new price and VAT rate.
    Draft->QuantityEntered(quantity);
    loadLineControls();
    OsszesenFormat();
    DBMennyiseg->setFocus();
}

void Tkeszletkonyvelesform::UjBtnClick() {
    // A number still being typed has to be completed first. If LeaveFocusedNumberEntry cannot
    // leave the field, no new line is started.
    if (TDMBizonylatNyomt::Instance().Printing || OpenedFromOrders || !LeaveFocusedNumberEntry(this))
        return;
    // Moving the focus makes the field being edited send editingFinished, and processEvents lets
    // what follows from it run. Only then does the row hold the last typed value and can be
    // checked.
    UjBtn->setFocus();
    QCoreApplication::processEvents();
    Draft->SuppressSerialCheck = true;
    // Ellenorzes returns true when it found something wrong, so true stops here, while TetelMent
    // below returns true on success.
    if (Draft->Ellenorzes())
        return;
    // Read before the line is stored and a new one begun, because the current row changes with
    // that. The remark is carried over to the next line.
    const QString remark = Draft->SegedKonyv->fieldByName(QStringLiteral("Megjegyzes")).asString();
    if (!Draft->TetelMent())
        return;
    Draft->AppendLine(remark);
    ClearForm2();
    lockParties(true);
    if (StockKind(Tag) == StockKind::Issue)
        ApplyCustomerPriceKind();
    OsszesenFormat();
    ComboTermek->setFocus();
}

void Tkeszletkonyvelesform::TorolBtnClick() {
    DataSet& k = *Draft->SegedKonyv;
    if (TDMBizonylatNyomt::Instance().Printing || k.isEmpty())
        return;
    // When several orders were put into one receipt, deleting a line asks first and names the
    // line's order, because lines of different orders stand together in the grid.
    if (OpenedFromOrders && Orders.Several &&
        ShowWarningButtons(
            MessageText::keyedText(QStringLiteral("MSG_X_IKTATOSZAMU_TETEL_TORLESE"),
                                   Msg::MSG_X_IKTATOSZAMU_TETEL_TORLESE.text() + QLatin1Char(' ') +
                                       k.fieldByName(QStringLiteral("OrderItemID")).asString()),
            Msg::MSG_FIGYELMEZTETES.text(), MsgButton::OK | MsgButton::Cancel) != mrOk)
        return;
    Draft->DeleteCurrentLine();
    const int lines = k.recordCount();
    // With at most one line left the partners can be chosen again. lockParties keeps them locked
    // for a document made from orders.
    if (lines <= 1)
        lockParties(false);
    // The document is not left without a row. An entered document gets a new blank one, while one
    // made from orders has nothing more to receive and closes without the question about entered
    // items.
    if (lines == 0) {
        if (OpenedFromOrders) {
            ShowInformation(Msg::MSG_UTOLSO_TETEL_TOROLVE);
            m_closingAllowed = true;
            close();
            return;
        }
        Draft->AppendLine();
    }
    loadLineControls();
    OsszesenFormat();
}

// Splits a receipt line of several pieces into lines with one serial number each. The line must
// have a product and a whole quantity above one; in the other cases the method does nothing or
// says what is missing.
void Tkeszletkonyvelesform::actGyariszamExecute() {
    if (TDMBizonylatNyomt::Instance().Printing || !btnGyariSzam->isVisibleTo(this))
        return;
    DataSet& k = *Draft->SegedKonyv;
    const int product = k.fieldByName(QStringLiteral("Arukod")).asInteger();
    const double quantity = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    // Corrections can have a negative quantity, so the count works on the absolute value and the
    // sign goes to the dialog separately: -3 asks for three numbers with NegativeQuantity set. A
    // quantity of 2.5 has no number per piece and ends here.
    const double whole = std::fabs(quantity);
    if (whole != std::floor(whole))
        return;
    if (product > 0 && whole > 1) {
        Draft->SuppressSerialCheck = true;
        if (Draft->Ellenorzes())
            return;
        if (whole > 1000 && AskQuestion(Msg::MSG_GYARISZAM_NAGY_MENNYISEG) != mrYes)
            return;
        TfrmProdCode dialog(this);
        dialog.NegativeQuantity = quantity < 0;
        dialog.EnterSerialNumbers(QString::number(product), int(whole));
        if (dialog.Run() == mrOk) {
            WaitCursor wait;
            QStringList numbers;
            dialog.CollectSerialNumbers(numbers);
            QWidget* popup = ShowProgressPopup(this);
            // The grid is detached while the rows are split, so that it does not follow each
            // inserted row. It must be attached again before the controls are reloaded.
            DBGrid1->setDataSource(nullptr);
            Draft->SplitBySerials(numbers);
            DBGrid1->setDataSource(DataSource1);
            CloseProgressPopup(popup);
            lockParties(true);
            loadLineControls();
            OsszesenFormat();
        }
        return;
    }
    // A single piece needs no list, its number goes into the field on the line.
    if (product > 0 && whole == 1)
        return;
    // What remains is an incomplete line. The message names the product, the quantity or both, and
    // the focus goes to the product first, since choosing one sets the quantity back to 0.
    if (product <= 0 && quantity == 0)
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET_TERMEKNEVET);
    else if (product <= 0)
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
    else
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET);
    (product > 0 ? static_cast<QWidget*>(DBMennyiseg) : static_cast<QWidget*>(ComboTermek))->setFocus();
}

void Tkeszletkonyvelesform::ActHasznalandoArbuttonExecute() {
    HasznalandoArButton->setChecked(!HasznalandoArButton->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Posting

void Tkeszletkonyvelesform::RendbenBtnClick() {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    SaveKeepingTheDocument(
        *this, [this] { postClicked(); },
        {QStringLiteral("bizonylat"), QStringLiteral("sorszam"), QStringLiteral(" ORDER BY sorszam DESC")});
}

void Tkeszletkonyvelesform::postClicked() {
    post();
}

// Posts the document in a fixed order: right, pending input, the last line, checks, confirmation,
// questions about prices, the transaction, and then notification and printing. Until the
// transaction succeeds, each return leaves the lines on the screen for another try.
void Tkeszletkonyvelesform::post() {
    // processEvents below and the dialogs let further clicks and F12 through while a posting is
    // under way. m_posting turns those away, so one document is not posted twice.
    if (TDMBizonylatNyomt::Instance().Printing || m_posting)
        return;
    const StockKind kind = StockKind(Tag);
    if (!StockHasRight(rightOf(kind))) {
        ShowNoRightMessage();
        return;
    }
    m_posting = true;
    // The destructor clears the flag on each way out, including the early returns and an
    // exception. Without it one refused posting would block the OK button from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_posting};
    if (!LeaveFocusedNumberEntry(this))
        return;
    RendbenBtn->setFocus();
    QCoreApplication::processEvents();
    DataSet& k = *Draft->SegedKonyv;
    // A blank line after the stored ones is no line of the document.
    if (k.recordCount() > 1 &&
        k.fieldByName(QStringLiteral("AruMegnevezes")).asString().trimmed().isEmpty()) {
        // A row still being inserted was not stored and is simply cancelled, while a stored one
        // has to be deleted. The last row becomes current afterwards, so the checks below look at
        // a real line. A single blank row is left for them to report.
        if (k.state() == DataSetState::Insert)
            k.cancel();
        else
            Draft->DeleteCurrentLine();
        k.last();
    }
    if (k.isEditing()) {
        if (!Draft->TetelMent())
            return;
    } else if (Draft->Ellenorzes()) {
        return;
    } else if (k.isEditing() && !k.post()) {
        return;
    }
    const QList<StockDocumentLine> lines = Draft->Lines();
    if (lines.isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
        focusField(LineField::Product);
        return;
    }
    // These checks cover the document as a whole, where Ellenorzes looks at the entry. The remark
    // is still empty, because the user is asked for it only in the confirmation.
    if (const std::optional<MessageText> refused = StockDocumentRefusal(Draft->Header(QString()), lines)) {
        ShowWarning(*refused);
        return;
    }
    Confirm->Kind = kind;
    Confirm->FromOrders = OpenedFromOrders;
    Confirm->Priceless = Draft->Priceless;
    Confirm->SetTotals(Draft->OsszesenFormat(0, 0));
    if (Confirm->Run() != mrOk)
        return;
    if (Draft->Ellenorzes())
        return;
    if (k.isEditing() && !k.post())
        return;
    // The repricing questions come before the transaction.
    StockPostingRules rules;
    rules.valuationMethod = Draft->ValuationMethod;
    rules.negativeStockAllowed = Draft->NegativeStockAllowed;
    if (kind == StockKind::Receipt) {
        // An "apply to all" answer from an earlier posting must not decide about this document, so
        // it is forgotten before the first question.
        ResetApplyToAllChoice();
        QSet<int> asked;
        for (const StockDocumentLine& line : lines) {
            // A product may stand on several lines, for instance after a split by serial numbers.
            // It is asked about once, with the unit price of its first line.
            if (asked.contains(line.product))
                continue;
            asked.insert(line.product);
            if (ConfirmPricesFromMargin(MarginPriceSource::StockReceipt, line.product, line.name,
                                        line.unitPrice))
                rules.repricedProducts.insert(line.product);
        }
    }
    if (OpenedFromOrders) {
        // The order side joins the posting through these callbacks: the orders are locked along
        // with the posting's other locks and updated in the same transaction, so the receipt and
        // its orders are stored together or not at all.
        rules.lockDocuments = [this] { return Orders.LockInTransaction(); };
        rules.insideTransaction = [this](int number) { Orders.PostInTransaction(number, *Draft); };
    }
    int number = 0;
    try {
        WaitCursor wait;
        number = StockDocumentPosting(company()).Post(Draft->Header(Confirm->Remark()), lines, rules);
    } catch (const EDbError& e) {
        // A lost connection goes through the program's network-failure handling; the lines stay.
        if (HandleLostConnection(e))
            return;
        // A deadlock or a serialization failure is a clash with another user and not a fault in
        // the document, so it gets a warning of its own. The lines are still there and OK can be
        // pressed again.
        if (e.isDeadlock() || e.isSerializationFailure())
            ShowWarning(Msg::MSG_DEADLOCK1);
        else
            ShowError(Msg::MSG_BIZONYLAT_KIALLITAS_HIBA.arg(LoggedUserMessageText(e)));
        return;
    } catch (const EStockDocumentRefused& e) {
        ShowWarning(e.messageText());
        // A partner or warehouse that went away can be chosen again.
        lockParties(false);
        return;
    } catch (const ECorvantis& e) {
        ShowError(Msg::MSG_BIZONYLAT_KIALLITAS_HIBA.arg(e.message()));
        return;
    }
    PostedNumber = number;
    // The number shown in the window was read without a lock. If it showed 42 and another
    // workstation posted first, this document gets 43, and the user is told, since 42 may already
    // have been written on paper.
    if (number != PredictedNumber)
        ShowInformation(
            Msg::MSG_BIZONYLAT_UJ_SORSZAM.arg(QString::number(PredictedNumber), QString::number(number)));
    // Sent only after the posting has returned, so that listeners that read the document find it
    // stored.
    Notifications().publish(note::DocumentSaved{QStringLiteral("K"), QString::number(number)});
    TDMBizonylatNyomt& report = TDMBizonylatNyomt::Instance();
    if (Confirm->CheckBox1->isChecked() || Confirm->CheckBox2->isChecked()) {
        // The report object is shared, so number, copies and flags are set before each use.
        // Printing and the PDF are two separate runs, and MakePdf is taken back afterwards so that
        // the next print does not become a file.
        report.PrintFromEditor = true;
        report.DocumentNumber = number;
        report.Copies = Confirm->Copies();
        if (Confirm->CheckBox1->isChecked() && !report.PrintStockDocument())
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        if (Confirm->CheckBox2->isChecked()) {
            report.MakePdf = true;
            report.PrintStockDocument();
            report.MakePdf = false;
        }
    }
    // The confirmation keeps its remark for receipts, so it is emptied here, after the success.
    // Otherwise the next receipt would start with this one's text.
    Confirm->EditBMegjegyzes->clear();
    // An editor opened from a list has done its work with one document and closes. Opened by
    // itself it stays and starts the next document.
    if (OpenedFromProductList || OpenedFromOrders) {
        m_closingAllowed = true;
        close();
        return;
    }
    LoadForm();
}

void Tkeszletkonyvelesform::MegsemBtnClick() {
    if (TDMBizonylatNyomt::Instance().Printing)
        return;
    close();
}

// Runs once the window is certain to close. It stores the layout and the state of the price lock
// for the next showing, closes the datasets and gives the main window free, the counterpart of
// SetBusy(true) in LoadForm.
void Tkeszletkonyvelesform::releaseDocument() {
    TAblakParamRoutines& layouts = AblakParamRoutines();
    layouts.PutLayout(kLayoutKey, this, DBGrid1);
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("HasználandóÁrGomb"),
                        HasznalandoArButton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Recalculating is set while the datasets close, so that Draft does not take the close for an
    // action of the user.
    Draft->Recalculating = true;
    Draft->SegedKonyv->close();
    Draft->SegedRakkesz->close();
    Draft->Recalculating = false;
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
}

bool Tkeszletkonyvelesform::FormCloseQuery() {
    // An editor opened from a list closes without a question, and so does one whose own code has
    // already decided to close it through m_closingAllowed.
    if (m_closingAllowed || OpenedFromProductList || OpenedFromOrders)
        return true;
    if (TDMBizonylatNyomt::Instance().Printing)
        return false;
    // Only items that were entered can be thrown away: an empty document closes without a question.
    if (HasEnteredItems() &&
        FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                          QStringLiteral("Megerősítés könyvelés kilépéskor"),
                                          QStringLiteral("1"))) &&
        AskQuestion(Msg::MSG_KESZLETKONYVELES_ABLAK_BEZARAS) != mrYes)
        return false;
    return true;
}

bool Tkeszletkonyvelesform::HasEnteredItems() const {
    if (!DBTermekKod->text().trimmed().isEmpty() || !ComboTermek->text().trimmed().isEmpty())
        return true;
    const MemDataSet& k = *Draft->SegedKonyv;
    if (!k.isActive())
        return false;
    // The rows are read by number with valueAt, which leaves the current row in place. Moving
    // through the dataset would reload the line controls and could disturb the entry the user may
    // go back to.
    const Field& product = k.fieldByName(QStringLiteral("Arukod"));
    for (int row = 0; row < k.recordCount(); ++row)
        if (k.valueAt(row, product).toInt() != 0)
            return true;
    return false;
}

// Mégse, Esc, close() and the title bar's close all come here once: the question, then the document
// is let go and the window hides (QDialog::closeEvent calls reject, so closeEvent only forwards).
void Tkeszletkonyvelesform::reject() {
    if (!FormCloseQuery())
        return;
    // The permission holds for one closing. The same window can be shown again, and the question
    // must work then.
    m_closingAllowed = false;
    releaseDocument();
    QDialog::reject();
}

void Tkeszletkonyvelesform::closeEvent(QCloseEvent* event) {
    // After reject the visibility tells what was decided: a hidden window has been released and
    // the event is accepted, a window still visible means the user chose to stay and the event is
    // ignored.
    if (isVisible())
        reject();
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

bool Tkeszletkonyvelesform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Records what the field shows when the focus arrives. amountOf compares with this text to
        // tell a typed amount from one that was merely passed over. The event itself goes on to
        // the field as usual.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            m_enteredAmount = edit->text();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
        if (watched == ComboForras && altDown)
            ComboForrasButtonClick();
        else if (watched == ComboCel && altDown)
            ComboCelButtonClick();
        else if (watched == ComboTermek && (altDown || key->key() == Qt::Key_Return))
            ComboTermekButtonClick(0);
        else if (key->key() == Qt::Key_Backspace && watched == ComboForras &&
                 StockKind(Tag) == StockKind::Receipt) {
            // Backspace removes the partner where it may be missing: the supplier of a receipt
            // here, the customer of an issue below. A warehouse cannot be removed this way, so for
            // it the key takes the normal path.
            Draft->SourceCode = 0;
            Draft->SourceName.clear();
            ComboForras->clear();
        } else if (key->key() == Qt::Key_Backspace && watched == ComboCel &&
                   StockKind(Tag) == StockKind::Issue) {
            Draft->TargetCode = 0;
            Draft->TargetName.clear();
            ComboCel->clear();
        } else {
            return QDialog::eventFilter(watched, event);
        }
        // A key handled above ends here. Return in the product field opens the product list, and
        // letting it through as well could also press the window's default button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
