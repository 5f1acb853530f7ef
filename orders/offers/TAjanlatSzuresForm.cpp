// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/TAjanlatSzuresForm.h"

#include "products/ProductCommon.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

namespace cv {

namespace {

// Asks the data module for the connection on each call and hands back its reference, so no pointer
// to it is kept in this dialog.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

QListWidget* checkList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// The length limit holds for setText as well as for typing: Qt cuts longer text, so a stored
// criterion or a browsed name beyond the limit arrives shortened.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// Builds the widgets and wires them, but runs no query itself. The check lists get their entries
// from LoadGroups, the two combos theirs in showEvent, and the values come from Criteria through
// ShowCriteria.
TAjanlatSzuresForm::TAjanlatSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AjanlatSzuresForm"));
    setWindowTitle(QStringLiteral("Árajánlatok lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    // Builds one "from - to" date row. The two date edits and the button are reference parameters,
    // so the form's own member pointers are set here and are valid once the call returns.
    auto dateGroup = [this](const char* name, const QString& caption, QDateEdit*& from, QDateEdit*& to,
                            QToolButton*& button, const char* fromName, const char* toName,
                            const char* buttonName) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(box, TextKind::Caption);
        auto* l = new QHBoxLayout(box);
        from = StockDateEdit(box, fromName);
        to = StockDateEdit(box, toName);
        button = new QToolButton(box);
        button->setObjectName(QString::fromLatin1(buttonName));
        // The menu callback runs after this lambda has returned, so it captures plain copies of
        // the two pointers and not the reference parameters.
        QDateEdit* f = from;
        QDateEdit* t = to;
        PeriodMenu(button, [f, t](int kind) { SetPeriodDateEdits(f, t, kind); });
        l->addWidget(from);
        l->addWidget(StockLabel(box, "Label1", QStringLiteral("-tól")));
        l->addWidget(to);
        l->addWidget(StockLabel(box, "Label2", QStringLiteral("-ig")));
        l->addWidget(button);
        return box;
    };
    // Next free grid row, shared by the direct addWidget calls and by the row lambda below, which
    // advances it too. The three date groups take rows 0 to 2, the labelled fields 3 to 7, the
    // tabs 8, the state boxes 9, the two combos 10 and 11, and the buttons 12. A block inserted in
    // between moves the later ones down by itself.
    int r = 0;
    layout->addWidget(dateGroup("GroupBox1", QStringLiteral("Kiállítás &kelte"), KeltetolPicker,
                                KelteigPicker, SpeedButton1, "KeltetolPicker", "KelteigPicker",
                                "SpeedButton1"),
                      r++, 0, 1, 2);
    layout->addWidget(dateGroup("GroupBox2", QStringLiteral("Érvényességi &határidő"), ErvenyessegTolPicker,
                                ErvenyessegIgPicker, SpeedButton2, "ErvenyessegTolPicker",
                                "ErvenyessegIgPicker", "SpeedButton2"),
                      r++, 0, 1, 2);
    layout->addWidget(dateGroup("GroupBox3", QStringLiteral("&Aktiválás dátuma"), AktivalastolPicker,
                                AktivalasigPicker, SpeedButton3, "AktivalastolPicker", "AktivalasigPicker",
                                "SpeedButton3"),
                      r++, 0, 1, 2);
    EditAzonosito = edit(this, "EditAzonosito", 19);
    // Seven characters match the validator's upper bound of 9999999 below.
    EditIktatoTol = edit(this, "EditIktatoTol", 7);
    EditIktatoig = edit(this, "EditIktatoig", 7);
    // The validator restrains typing only. An empty field remains possible and means no bound,
    // which StoreCriteria records as 0.
    for (QLineEdit* e : {EditIktatoTol, EditIktatoig})
        e->setValidator(new QIntValidator(1, 9999999, e));
    // The code and the name field share one handler; the flag tells it which of them was clicked,
    // and so which one gets the focus back.
    TermekKodCombo = StockButtonEdit(this, "TermekKodCombo", [this] { TermekComboButtonClick(false); });
    TermekKodCombo->setMaxLength(14);
    TermekNevCombo = StockButtonEdit(this, "TermekNevCombo", [this] { TermekComboButtonClick(true); });
    TermekNevCombo->setMaxLength(140);
    VevoCombo = StockButtonEdit(this, "VevoCombo", [this] { VevoComboButtonClick(); });
    VevoCombo->setMaxLength(50);
    // Puts the label and its field side by side: r is read for the label and incremented only with
    // the field. The buddy link makes Qt treat the & in the caption as a shortcut mark instead of
    // printing it.
    auto row = [&](const char* labelName, const QString& caption, QWidget* field) {
        QLabel* l = StockLabel(this, labelName, caption);
        l->setBuddy(field);
        layout->addWidget(l, r, 0);
        layout->addWidget(field, r++, 1);
    };
    row("Label3", QStringLiteral("A&zonosító"), EditAzonosito);
    // Both bounds of the number range sit in one container, because row takes a single widget per
    // line. Zero margins keep them aligned with the fields above and below.
    auto* numbers = new QWidget(this);
    auto* nl = new QHBoxLayout(numbers);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->addWidget(EditIktatoTol);
    nl->addWidget(StockLabel(numbers, "Label4", QStringLiteral("-tól")));
    nl->addWidget(EditIktatoig);
    nl->addWidget(StockLabel(numbers, "Label5", QStringLiteral("-ig")));
    row("Label6", QStringLiteral("&Iktatószám"), numbers);
    row("Label7", QStringLiteral("Ter&mékkód"), TermekKodCombo);
    row("Label8", QStringLiteral("Te&rmék megnevezése"), TermekNevCombo);
    row("Label9", QStringLiteral("Ügyf&él neve"), VevoCombo);
    // Typing a name again makes it a name beginning, not the customer chosen before.
    connect(VevoCombo, &QLineEdit::textEdited, this, [this] { m_customerChosen = false; });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Makes one tab and moves the given lists into it. They were created as children of the
    // dialog, so each is given the tab as its parent before it enters the tab's layout.
    auto page = [this](const char* name, const QString& caption, const QList<QListWidget*>& lists) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(w, TextKind::Caption);
        auto* l = new QHBoxLayout(w);
        for (QListWidget* list : lists) {
            list->setParent(w);
            l->addWidget(list);
        }
        PageControl1->addTab(w, caption);
    };
    Ucsop1Box = checkList(this, "Ucsop1Box");
    Ucsop2Box = checkList(this, "Ucsop2Box");
    Ucsop3Box = checkList(this, "Ucsop3Box");
    Acsop1Box = checkList(this, "Acsop1Box");
    Acsop2Box = checkList(this, "Acsop2Box");
    Acsop3Box = checkList(this, "Acsop3Box");
    AACsopokBox = checkList(this, "AACsopokBox");
    CsoportVBox = checkList(this, "CsoportVBox");
    page("TabSheet1", QStringLiteral("Ügy&fél csoport"), {Ucsop1Box, Ucsop2Box, Ucsop3Box});
    page("TabSheet2", QStringLiteral("Termék &csoport"), {Acsop1Box, Acsop2Box, Acsop3Box});
    page("TabSheet3", QStringLiteral("Árajá&nlat csoport"), {AACsopokBox});
    page("TabSheet4", QStringLiteral("&Valuta"), {CsoportVBox});
    layout->addWidget(PageControl1, r++, 0, 1, 2);

