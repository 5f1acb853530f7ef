// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TAruSzerkesztesForm.h"

#include "common/Amounts.h"
#include "common/CashRegisterSale.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/LedgerAccounts.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NotificationHub.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "customers/links/TfrmHiperlink.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/editor/FinishedProductValue.h"
#include "products/editor/OpeningStock.h"
#include "products/editor/ProductOrdersHook.h"
#include "products/editor/ProductPrices.h"
#include "products/editor/TAruNyitoTetelForm.h"
#include "products/editor/TAruarlistaSzerkForm.h"
#include "products/editor/TArukezelesModulvalasztasForm.h"
#include "products/editor/TfrmAlkatresz.h"
#include "products/editor/TfrmAruKT_Osszetevo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace cv::products {

namespace {

// Edits one product in a modal dialog of ten stacked pages and saves it with its components, price
// lists, fee rows and links. The shared window is reused, so the constructor builds widgets while
// FormShow refills lists and formats and PrepareEditor loads the product in ProductId.
// recordToControls and BuildRecord carry data between m_record and the widgets; m_components,
// m_priceLists and m_fees hold the real lists, and the grids show copies of them. A snapshot taken
// after loading tells later whether something changed. OK, Cancel and stepping to a neighbouring
// product go through SaveProduct or ConfirmLeave first.
const char* const kPages[][2] = {{"lblAlapadatok", "&Alapadatok"},
                                 {"lblArak", "Á&rak"},
                                 {"lblMegjegyzes", "Meg&jegyzés"},
                                 {"lblValutas", "Valutás eladási &árak"},
                                 {"lblIdegen", "Idegen nyelv&ű megnevezések"},
                                 {"lblOsszetevok", "Öss&zetevők"},
                                 {"lblArlistak", "Ár&listák"},
                                 {"lblAdatatado", "Adatátad&ó"},
                                 {"lblCsomagolo", "Csomagolóanyagok"},
                                 {"lblHiperlink", "Hivatkozások"}};
// Bounds the constructor's loop over kPages, pageNames and pages, so those tables and this count
// have to grow together.
constexpr int kPageCount = 10;
// The values are indexes into PageControl1 and TabLabels, which the constructor fills in the order
// of kPages. A page moved in one table alone would make ShowPage run the ledger and links steps on
// the wrong page.
enum Page {
    pgBase,
    pgPrices,
    pgRemark,
    pgCurrency,
    pgForeign,
    pgComponents,
    pgPriceLists,
    pgLedger,
    pgFee,
    pgLinks
};

QVariant comboValue(const QComboBox* c) {
    return c->currentData();
}

// An editable combo can hold text that matches no entry, so what was typed counts there. In a
// fixed list the text shown may carry a name after the code, so the entry's data is taken instead.
QString comboText(const QComboBox* c) {
    return c->isEditable() ? c->currentText().trimmed() : c->currentData().toString();
}

// The record's prices compared after rounding both sides, as the editor shows them.
bool sameValue(const QVariant& a, const QVariant& b, bool price, int decimals) {
    // Two nulls are equal and a null differs from a real value, so a cleared field counts as a
    // change even though it would convert to 0.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // With 2 decimals, 10.004 and 10.00 both become 1000 and count as equal, while 10.006 becomes
    // 1001 and differs. Without this, digits the price field does not show could make an untouched
    // product look changed.
    if (price)
        return RoundHalfAwayFromZero(a.toDouble() * std::pow(10.0, decimals)) ==
               RoundHalfAwayFromZero(b.toDouble() * std::pow(10.0, decimals));
    // If either side is a double the comparison is numeric; the remaining types are compared by
    // their text, which lets a number match the same number stored as a string.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

// Creates the window on first use and hands out the same one afterwards. The QPointer turns null
// if the window is destroyed, so the next call builds a fresh one instead of returning a dangling
// reference. ProductId and OpenedForSingleProduct have to be set before the window is shown, since
// FormShow reads them.
TAruSzerkesztesForm& ProductEditor() {
    static QPointer<TAruSzerkesztesForm> editor;
    if (!editor) {
        editor = new TAruSzerkesztesForm();
        RegisterSharedWindow(editor);
    }
    return *editor;
}

// Builds the widgets that last as long as the window and leaves product data and texts that depend
// on settings to FormShow. The page widgets must exist before the three build methods run, because
// those hang their layouts on them.
TAruSzerkesztesForm::TAruSzerkesztesForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruSzerkesztesForm"));
    setWindowTitle(QStringLiteral("Új áru / áru módosítása"));
    DeclareTextKind(this, TextKind::Caption);
    setMinimumWidth(661);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 1);
    const char* pageNames[] = {"tsAlapadatok", "tsArak",     "tsMegjegyzes", "tsValutas",   "tsIdegen",
                               "tsOsszetevok", "tsArlistak", "tsAdatatado",  "tsCsomagolo", "tsHiperlink"};
    QWidget** pages[] = {&tsAlapadatok, &tsArak,     &tsMegjegyzes, &tsValutas,   &tsIdegen,
                         &tsOsszetevok, &tsArlistak, &tsAdatatado,  &tsCsomagolo, &tsHiperlink};
    for (int i = 0; i < kPageCount; ++i) {
        *pages[i] = new QWidget(PageControl1);
        (*pages[i])->setObjectName(QString::fromLatin1(pageNames[i]));
        PageControl1->addWidget(*pages[i]);
        QPushButton* label =
            NewButton(this, QString::fromLatin1(kPages[i][0]), QString::fromUtf8(kPages[i][1]));
        label->setFlat(true);
        // Taking no focus keeps these labels out of the Tab order; the letter marked in the
        // caption still opens the page with Alt.
        label->setFocusPolicy(Qt::NoFocus);
        connect(label, &QPushButton::clicked, this, [this, i] { ShowPage(i); });
        side->addWidget(label);
        TabLabels << label;
    }
    side->addStretch();
    buildBasePage();
    buildPricePage();
    buildOtherPages();

