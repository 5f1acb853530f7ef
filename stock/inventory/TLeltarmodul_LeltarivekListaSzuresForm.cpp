// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"

#include "stock/ProductConditions.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/NumberEntry.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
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
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lets the user set the criteria of the count-sheet list or, with summaries true, of the
// summary-sheet list. Run copies SzuroAdatok into the controls through ShowCriteria and shows the
// dialog; OK copies the controls back through ReadCriteria, the full-list button resets the
// criteria, and cancelling leaves them alone. SzuroAdatok is thus the lasting state, which the
// caller reads once Run has returned. The warehouse and closing-date controls are created in both
// modes and merely hidden for summaries, so the code that fills and reads them needs no null
// checks.
QLineEdit* numberEdit(QWidget* parent, const char* name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    // Length 4, used for years, allows up to 9999; any other length gets the eight-digit limit, so
    // a field of a new length needs its own limit here.
    e->setValidator(new QIntValidator(0, length == 4 ? 9999 : 99999999, e));
    return e;
}

// A group of two dates with its period button; returns the group.
QGroupBox* dateGroup(QWidget* parent, const char* name, const QString& caption, QDateEdit*& from,
                     QDateEdit*& to, const char* fromName, const char* toName, int altKey,
                     QWidget* extra = nullptr) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(box, TextKind::Caption);
    auto* row = new QHBoxLayout(box);
    // Adding the widget to the row makes the box its parent, although the caller created it on the
    // dialog.
    if (extra)
        row->addWidget(extra);
    from = StockDateEdit(box, fromName);
    to = StockDateEdit(box, toName);
    auto* button = new QToolButton(box);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Idoszak"));
    button->setText(QStringLiteral("..."));
    button->setShortcut(QKeySequence(Qt::ALT | Qt::Key(altKey)));
    QDateEdit* f = from;
    QDateEdit* t = to;
    // The callback runs after this function has returned, so it holds copies of the two pointers.
    PeriodMenu(button, [f, t](int kind) { SetPeriodDateEdits(f, t, kind); });
    row->addWidget(from);
    // The temporary QByteArray lives until the end of the whole statement, so the pointer from
    // constData() is valid during the call. For dtpKeltNyito the label is named dtpKeltNyitoLabel.
    row->addWidget(StockLabel(box, (QByteArray(fromName) + "Label").constData(), QStringLiteral("-tól")));
    row->addWidget(to);
    row->addWidget(StockLabel(box, (QByteArray(toName) + "Label").constData(), QStringLiteral("-ig")));
    row->addWidget(button);
    return box;
}

// With a buddy set, the label's & shortcut moves the focus to the control. The label is returned
// so that the call can stand inside addWidget.
QLabel* buddy(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    return label;
}

int numberOf(const QLineEdit* e) {
    return TypedWholeNumber(e->text(), 0);
}

// Zero and below show as an empty field, so a limit that is not set looks blank, while 12 shows as
// "12".
void showNumber(QLineEdit* e, int value) {
    e->setText(value > 0 ? QString::number(value) : QString());
}

} // namespace

