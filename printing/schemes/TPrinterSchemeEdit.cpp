// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/schemes/TPrinterSchemeEdit.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/PrinterCatalog.h"
#include "printing/PrintingWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the dialog that creates or edits one printer scheme. PrepareEdit fills the lists and loads
// a scheme into the widgets, Run shows the dialog, and OK checks the entries and hands them to
// StorePrinterScheme. Each numeric value sits in a text box paired with a narrow spin box: the
// arrows write the box at once, while typed text reaches the arrows only through leaveBox, and the
// stored numbers come from the arrows. applyRules keeps the paper, mode and picture widgets
// consistent after each radio choice. The custom paper size is held in m_customWidth and
// m_customHeight and is edited in a pop-up panel that can be kept or dropped as a whole.
const QString kWindowName = QStringLiteral("PrinterSchemeEdit");

// A simple picture of a paper type: the sheet's outline in its proportions, with the feed holes of
// continuous paper.
QPixmap paperPicture(double width, double height, bool holes, int parts = 1) {
    QPixmap pm(96, 112);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio wins, so the sheet fits an 80 x 100 area of the 96 x 112 pixmap without
    // distortion. A 210 x 297 sheet gets 100/297, about 0.337, and is drawn roughly 71 x 100; a
    // 400 x 305 one gets 80/400 = 0.2 and becomes 80 x 61.
    const double scale = std::min(80.0 / width, 100.0 / height);
    const QRectF sheet((96 - width * scale) / 2, (112 - height * scale) / 2, width * scale, height * scale);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    if (holes) {
        p.setBrush(Qt::lightGray);
        for (double y = sheet.top() + 4; y < sheet.bottom() - 2; y += 7) {
            p.drawEllipse(QPointF(sheet.left() + 3, y), 1.3, 1.3);
            p.drawEllipse(QPointF(sheet.right() - 3, y), 1.3, 1.3);
        }
    }
    p.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    // Starts at 1 because a fold lies between two parts: parts = 3 gives dashed lines at one third
    // and two thirds of the height, and the default of 1 gives none.
    for (int i = 1; i < parts; ++i) {
        const double y = sheet.top() + sheet.height() * i / parts;
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    p.setPen(QPen(QColor(0x90, 0x90, 0xC0), 1));
    // The lines standing for text start 8 pixels in from the sides, which keeps them clear of the
    // feed holes centred 3 pixels from the edge.
    for (double y = sheet.top() + 8; y < sheet.bottom() - 6; y += 5)
        p.drawLine(QPointF(sheet.left() + 8, y), QPointF(sheet.right() - 8, y));
    return pm;
}

QLabel* pictureLabel(QWidget* parent, const QString& name, const QPixmap& pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(pixmap);
    l->setFixedSize(pixmap.size());
    // Starts hidden because the pictures share one grid cell; applyRules shows the one that
    // belongs to the chosen paper.
    l->setVisible(false);
    return l;
}

// The range given here is also the limit that leaveBox, setBox and showScheme clamp to, so
// changing it changes which typed and stored values survive.
QSpinBox* upDown(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    // Only the arrows show: the box beside it holds the text.
    s->setFixedWidth(18);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return s;
}

QLineEdit* numberBox(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(48);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// Builds the widgets first, then connects the signals, and checks the initial radio buttons last.
// Checking them already runs applyRules, which touches the pictures, combos and size widgets, so
// these must exist by then.
TPrinterSchemeEdit::TPrinterSchemeEdit(QWidget* parent)
    : QDialog(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Új séma felvitele"));

    SemaNevLabel = PrintingLabel(this, QStringLiteral("SemaNevLabel"), QStringLiteral("Séma neve:"));
    SemaNevEdit = new QLineEdit(this);
    SemaNevEdit->setObjectName(QStringLiteral("SemaNevEdit"));
    SemaNevEdit->setMaxLength(50);
    PrinterLabel =
        PrintingLabel(this, QStringLiteral("PrinterLabel"), QStringLiteral("Alapértelmezett nyomtató:"));
    PrinterCombo = new QComboBox(this);
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    PrinterCombo->setMinimumWidth(240);

    // The mode buttons and the paper buttons have different parent groups. Qt makes radio buttons
    // exclusive among siblings, so choosing a mode doesn't clear the paper choice.
    ModGroup = PrintingGroup(this, QStringLiteral("ModGroup"), QStringLiteral("Nyomtatás módja"));
    GrafikusRb = PrintingRadio(ModGroup, QStringLiteral("GrafikusRb"), QStringLiteral("Grafikus"));
    SzovegesRb = PrintingRadio(ModGroup, QStringLiteral("SzovegesRb"), QStringLiteral("Szöveges"));
    auto* modLayout = new QVBoxLayout(ModGroup);
    modLayout->addWidget(GrafikusRb);
    modLayout->addWidget(SzovegesRb);
    modLayout->addStretch();

    MinosegLabel = PrintingLabel(this, QStringLiteral("MinosegLabel"), QStringLiteral("Minőség:"));
    MinosegCombo = new QComboBox(this);
    MinosegCombo->setObjectName(QStringLiteral("MinosegCombo"));
    KodlapLabel = PrintingLabel(this, QStringLiteral("KodlapLabel"), QStringLiteral("Kódlap:"));
    KodlapCombo = new QComboBox(this);
    KodlapCombo->setObjectName(QStringLiteral("KodlapCombo"));
    // The item order is the stored code: save writes the index as Kodlap, so 852 must stay at 0
    // and CWI at 1.
    KodlapCombo->addItems({QStringLiteral("852"), QStringLiteral("CWI")});
    KompatibilisLabel =
        PrintingLabel(this, QStringLiteral("KompatibilisLabel"), QStringLiteral("Nyomtató kompatibilis:"));
    KompatibilisCombo = new QComboBox(this);
    KompatibilisCombo->setObjectName(QStringLiteral("KompatibilisCombo"));

    LapmeretGroup = PrintingGroup(this, QStringLiteral("LapmeretGroup"), QStringLiteral("Lapméret"));
    RbA4 = PrintingRadio(LapmeretGroup, QStringLiteral("RbA4"), QStringLiteral("A4"));
    RbA5 = PrintingRadio(LapmeretGroup, QStringLiteral("RbA5"), QStringLiteral("A5"));
    RbLeporello = PrintingRadio(LapmeretGroup, QStringLiteral("RbLeporello"), QStringLiteral("Leporello"));
    RbSzeles = PrintingRadio(LapmeretGroup, QStringLiteral("RbSzeles"), QStringLiteral("Széles leporelló"));
    RbHarmadolt =
        PrintingRadio(LapmeretGroup, QStringLiteral("RbHarmadolt"), QStringLiteral("Harmadolt leporelló"));
    RbEgyedi = PrintingRadio(LapmeretGroup, QStringLiteral("RbEgyedi"), QStringLiteral("Egyedi:"));
    EgyediEdit = new QLineEdit(QStringLiteral("210x297"), LapmeretGroup);
    EgyediEdit->setObjectName(QStringLiteral("EgyediEdit"));
    // Read-only because the text is just a display of the custom size; the numbers change through
    // the panel below it.
    EgyediEdit->setReadOnly(true);
    EgyediEdit->setMaximumWidth(90);
    EgyediBtn = new QToolButton(LapmeretGroup);
    EgyediBtn->setObjectName(QStringLiteral("EgyediBtn"));
    EgyediBtn->setArrowType(Qt::DownArrow);

    LapmeretPanel = new QFrame(LapmeretGroup);
    LapmeretPanel->setObjectName(QStringLiteral("LapmeretPanel"));
    LapmeretPanel->setFrameShape(QFrame::StyledPanel);
    HeightLabel = PrintingLabel(LapmeretPanel, QStringLiteral("HeightLabel"), QStringLiteral("Magasság:"));
    HeightEdit = numberBox(LapmeretPanel, QStringLiteral("HeightEdit"), 4);
    HeightUpDown = upDown(LapmeretPanel, QStringLiteral("HeightUpDown"), 10, 900);
    WidthLabel = PrintingLabel(LapmeretPanel, QStringLiteral("WidthLabel"), QStringLiteral("Szélesség:"));
    WidthEdit = numberBox(LapmeretPanel, QStringLiteral("WidthEdit"), 4);
    WidthUpDown = upDown(LapmeretPanel, QStringLiteral("WidthUpDown"), 10, 800);
    // Lets dots through as well as digits, but leaveBox parses whole numbers: "12.5" doesn't
    // parse, and the box returns to the value the arrows hold.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    HeightEdit->setValidator(digits);
    WidthEdit->setValidator(digits);
    auto* panelLayout = new QGridLayout(LapmeretPanel);
    panelLayout->addWidget(HeightLabel, 0, 0);
    panelLayout->addWidget(HeightEdit, 0, 1);
    panelLayout->addWidget(HeightUpDown, 0, 2);
    panelLayout->addWidget(WidthLabel, 1, 0);
    panelLayout->addWidget(WidthEdit, 1, 1);
    panelLayout->addWidget(WidthUpDown, 1, 2);
    LapmeretPanel->setVisible(false);

    Image0 = pictureLabel(LapmeretGroup, QStringLiteral("Image0"), paperPicture(210, 297, false));
    Image1a = pictureLabel(LapmeretGroup, QStringLiteral("Image1a"), paperPicture(210, 149, true));
    Image1b = pictureLabel(LapmeretGroup, QStringLiteral("Image1b"), paperPicture(210, 149, false));
    Image2 = pictureLabel(LapmeretGroup, QStringLiteral("Image2"), paperPicture(210, 305, true));
    // Image3 is the sheet in three parts and Image4 the wide one, the reverse of the paper numbers
    // 3 and 4; the table in applyRules accounts for this.
    Image3 = pictureLabel(LapmeretGroup, QStringLiteral("Image3"), paperPicture(210, 305, true, 3));
    Image4 = pictureLabel(LapmeretGroup, QStringLiteral("Image4"), paperPicture(400, 305, true));
    Image5 = pictureLabel(LapmeretGroup, QStringLiteral("Image5"), paperPicture(160, 240, false));
    auto* paperLayout = new QGridLayout(LapmeretGroup);
    int row = 0;
    for (QRadioButton* rb : {RbA4, RbA5, RbLeporello, RbSzeles, RbHarmadolt})
        paperLayout->addWidget(rb, row++, 0, 1, 3);
    paperLayout->addWidget(RbEgyedi, row, 0);
    paperLayout->addWidget(EgyediEdit, row, 1);
    paperLayout->addWidget(EgyediBtn, row, 2);
    paperLayout->addWidget(LapmeretPanel, row + 1, 0, 1, 3);
    // row is 5 here, after the five buttons above the custom one, so the pictures span rows 0 to 5
    // beside the buttons and the panel has row 6 to itself.
    for (QLabel* image : {Image0, Image1a, Image1b, Image2, Image3, Image4, Image5})
        paperLayout->addWidget(image, 0, 3, row + 1, 1, Qt::AlignCenter);
    paperLayout->setRowStretch(row + 2, 1);

    MargoGroup = PrintingGroup(this, QStringLiteral("MargoGroup"), QStringLiteral("Margók (mm)"));
    FelsoLabel = PrintingLabel(MargoGroup, QStringLiteral("FelsoLabel"), QStringLiteral("Felső:"));
    FelsoEdit = numberBox(MargoGroup, QStringLiteral("FelsoEdit"), 3);
    UpDownF = upDown(MargoGroup, QStringLiteral("UpDownF"), 0, 50);
    AlsoLabel = PrintingLabel(MargoGroup, QStringLiteral("AlsoLabel"), QStringLiteral("Alsó:"));
    AlsoEdit = numberBox(MargoGroup, QStringLiteral("AlsoEdit"), 3);
    UpDownA = upDown(MargoGroup, QStringLiteral("UpDownA"), 0, 50);
    BalLabel = PrintingLabel(MargoGroup, QStringLiteral("BalLabel"), QStringLiteral("Bal:"));
    BalEdit = numberBox(MargoGroup, QStringLiteral("BalEdit"), 3);
    // The side margins allow 5 to 15, narrower than the 0 to 50 of the top and bottom ones. A
    // stored left margin of 20 is therefore shown, and saved again, as 15.
    UpDownB = upDown(MargoGroup, QStringLiteral("UpDownB"), 5, 15);
    JobbLabel = PrintingLabel(MargoGroup, QStringLiteral("JobbLabel"), QStringLiteral("Jobb:"));
    JobbEdit = numberBox(MargoGroup, QStringLiteral("JobbEdit"), 3);
    UpDownJ = upDown(MargoGroup, QStringLiteral("UpDownJ"), 5, 15);
    auto* margins = new QGridLayout(MargoGroup);
    margins->addWidget(FelsoLabel, 0, 0);
    margins->addWidget(FelsoEdit, 0, 1);
    margins->addWidget(UpDownF, 0, 2);
    margins->addWidget(AlsoLabel, 0, 3);
    margins->addWidget(AlsoEdit, 0, 4);
    margins->addWidget(UpDownA, 0, 5);
    margins->addWidget(BalLabel, 1, 0);
    margins->addWidget(BalEdit, 1, 1);
    margins->addWidget(UpDownB, 1, 2);
    margins->addWidget(JobbLabel, 1, 3);
    margins->addWidget(JobbEdit, 1, 4);
    margins->addWidget(UpDownJ, 1, 5);
    margins->setColumnStretch(6, 1);

    OKButton = PrintingButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    OKButton->setDefault(true);
    MegseButton = PrintingButton(this, QStringLiteral("MegseButton"), QStringLiteral("Mégse"));

    auto* text = new QGridLayout;
    text->addWidget(MinosegLabel, 0, 0);
    text->addWidget(MinosegCombo, 0, 1);
    text->addWidget(KodlapLabel, 1, 0);
    text->addWidget(KodlapCombo, 1, 1);
    text->addWidget(KompatibilisLabel, 2, 0);
    text->addWidget(KompatibilisCombo, 2, 1);
    text->setRowStretch(3, 1);
    auto* main = new QGridLayout(this);
    main->addWidget(SemaNevLabel, 0, 0);
    main->addWidget(SemaNevEdit, 0, 1, 1, 2);
    main->addWidget(PrinterLabel, 1, 0);
    main->addWidget(PrinterCombo, 1, 1, 1, 2);
    main->addWidget(ModGroup, 2, 0);
    main->addLayout(text, 2, 1, 1, 2);
    main->addWidget(LapmeretGroup, 3, 0, 1, 3);
    main->addWidget(MargoGroup, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(MegseButton);
    main->addLayout(buttons, 5, 0, 1, 3);

    // The name box is left out on purpose of the filter's rules: the filter swallows the Delete
    // key, which must keep working there.
    for (QLineEdit* box : {FelsoEdit, AlsoEdit, BalEdit, JobbEdit, HeightEdit, WidthEdit, EgyediEdit})
        box->installEventFilter(this);
    // Copies in one direction only, from arrows to box. A number being typed doesn't move the
    // arrows until leaveBox runs, so half-typed values aren't clamped under the user's hands.
    for (const auto& [edit, arrows] : boxes())
        connect(arrows, &QSpinBox::valueChanged, edit,
                [edit](int value) { edit->setText(QString::number(value)); });
    for (QRadioButton* rb :
         {GrafikusRb, SzovegesRb, RbA4, RbA5, RbLeporello, RbSzeles, RbHarmadolt, RbEgyedi})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice toggles two buttons, one off and one on; reacting to the second
            // alone runs the rules once, when the new choice is in place.
            if (on)
                applyRules();
        });
    connect(EgyediBtn, &QToolButton::clicked, this, [this] { EgyediBtnClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(MegseButton, &QPushButton::clicked, this, [this] { MegseButtonClick(); });
    // Leaving the custom-size panel closes it and keeps the values.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null now means that the focus left the application, and the panel stays open then.
        // EgyediBtn is excepted because its own click closes the panel: if the focus change closed
        // it first, the click would open it again.
        if (m_panelOpen && now && !LapmeretPanel->isAncestorOf(now) && now != EgyediBtn)
            closeSizePanel(true);
    });

    loadTexts();
    // This already runs applyRules while no paper is checked yet; selectedPaper answers 0 in that
    // case, which is A4.
    GrafikusRb->setChecked(true);
    RbA4->setChecked(true);
}

TPrinterSchemeEdit::~TPrinterSchemeEdit() = default;

// Runs from the constructor and again from FormShow, so the texts can change between two showings
// of the same dialog.
void TPrinterSchemeEdit::loadTexts() {
    const auto text = [](const char* key, const char* hungarian) {
        return PrintingFormText(kWindowName, QString::fromLatin1(key), QString::fromUtf8(hungarian));
    };
    msgHianyzoSemanev = text("msgHianyzoSemanev", "Nem adott meg érvényes sémanevet!");
    msgLetezoSemanev = text("msgLetezoSemanev", "Létező sémanevet adott meg!");
    msgNemKeszithetTobbSemat = text("msgNemKeszithetTobbSemat", "Nem készíthet több sémát!");
    msgSemaModositas = text("msgSemaModositas", "Séma módosítása");
    msgSemaFelvitel = text("msgSemaFelvitel", "Új séma felvitele");
    // clear() drops the selection, so the index is carried over the refill. On the first call it
    // is -1 and the combo stays unselected until showScheme chooses an item.
    const int quality = MinosegCombo->currentIndex();
    MinosegCombo->clear();
    // The position in this list is the stored Minoseg value, from 0 for Vázlat to 3 for Legjobb,
    // so items can't be reordered without changing the meaning of saved schemes.
    MinosegCombo->addItems({text("msgMinosegVazlat", "Vázlat"), text("msgMinosegTomoritett", "Tömörített"),
                            text("msgMinosegKiemelt", "Kiemelt"), text("msgMinosegLegjobb", "Legjobb")});
    MinosegCombo->setCurrentIndex(quality);
}

// Prepares the dialog for one scheme; an empty displayName starts a new one. Call it before Run,
// since FormShow takes the title from m_editing. Lapmeretek should be set earlier still:
// showScheme applies it through applyRules, and a paper it doesn't contain is switched to A4.
void TPrinterSchemeEdit::PrepareEdit(const QString& displayName) {
    QStringList printers;
    ListPrinterNames(printers);
    PrinterCombo->clear();
    PrinterCombo->addItems(printers);
    QStringList models;
    ListLinePrinterModels(models);
    KompatibilisCombo->clear();
    KompatibilisCombo->addItems(models);
    // Must come before the scheme is shown: dropping an open panel puts back the custom size it
    // was opened with, which would overwrite the newly loaded one.
    closeSizePanel(false);
    if (!displayName.isEmpty()) {
        m_editing = true;
        // Kept exactly as given, spaces and letter case included: checkName compares against it to
        // recognise the scheme's own name, and save passes it on so that a renamed scheme keeps
        // its key.
        m_previousName = displayName;
        m_scheme = ReadPrinterScheme(ProgramAzonosito, ReadPrinterSchemeName(ProgramAzonosito, displayName));
        m_scheme.Neve = displayName;
        showScheme(m_scheme);
        SemaNevEdit->selectAll();
        return;
    }
    m_editing = false;
    m_previousName.clear();
    m_scheme = TNyomtatoSema{};
    // Takes the first entry of the list, which is the default printer in the user's language,
    // instead of the Hungarian literal the struct starts with.
    m_scheme.PrinterName = PrinterCombo->count() > 0 ? PrinterCombo->itemText(0) : QString();
    m_scheme.Neve.clear();
    showScheme(m_scheme);
}

// Copies a scheme into the widgets, replacing whatever can't be shown with something that can.
// Since save reads the widgets, those replacements are what gets stored when the user presses OK.
void TPrinterSchemeEdit::showScheme(const TNyomtatoSema& s) {
    SemaNevEdit->setText(s.Neve);
    // MatchFixedString compares the whole text without regard to case.
    int printer = PrinterCombo->findText(s.PrinterName, Qt::MatchFixedString);
    if (printer < 0 && PrinterCatalog::IsDevicePath(s.PrinterName)) {
        // A device or file the scheme names is kept as a choice of its own.
        PrinterCombo->addItem(s.PrinterName);
        printer = PrinterCombo->count() - 1;
    }
    // A printer that is neither listed nor a device path falls back to the default entry. Should
    // that be missing too, the index stays -1 and nothing is selected.
    if (printer < 0)
        printer = PrinterCombo->findText(Msg::rsAlapertelmezett.text(), Qt::MatchFixedString);
    PrinterCombo->setCurrentIndex(printer);
    (s.Grafikus ? GrafikusRb : SzovegesRb)->setChecked(true);
    // An index outside the list selects the first item, and an empty list selects nothing: with
    // four qualities, a stored 7 is shown as 0.
    const auto choose = [](QComboBox* combo, int index) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : (combo->count() > 0 ? 0 : -1));
    };
    choose(MinosegCombo, s.Minoseg);
    choose(KodlapCombo, s.Kodlap);
    choose(KompatibilisCombo, s.Kompatibilis);
    // The mode has to be set before the paper. Checking a paper button runs applyRules at once,
    // and the wide or three-part paper of a text scheme would be turned into A4 if graphic mode
    // were still on from the scheme shown before.
    selectPaper(s.Laptipus);
    const QList<QPair<QSpinBox*, int>> margins{
        {UpDownF, s.FelsoMargo}, {UpDownA, s.AlsoMargo}, {UpDownB, s.BalMargo}, {UpDownJ, s.JobbMargo}};
    for (const auto& [arrows, value] : margins)
        setBox(arrows, value);
    // Limited to the panel's ranges, so a stored width of 1200 becomes 800 even if the panel is
    // never opened.
    m_customWidth = std::clamp(s.LapSzelesseg, WidthUpDown->minimum(), WidthUpDown->maximum());
    m_customHeight = std::clamp(s.LapMagassag, HeightUpDown->minimum(), HeightUpDown->maximum());
    showCustomSize();
    // Needed although the radio buttons call it too: checking a button that is already checked
    // sends no signal.
    applyRules();
}

