// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TAruSzuresForm.h"

#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Runs the one filter dialog that several product lists and reports share, keeping a separate set
// of criteria for each CallerId in Saved. A caller sets CallerId, calls Configure to choose the
// visible parts and load the check lists, and then calls Run. showEvent adapts the window to the
// caller, and PrepareForCaller copies the saved criteria into SzuroAdatok and the controls. On
// mrOk done() has StoreCriteria read the controls back and save them; with another result
// SzuroAdatok returns to the saved set. The table here ties caller ids to captions and is also the
// source of CallerIds.
const QList<std::pair<const char*, const MessageConstant*>>& captions() {
    static const QList<std::pair<const char*, const MessageConstant*>> list = {
        {"Minkeszlet", &Msg::msgCapMinMennyisegLek},
        {"TermekPar", &Msg::msgCapLeggyakoribbTermekparokLek},
        {"Keszletertek", &Msg::msgCapKeszletertSzamLek},
        {"Raktarkeszletform", &Msg::msgCapRaktarakSzerintiLek},
        {"Arulista", &Msg::msgCapTermekekLek},
        {"ArlistaNyomt", &Msg::msgCapArlistaNyomt},
        {"Leltarform", &Msg::msgCapTermekekLekLeltariv}};
    return list;
}

// Compares exactly, case included, unlike CaptionFor.
bool isOneOf(const QString& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == QLatin1String(candidate))
            return true;
    return false;
}

} // namespace

// Creates the dialog at the first call and returns the same one afterwards, which is what keeps
// the criteria in Saved between uses. The QPointer turns null if the window is deleted, and the
// next call then builds a new one with default criteria.
TAruSzuresForm& ProductFilter() {
    static QPointer<TAruSzuresForm> filter;
    if (!filter) {
        filter = new TAruSzuresForm();
        RegisterSharedWindow(filter);
    }
    return *filter;
}

// Built once from captions(), so a caller added to that table also gets its entry in Saved without
// a second list to maintain.
const QStringList& TAruSzuresForm::CallerIds() {
    static const QStringList ids = [] {
        QStringList all;
        for (const auto& [id, caption] : captions())
            all << QLatin1String(id);
        return all;
    }();
    return ids;
}

// Ignores case, and gives an id it does not find the caption of the product list. The text is
// fetched at the call because the table holds the message constants and not their texts.
QString TAruSzuresForm::CaptionFor(const QString& callerId) {
    for (const auto& [id, caption] : captions())
        if (callerId.compare(QLatin1String(id), Qt::CaseInsensitive) == 0)
            return caption->text();
    return Msg::msgCapTermekekLek.text();
}

