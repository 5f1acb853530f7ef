// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TMegrendelesSzuresForm.h"

#include "products/ProductCommon.h"
#include "stock/StockWindowHelpers.h"

#include "common/NumberEntry.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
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
#include <QPushButton>

namespace cv {

namespace {

// Shows a modal dialog that edits the filter criteria of an order list and adapts its fields to
// the list's mode. The constructor builds the fields; showEvent then fills the combos and copies
// Criteria into the fields through LoadCriteria, so Mode and Criteria have to be set before Run.
// OK copies the fields back with SaveCriteria before closing, while Cancel and the full list
// button leave Criteria as it was. Partner and product picks are remembered beside the visible
// texts, and SaveCriteria compares the two to decide whether a pick still holds.
const QString kLayoutKey = QStringLiteral("MegrendelesSzűrés");

// Builds one framed from-to date pair and hands the two editors back through the reference
// parameters, so the caller's members are set by the call itself. The suffix labels are named
// after the group, not the editor: "HataridoGroup" gives "HataridoGroupTol", which keeps them
// distinct from the editor "HataridoTol".
QGroupBox* dateGroup(QWidget* parent, const char* name, const QString& caption, QDateEdit*& from,
                     QDateEdit*& to, const char* fromName, const char* toName) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(box, TextKind::Caption);
    auto* l = new QHBoxLayout(box);
    from = StockDateEdit(box, fromName);
    to = StockDateEdit(box, toName);
    l->addWidget(from);
    l->addWidget(StockLabel(box, (QByteArray(name) + "Tol").constData(), QStringLiteral("-tól")));
    l->addWidget(to);
    l->addWidget(StockLabel(box, (QByteArray(name) + "Ig").constData(), QStringLiteral("-ig")));
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TMegrendelesSzuresForm::TMegrendelesSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MegrendelesSzuresForm"));
    setWindowTitle(QStringLiteral("Megrendelések szűrése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    // Running row of the four-column grid. It is advanced in the call that places the last widget
    // of a row, so a row inserted between two others needs no renumbering.
    int r = 0;
    layout->addWidget(dateGroup(this, "KiallitasGroup", QStringLiteral("&Kiállítás kelte"), KiallitasTol,
                                KiallitasIg, "KiallitasTol", "KiallitasIg"),
                      r++, 0, 1, 4);
    // The one date group kept in a member, because showEvent shows or hides it by mode.
    BeerkezesGroup = dateGroup(this, "BeerkezesGroup", QStringLiteral("Megrendelés &beérkezés kelte"),
                               BeerkezesTol, BeerkezesIg, "BeerkezesTol", "BeerkezesIg");
    layout->addWidget(BeerkezesGroup, r++, 0, 1, 4);
    layout->addWidget(dateGroup(this, "HataridoGroup", QStringLiteral("Szállítási &határidő"), HataridoTol,
                                HataridoIg, "HataridoTol", "HataridoIg"),
                      r++, 0, 1, 4);
    IktatoTol = edit(this, "IktatoTol", 9);
    IktatoIg = edit(this, "IktatoIg", 9);
    // Nine digits at most and an upper bound of 999999999 keep every accepted value within a
    // 32-bit int. Each validator is owned by its editor and goes with it.
    for (QLineEdit* e : {IktatoTol, IktatoIg})
        e->setValidator(new QIntValidator(0, 999999999, e));
    QLabel* codes = StockLabel(this, "LabelIktato", QStringLiteral("&Iktatószám"));
    codes->setBuddy(IktatoTol);
    layout->addWidget(codes, r, 0);
    layout->addWidget(IktatoTol, r, 1);
    layout->addWidget(StockLabel(this, "LabelIktatoIg", QStringLiteral("-")), r, 2);
    layout->addWidget(IktatoIg, r++, 3);
    AzonositoEdit = edit(this, "AzonositoEdit", 20);
    UgyfelEdit = StockButtonEdit(this, "UgyfelEdit", [this] { UgyfelButtonClick(); });
    UgyfelEdit->setMaxLength(60);
    TermekkodEdit = StockButtonEdit(this, "TermekkodEdit", [this] { TermekButtonClick(false); });
    TermekkodEdit->setMaxLength(30);
    TermeknevEdit = StockButtonEdit(this, "TermeknevEdit", [this] { TermekButtonClick(true); });
    TermeknevEdit->setMaxLength(60);
    MegjegyzesEdit = edit(this, "MegjegyzesEdit", 100);
    // The order of the table is the order of the rows on the form. It copies the editor pointers,
    // so it has to stay below the lines that create the editors. Captions are read as UTF-8
    // because some hold accented letters.
    const struct {
        const char* name;
        const char* caption;
        QLineEdit* edit;
    } edits[] = {{"LabelAzonosito", "&Azonosító", AzonositoEdit},
                 {"LabelUgyfel", "&Partner neve", UgyfelEdit},
                 {"LabelTermekkod", "&Termékkód", TermekkodEdit},
                 {"LabelTermeknev", "Termék&név", TermeknevEdit},
                 {"LabelMegjegyzes", "&Megjegyzés szavai", MegjegyzesEdit}};
    for (const auto& e : edits) {
        QLabel* label = StockLabel(this, e.name, QString::fromUtf8(e.caption));
        label->setBuddy(e.edit);
        layout->addWidget(label, r, 0);
        layout->addWidget(e.edit, r++, 1, 1, 3);
    }
    auto* states = new QGroupBox(QStringLiteral("Á&llapot"), this);
    states->setObjectName(QStringLiteral("AllapotGroup"));
    DeclareTextKind(states, TextKind::Caption);
    auto* sl = new QGridLayout(states);
    EloCb = StockCheckBox(states, "EloCb", QStringLiteral("Élő"));
    RontottCb = StockCheckBox(states, "RontottCb", QStringLiteral("Rontott"));
    NyitottCb = StockCheckBox(states, "NyitottCb", QStringLiteral("Nyitott"));
    LezartCb = StockCheckBox(states, "LezartCb", QStringLiteral("Lezárt"));
    AktivCb = StockCheckBox(states, "AktivCb", QStringLiteral("Aktív"));
    InaktivCb = StockCheckBox(states, "InaktivCb", QStringLiteral("Inaktív"));
    sl->addWidget(EloCb, 0, 0);
    sl->addWidget(RontottCb, 0, 1);
    sl->addWidget(NyitottCb, 1, 0);
    sl->addWidget(LezartCb, 1, 1);
    sl->addWidget(AktivCb, 2, 0);
    sl->addWidget(InaktivCb, 2, 1);
    layout->addWidget(states, r++, 0, 1, 4);
    // The three combos are created empty; showEvent fills them before LoadCriteria looks up the
    // stored values.
    MegrendelesCombo = new QComboBox(this);
    MegrendelesCombo->setObjectName(QStringLiteral("MegrendelesCombo"));
    DeclareTextKind(MegrendelesCombo, TextKind::None);
    ReszlegszamCombo = new QComboBox(this);
    ReszlegszamCombo->setObjectName(QStringLiteral("ReszlegszamCombo"));
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    layout->addWidget(StockLabel(this, "LabelMegrendeles", QStringLiteral("Szállítói megrendelés")), r, 0);
    layout->addWidget(MegrendelesCombo, r++, 1, 1, 3);
    QLabel* department = StockLabel(this, "LabelReszlegszam", QStringLiteral("R&észlegszám"));
    department->setBuddy(ReszlegszamCombo);
    layout->addWidget(department, r, 0);
    layout->addWidget(ReszlegszamCombo, r++, 1, 1, 3);
    QLabel* job = StockLabel(this, "LabelMunkaszam", QStringLiteral("M&unkaszám"));
    job->setBuddy(MunkaszamCombo);
    layout->addWidget(job, r, 0);
    layout->addWidget(MunkaszamCombo, r++, 1, 1, 3);
    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    TeljesListaBtn = StockButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, r, 0, 1, 4);
    // The criteria are written before done ends the modal run, so the caller finds them complete
    // when Run returns 1.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveCriteria();
        done(1);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Closes with a result of its own and without SaveCriteria, so whatever was typed is dropped
    // and the caller learns of the request from the result of Run alone.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { done(kFullListResult); });
}

int TMegrendelesSzuresForm::Run() {
    const int result = modalRunner().runModal(*this);
    // Stored after every run, whatever the result, so a cancelled dialog keeps its layout too.
    // showEvent reads it back under the same key, which both modes share.
    AblakParamRoutines().PutLayout(kLayoutKey, this);
    return result;
}

// Brings the dialog up to date at each show. The order matters at the end: LoadCriteria selects
// combo entries by their data, so the combos must have been filled by then.
void TMegrendelesSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    AblakParamRoutines().ApplyLayout(kLayoutKey, this);
    const bool confirmations = Mode == OrderListMode::Confirmations;
    // Hiding or disabling a field doesn't take it out of the criteria: LoadCriteria still fills it
    // and SaveCriteria still reads it, so a value set for the other mode passes through unchanged.
    BeerkezesGroup->setVisible(confirmations);
    AktivCb->setVisible(!confirmations);
    InaktivCb->setVisible(!confirmations);
    MegrendelesCombo->setEnabled(confirmations);
    // Without clearing, a second show would add the three entries again.
    MegrendelesCombo->clear();
    // The stored value is the entry's data, not its position: 3 stands at index 0, 0 at index 1
    // and 1 at index 2. The "mindegy" entry has to stay first, because LoadCriteria falls back to
    // index 0.
    MegrendelesCombo->addItem(OrderListText("msgMindegy", QStringLiteral("mindegy")), 3);
    MegrendelesCombo->addItem(OrderListText("msgVisszaighezNincsMegrend",
                                            QStringLiteral("a visszaigazoláshoz nem készült megrendelés")),
                              0);
    MegrendelesCombo->addItem(
        OrderListText("msgVisszaighezMegrend", QStringLiteral("a visszaigazoláshoz készült megrendelés")), 1);
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, false);
    LoadCriteria();
    KiallitasTol->setFocus();
}