// The list order is the stored Laptipus numbering and must match the one in selectedPaper. A
// number outside 0 to 5 selects A4.
void TPrinterSchemeEdit::selectPaper(int laptipus) {
    const QList<QRadioButton*> papers{RbA4, RbA5, RbLeporello, RbSzeles, RbHarmadolt, RbEgyedi};
    papers.value(laptipus >= 0 && laptipus <= 5 ? laptipus : 0)->setChecked(true);
}

int TPrinterSchemeEdit::selectedPaper() const {
    const QList<QRadioButton*> papers{RbA4, RbA5, RbLeporello, RbSzeles, RbHarmadolt, RbEgyedi};
    for (int i = 0; i < papers.size(); ++i)
        if (papers[i]->isChecked())
            return i;
    return 0;
}

// Enables what the mode and the allowed papers permit, then corrects the selection and shows its
// picture. A4 is never disabled here, even when Lapmeretek lacks it, because it is the fallback
// for the others. Falling back checks RbA4 and so re-enters this method through its signal; that
// inner run finds nothing left to correct, and the outer one finishes with the same result.
void TPrinterSchemeEdit::applyRules() {
    const bool graphic = GrafikusRb->isChecked();
    RbA5->setEnabled(Lapmeretek.contains(TLapmeretOption::lmA5));
    RbLeporello->setEnabled(Lapmeretek.contains(TLapmeretOption::lmLeporello));
    RbEgyedi->setEnabled(Lapmeretek.contains(TLapmeretOption::lmEgyedi));
    // The wide and three-part continuous papers are offered for text printing only.
    RbSzeles->setEnabled(!graphic && Lapmeretek.contains(TLapmeretOption::lmSzelesLeporello));
    RbHarmadolt->setEnabled(!graphic && Lapmeretek.contains(TLapmeretOption::lmHarmadoltLeporello));
    for (QComboBox* combo : {KompatibilisCombo, MinosegCombo, KodlapCombo})
        combo->setEnabled(!graphic);
    for (QLabel* label : {KompatibilisLabel, MinosegLabel, KodlapLabel})
        label->setEnabled(!graphic);
    // A paper type that may not be chosen becomes A4.
    for (QRadioButton* rb : {RbA5, RbLeporello, RbSzeles, RbHarmadolt, RbEgyedi})
        if (rb->isChecked() && !rb->isEnabled())
            RbA4->setChecked(true);
    const int paper = selectedPaper();
    // Indexed by paper number. A5 has two pictures, a plain sheet for graphic printing and one
    // with feed holes for text, and numbers 3 and 4 map to Image4 and Image3.
    QLabel* const pictures[] = {Image0, graphic ? Image1b : Image1a, Image2, Image4, Image3, Image5};
    for (QLabel* image : {Image0, Image1a, Image1b, Image2, Image3, Image4, Image5})
        image->setVisible(image == pictures[paper]);
    EgyediEdit->setEnabled(paper == 5);
    EgyediBtn->setEnabled(paper == 5);
}