TAruSzuresForm::TAruSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruSzuresForm"));
    setWindowTitle(QStringLiteral("Termékek lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    // Every known caller starts with default criteria, so the first PrepareForCaller finds a set
    // to show.
    for (const QString& id : CallerIds())
        Saved.insert(id, TAruSzuroAdatok{});
    auto* outer = new QVBoxLayout(this);

    IdoszakPanel = new QWidget(this);
    IdoszakPanel->setObjectName(QStringLiteral("IdoszakPanel"));
    auto* period = new QHBoxLayout(IdoszakPanel);
    DatumTolPicker = new QDateEdit(IdoszakPanel);
    DatumTolPicker->setObjectName(QStringLiteral("DatumTolPicker"));
    DatumigPicker = new QDateEdit(IdoszakPanel);
    DatumigPicker->setObjectName(QStringLiteral("DatumigPicker"));
    // A QDateEdit cannot be empty, so its minimum date, 1 January 1900, stands for "no date". Qt
    // shows the special text at the minimum only if that text is not empty, hence the single
    // space. PrepareForCaller and StoreCriteria translate between this date and a null QDate.
    for (QDateEdit* d : {DatumTolPicker, DatumigPicker}) {
        d->setCalendarPopup(true);
        SetDateEditFormat(d);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());
    }
    IdoszakGomb = NewButton(IdoszakPanel, QStringLiteral("IdoszakGomb"), QStringLiteral("..."));
    IdoszakGomb->setToolTip(QStringLiteral("időszak"));
    IdoszakGomb->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    HonapokCOmbo = NewCombo(IdoszakPanel, QStringLiteral("HonapokCOmbo"));
    // Stays hidden until IdoszakGombClick shows it; ApplyPeriod hides it again after a choice.
    HonapokCOmbo->hide();
    period->addWidget(NewLabel(IdoszakPanel, QStringLiteral("lblIdoszak"), QStringLiteral("Időszak:")));
    period->addWidget(DatumTolPicker);
    period->addWidget(DatumigPicker);
    period->addWidget(IdoszakGomb);
    period->addWidget(HonapokCOmbo);
    outer->addWidget(IdoszakPanel);

    auto* product = new QGridLayout;
    outer->addLayout(product);
    int row = 0;
    // Adds a label, its field and an optional extra control as one grid row, then moves to the
    // next. row is captured by reference, so the order of the calls is the order on screen:
    // ArukodEdit lands in row 0, CikkszamEdit in row 1. The label is returned for those callers
    // that keep it.
    auto line = [&](const QString& labelName, const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        QLabel* label = NewLabel(this, labelName, caption);
        product->addWidget(label, row, 0);
        product->addWidget(w, row, 1);
        if (extra)
            product->addWidget(extra, row, 2);
        ++row;
        return label;
    };
    ArukodEdit = NewEdit(this, QStringLiteral("ArukodEdit"), 14);
    line(QStringLiteral("lblArukod"), QStringLiteral("Termékkód:"), ArukodEdit);
    CikkszamEdit = NewEdit(this, QStringLiteral("CikkszamEdit"), 14);
    line(QStringLiteral("lblCikkszam"), QStringLiteral("Cikkszám:"), CikkszamEdit);
    MegnevezesEdit = NewEdit(this, QStringLiteral("MegnevezesEdit"), 140);
    line(QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:"), MegnevezesEdit);
    AFACombo = NewCombo(this, QStringLiteral("AFACombo"));
    // Lets eventFilter see Backspace, which puts the combo back on its blank item.
    AFACombo->installEventFilter(this);
    line(QStringLiteral("lblAfa"), QStringLiteral("ÁFA:"), AFACombo);
    MeeEdit = NewEdit(this, QStringLiteral("MeeEdit"), 5);
    line(QStringLiteral("lblMee"), QStringLiteral("Mennyiségi egység:"), MeeEdit);
    VamtarifaEdit = NewEdit(this, QStringLiteral("VamtarifaEdit"), 15);
    VamtarifaLabel = line(QStringLiteral("VamtarifaLabel"), QStringLiteral("VTSZ/SZJ:"), VamtarifaEdit);
    MegjegyzesEdit = NewEdit(this, QStringLiteral("MegjegyzesEdit"), 50);
    line(QStringLiteral("lblMegjegyzes"), QStringLiteral("Megjegyzés:"), MegjegyzesEdit);
    OsszetevoEdit = NewEdit(this, QStringLiteral("OsszetevoEdit"));
    // Read-only because the component is identified by the id chosen in ChooseComponent and not by
    // typed text. Backspace clears it through eventFilter.
    OsszetevoEdit->setReadOnly(true);
    OsszetevoEdit->installEventFilter(this);
    OsszetevoBtn = new QToolButton(this);
    OsszetevoBtn->setObjectName(QStringLiteral("OsszetevoBtn"));
    OsszetevoBtn->setText(QStringLiteral("..."));
    OsszetevoLabel =
        line(QStringLiteral("OsszetevoLabel"), QStringLiteral("Összetevő:"), OsszetevoEdit, OsszetevoBtn);
    auto* kinds = new QHBoxLayout;
    AruCB = NewCheckBox(this, QStringLiteral("AruCB"), QStringLiteral("Ár&u"));
    SzolgaltatasCb = NewCheckBox(this, QStringLiteral("SzolgaltatasCb"), QStringLiteral("&Szolgáltatás"));
    CBAlkatresz = NewCheckBox(this, QStringLiteral("CBAlkatresz"), QStringLiteral("&Összetevő"));
    // The three states are stored as text: checked is "Csak", unchecked "False" and partly checked
    // "True".
    CBAlkatresz->setTristate(true);
    CBAlkatresz->setToolTip(
        QStringLiteral("BE: Csak az összetevők, KI: Kivéve az összetevők, SZÜRKE: Az összetevők is"));
    CNulla = NewCheckBox(this, QStringLiteral("CNulla"), QStringLiteral("&Nullás raktárkészlet"));
    ToroltCb = NewCheckBox(this, QStringLiteral("ToroltCb"), QStringLiteral("T&örölt tételek"));
    for (QCheckBox* c : {AruCB, SzolgaltatasCb, CBAlkatresz, CNulla, ToroltCb})
        kinds->addWidget(c);
    kinds->addStretch();
    outer->addLayout(kinds);
    GroupBox5 = NewGroupBox(this, QStringLiteral("GroupBox5"), QString());
    auto* finished = new QHBoxLayout(GroupBox5);
    // Governs the two boxes after it. It has no criterion of its own: PrepareForCaller derives it
    // from them.
    KesztermekVCB = NewCheckBox(GroupBox5, QStringLiteral("KesztermekVCB"), QStringLiteral("K&észtermék"));
    CBKesztermek =
        NewCheckBox(GroupBox5, QStringLiteral("CBKesztermek"), QStringLiteral("Recept&úra (késztermék)"));
    CBGyartas = NewCheckBox(GroupBox5, QStringLiteral("CBGyartas"), QStringLiteral("Gy&ártás (késztermék)"));
    for (QCheckBox* c : {KesztermekVCB, CBKesztermek, CBGyartas})
        finished->addWidget(c);
    outer->addWidget(GroupBox5);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsCsoportok = new QWidget(PageControl1);
    tsCsoportok->setObjectName(QStringLiteral("tsCsoportok"));
    DeclareTextKind(tsCsoportok, TextKind::Caption);
    auto* groups = new QHBoxLayout(tsCsoportok);
    for (int g = 0; g < 3; ++g) {
        // Arrays count from 0 but names and titles from 1: g = 0 makes Csoport1Group titled "1.
        // csoport". showEvent replaces these titles with the company's own.
        CsoportGroup[size_t(g)] = NewGroupBox(tsCsoportok, QStringLiteral("Csoport%1Group").arg(g + 1),
                                              QStringLiteral("%1. csoport").arg(g + 1));
        auto* l = new QVBoxLayout(CsoportGroup[size_t(g)]);
        CsoportBox[size_t(g)] = new QListWidget(CsoportGroup[size_t(g)]);
        CsoportBox[size_t(g)]->setObjectName(QStringLiteral("Csoport%1Box").arg(g + 1));
        l->addWidget(CsoportBox[size_t(g)]);
        groups->addWidget(CsoportGroup[size_t(g)]);
    }
    GroupBoxRaktar = NewGroupBox(tsCsoportok, QStringLiteral("GroupBoxRaktar"), QStringLiteral("Raktárak"));
    auto* w = new QVBoxLayout(GroupBoxRaktar);
    csoportRBox = new QListWidget(GroupBoxRaktar);
    csoportRBox->setObjectName(QStringLiteral("csoportRBox"));
    w->addWidget(csoportRBox);
    groups->addWidget(GroupBoxRaktar);
    tsArlista = new QWidget(PageControl1);
    tsArlista->setObjectName(QStringLiteral("tsArlista"));
    DeclareTextKind(tsArlista, TextKind::Caption);
    auto* lists = new QGridLayout(tsArlista);
    ArlistaCombo = NewCombo(tsArlista, QStringLiteral("ArlistaCombo"));
    ArlistaCombo->setEditable(true);
    ArlistaCombo->installEventFilter(this);
    lists->addWidget(NewLabel(tsArlista, QStringLiteral("lblArlista"), QStringLiteral("Árlista:")), 0, 0);
    lists->addWidget(ArlistaCombo, 0, 1);
    pnlArListak = new QWidget(tsArlista);
    pnlArListak->setObjectName(QStringLiteral("pnlArListak"));
    auto* columns = new QGridLayout(pnlArListak);
    for (int i = 0; i < 4; ++i) {
        // The chosen index is what gets stored, so its meaning depends on the item order set by
        // LoadPriceChoices.
        cbArLista[size_t(i)] = NewCombo(pnlArListak, QStringLiteral("cbArLista%1").arg(i + 1));
        columns->addWidget(NewLabel(pnlArListak, QStringLiteral("lblArLista%1").arg(i + 1),
                                    QStringLiteral("%1. ároszlop:").arg(i + 1)),
                           i, 0);
        columns->addWidget(cbArLista[size_t(i)], i, 1);
    }
    lists->addWidget(pnlArListak, 1, 0, 1, 2);
    tsFokszam = new QWidget(PageControl1);
    tsFokszam->setObjectName(QStringLiteral("tsFokszam"));
    PageControl1->addTab(tsCsoportok, QStringLiteral("Csoportok"));
    PageControl1->addTab(tsArlista, QStringLiteral("Árlista"));
    outer->addWidget(PageControl1);

    auto* buttons = new QHBoxLayout;
    TeljesBtn = NewButton(this, QStringLiteral("TeljesBtn"), QStringLiteral("&Teljes lista"));
    NewOkCancel(this, OKBtn, CancelBtn);
    buttons->addWidget(TeljesBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Closes with its own result and changes no criteria here; done() stores them for mrOk alone.
    connect(TeljesBtn, &QPushButton::clicked, this, [this] { done(mrTeljesLista); });
    // clicked reacts to the user and not to setChecked. With toggled, loading criteria that have
    // just Receptura set would run the handler and tick CBGyartas as well.
    connect(KesztermekVCB, &QCheckBox::clicked, this, [this] { KesztermekVCBClick(); });
    connect(OsszetevoBtn, &QToolButton::clicked, this, [this] { ChooseComponent(); });
    connect(IdoszakGomb, &QPushButton::clicked, this, [this] { IdoszakGombClick(); });
    // activated fires on a user's choice only, so refilling the combo in showEvent applies no
    // period.
    connect(HonapokCOmbo, &QComboBox::activated, this, [this](int index) { ApplyPeriod(index); });
    connect(ArlistaCombo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Only existing price lists are taken.
        if (ArlistaCombo->findText(ArlistaCombo->currentText()) < 0)
            ArlistaCombo->setCurrentIndex(0);
    });
    CenterOnScreen(this);
}

// Refills the VAT and price list combos from the database, with the code as item data and the name
// in the current language as text. The blank first item means no restriction. It must run before
// PrepareForCaller, which looks the saved codes up in these items.
void TAruSzuresForm::loadLists() {
    DbConnection& db = CompanyDb();
    // clear() drops the selection, so the code is remembered and looked up again below. If it is
    // gone, for example because the rate is now hidden, findData returns -1 and max turns that
    // into the blank item.
    const QString keepVat = AFACombo->currentData().toString();
    AFACombo->clear();
    AFACombo->addItem(QString(), QString());
    QSqlQuery vat =
        db.exec(QStringLiteral("SELECT kod, %1 FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam, kod")
                    .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    while (vat.next())
        AFACombo->addItem(vat.value(1).toString(), vat.value(0).toString());
    // Makes the popup tall enough to show the whole list without scrolling.
    AFACombo->setMaxVisibleItems(std::max(1, AFACombo->count()));
    AFACombo->setCurrentIndex(std::max(0, AFACombo->findData(keepVat)));
    ArlistaCombo->clear();
    ArlistaCombo->addItem(QString(), QString());
    QSqlQuery lists = db.exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY nev, kod")
                                  .arg(CurrentLanguageColumn(QStringLiteral("NEV"))));
    while (lists.next())
        ArlistaCombo->addItem(lists.value(1).toString(), lists.value(0).toString());
}

// Builds the items of the four price column combos. Index 0 is blank, 1 to 4 are the price levels,
// 5 to 8 the currency prices, and from 9 on come the price lists, whose codes go into
// PriceChoiceListCodes in the same order.
void TAruSzuresForm::LoadPriceChoices() {
    PriceChoiceNames = {QString()};
    PriceChoiceListCodes.clear();
    // The price kinds keep their item indexes: four levels, four currency prices, then the lists.
    for (const PriceLevel& level : PriceLevels())
        PriceChoiceNames << level.name;
    for (int i = 1; i <= 4; ++i)
        PriceChoiceNames << CurrencyPriceTitle(i);
    QSqlQuery lists = CompanyDb().exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY nev, kod")
                                           .arg(CurrentLanguageColumn(QStringLiteral("NEV"))));
    while (lists.next()) {
        PriceChoiceNames << lists.value(1).toString();
        PriceChoiceListCodes << lists.value(0).toInt();
    }
    // The index is saved and set again because clear() resets it. A combo that was still empty has
    // index -1 and stays without a selection, which StoreCriteria stores as 0.
    for (QComboBox* c : cbArLista) {
        const int keep = c->currentIndex();
        c->clear();
        c->addItems(PriceChoiceNames);
        c->setCurrentIndex(keep);
    }
}

