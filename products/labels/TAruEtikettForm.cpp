// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/labels/TAruEtikettForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "customers/labels/LabelSheet.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "products/ProductWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

using products::FormText;
using products::NewButton;
using products::NewCheckBox;
using products::NewCombo;
using products::NewEdit;
using products::NewGroupBox;
using products::NewLabel;
using products::NewRadioButton;

namespace {

// Sets the range here because the box clamps later setValue calls to it: a stored column count of
// 12 comes up as 10 in a box made for 1 to 10.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    return s;
}

// Like spin(), but for millimetres with one decimal. Values are rounded as well as clamped, so a
// loaded 12.34 is held as 12.3.
QDoubleSpinBox* realSpin(QWidget* parent, const char* name, double low, double high) {
    auto* s = new TypedNumberSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    s->setDecimals(1);
    s->setSingleStep(0.1);
    return s;
}

// Digits only; an edit left empty holds "0".
QLineEdit* digitEdit(QWidget* parent, const QString& name, const QString& value) {
    QLineEdit* e = NewEdit(parent, name);
    // The pattern ends in `*`, so an empty edit counts as acceptable input. With `+` it would be
    // intermediate, Qt would hold back editingFinished, and the handler below could not put the
    // "0" in. The validator is a child of the edit and is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setText(value);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    });
    e->setMaximumWidth(60);
    return e;
}

} // namespace