// Turns typed text into a valid number and brings box and arrows into step. Empty text counts as
// 10, unreadable text gives back the arrows' value, and the result is clamped: "20" in the left
// margin becomes 15, "999" in the height 900.
void TPrinterSchemeEdit::leaveBox(QLineEdit* edit, QSpinBox* arrows) {
    const QString text = edit->text().trimmed();
    bool ok = true;
    int n = text.isEmpty() ? 10 : text.toInt(&ok);
    if (!ok)
        n = arrows->value();
    n = std::clamp(n, arrows->minimum(), arrows->maximum());
    const QSignalBlocker block(arrows);
    arrows->setValue(n);
    // Written directly, not through valueChanged. If the arrows already stand at 15 and "20" is
    // typed, the clamped value is no change, no signal would come, and the box would keep showing
    // 20.
    edit->setText(QString::number(n));
}

void TPrinterSchemeEdit::setBox(QSpinBox* arrows, int value) {
    const QSignalBlocker block(arrows);
    arrows->setValue(value);
    // Reads the value back from the spin box, which has limited it to its range: a right margin of
    // 3 is shown as 5. The arrows must be listed in boxes(), as boxOf returns null for others.
    boxOf(arrows)->setText(QString::number(arrows->value()));
}

QLineEdit* TPrinterSchemeEdit::boxOf(const QSpinBox* arrows) const {
    for (const auto& [edit, a] : boxes())
        if (a == arrows)
            return edit;
    return nullptr;
}