    auto* state = new QGroupBox(this);
    state->setObjectName(QStringLiteral("GBAllapot"));
    auto* sl = new QGridLayout(state);
    cbxLezart = StockCheckBox(state, "cbxLezart", QStringLiteral("Lezárt"));
    cbxAktiv = StockCheckBox(state, "cbxAktiv", QStringLiteral("Érvényes"));
    cbxRontott = StockCheckBox(state, "cbxRontott", QStringLiteral("Rontott"));
    cbxNormal = StockCheckBox(state, "cbxNormal", QStringLiteral("Normál"));
    cbxLejart = StockCheckBox(state, "cbxLejart", QStringLiteral("Lejárt"));
    cbxNyitott = StockCheckBox(state, "cbxNyitott", QStringLiteral("Nyitott"));
    sl->addWidget(cbxLezart, 0, 0);
    sl->addWidget(cbxAktiv, 0, 1);
    sl->addWidget(cbxRontott, 0, 2);
    sl->addWidget(cbxNyitott, 1, 0);
    sl->addWidget(cbxLejart, 1, 1);
    sl->addWidget(cbxNormal, 1, 2);
    // The pairs are opposites: closed and open, valid and expired, voided and normal. Each pair
    // also shares a column in the grid above, so a change to one arrangement should be made in the
    // other.
    KeepOneTicked({cbxLezart, cbxNyitott});
    KeepOneTicked({cbxAktiv, cbxLejart});
    KeepOneTicked({cbxRontott, cbxNormal});
    layout->addWidget(state, r++, 0, 1, 2);
    cbReszlegszam = new QComboBox(this);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam = new QComboBox(this);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    row("Label10", QStringLiteral("Részle&gszám"), cbReszlegszam);
    row("Label11", QStringLiteral("M&unkaszám"), cbMunkaszam);

    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    Button1 = StockButton(this, "Button1", QStringLiteral("&Teljes lista"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, r, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Enter triggers this default button while the focus is still in an input field. Moving
        // the focus first makes that field finish its edit, so StoreCriteria reads the final
        // value, for instance of a half-typed date.
        OKBtn->setFocus();
        StoreCriteria();
        done(1);
    });
    // Leaves Criteria untouched, and the abandoned input is overwritten by ShowCriteria at the
    // next showing. The code 2 is not QDialog::Rejected, which is 0, so a caller can't recognise
    // this button by that constant.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Does not clear or store the criteria; it only reports the choice, and acting on it is up to
    // the caller of Run.
    connect(Button1, &QPushButton::clicked, this, [this] { done(kFullListResult); });
}

// Reads the group and currency entries into Criteria and into the check lists. It has to run
// before the dialog is shown, because ShowCriteria only writes the ticks of entries that Criteria
// already holds. Running it again drops the ticks of the offer groups and currencies, as their
// entries are rebuilt unticked.
void TAjanlatSzuresForm::LoadGroups() {
    DbQuery customers(QStringLiteral("Ucsop"), &company());
    customers.setSql(QStringLiteral("SELECT * FROM UCSOP ORDER BY KOD"));
    customers.open();
    LoadGroupCheckLists(customers, Criteria.CustomerGroups, Ucsop1Box, Ucsop2Box, Ucsop3Box);
    customers.close();
    DbQuery products(QStringLiteral("Arucsop"), &company());
    products.setSql(QStringLiteral("SELECT * FROM ARUCSOP ORDER BY KOD"));
    products.open();
    LoadGroupCheckLists(products, Criteria.ProductGroups, Acsop1Box, Acsop2Box, Acsop3Box);
    products.close();
    // Picks the name column by language: 1 or lower reads MEGNEVEZES, 3 reads MEGNEVEZES3. The
    // column goes into the SQL text because a column name can't be a bound parameter.
    const int language = CurrentLanguageNumber();
    const QString name =
        language > 1 ? QStringLiteral("MEGNEVEZES%1").arg(language) : QStringLiteral("MEGNEVEZES");
    // The loop appends, so without clearing first a second load would list each group twice.
    Criteria.OfferGroups.clear();
    QSqlQuery groups =
        company().exec(QStringLiteral("SELECT KOD, %1 FROM AAMRCSOP WHERE TIPUS = 0 ORDER BY KOD").arg(name));
    while (groups.next())
        Criteria.OfferGroups.append({groups.value(0).toInt(), groups.value(1).toString().trimmed(), false});
    Criteria.Currencies.clear();
    QSqlQuery currencies = company().exec(QStringLiteral("SELECT VALUTANEM FROM VALUTA ORDER BY VALUTAKOD"));
    // The key of a currency is its position in VALUTAKOD order, counted from 0, and not the
    // VALUTAKOD itself: the third row gets 2. It therefore has a meaning only within this loaded
    // list.
    for (int i = 0; currencies.next(); ++i)
        Criteria.Currencies.append({i, currencies.value(0).toString().trimmed(), false});
    WriteCheckListStates(Criteria.OfferGroups, AACsopokBox);
    WriteCheckListStates(Criteria.Currencies, CsoportVBox);
}

// Refreshes what may have changed since the last showing: the translated texts, the tool tips, the
// combo entries and the values from Criteria.
void TAjanlatSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    const MessageConstant* defaults[] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    const QList<QListWidget*> products{Acsop1Box, Acsop2Box, Acsop3Box};
    const QList<QListWidget*> customers{Ucsop1Box, Ucsop2Box, Ucsop3Box};
    // The lists carry no heading of their own, so the tool tip names the group level. Index 0
    // joins the setting "Aru 1.csoport", the default rsCsoport1 and the first product list, and
    // likewise for the customers.
    for (int i = 0; i < 3; ++i) {
        products[i]->setToolTip(
            ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(i + 1), defaults[i]->text()));
        customers[i]->setToolTip(
            ReadCompanyLanguageSetting(QStringLiteral("Ugyfel %1.csoport").arg(i + 1), defaults[i]->text()));
    }
    // Must come before ShowCriteria, which looks up the stored department and job codes among
    // these combo entries.
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, false);
    ShowCriteria();
    KeltetolPicker->setFocus();
}

