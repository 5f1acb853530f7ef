// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/summary/TTermekenkentiOsszesitoSzuresForm.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "reports/ReportMessages.h"
#include "reports/common/ReportWindowParts.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Asks for the criteria of the per-product summary and keeps them in Szuro between showings. Run
// shows the window; showEvent copies Szuro into the controls, and OK copies them back after
// checking the dates and the long run, so leaving by another way doesn't touch what was typed
// before. Beside the texts, m_exact remembers whether the product was picked by its code:
// pickProduct sets it, typing clears it through eventFilter, and it travels in Szuro as
// PontosValasztas. LoadGroups has to fill the check lists before they can offer a choice.
const QString kWarningValue = QStringLiteral("TermekenkentiOsszesitoFigyelmeztetes");

// A key that may change the text of a product box: a printable character but the space, the cursor
// keys, Insert and Delete (Backspace does not count).
bool ChangesProductText(const QKeyEvent* key) {
    // The cursor keys, Insert and Delete carry no text, so they must be named here; the test in
    // the default branch would miss them.
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Backspace:
    // Space is printable and would pass the default test, so it needs its own exclusion.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
        return false;
    default:
        // "a" counts, F5 has no text and doesn't. Alt alone with a letter is a shortcut to a
        // control and is left out, while AltGr characters, which arrive as Ctrl+Alt on some
        // platforms, still count because the comparison is with Alt by itself.
        return !key->text().isEmpty() && key->text().at(0).isPrint() && key->modifiers() != Qt::AltModifier;
    }
}

} // namespace