// Builds both tab pages and wires their signals, but loads no settings or schemes and leaves the
// field, price and printer lists empty; FormShow fills those when the window appears. The widgets
// belong to their Qt parents, so the members are plain pointers without ownership.
TAruEtikettForm::TAruEtikettForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruEtikettForm"));
    setWindowTitle(QStringLiteral("Etikett nyomtatás"));
    DeclareTextKind(this, TextKind::Caption);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The sheet page.
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(QStringLiteral("tsLapetikett"));
    auto* grid = new QGridLayout(sheet);
    QGroupBox* printer = NewGroupBox(sheet, QStringLiteral("gbNyomtato"), QStringLiteral("Nyomtató"));
    cbNyomtato = NewCombo(printer, QStringLiteral("cbNyomtato"));
    (new QVBoxLayout(printer))->addWidget(cbNyomtato);
    QGroupBox* place =
        NewGroupBox(sheet, QStringLiteral("gbNyomtatasHelye"), QStringLiteral("Nyomtatás helye"));
    cbHely = NewCombo(place, QStringLiteral("cbHely"));
    (new QVBoxLayout(place))->addWidget(cbHely);
    QGroupBox* orientation = NewGroupBox(sheet, QStringLiteral("gbIrasirany"), QStringLiteral("Írásirány"));
    TajolasAllo = NewRadioButton(orientation, QStringLiteral("TajolasAllo"), QStringLiteral("Álló"));
    Tajolasfekvo = NewRadioButton(orientation, QStringLiteral("Tajolasfekvo"), QStringLiteral("Fekvő"));
    auto* o = new QHBoxLayout(orientation);
    o->addWidget(TajolasAllo);
    o->addWidget(Tajolasfekvo);
    QGroupBox* paper = NewGroupBox(sheet, QStringLiteral("gbPapir"), QStringLiteral("Papír méret (mm)"));
    // XOszlop holds the paper width and XHossz the paper height, as loadSettings and
    // ControlSettings pair them. The number of label columns is the similarly named Xoszlopszam
    // below.
    XOszlop = spin(paper, "XOszlop", 26, 406);
    XHossz = spin(paper, "XHossz", 13, 1066);
    auto* p = new QHBoxLayout(paper);
    p->addWidget(XOszlop);
    p->addWidget(new QLabel(QStringLiteral("x"), paper));
    p->addWidget(XHossz);
    QGroupBox* parts = NewGroupBox(sheet, QStringLiteral("gbTagolas"), QStringLiteral("Tagolás"));
    Xoszlopszam = spin(parts, "Xoszlopszam", 1, 10);
    // The lower bound is 10 mm, so a smaller stored label height, such as the 5 that
    // ProductLabelSettings starts with, is raised to 10 when loadSettings sets it.
    Xmagassag = realSpin(parts, "Xmagassag", 10, 305);
    // The 52 is just a starting bound; UpdateStartPositionLimit replaces it with one worked out
    // from the sheet layout.
    Xkezdo = spin(parts, "Xkezdo", 1, 52);
    auto* t = new QFormLayout(parts);
    t->addRow(NewLabel(parts, QStringLiteral("lblOszlopszam"), QStringLiteral("Oszlopszám:")), Xoszlopszam);
    t->addRow(NewLabel(parts, QStringLiteral("lblMagassag"), QStringLiteral("Magasság (mm):")), Xmagassag);
    t->addRow(NewLabel(parts, QStringLiteral("lblKezdo"), QStringLiteral("Kezdő pozíció (első oldalon):")),
              Xkezdo);
    QGroupBox* margins = NewGroupBox(sheet, QStringLiteral("gbMargok"), QStringLiteral("Margók (mm)"));
    Xfelso = realSpin(margins, "Xfelso", 0, 100);
    XAlso = realSpin(margins, "XAlso", 0, 100);
    Xbal = realSpin(margins, "Xbal", 0, 100);
    XJobb = realSpin(margins, "XJobb", 0, 100);
    auto* m = new QFormLayout(margins);
    m->addRow(NewLabel(margins, QStringLiteral("lblFelso"), QStringLiteral("Felső:")), Xfelso);
    m->addRow(NewLabel(margins, QStringLiteral("lblAlso"), QStringLiteral("Alsó:")), XAlso);
    m->addRow(NewLabel(margins, QStringLiteral("lblBal"), QStringLiteral("Bal:")), Xbal);
    m->addRow(NewLabel(margins, QStringLiteral("lblJobb"), QStringLiteral("Jobb:")), XJobb);
    // Kept as a member, unlike the other group boxes, because FormShow hides it when the source
    // brings its own label counts.
    gbPeldany =
        NewGroupBox(sheet, QStringLiteral("gbPeldany"), QStringLiteral("Etikettek száma termékenként"));
    XPeldany = spin(gbPeldany, "XPeldany", 1, 1024);
    (new QVBoxLayout(gbPeldany))->addWidget(XPeldany);
    QGroupBox* content = NewGroupBox(sheet, QStringLiteral("gbTartalom"), QStringLiteral("Tartalom"));
    CBTermekkod = NewCheckBox(content, QStringLiteral("CBTermekkod"), QStringLiteral("Termékkód"));
    CBTermeknev = NewCheckBox(content, QStringLiteral("CBTermeknev"), QStringLiteral("Terméknév"));
    CBCikkszam = NewCheckBox(content, QStringLiteral("CBCikkszam"), QStringLiteral("Cikkszám"));
    CBVonalkod = NewCheckBox(content, QStringLiteral("CBVonalkod"), QStringLiteral("Vonalkód"));
    CBMee = NewCheckBox(content, QStringLiteral("CBMee"), QStringLiteral("Mennyiségi egység"));
    CBNetto = NewCheckBox(content, QStringLiteral("CBNetto"), QStringLiteral("Nettó"));
    CBBrutto = NewCheckBox(content, QStringLiteral("CBBrutto"), QStringLiteral("Bruttó"));
    HasznalandoArCombo = NewCombo(content, QStringLiteral("HasznalandoArCombo"));
    VonalkodTipusCombo = NewCombo(content, QStringLiteral("VonalkodTipusCombo"));
    // The order is part of the stored format: index 0 is EAN-13 and index 1 EAN-8, the same
    // numbers as ProductLabelSettings::barcodeKind.
    VonalkodTipusCombo->addItems({EanKindName(EanKind::Ean13), EanKindName(EanKind::Ean8)});
    auto* c = new QGridLayout(content);
    c->addWidget(CBTermekkod, 0, 0);
    c->addWidget(CBTermeknev, 1, 0);
    c->addWidget(CBCikkszam, 2, 0);
    c->addWidget(CBMee, 3, 0);
    c->addWidget(CBNetto, 0, 1);
    c->addWidget(CBBrutto, 1, 1);
    c->addWidget(NewLabel(content, QStringLiteral("lblAr"), QStringLiteral("Eladási ár")), 2, 1);
    c->addWidget(HasznalandoArCombo, 3, 1);
    c->addWidget(CBVonalkod, 0, 2);
    c->addWidget(NewLabel(content, QStringLiteral("lblTipus"), QStringLiteral("Típus:")), 1, 2);
    c->addWidget(VonalkodTipusCombo, 2, 2);
    grid->addWidget(printer, 0, 0, 1, 2);
    grid->addWidget(place, 1, 0);
    grid->addWidget(orientation, 1, 1);
    grid->addWidget(paper, 2, 0);
    grid->addWidget(parts, 2, 1);
    grid->addWidget(margins, 3, 0);
    grid->addWidget(gbPeldany, 3, 1);
    grid->addWidget(content, 4, 0, 1, 2);
    // RendbenBtnClick writes the sheet settings to the ini file when this box is ticked; otherwise
    // they apply to the current run and are reloaded from the file at the next show.
    cbAlapertelmezett =
        NewCheckBox(sheet, QStringLiteral("cbAlapertelmezett"), QStringLiteral("Alapértelmezettnek beállít"));
    RendbenBtn = NewButton(sheet, QStringLiteral("RendbenBtn"), QStringLiteral("&Nyomtat"));
    // Enter can trigger this button while the focus is still in a number box, which is why
    // RendbenBtnClick deals with the focused entry first.
    RendbenBtn->setDefault(true);
    auto* sheetButtons = new QHBoxLayout;
    sheetButtons->addWidget(cbAlapertelmezett);
    sheetButtons->addStretch();
    sheetButtons->addWidget(RendbenBtn);
    grid->addLayout(sheetButtons, 5, 0, 1, 2);
    PageControl1->addTab(sheet, QStringLiteral("Lapetikett"));

    // The ZPL page.
    auto* zpl = new QWidget(PageControl1);
    zpl->setObjectName(QStringLiteral("tsZpl"));
    auto* zl = new QVBoxLayout(zpl);
    auto* top = new QGridLayout;
    comboSema = NewCombo(zpl, QStringLiteral("comboSema"));
    btnSemaMent = NewButton(zpl, QStringLiteral("btnSemaMent"), QStringLiteral("Séma mentése"));
    edtPort = NewEdit(zpl, QStringLiteral("edtPort"));
    // The values given to these edits stand until ApplyZplScheme overwrites them, so they remain
    // visible when the scheme file yields no scheme.
    edtKarakter = digitEdit(zpl, QStringLiteral("edtKarakter"), QStringLiteral("28"));
    edtX = digitEdit(zpl, QStringLiteral("edtX"), QStringLiteral("0"));
    edtY = digitEdit(zpl, QStringLiteral("edtY"), QStringLiteral("0"));
    edtDarkness = digitEdit(zpl, QStringLiteral("edtDarkness"), QStringLiteral("24"));
    edtPeldany = digitEdit(zpl, QStringLiteral("edtPeldany"), QStringLiteral("1"));
    edtTartalek = digitEdit(zpl, QStringLiteral("edtTartalek"), QStringLiteral("1"));
    top->addWidget(NewLabel(zpl, QStringLiteral("lblSema"), QStringLiteral("Nyomtatási séma:")), 0, 0);
    top->addWidget(comboSema, 0, 1, 1, 3);
    top->addWidget(btnSemaMent, 0, 4);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblPort"), QStringLiteral("Nyomtató:")), 1, 0);
    top->addWidget(edtPort, 1, 1);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblKarakter"), QStringLiteral("Karakterkészlet:")), 1, 2);
    top->addWidget(edtKarakter, 1, 3);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblKezdoXY"), QStringLiteral("Kezdőpozíció (X, Y):")), 2, 0);
    auto* xy = new QHBoxLayout;
    xy->addWidget(edtX);
    xy->addWidget(edtY);
    top->addLayout(xy, 2, 1);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblSzinmelyseg"), QStringLiteral("Színmélység:")), 2, 2);
    top->addWidget(edtDarkness, 2, 3);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblSzorzo"), QStringLiteral("Példányszám szorzó:")), 3, 0);
    top->addWidget(edtPeldany, 3, 1);
    top->addWidget(NewLabel(zpl, QStringLiteral("lblTartalek"), QStringLiteral("Tartalék példány:")), 3, 2);
    top->addWidget(edtTartalek, 3, 3);
    zl->addLayout(top);
    auto* rows = new QGridLayout;
    // Captions by grid column. An empty one gets no label, which leaves the check box column and
    // the option column without a heading.
    const QStringList headers = {QString(),
                                 QStringLiteral("Mező"),
                                 QStringLiteral("Szöveg / beállítás"),
                                 QString(),
                                 QStringLiteral("X"),
                                 QStringLiteral("Y"),
                                 QStringLiteral("Szélesség"),
                                 QStringLiteral("Magasság"),
                                 QStringLiteral("Forgatás")};
    // Runs parallel to `headers` and must keep the same length and order. The height heading is
    // lblMagassag2 because the sheet page already has an lblMagassag.
    const char* headerNames[] = {"",     "lblMezo",      "lblSzoveg",    "",           "lblX",
                                 "lblY", "lblSzelesseg", "lblMagassag2", "lblForgatas"};
    for (int h = 0; h < headers.size(); ++h)
        if (!headers[h].isEmpty())
            rows->addWidget(NewLabel(zpl, QString::fromLatin1(headerNames[h]), headers[h]), 0, h);
    // One grid row per scheme line. Widget names count from 1 while `n` and the Rows array count
    // from 0, so Rows[0] holds CB1, CBX1, EditOpt1 and so on; grid row 0 is taken by the headings.
    for (int n = 0; n < kZplRowCount; ++n) {
        const QString no = QString::number(n + 1);
        ZplRowControls& r = Rows[size_t(n)];
        r.check = NewCheckBox(zpl, QStringLiteral("CB") + no, no + QStringLiteral(". sor"));
        r.field = NewCombo(zpl, QStringLiteral("CBX") + no);
        r.fixedText = NewEdit(zpl, QStringLiteral("EditOpt") + no, 100);
        r.option = NewCombo(zpl, QStringLiteral("cbxOpt") + no);
        r.x = digitEdit(zpl, QStringLiteral("X") + no, QStringLiteral("0"));
        r.y = digitEdit(zpl, QStringLiteral("Y") + no, QStringLiteral("0"));
        r.width = NewCombo(zpl, QStringLiteral("FontWidth") + no);
        r.width->addItems(ZplFontWidths());
        r.height = NewCombo(zpl, QStringLiteral("FontHeight") + no);
        r.height->addItems(ZplFontHeights());
        r.rotate = NewCheckBox(zpl, QStringLiteral("Forg") + no, QString());
        rows->addWidget(r.check, n + 1, 0);
        rows->addWidget(r.field, n + 1, 1);
        rows->addWidget(r.fixedText, n + 1, 2);
        rows->addWidget(r.option, n + 1, 3);
        rows->addWidget(r.x, n + 1, 4);
        rows->addWidget(r.y, n + 1, 5);
        rows->addWidget(r.width, n + 1, 6);
        rows->addWidget(r.height, n + 1, 7);
        rows->addWidget(r.rotate, n + 1, 8);
        // `n` is captured by value, so the handler keeps its own row number after the loop has
        // ended.
        connect(r.field, &QComboBox::currentIndexChanged, this, [this, n] { ComboChange(n); });
        // The tooltip lets a long fixed text be read in full. The lambda copies the edit's pointer
        // instead of capturing `r`, a reference local to this loop pass. editingFinished is not
        // sent by setText, so ApplyZplScheme sets the tooltip itself.
        connect(r.fixedText, &QLineEdit::editingFinished, r.fixedText,
                [e = r.fixedText] { e->setToolTip(e->text()); });
    }
    zl->addLayout(rows);
    zl->addStretch(1);
    Button1 = NewButton(zpl, QStringLiteral("Button1"), QStringLiteral("Nyomtat"));
    auto* zb = new QHBoxLayout;
    zb->addStretch();
    zb->addWidget(Button1);
    zl->addLayout(zb);
    PageControl1->addTab(zpl, QStringLiteral("Etikettnyomtató (ZPL)"));

    MegsenBtn = NewButton(this, QStringLiteral("MegsenBtn"), QStringLiteral("Mégse"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(MegsenBtn);
    layout->addLayout(bottom);

    // Uses clicked, which setChecked does not emit. With toggled, loadSettings would start a paper
    // swap just by restoring the stored orientation.
    connect(TajolasAllo, &QRadioButton::clicked, this, [this] { TajolasAlloClick(); });
    connect(Tajolasfekvo, &QRadioButton::clicked, this, [this] { TajolasfekvoClick(); });
    // The boxes wired here and in the next loop are the ones the start position limit depends on:
    // paper height, columns, top and bottom margin, label height. Paper width and side margins do
    // not change the number of positions.
    for (QSpinBox* s : {XHossz, Xoszlopszam})
        connect(s, &QSpinBox::valueChanged, this, [this] { UpdateStartPositionLimit(); });
    for (QDoubleSpinBox* s : {Xfelso, XAlso, Xmagassag})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { UpdateStartPositionLimit(); });
    // Again clicked and not toggled, so the setChecked calls in loadSettings and in the handler
    // itself do not run the handler.
    for (QCheckBox* b : {CBTermekkod, CBCikkszam, CBNetto, CBBrutto})
        connect(b, &QCheckBox::clicked, this, [this, b] { CBCikkszamClick(b); });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnSemaMent, &QPushButton::clicked, this, [this] { btnSemaMentClick(); });
    // m_loadingSchemes mutes this while loadSchemes rebuilds the list, since clearing the combo
    // and adding its first entry both change the current index.
    connect(comboSema, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loadingSchemes)
            ApplyZplScheme(comboSema->currentText());
    });
    connect(MegsenBtn, &QPushButton::clicked, this, &QDialog::reject);
    products::InstallHelp(this, QStringLiteral("lapok_aruetikett.htm"));
}