// The counterpart of StoreCriteria: a criterion with a field in the dialog has to be handled in
// both, or it is lost or shows a stale value.
void TAjanlatSzuresForm::ShowCriteria() {
    const TAjanlatSzuroadatok& c = Criteria;
    SetStockDate(KeltetolPicker, c.IssuedFrom);
    SetStockDate(KelteigPicker, c.IssuedTo);
    SetStockDate(ErvenyessegTolPicker, c.ValidFrom);
    SetStockDate(ErvenyessegIgPicker, c.ValidTo);
    SetStockDate(AktivalastolPicker, c.ActivatedFrom);
    SetStockDate(AktivalasigPicker, c.ActivatedTo);
    // 0 means no bound and is shown as an empty field, not as a number.
    EditIktatoTol->setText(c.RegNumberFrom ? QString::number(c.RegNumberFrom) : QString());
    EditIktatoig->setText(c.RegNumberTo ? QString::number(c.RegNumberTo) : QString());
    EditAzonosito->setText(c.IdentifierPrefix);
    TermekKodCombo->setText(c.ProductCodePrefix);
    TermekNevCombo->setText(c.ProductNamePrefix);
    VevoCombo->setText(c.CustomerNamePrefix);
    // The chosen customer's code has no widget, so it is carried in members until StoreCriteria.
    // Setting the name above does not reset the flag, since setText does not emit textEdited.
    m_customerCode = c.CustomerCode;
    m_customerChosen = c.CustomerChosen;
    cbxLezart->setChecked(c.ShowClosed);
    cbxNyitott->setChecked(c.ShowOpen);
    cbxAktiv->setChecked(c.ShowValid);
    cbxLejart->setChecked(c.ShowExpired);
    cbxRontott->setChecked(c.ShowVoided);
    cbxNormal->setChecked(c.ShowNormal);
    WriteGroupCheckStates(c.ProductGroups, Acsop1Box, Acsop2Box, Acsop3Box);
    WriteGroupCheckStates(c.CustomerGroups, Ucsop1Box, Ucsop2Box, Ucsop3Box);
    WriteCheckListStates(c.OfferGroups, AACsopokBox);
    WriteCheckListStates(c.Currencies, CsoportVBox);
    // findData gives -1 for a code that is not in the combo; qMax turns that into 0, so the first
    // entry is selected instead of none.
    cbReszlegszam->setCurrentIndex(qMax(0, cbReszlegszam->findData(c.DepartmentCode)));
    cbMunkaszam->setCurrentIndex(qMax(0, cbMunkaszam->findData(c.JobNumberCode)));
}

