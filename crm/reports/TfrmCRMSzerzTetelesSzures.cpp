// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"

#include "common/DataModule.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Collects the criteria of the contract-item list and keeps them in SzuroAdatok between showings.
// LoadChoiceLists reads the tickable entries from the database, each showing copies the criteria
// into the controls through LoadControls, and "O&K" writes them back through SaveControls before
// it accepts. The other two buttons close without saving, so edits made before them are lost at
// the next showing. m_pickedCustomer and m_pickedProduct hold the codes chosen in the browsers
// beside the visible texts, with 0 for none, and typing in the matching field sets them back to 0.
// The calling window reads SzuroAdatok directly after Run.
QListWidget* checkList(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(QStringLiteral("Válassza ki a szűrésben szerepeltetni kívánt csoportokat!"));
    return list;
}

} // namespace

// Builds the controls and their connections only. The choice lists stay empty until
// LoadChoiceLists has run and the dialog is shown.
TfrmCRMSzerzTetelesSzures::TfrmCRMSzerzTetelesSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCRMSzerzTetelesSzures"));
    setWindowTitle(QStringLiteral("Szerződések tételes lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    dtpKeltTol = ListDateEdit(this, "dtpKeltTol");
    dtpKeltIg = ListDateEdit(this, "dtpKeltIg");
    dtpLejaratTol = ListDateEdit(this, "dtpLejaratTol");
    dtpLejaratIg = ListDateEdit(this, "dtpLejaratIg");
    auto line = [this](const char* name, int length) { return FilterLineEdit(this, name, length); };
    edtUgyfel = line("edtUgyfel", 50);
    edtTermekKod = line("edtTermekKod", 14);
    edtTermek = line("edtTermek", 50);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(name));
        DeclareTextKind(w, TextKind::Caption);
        w->setWindowTitle(caption);
        PageControl->addTab(w, caption);
        return w;
    };
    QWidget* customers = page("tsUgyfelCsoportok", QStringLiteral("Ügyfélcsoportok"));
    QWidget* products = page("tsTermekCsoportok", QStringLiteral("Termékcsoportok"));
    QWidget* other = page("tsEgyeb", QStringLiteral("Egyéb"));
    // Lays three boxes side by side with their labels above: labels in row 0, boxes in row 1. All
    // three pages share it, so each page needs exactly three of both.
    auto lists = [](QWidget* p, const std::array<QListWidget*, 3>& boxes,
                    const std::array<QLabel*, 3>& labels) {
        auto* g = new QGridLayout(p);
        for (int i = 0; i < 3; ++i) {
            g->addWidget(labels[size_t(i)], 0, i);
            g->addWidget(boxes[size_t(i)], 1, i);
        }
    };
    std::array<QLabel*, 3> customerLabels, productLabels;
    for (int i = 0; i < 3; ++i) {
        lbxUgyfelCsop[size_t(i)] = checkList(customers, QStringLiteral("lbxUgyfelCsop%1").arg(i + 1));
        lbxTermekCsop[size_t(i)] = checkList(products, QStringLiteral("lbxTermekCsop%1").arg(i + 1));
        // Created without text, because the group names can be set per company and are filled in
        // by showEvent.
        customerLabels[size_t(i)] = new QLabel(customers);
        customerLabels[size_t(i)]->setObjectName(QStringLiteral("lblUgyfelCsop%1").arg(i + 1));
        productLabels[size_t(i)] = new QLabel(products);
        productLabels[size_t(i)]->setObjectName(QStringLiteral("lblTermekCsop%1").arg(i + 1));
    }
    lists(customers, lbxUgyfelCsop, customerLabels);
    lists(products, lbxTermekCsop, productLabels);
    lbxStatusz = checkList(other, QStringLiteral("lbxStatusz"));
    lbxTipus = checkList(other, QStringLiteral("lbxTipus"));
    lbxSupport = checkList(other, QStringLiteral("lbxSupport"));
    lists(other, {lbxStatusz, lbxTipus, lbxSupport},
          {ListLabel(other, "lblStatusz", QStringLiteral("Státusz")),
           ListLabel(other, "lblTipus", QStringLiteral("Csoport")),
           ListLabel(other, "lblSupport", QStringLiteral("Support típus"))});
    chkErvenyes = ListCheckBox(this, "chkErvenyes", QStringLiteral("Érvényes szerződések"));
    // The third, partly checked state stands for no restriction by validity; LoadControls and
    // SaveControls map it to 2.
    chkErvenyes->setTristate(true);
    btnOK = ListButton(this, "btnOK", QStringLiteral("O&K"));
    // Makes Enter accept the dialog.
    btnOK->setDefault(true);
    btnCancel = ListButton(this, "btnCancel", QStringLiteral("Mégse"));
    btnTeljesLista = ListButton(this, "btnTeljesLista", QStringLiteral("&Teljes lista"));

    auto* grid = new QGridLayout;
    grid->addWidget(ListLabel(this, "lblKelt", QStringLiteral("Szerződés kezdő időpontja:")), 0, 0);
    grid->addWidget(dtpKeltTol, 0, 1);
    grid->addWidget(ListLabel(this, "lblKeltKotojel", QStringLiteral("-")), 0, 2);
    grid->addWidget(dtpKeltIg, 0, 3);
    grid->addWidget(
        CrmPeriodButton(this, "btnKeltHonap", dtpKeltTol, dtpKeltIg, QStringLiteral("Alt+1"), dtpLejaratTol),
        0, 4);
    grid->addWidget(ListLabel(this, "lblLejarat", QStringLiteral("Szerződés záró időpontja:")), 1, 0);
    grid->addWidget(dtpLejaratTol, 1, 1);
    grid->addWidget(ListLabel(this, "lblLejaratKotojel", QStringLiteral("-")), 1, 2);
    grid->addWidget(dtpLejaratIg, 1, 3);
    grid->addWidget(CrmPeriodButton(this, "btnLejaratHonap", dtpLejaratTol, dtpLejaratIg,
                                    QStringLiteral("Alt+2"), edtUgyfel),
                    1, 4);
    grid->addWidget(ListLabel(this, "lblUgyfel", QStringLiteral("Ügyfél:")), 2, 0);
    grid->addLayout(EditWithBrowseButton(this, edtUgyfel, "btnUgyfel", [this] { ChooseCustomer(); }), 2, 1, 1,
                    3);
    QLabel* codeLabel = ListLabel(this, "lblTermekKod", QStringLiteral("Termék&kód:"));
    codeLabel->setBuddy(edtTermekKod);
    grid->addWidget(codeLabel, 3, 0);
    // Both product buttons open a browser over the same list and fill both product fields; the
    // flag only selects the browse window's settings.
    grid->addLayout(EditWithBrowseButton(this, edtTermekKod, "btnTermekKod", [this] { ChooseProduct(true); }),
                    3, 1, 1, 3);
    QLabel* nameLabel = ListLabel(this, "lblTermek", QStringLiteral("Ter&mék:"));
    nameLabel->setBuddy(edtTermek);
    grid->addWidget(nameLabel, 4, 0);
    grid->addLayout(EditWithBrowseButton(this, edtTermek, "btnTermek", [this] { ChooseProduct(false); }), 4,
                    1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(PageControl, 1);
    layout->addWidget(chkErvenyes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTeljesLista);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(640, 560);

    // Typing a name drops a chosen customer or product; typing a code drops the product's name.
    connect(edtUgyfel, &QLineEdit::textEdited, this, [this] { m_pickedCustomer = 0; });
    // Clearing the other field from code raises no textEdited, so this handler and the next one do
    // not set each other off.
    connect(edtTermek, &QLineEdit::textEdited, this, [this] {
        m_pickedProduct = 0;
        edtTermekKod->clear();
    });
    connect(edtTermekKod, &QLineEdit::textEdited, this, [this] {
        m_pickedProduct = 0;
        edtTermek->clear();
    });
    // Saving must come before accept, as the caller runs its query on SzuroAdatok as soon as Run
    // returns.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        SaveControls();
        accept();
    });
    // Closes without SaveControls, since the caller resets the criteria itself. The result 5
    // cannot be mistaken for QDialog's Rejected (0) or Accepted (1).
    connect(btnTeljesLista, &QPushButton::clicked, this, [this] { done(kFullListResult); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    KeepDialogBounds(this, [] { return QStringLiteral("SzerződésTételesSzűrés"); });
    // The labels are no members, so showEvent finds them again by this property. The key must keep
    // a single digit from 1 to 3 right before its first dot, for example "Ugyfel 1.csoport",
    // because showEvent picks the default name by it.
    for (int i = 0; i < 3; ++i) {
        customerLabels[size_t(i)]->setProperty("groupKey", QStringLiteral("Ugyfel %1.csoport").arg(i + 1));
        productLabels[size_t(i)]->setProperty("groupKey", QStringLiteral("Aru %1.csoport").arg(i + 1));
    }
}

// Returns Accepted after "O&K", kFullListResult after the full-list button and Rejected after a
// cancel.
int TfrmCRMSzerzTetelesSzures::Run() {
    return modalRunner().runModal(*this);
}

// Runs at each showing, so a changed language or group name and the current criteria are picked up
// every time.
void TfrmCRMSzerzTetelesSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    const QString defaults[] = {Msg::rsCsoport1.text(), Msg::rsCsoport2.text(), Msg::rsCsoport3.text()};
    // Labels without the property give an empty key and are passed over.
    for (QLabel* label : findChildren<QLabel*>())
        if (const QString key = label->property("groupKey").toString(); !key.isEmpty())
            label->setText(ReadCompanyLanguageSetting(
                key, defaults[key.at(key.indexOf(QLatin1Char('.')) - 1).digitValue() - 1]));
    LoadControls();
    dtpKeltTol->setFocus();
}