TAruEtikettForm::~TAruEtikettForm() = default;

int TAruEtikettForm::Run() {
    return modalRunner().runModal(*this);
}

// The window is reused between calls, so its contents are refreshed on showing and not in the
// constructor. That way it picks up the new SourceDataset, the current price lists and the stored
// settings.
void TAruEtikettForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Loading and saving both take the path from here, so they work on the same file. A non-empty
// LabelIniFile replaces the language-dependent default.
QString TAruEtikettForm::iniFile() const {
    return LabelIniFile.isEmpty() ? ResolveIniFileForLanguage(QStringLiteral("\\aruetikett.ini"))
                                  : LabelIniFile;
}

QString TAruEtikettForm::zplFile() const {
    return ResolveIniFileForLanguage(QStringLiteral("\\ZPLEtikett.ini"));
}

// Refills the window in a fixed order: lists first, then the stored values that select entries in
// them. m_shown stays false meanwhile, so the value changes made by loading do not recompute the
// start position limit from half-filled controls.
void TAruEtikettForm::FormShow() {
    TranslateComponent(this);
    m_shown = false;
    PageControl1->setTabText(
        0, FormText(this, QStringLiteral("msgTabLapetikett"), QStringLiteral("Lapetikett")));
    PageControl1->setTabText(
        1, FormText(this, QStringLiteral("msgTabZpl"), QStringLiteral("Etikettnyomtató (ZPL)")));
    // The position in this list is the field number of a scheme row: CurrentScheme stores the
    // combo index, and ComboChange compares it with ZplField values. A new entry has to keep the
    // list and that enum in step.
    const QStringList fields = {
        FormText(this, QStringLiteral("msgUres"), QStringLiteral("<Üres>")),
        FormText(this, QStringLiteral("msgFixSzoveg"), QStringLiteral("<Fix szöveg>")),
        FormText(this, QStringLiteral("msgTermeknev"), QStringLiteral("Terméknév")),
        FormText(this, QStringLiteral("msgTermekkodSzoveg"), QStringLiteral("Termékkód szövegesen")),
        FormText(this, QStringLiteral("msgTermekkodVonalkod"), QStringLiteral("Termékkód (vonalkód)")),
        FormText(this, QStringLiteral("msgCikkszamSzoveg"), QStringLiteral("Cikkszám szövegesen")),
        FormText(this, QStringLiteral("msgCikkszamVonalkod"), QStringLiteral("Cikkszám (vonalkód)")),
        FormText(this, QStringLiteral("msgNettoAr"), QStringLiteral("Nettó ár")),
        FormText(this, QStringLiteral("msgBruttoAr"), QStringLiteral("Bruttó ár")),
        FormText(this, QStringLiteral("msgValutasNettoAr"), QStringLiteral("Valutás nettó ár")),
        FormText(this, QStringLiteral("msgValutasBruttoAr"), QStringLiteral("Valutás bruttó ár")),
        FormText(this, QStringLiteral("msgSzarmazasiOrszag"), QStringLiteral("Származási ország"))};
    for (ZplRowControls& r : Rows) {
        // Blocks ComboChange while the list is cleared and refilled; loadSchemes runs it for the
        // rows afterwards.
        const QSignalBlocker block(r.field);
        r.field->clear();
        r.field->addItems(fields);
    }
    // Has to follow the refill above, because applying the first scheme selects entries in the
    // field combos by index.
    loadSchemes();
    PageControl1->setCurrentIndex(0);
    // A source with its own "Etikettpeldanyszam" column decides the label count per product, so
    // the common count is offered just for sources without it.
    gbPeldany->setVisible(SourceDataset && !SourceDataset->findField(QStringLiteral("Etikettpeldanyszam")));
    // Read before loadSettings, which checks the stored price index against the number of combo
    // entries. Combo and m_choices share the same order, so BuildSheet can use the combo index
    // directly in m_choices.
    m_choices = ReadLabelPriceChoices();
    HasznalandoArCombo->clear();
    HasznalandoArCombo->addItems(m_choices.captions);
    cbHely->clear();
    // The visible text is translated; the item data holds the fixed words "Screen" and "Printer",
    // which are what is stored and compared.
    cbHely->addItem(Msg::rsNyomtHelyeKepernyo.text(), QStringLiteral("Screen"));
    cbHely->addItem(Msg::rsNyomtHelyeNyomtato.text(), QStringLiteral("Printer"));
    if (SortField.isEmpty())
        SortField = QStringLiteral("megnevezes");
    // The start position is not part of ProductLabelSettings, so a new showing begins at the first
    // label of the sheet.
    Xkezdo->setValue(1);
    loadSettings();
    m_shown = true;
    // Computes the limit once from the loaded values, now that m_shown lets the call through.
    UpdateStartPositionLimit();
}

