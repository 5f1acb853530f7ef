// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/TGyartasiBizonylatSzuresForm.h"

#include "common/LanguageFormats.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/production/ProductionTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Edits the kept production filter in a modal dialog. Showing the dialog fills the controls from
// KeptProductionFilter(); OK writes them back, the full list button resets the kept filter
// directly, and Cancel leaves it alone. Until OK, the chosen kind, product and warehouse wait in
// members beside the controls. The dialog does not load the document list itself, so its caller
// reloads after Run(). The date below stands for "no bound", since a QDateEdit cannot hold an
// empty date.
const QDate kEmptyDate(1980, 1, 1);

// Makes a date field that can look blank: kEmptyDate is the minimum, and Qt shows the special
// value text in place of the minimum date.
QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    SetDateEditFormat(edit);
    edit->setDateRange(kEmptyDate, QDate(2079, 6, 6));
    // A single space and not an empty string, because Qt treats an empty special value text as
    // none and would show the date.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kEmptyDate);
    return edit;
}

// Turns the blank state back into an invalid QDate: 1 January 1980 gives QDate(), while 2 January
// 1980 is returned as it is. The minimum itself can therefore not serve as a bound.
QDate dateOf(const QDateEdit* edit) {
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

} // namespace

TGyartasiBizonylatSzuresForm::TGyartasiBizonylatSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GyartasiBizonylatSzuresForm"));
    // A starting title for both kinds; SetCaption replaces it with the one of the chosen kind on
    // showing.
    setWindowTitle(QStringLiteral("Gyártási/szétszerelési bizonylatok lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* kinds = NewGroupBox(this, QStringLiteral("gbTipus"), QStringLiteral("Bizonylat típusa"));
    auto* kindLayout = new QHBoxLayout(kinds);
    // Both buttons sit in the same group box, and Qt makes radio buttons with a common parent
    // exclude each other.
    RB1 = NewRadioButton(kinds, QStringLiteral("RB1"), QStringLiteral("Gyártási bizonylat"));
    RB2 = NewRadioButton(kinds, QStringLiteral("RB2"), QStringLiteral("Szétszerelési bizonylat"));
    kindLayout->addWidget(RB1);
    kindLayout->addWidget(RB2);
    layout->addWidget(kinds);
    auto* states = new QHBoxLayout;
    cbNormal = NewCheckBox(this, QStringLiteral("cbNormal"), QStringLiteral("Nor&mál bizonylatok"));
    cbRontott = NewCheckBox(this, QStringLiteral("cbRontott"), QStringLiteral("R&ontott bizonylatok"));
    states->addWidget(cbNormal);
    states->addWidget(cbRontott);
    states->addStretch();
    layout->addLayout(states);
    auto* form = new QFormLayout;
    auto* code = new QHBoxLayout;
    ArukodCombo = NewEdit(this, QStringLiteral("ArukodCombo"), 14);
    ArukodBtn = NewButton(this, QStringLiteral("ArukodBtn"), QStringLiteral("..."));
    code->addWidget(ArukodCombo);
    code->addWidget(ArukodBtn);
    form->addRow(NewLabel(this, QStringLiteral("lblArukod"), QStringLiteral("Termékkód:")), code);
    auto* name = new QHBoxLayout;
    MegnevezesCombo = NewEdit(this, QStringLiteral("MegnevezesCombo"), 140);
    MegnevezesBtn = NewButton(this, QStringLiteral("MegnevezesBtn"), QStringLiteral("..."));
    name->addWidget(MegnevezesCombo);
    name->addWidget(MegnevezesBtn);
    form->addRow(NewLabel(this, QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:")), name);
    cbReszlegszam = NewCombo(this, QStringLiteral("cbReszlegszam"));
    form->addRow(NewLabel(this, QStringLiteral("lblReszlegszam"), QStringLiteral("Részlegszám:")),
                 cbReszlegszam);
    cbMunkaszam = NewCombo(this, QStringLiteral("cbMunkaszam"));
    form->addRow(NewLabel(this, QStringLiteral("lblMunkaszam"), QStringLiteral("Munkaszám:")), cbMunkaszam);
    auto* dates = new QHBoxLayout;
    DatumTol = dateEdit(this, QStringLiteral("DatumTol"));
    DatumIg = dateEdit(this, QStringLiteral("DatumIg"));
    HonapokCOmbo = NewCombo(this, QStringLiteral("HonapokCOmbo"));
    HonapokCOmbo->setToolTip(QStringLiteral("Időszak szűrése"));
    dates->addWidget(DatumTol);
    dates->addWidget(NewLabel(this, QStringLiteral("lblKotojel"), QStringLiteral("-")));
    dates->addWidget(DatumIg);
    dates->addWidget(HonapokCOmbo);
    form->addRow(NewLabel(this, QStringLiteral("lblZarodatum"), QStringLiteral("Záró dátum:")), dates);
    auto* warehouse = new QHBoxLayout;
    CelRaktarCombo = NewEdit(this, QStringLiteral("CelRaktarCombo"));
    // Filled by browsing alone, because the filter needs the warehouse's number in m_warehouse and
    // not just its name.
    CelRaktarCombo->setReadOnly(true);
    CelRaktarBtn = NewButton(this, QStringLiteral("CelRaktarBtn"), QStringLiteral("..."));
    warehouse->addWidget(CelRaktarCombo);
    warehouse->addWidget(CelRaktarBtn);
    form->addRow(NewLabel(this, QStringLiteral("lblCelraktar"), QStringLiteral("Célraktár:")), warehouse);
    layout->addLayout(form);
    layout->addWidget(NewLabel(this, QStringLiteral("lblCsoportok"), QStringLiteral("Bizonylatcsoportok:")));
    Csoport1Box = new QListWidget(this);
    Csoport1Box->setObjectName(QStringLiteral("Csoport1Box"));
    Csoport1Box->setMinimumHeight(90);
    layout->addWidget(Csoport1Box);
    auto* buttons = new QHBoxLayout;
    Button1 = NewButton(this, QStringLiteral("Button1"), QStringLiteral("&Teljes lista"));
    NewOkCancel(this, OKBtn, CancelBtn);
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // The clicked signal does not follow setChecked, so ShowState can set the buttons without
    // running these handlers.
    connect(RB1, &QRadioButton::clicked, this, [this] {
        m_kind = ProductionKind::Production;
        SetCaption();
    });
    connect(RB2, &QRadioButton::clicked, this, [this] {
        m_kind = ProductionKind::Dismantling;
        SetCaption();
    });
    connect(ArukodBtn, &QPushButton::clicked, this, [this] { ArukodComboButtonClick(); });
    connect(MegnevezesBtn, &QPushButton::clicked, this, [this] { ArukodComboButtonClick(); });
    connect(ArukodCombo, &QLineEdit::editingFinished, this, [this] { ArukodComboExit(); });
    // A typed code or name filters by its beginning: it drops a browsed product and the other text.
    connect(ArukodCombo, &QLineEdit::textEdited, this, [this] {
        // The textEdited signal comes from typing and not from setText, so the product number set
        // by a browse survives the filling of both fields.
        m_product = 0;
        MegnevezesCombo->clear();
    });
    connect(MegnevezesCombo, &QLineEdit::textEdited, this, [this] {
        m_product = 0;
        ArukodCombo->clear();
    });
    connect(CelRaktarBtn, &QPushButton::clicked, this, [this] { CelRaktarComboButtonClick(); });
    // The activated signal does not follow setCurrentIndex, so IdoszakAct1Execute can preselect a
    // month without changing the dates.
    connect(HonapokCOmbo, &QComboBox::activated, this, [this](int index) { HonapokCOmboChange(index); });
    // Alt+1 opens the period list on the month of the period's start (today's when it has none).
    IdoszakAct1 = new QAction(this);
    IdoszakAct1->setObjectName(QStringLiteral("IdoszakAct1"));
    IdoszakAct1->setToolTip(QStringLiteral("Időszak szűrése"));
    IdoszakAct1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    IdoszakAct1->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action belongs to a widget; no menu or button carries it
    // here.
    addAction(IdoszakAct1);
    connect(IdoszakAct1, &QAction::triggered, this, [this] { IdoszakAct1Execute(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QPushButton* b : {ArukodBtn, MegnevezesBtn, CelRaktarBtn})
        b->setMaximumWidth(28);
    InstallHelp(this, QStringLiteral("lapok_gyartas_lekerdezes.htm"));
}

// Static, so the list window can reset the filter without a dialog. The kind is set after Reset(),
// so the result does not depend on the kind Reset() leaves behind.
void TGyartasiBizonylatSzuresForm::InitForm() {
    ProductionFilter& f = KeptProductionFilter();
    f.Reset();
    f.kind = ProductionKind::Production;
}

int TGyartasiBizonylatSzuresForm::Run() {
    return modalRunner().runModal(*this);
}

// Filling on show and not in the constructor gives the controls the kept filter and the language
// of the moment.
void TGyartasiBizonylatSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// ShowState comes after TranslateComponent, so the title that SetCaption picks for the kind is the
// one that stays.
void TGyartasiBizonylatSzuresForm::FormShow() {
    TranslateComponent(this);
    // Emptied first, or showing the dialog again would add the periods a second time.
    HonapokCOmbo->clear();
    // The blank entry at index 0 makes a month's index equal its number: 1 to 12 are the months,
    // 13 to 16 the quarters, 17 and 18 the half-years and 19 the whole year.
    HonapokCOmbo->addItem(QString());
    for (const MessageConstant* period :
         {&Msg::rsJanuar, &Msg::rsFebruar, &Msg::rsMarcius, &Msg::rsAprilis, &Msg::rsMajus, &Msg::rsJunius,
          &Msg::rsJulius, &Msg::rsAugusztus, &Msg::rsSzeptember, &Msg::rsOktober, &Msg::rsNovember,
          &Msg::rsDecember, &Msg::rs1_Negyedev, &Msg::rs2_Negyedev, &Msg::rs3_Negyedev, &Msg::rs4_Negyedev,
          &Msg::rs1_Felev, &Msg::rs2_Felev, &Msg::rsTeljesEv})
        HonapokCOmbo->addItem(period->text());
    ShowState();
    DatumTol->setFocus();
}

// Depends on m_kind, which the radio handlers and ShowState set before calling it.
void TGyartasiBizonylatSzuresForm::SetCaption() {
    setWindowTitle(m_kind == ProductionKind::Production
                       ? FormText(this, QStringLiteral("msgCapGyartasiBizLek"),
                                  QStringLiteral("Gyártási bizonylatok lekérdezése - szűrés"))
                       : FormText(this, QStringLiteral("msgCapSzetszerBizLek"),
                                  QStringLiteral("Szétszerelési bizonylatok lekérdezése - szűrés")));
}

// The reverse of StoreState: a filter field added to one has to be added to the other, or OK
// stores a value that was not shown.
void TGyartasiBizonylatSzuresForm::ShowState() {
    const ProductionFilter& f = KeptProductionFilter();
    m_kind = f.kind;
    (m_kind == ProductionKind::Production ? RB1 : RB2)->setChecked(true);
    cbNormal->setChecked(f.normal);
    cbRontott->setChecked(f.spoiled);
    m_product = f.product;
    ArukodCombo->setText(f.code);
    MegnevezesCombo->setText(f.name);
    // An empty translation becomes NULL through nullif, and coalesce then falls back to resznev.
    // ORDER BY 2 sorts by the name shown. The %1 takes a column name and not a value, so it cannot
    // be a bound parameter.
    FillCodeCombo(cbReszlegszam,
                  QStringLiteral("SELECT reszkod, coalesce(nullif(%1, ''), resznev) FROM reszleg ORDER BY 2")
                      .arg(CurrentLanguageColumn(QStringLiteral("resznev"))),
                  f.department);
    FillCodeCombo(
        cbMunkaszam,
        QStringLiteral("SELECT munkod, coalesce(nullif(%1, ''), munmegnev) FROM munkaszam ORDER BY 2")
            .arg(CurrentLanguageColumn(QStringLiteral("munmegnev"))),
        f.job);
    // An unset bound must be written as kEmptyDate, because QDateEdit ignores an invalid date and
    // would keep its previous one.
    DatumTol->setDate(f.from.isValid() ? f.from : kEmptyDate);
    DatumIg->setDate(f.to.isValid() ? f.to : kEmptyDate);
    m_warehouse = f.warehouse;
    m_warehouseName = f.warehouseName;
    CelRaktarCombo->setText(f.warehouseName);
    Csoport1Box->clear();
    for (const TSzuresCsoport& g : f.groups) {
        // The constructor appends the item to Csoport1Box, which then owns it. The item carries no
        // group number; its row is its link to f.groups.
        auto* item = new QListWidgetItem(g.Megnevezes, Csoport1Box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(g.Kijelolt ? Qt::Checked : Qt::Unchecked);
    }
    SetCaption();
}

// Copies the controls and the browsed numbers into the kept filter. Nothing here reloads the list.
void TGyartasiBizonylatSzuresForm::StoreState() {
    ProductionFilter& f = KeptProductionFilter();
    f.kind = m_kind;
    f.normal = cbNormal->isChecked();
    f.spoiled = cbRontott->isChecked();
    f.product = m_product;
    f.code = ArukodCombo->text();
    f.name = MegnevezesCombo->text();
    // An entry without data gives 0 through toInt().
    f.department = cbReszlegszam->currentData().toInt();
    f.departmentName = cbReszlegszam->currentText();
    f.job = cbMunkaszam->currentData().toInt();
    f.jobName = cbMunkaszam->currentText();
    // A blank field is stored as an invalid QDate, which ShowState turns into the blank state
    // again.
    f.from = dateOf(DatumTol);
    f.to = dateOf(DatumIg);
    f.warehouse = m_warehouse;
    f.warehouseName = m_warehouseName;
    // Rows and groups are paired by index, so the list must keep the order in which ShowState
    // filled it. Both lengths are tested so that neither side is read past its end.
    for (int i = 0; i < f.groups.size() && i < Csoport1Box->count(); ++i)
        f.groups[i].Kijelolt = Csoport1Box->item(i)->checkState() == Qt::Checked;
}

// Stored before done(), since the caller reads the kept filter as soon as Run() returns.
void TGyartasiBizonylatSzuresForm::OKBtnClick() {
    StoreState();
    done(Ok);
}

// Skips StoreState, so nothing entered in the controls is kept. The kind is taken from the kept
// filter and put back after Reset().
void TGyartasiBizonylatSzuresForm::Button1Click() {
    ProductionFilter& f = KeptProductionFilter();
    const ProductionKind kind = f.kind;
    f.Reset();
    f.kind = kind;
    done(FullList);
}

// Serves both browse buttons and fills code, name and product number together. If the browse is
// cancelled, the three keep their values.
void TGyartasiBizonylatSzuresForm::ArukodComboButtonClick() {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    // The dataset is shared through the data module, so its SQL is set afresh before the condition
    // is added, and again at the end so that the narrowing does not reach other users of it.
    dm.SetProductServiceBrowseSql(true);
    NarrowBrowse(browse, QStringLiteral("a2.autogyart = 1"));
    // The sender tells the two buttons apart: ArukodBtn passes 2, MegnevezesBtn 1. A call that
    // does not come from a signal would also pass 1.
    if (BrowseFor(browse, QStringLiteral("ÁruTallózSzolg"), sender() == ArukodBtn ? 2 : 1,
                  QStringLiteral("lapok_gyartas_lekerdezes.htm"))) {
        m_product = browse.fieldValue(QStringLiteral("kod")).toInt();
        ArukodCombo->setText(browse.fieldValue(QStringLiteral("arukod")).toString());
        MegnevezesCombo->setText(browse.fieldValue(QStringLiteral("megnevezes")).toString());
    }
    browse.close();
    dm.SetProductServiceBrowseSql(true);
    TallozForm().RestoreBrowseSql();
}

// Shows the name that belongs to a completely typed code. It leaves m_product alone, so the typed
// code still filters by its beginning. For a partial code no row matches and the name, cleared
// while typing, stays empty.
void TGyartasiBizonylatSzuresForm::ArukodComboExit() {
    const QString code = ArukodCombo->text().trimmed();
    // An emptied code field must not touch the name, which may be what the user has typed to
    // filter by.
    if (code.isEmpty())
        return;
    const QVariant name = CompanyDb().scalar(
        QStringLiteral(
            "SELECT a3.megnevezes FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = "
            "a1.kod WHERE a1.arukod = ? AND a2.kesztermek = 1 LIMIT 1"),
        {code});
    if (name.isValid())
        MegnevezesCombo->setText(name.toString());
}

// Number and name are set together, so StoreState writes a matching pair. A cancelled browse keeps
// the earlier warehouse; the shared dataset is closed either way.
void TGyartasiBizonylatSzuresForm::CelRaktarComboButtonClick() {
    SqlDataSet& warehouses = TCegesDM::Instance().Raktar;
    if (BrowseFor(warehouses, QStringLiteral("RaktárTallóz"), 0,
                  QStringLiteral("lapok_gyartas_lekerdezes.htm"))) {
        m_warehouse = warehouses.fieldValue(QStringLiteral("KOD")).toInt();
        m_warehouseName =
            warehouses.fieldValue(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))).toString();
        CelRaktarCombo->setText(m_warehouseName);
    }
    warehouses.close();
}

void TGyartasiBizonylatSzuresForm::IdoszakAct1Execute() {
    const QDate start = dateOf(DatumTol).isValid() ? dateOf(DatumTol) : QDate::currentDate();
    // The month number can serve as the index because entry 0 is blank: a start in April selects
    // index 4. The dates change only when the user picks an entry, and picking the preselected one
    // counts too.
    HonapokCOmbo->setCurrentIndex(start.month());
    HonapokCOmbo->setFocus();
    HonapokCOmbo->showPopup();
}

// Index 0 is the blank entry and leaves the dates as they are. Index 14, for example, is the
// second quarter, and SetPeriodDateEdits receives both date fields with it.
void TGyartasiBizonylatSzuresForm::HonapokCOmboChange(int index) {
    if (index <= 0)
        return;
    SetPeriodDateEdits(DatumTol, DatumIg, index);
    DatumTol->setFocus();
}

} // namespace cv::products
