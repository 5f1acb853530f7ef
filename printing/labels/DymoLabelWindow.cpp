// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/labels/DymoLabelWindow.h"

#include "printing/PrintHelpers.h"
#include "printing/report/ReportOutput.h"

#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WaitCursor.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the label window shared by its subclasses, fills it from a settings file and sends the
// subclass's labels to the printer. Showing the window runs FormShow, which translates it and has
// IniBeolvas load Settings and the controls. At the print, ControlSettings lays the control values
// over the loaded Settings, IniKiir stores them when the default box is ticked, and PrintLabels
// turns the labels into a DymoLabelReport. The controls have to be loaded first, because
// ControlSettings reads whatever they hold.
QSpinBox* spin(QWidget* parent, const char* name, int maximum) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, maximum);
    return s;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(g, TextKind::Caption);
    return g;
}

} // namespace

// Creates the controls without loading any settings; the values arrive with IniBeolvas when the
// window is shown. Labels is pure virtual in this class, so it must not be called from here.
DymoLabelWindow::DymoLabelWindow(QWidget* parent, DymoLabelKind kind, const QString& objectName)
    : QDialog(parent)
    , m_kind(kind) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Dymo Etikett nyomtatása"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* printer = new QHBoxLayout;
    printer->addWidget(ListLabel(this, "lblNyomtato", QStringLiteral("Nyomtató")));
    cbNyomtato = new QComboBox(this);
    cbNyomtato->setObjectName(QStringLiteral("cbNyomtato"));
    cbNyomtato->setMinimumWidth(200);
    printer->addWidget(cbNyomtato, 1);
    left->addLayout(printer);

    QGroupBox* orientation = group(this, "gbIrasirany", QStringLiteral("Írásirány"));
    auto* orientationRow = new QHBoxLayout(orientation);
    rbAllo = new QRadioButton(QStringLiteral("Álló"), orientation);
    rbAllo->setObjectName(QStringLiteral("rbAllo"));
    rbFekvo = new QRadioButton(QStringLiteral("Fekvő"), orientation);
    rbFekvo->setObjectName(QStringLiteral("rbFekvo"));
    for (QRadioButton* b : {rbAllo, rbFekvo}) {
        DeclareTextKind(b, TextKind::Caption);
        orientationRow->addWidget(b);
    }
    left->addWidget(orientation);

    QGroupBox* paper = group(this, "gbPapirmeret", QStringLiteral("Papír méret (mm)"));
    auto* paperRow = new QHBoxLayout(paper);
    // The upper limits 406 and 1066 are the ones DymoLabelSettings::Read clamps to, so a loaded
    // size fits its box unchanged. Keep the two places in step.
    seSzelesseg = spin(paper, "seSzelesseg", 406);
    seMagassag = spin(paper, "seMagassag", 1066);
    paperRow->addWidget(ListLabel(paper, "lblSzelesseg", QStringLiteral("Szélesség:")));
    paperRow->addWidget(seSzelesseg);
    paperRow->addWidget(ListLabel(paper, "lblMagassag", QStringLiteral("Magasság")));
    paperRow->addWidget(seMagassag);
    left->addWidget(paper);

    QGroupBox* margins = group(this, "gbMargok", QStringLiteral("Margók (mm)"));
    auto* marginGrid = new QGridLayout(margins);
    seFelso = spin(margins, "seFelso", 999);
    seBal = spin(margins, "seBal", 999);
    seJobb = spin(margins, "seJobb", 999);
    seAlso = spin(margins, "seAlso", 999);
    marginGrid->addWidget(ListLabel(margins, "lblFelso", QStringLiteral("Felső:")), 0, 0);
    marginGrid->addWidget(seFelso, 0, 1);
    marginGrid->addWidget(ListLabel(margins, "lblBal", QStringLiteral("Bal:")), 0, 2);
    marginGrid->addWidget(seBal, 0, 3);
    marginGrid->addWidget(ListLabel(margins, "lblJobb", QStringLiteral("Jobb:")), 1, 0);
    marginGrid->addWidget(seJobb, 1, 1);
    marginGrid->addWidget(ListLabel(margins, "lblAlso", QStringLiteral("Alsó:")), 1, 2);
    marginGrid->addWidget(seAlso, 1, 3);
    left->addWidget(margins);

    // The copies come from the settings file; the group stays hidden.
    gbMasolatok = group(this, "gbMasolatok", QStringLiteral("Másolatok"));
    auto* copiesRow = new QHBoxLayout(gbMasolatok);
    seMasolatok = spin(gbMasolatok, "seMasolatok", 999);
    // Although hidden, the box carries the copies from the file through ControlSettings to Labels
    // and back to the file, so it must hold at least 1.
    seMasolatok->setMinimum(1);
    copiesRow->addWidget(seMasolatok);
    gbMasolatok->setVisible(false);
    left->addWidget(gbMasolatok);

    auto* font = new QHBoxLayout;
    font->addWidget(ListLabel(this, "lblBetumeret", QStringLiteral("Betűméret")));
    seBetumeret = spin(this, "seBetumeret", 16);
    // With the maximum above this gives 6 to 16 points, the same range that Read enforces.
    seBetumeret->setMinimum(6);
    font->addWidget(seBetumeret);
    font->addStretch();
    left->addLayout(font);
    cbAlapertelmezett = ListCheckBox(this, "cbAlapertelmezett", QStringLiteral("Alapértelmezettnek beállít"));
    left->addWidget(cbAlapertelmezett);
    left->addStretch();

    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    lbMezok = new QListWidget(this);
    lbMezok->setObjectName(QStringLiteral("lbMezok"));
    right->addWidget(lbMezok, 1);
    auto* buttons = new QHBoxLayout;
    RendbenBtn = ListButton(this, "RendbenBtn", QStringLiteral("&Nyomtat"));
    MegseBtn = ListButton(this, "MegseBtn", QStringLiteral("Mégse"));
    RendbenBtn->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegseBtn);
    right->addLayout(buttons);
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString DymoLabelWindow::iniFile() const {
    // A name set by the caller wins; otherwise the customer and product kinds each have their own
    // file, looked up for the language.
    if (!IniFile.isEmpty())
        return IniFile;
    return ResolveIniFileForLanguage(m_kind == DymoLabelKind::Customer
                                         ? QStringLiteral("\\dymoetikett.ini")
                                         : QStringLiteral("\\dymoaruetikett.ini"));
}