void TAruEtikettForm::loadSettings() {
    const ProductLabelSettings s = LoadProductLabelSettings(iniFile());
    // findData gives -1 for an unknown stored word; max turns that into entry 0, "Screen".
    cbHely->setCurrentIndex(std::max(0, cbHely->findData(s.deviceType)));
    cbNyomtato->clear();
    cbNyomtato->addItem(TranslatePrinterDefaultName(QStringLiteral("Default")));
    // "Screen" is chosen in cbHely and "Default" has just been added as the first entry, so both
    // are skipped here.
    for (const QString& name : ReportPrinterNames())
        if (name != QLatin1String("Screen") && name != QLatin1String("Default"))
            cbNyomtato->addItem(name);
    // A stored printer that is no longer in the list falls back to entry 0, the default printer.
    cbNyomtato->setCurrentIndex(
        std::max(0, cbNyomtato->findText(TranslatePrinterDefaultName(s.printerName))));
    // The paper width and height below are loaded as they were stored, without a swap, so
    // m_landscape must record the orientation they already belong to. The click handlers pass it
    // on to SwapPaperOnOrientation.
    m_landscape = s.orientation == 1;
    (m_landscape ? Tajolasfekvo : TajolasAllo)->setChecked(true);
    Xfelso->setValue(s.marginTop);
    XAlso->setValue(s.marginBottom);
    Xbal->setValue(s.marginLeft);
    XJobb->setValue(s.marginRight);
    Xmagassag->setValue(s.labelHeight);
    XOszlop->setValue(s.paperWidth);
    XHossz->setValue(s.paperHeight);
    Xoszlopszam->setValue(s.columns);
    XPeldany->setValue(s.copies);
    // No control shows the font. It is kept in members so that ControlSettings can hand it back
    // and saving does not reset it to the struct's Arial 10.
    m_fontName = s.fontName;
    m_fontSize = s.fontSize;
    CBTermekkod->setChecked(s.productCode);
    CBTermeknev->setChecked(s.name);
    CBCikkszam->setChecked(s.articleNumber);
    CBVonalkod->setChecked(s.barcode);
    CBMee->setChecked(s.unit);
    CBNetto->setChecked(s.net);
    CBBrutto->setChecked(s.gross);
    // The stored index counts from 1: 3 selects combo entry 2. A 0, or an index past the end after
    // a price list has disappeared, selects entry 0.
    const int price = s.priceIndex - 1;
    HasznalandoArCombo->setCurrentIndex(price >= 0 && price < HasznalandoArCombo->count() ? price : 0);
    VonalkodTipusCombo->setCurrentIndex(s.barcodeKind == 0 ? 0 : 1);
}