// Replaces the lists in the criteria, so earlier ticks are gone. The controls are not refilled
// here; that happens at the next showing. It must run once before the dialog can offer any choice.
void TfrmCRMSzerzTetelesSzures::LoadChoiceLists() {
    ContractItemFilter& f = SzuroAdatok;
    // The name of a column cannot be a bound parameter, so it is put into the statement text.
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
    // n is both the value of csoport in the tables and, less one, the place in the array: group
    // set 2 goes to index 1. An entry whose name in the current language is null or empty falls
    // back to megnevezes, as nullif turns the empty text into null and coalesce then takes the
    // next value.
    for (int n = 1; n <= 3; ++n) {
        f.ugyfelCsoportok[size_t(n - 1)] = ReadChoiceList(
            QStringLiteral(
                "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM ucsop WHERE csoport = %2 ORDER BY kod")
                .arg(name)
                .arg(n));
        f.termekCsoportok[size_t(n - 1)] = ReadChoiceList(
            QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM arucsop WHERE "
                           "csoport = %2 ORDER BY kod")
                .arg(name)
                .arg(n));
    }
    f.szerzodesTipusok = ReadChoiceList(
        QStringLiteral(
            "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM crm_szerzodestipus ORDER BY kod")
            .arg(name));
    // Statuses and support types are read by megnevezes alone, without a name by language.
    f.statuszok = ReadChoiceList(
        QStringLiteral("SELECT kod, megnevezes FROM crm_szerzodes_tetel_statusz ORDER BY kod"));
    f.supportTipusok = ReadChoiceList(
        QStringLiteral("SELECT kod, megnevezes FROM crm_szerzodes_support_tipus ORDER BY kod"));
    // 1 shows as a checked box in LoadControls.
    f.ervenyesseg = 1;
    PageControl->setCurrentIndex(0);
}