// The order matters: OKButtonClick takes the first four pairs as the margins, so the two size
// pairs must stay at the end.
QList<QPair<QLineEdit*, QSpinBox*>> TPrinterSchemeEdit::boxes() const {
    return {{FelsoEdit, UpDownF}, {AlsoEdit, UpDownA},        {BalEdit, UpDownB},
            {JobbEdit, UpDownJ},  {HeightEdit, HeightUpDown}, {WidthEdit, WidthUpDown}};
}

void TPrinterSchemeEdit::showCustomSize() {
    // Width comes first, as in 210x297, although the panel lists the height first.
    EgyediEdit->setText(QStringLiteral("%1x%2").arg(m_customWidth).arg(m_customHeight));
}

// Does nothing when the panel is already open, since refilling the boxes would throw away what has
// been typed in them.
void TPrinterSchemeEdit::openSizePanel() {
    if (m_panelOpen)
        return;
    // Remembers the size at opening, for closeSizePanel(false) to return to.
    m_panelWidth = m_customWidth;
    m_panelHeight = m_customHeight;
    setBox(HeightUpDown, m_customHeight);
    setBox(WidthUpDown, m_customWidth);
    m_panelOpen = true;
    LapmeretPanel->setVisible(true);
    // The focus has to land inside the panel, because the focusChanged handler closes it as soon
    // as a widget elsewhere has the focus. The panel is made visible first, as a hidden box can't
    // take it.
    HeightEdit->setFocus();
    HeightEdit->selectAll();
}

