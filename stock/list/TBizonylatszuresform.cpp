// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/list/TBizonylatszuresform.h"

#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>

namespace cv {

// Builds a dialog that edits the criteria of a stock document list and keeps them in Criteria for
// whoever ran it. Run() shows it modally; on each show the widgets are filled from Criteria, and
// the OK button copies them back before the dialog ends. The full-list button skips that copy and
// only sets LastFullList, which OK clears again. The warehouse takes a second path: a pick in the
// browser writes its code and a picked flag straight into Criteria, and a key typed in the field
// drops the flag.
TBizonylatszuresform::TBizonylatszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Bizonylatszuresform"));
    setWindowTitle(QStringLiteral("Raktárbizonylatok lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    DatumTolPicker = StockDateEdit(this, "DatumTolPicker");
    DatumigPicker = StockDateEdit(this, "DatumigPicker");
    IdoszakGomb = new QToolButton(this);
    IdoszakGomb->setObjectName(QStringLiteral("IdoszakGomb"));
    IdoszakGomb->setToolTip(QStringLiteral("Időszak"));
    PeriodMenu(IdoszakGomb, [this](int kind) { ChoosePeriod(kind); });
    auto* dates = new QGroupBox(QStringLiteral("Könyvelés k&elte"), this);
    dates->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(dates, TextKind::Caption);
    auto* dl = new QHBoxLayout(dates);
    dl->addWidget(DatumTolPicker);
    dl->addWidget(StockLabel(dates, "Label1", QStringLiteral("-tól")));
    dl->addWidget(DatumigPicker);
    dl->addWidget(StockLabel(dates, "Label2", QStringLiteral("-ig")));
    dl->addWidget(IdoszakGomb);
    auto* kinds = new QGroupBox(QStringLiteral("M&ozgásnem"), this);
    kinds->setObjectName(QStringLiteral("GroupBox2"));
    DeclareTextKind(kinds, TextKind::Caption);
    auto* kl = new QHBoxLayout(kinds);
    CBBevet = StockCheckBox(kinds, "CBBevet", QStringLiteral("&Bevét"));
    CBKiad = StockCheckBox(kinds, "CBKiad", QStringLiteral("Ki&vét"));
    CBAtad = StockCheckBox(kinds, "CBAtad", QStringLiteral("Át&adás"));
    kl->addWidget(CBBevet);
    kl->addWidget(CBKiad);
    kl->addWidget(CBAtad);
    auto* types = new QGroupBox(QStringLiteral("&Típus"), this);
    types->setObjectName(QStringLiteral("GroupBox3"));
    DeclareTextKind(types, TextKind::Caption);
    auto* tl = new QHBoxLayout(types);
    NormalCb = StockCheckBox(types, "NormalCb", QStringLiteral("Normál bizonylatok"));
    RontottCb = StockCheckBox(types, "RontottCb", QStringLiteral("Rontott bizonylatok"));
    tl->addWidget(NormalCb);
    tl->addWidget(RontottCb);
    KeepOneTicked({CBBevet, CBKiad, CBAtad});
    KeepOneTicked({NormalCb, RontottCb});
    EditMegjegyzes = new QLineEdit(this);
    EditMegjegyzes->setObjectName(QStringLiteral("EditMegjegyzes"));
    EditMegjegyzes->setMaxLength(50);
    Raktarcombo = StockButtonEdit(this, "Raktarcombo", [this] { RaktarcomboButtonClick(); });
    // Routes the field's key presses through eventFilter() first; without it Alt+Down would not
    // open the browser and typing would not clear FRaktarValasztva.
    Raktarcombo->installEventFilter(this);
    ReszlegszamCombo = new QComboBox(this);
    ReszlegszamCombo->setObjectName(QStringLiteral("ReszlegszamCombo"));
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    TeljesListaBtn = StockButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    // A label is placed at r and its field at r++, so both share a row: the three groups take rows
    // 0 to 2, the remark row 3, the job row 6 and the buttons row 7.
    int r = 0;
    layout->addWidget(dates, r++, 0, 1, 2);
    layout->addWidget(kinds, r++, 0, 1, 2);
    layout->addWidget(types, r++, 0, 1, 2);
    QLabel* remark = StockLabel(this, "Label3", QStringLiteral("&Megjegyzés"));
    remark->setBuddy(EditMegjegyzes);
    layout->addWidget(remark, r, 0);
    layout->addWidget(EditMegjegyzes, r++, 1);
    QLabel* warehouse = StockLabel(this, "Label4", QStringLiteral("&Raktár"));
    warehouse->setBuddy(Raktarcombo);
    layout->addWidget(warehouse, r, 0);
    layout->addWidget(Raktarcombo, r++, 1);
    QLabel* department = StockLabel(this, "Label5", QStringLiteral("R&észlegszám"));
    department->setBuddy(ReszlegszamCombo);
    layout->addWidget(department, r, 0);
    layout->addWidget(ReszlegszamCombo, r++, 1);
    QLabel* job = StockLabel(this, "Label6", QStringLiteral("M&unkaszám"));
    job->setBuddy(MunkaszamCombo);
    layout->addWidget(job, r, 0);
    layout->addWidget(MunkaszamCombo, r++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, r, 0, 1, 2);
    // Criteria must be complete before done(), because the caller goes on from Run() as soon as
    // the dialog ends.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveCriteria();
        LastFullList = false;
        done(1);
    });
    // Leaves LastFullList as it was, so it still describes the last list asked for and not this
    // cancelled visit.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // What stands in the widgets is not saved here; the next show loads the stored criteria again.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] {
        LastFullList = true;
        done(kFullListResult);
    });
    InstallHelpPage(this, QStringLiteral("lapok_konyvelesbiznyomtatas.htm"));
}