TLeltarmodul_LeltarivekListaSzuresForm::TLeltarmodul_LeltarivekListaSzuresForm(QWidget* parent,
                                                                               bool summaries)
    : QDialog(parent)
    , m_summaries(summaries) {
    setObjectName(summaries ? QStringLiteral("Leltarmodul_osszesitoivekListaSzuresForm")
                            : QStringLiteral("Leltarmodul_LeltarivekListaSzuresForm"));
    setWindowTitle(summaries ? QStringLiteral("Összesítő ívek lekérdezése - szűrés")
                             : QStringLiteral("Kitöltő ívek lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dateGroup(this, "gbKelt", QStringLiteral("Kiállítás k&elte"), dtpKeltNyito, dtpKeltZaro,
                                "dtpKeltNyito", "dtpKeltZaro", Qt::Key_1));
    layout->addWidget(dateGroup(this, "gbFordulonap", QStringLiteral("Fordulónap dátum&a"), dtpForduloNyito,
                                dtpForduloZaro, "dtpForduloNyito", "dtpForduloZaro", Qt::Key_2));
    // Created ahead of the group because dateGroup places it in front of the dates. Its third
    // state is stored as 2, the value ReadCriteria also sets for summaries, where the box is
    // hidden.
    chbLezarva = StockCheckBox(this, "chbLezarva", QStringLiteral("Lezár&va"));
    chbLezarva->setTristate(true);
    QGroupBox* closing = dateGroup(this, "gbLezarva", QString(), dtpLezarvaNyito, dtpLezarvaZaro,
                                   "dtpLezarvaNyito", "dtpLezarvaZaro", Qt::Key_3, chbLezarva);
    layout->addWidget(closing);
    closing->setVisible(!summaries);

    auto* numbers = new QGroupBox(QStringLiteral("S&orszám"), this);
    numbers->setObjectName(QStringLiteral("gbSorszam"));
    DeclareTextKind(numbers, TextKind::Caption);
    auto* numberRow = new QHBoxLayout(numbers);
    edSorszamNyito = numberEdit(numbers, "edSorszamNyito", 8);
    edEvszamNyito = numberEdit(numbers, "edEvszamNyito", 4);
    edSorszamZaro = numberEdit(numbers, "edSorszamZaro", 8);
    edEvszamZaro = numberEdit(numbers, "edEvszamZaro", 4);
    numberRow->addWidget(edSorszamNyito);
    numberRow->addWidget(new QLabel(QStringLiteral("/"), numbers));
    numberRow->addWidget(edEvszamNyito);
    numberRow->addWidget(StockLabel(numbers, "lblSorszamTol", QStringLiteral("-tól")));
    numberRow->addWidget(edSorszamZaro);
    numberRow->addWidget(new QLabel(QStringLiteral("/"), numbers));
    numberRow->addWidget(edEvszamZaro);
    numberRow->addWidget(StockLabel(numbers, "lblSorszamIg", QStringLiteral("-ig")));
    layout->addWidget(numbers);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    cbRaktar = new QComboBox(this);
    cbRaktar->setObjectName(QStringLiteral("cbRaktar"));
    edMegjegyzes = new QLineEdit(this);
    edMegjegyzes->setObjectName(QStringLiteral("edMegjegyzes"));
    edMegjegyzes->setMaxLength(300);
    cbReszlegszam = new QComboBox(this);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam = new QComboBox(this);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    QLabel* warehouse = buddy(StockLabel(this, "lblRaktar", QStringLiteral("&Raktár")), cbRaktar);
    grid->addWidget(warehouse, 0, 0);
    grid->addWidget(cbRaktar, 0, 1);
    warehouse->setVisible(!summaries);
    cbRaktar->setVisible(!summaries);
    grid->addWidget(buddy(StockLabel(this, "lblMegjegyzes", QStringLiteral("&Megjegyzés")), edMegjegyzes), 1,
                    0);
    grid->addWidget(edMegjegyzes, 1, 1);
    grid->addWidget(buddy(StockLabel(this, "lblReszlegszam", QStringLiteral("R&észlegszám")), cbReszlegszam),
                    2, 0);
    grid->addWidget(cbReszlegszam, 2, 1);
    grid->addWidget(buddy(StockLabel(this, "lblMunkaszam", QStringLiteral("M&unkaszám")), cbMunkaszam), 3, 0);
    grid->addWidget(cbMunkaszam, 3, 1);
    chbRontott = StockCheckBox(this, "chbRontott", QStringLiteral("Ro&ntott ívek"));
    chbRontott->setTristate(true);
    grid->addWidget(chbRontott, 4, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    btnTeljesLista = StockButton(this, "btnTeljesLista", QStringLiteral("&Teljes lista"));
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    btnOK->setDefault(true);
    buttons->addWidget(btnTeljesLista);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    // The criteria must be stored before done(), because the caller builds its query from them as
    // soon as Run returns.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ReadCriteria();
        done(mrOk);
    });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Resets the criteria without reading the controls, so anything typed is dropped. The separate
    // result code lets the caller tell this from a cancel and run the query.
    connect(btnTeljesLista, &QPushButton::clicked, this, [this] {
        SzuroAdatok.Reset();
        done(kFullListResult);
    });
    connect(chbLezarva, &QCheckBox::stateChanged, this, [this] { UpdateClosedDateControls(); });
}

// The dates can be edited only while the box is fully checked; the unchecked and the third state
// both disable them, but their values stay.
void TLeltarmodul_LeltarivekListaSzuresForm::UpdateClosedDateControls() {
    const bool on = chbLezarva->checkState() == Qt::Checked;
    dtpLezarvaNyito->setEnabled(on);
    dtpLezarvaZaro->setEnabled(on);
}