// Lets the user pick a product or service and fills both the code and the name from the same row,
// whichever button was used. If BrowseFor returns false, both fields keep their text.
void TAjanlatSzuresForm::TermekComboButtonClick(bool byName) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    // The dataset belongs to the shared data module, so its SQL is set on each call, before
    // browsing, and not assumed from an earlier use.
    dm.SetProductServiceBrowseSql(true);
    if (products::BrowseFor(browse, QStringLiteral("ÁruTallózSzolg"), byName ? 1 : 2)) {
        TermekKodCombo->setText(browse.fieldValue(QStringLiteral("arukod")).toString());
        TermekNevCombo->setText(browse.fieldValue(QStringLiteral("megnevezes")).toString());
    }
    // Closing and restoring happen after a choice and after a cancelled browse alike, so the
    // shared browse window and dataset are not left in this dialog's state.
    browse.close();
    TallozForm().RestoreBrowseSql();
    (byName ? TermekNevCombo : TermekKodCombo)->setFocus();
}

void TAjanlatSzuresForm::VevoComboButtonClick() {
    SqlDataSet& customers = TCegesDM::Instance().TallozTUgyfel;
    if (products::BrowseFor(customers, QStringLiteral("ÜgyfélTTallóz"), 1)) {
        VevoCombo->setText(customers.fieldValue(QStringLiteral("NEV")).toString());
        // Code and flag are set together. When the name is retyped later, only the flag falls back
        // to false and the old code stays, so the code counts only while the flag is true.
        m_customerCode = customers.fieldValue(QStringLiteral("KOD")).toInt();
        m_customerChosen = true;
    }
    customers.close();
    TallozForm().RestoreBrowseSql();
    VevoCombo->setFocus();
}