// The counterpart of SaveControls: a criterion added to one needs its line in the other, or it is
// lost between showings.
void TfrmCRMSzerzTetelesSzures::LoadControls() {
    const ContractItemFilter& f = SzuroAdatok;
    SetListDate(dtpKeltTol, f.keltTol);
    SetListDate(dtpKeltIg, f.keltIg);
    SetListDate(dtpLejaratTol, f.lejaratTol);
    SetListDate(dtpLejaratIg, f.lejaratIg);
    edtUgyfel->setText(f.ugyfelNev);
    // The customer's code counts as a pick only if it was chosen in the browser; a typed name
    // starts with no pick.
    m_pickedCustomer = f.ugyfelValasztva ? f.ugyfelKod : 0;
    edtTermekKod->setText(f.termekKod);
    edtTermek->setText(f.termekNev);
    m_pickedProduct = f.termekSorszam;
    for (int i = 0; i < 3; ++i) {
        FillCheckList(lbxUgyfelCsop[size_t(i)], f.ugyfelCsoportok[size_t(i)]);
        FillCheckList(lbxTermekCsop[size_t(i)], f.termekCsoportok[size_t(i)]);
    }
    FillCheckList(lbxStatusz, f.statuszok);
    FillCheckList(lbxTipus, f.szerzodesTipusok);
    FillCheckList(lbxSupport, f.supportTipusok);
    // 0 is unchecked, 1 checked and any other value partly checked; SaveControls turns the states
    // back into 0, 1 and 2.
    chkErvenyes->setCheckState(f.ervenyesseg == 0   ? Qt::Unchecked
                               : f.ervenyesseg == 1 ? Qt::Checked
                                                    : Qt::PartiallyChecked);
}