// Closes the panel, taking over its numbers when keep is true and restoring the size from its
// opening otherwise. Without an open panel it has no effect, so callers needn't check.
void TPrinterSchemeEdit::closeSizePanel(bool keep) {
    if (!m_panelOpen || m_closingPanel)
        return;
    // Both flags are set before anything else because hiding the panel and moving the focus make
    // focusChanged fire again, which would otherwise call back into this method halfway through.
    m_closingPanel = true;
    m_panelOpen = false;
    if (keep) {
        // Typed text may not have reached the arrows yet, so both boxes are settled before the
        // values are read.
        leaveBox(HeightEdit, HeightUpDown);
        leaveBox(WidthEdit, WidthUpDown);
        m_customHeight = HeightUpDown->value();
        m_customWidth = WidthUpDown->value();
    } else {
        m_customHeight = m_panelHeight;
        m_customWidth = m_panelWidth;
    }
    LapmeretPanel->setVisible(false);
    showCustomSize();
    EgyediEdit->setFocus();
    m_closingPanel = false;
}

void TPrinterSchemeEdit::EgyediBtnClick() {
    if (m_panelOpen)
        closeSizePanel(true);
    else
        openSizePanel();
}

void TPrinterSchemeEdit::FormShow() {
    TranslateComponent(this);
    loadTexts();
    ApplyDialogCaptions();
    // Comes after loadTexts, which has just refreshed the two titles it chooses from.
    setWindowTitle(m_editing ? msgSemaModositas : msgSemaFelvitel);
    // Goes before the focus call below, because closing an open panel puts the focus on EgyediEdit
    // and the name box would lose it.
    closeSizePanel(false);
    SemaNevEdit->setFocus();
}

void TPrinterSchemeEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    // Centres the dialog on the usable area of its screen: on one of 1920 x 1040 at the origin, a
    // 600 x 500 dialog moves to 959 - 299 = 660 and 519 - 249 = 270.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

int TPrinterSchemeEdit::Run() {
    return modalRunner().runModal(*this);
}

void TPrinterSchemeEdit::warn(const QString& text) {
    ShowWarning(MessageText(text));
    if (SemaNevEdit->isEnabled())
        SemaNevEdit->setFocus();
}

// Accepts the name or warns and returns false, with the focus back in the name box. A blank name
// counts as missing.
bool TPrinterSchemeEdit::checkName() {
    const QString untrimmed = SemaNevEdit->text();
    const QString name = untrimmed.trimmed();
    if (name.isEmpty()) {
        warn(msgHianyzoSemanev);
        return false;
    }
    // Looks up both forms because a stored name may itself have spaces around it, while save
    // writes the trimmed one.
    const bool taken = PrinterSchemeNameExists(ProgramAzonosito, name) ||
                       PrinterSchemeNameExists(ProgramAzonosito, untrimmed);
    // An edited scheme may keep its own name (written exactly as it was); any other taken name, its own in
    // another letter case among them, is refused.
    const bool ownName = m_editing && (untrimmed == m_previousName || name == m_previousName.trimmed());
    if (taken && !ownName) {
        warn(msgLetezoSemanev);
        return false;
    }
    return true;
}