void DymoLabelWindow::showEvent(QShowEvent* event) {
    // Loading on show rather than in the constructor means that a window shown again starts from
    // the file, and values typed earlier but not saved are dropped.
    QDialog::showEvent(event);
    FormShow();
}

void DymoLabelWindow::FormShow() {
    TranslateComponent(this);
    IniBeolvas();
    cbNyomtato->setFocus();
}

// Loads the file into Settings first and then copies Settings into the controls. The printer and
// field lists are emptied before they are refilled, so repeated calls leave no duplicates.
void DymoLabelWindow::IniBeolvas(const QString&) {
    Settings = DymoLabelSettings::Read(iniFile(), m_kind);
    const DymoLabelSettings& s = Settings;
    cbNyomtato->clear();
    // The visible text is translated while the item data keeps the untranslated name. The data is
    // what gets compared, saved and printed with, so a change of language does not alter the
    // stored choice.
    cbNyomtato->addItem(TranslatePrinterDefaultName(QStringLiteral("Default")), QStringLiteral("Default"));
    for (const QString& name : ReportPrinterNames())
        if (name != QLatin1String("Screen") && name != QLatin1String("Default"))
            cbNyomtato->addItem(name, name);
    // findData gives -1 for a printer that is no longer listed, and max turns that into 0, the
    // Default entry. Saving afterwards stores Default in place of the missing name.
    cbNyomtato->setCurrentIndex(std::max(0, cbNyomtato->findData(s.printerName)));
    (s.orientation == 1 ? rbFekvo : rbAllo)->setChecked(true);
    seSzelesseg->setValue(s.paperWidth);
    seMagassag->setValue(s.paperHeight);
    seFelso->setValue(s.marginTop);
    seBal->setValue(s.marginLeft);
    seJobb->setValue(s.marginRight);
    seAlso->setValue(s.marginBottom);
    seMasolatok->setValue(s.copies);
    seBetumeret->setValue(s.fontSize);
    // The field texts in the current language.
    static const MessageConstant* const customer[] = {
        &Msg::rsNevNagyKBetuvel, &Msg::rsUgyintezo, &Msg::rsIrsz, &Msg::rsVaros, &Msg::rsUtca, &Msg::rsTel};
    // Both text arrays run parallel to FieldKeys of their kind: six entries for a customer, four
    // for a product. A key added or moved there needs the same change here, or rows get the wrong
    // text or the index runs past the array.
    static const MessageConstant* const product[] = {&Msg::rsNevNagyKBetuvel, &Msg::rsVonalkod,
                                                     &Msg::rsNettoEgysAr, &Msg::rsBruttoEgysAr};
    const QStringList keys = DymoLabelSettings::FieldKeys(m_kind);
    lbMezok->clear();
    for (int i = 0; i < keys.size(); ++i) {
        const MessageConstant* text = m_kind == DymoLabelKind::Customer ? customer[i] : product[i];
        auto* item = new QListWidgetItem(text->text(), lbMezok);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.field(keys[i]) ? Qt::Checked : Qt::Unchecked);
        // The row remembers its settings key, so ControlSettings can read the tick without
        // depending on the translated text.
        item->setData(Qt::UserRole, keys[i]);
    }
}