// Turns a combo index into a price list code: index 9 is the first code, index 11 the third.
// Returns 0 for the blank item, the levels and the currency prices, and also for an index past the
// last list.
int TAruSzuresForm::PriceListOfChoice(int itemIndex) const {
    return itemIndex >= 9 ? PriceChoiceListCodes.value(itemIndex - 9) : 0;
}

// CallerId must be set before this call, since the four price columns show for ArlistaNyomt only.
// With reload false just the visibility changes. showEvent does not fill the group, warehouse and
// price column lists, so a call with reload has to come before the first show.
void TAruSzuresForm::Configure(bool showService, bool showWarehouses, bool showDeleted, bool showZeroStock,
                               bool reload) {
    m_configuredService = showService;
    SzolgaltatasCb->setVisible(showService);
    GroupBoxRaktar->setVisible(showWarehouses);
    ToroltCb->setVisible(showDeleted);
    CNulla->setVisible(showZeroStock);
    pnlArListak->setVisible(CallerId == QLatin1String("ArlistaNyomt"));
    if (!reload)
        return;
    // The warehouses are read only when their box is shown; otherwise the box keeps the rows it
    // had.
    if (showWarehouses) {
        DbQuery warehouses(QStringLiteral("RaktarT"), &CompanyDb());
        warehouses.setSql(QStringLiteral("SELECT * FROM raktar ORDER BY aktiv, kod"));
        warehouses.open();
        LoadSingleGroupCheckList(warehouses, SzuroAdatok.Raktarak, csoportRBox, false);
    }
    DbQuery groups(QStringLiteral("Arucsop"), &CompanyDb());
    groups.setSql(QStringLiteral("SELECT * FROM arucsop ORDER BY kod"));
    groups.open();
    LoadGroupCheckLists(groups, SzuroAdatok.Csoportok, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    LoadPriceChoices();
}

// Resets the working set and the saved one together; otherwise the next show or a cancel would
// bring the old criteria back from Saved. Other callers' criteria are not touched.
void TAruSzuresForm::ResetFilter() {
    ResetProductCriteria(SzuroAdatok);
    Saved[CallerId] = SzuroAdatok;
}

// Returns the code given to done(). Afterwards SzuroAdatok holds the new criteria for mrOk, and
// the previously saved ones for any other result.
int TAruSzuresForm::Run() {
    return modalRunner().runModal(*this);
}

// Adapts the shared window to CallerId at each show, since another caller may have used it before.
// Lists are loaded first, then the saved criteria are put into the controls.
void TAruSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // The position of an item is the kind passed to ApplyPeriod, so the order must not change: 0
    // is blank, 1 to 12 the months, 13 to 16 the quarters, 17 and 18 the half-years and 19 the
    // whole year.
    HonapokCOmbo->clear();
    HonapokCOmbo->addItem(QString());
    for (const MessageConstant* m :
         {&Msg::rsJanuar, &Msg::rsFebruar, &Msg::rsMarcius, &Msg::rsAprilis, &Msg::rsMajus, &Msg::rsJunius,
          &Msg::rsJulius, &Msg::rsAugusztus, &Msg::rsSzeptember, &Msg::rsOktober, &Msg::rsNovember,
          &Msg::rsDecember, &Msg::rs1_Negyedev, &Msg::rs2_Negyedev, &Msg::rs3_Negyedev, &Msg::rs4_Negyedev,
          &Msg::rs1_Felev, &Msg::rs2_Felev, &Msg::rsTeljesEv})
        HonapokCOmbo->addItem(m->text());
    setWindowTitle(CaptionFor(CallerId));
    // These three callers get the goods, service, component and finished product boxes and the
    // price list page; for the others they are hidden.
    const bool products = isOneOf(CallerId, {"Arulista", "ArlistaNyomt", "Leltarform"});
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox5, CBAlkatresz, AruCB})
        w->setVisible(products);
    SzolgaltatasCb->setVisible(products);
    PageControl1->setTabVisible(PageControl1->indexOf(tsArlista), products);
    IdoszakPanel->setVisible(CallerId == QLatin1String("Raktarkeszletform"));
    // The price list print opens on its own page; the other callers start on the groups.
    PageControl1->setCurrentWidget(CallerId == QLatin1String("ArlistaNyomt") ? tsArlista : tsCsoportok);
    loadLists();
    PrepareForCaller();
    VamtarifaLabel->setText(TariffNumberTitle() + QLatin1Char(':'));
    VamtarifaEdit->setToolTip(Msg::msgIrjaBeAVamtarifaszamKezdetet.text());
    const MessageConstant* groupDefaults[] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    // The titles come from the company's settings, with the message constant as default: g = 0
    // reads "Aru 1.csoport" and falls back to rsCsoport1.
    for (int g = 0; g < 3; ++g)
        CsoportGroup[size_t(g)]->setTitle(ReadCompanyLanguageSetting(
            QStringLiteral("Aru %1.csoport").arg(g + 1), groupDefaults[g]->text()));
    (IdoszakPanel->isVisible() ? static_cast<QWidget*>(DatumTolPicker) : ArukodEdit)->setFocus();
    AblakParamRoutines().ApplyLayout(QStringLiteral("ÁruSzűrés"), this);
}