// The reverse of loadSettings: reads the controls as they are now, without saving. Both methods
// must cover the same fields, since one left out here would be saved with the struct's default.
ProductLabelSettings TAruEtikettForm::ControlSettings() const {
    ProductLabelSettings s;
    s.deviceType = cbHely->currentData().toString();
    s.printerName = TranslatePrinterDefaultName(cbNyomtato->currentText());
    s.orientation = TajolasAllo->isChecked() ? 0 : 1;
    s.marginTop = Xfelso->value();
    s.marginBottom = XAlso->value();
    s.marginLeft = Xbal->value();
    s.marginRight = XJobb->value();
    s.fontName = m_fontName;
    s.fontSize = m_fontSize;
    s.labelHeight = Xmagassag->value();
    s.paperWidth = XOszlop->value();
    s.paperHeight = XHossz->value();
    s.columns = Xoszlopszam->value();
    s.copies = XPeldany->value();
    s.productCode = CBTermekkod->isChecked();
    s.name = CBTermeknev->isChecked();
    s.articleNumber = CBCikkszam->isChecked();
    s.barcode = CBVonalkod->isChecked();
    s.unit = CBMee->isChecked();
    s.net = CBNetto->isChecked();
    s.gross = CBBrutto->isChecked();
    // Back to counting from 1. With no entry selected, -1 becomes 0, which loadSettings reads as
    // the first entry.
    s.priceIndex = HasznalandoArCombo->currentIndex() + 1;
    s.barcodeKind = VonalkodTipusCombo->currentIndex() == 0 ? 0 : 1;
    return s;
}