    auto* buttons = new QHBoxLayout;
    PriorBtn = NewButton(this, QStringLiteral("PriorBtn"), QStringLiteral("< &Előző"));
    NextBtn = NewButton(this, QStringLiteral("NextBtn"), QStringLiteral("Kö&vetkező >"));
    NewOkCancel(this, OKBtn, CancelBtn);
    buttons->addWidget(PriorBtn);
    buttons->addWidget(NextBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);
    connect(PriorBtn, &QPushButton::clicked, this, [this] { PriorNextBtnClick(false); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { PriorNextBtnClick(true); });
    // Both buttons go through the overridden done, which saves or asks first and may keep the
    // window open. Escape and the title bar's close button reach it too, through QDialog::reject.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // These dialogs are made once and reused, so values from an earlier product remain in them
    // until the handlers set them again before running them.
    NyitoTetelForm = new TAruNyitoTetelForm(this);
    AruarlistaSzerkForm = new TAruarlistaSzerkForm(this);
    ModulvalasztasForm = new TArukezelesModulvalasztasForm(this);
    CenterOnScreen(this);
}

// Deletes the links panel ahead of the page it is docked in. Deleting a child takes it out of its
// parent, so the page does not delete it a second time; after FormClose the pointer is null and
// this does nothing.
TAruSzerkesztesForm::~TAruSzerkesztesForm() {
    delete LinksPanel;
}

void TAruSzerkesztesForm::buildBasePage() {
    auto* grid = new QGridLayout(tsAlapadatok);
    QWidget* p = tsAlapadatok;
    lblStatusz = NewLabel(p, QStringLiteral("lblStatusz"), Msg::msgCapOnalloTermek.text());
    QFont bold = lblStatusz->font();
    bold.setBold(true);
    lblStatusz->setFont(bold);
    grid->addWidget(lblStatusz, 0, 0, 1, 4);
    int row = 1;
    // Puts a label and its field at the given column of the current row and moves on only after
    // the right-hand pair (column 2). A left-hand field that stands alone needs its own ++row, as
    // after MennyisegEdit, or the next field would land on the same cells.
    auto field = [&](const QString& labelName, const QString& caption, QWidget* w, int column = 0) {
        QLabel* l = NewLabel(p, labelName, caption);
        grid->addWidget(l, row, column);
        grid->addWidget(w, row, column + 1);
        if (column == 2)
            ++row;
        return l;
    };
    // The name runs across the row, so a long name shows whole.
    MegnevezesEdit = NewEdit(p, QStringLiteral("MegnevezesEdit"), 140);
    grid->addWidget(NewLabel(p, QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:")), row, 0);
    grid->addWidget(MegnevezesEdit, row, 1, 1, 3);
    ++row;
    ArukodEdit = NewEdit(p, QStringLiteral("ArukodEdit"), 14);
    field(QStringLiteral("lblArukod"), QStringLiteral("Termékkód:"), ArukodEdit);
    CikkszamEdit = NewEdit(p, QStringLiteral("CikkszamEdit"), 14);
    field(QStringLiteral("lblCikkszam"), QStringLiteral("Cikkszám:"), CikkszamEdit, 2);
    MeeEdit = NewEdit(p, QStringLiteral("MeeEdit"), 5);
    field(QStringLiteral("lblMee"), QStringLiteral("Mennyiségi egység:"), MeeEdit);
    AfaCombo = NewCombo(p, QStringLiteral("AfaCombo"));
    field(QStringLiteral("lblAfa"), QStringLiteral("ÁFA kulcs:"), AfaCombo, 2);
    VtszEdit = NewEdit(p, QStringLiteral("VtszEdit"), 15);
    VtszLabel = field(QStringLiteral("VtszLabel"), QStringLiteral("VTSZ/SZJ:"), VtszEdit);
    KnKodCombo = NewCombo(p, QStringLiteral("KnKodCombo"));
    // Editable, so a code that is not in nomenklatura can be typed and kept; BuildRecord stores
    // the text, not the entry's data.
    KnKodCombo->setEditable(true);
    KnKodCombo->lineEdit()->setMaxLength(15);
    field(QStringLiteral("lblKnKod"), QStringLiteral("KN kód:"), KnKodCombo, 2);
    SulyEdit = new AmountEdit(QStringLiteral("SulyEdit"), p);
    SulyLabel = field(QStringLiteral("SulyLabel"), QStringLiteral("Súly (kg):"), SulyEdit);
    SzarmazasEdit = NewEdit(p, QStringLiteral("SzarmazasEdit"), 15);
    field(QStringLiteral("lblSzarmazas"), QStringLiteral("Származási ország:"), SzarmazasEdit, 2);
    MennyisegEdit = new AmountEdit(QStringLiteral("MennyisegEdit"), p);
    // The stock quantity is only shown. BuildRecord does not copy it back either, so the record
    // keeps the MENNYISEG it was loaded with.
    MennyisegEdit->setReadOnly(true);
    MennyisegLabels << field(QStringLiteral("lblMennyiseg"), QStringLiteral("Összes mennyiség:"),
                             MennyisegEdit);
    ++row;
    MinMennyisegEdit = new AmountEdit(QStringLiteral("MinMennyisegEdit"), p);
    MinMennyisegEdit->setUnsigned(true);
    MennyisegLabels << field(QStringLiteral("lblMinMennyiseg"), QStringLiteral("Minimális mennyiség:"),
                             MinMennyisegEdit);
    OptMennyisegEdit = new AmountEdit(QStringLiteral("OptMennyisegEdit"), p);
    OptMennyisegEdit->setUnsigned(true);
    MennyisegLabels << field(QStringLiteral("lblOptMennyiseg"), QStringLiteral("Optimális mennyiség:"),
                             OptMennyisegEdit, 2);
    for (int g = 0; g < 3; ++g) {
        CsoportCombo[size_t(g)] = NewCombo(p, QStringLiteral("Csoport%1Combo").arg(g + 1));
        CsoportLabel[size_t(g)] = NewLabel(p, QStringLiteral("Csoport%1Label").arg(g + 1),
                                           QStringLiteral("%1. csoport:").arg(g + 1));
        grid->addWidget(CsoportLabel[size_t(g)], row, 0);
        grid->addWidget(CsoportCombo[size_t(g)], row, 1);
        ++row;
    }
    SzolgaltatasRg = NewGroupBox(p, QStringLiteral("SzolgaltatasRg"), QString());
    auto* kind = new QHBoxLayout(SzolgaltatasRg);
    rbAru = NewRadioButton(SzolgaltatasRg, QStringLiteral("rbAru"), QStringLiteral("Ár&u"));
    rbSzolgaltatas =
        NewRadioButton(SzolgaltatasRg, QStringLiteral("rbSzolgaltatas"), QStringLiteral("&Szolgáltatás"));
    kind->addWidget(rbAru);
    kind->addWidget(rbSzolgaltatas);
    rbAru->setChecked(true);
    grid->addWidget(SzolgaltatasRg, row++, 0, 1, 2);
    NyitoKeszletCb =
        NewCheckBox(p, QStringLiteral("NyitoKeszletCb"),
                    QStringLiteral("Szeretném rögzítés után az árut bevételezni (&Nyitó készlet)"));
    grid->addWidget(NyitoKeszletCb, row++, 0, 1, 4);
    MegrendelesekBtn = NewButton(p, QStringLiteral("MegrendelesekBtn"), QStringLiteral("&Megrendelések"));
    VisszaigazolasokBtn =
        NewButton(p, QStringLiteral("VisszaigazolasokBtn"), QStringLiteral("Visszai&gazolások"));
    // The per-product order windows belong to the offers and orders.
    if (InstalledProductOrdersWindow()) {
        connect(MegrendelesekBtn, &QPushButton::clicked, this, [this] { ShowProductOrders(true); });
        connect(VisszaigazolasokBtn, &QPushButton::clicked, this, [this] { ShowProductOrders(false); });
    } else {
        for (QPushButton* b : {MegrendelesekBtn, VisszaigazolasokBtn})
            WaitingFor(b, QStringLiteral("TTermekenkentRendelForm"));
    }
    grid->addWidget(MegrendelesekBtn, row, 0);
    grid->addWidget(VisszaigazolasokBtn, row, 1);
    grid->setRowStretch(row + 1, 1);

    // One button of the exclusive pair is enough, as rbAru toggles in both directions; setChecked
    // fires it too, so loading a product of the other kind updates the visible fields. It is
    // connected after the initial setChecked because the handler uses price page controls that do
    // not exist yet.
    connect(rbAru, &QRadioButton::toggled, this, [this] { SzolgaltatasChanged(); });
    connect(MinMennyisegEdit, &AmountEdit::left, this, [this] { MinOptExit(); });
    connect(OptMennyisegEdit, &AmountEdit::left, this, [this] { MinOptExit(); });
    connect(SulyEdit, &AmountEdit::left, this, [this] { SulyExit(); });
    // activated reports choices made by the user, not setCurrentIndex, so loading a product does
    // not mark the VAT rate as changed.
    connect(AfaCombo, &QComboBox::activated, this, [this] { AfaChanged(); });
    connect(KnKodCombo->lineEdit(), &QLineEdit::editingFinished, this, [this] { KnKodExit(); });
    connect(KnKodCombo, &QComboBox::activated, this, [this] { KnKodExit(); });
}

// Price level i + 1 sits at index i of the arrays. Leaving a net field recalculates its gross and
// leaving a gross field its net; the entered signal stores the gross first, so that
// edtNormalBruttoExit has a value to go back to.
void TAruSzerkesztesForm::buildPricePage() {
    auto* grid = new QGridLayout(tsArak);
    QWidget* p = tsArak;
    ElszamArLabel = NewLabel(p, QStringLiteral("ElszamArLabel"), QStringLiteral("Elszámoló ár:"));
    ElszamArEdit = new AmountEdit(QStringLiteral("ElszamArEdit"), p);
    grid->addWidget(ElszamArLabel, 0, 0);
    grid->addWidget(ElszamArEdit, 0, 1);
    for (int i = 0; i < 4; ++i) {
        const int level = i + 1;
        ArGroup[size_t(i)] = NewGroupBox(p, QStringLiteral("ArGroup%1").arg(level), QString());
        auto* g = new QGridLayout(ArGroup[size_t(i)]);
        NettoEdit[size_t(i)] = new AmountEdit(QStringLiteral("NettoEdit%1").arg(level), ArGroup[size_t(i)]);
        BruttoEdit[size_t(i)] = new AmountEdit(QStringLiteral("BruttoEdit%1").arg(level), ArGroup[size_t(i)]);
        FillBtn[size_t(i)] =
            NewButton(ArGroup[size_t(i)], QStringLiteral("FillBtn%1").arg(level), QStringLiteral("..."));
        g->addWidget(
            NewLabel(ArGroup[size_t(i)], QStringLiteral("lblNetto%1").arg(level), QStringLiteral("Nettó:")),
            0, 0);
        g->addWidget(NettoEdit[size_t(i)], 0, 1);
        g->addWidget(
            NewLabel(ArGroup[size_t(i)], QStringLiteral("lblBrutto%1").arg(level), QStringLiteral("Bruttó:")),
            0, 2);
        g->addWidget(BruttoEdit[size_t(i)], 0, 3);
        g->addWidget(FillBtn[size_t(i)], 0, 4);
        grid->addWidget(ArGroup[size_t(i)], 1 + i, 0, 1, 4);
        connect(NettoEdit[size_t(i)], &AmountEdit::left, this, [this, level] { edtNormalNettoExit(level); });
        connect(BruttoEdit[size_t(i)], &AmountEdit::entered, this,
                [this, level] { edtNormalBruttoEnter(level); });
        connect(BruttoEdit[size_t(i)], &AmountEdit::left, this,
                [this, level] { edtNormalBruttoExit(level); });
        // The level 1 button fills levels 2 to 4 from level 1, while the buttons of the other
        // levels fill just their own.
        connect(FillBtn[size_t(i)], &QPushButton::clicked, this, [this, level] {
            if (level == 1)
                FillBtn1Click();
            else
                FillBtn2Click(level);
        });
    }
    HaszonkulcsCb =
        NewCheckBox(p, QStringLiteral("HaszonkulcsCb"), QStringLiteral("Bevét esetén árszámítás"));
    HaszonkulcsCb->setToolTip(QStringLiteral("Ár számítása az utolsó beszerzési árból"));
    HaszonkulcsLabel = NewLabel(p, QStringLiteral("HaszonkulcsLabel"), QStringLiteral("Haszonkulcs:"));
    HaszonkulcsEdit = new AmountEdit(QStringLiteral("HaszonkulcsEdit"), p);
    HaszonkulcsEdit->setToolTip(QStringLiteral("Adja meg az árszámítás haszonkulcsát!"));
    HaszonkulcsEdit->setDecimals(2);
    grid->addWidget(HaszonkulcsCb, 5, 0, 1, 2);
    grid->addWidget(HaszonkulcsLabel, 6, 0);
    grid->addWidget(HaszonkulcsEdit, 6, 1);
    grid->addWidget(NewLabel(p, QStringLiteral("lblSzazalek"), QStringLiteral("%")), 6, 2);
    KeszterMekGroup = NewGroupBox(p, QStringLiteral("KeszterMekGroup"), Msg::msgCapKesztermKE.text());
    auto* value = new QGridLayout(KeszterMekGroup);
    QLabel** values[] = {&KENettoValue, &KEBruttoValue, &KEAtlagNettoValue, &KEAtlagBruttoValue};
    const char* captions[][2] = {{"lblKENetto", "Nettó:"},
                                 {"lblKEBrutto", "Bruttó:"},
                                 {"lblKEAtlagNetto", "Átlag nettó:"},
                                 {"lblKEAtlagBrutto", "Átlag bruttó:"}};
    for (int i = 0; i < 4; ++i) {
        value->addWidget(
            NewLabel(KeszterMekGroup, QString::fromLatin1(captions[i][0]), QString::fromUtf8(captions[i][1])),
            i / 2, (i % 2) * 2);
        *values[i] = new QLabel(KeszterMekGroup);
        (*values[i])->setObjectName(QString::fromLatin1(captions[i][0]) + QStringLiteral("Value"));
        value->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->addWidget(KeszterMekGroup, 7, 0, 1, 4);
    grid->setRowStretch(8, 1);
    connect(ElszamArEdit, &AmountEdit::left, this, [this] { ElszamArExit(); });
    // toggled also fires on setChecked, which is why recordToControls blocks the signals while it
    // loads the margin.
    connect(HaszonkulcsCb, &QCheckBox::toggled, this, [this] { CBHaszonkulcsClick(); });
}

// The three list pages share one builder, and their in-memory tables are for display: the buttons
// change m_components, m_priceLists or m_fees, and the refresh methods rebuild the rows from
// those.
void TAruSzerkesztesForm::buildOtherPages() {
    auto* remark = new QVBoxLayout(tsMegjegyzes);
    MegjegyzesMemo = new QPlainTextEdit(tsMegjegyzes);
    MegjegyzesMemo->setObjectName(QStringLiteral("MegjegyzesMemo"));
    // The memo receives key presses before the dialog does, so Escape has to be caught by
    // eventFilter.
    MegjegyzesMemo->installEventFilter(this);
    remark->addWidget(MegjegyzesMemo);

    auto* currency = new QGridLayout(tsValutas);
    for (int i = 0; i < 4; ++i) {
        ValutaGroup[size_t(i)] = NewGroupBox(tsValutas, QStringLiteral("ValutaGroup%1").arg(i + 1),
                                             QStringLiteral("Valutás eladási ár %1").arg(i + 1));
        auto* g = new QHBoxLayout(ValutaGroup[size_t(i)]);
        ValutaCombo[size_t(i)] = NewCombo(ValutaGroup[size_t(i)], QStringLiteral("ValutaCombo%1").arg(i + 1));
        VNettoEdit[size_t(i)] =
            new AmountEdit(QStringLiteral("VNettoEdit%1").arg(i + 1), ValutaGroup[size_t(i)]);
        g->addWidget(ValutaCombo[size_t(i)]);
        g->addWidget(VNettoEdit[size_t(i)]);
        currency->addWidget(ValutaGroup[size_t(i)], i, 0);
        connect(ValutaCombo[size_t(i)], &QComboBox::activated, this, [this] {
            ApplyCurrencyPriceFormats();
            OKBtn->setDefault(true);
        });
        connect(VNettoEdit[size_t(i)], &AmountEdit::left, this, [this, i] {
            if (VNettoEdit[size_t(i)]->value().isNull())
                VNettoEdit[size_t(i)]->setValue(0.0);
        });
    }
    currency->setRowStretch(4, 1);

    auto* foreign = new QGridLayout(tsIdegen);
    for (int i = 0; i < 5; ++i) {
        NyelvLabel[size_t(i)] = NewLabel(tsIdegen, QStringLiteral("NyelvLabel%1").arg(i + 1), QString());
        IdegenMegnevezesEdit[size_t(i)] =
            NewEdit(tsIdegen, QStringLiteral("IdegenMegnevezesEdit%1").arg(i + 1), 140);
        NyelvMeeLabel[size_t(i)] =
            NewLabel(tsIdegen, QStringLiteral("NyelvMeeLabel%1").arg(i + 1), QString());
        IdegenMeeEdit[size_t(i)] = NewEdit(tsIdegen, QStringLiteral("IdegenMeeEdit%1").arg(i + 1), 5);
        foreign->addWidget(NyelvLabel[size_t(i)], i, 0);
        foreign->addWidget(IdegenMegnevezesEdit[size_t(i)], i, 1);
        foreign->addWidget(NyelvMeeLabel[size_t(i)], i, 2);
        foreign->addWidget(IdegenMeeEdit[size_t(i)], i, 3);
    }
    foreign->setRowStretch(5, 1);

    // Takes the member pointers by reference because it creates the objects they point to. The
    // grid is read-only: typing into it would alter the display table and leave the list behind it
    // unchanged.
    auto listPage = [this](QWidget* page, MemDataSet*& ds, DataSource*& source, DataGrid*& grid,
                           const QString& dsName, const QString& gridName,
                           const std::array<QPushButton**, 3>& buttons, const std::array<QString, 3>& names) {
        ds = new MemDataSet(dsName, this);
        source = new DataSource(QStringLiteral("ds") + dsName, this);
        source->setDataSet(ds);
        auto* layout = new QVBoxLayout(page);
        grid = new DataGrid(gridName, page);
        grid->setDataSource(source);
        grid->setGridReadOnly(true);
        layout->addWidget(grid, 1);
        auto* row = new QHBoxLayout;
        const QString captions[] = {QStringLiteral("&Új"), QStringLiteral("&Módosít"),
                                    QStringLiteral("&Töröl")};
        for (int i = 0; i < 3; ++i) {
            *buttons[size_t(i)] = NewButton(page, names[size_t(i)], captions[i]);
            row->addWidget(*buttons[size_t(i)]);
        }
        row->addStretch();
        layout->addLayout(row);
    };
    listPage(tsOsszetevok, ALKATRESZEK, dsAlkatreszek, dbgAlkatreszek, QStringLiteral("ALKATRESZEK"),
             QStringLiteral("dbgAlkatreszek"), {&BtnAlkUj, &BtnAlkModosit, &BtnAlkTorol},
             {QStringLiteral("BtnAlkUj"), QStringLiteral("BtnAlkModosit"), QStringLiteral("BtnAlkTorol")});
    ALKATRESZEK->addField(QStringLiteral("ALKATRESZKOD"), FieldType::Integer).displayLabel =
        Msg::rvSorszam.text();
    ALKATRESZEK->addField(QStringLiteral("ARUKOD"), FieldType::String, 40).displayLabel =
        Msg::rvArukod.text();
    ALKATRESZEK->addField(QStringLiteral("ALKATRESZMEGNEVEZES"), FieldType::String, 140).displayLabel =
        Msg::rvMegnevezes.text();
    ALKATRESZEK->addField(QStringLiteral("MENNYISEG"), FieldType::Float).displayLabel =
        Msg::rvMennyiseg.text();
    ALKATRESZEK->addField(QStringLiteral("MEE"), FieldType::String, 5).displayLabel = Msg::rvMee.text();
    ALKATRESZEK->addField(QStringLiteral("RAKTARNEV"), FieldType::String, 30).displayLabel =
        Msg::rvRaktar.text();
    ALKATRESZEK->addField(QStringLiteral("SZOLGALTATAS"), FieldType::Integer).visible = false;
    // The long texts get a column that fits the page (its title stays in view), not one as wide as
    // the longest name the table takes.
    ALKATRESZEK->fieldByName(QStringLiteral("ARUKOD")).displayWidth = 20;
    ALKATRESZEK->fieldByName(QStringLiteral("ALKATRESZMEGNEVEZES")).displayWidth = 40;
    listPage(tsArlistak, RxmArlista, dsArlista, dbgArlista, QStringLiteral("RxmArlista"),
             QStringLiteral("dbgArlista"), {&BtnArlistaUj, &BtnArlistaModosit, &BtnArlistaTorol},
             {QStringLiteral("BtnArlistaUj"), QStringLiteral("BtnArlistaModosit"),
              QStringLiteral("BtnArlistaTorol")});
    // Amounts are text here, since refreshPriceListRows formats them with the decimals and name of
    // the price list's currency, which can differ from row to row.
    RxmArlista->addField(QStringLiteral("ARLISTANEV"), FieldType::String, 30).displayLabel =
        Msg::msgDGLArulista.text();
    RxmArlista->addField(QStringLiteral("NETTO"), FieldType::String, 30).displayLabel = Msg::rvNetto.text();
    RxmArlista->addField(QStringLiteral("BRUTTO"), FieldType::String, 30).displayLabel = Msg::rvBrutto.text();
    RxmArlista->addField(QStringLiteral("ARLISTAKOD"), FieldType::Integer).visible = false;
    listPage(tsCsomagolo, memKT_Osszetevok, dsKT_Osszetevok, dbgKT_Osszetevok,
             QStringLiteral("memKT_Osszetevok"), QStringLiteral("dbgKT_Osszetevok"),
             {&btnUjKT_Osszetevo, &btnModKT_Osszetevo, &btnTorolKT_Osszetevo},
             {QStringLiteral("btnUjKT_Osszetevo"), QStringLiteral("btnModKT_Osszetevo"),
              QStringLiteral("btnTorolKT_Osszetevo")});
    memKT_Osszetevok->addField(QStringLiteral("KTKOD"), FieldType::String, 11).displayLabel =
        Msg::rvKTKod.text();
    memKT_Osszetevok->addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 100).displayLabel =
        Msg::rvMegnevezes.text();
    memKT_Osszetevok->fieldByName(QStringLiteral("MEGNEVEZES")).displayWidth = 40;
    memKT_Osszetevok->addField(QStringLiteral("TIPUS"), FieldType::String, 50).displayLabel =
        Msg::rvTipus.text();
    memKT_Osszetevok->addField(QStringLiteral("MENNYISEG"), FieldType::String, 20).displayLabel =
        Msg::rvMennyiseg.text();
    memKT_Osszetevok->addField(QStringLiteral("CALC_MEE"), FieldType::String, 25).displayLabel =
        Msg::rvMee.text();
    for (MemDataSet* ds : {ALKATRESZEK, RxmArlista, memKT_Osszetevok})
        for (Field* f : ds->fields())
            DeclareTextKind(f, TextKind::DisplayLabel);

    // Components are drawn in the product list's kind colours.
    const QColor serviceBack = WindowsColor(SettingColor(QStringLiteral("ÁruSzolgColor"), 14351579));
    const QColor serviceText = WindowsColor(SettingColor(QStringLiteral("ÁruSzolgFontColor"), 32512));
    const QColor goodsBack = WindowsColor(SettingColor(QStringLiteral("ÁruTermékColor"), 16777215));
    const QColor goodsText = WindowsColor(SettingColor(QStringLiteral("ÁruTermékFontColor"), 0));
    // The colours are read once, when the window is built, and captured by value, so a changed
    // setting shows after the window is built again. The hidden SZOLGALTATAS column decides
    // between them; without that column a row is drawn as goods.
    dbgAlkatreszek->gridModel()->setRowStyle([=](const DataSet& ds, int row) {
        const Field* flag = ds.findField(QStringLiteral("SZOLGALTATAS"));
        const bool service = flag && ds.valueAt(row, *flag).toInt() != 0;
        return RowColors{service ? serviceBack : goodsBack, service ? serviceText : goodsText};
    });
    for (DataGrid* g : {dbgAlkatreszek, dbgArlista, dbgKT_Osszetevok})
        PaintAlternateGridRow(g, WindowsColor(15724527));
    connect(BtnAlkUj, &QPushButton::clicked, this, [this] { BtnAlkUjClick(); });
    connect(BtnAlkModosit, &QPushButton::clicked, this, [this] { BtnAlkModositClick(); });
    connect(dbgAlkatreszek, &QAbstractItemView::doubleClicked, this, [this] { BtnAlkModositClick(); });
    connect(BtnAlkTorol, &QPushButton::clicked, this, [this] { BtnAlkTorolClick(); });
    connect(BtnArlistaUj, &QPushButton::clicked, this, [this] { BtnArlistaUjClick(); });
    connect(BtnArlistaModosit, &QPushButton::clicked, this, [this] { BtnArlistaModositClick(); });
    connect(dbgArlista, &QAbstractItemView::doubleClicked, this, [this] { BtnArlistaModositClick(); });
    connect(BtnArlistaTorol, &QPushButton::clicked, this, [this] { BtnArlistaTorolClick(); });
    connect(btnUjKT_Osszetevo, &QPushButton::clicked, this, [this] { btnUjKT_OsszetevoClick(); });
    connect(btnModKT_Osszetevo, &QPushButton::clicked, this, [this] { btnModKT_OsszetevoClick(); });
    connect(dbgKT_Osszetevok, &QAbstractItemView::doubleClicked, this, [this] { btnModKT_OsszetevoClick(); });
    connect(btnTorolKT_Osszetevo, &QPushButton::clicked, this, [this] { btnTorolKT_OsszetevoClick(); });

    auto* ledger = new QVBoxLayout(tsAdatatado);
    AdatatadoPages = new QStackedWidget(tsAdatatado);
    AdatatadoPages->setObjectName(QStringLiteral("AdatatadoPages"));
    ledger->addWidget(AdatatadoPages);
    auto* accounts = new QWidget(AdatatadoPages);
    accounts->setObjectName(QStringLiteral("tsFokszam"));
    auto* a = new QGridLayout(accounts);
    FokszamBelfoldCombo = NewCombo(accounts, QStringLiteral("FokszamBelfoldCombo"));
    FokszamKulfoldCombo = NewCombo(accounts, QStringLiteral("FokszamKulfoldCombo"));
    FokszamBeCombo = NewCombo(accounts, QStringLiteral("FokszamBeCombo"));
    a->addWidget(NewLabel(accounts, QStringLiteral("lblBelfoldi"), QStringLiteral("Belföldi értékesítés:")),
                 0, 0);
    a->addWidget(FokszamBelfoldCombo, 0, 1);
    a->addWidget(NewLabel(accounts, QStringLiteral("lblKulfoldi"), QStringLiteral("Külföldi értékesítés:")),
                 1, 0);
    a->addWidget(FokszamKulfoldCombo, 1, 1);
    a->addWidget(NewLabel(accounts, QStringLiteral("lblBeszerzes"), QStringLiteral("Beszerzés:")), 2, 0);
    a->addWidget(FokszamBeCombo, 2, 1);
    btnAlaphelyzet = NewButton(accounts, QStringLiteral("btnAlaphelyzet"), QStringLiteral("Alap&helyzet"));
    a->addWidget(btnAlaphelyzet, 3, 1);
    lblBesorolas = NewLabel(accounts, QStringLiteral("lblBesorolas"), Msg::msgCapAru.text());
    a->addWidget(lblBesorolas, 4, 0, 1, 2);
    a->setRowStretch(5, 1);
    auto* cashBook = new QWidget(AdatatadoPages);
    cashBook->setObjectName(QStringLiteral("tsPenztarnaplo"));
    auto* c = new QGridLayout(cashBook);
    EbevetCombo = NewCombo(cashBook, QStringLiteral("EbevetCombo"));
    EkivetCombo = NewCombo(cashBook, QStringLiteral("EkivetCombo"));
    EbevetCombo->setMaxVisibleItems(8);
    EkivetCombo->setMaxVisibleItems(8);
    c->addWidget(NewLabel(cashBook, QStringLiteral("lblBevetRovat"), QStringLiteral("Bevételi rovat:")), 0,
                 0);
    c->addWidget(EbevetCombo, 0, 1);
    c->addWidget(NewLabel(cashBook, QStringLiteral("lblKiadasRovat"), QStringLiteral("Kiadási rovat:")), 1,
                 0);
    c->addWidget(EkivetCombo, 1, 1);
    c->setRowStretch(2, 1);
    // The order matters: FormShow selects index 0 for the accounts and index 1 for the cash book.
    AdatatadoPages->addWidget(accounts);
    AdatatadoPages->addWidget(cashBook);
    connect(btnAlaphelyzet, &QPushButton::clicked, this, [this] { btnAlaphelyzetClick(); });

    auto* links = new QVBoxLayout(tsHiperlink);
    links->setContentsMargins(0, 0, 0, 0);
}

// The result tells OK from Cancel but not whether something was written. That is left in Saved,
// since SaveProduct also lets a user without the right leave with OK.
int TAruSzerkesztesForm::Run() {
    return modalRunner().runModal(*this);
}

void TAruSzerkesztesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Two pages need work on opening. The ledger page classifies the product again, since its kind or
// components may have changed on other pages, and the links page creates its panel.
void TAruSzerkesztesForm::ShowPage(int index) {
    PageControl1->setCurrentIndex(index);
    for (int i = 0; i < TabLabels.size(); ++i)
        TabLabels[i]->setStyleSheet(i == index ? QStringLiteral("color: red; text-align: left")
                                               : QStringLiteral("color: blue; text-align: left"));
    if (index == pgLedger)
        ClassifyForLedger();
    // The links panel is made and docked the first time its page opens.
    if (index == pgLinks && !LinksPanel) {
        // The panel then stays for the products reached with Prior and Next, and PrepareEditor
        // reloads it for them. FormClose deletes it, so each opening of the editor starts without
        // one.
        LinksPanel = new TfrmHiperlink(CompanyDb(), tsHiperlink);
        tsHiperlink->layout()->addWidget(LinksPanel);
        LinksPanel->show();
        loadLinks();
    }
}

// Refills the combos from the company database on each opening, so entries added since the last
// one appear. It has to run before PrepareEditor, because setComboData can select only what is
// already in the lists.
void TAruSzerkesztesForm::loadLists() {
    DbConnection& db = CompanyDb();
    // The first column of the query becomes the entry's data and the second its text. With
    // codeFirst both are shown, so a row with BEV1 and Sales reads BEV1 Sales. withEmpty puts a
    // blank entry first, which a fixed list falls back to when a value is not found.
    auto fill = [&](QComboBox* combo, const QString& sql, bool withEmpty, bool codeFirst = false) {
        combo->clear();
        if (withEmpty)
            combo->addItem(QString(), combo->isEditable() ? QVariant(QString()) : QVariant(0));
        QSqlQuery q = db.exec(sql);
        while (q.next())
            combo->addItem(codeFirst
                               ? QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString())
                               : q.value(1).toString(),
                           q.value(0));
    };
    m_vatRates.clear();
    AfaCombo->clear();
    QSqlQuery vat =
        db.exec(QStringLiteral("SELECT kod, kulcs, %1 FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam, kod")
                    .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    while (vat.next()) {
        AfaCombo->addItem(vat.value(2).toString(), vat.value(0).toString());
        m_vatRates.insert(vat.value(0).toString(), vat.value(1).toDouble());
    }
    AfaCombo->setMaxVisibleItems(std::max(1, AfaCombo->count()));
    fill(KnKodCombo, QStringLiteral("SELECT kod, megnevezes, mee FROM nomenklatura ORDER BY kod"), true);
    // Shows the code alone: the combo's text is saved as the KN code, so a name in the entry would
    // end up in the record.
    for (int i = 0; i < KnKodCombo->count(); ++i)
        KnKodCombo->setItemText(i, KnKodCombo->itemData(i).toString());
    for (int g = 0; g < 3; ++g)
        fill(CsoportCombo[size_t(g)],
             QStringLiteral("SELECT kod, %1 FROM arucsop WHERE csoport = %2 ORDER BY kod")
                 .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")))
                 .arg(g + 1),
             true);
    // Selects the accounts whose number is not the beginning of another one. With 91 and 911 in
    // the table, 91 is left out because 911 starts with it, and 911 is offered.
    const QString leaves =
        QStringLiteral("SELECT s.fokszam, s.fokszam || ' ' || COALESCE(s.megnevezes1, '') FROM "
                       "szamlatukor s WHERE NOT EXISTS (SELECT 1 FROM szamlatukor t WHERE "
                       "t.fokszam <> s.fokszam AND t.fokszam LIKE s.fokszam || '%') ORDER BY s.fokszam");
    for (QComboBox* c : {FokszamBelfoldCombo, FokszamKulfoldCombo, FokszamBeCombo})
        fill(c, leaves, true);
    fill(EbevetCombo,
         QStringLiteral("SELECT nev, szoveg FROM cimek WHERE lathato = 1 AND nev LIKE 'BEV%' ORDER BY nev"),
         true, true);
    fill(EkivetCombo,
         QStringLiteral("SELECT nev, szoveg FROM cimek WHERE lathato = 1 AND nev LIKE 'KIA%' ORDER BY nev"),
         true, true);
    // These five columns are text. The 0 that fill gives to the blank entry would be saved as the
    // text 0 by comboText, so its data is replaced with an empty string.
    for (QComboBox* c : {EbevetCombo, EkivetCombo, FokszamBelfoldCombo, FokszamKulfoldCombo, FokszamBeCombo})
        c->setItemData(0, QString());
}

// Runs on each showing, and the order matters: the session is copied before the base currency's
// decimals are loaded, the field formats are set from those decimals, and the lists are filled
// before PrepareEditor selects from them. FormClose puts the session decimals back.
void TAruSzerkesztesForm::FormShow() {
    // While this is set KnKodExit returns at once, so focus changes during loading do not raise
    // its question about the unit.
    m_opening = true;
    // The outgoing decimals of the base currency while the editor is open.
    m_savedSession = std::make_unique<SessionState>(Session());
    TranslateComponent(this);
    // Each column of the lists is at least as wide as its title.
    for (MemDataSet* ds : {ALKATRESZEK, RxmArlista, memKT_Osszetevok})
        for (Field* f : ds->fields())
            f->displayWidth = std::max<int>(f->displayWidth, int(f->displayLabel.size()) + 1);
    // The columns are taken from the fields again so that the new widths show: a title of 8
    // characters gets at least 9, while a width of 20 stays 20.
    for (DataGrid* grid : {dbgAlkatreszek, dbgArlista, dbgKT_Osszetevok})
        grid->setColumns(grid->fieldColumns());
    rbAru->setText(FormText(this, QStringLiteral("rsAru"), QStringLiteral("Ár&u")));
    rbSzolgaltatas->setText(
        FormText(this, QStringLiteral("rsSzolgaltatas"), QStringLiteral("&Szolgáltatás")));
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    loadLists();
    for (int g = 0; g < 3; ++g)
        CsoportLabel[size_t(g)]->setText(ProductGroupTitle(g + 1) + QLatin1Char(':'));
    VtszLabel->setText(TariffNumberTitle() + QLatin1Char(':'));
    SulyLabel->setText(QStringLiteral("%1 (%2):")
                           .arg(FormText(this, QStringLiteral("rsSuly"), QStringLiteral("Súly")),
                                ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"))));
    applyNumberFormats();
    m_valuation = ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    LoadPriceLevelNames();
    for (int i = 0; i < 4; ++i)
        ValutaGroup[size_t(i)]->setTitle(CurrencyPriceTitle(i + 1));
    for (int i = 0; i < 5; ++i) {
        // The company setting "Nyelv<i>" (followed by the interface's language number when that is
        // not the first); without it the word for "language" and the number.
        const QString name = CompanyLanguageName(i + 2).toLower() + QLatin1Char(':');
        NyelvLabel[size_t(i)]->setText(name);
        NyelvMeeLabel[size_t(i)]->setText(name);
    }
    AdatatadoPages->setCurrentIndex(
        ReadCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("0")) == QLatin1String("1")
            ? 1
            : 0);
    PrepareEditor();
    // A new product starts where its name, code and VAT rate are entered.
    ShowPage(OpenedForSingleProduct && ProductId != 0 ? pgPrices : pgBase);
    MegnevezesEdit->setFocus();
    AblakParamRoutines().ApplyLayout(QStringLiteral("ÁruSzerkesztés"), this);
    m_opening = false;
}

// Takes the decimals from the session, so it must follow LoadDecimalPlaces in FormShow. The margin
// is fixed at 2 decimals, and the currency prices are left to ApplyCurrencyPriceFormats because
// they depend on the chosen currency.
void TAruSzerkesztesForm::applyNumberFormats() {
    const SessionState& s = Session();
    for (AmountEdit* e : {MennyisegEdit, MinMennyisegEdit, OptMennyisegEdit})
        e->setDecimals(s.QuantityDecimals);
    SulyEdit->setDecimals(s.WeightDecimals);
    HaszonkulcsEdit->setDecimals(2);
    ElszamArEdit->setDecimals(s.UnitPriceDecimals);
    for (int i = 0; i < 4; ++i) {
        NettoEdit[size_t(i)]->setDecimals(s.UnitPriceDecimals);
        BruttoEdit[size_t(i)]->setDecimals(s.UnitPriceDecimals);
    }
}

// The percentages stay in m_levelPercent for FillBtn2Click. SaveProduct later reads the group
// titles back as level names for the validation, so a title has to hold the bare name.
void TAruSzerkesztesForm::LoadPriceLevelNames() {
    const std::array<PriceLevel, 4> levels = PriceLevels();
    for (int i = 0; i < 4; ++i) {
        const QString& name = levels[size_t(i)].name;
        ArGroup[size_t(i)]->setTitle(name);
        m_levelPercent[size_t(i)] = levels[size_t(i)].percent;
        FillBtn[size_t(i)]->setToolTip(i == 0 ? Msg::rsAruszerkNormalHint.format(name)
                                              : Msg::rsAruszerkHint.format(name));
    }
}

// Lists the controls governed by the edit right: PrepareEditor enables them and applyRights
// disables them. The price page is searched through its whole child tree, so a control added there
// joins by itself, while one added to another page must be named here.
QList<QWidget*> TAruSzerkesztesForm::rightControls() const {
    QList<QWidget*> editable{
        OKBtn,    SzolgaltatasRg,   MegnevezesEdit, CikkszamEdit,    SzarmazasEdit,   ArukodEdit,     MeeEdit,
        AfaCombo, MinMennyisegEdit, MennyisegEdit,  CsoportCombo[0], CsoportCombo[1], CsoportCombo[2]};
    for (QWidget* w : tsArak->findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w))
            editable << w;
    return editable;
}

void TAruSzerkesztesForm::applyRights() {
    // Rights only take away: a control the record's state disabled (the margin of a product without
    // price calculation, the currency prices of a company without currencies) stays disabled.
    if (!m_canEdit)
        for (QWidget* w : rightControls())
            w->setEnabled(false);
    // Read-only instead of disabled, so a user without the right can still scroll through the
    // remark and copy from it.
    MegjegyzesMemo->setReadOnly(!m_canEdit);
    // Cleared for each product, so a tick made for one new product does not carry over to the
    // next.
    NyitoKeszletCb->setChecked(false);
    // Opening stock is offered for a new product, to a user with the KONYVELES_BEVET right, and
    // for goods. SzolgaltatasChanged repeats the same test when the kind changes, so the two
    // conditions have to stay alike.
    NyitoKeszletCb->setVisible(ProductId == 0 && HasProductRight(QStringLiteral("KONYVELES_BEVET")) &&
                               rbAru->isChecked());
    // The fixed-price and unique check boxes are not shown; the price calculation is.
    HaszonkulcsCb->setVisible(true);
}

// Brings the editor to the product in ProductId, where 0 means a new one, both on opening and on a
// step with Prior or Next. The order is fixed: enable the controls, load, fill them, take rights
// away, then take the snapshot.
void TAruSzerkesztesForm::PrepareEditor() {
    m_vatChanged = false;
    OpeningQuantity = 0;
    // The kept editor starts each product from enabled controls; the record's state and the rights
    // then disable what they must.
    m_canEdit =
        HasProductRight(ProductId == 0 ? QStringLiteral("ARU_FELVITEL") : QStringLiteral("ARU_MODOSITAS"));
    for (QWidget* w : rightControls())
        w->setEnabled(true);
    if (ProductId == 0) {
        m_record = ProductStore::NewRecord();
        m_components.clear();
        m_priceLists.clear();
        m_fees.clear();
        // The caption is a sentence: "új termék felvitele" begins with a capital letter.
        QString caption = Msg::rsAlapCaptionFelvitel.format(Msg::rsUjAruKisKBetuvel.text());
        if (!caption.isEmpty())
            caption[0] = caption[0].toUpper();
        setWindowTitle(caption);
    } else {
        LoadProduct();
        setWindowTitle(HasProductRight(QStringLiteral("ARU_MODOSITAS"))
                           ? Msg::rsAlapCaptionModositas.format(m_record.name)
                           : Msg::rsAlapCaptionMegtekintes.format(m_record.name));
        LogProductEvent(16004, QString::number(ProductId));
    }
    // ShowValuta, called from here, reads m_canEdit, so the right has to be determined before this
    // point.
    recordToControls(m_record);
    // A new product gets default ledger accounts once its group and KN combos are filled, because
    // the search uses them. An existing product keeps the accounts it was saved with.
    if (ProductId == 0)
        btnAlaphelyzetClick();
    applyRights();
    // The choice between goods and service is open for a new product only. This line has to come
    // after the general enabling above, which would otherwise open the choice for existing
    // products too.
    SzolgaltatasRg->setEnabled(ProductId == 0 && m_canEdit);
    for (QPushButton* b : {MegrendelesekBtn, VisszaigazolasokBtn})
        b->setVisible(ProductId != 0);
    KeszterMekGroup->setVisible(ProductId != 0 && m_record.isRecipe());
    if (KeszterMekGroup->isVisible())
        ComputeFinishedProductStockValue();
    SetStatusCaption();
    updateKindVisibility();
    updateNavigation();
    // BuildRecord looks at whether the margin and currency fields are enabled, and the default
    // accounts are in place by now. A snapshot taken earlier could differ from the controls
    // without the user having touched them.
    TakeSnapshot();
    if (LinksPanel)
        loadLinks();
}

void TAruSzerkesztesForm::loadLinks() {
    // A new product has no id yet: its list starts empty and is saved under the new id.
    LinksPanel->LinkKind = QStringLiteral("Termek");
    LinksPanel->OwnerId = ProductId != 0 ? QString::number(ProductId) : QString();
    if (ProductId != 0)
        LinksPanel->LoadLinks();
    else
        LinksPanel->ReopenLinks();
}

void TAruSzerkesztesForm::LoadProduct() {
    std::optional<ProductRecord> r = ProductStore::Load(ProductId);
    m_record = r ? *r : ProductStore::NewRecord();
    m_components = m_record.components;
    m_priceLists = m_record.priceLists;
    m_fees = m_record.feeComponents;
}

// Selects the entry with this data. Without a match an editable combo shows the value as text, so
// a KN code outside the list is kept, while a fixed list falls back to its first entry, the blank
// one where fill added it.
void TAruSzerkesztesForm::setComboData(QComboBox* combo, const QVariant& data) const {
    int index = combo->findData(data);
    if (index < 0 && combo->isEditable()) {
        combo->setEditText(data.toString());
        return;
    }
    combo->setCurrentIndex(std::max(0, index));
}

// Copies a record into the controls; BuildRecord is the way back, so a new editable column needs a
// line in both. The VAT combo is set before refreshPriceListRows computes gross prices with
// VatRate, and ShowValuta fills the currency lists before their stored codes are selected.
void TAruSzerkesztesForm::recordToControls(const ProductRecord& r) {
    m_components = r.components;
    m_priceLists = r.priceLists;
    m_fees = r.feeComponents;
    MegnevezesEdit->setText(r.name);
    ArukodEdit->setText(r.code);
    CikkszamEdit->setText(r.articleNumber);
    SzarmazasEdit->setText(r.origin);
    MeeEdit->setText(r.value(QStringLiteral("MEE")).toString());
    setComboData(AfaCombo, r.vatCode());
    VtszEdit->setText(r.value(QStringLiteral("VTSZ")).toString());
    setComboData(KnKodCombo, r.knCode);
    SulyEdit->setValue(r.value(QStringLiteral("SULY")));
    MennyisegEdit->setValue(r.value(QStringLiteral("MENNYISEG")));
    MinMennyisegEdit->setValue(r.value(QStringLiteral("MINMENNYISEG")));
    OptMennyisegEdit->setValue(r.value(QStringLiteral("OPTMENNYISEG")));
    for (int g = 0; g < 3; ++g)
        setComboData(CsoportCombo[size_t(g)], r.value(QStringLiteral("ACSOP%1").arg(g + 1)).toInt());
    (r.isService() ? rbSzolgaltatas : rbAru)->setChecked(true);
    MegjegyzesMemo->setPlainText(r.value(QStringLiteral("MEGJEGYZES")).toString());
    ElszamArEdit->setValue(r.value(QStringLiteral("ELSZAMOLOAR")));
    for (int i = 0; i < 4; ++i) {
        NettoEdit[size_t(i)]->setValue(r.value(QStringLiteral("NETTO%1").arg(i + 1)));
        BruttoEdit[size_t(i)]->setValue(r.value(QStringLiteral("BRUTTO%1").arg(i + 1)));
    }
    const double margin = r.number(QStringLiteral("HASZONKULCS"));
    // A HASZONKULCS of -1 means that no price calculation is set, so a stored 0 gives a ticked box
    // with margin 0 and -1 an unticked one. The signals are blocked to keep CBHaszonkulcsClick
    // out; the lines below set the margin and its enabled state themselves.
    HaszonkulcsCb->blockSignals(true);
    HaszonkulcsCb->setChecked(margin != -1);
    HaszonkulcsCb->blockSignals(false);
    HaszonkulcsEdit->setValue(margin == -1 ? 0.0 : margin);
    HaszonkulcsEdit->setEnabled(HaszonkulcsCb->isChecked());
    ShowValuta();
    for (int i = 0; i < 4; ++i) {
        const int code = r.value(QStringLiteral("VALUTAKOD%1").arg(i + 1)).toInt();
        // 0 means that no currency was stored, and the default selected by ShowValuta stays.
        if (code != 0)
            setComboData(ValutaCombo[size_t(i)], code);
        VNettoEdit[size_t(i)]->setValue(r.value(QStringLiteral("VNETTO%1").arg(i + 1)));
    }
    ApplyCurrencyPriceFormats();
    for (int i = 0; i < 5; ++i) {
        IdegenMegnevezesEdit[size_t(i)]->setText(r.foreignNames[size_t(i)]);
        IdegenMeeEdit[size_t(i)]->setText(r.foreignUnits[size_t(i)]);
    }
    setComboData(FokszamBelfoldCombo, r.value(QStringLiteral("FOKSZAMKIBELFOLD")).toString());
    setComboData(FokszamKulfoldCombo, r.value(QStringLiteral("FOKSZAMKIKULFOLD")).toString());
    setComboData(FokszamBeCombo, r.value(QStringLiteral("FOKSZAMBE")).toString());
    setComboData(EbevetCombo, r.value(QStringLiteral("EBEVET")).toString());
    setComboData(EkivetCombo, r.value(QStringLiteral("EKIVET")).toString());
    refreshComponentRows();
    refreshPriceListRows();
    refreshFeeRows();
    NyitoTetelForm->AfaKulcs = VatRate();
}

// Assembles a record from the controls without changing the editor's state, so the snapshot, the
// comparison and saving can all use it.
ProductRecord TAruSzerkesztesForm::BuildRecord() const {
    // Starting from the loaded record keeps the columns that are not read from a control, such as
    // KESZTERMEK, AUTOGYART and MENNYISEG.
    ProductRecord r = m_record;
    r.id = ProductId;
    r.name = MegnevezesEdit->text();
    r.code = ArukodEdit->text();
    r.articleNumber = CikkszamEdit->text();
    r.origin = SzarmazasEdit->text();
    r.knCode = KnKodCombo->currentText().trimmed();
    r.set(QStringLiteral("MEE"), MeeEdit->text());
    r.set(QStringLiteral("AFAKOD"), comboValue(AfaCombo).toString());
    r.set(QStringLiteral("VTSZ"), VtszEdit->text());
    r.set(QStringLiteral("SULY"), SulyEdit->value());
    r.set(QStringLiteral("MINMENNYISEG"), MinMennyisegEdit->value());
    r.set(QStringLiteral("OPTMENNYISEG"), OptMennyisegEdit->value());
    for (int g = 0; g < 3; ++g)
        r.set(QStringLiteral("ACSOP%1").arg(g + 1), comboValue(CsoportCombo[size_t(g)]));
    r.set(QStringLiteral("SZOLGALTATAS"), rbSzolgaltatas->isChecked() ? 1 : 0);
    r.set(QStringLiteral("MEGJEGYZES"), MegjegyzesMemo->toPlainText().left(4096));
    r.set(QStringLiteral("ELSZAMOLOAR"), ElszamArEdit->value());
    for (int i = 0; i < 4; ++i) {
        r.set(QStringLiteral("NETTO%1").arg(i + 1), NettoEdit[size_t(i)]->value());
        r.set(QStringLiteral("BRUTTO%1").arg(i + 1), BruttoEdit[size_t(i)]->value());
        // The combo is disabled when there is no foreign currency or the user may not edit; code 0
        // is written then.
        r.set(QStringLiteral("VALUTAKOD%1").arg(i + 1),
              ValutaCombo[size_t(i)]->isEnabled() ? comboValue(ValutaCombo[size_t(i)]).toInt() : 0);
        r.set(QStringLiteral("VNETTO%1").arg(i + 1), VNettoEdit[size_t(i)]->value());
    }
    // The enabled state carries the meaning: a disabled margin field is stored as -1, no price
    // calculation, and an enabled one with its value, 0 included.
    r.set(QStringLiteral("HASZONKULCS"),
          HaszonkulcsEdit->isEnabled() ? HaszonkulcsEdit->value() : QVariant(-1));
    r.set(QStringLiteral("FOKSZAMKIBELFOLD"), comboText(FokszamBelfoldCombo));
    r.set(QStringLiteral("FOKSZAMKIKULFOLD"), comboText(FokszamKulfoldCombo));
    r.set(QStringLiteral("FOKSZAMBE"), comboText(FokszamBeCombo));
    r.set(QStringLiteral("EBEVET"), comboText(EbevetCombo));
    r.set(QStringLiteral("EKIVET"), comboText(EkivetCombo));
    for (int i = 0; i < 5; ++i) {
        r.foreignNames[size_t(i)] = IdegenMegnevezesEdit[size_t(i)]->text();
        r.foreignUnits[size_t(i)] = IdegenMeeEdit[size_t(i)]->text();
    }
    r.components = m_components;
    r.priceLists = m_priceLists;
    r.feeComponents = m_fees;
    return r;
}

// Built from the controls rather than copied from m_record, so adjustments the controls make while
// loading do not show up as changes.
void TAruSzerkesztesForm::TakeSnapshot() {
    m_snapshot = BuildRecord();
}

// Compares what the controls hold now with the snapshot. The links are not part of the record, so
// they count through the panel's own Changed flag.
bool TAruSzerkesztesForm::IsModified() const {
    const ProductRecord now = BuildRecord();
    const ProductRecord& was = m_snapshot;
    const int d = Session().UnitPriceDecimals;
    bool same = now.articleNumber == was.articleNumber && now.name == was.name && now.origin == was.origin &&
                now.code == was.code && now.knCode == was.knCode && now.foreignNames == was.foreignNames &&
                now.foreignUnits == was.foreignUnits && now.components == was.components &&
                now.priceLists == was.priceLists && now.feeComponents == was.feeComponents;
    const QStringList prices = LevelPriceColumns();
    // Walks the columns of the current record. A column that the snapshot does not have yields a
    // null there, which differs from a real value. Price columns are compared at the displayed
    // number of decimals.
    for (auto it = now.aru2.cbegin(); same && it != now.aru2.cend(); ++it)
        same = sameValue(it.value(), was.aru2.value(it.key()), prices.contains(it.key()), d);
    if (!same)
        return true;
    return LinksPanel && LinksPanel->Changed;
}

// Gives 0 when no entry is selected or the code is not in m_vatRates.
double TAruSzerkesztesForm::VatRate() const {
    return m_vatRates.value(comboValue(AfaCombo).toString(), 0);
}

// recNo counts from 1: of 5 products, the first has Prior disabled and the fifth has Next
// disabled. Both stay off for a new product, for an editor opened for a single product, and
// without an active list to step through.
void TAruSzerkesztesForm::updateNavigation() {
    const bool browse =
        !OpenedForSingleProduct && ProductId != 0 && ProductBrowse && ProductBrowse->isActive();
    PriorBtn->setEnabled(browse && ProductBrowse->recNo() > 1);
    NextBtn->setEnabled(browse && ProductBrowse->recNo() < ProductBrowse->recordCount());
}

// The flag alone is not enough: a product marked as recipe or automatically produced whose
// component list is empty still gets the stand-alone caption.
void TAruSzerkesztesForm::SetStatusCaption() {
    if (m_record.isRecipe() && !m_components.isEmpty())
        lblStatusz->setText(Msg::msgCapKesztermRecept.text());
    else if (m_record.isAutoProduction() && !m_components.isEmpty())
        lblStatusz->setText(Msg::msgCapKesztermGyartas.text());
    else
        lblStatusz->setText(Msg::msgCapOnalloTermek.text());
}

// The stock quantities are hidden for a service, and the settlement price for a service and for a
// recipe. Hidden fields keep their values, and BuildRecord still reads them.
void TAruSzerkesztesForm::updateKindVisibility() {
    const bool goods = rbAru->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{MennyisegEdit, MinMennyisegEdit, OptMennyisegEdit})
        w->setVisible(goods);
    for (QLabel* l : MennyisegLabels)
        l->setVisible(goods);
    const bool settlement = goods && !m_record.isRecipe();
    ElszamArLabel->setVisible(settlement);
    ElszamArEdit->setVisible(settlement);
}

void TAruSzerkesztesForm::SzolgaltatasChanged() {
    updateKindVisibility();
    NyitoKeszletCb->setVisible(ProductId == 0 && HasProductRight(QStringLiteral("KONYVELES_BEVET")) &&
                               rbAru->isChecked());
}

// Runs when either field is left and keeps the optimum at or above the minimum by raising the
// optimum: minimum 10 with optimum 5 gives 10 and 10, while 10 with 20 stays. Both are rounded
// first, so the comparison uses the values that are written back.
void TAruSzerkesztesForm::MinOptExit() {
    const int d = Session().QuantityDecimals;
    const double minimum = RoundOnServer(d, MinMennyisegEdit->number());
    double optimum = RoundOnServer(d, OptMennyisegEdit->number());
    if (minimum > optimum)
        optimum = minimum;
    MinMennyisegEdit->setValue(minimum);
    OptMennyisegEdit->setValue(optimum);
}

void TAruSzerkesztesForm::SulyExit() {
    SulyEdit->setValue(RoundOnServer(Session().WeightDecimals, SulyEdit->number()));
}

void TAruSzerkesztesForm::ElszamArExit() {
    ElszamArEdit->setValue(RoundOnServer(Session().UnitPriceDecimals, ElszamArEdit->number()));
}

// m_vatChanged goes to ProductStore::Validate on saving and is cleared by PrepareEditor, so it
// speaks of a choice the user made for the current product.
void TAruSzerkesztesForm::AfaChanged() {
    m_vatChanged = true;
    NyitoTetelForm->AfaKulcs = VatRate();
    ApplyCurrencyPriceFormats();
}

// Offers the unit belonging to the KN code when it differs from the product's. No question comes
// for an empty code, for a code without a unit in nomenklatura, or when the two differ only in
// letter case or surrounding spaces, as with KG and kg.
void TAruSzerkesztesForm::KnKodExit() {
    if (m_opening)
        return;
    const QString code = KnKodCombo->currentText().trimmed();
    if (code.isEmpty())
        return;
    const QString unit = CompanyDb()
                             .scalar(QStringLiteral("SELECT mee FROM nomenklatura WHERE kod = ?"), {code})
                             .toString()
                             .trimmed();
    if (unit.isEmpty() || unit.toUpper() == MeeEdit->text().trimmed().toUpper())
        return;
    if (AskQuestion(Msg::MSG_MEE_DIFI) == mrYes)
        MeeEdit->setText(unit);
}

// Unticking sets the margin to 0 and disables its field; the disabled state then makes BuildRecord
// store -1 instead of that 0.
void TAruSzerkesztesForm::CBHaszonkulcsClick() {
    HaszonkulcsEdit->setEnabled(HaszonkulcsCb->isChecked() && m_canEdit);
    if (!HaszonkulcsCb->isChecked())
        HaszonkulcsEdit->setValue(0.0);
}

// The product counts as a service only if that kind is chosen, it is no recipe and it has no
// components, so a service with components is classed as goods. The label holds the result, and
// btnAlaphelyzetClick reads it from there by comparing the text.
void TAruSzerkesztesForm::ClassifyForLedger() {
    const bool service = rbSzolgaltatas->isChecked() && !m_record.isRecipe() && m_components.isEmpty();
    lblBesorolas->setText(service ? Msg::msgCapSzolgaltatas.text() : Msg::msgCapAru.text());
}

void TAruSzerkesztesForm::btnAlaphelyzetClick() {
    ClassifyForLedger();
    const bool service = lblBesorolas->text() == Msg::msgCapSzolgaltatas.text();
    QStringList groups;
    for (QComboBox* c : CsoportCombo)
        groups << comboValue(c).toString();
    const QString kn = KnKodCombo->currentText().trimmed();
    // The two flags after service select the use: true and false for domestic sales, false and
    // false for foreign sales, true and true for purchases. A result that is not among the offered
    // accounts leaves the blank entry selected.
    setComboData(FokszamBelfoldCombo,
                 FindProductLedgerAccount(service, true, false, groups[0], groups[1], groups[2], kn));
    setComboData(FokszamKulfoldCombo,
                 FindProductLedgerAccount(service, false, false, groups[0], groups[1], groups[2], kn));
    setComboData(FokszamBeCombo,
                 FindProductLedgerAccount(service, true, true, groups[0], groups[1], groups[2], kn));
}

// Takes the typed net as the base and writes back both amounts of the calculated pair, so that net
// and gross belong together.
void TAruSzerkesztesForm::edtNormalNettoExit(int level) {
    const PricePair p =
        LevelFromNet(NettoEdit[size_t(level - 1)]->number(), VatRate(), Session().UnitPriceDecimals);
    NettoEdit[size_t(level - 1)]->setValue(p.net);
    BruttoEdit[size_t(level - 1)]->setValue(p.gross);
    // With the setting on, levels 2 to 4 are refilled from level 1 whichever level was left, so a
    // figure typed on those levels is replaced.
    if (FlagTextToBool(
            ReadCompanySetting(QStringLiteral("Automata atszamitas az arszorzoban"), QStringLiteral("0"))))
        FillBtn1Click();
}

// Stores the gross before typing starts, for edtNormalBruttoExit to restore if the new one is
// refused.
void TAruSzerkesztesForm::edtNormalBruttoEnter(int level) {
    m_rememberedGross[size_t(level - 1)] =
        RoundOnServer(Session().UnitPriceDecimals, BruttoEdit[size_t(level - 1)]->number());
}

void TAruSzerkesztesForm::edtNormalBruttoExit(int level) {
    const int d = Session().UnitPriceDecimals;
    AmountEdit* gross = BruttoEdit[size_t(level - 1)];
    const double entered = gross->number();
    // Because of rounding some gross amounts have no net behind them: at 27 % without decimals,
    // net 1 gives 1 and net 2 gives 3, so 2 cannot arise. The user may accept such an amount and
    // the pair is then computed from it; refusing brings the old gross back.
    if (!IsGrossReachable(entered, VatRate(), d) && !ConfirmUnreachableGross()) {
        gross->setValue(RoundOnServer(d, m_rememberedGross[size_t(level - 1)]));
        // The focus is already moving to another control when this runs, so taking it back waits
        // for the next turn of the event loop. Passing gross as the context drops the call if the
        // field is destroyed before that.
        QTimer::singleShot(0, gross, [gross] { gross->setFocus(); });
        return;
    }
    const PricePair p = LevelFromGross(entered, VatRate(), d);
    NettoEdit[size_t(level - 1)]->setValue(p.net);
    gross->setValue(p.gross);
    if (FlagTextToBool(
            ReadCompanySetting(QStringLiteral("Automata atszamitas az arszorzoban"), QStringLiteral("0"))))
        FillBtn1Click();
}

// Uses level 1 as it stands in the fields and the percentage loaded by LoadPriceLevelNames. Here
// level is 2 to 4, as level 1 is the source.
void TAruSzerkesztesForm::FillBtn2Click(int level) {
    const PricePair p = LevelFromLevel1({NettoEdit[0]->number(), BruttoEdit[0]->number()},
                                        m_levelPercent[size_t(level - 1)], Session().UnitPriceDecimals);
    NettoEdit[size_t(level - 1)]->setValue(p.net);
    BruttoEdit[size_t(level - 1)]->setValue(p.gross);
}

void TAruSzerkesztesForm::FillBtn1Click() {
    for (int level = 2; level <= 4; ++level)
        FillBtn2Click(level);
}

// Refills the four currency combos, leaving out the base currency, and selects a default in them.
// Earlier selections are lost, so recordToControls selects the stored codes after this. Without
// foreign currencies the combos stay empty and disabled.
void TAruSzerkesztesForm::ShowValuta() {
    QSqlQuery q =
        CompanyDb().exec(QStringLiteral("SELECT valutakod, valutanem, kegysegar FROM valuta WHERE valutakod "
                                        "<> ? ORDER BY valutakod"),
                         {Session().BaseCurrencyCode});
    for (QComboBox* c : ValutaCombo)
        c->clear();
    bool any = false;
    while (q.next()) {
        any = true;
        for (QComboBox* c : ValutaCombo) {
            c->addItem(q.value(1).toString(), q.value(0).toInt());
            // The currency's number of decimals travels with the entry, in the role next to the
            // one that holds the code; ApplyCurrencyPriceFormats picks it up there.
            c->setItemData(c->count() - 1, q.value(2).toInt(), Qt::UserRole + 1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        ValutaCombo[size_t(i)]->setEnabled(any && m_canEdit);
        VNettoEdit[size_t(i)]->setEnabled(any && m_canEdit);
    }
    if (!any)
        return;
    // Slots without a currency take the company's default one, else the first of the list.
    const int preferred =
        ReadCompanySetting(QStringLiteral("Termek alapvaluta"), QStringLiteral("2")).toInt();
    for (QComboBox* c : ValutaCombo)
        c->setCurrentIndex(std::max(0, c->findData(preferred)));
}

void TAruSzerkesztesForm::ApplyCurrencyPriceFormats() {
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = ValutaCombo[size_t(i)];
        const int decimals = c->currentIndex() >= 0 ? c->currentData(Qt::UserRole + 1).toInt() : 0;
        VNettoEdit[size_t(i)]->setDecimals(decimals);
    }
}

// Rebuilds the display table from m_components, one row per component in list order. The handlers
// rely on this: the row numbered recNo is the element at index recNo - 1 of the list.
void TAruSzerkesztesForm::refreshComponentRows() {
    ALKATRESZEK->close();
    ALKATRESZEK->open();
    for (const ProductComponent& c : m_components) {
        ALKATRESZEK->append();
        ALKATRESZEK->fieldByName(QStringLiteral("ALKATRESZKOD")).setValue(c.componentId);
        ALKATRESZEK->fieldByName(QStringLiteral("ARUKOD")).setValue(c.code);
        ALKATRESZEK->fieldByName(QStringLiteral("ALKATRESZMEGNEVEZES")).setValue(c.name);
        ALKATRESZEK->fieldByName(QStringLiteral("MENNYISEG")).setValue(c.quantity);
        ALKATRESZEK->fieldByName(QStringLiteral("MEE")).setValue(c.unit);
        QVariant warehouse;
        if (c.warehouse != 0)
            LookupFieldValue(QStringLiteral("RAKTAR"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"),
                             warehouse, true, c.warehouse);
        ALKATRESZEK->fieldByName(QStringLiteral("RAKTARNEV")).setValue(warehouse.toString());
        ALKATRESZEK->fieldByName(QStringLiteral("SZOLGALTATAS"))
            .setValue(IsServiceProduct(c.componentId) ? 1 : 0);
        ALKATRESZEK->post();
    }
    ALKATRESZEK->fieldByName(QStringLiteral("MENNYISEG")).displayFormat =
        DecimalDisplayFormat(Session().QuantityDecimals);
    // The selection goes back to the first row, so a caller that wants a different one has to move
    // there after the refresh.
    ALKATRESZEK->first();
}

// m_priceLists stores the net alone; the gross shown is computed here with the VAT rate selected
// at that moment.
void TAruSzerkesztesForm::refreshPriceListRows() {
    RxmArlista->close();
    RxmArlista->open();
    const int d = Session().UnitPriceDecimals;
    for (const ProductPriceListPrice& p : m_priceLists) {
        QSqlQuery q = CompanyDb().exec(
            QStringLiteral("SELECT %1, v.kegysegar, v.valutanem FROM arlista l LEFT OUTER JOIN valuta v ON "
                           "v.valutakod = l.valutakod WHERE l.kod = ?")
                .arg(CurrentLanguageColumn(QStringLiteral("l.NEV"))),
            {p.priceListId});
        // A price list that is not found still gets its row, with a blank name, the session's unit
        // price decimals and no currency, so the rows stay in step with m_priceLists.
        const bool found = q.next();
        const int decimals = found ? q.value(1).toInt() : d;
        const QString currency = found ? QLatin1Char(' ') + q.value(2).toString() : QString();
        RxmArlista->append();
        RxmArlista->fieldByName(QStringLiteral("ARLISTANEV"))
            .setValue(found ? q.value(0).toString() : QString());
        RxmArlista->fieldByName(QStringLiteral("NETTO")).setValue(FormatAmount(decimals, p.net) + currency);
        RxmArlista->fieldByName(QStringLiteral("BRUTTO"))
            .setValue(FormatAmount(decimals, PriceListGrossFromNet(p.net, VatRate(), decimals)) + currency);
        RxmArlista->fieldByName(QStringLiteral("ARLISTAKOD")).setValue(p.priceListId);
        RxmArlista->post();
    }
    RxmArlista->first();
}

// Rows with generalRateKind 1 show their quantity with the weight decimals and the company's
// weight unit, the others with the quantity decimals and the rsDb text. The order matches m_fees,
// as the edit and delete handlers need.
void TAruSzerkesztesForm::refreshFeeRows() {
    memKT_Osszetevok->close();
    memKT_Osszetevok->open();
    const SessionState& s = Session();
    const QString weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    for (const ProductFeeComponent& f : m_fees) {
        const bool byWeight = f.generalRateKind == 1;
        memKT_Osszetevok->append();
        memKT_Osszetevok->fieldByName(QStringLiteral("KTKOD")).setValue(f.code());
        memKT_Osszetevok->fieldByName(QStringLiteral("MEGNEVEZES")).setValue(f.name);
        memKT_Osszetevok->fieldByName(QStringLiteral("TIPUS")).setValue(f.type);
        memKT_Osszetevok->fieldByName(QStringLiteral("MENNYISEG"))
            .setValue(FormatAmount(byWeight ? s.WeightDecimals : s.QuantityDecimals, f.quantity));
        memKT_Osszetevok->fieldByName(QStringLiteral("CALC_MEE"))
            .setValue(byWeight ? weightUnit : Msg::rsDb.text());
        memKT_Osszetevok->post();
    }
    memKT_Osszetevok->first();
}

// Adds a component. The first one also decides what the product becomes, so that question comes
// before the component dialog; the list changes only after that dialog returns OK.
void TAruSzerkesztesForm::BtnAlkUjClick() {
    const bool posted = ProductStore::IsPosted(ProductId);
    const bool autoProduction = m_record.isAutoProduction();
    const bool recipe = m_record.isRecipe();
    const bool service = rbSzolgaltatas->isChecked();
    // A saved service that already has postings and is neither a recipe nor automatically produced
    // may not become a composed product, so nothing is opened for it.
    if (ProductId != 0 && posted && service && !recipe && !autoProduction) {
        ShowWarning(Msg::msgTermekreKonyveltekNoUjOsszetevo);
        return;
    }
    // Created at first use and then kept, so the mode, the product and the ids already in the list
    // are set again before each run.
    if (!frmAlkatresz)
        frmAlkatresz = new TfrmAlkatresz(this);
    frmAlkatresz->SetNewMode();
    frmAlkatresz->ProductId = ProductId;
    frmAlkatresz->OtherComponents.clear();
    for (const ProductComponent& c : m_components)
        frmAlkatresz->OtherComponents << c.componentId;
    // Applies while the list is empty and the product is not yet marked as automatically produced.
    // For saved goods with postings the question is skipped: choice stays mrOk and they become
    // manufactured.
    if (m_components.isEmpty() && !autoProduction) {
        int choice = mrOk;
        if (ProductId == 0 || !posted || service)
            choice = ModulvalasztasForm->Run();
        if (choice == mrAbort)
            return;
        // mrOk gives manufactured goods (AUTOGYART 1, SZOLGALTATAS 0); another answer that is not
        // mrAbort gives a recipe (0 and 1). The radio button has to follow, because BuildRecord
        // takes SZOLGALTATAS from it and not from m_record.
        const bool manufactured = choice == mrOk;
        m_record.set(QStringLiteral("AUTOGYART"), manufactured ? 1 : 0);
        m_record.set(QStringLiteral("SZOLGALTATAS"), manufactured ? 0 : 1);
        (manufactured ? rbAru : rbSzolgaltatas)->setChecked(true);
    }
    if (frmAlkatresz->Run() != mrOk) {
        // Cancel puts the flags back to what they were before the dialog: a module chosen stays.
        return;
    }
    m_components << ProductComponent{frmAlkatresz->Arusorszam, frmAlkatresz->Termekkod,
                                     frmAlkatresz->Megnevezes, frmAlkatresz->Mennyiseg,
                                     frmAlkatresz->Raktar,     frmAlkatresz->MEE};
    // A component in the list settles the kind, so the choice is locked until PrepareEditor opens
    // it for the next new product.
    SzolgaltatasRg->setEnabled(false);
    refreshComponentRows();
    ALKATRESZEK->last();
    ALKATRESZEKAfterPost();
}

void TAruSzerkesztesForm::BtnAlkModositClick() {
    const int row = ALKATRESZEK->recNo() - 1;
    if (row < 0 || row >= m_components.size())
        return;
    if (!frmAlkatresz)
        frmAlkatresz = new TfrmAlkatresz(this);
    const ProductComponent& c = m_components[row];
    frmAlkatresz->SetModifyMode();
    frmAlkatresz->ProductId = ProductId;
    frmAlkatresz->LoadFromEditorRow(c.componentId, c.quantity, c.warehouse, c.name, c.unit);
    frmAlkatresz->OtherComponents.clear();
    // The id of the edited row is left out, or the component would stand in the way of itself as
    // one of the others.
    for (int i = 0; i < m_components.size(); ++i)
        if (i != row)
            frmAlkatresz->OtherComponents << m_components[i].componentId;
    if (frmAlkatresz->Run() != mrOk)
        return;
    m_components[row] =
        ProductComponent{frmAlkatresz->Arusorszam, frmAlkatresz->Termekkod, frmAlkatresz->Megnevezes,
                         frmAlkatresz->Mennyiseg,  frmAlkatresz->Raktar,    frmAlkatresz->MEE};
    refreshComponentRows();
    // The refresh went to the first row. Record numbers count from 1, so index row is record row +
    // 1.
    ALKATRESZEK->setRecNo(row + 1);
    ALKATRESZEKAfterPost();
}

void TAruSzerkesztesForm::BtnAlkTorolClick() {
    const int row = ALKATRESZEK->recNo() - 1;
    // The conditions are tested from left to right, so the question appears only when there is a
    // row to delete.
    if (m_components.isEmpty() || row < 0 ||
        AskQuestionWithCaption(Msg::KERDES_CONFIRMDELETE, Msg::MSG_KERDES) != mrYes)
        return;
    m_components.removeAt(row);
    refreshComponentRows();
    ALKATRESZEKAfterPost();
}

// Brings the flag and the caption in line after a change to the list. KESZTERMEK becomes 0 for an
// automatically produced product and 1 for a recipe. When the last component is deleted, the flags
// in m_record stay as they are.
void TAruSzerkesztesForm::ALKATRESZEKAfterPost() {
    if (m_components.isEmpty()) {
        if (ProductId == 0)
            lblStatusz->setText(Msg::msgCapOnalloTermek.text());
        return;
    }
    if (ProductId == 0 && rbAru->isChecked() && SzolgaltatasRg->isEnabled() && !m_record.isAutoProduction())
        rbSzolgaltatas->setChecked(true);
    m_record.set(QStringLiteral("KESZTERMEK"), m_record.isAutoProduction() ? 0 : 1);
    lblStatusz->setText(m_record.isAutoProduction() ? Msg::msgCapKesztermGyartas.text()
                                                    : Msg::msgCapKesztermRecept.text());
}

// The dialog also serves editing, so the mode, the VAT rate and the price lists already used are
// set before it runs. Of its result the list id and the net are kept.
void TAruSzerkesztesForm::BtnArlistaUjClick() {
    AruarlistaSzerkForm->SetNewMode();
    AruarlistaSzerkForm->VatRate = VatRate();
    AruarlistaSzerkForm->OtherLists.clear();
    for (const ProductPriceListPrice& p : m_priceLists)
        AruarlistaSzerkForm->OtherLists << p.priceListId;
    if (AruarlistaSzerkForm->Run() != mrOk)
        return;
    m_priceLists << ProductPriceListPrice{AruarlistaSzerkForm->ARLISTAKOD, AruarlistaSzerkForm->NETTO};
    refreshPriceListRows();
    RxmArlista->last();
}

// The current row gives the index into m_priceLists; its own list id is left out of OtherLists,
// and the same row is selected again after the refresh.
void TAruSzerkesztesForm::BtnArlistaModositClick() {
    const int row = RxmArlista->recNo() - 1;
    if (row < 0 || row >= m_priceLists.size())
        return;
    AruarlistaSzerkForm->SetModifyMode();
    AruarlistaSzerkForm->VatRate = VatRate();
    AruarlistaSzerkForm->LoadFromEditorRow(m_priceLists[row].priceListId, m_priceLists[row].net);
    AruarlistaSzerkForm->OtherLists.clear();
    for (int i = 0; i < m_priceLists.size(); ++i)
        if (i != row)
            AruarlistaSzerkForm->OtherLists << m_priceLists[i].priceListId;
    if (AruarlistaSzerkForm->Run() != mrOk)
        return;
    m_priceLists[row] = ProductPriceListPrice{AruarlistaSzerkForm->ARLISTAKOD, AruarlistaSzerkForm->NETTO};
    refreshPriceListRows();
    RxmArlista->setRecNo(row + 1);
}

void TAruSzerkesztesForm::BtnArlistaTorolClick() {
    const int row = RxmArlista->recNo() - 1;
    if (m_priceLists.isEmpty() || row < 0 ||
        AskQuestionWithCaption(Msg::KERDES_CONFIRMDELETE, Msg::MSG_KERDES) != mrYes)
        return;
    m_priceLists.removeAt(row);
    refreshPriceListRows();
}

void TAruSzerkesztesForm::ComputeFinishedProductStockValue() {
    const FinishedProductValue v = ComputeFinishedProductValue(m_components, VatRate());
    const SessionState& s = Session();
    KeszterMekGroup->setTitle(v.caption);
    KENettoValue->setText(FormatAmount(s.UnitPriceDecimals, v.net) + QLatin1Char(' ') + s.BaseCurrencyName);
    KEBruttoValue->setText(FormatAmount(s.UnitPriceDecimals, v.gross) + QLatin1Char(' ') +
                           s.BaseCurrencyName);
    // The averages are shown with up to 15 significant digits, so their fractions are not cut to
    // the price decimals like the two amounts above.
    KEAtlagNettoValue->setText(QLocale().toString(v.averageNet, 'g', 15));
    KEAtlagBruttoValue->setText(QLocale().toString(v.averageGross, 'g', 15));
}

// While a row is being edited its own identity is left out, so keeping it unchanged does not look
// like a duplicate. For a new row the whole list counts.
QStringList TAruSzerkesztesForm::CollectUsedFeeComponentCodes(bool modify) const {
    const int current = memKT_Osszetevok->recNo() - 1;
    QStringList used;
    for (int i = 0; i < m_fees.size(); ++i)
        if (!modify || i != current)
            used << m_fees[i].identity();
    return used;
}

// Adds or edits a fee row through one dialog. The mode is settled before the used identities are
// collected, because a request to modify without a valid current row becomes an addition and then
// has to see the identities of the whole list.
void TAruSzerkesztesForm::EditProductFeeComponent(bool newMode) {
    if (WarnIfProductFeeCodesIncomplete())
        return;
    const int row = memKT_Osszetevok->recNo() - 1;
    if (!newMode && (row < 0 || row >= m_fees.size()))
        newMode = true;
    TfrmAruKT_Osszetevo dialog(this);
    dialog.NewRow = newMode;
    dialog.UsedIdentities = CollectUsedFeeComponentCodes(!newMode);
    if (!newMode)
        dialog.Row = m_fees[row];
    if (dialog.Run() != mrOk)
        return;
    if (newMode)
        m_fees << dialog.Row;
    else
        m_fees[row] = dialog.Row;
    refreshFeeRows();
    // A new row was appended, so its record number equals the size of the list; an edited one
    // keeps its place at row + 1.
    memKT_Osszetevok->setRecNo(newMode ? int(m_fees.size()) : row + 1);
}

void TAruSzerkesztesForm::btnUjKT_OsszetevoClick() {
    EditProductFeeComponent(true);
}

void TAruSzerkesztesForm::btnModKT_OsszetevoClick() {
    EditProductFeeComponent(m_fees.isEmpty());
}

void TAruSzerkesztesForm::btnTorolKT_OsszetevoClick() {
    const int row = memKT_Osszetevok->recNo() - 1;
    if (m_fees.isEmpty() || row < 0 ||
        AskQuestionWithCaption(Msg::KERDES_CONFIRMDELETE, Msg::MSG_KERDES) != mrYes)
        return;
    m_fees.removeAt(row);
    refreshFeeRows();
}

// Takes the user to the field a failed check points at. The page is opened first, so that the
// field is in view when it gets the focus; a check that names no field puts the focus on OK.
void TAruSzerkesztesForm::focusField(ProductField field) {
    switch (field) {
    case ProductField::Name:
        ShowPage(pgBase);
        MegnevezesEdit->setFocus();
        break;
    case ProductField::MinQuantity:
        ShowPage(pgBase);
        MinMennyisegEdit->setFocus();
        break;
    case ProductField::NetPrice1:
        ShowPage(pgPrices);
        NettoEdit[0]->setFocus();
        break;
    case ProductField::Unit:
        ShowPage(pgBase);
        MeeEdit->setFocus();
        break;
    case ProductField::Code:
        ShowPage(pgBase);
        ArukodEdit->setFocus();
        break;
    case ProductField::VatRate:
        ShowPage(pgBase);
        AfaCombo->setFocus();
        break;
    case ProductField::None:
        OKBtn->setFocus();
        break;
    }
}

// Checks, saves and announces the product. False keeps the editor open; true means that the caller
// may go on, but Saved alone tells that the product was written.
bool TAruSzerkesztesForm::SaveProduct() {
    Saved = false;
    SavedAsService = rbSzolgaltatas->isChecked();
    HasComponents = !m_components.isEmpty();
    // Without the right nothing is saved, yet the window must be able to close with OK, so this
    // returns true while Saved stays false.
    if (!HasProductRight(ProductId == 0 ? QStringLiteral("ARU_FELVITEL") : QStringLiteral("ARU_MODOSITAS")))
        return true;
    // Tested before validation and the opening stock dialog, so the user does not go through those
    // for a product that cannot be saved now.
    if (ProductId != 0 && IsProductOnOpenCashRegisterSale(ProductId)) {
        ShowWarning(Msg::msgPGepNyugtaMiattNemLehetMenteni);
        return false;
    }
    ProductRecord r = BuildRecord();
    QStringList levels;
    for (QGroupBox* g : ArGroup)
        levels << g->title();
    const ProductCheck check = ProductStore::Validate(r, {m_vatChanged, levels});
    if (!check.ok) {
        focusField(check.focus);
        return false;
    }
    const bool opening = NyitoKeszletCb->isVisible() && NyitoKeszletCb->isChecked();
    // The opening stock is asked for before Save is called, so cancelling the dialog returns to
    // the editor with nothing written. It is booked further down, once the product has an id.
    if (opening) {
        NyitoTetelForm->AfaKulcs = VatRate();
        NyitoTetelForm->ProductName = r.name;
        NyitoTetelForm->ArticleNumber = r.articleNumber;
        NyitoTetelForm->ProductCode = r.code.trimmed();
        NyitoTetelForm->ProductUnit = r.value(QStringLiteral("MEE")).toString();
        NyitoTetelForm->SettlementPrice = r.number(QStringLiteral("ELSZAMOLOAR"));
        // ConfirmLeave reads CloseResult to see whether an opening stock was accepted, so the
        // result of an earlier run is cleared here.
        NyitoTetelForm->CloseResult = 0;
        if (NyitoTetelForm->Run() != mrOk)
            return false;
    }
    // For a new product the id is in r after this call, and the code below relies on it. The links
    // go along through the panel, a null pointer while their page has not been opened.
    const ProductCheck saved = ProductStore::Save(r, LinksPanel);
    if (!saved.ok) {
        if (SetListProduct)
            SetListProduct(0);
        focusField(saved.focus);
        return false;
    }
    // ProductId itself stays 0, so the test at the end of this method still recognises a new
    // product.
    if (ProductId == 0)
        NewProductId = r.id;
    if (SetListProduct)
        SetListProduct(r.id);
    SavedAsService = r.isService();
    Saved = true;
    if (opening) {
        OpeningStockProduct product{r.id,
                                    r.name,
                                    r.value(QStringLiteral("MEE")).toString(),
                                    r.vatCode(),
                                    VatRate(),
                                    r.value(QStringLiteral("VTSZ")).toString(),
                                    HaszonkulcsCb->isChecked(),
                                    HaszonkulcsEdit->number()};
        // The values are read before MemoryTable1 is closed below. OpeningQuantity is set only if
        // the booking succeeded; otherwise it keeps the 0 from PrepareEditor.
        const OpeningStockValues values = NyitoTetelForm->Values();
        if (SaveOpeningStock(product, values))
            OpeningQuantity = values.quantity;
        NyitoTetelForm->MemoryTable1->close();
    }
    // Published last and for a new product only, so the notification carries the final id, kind
    // and opening quantity.
    if (ProductId == 0)
        Notifications().publish(note::ProductCreated{r.id, SavedAsService, HasComponents, OpeningQuantity});
    return true;
}

// Decides whether the current product may be left: Yes has to save it, No drops the changes,
// Cancel stays. An unchanged product is left without a question.
bool TAruSzerkesztesForm::ConfirmLeave() {
    const bool openingWaits =
        NyitoKeszletCb->isVisible() && NyitoKeszletCb->isChecked() && NyitoTetelForm->CloseResult == mrOk;
    if (!IsModified() && !openingWaits)
        return true;
    const int answer = AskQuestionButtons(Msg::MSG_ARU_VALTOZOTT, Msg::MSG_FIGYELMEZTETES.text(),
                                          MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
    // Both tests are needed, because SaveProduct returns true without saving when the user lacks
    // the right.
    if (answer == mrYes)
        return SaveProduct() && Saved;
    return answer == mrNo;
}

void TAruSzerkesztesForm::PriorNextBtnClick(bool next) {
    // The question comes before the cursor moves, so if the user stays, the list and the editor
    // remain on the same product.
    if (!ProductBrowse || !ConfirmLeave())
        return;
    if (next)
        ProductBrowse->next();
    else
        ProductBrowse->prior();
    const int id = ProductBrowse->fieldValue(QStringLiteral("Kod")).toInt();
    // The list can still show a product that has been deleted since it was read, so the id is
    // checked before loading when a ProductExists callback is set.
    if (ProductExists && !ProductExists(id)) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
        QDialog::done(mrCancel);
        return;
    }
    ProductId = id;
    PrepareEditor();
}

void TAruSzerkesztesForm::FormClose() {
    // FormShow loaded the base currency's decimals into the shared session. Seven decimal settings
    // are put back one by one, so other session values changed meanwhile are kept, and the reset
    // makes a second call skip this part.
    if (m_savedSession) {
        SessionState& s = Session();
        const SessionState& was = *m_savedSession;
        s.UnitPriceDecimals = was.UnitPriceDecimals;
        s.NetDecimals = was.NetDecimals;
        s.VatDecimals = was.VatDecimals;
        s.GrossDecimals = was.GrossDecimals;
        s.GrandTotalDecimals = was.GrandTotalDecimals;
        s.WeightDecimals = was.WeightDecimals;
        s.QuantityDecimals = was.QuantityDecimals;
        m_savedSession.reset();
    }
    AblakParamRoutines().PutLayout(QStringLiteral("ÁruSzerkesztés"), this);
    if (ReleasesGroupsOnClose) {
        if (IMainWindowServices* services = MainWindowServices())
            services->SetBusy(false);
    }
    delete LinksPanel;
    // The null pointer makes ShowPage create a new panel at the next opening, with the connection
    // CompanyDb gives then.
    LinksPanel = nullptr;
}

void TAruSzerkesztesForm::keyPressEvent(QKeyEvent* event) {
    // F1: the page on changing a product, or on recording a new one.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpPage(ProductId != 0 ? QStringLiteral("lapok_arumodositasa.htm")
                                    : QStringLiteral("lapok_arurogzitese.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TAruSzerkesztesForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the remark closes the window as Cancel.
    if (watched == MegjegyzesMemo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // done may keep the window open if the user chooses to stay. Returning true swallows the
        // key either way, so it does not travel on to the dialog and raise the question again.
        done(mrCancel);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Closing passes through here: OK has to save, other results have to get past ConfirmLeave, and a
// refusal returns with the window still open. QDialog::reject arrives as Rejected and is turned
// into mrCancel, so cancelling has one value.
void TAruSzerkesztesForm::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    // Moving the focus makes the field being edited report that it was left, so its rounding and
    // price calculation are done before the controls are read. Without it a net price typed just
    // before Enter could be saved beside the old gross.
    CancelBtn->setFocus();
    if (r == mrOk && !SaveProduct())
        return;
    if (r != mrOk && !ConfirmLeave())
        return;
    FormClose();
    QDialog::done(r);
}

// Does nothing when no order window is installed or the product is new, as there is no id to
// search by. The flag is true from MegrendelesekBtn and false from VisszaigazolasokBtn, and the
// name passed is the one in m_record, not the text being typed.
void TAruSzerkesztesForm::ShowProductOrders(bool supplierOrders) {
    const ProductOrdersWindow& window = InstalledProductOrdersWindow();
    if (!window || ProductId == 0)
        return;
    window({this, ProductId, m_record.name, supplierOrders, QStringLiteral("AruSzerkesztesForm")});
}

} // namespace cv::products