// Replaces SzuroAdatok with the caller's saved set and shows it in the controls. The combos and
// check lists must already have their items, or the codes and ticks have nothing to land on.
void TAruSzuresForm::PrepareForCaller() {
    SzuroAdatok = Saved.value(CallerId);
    const TAruSzuroAdatok& c = SzuroAdatok;
    ArukodEdit->setText(c.Arukod);
    CikkszamEdit->setText(c.Cikkszam);
    MegnevezesEdit->setText(c.Megnevezes);
    MeeEdit->setText(c.Mee);
    VamtarifaEdit->setText(c.Vamtarifa);
    MegjegyzesEdit->setText(c.Megjegyzes);
    AFACombo->setCurrentIndex(std::max(0, AFACombo->findData(c.Afa)));
    AruCB->setChecked(c.Aru);
    // An empty text carries no choice, so the box is then left as it stands.
    if (!c.Szolgaltatas.isEmpty())
        SzolgaltatasCb->setChecked(c.Szolgaltatas == QLatin1String("True"));
    CNulla->setChecked(c.NullasKeszlet);
    ToroltCb->setChecked(c.Torolt);
    CBKesztermek->setChecked(c.Receptura);
    CBGyartas->setChecked(c.Gyartas);
    // Ticked when at least one of the two is set, and it decides whether they can be changed at
    // all.
    KesztermekVCB->setChecked(c.Receptura || c.Gyartas);
    CBKesztermek->setEnabled(KesztermekVCB->isChecked());
    CBGyartas->setEnabled(KesztermekVCB->isChecked());
    WriteGroupCheckStates(c.Csoportok, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    WriteCheckListStates(c.Raktarak, csoportRBox);
    // A null date becomes the minimum date, which the picker shows as blank.
    DatumTolPicker->setDate(c.DatumTol.isValid() ? c.DatumTol : DatumTolPicker->minimumDate());
    DatumigPicker->setDate(c.DatumIg.isValid() ? c.DatumIg : DatumigPicker->minimumDate());
    // Any text other than "Csak" and "False", an empty one included, gives the partly checked
    // state, which includes components along with the rest.
    CBAlkatresz->setCheckState(c.Osszetevo == QLatin1String("Csak")    ? Qt::Checked
                               : c.Osszetevo == QLatin1String("False") ? Qt::Unchecked
                                                                       : Qt::PartiallyChecked);
    m_componentName = c.OsszetevoNev;
    m_componentId = c.OsszetevoKod;
    OsszetevoEdit->setText(c.OsszetevoNev);
    // No code means the blank item; a code whose price list no longer exists gives -1, which max
    // also turns into the blank item.
    const int list = c.ArlistaKod.isEmpty() ? 0 : ArlistaCombo->findData(c.ArlistaKod);
    ArlistaCombo->setCurrentIndex(std::max(0, list));
    // The stored index is kept within the items present. The inner max is needed for an empty
    // combo: its upper bound would be -1, below the lower bound 0, which std::clamp does not
    // allow.
    for (int i = 0; i < 4; ++i)
        cbArLista[size_t(i)]->setCurrentIndex(
            std::clamp(int(c.ArlistaOszlopok[size_t(i)]), 0, std::max(0, cbArLista[size_t(i)]->count() - 1)));
    // Removes the row highlight left from the last use; the check marks are not affected.
    for (QListWidget* box : {CsoportBox[0], CsoportBox[1], CsoportBox[2], csoportRBox})
        box->clearSelection();
}

// Reads the controls into SzuroAdatok, through the reference c, and saves the result for the
// caller. Only done() with mrOk comes here, so Saved never receives criteria the user cancelled.
void TAruSzuresForm::StoreCriteria() {
    TAruSzuroAdatok& c = SzuroAdatok;
    c.Arukod = ArukodEdit->text();
    c.Cikkszam = CikkszamEdit->text();
    c.Megnevezes = MegnevezesEdit->text();
    c.Mee = MeeEdit->text();
    c.Vamtarifa = VamtarifaEdit->text();
    c.Megjegyzes = MegjegyzesEdit->text();
    c.Afa = AFACombo->currentData().toString();
    // The name is kept only together with a code, so the two cannot disagree.
    c.AfaNev = c.Afa.isEmpty() ? QString() : AFACombo->currentText();
    c.Aru = AruCB->isChecked();
    c.Szolgaltatas = SzolgaltatasCb->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    c.NullasKeszlet = CNulla->isChecked();
    c.Torolt = ToroltCb->isChecked();
    c.Receptura = CBKesztermek->isChecked();
    c.Gyartas = CBGyartas->isChecked();
    ReadGroupCheckStates(c.Csoportok, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    ReadCheckListStates(c.Raktarak, csoportRBox);
    // The reverse of PrepareForCaller: a picker left at 1 January 1900 is stored as a null date,
    // meaning no limit on that side.
    c.DatumTol = DatumTolPicker->date() == DatumTolPicker->minimumDate() ? QDate() : DatumTolPicker->date();
    c.DatumIg = DatumigPicker->date() == DatumigPicker->minimumDate() ? QDate() : DatumigPicker->date();
    // The same three texts that PrepareForCaller reads; a changed word must be changed in both
    // places.
    c.Osszetevo = CBAlkatresz->checkState() == Qt::Checked     ? QStringLiteral("Csak")
                  : CBAlkatresz->checkState() == Qt::Unchecked ? QStringLiteral("False")
                                                               : QStringLiteral("True");
    // The component is the product chosen in the browser, kept by its id (names may repeat).
    if (OsszetevoEdit->text().isEmpty()) {
        c.OsszetevoNev.clear();
        c.OsszetevoKod.clear();
    } else {
        // Taken from the members set by the browser and not from the edit, which shows just the
        // name.
        c.OsszetevoNev = m_componentName;
        c.OsszetevoKod = m_componentId;
    }
    // Typing in the editable combo can leave currentIndex on the earlier item, so the text itself
    // must also match an item. Index 0 is the blank item, hence the comparisons with > 0 and not
    // >= 0.
    if (ArlistaCombo->currentIndex() > 0 && ArlistaCombo->findText(ArlistaCombo->currentText()) > 0) {
        c.ArlistaKod = ArlistaCombo->currentData().toString();
        c.ArlistaNev = ArlistaCombo->currentText();
    } else {
        c.ArlistaKod.clear();
        c.ArlistaNev.clear();
    }
    // A combo without a selection has index -1 and is stored as 0, the blank choice.
    for (int i = 0; i < 4; ++i)
        c.ArlistaOszlopok[size_t(i)] = std::max(0, cbArLista[size_t(i)]->currentIndex());
    Saved[CallerId] = c;
}

// A click sets both boxes to the new state and enables or disables them with it; the user can then
// untick one of the two.
void TAruSzuresForm::KesztermekVCBClick() {
    const bool on = KesztermekVCB->isChecked();
    CBKesztermek->setEnabled(on);
    CBGyartas->setEnabled(on);
    CBKesztermek->setChecked(on);
    CBGyartas->setChecked(on);
}

// Two callers have their own help page; the others get HelpPage.
QString TAruSzuresForm::HelpPageOfCaller() const {
    if (CallerId == QLatin1String("TermekPar"))
        return QStringLiteral("lapok_szerzodeslekerdezes.htm");
    if (CallerId == QLatin1String("ArlistaNyomt"))
        return QStringLiteral("lapok_arlista_nyomtatas.htm");
    return HelpPage;
}

// Handles plain F1 here because the page depends on the caller. Other keys go on to QDialog, which
// needs them for Enter and Esc.
void TAruSzuresForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpPage(HelpPageOfCaller());
        return;
    }
    QDialog::keyPressEvent(event);
}