bool TPrinterSchemeEdit::save() {
    // Starts from the loaded scheme so that fields without a widget, such as Azonosito, keep their
    // values.
    TNyomtatoSema s = m_scheme;
    s.Neve = SemaNevEdit->text().trimmed();
    s.PrinterName = PrinterCombo->currentText();
    s.Grafikus = GrafikusRb->isChecked();
    // An unselected combo reports -1, which is stored as 0. The text settings are saved in graphic
    // mode too, so they are still there when the scheme is switched back to text.
    s.Minoseg = std::max(0, MinosegCombo->currentIndex());
    s.Kodlap = std::max(0, KodlapCombo->currentIndex());
    s.Kompatibilis = std::max(0, KompatibilisCombo->currentIndex());
    s.Laptipus = selectedPaper();
    // Margins are read from the arrows, not from the boxes, so OKButtonClick must have run
    // leaveBox on them first.
    s.FelsoMargo = UpDownF->value();
    s.AlsoMargo = UpDownA->value();
    s.BalMargo = UpDownB->value();
    s.JobbMargo = UpDownJ->value();
    // Stored for every paper type, so a custom size survives while another paper is selected.
    s.LapSzelesseg = m_customWidth;
    s.LapMagassag = m_customHeight;
    try {
        // The previous name tells the store which scheme to replace; an empty one asks for a new
        // key.
        const QString key = StorePrinterScheme(ProgramAzonosito, s, m_editing ? m_previousName : QString());
        if (key.isEmpty()) {
            warn(msgNemKeszithetTobbSemat);
            return true;
        }
        s.Azonosito = key;
        m_lastSavedKey = key;
        // Updated only after a successful write; an exception leaves the loaded scheme as it was.
        m_scheme = s;
    } catch (const ECorvantis& e) {
        ShowError(e.messageText());
        // Returning false keeps the dialog open with the entries intact, so the user can try
        // again.
        return false;
    }
    return true;
}

