// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/labels/TEtikettForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cv {

namespace {

QSpinBox* spin(const char* name, int low, int high, QWidget* parent) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    return s;
}

// The default printer is "Default" in the settings and its translated word in the list.
QString printerShown(const QString& stored) {
    return stored == QLatin1String("Default") ? Msg::rsAlapertelmezett.text() : stored;
}

// The inverse of printerShown: it keeps the translated word out of the settings, so a stored
// default printer is still recognised after a change of language.
QString printerStored(const QString& shown) {
    return shown == Msg::rsAlapertelmezett.text() ? QStringLiteral("Default") : shown;
}

} // namespace

// Builds and connects the controls only. The printer and destination lists stay empty until
// FormShow and LoadSettings fill them, so ControlSettings gives usable values only after that.
TEtikettForm::TEtikettForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("EtikettForm"));
    setWindowTitle(QStringLiteral("Etikett nyomtatás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* grid = new QGridLayout;
    auto box = [&](const char* name, const char* title) {
        QGroupBox* g = NewGroupBox(QString::fromLatin1(name), QString::fromUtf8(title), this);
        return g;
    };
    QGroupBox* printer = box("gbNyomtato", "Nyomtató");
    cbNyomtato = NewCombo(QStringLiteral("cbNyomtato"), printer);
    (new QVBoxLayout(printer))->addWidget(cbNyomtato);
    QGroupBox* place = box("gbNyomtatasHelye", "Nyomtatás helye");
    cbHely = NewCombo(QStringLiteral("cbHely"), place);
    (new QVBoxLayout(place))->addWidget(cbHely);
    QGroupBox* orientation = box("gbIrasirany", "Írásirány");
    TajolasAllo = NewRadioButton(QStringLiteral("TajolasAllo"), QStringLiteral("Álló"), orientation);
    Tajolasfekvo = NewRadioButton(QStringLiteral("Tajolasfekvo"), QStringLiteral("Fekvő"), orientation);
    auto* o = new QHBoxLayout(orientation);
    o->addWidget(TajolasAllo);
    o->addWidget(Tajolasfekvo);
    QGroupBox* paper = box("gbPapir", "Papír méret (mm)");
    XOszlop = spin("XOszlop", 26, 406, paper);
    XHossz = spin("XHossz", 13, 1066, paper);
    auto* p = new QHBoxLayout(paper);
    p->addWidget(XOszlop);
    p->addWidget(new QLabel(QStringLiteral("x"), paper));
    p->addWidget(XHossz);
    QGroupBox* parts = box("gbTagolas", "Tagolás");
    Xoszlopszam = spin("Xoszlopszam", 1, 10, parts);
    Xmagassag = spin("Xmagassag", 10, 305, parts);
    Xkezdo = spin("Xkezdo", 1, 999, parts);
    auto* t = new QFormLayout(parts);
    t->addRow(NewCaptionLabel(QStringLiteral("lblOszlopszam"), QStringLiteral("Oszlopszám:"), parts),
              Xoszlopszam);
    t->addRow(NewCaptionLabel(QStringLiteral("lblMagassag"), QStringLiteral("Magasság (mm):"), parts),
              Xmagassag);
    t->addRow(
        NewCaptionLabel(QStringLiteral("lblKezdo"), QStringLiteral("Kezdő pozíció (első oldalon):"), parts),
        Xkezdo);
    QGroupBox* margins = box("gbMargok", "Margók (mm)");
    Xfelso = spin("Xfelso", 0, 100, margins);
    XAlso = spin("XAlso", 0, 100, margins);
    Xbal = spin("Xbal", 0, 100, margins);
    XJobb = spin("XJobb", 0, 100, margins);
    auto* m = new QFormLayout(margins);
    m->addRow(NewCaptionLabel(QStringLiteral("lblFelso"), QStringLiteral("Felső:"), margins), Xfelso);
    m->addRow(NewCaptionLabel(QStringLiteral("lblAlso"), QStringLiteral("Alsó:"), margins), XAlso);
    m->addRow(NewCaptionLabel(QStringLiteral("lblBal"), QStringLiteral("Bal:"), margins), Xbal);
    m->addRow(NewCaptionLabel(QStringLiteral("lblJobb"), QStringLiteral("Jobb:"), margins), XJobb);
    QGroupBox* copies = box("gbMasolatok", "Másolatok");
    XPeldany = spin("XPeldany", 1, 100, copies);
    (new QVBoxLayout(copies))->addWidget(XPeldany);
    QGroupBox* font = box("gbBetumeret", "Betűméret");
    XBetumeret = spin("XBetumeret", 5, 16, font);
    (new QVBoxLayout(font))->addWidget(XBetumeret);
    grid->addWidget(printer, 0, 0, 1, 2);
    grid->addWidget(place, 1, 0);
    grid->addWidget(orientation, 1, 1);
    grid->addWidget(paper, 2, 0);
    grid->addWidget(parts, 2, 1);
    grid->addWidget(margins, 3, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(copies);
    right->addWidget(font);
    grid->addLayout(right, 3, 1);
    cbKozepre = NewCheckBox(QStringLiteral("cbKozepre"), QStringLiteral("Függőlegesen középre igazít"), this);
    cbAlapertelmezett =
        NewCheckBox(QStringLiteral("cbAlapertelmezett"), QStringLiteral("Alapértelmezettnek beállít"), this);
    RendbenBtn = NewButton(QStringLiteral("RendbenBtn"), QStringLiteral("&Nyomtat"), this);
    RendbenBtn->setDefault(true);
    MegsenBtn = NewButton(QStringLiteral("MegsenBtn"), QStringLiteral("Mégse"), this);
    QHBoxLayout* buttons = ButtonRow({cbKozepre, cbAlapertelmezett}, {RendbenBtn, MegsenBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The clicked signal comes only from the user, not from setChecked. LoadSettings can therefore
    // set the orientation without swapping the paper size it has just loaded.
    connect(TajolasAllo, &QRadioButton::clicked, this, [this] { TajolasAlloClick(); });
    connect(Tajolasfekvo, &QRadioButton::clicked, this, [this] { TajolasfekvoClick(); });
    // These are the fields StartPositionLimit calculates with; paper width and side margins do not
    // affect it. A change of orientation gets here as well, through the new value of XHossz.
    for (QSpinBox* s : {XHossz, Xfelso, XAlso, Xoszlopszam, Xmagassag})
        connect(s, &QSpinBox::valueChanged, this, [this] { UpdateStartPositionLimit(); });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegsenBtn, &QPushButton::clicked, this, &QDialog::reject);
    InstallHelp(this, QStringLiteral("lapok_ugyfeleketikett.htm"));
}

int TEtikettForm::Run() {
    return modalRunner().runModal(*this);
}

// FormShow runs at each show event, so entries that were not stored as default give way to the
// settings in the file.
void TEtikettForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TEtikettForm::FormShow() {
    TranslateComponent(this);
    // The list is emptied first because FormShow can run more than once and would otherwise add
    // the entries again. The shown text is translated, while the item data holds the word used in
    // the settings.
    cbHely->clear();
    cbHely->addItem(Msg::rsNyomtHelyeKepernyo.text(), QStringLiteral("Screen"));
    cbHely->addItem(Msg::rsNyomtHelyeNyomtato.text(), QStringLiteral("Printer"));
    // A name or sort field set by the caller before showing is kept; only empty ones are filled
    // in.
    if (DocumentName.isEmpty())
        DocumentName = Msg::msgUgyfEtikett.text();
    if (SortField.isEmpty())
        SortField = QStringLiteral("nev1");
    // The start position is not part of the stored settings and begins at 1 each time.
    Xkezdo->setValue(1);
    // Each setValue in LoadSettings can trigger UpdateStartPositionLimit while half of the fields
    // still hold old values. The flag holds that back, and the limit is worked out once below,
    // from the complete set.
    m_loading = true;
    LoadSettings();
    m_loading = false;
    cbNyomtato->setFocus();
    UpdateStartPositionLimit();
    // The labels are drawn by the report engine's label renderer.
    RendbenBtn->setEnabled(HasLabelRenderer());
    RendbenBtn->setToolTip(HasLabelRenderer()
                               ? QString()
                               : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TSPreviewForm1")));
}

// The destination list must be filled before this is called, as FormShow does, or the stored
// device type cannot be selected. The spin boxes force values into their own range: a column count
// of 0 in the file shows as 1.
void TEtikettForm::LoadSettings(const QString& section) {
    const LabelSettings s = LoadLabelSettings(IniFileName, section);
    XOszlop->setValue(s.paperWidth);
    XHossz->setValue(s.paperHeight);
    Xoszlopszam->setValue(s.columns);
    // The field takes whole millimetres, so a fraction in the file is cut off: 12.7 shows as 12.
    Xmagassag->setValue(int(s.detailHeight));
    Xfelso->setValue(s.marginTop);
    XAlso->setValue(s.marginBottom);
    Xbal->setValue(s.marginLeft);
    XJobb->setValue(s.marginRight);
    XPeldany->setValue(s.copies);
    XBetumeret->setValue(s.fontSize);
    cbKozepre->setChecked(s.verticalAlign);
    // The font name has no control in the window; it is carried in this member so that saving and
    // printing keep it.
    m_fontName = s.fontName;
    // The member must agree with the checked button, because SwapPaperOnOrientation compares the
    // click with it. The stored width and height already belong to the stored orientation and are
    // not swapped here.
    m_landscape = s.orientation == 1;
    (m_landscape ? Tajolasfekvo : TajolasAllo)->setChecked(true);
    cbNyomtato->clear();
    QStringList printers = QPrinterInfo::availablePrinterNames();
    printers.removeAll(QStringLiteral("Screen"));
    cbNyomtato->addItem(printerShown(QStringLiteral("Default")));
    cbNyomtato->addItems(printers);
    // A stored printer that is not in the list gives -1, which becomes 0, the default printer's
    // entry.
    cbNyomtato->setCurrentIndex(qMax(0, cbNyomtato->findText(printerShown(s.printerName))));
    cbHely->setCurrentIndex(qMax(0, cbHely->findData(s.deviceType)));
}

// The one place where the controls are read back; saving, the start position limit and the label
// job all go through it, so a new setting has to be added here as well as in LoadSettings.
LabelSettings TEtikettForm::ControlSettings() const {
    LabelSettings s;
    s.deviceType = cbHely->currentData().toString();
    s.copies = XPeldany->value();
    s.printerName = printerStored(cbNyomtato->currentText());
    s.orientation = TajolasAllo->isChecked() ? 0 : 1;
    s.marginTop = Xfelso->value();
    s.marginBottom = XAlso->value();
    s.marginLeft = Xbal->value();
    s.marginRight = XJobb->value();
    s.fontName = m_fontName;
    s.fontSize = XBetumeret->value();
    s.detailHeight = Xmagassag->value();
    s.paperWidth = XOszlop->value();
    s.paperHeight = XHossz->value();
    s.columns = Xoszlopszam->value();
    s.verticalAlign = cbKozepre->isChecked();
    return s;
}

void TEtikettForm::SaveSettings(const QString& section) {
    SaveLabelSettings(IniFileName, ControlSettings(), section);
}

void TEtikettForm::UpdateStartPositionLimit() {
    if (m_loading)
        return;
    // The limit can be 0 or negative, for example with paper 13 mm high and margins of 100 mm, so
    // at least 1 is kept. Lowering the maximum also pulls down a start position that is now too
    // high.
    Xkezdo->setMaximum(qMax(1, StartPositionLimit(ControlSettings())));
}

void TEtikettForm::TajolasAlloClick() {
    SwapPaperOnOrientation(XOszlop, XHossz, m_landscape, false);
}

void TEtikettForm::TajolasfekvoClick() {
    SwapPaperOnOrientation(XOszlop, XHossz, m_landscape, true);
}

// Collects everything the renderer needs, so that it does not have to read the window. When this
// returns false the job is only partly filled and must not be rendered.
bool TEtikettForm::BuildJob(LabelJob& job) {
    job.settings = ControlSettings();
    job.query = BuildLabelQuery(TCegesDM::Instance().Ugyfel1, Xkezdo->value(), SortField);
    if (job.query.sql.isEmpty()) {
        ShowWarning(Msg::msgEtikettUresLista);
        return false;
    }
    // Centring works on the finished stack. Labels of up to 39 mm are lower than the stack's end
    // at 39.81 mm and keep the layout that starts at 1 mm.
    job.lines = StackLines();
    if (job.settings.verticalAlign)
        job.lines = CentreLinesVertically(job.lines, job.settings.detailHeight);
    job.lineWidth = LabelLineWidth(job.settings);
    job.documentName = DocumentName;
    return true;
}

// The job is built first: with an empty customer list neither the stored defaults nor the log are
// touched. Nothing here closes the window, so another run can follow with other settings.
void TEtikettForm::RendbenBtnClick() {
    LabelJob job;
    if (!BuildJob(job))
        return;
    if (cbAlapertelmezett->isChecked())
        SaveSettings();
    // The event is logged after the renderer returns, so an exception from it leaves no entry. A
    // run to the screen is logged just like one to the printer.
    RenderLabels(job);
    if (Session().LogEvent)
        Session().LogEvent(17002, 0, QString(), QString());
}

} // namespace cv