// Lets the user pick the component in the product browser. The browse dataset belongs to the data
// module and is shared, so its statement is set before use and set again at the end, whether or
// not a product was chosen.
void TAruSzuresForm::ChooseComponent() {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    dm.SetProductServiceBrowseSql(true);
    // Offers just the products whose kesztermek is 0.
    NarrowBrowse(browse, QStringLiteral("a2.kesztermek = 0"));
    if (BrowseFor(browse, QStringLiteral("ÁruTallóz"), 1, QStringLiteral("lapok_aruszurese.htm"))) {
        // The values are read before browse.close(), while the dataset still stands on the chosen
        // row.
        m_componentName = browse.fieldValue(QStringLiteral("megnevezes")).toString();
        m_componentId = browse.fieldValue(QStringLiteral("kod")).toString();
        OsszetevoEdit->setText(m_componentName);
        // A component filter also turns the recipe criterion on. setChecked does not emit clicked,
        // so KesztermekVCBClick does not run and CBGyartas keeps its state.
        CBKesztermek->setChecked(true);
        KesztermekVCB->setChecked(true);
        CBKesztermek->setEnabled(true);
        CBGyartas->setEnabled(true);
    }
    browse.close();
    // Builds the statement again so that the condition added by NarrowBrowse does not stay for the
    // next user of this dataset.
    dm.SetProductServiceBrowseSql(true);
    TallozForm().RestoreBrowseSql();
}

