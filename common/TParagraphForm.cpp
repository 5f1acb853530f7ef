// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TParagraphForm.h"
#include "common/TypedNumberSpinBox.h"

#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlockFormat>
#include <QVBoxLayout>
#include <climits>

namespace cv {

namespace {

// The label's accelerator moves to its box rather than show as "&".
QLabel* label(const QString& name, const QString& caption, QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    // The buddy makes QLabel read "&" as a mnemonic: "&Bal:" lets Alt+B move the focus to the left
    // indent.
    l->setBuddy(buddy);
    DeclareTextKind(l, TextKind::Caption);
    return l;
}

QSpinBox* spin(const QString& name, int maximum, QWidget* parent) {
    auto* s = new TypedCountSpinBox(parent);
    s->setObjectName(name);
    // INT_MAX selects a box without negative values, 0 to INT_MAX; another maximum gives a
    // symmetric range, such as -32767 to 32767. The indents can therefore be negative and the
    // spacings cannot.
    s->setRange(maximum == INT_MAX ? 0 : -maximum, maximum);
    return s;
}

} // namespace

// Builds the controls without values. Load must fill them from a block format before the dialog is
// run, and Store copies them back after the user confirms; the result code tells the caller which
// button closed the dialog.
TParagraphForm::TParagraphForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ParagraphForm"));
    setWindowTitle(QStringLiteral("Bekezdés"));
    auto* layout = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Behúzás"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* indents = new QFormLayout(GroupBox1);
    LeftIndent = spin(QStringLiteral("LeftIndent"), 32767, GroupBox1);
    RightIndent = spin(QStringLiteral("RightIndent"), 32767, GroupBox1);
    FirstIndent = spin(QStringLiteral("FirstIndent"), 32767, GroupBox1);
    indents->addRow(label(QStringLiteral("Label1"), QStringLiteral("&Bal:"), GroupBox1, LeftIndent),
                    LeftIndent);
    indents->addRow(label(QStringLiteral("Label2"), QStringLiteral("&Jobb:"), GroupBox1, RightIndent),
                    RightIndent);
    indents->addRow(label(QStringLiteral("Label3"), QStringLiteral("&Első sor:"), GroupBox1, FirstIndent),
                    FirstIndent);
    layout->addWidget(GroupBox1);

    Alignment = new QGroupBox(QStringLiteral("Igazítás"), this);
    Alignment->setObjectName(QStringLiteral("Alignment"));
    auto* align = new QHBoxLayout(Alignment);
    m_alignment = new QButtonGroup(this);
    AlignLeft = new QRadioButton(Msg::rsBalra, Alignment);
    AlignRight = new QRadioButton(Msg::rsJobbra, Alignment);
    AlignCenter = new QRadioButton(Msg::rsKozepre, Alignment);
    int index = 0;
    // The ids follow the order of this list: left 0, right 1, centre 2. Store compares against
    // these numbers, so a changed order here must be changed there too.
    for (QRadioButton* r : {AlignLeft, AlignRight, AlignCenter}) {
        align->addWidget(r);
        m_alignment->addButton(r, index++);
    }
    layout->addWidget(Alignment);

    GroupBox2 = new QGroupBox(QStringLiteral("Sortagolás"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* spacing = new QFormLayout(GroupBox2);
    SpaceBefore = spin(QStringLiteral("SpaceBefore"), INT_MAX, GroupBox2);
    SpaceAfter = spin(QStringLiteral("SpaceAfter"), INT_MAX, GroupBox2);
    LineSpacing = spin(QStringLiteral("LineSpacing"), INT_MAX, GroupBox2);
    // The arrows move by 5, but values in between can still be typed.
    LineSpacing->setSingleStep(5);
    spacing->addRow(label(QStringLiteral("Label4"), QStringLiteral("Hely előtte:"), GroupBox2, SpaceBefore),
                    SpaceBefore);
    spacing->addRow(label(QStringLiteral("Label5"), QStringLiteral("Hely utána:"), GroupBox2, SpaceAfter),
                    SpaceAfter);
    spacing->addRow(label(QStringLiteral("Label6"), QStringLiteral("Sorköz:"), GroupBox2, LineSpacing),
                    LineSpacing);
    layout->addWidget(GroupBox2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(Msg::rsO_K, this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Msg::rsMegse, this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The element type is spelled out because the pointers are of different classes, from which a
    // plain braced list could not deduce one.
    for (QObject* o : std::initializer_list<QObject*>{GroupBox1, Alignment, GroupBox2, OKBtn, CancelBtn})
        DeclareTextKind(o, TextKind::Caption);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // As big as the translated texts need, not resizable.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TParagraphForm::Load(const QTextBlockFormat& f) {
    // The boxes hold whole numbers, so int() drops the fraction: a margin of 7.5 is shown as 7,
    // and Store then writes 7.
    LeftIndent->setValue(int(f.leftMargin()));
    RightIndent->setValue(int(f.rightMargin()));
    FirstIndent->setValue(int(f.textIndent()));
    // The mask removes the vertical bits. What is neither right nor centred, justified text
    // included, selects the left button.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    (a & Qt::AlignRight ? AlignRight : a & Qt::AlignHCenter ? AlignCenter : AlignLeft)->setChecked(true);
    SpaceBefore->setValue(int(f.topMargin()));
    SpaceAfter->setValue(int(f.bottomMargin()));
    // Only a minimum height is shown as a number. Other kinds of line height appear as 0, which
    // Store writes as single spacing.
    LineSpacing->setValue(f.lineHeightType() == QTextBlockFormat::MinimumHeight ? int(f.lineHeight()) : 0);
}

// Sets just the properties that the dialog shows; others already in the format, such as the
// background, stay as they were.
void TParagraphForm::Store(QTextBlockFormat& f) const {
    f.setLeftMargin(LeftIndent->value());
    f.setRightMargin(RightIndent->value());
    f.setTextIndent(FirstIndent->value());
    const int align = m_alignment->checkedId();
    // checkedId is -1 when no button is checked, and that ends as left alignment, like id 0.
    f.setAlignment(align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    f.setTopMargin(SpaceBefore->value());
    f.setBottomMargin(SpaceAfter->value());
    // A line spacing above 0 is "at least this much"; 0 is single spacing.
    if (LineSpacing->value() > 0)
        f.setLineHeight(LineSpacing->value(), QTextBlockFormat::MinimumHeight);
    else
        f.setLineHeight(100, QTextBlockFormat::SingleHeight);
}

void TParagraphForm::FormShow() {
    TranslateComponent(this);
    // The radio buttons are not declared as captions in the constructor, so their texts are set
    // again from the messages at each show.
    AlignLeft->setText(Msg::rsBalra);
    AlignRight->setText(Msg::rsJobbra);
    AlignCenter->setText(Msg::rsKozepre);
    // The size must follow the new texts before centring, or the dialog would be centred for its
    // old size.
    adjustSize();
    CenterOnScreen(this);
}

void TParagraphForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TParagraphForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("Könyvelés\\bekezdésformátuma.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditParagraphAttributes(QTextBlockFormat& format) {
    TParagraphForm form;
    form.Load(format);
    // A result other than mrOk, Escape included, leaves the caller's format untouched, because the
    // form works on its own copies of the values.
    if (modalRunner().runModal(form) != mrOk)
        return false;
    form.Store(format);
    return true;
}

} // namespace cv