void TfrmCRMSzerzTetelesSzures::SaveControls() {
    ContractItemFilter& f = SzuroAdatok;
    f.keltTol = ListDateOf(dtpKeltTol);
    f.keltIg = ListDateOf(dtpKeltIg);
    f.lejaratTol = ListDateOf(dtpLejaratTol);
    f.lejaratIg = ListDateOf(dtpLejaratIg);
    // Trimmed before the test below, so a field holding only spaces counts as empty.
    f.ugyfelNev = edtUgyfel->text().trimmed();
    // A pick is valid only together with its name. If the user types over the name, the handler
    // has already set the pick to 0, and the criterion becomes the typed text.
    f.ugyfelValasztva = m_pickedCustomer != 0 && !f.ugyfelNev.isEmpty();
    f.ugyfelKod = f.ugyfelValasztva ? m_pickedCustomer : 0;
    f.termekKod = edtTermekKod->text().trimmed();
    f.termekNev = edtTermek->text().trimmed();
    f.termekSorszam = m_pickedProduct;
    // True for a product chosen in the browser and for a typed code. A typed name alone leaves it
    // false, because typing a name has cleared both the pick and the code.
    f.termekKodSzerint = m_pickedProduct != 0 || !f.termekKod.isEmpty();
    for (int i = 0; i < 3; ++i) {
        // The ticks go back into the same lists that LoadControls filled the boxes from.
        ReadCheckListStates(f.ugyfelCsoportok[size_t(i)], lbxUgyfelCsop[size_t(i)]);
        ReadCheckListStates(f.termekCsoportok[size_t(i)], lbxTermekCsop[size_t(i)]);
    }
    ReadCheckListStates(f.statuszok, lbxStatusz);
    ReadCheckListStates(f.szerzodesTipusok, lbxTipus);
    ReadCheckListStates(f.supportTipusok, lbxSupport);
    f.ervenyesseg = chkErvenyes->checkState() == Qt::Unchecked ? 0
                    : chkErvenyes->checkState() == Qt::Checked ? 1
                                                               : 2;
}

void TfrmCRMSzerzTetelesSzures::ChooseCustomer() {
    QString name;
    // A result of 0 means that no customer was chosen; the former pick and text then stay.
    if (const int chosen = BrowseFilterCustomer(name)) {
        m_pickedCustomer = chosen;
        edtUgyfel->setText(name);
    }
}

// Takes the code number, the article code and the name from the browser's current row, so that the
// three always describe the same product.
void TfrmCRMSzerzTetelesSzures::ChooseProduct(bool byCode) {
    TCegesDM& dm = TCegesDM::Instance();
    dm.SetProductServiceBrowseSql(false);
    // The list belongs to the shared data module and may still be open from an earlier use, so it
    // is closed and opened again to run the statement just set.
    SqlDataSet& list = dm.TallozAruSzolg;
    list.close();
    list.open();
    // A cancelled browse or a list without rows leaves the fields as they were. The empty test
    // also keeps the lines below from reading a row that is not there.
    if (!RunBrowse(list, byCode ? QStringLiteral("ÁruTallózSzolg") : QStringLiteral("ÁruTallóz"), false) ||
        list.isEmpty())
        return;
    // KOD is the number the criteria use for the chosen product, while arukod is the article code
    // the user sees.
    m_pickedProduct = list.fieldValue(QStringLiteral("KOD")).toInt();
    edtTermekKod->setText(list.fieldValue(QStringLiteral("arukod")).toString());
    edtTermek->setText(list.fieldValue(QStringLiteral("megnevezes")).toString());
}

} // namespace cv