void TMegrendelesSzuresForm::LoadCriteria() {
    const TMegrendelesSzuroadatok& c = Criteria;
    SetStockDate(KiallitasTol, c.IssueDateFrom);
    SetStockDate(KiallitasIg, c.IssueDateTo);
    SetStockDate(BeerkezesTol, c.ReceivedDateFrom);
    SetStockDate(BeerkezesIg, c.ReceivedDateTo);
    SetStockDate(HataridoTol, c.DeadlineFrom);
    SetStockDate(HataridoIg, c.DeadlineTo);
    // Zero means no limit and is shown as an empty field, so a typed 0 comes back empty at the
    // next show.
    IktatoTol->setText(c.CodeFrom ? QString::number(c.CodeFrom) : QString());
    IktatoIg->setText(c.CodeTo ? QString::number(c.CodeTo) : QString());
    AzonositoEdit->setText(c.IdentifierText);
    UgyfelEdit->setText(c.CustomerNameText);
    TermekkodEdit->setText(c.ProductCodeText);
    TermeknevEdit->setText(c.ProductNameText);
    // The remembered pick is reloaded together with the texts, so that an untouched field still
    // matches in SaveCriteria and the pick survives another OK. It also discards a pick made in a
    // run that was then cancelled.
    m_customerCode = c.CustomerCode;
    m_customerChosen = c.CustomerChosen;
    m_customerText = c.CustomerNameText;
    m_productNumber = c.ProductNumber;
    m_productChosen = c.ProductChosen;
    m_productCode = c.ProductCodeText;
    m_productName = c.ProductNameText;
    MegjegyzesEdit->setText(c.RemarkWords);
    EloCb->setChecked(c.IncludeLive);
    RontottCb->setChecked(c.IncludeVoided);
    NyitottCb->setChecked(c.IncludeOpen);
    LezartCb->setChecked(c.IncludeClosed);
    AktivCb->setChecked(c.IncludeActive);
    InaktivCb->setChecked(c.IncludeInactive);
    // findData gives -1 for a value that has no entry, and qMax turns that into the first entry. A
    // stored 1 selects index 2, while a stored 2 finds nothing and selects index 0, which the next
    // OK saves as 3. The department and job combos below fall back the same way.
    MegrendelesCombo->setCurrentIndex(qMax(0, MegrendelesCombo->findData(int(c.SupplierOrderLink))));
    ReszlegszamCombo->setCurrentIndex(qMax(0, ReszlegszamCombo->findData(c.DepartmentCode)));
    MunkaszamCombo->setCurrentIndex(qMax(0, MunkaszamCombo->findData(c.JobCode)));
}

