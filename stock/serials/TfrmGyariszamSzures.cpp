// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/serials/TfrmGyariszamSzures.h"

#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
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

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

// Shows the filter dialog of the serial number list and keeps the chosen values in Criteria, which
// the list window reads directly. LoadLookups has to fill the combos and check lists before the
// first Run. Each show copies Criteria into the controls, and OK copies the controls back before
// the dialog ends, so edits left by another button are overwritten at the next show. The component
// is held apart, as a code in m_component beside its name in a read-only edit, until OK stores
// both.
const QString kLayoutKey = QStringLiteral("GyariSzámSzűrés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QLineEdit* edit(QWidget* parent, const char* name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
}

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Starts without items; LoadLookups fills the lists together with their counterparts in Criteria.
QListWidget* checkList(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TfrmGyariszamSzures::TfrmGyariszamSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmGyariszamSzures"));
    setWindowTitle(QStringLiteral("Raktáron lévő gyári számok lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* outer = new QVBoxLayout(this);

    auto* period = new QGroupBox(QStringLiteral("Köny&velés kelte"), this);
    period->setObjectName(QStringLiteral("gbKonyvelesKelte"));
    DeclareTextKind(period, TextKind::Caption);
    auto* periodRow = new QHBoxLayout(period);
    DatumTolPicker = StockDateEdit(period, "DatumTolPicker");
    DatumIgPicker = StockDateEdit(period, "DatumIgPicker");
    IdoszakGomb = new QToolButton(period);
    IdoszakGomb->setObjectName(QStringLiteral("IdoszakGomb"));
    IdoszakGomb->setText(QStringLiteral("..."));
    IdoszakGomb->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    // The lambda uses ArukodEdit, which is created further down; that works because it runs when a
    // period is picked, long after construction.
    PeriodMenu(IdoszakGomb, [this](int kind) {
        SetPeriodDateEdits(DatumTolPicker, DatumIgPicker, kind);
        ArukodEdit->setFocus();
    });
    periodRow->addWidget(DatumTolPicker);
    periodRow->addWidget(StockLabel(period, "lblKotojel", QStringLiteral("-")));
    periodRow->addWidget(DatumIgPicker);
    periodRow->addWidget(IdoszakGomb);
    periodRow->addStretch();
    outer->addWidget(period);

    auto* grid = new QGridLayout;
    ArukodEdit = edit(this, "ArukodEdit", 14);
    CikkszamEdit = edit(this, "CikkszamEdit", 14);
    MegnevezesEdit = edit(this, "MegnevezesEdit", 140);
    GyariszamEdit = edit(this, "GyariszamEdit", 140);
    MeeEdit = edit(this, "MeeEdit", 5);
    VamtarifaEdit = edit(this, "VamtarifaEdit", 15);
    MegjegyzesEdit = edit(this, "MegjegyzesEdit", 50);
    // The component is chosen in the product browser; Backspace clears it.
    OsszetevoEdit = StockButtonEdit(this, "OsszetevoEdit", [this] { OsszetevoButtonClick(); });
    // Typing is barred because a typed name would have no product code behind it. The event filter
    // on the next line sees the keys before the edit does, which is how Backspace can still clear
    // the field.
    OsszetevoEdit->setReadOnly(true);
    OsszetevoEdit->installEventFilter(this);
    AFACombo = combo(this, "AFACombo");
    ArlistaCombo = combo(this, "ArlistaCombo");
    // Created ahead of the table because its row there has no label name of its own and falls back
    // to this one. showEvent replaces the caption.
    VamtarifaLabel = StockLabel(this, "VamtarifaLabel", QStringLiteral("VTSZ/SZJ:"));
    DeclareTextKind(VamtarifaLabel, TextKind::None); // the company's own caption
    // One entry per grid row, from top to bottom. A null label stands for VamtarifaLabel.
    const struct {
        const char* label;
        const char* caption;
        QWidget* field;
    } rows[] = {{"lblArukod", "Te&rmékkód:", ArukodEdit},
                {"lblCikkszam", "&Cikkszám:", CikkszamEdit},
                {"lblMegnevezes", "&Megnevezés:", MegnevezesEdit},
                {"lblGyariszam", "&Gyáriszám:", GyariszamEdit},
                {"lblMee", "M&ee:", MeeEdit},
                {nullptr, nullptr, VamtarifaEdit},
                {"lblMegjegyzes", "Megjegyzés:", MegjegyzesEdit},
                {"lblOsszetevo", "Összete&vővel:", OsszetevoEdit},
                {"lblAfa", "ÁF&A:", AFACombo},
                {"lblArlista", "Árlista:", ArlistaCombo}};
    int r = 0;
    for (const auto& row : rows) {
        QLabel* l = row.label ? StockLabel(this, row.label, QString::fromUtf8(row.caption)) : VamtarifaLabel;
        // The buddy makes the caption's mnemonic move the focus: Alt+R from "Te&rmékkód:" goes to
        // ArukodEdit.
        l->setBuddy(row.field);
        grid->addWidget(l, r, 0);
        grid->addWidget(row.field, r, 1);
        ++r;
    }
    outer->addLayout(grid);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* groups = new QWidget(PageControl1);
    groups->setObjectName(QStringLiteral("tsCsoportok"));
    DeclareTextKind(groups, TextKind::Caption);
    auto* groupRow = new QHBoxLayout(groups);
    // Object names count from 1 while the arrays count from 0, so CsoportBox[0] is named
    // "CsoportBox1". The box titles stay empty until showEvent reads the company's group names.
    for (int g = 0; g < 3; ++g) {
        CsoportGroup[size_t(g)] = new QGroupBox(groups);
        CsoportGroup[size_t(g)]->setObjectName(QStringLiteral("CsoportGroup%1").arg(g + 1));
        DeclareTextKind(CsoportGroup[size_t(g)], TextKind::None); // the company's group names
        auto* box = new QVBoxLayout(CsoportGroup[size_t(g)]);
        CsoportBox[size_t(g)] =
            checkList(CsoportGroup[size_t(g)], QStringLiteral("CsoportBox%1").arg(g + 1).toLatin1());
        box->addWidget(CsoportBox[size_t(g)]);
        groupRow->addWidget(CsoportGroup[size_t(g)]);
    }
    PageControl1->addTab(groups, QStringLiteral("Cs&oportok"));
    auto* warehouses = new QWidget(PageControl1);
    warehouses->setObjectName(QStringLiteral("tsRaktarak"));
    DeclareTextKind(warehouses, TextKind::Caption);
    auto* warehouseRow = new QVBoxLayout(warehouses);
    RaktarBox = checkList(warehouses, "RaktarBox");
    warehouseRow->addWidget(RaktarBox);
    PageControl1->addTab(warehouses, QStringLiteral("Raktárak"));
    auto* accounts = new QWidget(PageControl1);
    accounts->setObjectName(QStringLiteral("tsFokszam"));
    DeclareTextKind(accounts, TextKind::Caption);
    auto* accountGrid = new QGridLayout(accounts);
    const char* accountLabels[] = {"lblBelfoldiErtekesites", "lblKulfoldiErtekesites", "lblBeszerzes"};
    const char* accountCaptions[] = {"Belföldi értékesítés:", "Külföldi értékesítés:", "Beszerzés:"};
    for (int i = 0; i < 3; ++i) {
        accountGrid->addWidget(StockLabel(accounts, accountLabels[i], QString::fromUtf8(accountCaptions[i])),
                               i, 0);
        for (int j = 0; j < 2; ++j) {
            // A reference to the array slot, so the assignment below fills the member itself. Each
            // row holds a from and a to edit at 2 * i + j: the upper limit of foreign sales, i = 1
            // and j = 1, lands in slot 3 and is named "FokszamEdit4". ShowCriteria and
            // StoreCriteria list the account fields in this same order.
            QLineEdit*& e = FokszamEdits[size_t(2 * i + j)];
            e = edit(accounts, QStringLiteral("FokszamEdit%1").arg(2 * i + j + 1).toLatin1().constData(), 10);
            accountGrid->addWidget(e, i, j + 1);
        }
    }
    PageControl1->addTab(accounts, QStringLiteral("F&őkönyvi számok"));
    outer->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    TeljesBtn = StockButton(this, "TeljesBtn", QStringLiteral("&Teljes lista"));
    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    OKBtn->setDefault(true);
    buttons->addWidget(TeljesBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);
    // The criteria are stored before done, because the caller reads Criteria as soon as Run
    // returns.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        StoreCriteria();
        done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Leaves Criteria as it is; the list window resets it when it gets this result, so the value
    // must differ from mrOk and mrCancel.
    connect(TeljesBtn, &QPushButton::clicked, this, [this] { done(kFullListResult); });
    VamtarifaEdit->setToolTip(QStringLiteral("Írja be a szűrőfeltétel kezdetét"));
}

// Can be called again, since the combos are cleared first. The criteria's warehouse and group
// lists are loaded from the same rows as the check lists, which lets ShowCriteria and
// StoreCriteria carry the ticks between them. Ticks and combo choices are set later by
// ShowCriteria.
void TfrmGyariszamSzures::LoadLookups() {
    DbConnection& db = company();
    AFACombo->clear();
    // The blank first item means no VAT criterion; its data is an empty string, which
    // StoreCriteria takes as none.
    AFACombo->addItem(QString(), QString());
    QSqlQuery vat =
        db.exec(QStringLiteral("SELECT kod, %1 FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam, kod")
                    .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    while (vat.next())
        AFACombo->addItem(vat.value(1).toString(), vat.value(0).toString());
    // Lets the drop-down show its whole list without scrolling.
    AFACombo->setMaxVisibleItems(std::max(1, AFACombo->count()));
    ArlistaCombo->clear();
    // The data is an int here, unlike the string codes of the VAT combo, and 0 means no price
    // list. The type has to match what ShowCriteria passes to findData.
    ArlistaCombo->addItem(QString(), 0);
    QSqlQuery lists = db.exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY nev, kod")
                                  .arg(CurrentLanguageColumn(QStringLiteral("NEV"))));
    while (lists.next())
        ArlistaCombo->addItem(lists.value(1).toString(), lists.value(0).toInt());
    DbQuery warehouses(QStringLiteral("RaktarT"), &db);
    warehouses.setSql(QStringLiteral("SELECT * FROM raktar ORDER BY kod"));
    warehouses.open();
    LoadSingleGroupCheckList(warehouses, Criteria.Warehouses, RaktarBox, false);
    DbQuery groups(QStringLiteral("Arucsop"), &db);
    groups.setSql(QStringLiteral("SELECT * FROM arucsop ORDER BY kod"));
    groups.open();
    LoadGroupCheckLists(groups, Criteria.ProductGroups, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    // Done at loading and not at each show, so the page the user last opened stays in front
    // between runs.
    PageControl1->setCurrentIndex(0);
}

// Runs at each opening of the dialog. The general translation goes first, and the captions that
// come from company settings are written after it, so they have the last word.
void TfrmGyariszamSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // The colon is added here, so the setting holds the bare caption: without a setting the label
    // reads "VTSZ/SZJ:".
    VamtarifaLabel->setText(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("VTSZ/SZJ")) +
                            QLatin1Char(':'));
    VamtarifaEdit->setToolTip(GetComponentFormTextOr(QStringLiteral("msgSzuroFeltetel"), this,
                                                     QStringLiteral("Írja be a szűrőfeltétel kezdetét")));
    const MessageConstant* defaults[] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    // Reads the same keys as the list's columnTitle, "Aru 1.csoport" to "Aru 3.csoport", so the
    // dialog and the column headings name the groups alike.
    for (int g = 0; g < 3; ++g)
        CsoportGroup[size_t(g)]->setTitle(
            ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(g + 1), defaults[g]->text()));
    ShowCriteria();
    AblakParamRoutines().ApplyLayout(kLayoutKey, this);
    ArukodEdit->setFocus();
}