// With a usable height of 277 mm, labels of 50 mm and 3 columns, 5 rows fit and the limit is 15.
// Lowering the maximum also pulls the current value down: a start position of 20 becomes 15.
void TAruEtikettForm::UpdateStartPositionLimit() {
    if (!m_shown)
        return;
    // A label taller than the usable height gives 0 rows and so a limit of 0; max keeps position 1
    // selectable.
    Xkezdo->setMaximum(std::max(1, ProductLabelStartLimit(ControlSettings())));
}

// Product code and article number exclude each other on the label. Qt sends clicked after the box
// has changed, so with the product code ticked, a click on the article number finds both set and
// unticks the article number again.
void TAruEtikettForm::CBCikkszamClick(QCheckBox* clicked) {
    if (CBCikkszam->isChecked() && CBTermekkod->isChecked())
        clicked->setChecked(false);
}

void TAruEtikettForm::TajolasAlloClick() {
    SwapPaperOnOrientation(XOszlop, XHossz, m_landscape, false);
}

void TAruEtikettForm::TajolasfekvoClick() {
    SwapPaperOnOrientation(XOszlop, XHossz, m_landscape, true);
}

// Collects the controls, the source and the prices into a ProductLabelSheet and makes the report
// from it. A null result means the user has already been told why, so the caller just stops. The
// caller owns the returned report.
std::unique_ptr<ProductLabelReport> TAruEtikettForm::BuildSheet() {
    if (!SourceDataset || !SourceDataset->isActive() || SourceDataset->isEmpty()) {
        ShowWarning(Msg::msgTermekEtikettUresLista);
        return nullptr;
    }
    ProductLabelSheet sheet;
    sheet.settings = ControlSettings();
    // The copies from the form count for a product list; a document list brings its own numbers.
    const LabelSource source = CollectLabelSource(*SourceDataset, sheet.settings.copies);
    sheet.choices = m_choices;
    // This index counts from 0, unlike settings.priceIndex, which is one higher for the same
    // entry.
    sheet.priceIndex = HasznalandoArCombo->currentIndex();
    // priceListId gives 0 for the fixed price entries. For a price list it takes the 10 off again:
    // a value of 17 means list 7.
    sheet.products = ReadLabelProducts(source.keys, m_choices.priceListId(sheet.priceIndex), SortField);
    // With start position 3, two labels for the first product and one for the second, the
    // positions are -1, -1, 0, 0, 1. The indexes refer to sheet.products, so that list must be
    // complete and in its final order first.
    sheet.positions = LabelPositions(sheet.products, source, Xkezdo->value());
    sheet.documentName = Msg::msgAruEtikett.text();
    auto report = std::make_unique<ProductLabelReport>(sheet);
    // One refused code stops the whole sheet; the refused codes are shown together, one per line.
    if (!report->refusedCodes().isEmpty()) {
        ShowError(report->refusedCodes().join(QStringLiteral("\r\n")));
        return nullptr;
    }
    return report;
}