// Builds the controls and connects them; the criteria are put into them later, at each show.
TTermekenkentiOsszesitoSzuresForm::TTermekenkentiOsszesitoSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TermekenkentiOsszesitoSzuresForm"));
    DeclareTextKind(this, TextKind::Caption);
    setWindowTitle(QStringLiteral("Termékenkénti összesítő lekérdezés - szűrés"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    QGroupBox* dates = ReportDatePair(this, "DatumGroup", QStringLiteral("&Időszak"), "DatumtolPicker",
                                      "DatumigPicker", DatumtolPicker, DatumigPicker, IdoszakGomb);
    top->addWidget(dates, 0, 0, 1, 2);
    QGroupBox* codeGroup = ReportGroup(this, "TermekKodGroup", QStringLiteral("Termékk&ód"));
    TermekKodCombo = StockButtonEdit(codeGroup, "TermekKodCombo", [this] { pickProduct(false); });
    TermekKodCombo->setMaxLength(14);
    (new QVBoxLayout(codeGroup))->addWidget(TermekKodCombo);
    QGroupBox* nameGroup = ReportGroup(this, "TermekNevGroup", QStringLiteral("T&ermék"));
    TermekNevCombo = StockButtonEdit(nameGroup, "TermekNevCombo", [this] { pickProduct(true); });
    TermekNevCombo->setMaxLength(140);
    (new QVBoxLayout(nameGroup))->addWidget(TermekNevCombo);
    top->addWidget(codeGroup, 1, 0);
    top->addWidget(nameGroup, 1, 1);
    layout->addLayout(top);
    // Lets eventFilter see the keys of the two product boxes before the boxes do.
    TermekKodCombo->installEventFilter(this);
    TermekNevCombo->installEventFilter(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* groups = new QHBoxLayout(ReportPage(PageControl1, "TabCsoport", QStringLiteral("Termék &csoport")));
    Acsop1Box = ReportCheckList(this, "Acsop1Box");
    Acsop2Box = ReportCheckList(this, "Acsop2Box");
    Acsop3Box = ReportCheckList(this, "Acsop3Box");
    for (QListWidget* box : {Acsop1Box, Acsop2Box, Acsop3Box})
        groups->addWidget(box);
    RaktarakBox = ReportCheckList(this, "RaktarakBox");
    (new QHBoxLayout(ReportPage(PageControl1, "TabRaktarak", QStringLiteral("&Raktárak"))))
        ->addWidget(RaktarakBox);
    FokszamokBox = ReportCheckList(this, "FokszamokBox");
    (new QHBoxLayout(ReportPage(PageControl1, "TabFokszamok", QStringLiteral("Főkönyvi s&zámok"))))
        ->addWidget(FokszamokBox);
    layout->addWidget(PageControl1);
    layout->addLayout(ReportFilterButtonRow(this, OKBtn, CancelBtn, TeljesListaBtn));
    Periods = new ReportPeriodList(this, OKBtn, CancelBtn);

    connect(IdoszakGomb, &QToolButton::clicked, this,
            [this] { Periods->Open(1, DatumtolPicker, DatumigPicker, IdoszakGomb, TermekKodCombo); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Enter can trigger OK while a date box still has the focus; moving the focus first makes
        // that box finish its edit before the dates are read.
        OKBtn->setFocus();
        if (!ReportDatesInOrder(DatumtolPicker, DatumigPicker))
            return;
        // The question belongs to runs with a start date; with that box empty it is skipped. A
        // refusal keeps the window open with the entries in place.
        if (ListDateOf(DatumtolPicker).isValid() && !ConfirmLongRun())
            return;
        // Reached after both checks have passed, so Szuro doesn't take over a period in the wrong
        // order or a run the user declined.
        ReadControls();
        done(1);
    });
    resize(560, 460);
}

// Fills the lists in Szuro and their boxes from the company's database, then clears the criteria,
// so a reload also discards an earlier choice.
void TTermekenkentiOsszesitoSzuresForm::LoadGroups() {
    DbConnection& db = DataModule().CompanyConnection();
    QListWidget* boxes[3] = {Acsop1Box, Acsop2Box, Acsop3Box};
    LoadReportGroups(db, QStringLiteral("arucsop"), Szuro.AruCsoportok, boxes);
    LoadReportChoices(db,
                      QStringLiteral("SELECT kod, %1 FROM raktar ORDER BY aktiv, kod")
                          .arg(ReportNameColumn(QStringLiteral("megnevezes"))),
                      Szuro.Raktarak, RaktarakBox);
    // An item's code is the ledger number as a whole number.
    LoadReportChoices(
        db,
        QStringLiteral("SELECT CASE WHEN fokszam ~ '^[0-9]{1,9}$' THEN CAST(fokszam AS integer) ELSE "
                       "0 END, fokszam || ', ' || coalesce(megnevezes1, '') FROM szamlatukor ORDER "
                       "BY fokszam"),
        Szuro.Fokszamok, FokszamokBox);
    ResetFilter();
}

// Changes the stored criteria, not the controls; those follow at the next show through
// WriteControls. The flag goes together with Szuro, or an old pick would outlive the code it
// belonged to.
void TTermekenkentiOsszesitoSzuresForm::ResetFilter() {
    Szuro.Reset();
    m_exact = false;
}

// The counterpart of ReadControls; a criterion added to one must be added to the other. Setting a
// text from code sends no key press, so eventFilter doesn't interfere with the flag restored here.
void TTermekenkentiOsszesitoSzuresForm::WriteControls() {
    SetListDate(DatumtolPicker, Szuro.DatumTol);
    SetListDate(DatumigPicker, Szuro.DatumIg);
    TermekKodCombo->setText(Szuro.TermekKod);
    TermekNevCombo->setText(Szuro.TermekNev);
    m_exact = Szuro.PontosValasztas;
    WriteGroupCheckStates(Szuro.AruCsoportok, Acsop1Box, Acsop2Box, Acsop3Box);
    WriteCheckListStates(Szuro.Raktarak, RaktarakBox);
    WriteCheckListStates(Szuro.Fokszamok, FokszamokBox);
}

void TTermekenkentiOsszesitoSzuresForm::ReadControls() {
    Szuro.DatumTol = ListDateOf(DatumtolPicker);
    Szuro.DatumIg = ListDateOf(DatumigPicker);
    Szuro.TermekKod = TermekKodCombo->text();
    Szuro.TermekNev = TermekNevCombo->text();
    // The flag alone isn't enough: after a pick the code can be removed with Backspace, which
    // leaves m_exact set. A blank code then gives false, so an exact match on nothing is not asked
    // for.
    Szuro.PontosValasztas = m_exact && !Szuro.TermekKod.trimmed().isEmpty();
    ReadGroupCheckStates(Szuro.AruCsoportok, Acsop1Box, Acsop2Box, Acsop3Box);
    ReadCheckListStates(Szuro.Raktarak, RaktarakBox);
    ReadCheckListStates(Szuro.Fokszamok, FokszamokBox);
}

// Returns true at once if the stored setting switches the question off; with no stored value the
// default "0" applies and the user is asked.
bool TTermekenkentiOsszesitoSzuresForm::ConfirmLongRun() {
    if (FlagTextToBool(
            ReadRegistryString(QStringLiteral("Beállítások\\"), kWarningValue, QStringLiteral("0"))))
        return true;
    TUzenetForm question(this);
    const int answer = question.Execute(Msg::MSG_TERMEKOSSZESITO_HOSSZU_FUTAS, Msg::MSG_FIGYELEM.text(),
                                        Msg::rsUzenetNeJelenjenMegKerdes.text(), QString(), 4, true,
                                        int(DialogKind::Confirmation), false);
    // The tick is kept whatever the answer.
    if (question.cbNoshow->isChecked())
        WriteRegistryString(QStringLiteral("Beállítások\\"), kWarningValue, QStringLiteral("1"));
    // Closing the question without choosing Yes counts as a refusal.
    return answer == mrYes;
}

// Reduces the dialog's result to the three values callers expect. Escape, for example, ends a
// QDialog with 0, which becomes 2 here.
int TTermekenkentiOsszesitoSzuresForm::Run() {
    const int result = modalRunner().runModal(*this);
    // The full list is the same as empty criteria, so they are cleared before the caller runs its
    // query.
    if (result == 5)
        ResetFilter();
    return result == 1 || result == 5 ? result : 2;
}

// Brings texts and controls up to date for the showing that begins: whatever was left in the
// controls by a cancelled run is overwritten from Szuro.
void TTermekenkentiOsszesitoSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Periods->Retranslate();
    QListWidget* boxes[3] = {Acsop1Box, Acsop2Box, Acsop3Box};
    // The boxes count from 0, the group captions from 1.
    for (int i = 0; i < 3; ++i)
        boxes[i]->setToolTip(ReportGroupCaption(QStringLiteral("Aru"), i + 1));
    WriteControls();
    PageControl1->setCurrentIndex(0);
    DatumtolPicker->setFocus();
    AblakParamRoutines().ApplyLayout(QStringLiteral("TermekenkentiOsszesitoSzures"), this);
}

// Watches the key presses of the product boxes to keep code, name and m_exact consistent. It
// doesn't swallow the key: the event goes on to the base class, and the box still receives it.
bool TTermekenkentiOsszesitoSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && ChangesProductText(static_cast<QKeyEvent*>(event))) {
        // Typing into the name makes it the criterion again; typing into the code drops the pick.
        if (watched == TermekNevCombo)
            TermekKodCombo->clear();
        if (watched == TermekNevCombo || watched == TermekKodCombo)
            m_exact = false;
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the product choice by name or by code and takes both texts from the result. If nothing is
// picked, the boxes and the flag stay as they were.
void TTermekenkentiOsszesitoSzuresForm::pickProduct(bool byName) {
    ReportPick picked;
    if (!PickReportProduct(byName, QStringLiteral("lapok_termossz_lista.htm"), picked))
        return;
    // Replaces the texts without a key press, so eventFilter doesn't clear the code again while
    // the name is filled in.
    TermekKodCombo->setText(picked.code);
    TermekNevCombo->setText(picked.name);
    // Picked by its code, the product is filtered by its code alone.
    m_exact = !byName && !picked.code.trimmed().isEmpty();
}

} // namespace cv