// The reverse of StoreCriteria; a new criterion has to be added to both, or it is lost or shown
// stale.
void TfrmGyariszamSzures::ShowCriteria() {
    const SerialsInStockCriteria& c = Criteria;
    SetStockDate(DatumTolPicker, c.PostingDateFrom);
    SetStockDate(DatumIgPicker, c.PostingDateTo);
    ArukodEdit->setText(c.ProductCodePrefix);
    CikkszamEdit->setText(c.ArticleNumberPrefix);
    MegnevezesEdit->setText(c.NamePrefix);
    GyariszamEdit->setText(c.SerialNumberPrefix);
    MeeEdit->setText(c.UnitPrefix);
    VamtarifaEdit->setText(c.TariffNumberPrefix);
    MegjegyzesEdit->setText(c.RemarkWords);
    m_component = c.ComponentKod;
    OsszetevoEdit->setText(c.ComponentName);
    // findData gives -1 for a code that is not in the combo, for instance a VAT code hidden since;
    // max turns that into 0, the blank item. The price list below works the same way.
    AFACombo->setCurrentIndex(std::max(0, AFACombo->findData(c.VatCode)));
    ArlistaCombo->setCurrentIndex(std::max(0, ArlistaCombo->findData(c.PriceListKod)));
    // Pointers in the slot order of FokszamEdits, from and to for each kind of account, so one
    // loop can fill the edits.
    const QString* accounts[] = {&c.DomesticSalesAccountFrom, &c.DomesticSalesAccountTo,
                                 &c.ForeignSalesAccountFrom,  &c.ForeignSalesAccountTo,
                                 &c.PurchaseAccountFrom,      &c.PurchaseAccountTo};
    for (size_t i = 0; i < FokszamEdits.size(); ++i)
        FokszamEdits[i]->setText(*accounts[i]);
    WriteGroupCheckStates(c.ProductGroups, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    WriteCheckListStates(c.Warehouses, RaktarBox);
}

// Called by OK alone. Account numbers are trimmed, while the other texts are stored as typed.
void TfrmGyariszamSzures::StoreCriteria() {
    SerialsInStockCriteria& c = Criteria;
    c.PostingDateFrom = StockDateOf(DatumTolPicker);
    c.PostingDateTo = StockDateOf(DatumIgPicker);
    c.ProductCodePrefix = ArukodEdit->text();
    c.ArticleNumberPrefix = CikkszamEdit->text();
    c.NamePrefix = MegnevezesEdit->text();
    c.SerialNumberPrefix = GyariszamEdit->text();
    c.UnitPrefix = MeeEdit->text();
    c.TariffNumberPrefix = VamtarifaEdit->text();
    c.RemarkWords = MegjegyzesEdit->text();
    // An empty edit counts as no component whatever m_component holds, so a product whose name
    // came back empty is not stored as a criterion either.
    c.ComponentKod = OsszetevoEdit->text().isEmpty() ? 0 : m_component;
    c.ComponentName = c.ComponentKod == 0 ? QString() : OsszetevoEdit->text();
    c.VatCode = AFACombo->currentData().toString();
    // The name is kept just when there is a code, so the two never disagree. The price list
    // follows the same rule with 0 as its empty code.
    c.VatName = c.VatCode.isEmpty() ? QString() : AFACombo->currentText();
    c.PriceListKod = ArlistaCombo->currentData().toInt();
    c.PriceListName = c.PriceListKod == 0 ? QString() : ArlistaCombo->currentText();
    QString* accounts[] = {&c.DomesticSalesAccountFrom, &c.DomesticSalesAccountTo, &c.ForeignSalesAccountFrom,
                           &c.ForeignSalesAccountTo,    &c.PurchaseAccountFrom,    &c.PurchaseAccountTo};
    for (size_t i = 0; i < FokszamEdits.size(); ++i)
        *accounts[i] = FokszamEdits[i]->text().trimmed();
    ReadGroupCheckStates(c.ProductGroups, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    ReadCheckListStates(c.Warehouses, RaktarBox);
}

// Borrows the browser form and the product dataset shared through TCegesDM, so the steps depend on
// their order: the SQL is set before the dataset is reopened, the dataset is attached before the
// browser runs, and RestoreBrowseSql comes last to undo the borrowing.
void TfrmGyariszamSzures::OsszetevoButtonClick() {
    TCegesDM& dm = TCegesDM::Instance();
    TTallozForm& browser = TallozForm();
    dm.SetProductBrowseSql(true);
    SqlDataSet& browse = dm.TallozAru;
    browser.BrowseKey = QStringLiteral("ÁruTallóz");
    browse.close();
    browse.open();
    browser.wwDataSource1->setDataSet(&browse);
    // With no products the browser is not opened at all, and a result of 0 leaves the component
    // unchanged. The code has to be read before the dataset is closed below.
    if (!browse.isEmpty() && browser.Run() != 0)
        ChooseComponent(browse.fieldValue(QStringLiteral("kod")).toInt());
    browse.close();
    browser.RestoreBrowseSql();
}

// Sets the code and the displayed name together. Criteria is not touched until OK, so Cancel drops
// the choice.
void TfrmGyariszamSzures::ChooseComponent(int product) {
    m_component = product;
    OsszetevoEdit->setText(DataModule()
                               .CompanyConnection()
                               .scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ?"), {product})
                               .toString());
}

// Clears code and name together on Backspace and returns true, so the key goes no further. Other
// keys and other watched objects take the normal path.
bool TfrmGyariszamSzures::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OsszetevoEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        m_component = 0;
        OsszetevoEdit->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The call blocks until a button or closing the dialog ends it. The layout is saved whatever the
// result, so a resized dialog keeps its size after Cancel too, under the key that showEvent
// applies.
int TfrmGyariszamSzures::Run() {
    const int result = modalRunner().runModal(*this);
    AblakParamRoutines().PutLayout(kLayoutKey, this);
    return result;
}

} // namespace cv