void TAruEtikettForm::RendbenBtnClick() {
    // Deals with a number still being typed before BuildSheet reads the boxes; a false result ends
    // the run with nothing built, saved or printed.
    if (!LeaveFocusedNumberEntry(this))
        return;
    // Built before the settings are saved, so an empty source or a refused code leaves the ini
    // file as it was.
    std::unique_ptr<ProductLabelReport> sheet = BuildSheet();
    if (!sheet)
        return;
    // A failed save ends the run before anything is printed or previewed.
    if (cbAlapertelmezett->isChecked()) {
        try {
            SaveProductLabelSettings(iniFile(), ControlSettings());
        } catch (const ECorvantis& e) {
            ShowError(e.message());
            return;
        }
    }
    // A reference into the object `sheet` owns, so it is valid until this method returns.
    Report& report = sheet->report();
    if (cbHely->currentData().toString() == QLatin1String("Printer")) {
        try {
            PrintReport(report, report.printerSetup);
        } catch (const ECorvantis& e) {
            ShowError(e.message());
            return;
        }
        // Reached after PrintReport has come back without an exception; a failed print or a
        // preview is not logged. LogEvent may be unset, hence the test.
        if (Session().LogEvent)
            Session().LogEvent(17002, 0, QString(), QString());
        return;
    }
    PreviewDocument doc;
    doc.report = &report;
    doc.helpPage = QStringLiteral("lapok_aruetikett.htm");
    SPreviewForm1().SetTextMode(false);
    SPreviewForm1().ShowDocument(doc);
}

// The reverse of ApplyZplScheme: copies the page into a scheme for saving or printing, including
// edits that have not been saved.
ZplScheme TAruEtikettForm::CurrentScheme() const {
    ZplScheme s;
    s.name = comboSema->currentText();
    // Trimmed, so a port of nothing but spaces is caught by the isEmpty test in Button1Click.
    s.port = edtPort->text().trimmed();
    s.characterSet = edtKarakter->text();
    s.homeX = edtX->text();
    s.homeY = edtY->text();
    s.darkness = edtDarkness->text();
    s.copiesMultiplier = TypedWholeNumber(edtPeldany->text(), 0);
    s.spareCopies = TypedWholeNumber(edtTartalek->text(), 0);
    for (int n = 0; n < kZplRowCount; ++n) {
        const ZplRowControls& c = Rows[size_t(n)];
        ZplRow& r = s.rows[size_t(n)];
        r.checked = c.check->isChecked();
        r.rotated = c.rotate->isChecked();
        // A combo with no selection reports -1, which is normal for the option combo of a field
        // without options; it is stored as 0.
        r.field = std::max(0, c.field->currentIndex());
        r.option = std::max(0, c.option->currentIndex());
        r.fixedText = c.fixedText->text();
        // The edit fills in its "0" when editing finishes, so the text can still be empty at this
        // moment.
        r.x = c.x->text().isEmpty() ? QStringLiteral("0") : c.x->text();
        r.y = c.y->text().isEmpty() ? QStringLiteral("0") : c.y->text();
        r.widthIndex = std::max(0, c.width->currentIndex());
        r.heightIndex = std::max(0, c.height->currentIndex());
    }
    return s;
}

// Adapts row `n` to its field: the text edit shows for fixed text, the option combo for the
// product name and the four price fields. The option list is rebuilt, which drops the earlier
// choice, so a stored option has to be selected after this call.
void TAruEtikettForm::ComboChange(int n) {
    ZplRowControls& r = Rows[size_t(n)];
    const int field = r.field->currentIndex();
    r.fixedText->setVisible(field == int(ZplField::FixedText));
    // The range test relies on the price values of ZplField being consecutive from NetPrice to
    // ForeignGrossPrice.
    const bool options = field == int(ZplField::ProductName) ||
                         (field >= int(ZplField::NetPrice) && field <= int(ZplField::ForeignGrossPrice));
    r.option->setVisible(options);
    r.option->clear();
    if (options)
        r.option->addItems(ZplOptions(field));
}