void TMegrendelesSzuresForm::UgyfelButtonClick() {
    SqlDataSet& customers = TCegesDM::Instance().TallozTUgyfel;
    if (products::BrowseFor(customers, QStringLiteral("ÜgyfélTTallóz"), 1)) {
        // The fields are read before the dataset is closed below. The trimmed name is kept as well
        // as shown, since SaveCriteria later compares it with the trimmed text of the field.
        m_customerText = customers.fieldValue(QStringLiteral("NEV")).toString().trimmed();
        m_customerCode = customers.fieldValue(QStringLiteral("KOD")).toInt();
        m_customerChosen = true;
        UgyfelEdit->setText(m_customerText);
    }
    // Closing the dataset and restoring the browse SQL happen whether or not something was picked,
    // so the shared browser is left the same way on both paths.
    customers.close();
    TallozForm().RestoreBrowseSql();
    UgyfelEdit->setFocus();
}

// Serves both product fields, and either way a pick fills both texts. Picked by code, the product
// counts as chosen and its number is kept; picked by name, the number is 0 and the flag false, so
// the criteria carry just the two texts.
void TMegrendelesSzuresForm::TermekButtonClick(bool byName) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    // The product dataset belongs to the shared data module, so its browse SQL is set before each
    // browse.
    dm.SetProductServiceBrowseSql(true);
    if (products::BrowseFor(browse, QStringLiteral("ÁruTallózSzolg"), byName ? 1 : 2)) {
        m_productCode = browse.fieldValue(QStringLiteral("arukod")).toString().trimmed();
        m_productName = browse.fieldValue(QStringLiteral("megnevezes")).toString().trimmed();
        m_productNumber = byName ? 0 : browse.fieldValue(QStringLiteral("kod")).toInt();
        m_productChosen = !byName;
        TermekkodEdit->setText(m_productCode);
        TermeknevEdit->setText(m_productName);
    }
    browse.close();
    TallozForm().RestoreBrowseSql();
    (byName ? TermeknevEdit : TermekkodEdit)->setFocus();
}