// Shows the period list. OK gives up its default role meanwhile, so Enter in the list is not taken
// as OK; ApplyPeriod gives the role back.
void TAruSzuresForm::IdoszakGombClick() {
    OKBtn->setDefault(false);
    // A blank start date is really 1 January 1900, so today is put in before the pickers go to
    // SetPeriodDateEdits.
    if (DatumTolPicker->date() == DatumTolPicker->minimumDate())
        DatumTolPicker->setDate(QDate::currentDate());
    HonapokCOmbo->show();
    HonapokCOmbo->setFocus();
    HonapokCOmbo->showPopup();
}

// kind is the item's index in HonapokCOmbo, for example 3 for March or 13 for the first quarter.
void TAruSzuresForm::ApplyPeriod(int kind) {
    SetPeriodDateEdits(DatumTolPicker, DatumigPicker, kind);
    HonapokCOmbo->hide();
    OKBtn->setDefault(true);
}

// Esc and the window's close button arrive as QDialog::Rejected and are turned into mrCancel, so
// callers see one code for cancelling. Without mrOk the working criteria are taken back from
// Saved; what was typed is overwritten by PrepareForCaller at the next show.
void TAruSzuresForm::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    if (r == mrOk)
        StoreCriteria();
    else
        SzuroAdatok = Saved.value(CallerId);
    AblakParamRoutines().PutLayout(QStringLiteral("ÁruSzűrés"), this);
    QDialog::done(r);
}

// Backspace empties the two fields that cannot be edited as text. Returning true stops the key
// there; other keys and other watched controls go to the base class.
bool TAruSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        if (watched == OsszetevoEdit) {
            // The text, id and name go together, so no id is left behind for a component that is
            // no longer shown.
            OsszetevoEdit->clear();
            m_componentId.clear();
            m_componentName.clear();
            return true;
        }
        if (watched == AFACombo) {
            AFACombo->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv::products