// Rereads the scheme file and applies the first scheme. Any unsaved edits on the page are replaced
// when at least one scheme exists.
void TAruEtikettForm::loadSchemes() {
    m_loadingSchemes = true;
    m_schemes = LoadZplSchemes(zplFile());
    comboSema->clear();
    for (const ZplScheme& s : m_schemes)
        comboSema->addItem(s.name);
    m_loadingSchemes = false;
    // The field lists were filled with their signals blocked, so the visibility and options of the
    // rows are brought up to date here, even when no scheme follows.
    for (int n = 0; n < kZplRowCount; ++n)
        ComboChange(n);
    if (!m_schemes.isEmpty()) {
        comboSema->setCurrentIndex(0);
        // The combo already stands on entry 0 after the refill, so setCurrentIndex(0) sends no
        // signal and the scheme has to be applied explicitly.
        ApplyZplScheme(m_schemes.first().name);
    }
}

// Looks the scheme up by name in m_schemes, not in the file. The first match wins if a name occurs
// twice, and an unknown name leaves the page unchanged.
void TAruEtikettForm::ApplyZplScheme(const QString& name) {
    for (const ZplScheme& s : m_schemes) {
        if (s.name != name)
            continue;
        edtPort->setText(s.port);
        edtKarakter->setText(s.characterSet);
        edtX->setText(s.homeX);
        edtY->setText(s.homeY);
        edtDarkness->setText(s.darkness);
        edtPeldany->setText(QString::number(s.copiesMultiplier));
        edtTartalek->setText(QString::number(s.spareCopies));
        for (int n = 0; n < kZplRowCount; ++n) {
            const ZplRow& r = s.rows[size_t(n)];
            ZplRowControls& c = Rows[size_t(n)];
            c.check->setChecked(r.checked);
            c.rotate->setChecked(r.rotated);
            c.field->setCurrentIndex(r.field);
            // setCurrentIndex calls ComboChange through its signal just when the index changes;
            // this call covers a row whose field stays the same. It must precede the option line,
            // because it empties and refills that list.
            ComboChange(n);
            // A stored option beyond the list falls back to the first: with two options, a stored
            // 3 becomes 0.
            c.option->setCurrentIndex(r.option < c.option->count() ? r.option : 0);
            c.width->setCurrentIndex(r.widthIndex);
            c.height->setCurrentIndex(r.heightIndex);
            c.fixedText->setText(r.fixedText);
            c.fixedText->setToolTip(r.fixedText);
            c.x->setText(r.x);
            c.y->setText(r.y);
        }
        return;
    }
}

void TAruEtikettForm::btnSemaMentClick() {
    // Remembered now because loadSchemes moves the selection to the first scheme.
    const int at = comboSema->currentIndex();
    try {
        // A false result leaves the page as it is, without a reload or a message; a failure
        // arrives as an exception and is shown.
        if (!SaveZplScheme(zplFile(), CurrentScheme()))
            return;
    } catch (const ECorvantis& e) {
        ShowError(e.message());
        return;
    }
    loadSchemes();
    // Returns to the scheme that was selected before. With no earlier selection (-1), or a
    // position past the end of the reloaded list, the first scheme applied by loadSchemes stays.
    if (at >= 0 && at < comboSema->count()) {
        comboSema->setCurrentIndex(at);
        // Needed for position 0, where the index does not change and no signal applies the scheme.
        // For other positions it repeats the same values.
        ApplyZplScheme(comboSema->currentText());
    }
}

// Prints the ZPL page as it stands on screen, saved or not. The checks run from cheap to costly,
// and the job is sent after they have passed.
void TAruEtikettForm::Button1Click() {
    if (!SourceDataset || !SourceDataset->isActive() || SourceDataset->isEmpty()) {
        ShowWarning(Msg::msgTermekEtikettUresLista);
        return;
    }
    const ZplScheme scheme = CurrentScheme();
    if (scheme.port.isEmpty()) {
        ShowError(Msg::msgZplNincsPort.arg(scheme.name));
        return;
    }
    QStringList errors;
    const QByteArray job = BuildZplJob(scheme, *SourceDataset, &errors);
    // Any error drops the whole job, so no part of the labels is printed.
    if (!errors.isEmpty()) {
        ShowError(errors.join(QStringLiteral("\r\n")));
        return;
    }
    // Failure comes back as text here, not as an exception; an empty string means success.
    const QString failure = SendZplJob(scheme, job);
    if (!failure.isEmpty())
        ShowError(failure);
}

// Opens the shared label window on the caller's dataset, which is borrowed and must stay alive
// until Run returns. Without a real printer the window does not open at all, not even for a screen
// preview.
void OpenProductLabels(DataSet* source, const QString& sortField) {
    if (!HasRealPrinter(ReportPrinterNames())) {
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        return;
    }
    auto& window = SharedWindow<TAruEtikettForm>();
    // Set before Run, because FormShow reads both on showing: the dataset decides whether the
    // label count box is visible, and an empty sort field becomes "megnevezes".
    window.SourceDataset = source;
    window.SortField = sortField;
    window.Run();
    // The kept window must not point at a caller's dataset that may be gone by its next use.
    window.SourceDataset = nullptr;
}

} // namespace cv