void TPrinterSchemeEdit::OKButtonClick() {
    // The boxes are checked as if the focus had left them.
    OKButton->setFocus();
    // Only the margin boxes are settled here; the size boxes are settled by closeSizePanel. A "3"
    // left in the left margin thus becomes 5 before save reads it.
    for (const auto& [edit, arrows] : boxes().mid(0, 4))
        leaveBox(edit, arrows);
    if (!checkName())
        return;
    if (save())
        done(mrOk);
}

void TPrinterSchemeEdit::MegseButtonClick() {
    reject();
}

// QDialog also comes here when the window is closed from its title bar, so that ends the same way
// as the Mégse button.
void TPrinterSchemeEdit::reject() {
    closeSizePanel(false);
    done(mrCancel);
}

// Escape works in two steps: the first press drops an open size panel, the next one cancels the
// dialog.
void TPrinterSchemeEdit::KilepActionExecute() {
    if (m_panelOpen)
        closeSizePanel(false);
    else
        MegseButtonClick();
}

// Enter likewise keeps and closes an open size panel first, and only without one acts as OK.
void TPrinterSchemeEdit::Action1Execute() {
    if (m_panelOpen)
        closeSizePanel(true);
    else
        OKButtonClick();
}

void TPrinterSchemeEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Returns without calling QDialog, whose own handling of Escape would reject the whole
        // dialog even with the panel open.
        KilepActionExecute();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter key of the numeric pad carries KeypadModifier, so it is accepted too;
        // combinations such as Ctrl+Enter go on to QDialog.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Action1Execute();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TPrinterSchemeEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete)
            return true; // only the name box deletes
        // Alt+Down opens the panel from the keyboard, as in a combo box. EgyediEdit is disabled
        // unless the custom paper is chosen, so the keys don't reach it otherwise.
        if (watched == EgyediEdit && key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            openSizePanel();
            return true;
        }
    }
    // Settles a number box as it loses the focus. The event still goes on to the base class,
    // because the line edit needs it for its own focus handling.
    if (event->type() == QEvent::FocusOut) {
        for (const auto& [edit, arrows] : boxes())
            if (watched == edit)
                leaveBox(edit, arrows);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