void TMegrendelesSzuresForm::SaveCriteria() {
    TMegrendelesSzuroadatok& c = Criteria;
    c.IssueDateFrom = StockDateOf(KiallitasTol);
    c.IssueDateTo = StockDateOf(KiallitasIg);
    c.ReceivedDateFrom = StockDateOf(BeerkezesTol);
    c.ReceivedDateTo = StockDateOf(BeerkezesIg);
    c.DeadlineFrom = StockDateOf(HataridoTol);
    c.DeadlineTo = StockDateOf(HataridoIg);
    c.CodeFrom = TypedWholeNumber(IktatoTol->text(), 0);
    c.CodeTo = TypedWholeNumber(IktatoIg->text(), 0);
    c.IdentifierText = AzonositoEdit->text().trimmed();
    // A typed name replaces a partner or product picked earlier.
    c.CustomerCode = m_customerCode;
    // The pick holds only while the field still shows the picked name. With "Alfa" picked as code
    // 12, changing the text to "Alfa B" clears this flag and saves the new text; CustomerCode
    // stays 12, so it has a meaning only together with the flag.
    c.CustomerChosen = m_customerChosen && m_customerText == UgyfelEdit->text().trimmed();
    c.CustomerNameText = UgyfelEdit->text().trimmed();
    // Both texts must be unchanged. If product 57 was picked by code as "A-10" / "Screw" and the
    // name is edited to "Screws", the flag becomes false, the number 0, and the texts are saved as
    // "A-10" and "Screws".
    const bool sameProduct =
        m_productCode == TermekkodEdit->text().trimmed() && m_productName == TermeknevEdit->text().trimmed();
    c.ProductChosen = m_productChosen && sameProduct;
    c.ProductNumber = sameProduct ? m_productNumber : 0;
    c.ProductCodeText = TermekkodEdit->text().trimmed();
    c.ProductNameText = TermeknevEdit->text().trimmed();
    c.RemarkWords = MegjegyzesEdit->text().trimmed();
    c.IncludeLive = EloCb->isChecked();
    c.IncludeVoided = RontottCb->isChecked();
    c.IncludeOpen = NyitottCb->isChecked();
    c.IncludeClosed = LezartCb->isChecked();
    c.IncludeActive = AktivCb->isChecked();
    c.IncludeInactive = InaktivCb->isChecked();
    c.SupplierOrderLink = quint8(MegrendelesCombo->currentData().toInt());
    c.DepartmentCode = ReszlegszamCombo->currentData().toInt();
    // The name is kept only beside a non-zero code; with code 0 it is emptied, so the caption of a
    // zero entry never passes for a department name. The job number below follows the same rule.
    c.DepartmentName = c.DepartmentCode ? ReszlegszamCombo->currentText() : QString();
    c.JobCode = MunkaszamCombo->currentData().toInt();
    c.JobName = c.JobCode ? MunkaszamCombo->currentText() : QString();
}

} // namespace cv