DymoLabelSettings DymoLabelWindow::ControlSettings() const {
    // Starts from the loaded settings so that values without a control, such as deviceType and
    // fontName, survive.
    DymoLabelSettings s = Settings;
    s.printerName = cbNyomtato->currentData().toString();
    // An empty printer list has no current data, which would leave the name empty.
    if (s.printerName.isEmpty())
        s.printerName = QStringLiteral("Default");
    s.orientation = rbFekvo->isChecked() ? 1 : 0;
    s.paperWidth = seSzelesseg->value();
    s.paperHeight = seMagassag->value();
    s.marginTop = seFelso->value();
    s.marginLeft = seBal->value();
    s.marginRight = seJobb->value();
    s.marginBottom = seAlso->value();
    s.copies = seMasolatok->value();
    s.fontSize = seBetumeret->value();
    for (int i = 0; i < lbMezok->count(); ++i)
        s.fields.insert(lbMezok->item(i)->data(Qt::UserRole).toString(),
                        lbMezok->item(i)->checkState() == Qt::Checked);
    return s;
}

void DymoLabelWindow::IniKiir(const QString&) {
    // Settings is refreshed too, so it matches what has just been written.
    Settings = ControlSettings();
    Settings.Write(iniFile());
}

// Works from the settings passed in, not from the member, so unsaved control values can be
// printed. Nothing reaches the printer until the list is known to be non-empty and all its codes
// are accepted.
bool DymoLabelWindow::PrintLabels(const DymoLabelSettings& settings) {
    WaitCursor wait;
    const QList<DymoLabel> labels = Labels(settings);
    if (labels.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    DymoLabelReport run(m_kind, settings, labels);
    // One refused barcode stops the whole run, even if the other labels are fine. The messages are
    // shown together, one per line.
    if (!run.refusedCodes().isEmpty()) {
        ShowError(run.refusedCodes().join(QStringLiteral("\r\n")));
        return false;
    }
    try {
        // The report's callbacks read the labels held by run, so run has to stay alive until
        // PrintReport returns.
        PrintReport(run.report(), run.report().printerSetup);
    } catch (const ECorvantis& e) {
        ShowWarning(e.messageText());
        return false;
    }
    return true;
}

void DymoLabelWindow::RendbenBtnClick() {
    // Saving comes before printing, so the new defaults are kept even when the print fails. The
    // window closes only after success; otherwise it stays open with its values for another try.
    if (cbAlapertelmezett->isChecked())
        IniKiir();
    if (PrintLabels(ControlSettings()))
        done(mrOk);
}

} // namespace cv