void TLeltarmodul_LeltarivekListaSzuresForm::ShowCriteria() {
    TranslateComponent(this);
    const TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& c = SzuroAdatok;
    // The dialog object is reused, so the old entries go first or they would pile up with each
    // opening. Row 0 then stands for no chosen warehouse.
    cbRaktar->clear();
    cbRaktar->addItem(QString(), QString());
    // aktiv = 0 marks the active warehouses, so hidden ones cannot be chosen. The name column
    // depends on the language and is put into the text with arg(), as a column name cannot be a
    // bound value.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT kod, %1 FROM raktar WHERE aktiv = 0 ORDER BY kod")
            .arg(LanguageColumn(QStringLiteral("megnevezes"))));
    while (q.next())
        cbRaktar->addItem(q.value(1).toString(), q.value(0).toString());
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, true);
    // The combos must be filled before this. findData gives -1 for a code no longer listed, such
    // as a warehouse hidden since, and max(0, -1) then selects row 0.
    cbRaktar->setCurrentIndex(std::max(0, cbRaktar->findData(c.RaktarKod)));
    cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(c.ReszlegszamKod)));
    cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(c.MunkaszamKod)));
    // 1 is checked, 0 unchecked and anything else the third state. ReadCriteria maps back, so 0, 1
    // and 2 survive the round trip.
    const auto state = [](int s) {
        return s == 1 ? Qt::Checked : s == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
    };
    chbLezarva->setCheckState(state(c.LezarvaState));
    chbRontott->setCheckState(state(c.RontottState));
    SetStockDate(dtpKeltNyito, c.KeltNyito);
    SetStockDate(dtpKeltZaro, c.KeltZaro);
    SetStockDate(dtpForduloNyito, c.ForduloNyito);
    SetStockDate(dtpForduloZaro, c.ForduloZaro);
    SetStockDate(dtpLezarvaNyito, c.LezarvaNyito);
    SetStockDate(dtpLezarvaZaro, c.LezarvaZaro);
    showNumber(edSorszamNyito, c.SorszamNyito);
    showNumber(edEvszamNyito, c.EvszamNyito);
    showNumber(edSorszamZaro, c.SorszamZaro);
    showNumber(edEvszamZaro, c.EvszamZaro);
    edMegjegyzes->setText(c.Megjegyzes);
    // Called directly because setCheckState sends stateChanged only on a real change: a new box is
    // unchecked, so a stored 0 would leave the dates enabled.
    UpdateClosedDateControls();
    dtpKeltNyito->setFocus();
}

void TLeltarmodul_LeltarivekListaSzuresForm::ReadCriteria() {
    TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& c = SzuroAdatok;
    const auto state = [](Qt::CheckState s) { return s == Qt::Checked ? 1 : s == Qt::Unchecked ? 0 : 2; };
    c.LezarvaState = state(chbLezarva->checkState());
    c.RontottState = state(chbRontott->checkState());
    c.KeltNyito = StockDateOf(dtpKeltNyito);
    c.KeltZaro = StockDateOf(dtpKeltZaro);
    c.ForduloNyito = StockDateOf(dtpForduloNyito);
    c.ForduloZaro = StockDateOf(dtpForduloZaro);
    c.LezarvaNyito = StockDateOf(dtpLezarvaNyito);
    c.LezarvaZaro = StockDateOf(dtpLezarvaZaro);
    c.SorszamNyito = numberOf(edSorszamNyito);
    c.EvszamNyito = numberOf(edEvszamNyito);
    c.SorszamZaro = numberOf(edSorszamZaro);
    c.EvszamZaro = numberOf(edEvszamZaro);
    c.RaktarKod = cbRaktar->currentData().toString();
    // The name is kept only together with a code, so the two cannot disagree; the department and
    // job pairs below follow the same rule.
    c.RaktarNev = c.RaktarKod.isEmpty() ? QString() : cbRaktar->currentText();
    c.ReszlegszamKod = cbReszlegszam->currentData().toString();
    c.ReszlegszamNev = c.ReszlegszamKod.isEmpty() ? QString() : cbReszlegszam->currentText();
    c.MunkaszamKod = cbMunkaszam->currentData().toString();
    c.MunkaszamNev = c.MunkaszamKod.isEmpty() ? QString() : cbMunkaszam->currentText();
    c.Megjegyzes = edMegjegyzes->text();
    // The controls for these two are hidden in summary mode, so fixed values replace whatever they
    // hold, and no condition the user cannot see is stored.
    if (m_summaries) {
        c.LezarvaState = 2;
        c.RaktarKod.clear();
    }
}

// Filling the controls at each start wipes out edits left from a cancelled run. The result is
// mrOk, mrCancel or kFullListResult, and the criteria may have changed after the first and the
// last.
int TLeltarmodul_LeltarivekListaSzuresForm::Run() {
    ShowCriteria();
    return modalRunner().runModal(*this);
}

} // namespace cv