// Returns 1 for OK, 2 for the cancel button and kFullListResult for the full list. Escape ends a
// QDialog with 0, so a caller can't take every non-zero result as acceptance. The layout is stored
// whatever the result, under the same key that showEvent() reads.
int TBizonylatszuresform::Run() {
    const int result = modalRunner().runModal(*this);
    AblakParamRoutines().PutLayout(QStringLiteral("BizonylatSzűrés"), this);
    return result;
}

void TBizonylatszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    AblakParamRoutines().ApplyLayout(QStringLiteral("BizonylatSzűrés"), this);
    // Must come before LoadCriteria(), which looks up the stored department and job among the
    // combo items.
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, true);
    LoadCriteria();
    DatumTolPicker->setFocus();
}

void TBizonylatszuresform::LoadCriteria() {
    const StockListCriteria& c = Criteria;
    SetStockDate(DatumTolPicker, c.FDatumTol);
    SetStockDate(DatumigPicker, c.FDatumIg);
    CBBevet->setChecked(c.FBevet);
    CBKiad->setChecked(c.FKiadas);
    CBAtad->setChecked(c.FAtadas);
    // FTipus is a bit mask: 1 for normal documents, 2 for voided ones, so 3 ticks both boxes.
    NormalCb->setChecked(c.FTipus & 1);
    RontottCb->setChecked(c.FTipus & 2);
    EditMegjegyzes->setText(c.FMegjegyzes);
    Raktarcombo->setText(c.FRaktar);
    // findData() gives -1 for a value no longer in the list; qMax turns that into 0, the first
    // entry, instead of leaving the combo with no selection.
    ReszlegszamCombo->setCurrentIndex(qMax(0, ReszlegszamCombo->findData(c.FReszlegszam)));
    MunkaszamCombo->setCurrentIndex(qMax(0, MunkaszamCombo->findData(c.FMunkaszam)));
}

// Takes only the warehouse's text from the widgets. FRaktarKod and FRaktarValasztva are left
// alone, since they were already set by the pick or by typing.
void TBizonylatszuresform::SaveCriteria() {
    StockListCriteria& c = Criteria;
    c.FDatumTol = StockDateOf(DatumTolPicker);
    c.FDatumIg = StockDateOf(DatumigPicker);
    c.FBevet = CBBevet->isChecked();
    c.FKiadas = CBKiad->isChecked();
    c.FAtadas = CBAtad->isChecked();
    // The reverse of LoadCriteria(): only the voided box ticked gives 0 | 2 = 2, both boxes give
    // 3.
    c.FTipus = (NormalCb->isChecked() ? 1 : 0) | (RontottCb->isChecked() ? 2 : 0);
    c.FMegjegyzes = EditMegjegyzes->text();
    c.FRaktar = Raktarcombo->text();
    c.FReszlegszam = ReszlegszamCombo->currentData().toString();
    c.FMunkaszam = MunkaszamCombo->currentData().toString();
}

void TBizonylatszuresform::ChoosePeriod(int kind) {
    SetPeriodDateEdits(DatumTolPicker, DatumigPicker, kind);
}

// Reached from the field's button and from Alt+Down. A browse that is given up changes neither the
// text nor the stored code and flag.
void TBizonylatszuresform::RaktarcomboButtonClick() {
    TCegesDM& dm = TCegesDM::Instance();
    // The table belongs to the shared TCegesDM instance and may already be open, so it is closed
    // first to make open() start afresh.
    dm.RaktarT.close();
    dm.RaktarT.open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&dm.RaktarT);
    browser.BrowseKey = QStringLiteral("RaktárTallóz");
    // An accepted browse over an empty table has no current row to read, hence the second test.
    if (browser.Run() != 0 && !dm.RaktarT.isEmpty()) {
        // Setting the text from code sends no key press, so eventFilter() does not undo the flag
        // set below.
        Raktarcombo->setText(dm.RaktarT.fieldValue(QStringLiteral("MEGNEVEZES")).toString());
        Criteria.FRaktarKod = dm.RaktarT.fieldValue(QStringLiteral("KOD")).toInt();
        Criteria.FRaktarValasztva = true;
    }
    // Runs after either outcome, and only once the fields have been read. The browser is shared
    // too, so its own SQL is put back for its next user.
    dm.RaktarT.close();
    browser.RestoreBrowseSql();
}

bool TBizonylatszuresform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Raktarcombo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Alt; Ctrl+Alt+Down falls through as an ordinary key.
        // Returning true keeps the key from the field, and returning here also skips the reset
        // below, so an earlier pick survives a browse that is given up.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            RaktarcomboButtonClick();
            return true;
        }
        // A name typed is a beginning of names again, not the warehouse picked.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            Criteria.FRaktarValasztva = false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