// Copies the widgets into Criteria; in this class only OK calls it. The group entries are updated
// in place, so only their ticks are read back.
void TAjanlatSzuresForm::StoreCriteria() {
    TAjanlatSzuroadatok& c = Criteria;
    // No field here shows these words, so they are emptied; otherwise words set elsewhere would go
    // on as a criterion the user can't see.
    c.ItemRemarkWords.clear();
    c.DepartmentCode = cbReszlegszam->currentData().toInt();
    c.JobNumberCode = cbMunkaszam->currentData().toInt();
    // The name is kept only with a non-zero code, so the text of the entry standing for no choice
    // never passes for a department or job name.
    c.DepartmentName = c.DepartmentCode ? cbReszlegszam->currentText() : QString();
    c.JobNumberName = c.JobNumberCode ? cbMunkaszam->currentText() : QString();
    c.IssuedFrom = StockDateOf(KeltetolPicker);
    c.IssuedTo = StockDateOf(KelteigPicker);
    c.ValidFrom = StockDateOf(ErvenyessegTolPicker);
    c.ValidTo = StockDateOf(ErvenyessegIgPicker);
    c.ActivatedFrom = StockDateOf(AktivalastolPicker);
    c.ActivatedTo = StockDateOf(AktivalasigPicker);
    // A negative number becomes 0, which is again no bound.
    c.RegNumberFrom = qMax(0, TypedWholeNumber(EditIktatoTol->text(), 0));
    c.RegNumberTo = qMax(0, TypedWholeNumber(EditIktatoig->text(), 0));
    c.IdentifierPrefix = EditAzonosito->text();
    c.ProductCodePrefix = TermekKodCombo->text();
    c.ProductNamePrefix = TermekNevCombo->text();
    // Looks up the product whose code equals the typed text exactly; an empty field gives 0
    // without a query. Only the lookup trims: with " A12 " it searches for A12, while
    // ProductCodePrefix keeps the spaces.
    c.ProductId = c.ProductCodePrefix.trimmed().isEmpty()
                      ? 0
                      : company()
                            .scalar(QStringLiteral("SELECT KOD FROM ARU1 WHERE ARUKOD = ?"),
                                    {c.ProductCodePrefix.trimmed()})
                            .toInt();
    c.CustomerNamePrefix = VevoCombo->text();
    c.CustomerCode = m_customerCode;
    c.CustomerChosen = m_customerChosen;
    c.ShowClosed = cbxLezart->isChecked();
    c.ShowOpen = cbxNyitott->isChecked();
    c.ShowValid = cbxAktiv->isChecked();
    c.ShowExpired = cbxLejart->isChecked();
    c.ShowVoided = cbxRontott->isChecked();
    c.ShowNormal = cbxNormal->isChecked();
    ReadGroupCheckStates(c.ProductGroups, Acsop1Box, Acsop2Box, Acsop3Box);
    ReadGroupCheckStates(c.CustomerGroups, Ucsop1Box, Ucsop2Box, Ucsop3Box);
    ReadCheckListStates(c.OfferGroups, AACsopokBox);
    ReadCheckListStates(c.Currencies, CsoportVBox);
}

// Shows the dialog modally and keeps the result in LastResult as well. The buttons give 1 for OK,
// 2 for cancel and kFullListResult for the full list; only after 1 does Criteria hold new input.
int TAjanlatSzuresForm::Run() {
    LastResult = modalRunner().runModal(*this);
    return LastResult;
}

} // namespace cv
