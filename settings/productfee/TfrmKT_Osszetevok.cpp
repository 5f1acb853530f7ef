// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/productfee/TfrmKT_Osszetevok.h"

#include "common/TypedNumberSpinBox.h"

#include "common/Dialogs.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/SettingsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the product-fee component editor and moves data between its controls and two copies of
// the component: m_stored, as loaded, and m_edit, as changed on screen. The constructor loads the
// component, creates and fills the controls, then sets the layout and the code lock. setLayoutKind
// swaps the rate page and refills the transaction codes whenever the material code decides on a
// layout. OK runs edtKT2Exit, readControls and SaveFeeComponent in that order, and the window
// closes with mrOk only when the save neither refuses nor throws.
QLineEdit* codeEdit(const QString& name, int length, const QString& pattern, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    // The edit owns the validator, so they are deleted together. The patterns passed in end in
    // "*", so an empty part is valid here and is left for the save to check.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

// The largest rate a component takes.
constexpr double kLargestRate = 900000000000.0;

QDoubleSpinBox* amount(const QString& name, double maximum, const QString& suffix, QWidget* parent) {
    // Typed in the program's notation ("1 234,5"); a text that is no number is told on leaving, and
    // a rate beyond the largest is refused as too large.
    auto* s = new TypedNumberSpinBox(parent);
    // True for the four rate boxes, which are built with kLargestRate itself, so the exact
    // comparison of doubles holds. The percent boxes pass 100 and get false.
    s->setRefusedBeyondMaximum(maximum == kLargestRate);
    s->setObjectName(name);
    // The box keeps two decimals: setValue(1.239) reads back as 1.24.
    s->setDecimals(2);
    s->setRange(0, maximum);
    s->setSuffix(suffix);
    s->setGroupSeparatorShown(true);
    return s;
}

} // namespace

TfrmKT_Osszetevok::TfrmKT_Osszetevok(DbConnection& db, int key, QWidget* parent)
    : QDialog(parent)
    , m_db(db) {
    setObjectName(QStringLiteral("frmKT_Osszetevok"));
    setWindowTitle(SettingsText(key ? QStringLiteral("msgGDLKTOsszetevoModositasa")
                                    : QStringLiteral("msgGDLKTOsszetevoHozzaadasa")));
    if (key) {
        // When the component is gone, m_open turns false and the controls are filled from
        // NewFeeComponent instead, so the constructor still finishes; the caller learns of it
        // through IsOpen().
        std::optional<FeeComponent> stored = LoadFeeComponent(db, key);
        m_open = stored.has_value();
        m_stored = stored.value_or(NewFeeComponent());
    } else {
        m_stored = NewFeeComponent();
    }
    // m_edit is the working copy that readControls overwrites. m_stored is not written after this
    // point, because the save compares against it and IsNew() reads its key.
    m_edit = m_stored;

    auto* layout = new QVBoxLayout(this);
    auto* code = new QGridLayout;
    cbHulladek = new QCheckBox(QStringLiteral("Hulladék:"), this);
    cbHulladek->setObjectName(QStringLiteral("cbHulladek"));
    DeclareTextKind(cbHulladek, TextKind::Caption);
    edtKT1_1 = codeEdit(QStringLiteral("edtKT1_1"), 1, QStringLiteral("[0-9.]*"), this);
    edtKT1_24 = codeEdit(QStringLiteral("edtKT1_24"), 3, QStringLiteral("[0-9.]*"), this);
    edtKT2 = codeEdit(QStringLiteral("edtKT2"), 3, QStringLiteral("[0-9A-Za-z.]*"), this);
    cmbKT3 = new QComboBox(this);
    cmbKT3->setObjectName(QStringLiteral("cmbKT3"));
    // The hint explains the chosen transaction code.
    connect(cmbKT3, &QComboBox::currentIndexChanged, this, [this] { showTransactionExplanation(); });
    edtKT4 = codeEdit(QStringLiteral("edtKT4"), 1, QStringLiteral("[0-9A-Za-z.]*"), this);
    auto* lblKT2 = NewCaptionLabel(QStringLiteral("lblKT2"), QStringLiteral("Anyagazonosító:"), this);
    auto* lblKT3 = NewCaptionLabel(QStringLiteral("lblKT3"), QStringLiteral("Ügyletkód:"), this);
    auto* lblKT4 = NewCaptionLabel(QStringLiteral("lblKT4"), QStringLiteral("Származáskód:"), this);
    code->addWidget(cbHulladek, 0, 0);
    auto* waste = new QHBoxLayout;
    waste->addWidget(edtKT1_1);
    waste->addWidget(edtKT1_24);
    code->addLayout(waste, 0, 1);
    code->addWidget(lblKT2, 1, 0);
    code->addWidget(edtKT2, 1, 1);
    code->addWidget(lblKT3, 2, 0);
    code->addWidget(cmbKT3, 2, 1);
    code->addWidget(lblKT4, 3, 0);
    code->addWidget(edtKT4, 3, 1);
    QWidget* controls[] = {cbHulladek, edtKT1_1, edtKT1_24, edtKT2, lblKT2, cmbKT3, lblKT3, edtKT4};
    // std::copy checks no bounds: the list above has eight entries and m_codeControls has room for
    // exactly eight, so both sizes have to change together.
    std::copy(std::begin(controls), std::end(controls), m_codeControls);
    lblKT4->setBuddy(edtKT4);
    layout->addLayout(code);

    auto* data = new QFormLayout;
    edtMegnevezes = new QLineEdit(this);
    edtMegnevezes->setObjectName(QStringLiteral("edtMegnevezes"));
    edtMegnevezes->setMaxLength(100);
    cmbTipus = new QComboBox(this);
    cmbTipus->setObjectName(QStringLiteral("cmbTipus"));
    cmbTipus->addItems(FeeProductGroups());
    cmbBeszamoloOldal = new QComboBox(this);
    cmbBeszamoloOldal->setObjectName(QStringLiteral("cmbBeszamoloOldal"));
    // The empty first entry stands for "no report page"; it is also what index 0 shows when the
    // stored page is not in the list.
    cmbBeszamoloOldal->addItem(QString());
    cmbBeszamoloOldal->addItems(FeeReportPages());
    edtSzervezet = new QLineEdit(this);
    edtSzervezet->setObjectName(QStringLiteral("edtSzervezet"));
    edtSzervezet->setMaxLength(100);
    data->addRow(NewCaptionLabel(QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:"), this),
                 edtMegnevezes);
    data->addRow(NewCaptionLabel(QStringLiteral("lblTipus"), QStringLiteral("Díjtétel típusa:"), this),
                 cmbTipus);
    data->addRow(NewCaptionLabel(QStringLiteral("lblBeszamolo"), QStringLiteral("Beszámoló oldal:"), this),
                 cmbBeszamoloOldal);
    data->addRow(NewCaptionLabel(QStringLiteral("lblSzervezet"), QStringLiteral("Szervezet:"), this),
                 edtSzervezet);
    layout->addLayout(data);

    pcDijtetel = new QStackedWidget(this);
    pcDijtetel->setObjectName(QStringLiteral("pcDijtetel"));
    shtEgyeb = new QWidget(pcDijtetel);
    shtEgyeb->setObjectName(QStringLiteral("shtEgyeb"));
    shtKerCskt = new QWidget(pcDijtetel);
    shtKerCskt->setObjectName(QStringLiteral("shtKerCskt"));
    const QString currency = QStringLiteral(" Ft");
    // Controls exist for all four categories whichever layout is shown; category 0 sits on
    // shtEgyeb, 1 to 3 on shtKerCskt. A switch of layout therefore loses no typed rate, it only
    // hides it.
    for (int category = 0; category < 4; ++category) {
        QWidget* page = category == 0 ? shtEgyeb : shtKerCskt;
        Dijtetel[category] =
            amount(QStringLiteral("edtDijtetel%1").arg(category), kLargestRate, currency, page);
        DijtetelTipus[category] = new QComboBox(page);
        DijtetelTipus[category]->setObjectName(QStringLiteral("cmbDijtetelTipus%1").arg(category));
        // The item data, not the list position, is the FeeRate::unitKind value; loading uses
        // findData and readControls uses currentData, so the entries may be reordered but their
        // data may not change.
        DijtetelTipus[category]->addItem(QStringLiteral("Ft/kg"), 1);
        DijtetelTipus[category]->addItem(QStringLiteral("Ft/db"), 2);
        Kedvezmeny[category] =
            amount(QStringLiteral("edtKedvezmeny%1").arg(category), 100, QStringLiteral(" %"), page);
        Mentesseg[category] =
            amount(QStringLiteral("edtMentesseg%1").arg(category), 100, QStringLiteral(" %"), page);
    }
    auto rateGrid = [this](QWidget* page, const QList<int>& categories) {
        auto* g = new QGridLayout(page);
        g->addWidget(NewCaptionLabel(page->objectName() + QStringLiteral("lblDijtetel"),
                                     QStringLiteral("Díjtétel"), page),
                     0, 1);
        g->addWidget(
            NewCaptionLabel(page->objectName() + QStringLiteral("lblEgyseg"), QStringLiteral("Egység"), page),
            0, 2);
        g->addWidget(NewCaptionLabel(page->objectName() + QStringLiteral("lblKedvezmeny"),
                                     QStringLiteral("Kedvezmény"), page),
                     0, 3);
        g->addWidget(NewCaptionLabel(page->objectName() + QStringLiteral("lblMentesseg"),
                                     QStringLiteral("Mentesség"), page),
                     0, 4);
        // Indexed by category, so the order has to match FeeComponent::rates. "Ú" is not ASCII,
        // which is why the captions go through fromUtf8.
        const char* names[] = {"", "H", "Ú", "k"};
        int row = 1;
        for (int category : categories) {
            g->addWidget(new QLabel(QString::fromUtf8(names[category]), page), row, 0);
            g->addWidget(Dijtetel[category], row, 1);
            g->addWidget(DijtetelTipus[category], row, 2);
            g->addWidget(Kedvezmeny[category], row, 3);
            g->addWidget(Mentesseg[category], row, 4);
            ++row;
        }
    };
    rateGrid(shtEgyeb, {0});
    rateGrid(shtKerCskt, {1, 2, 3});
    pcDijtetel->addWidget(shtEgyeb);
    pcDijtetel->addWidget(shtKerCskt);
    layout->addWidget(pcDijtetel);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(edtKT2, &QLineEdit::editingFinished, this, [this] { edtKT2Exit(); });
    connect(cbHulladek, &QCheckBox::toggled, this, [this] { updateCodeControls(); });
    TranslateComponent(this);
    // Set a second time after TranslateComponent, so that the title for a new or a changed
    // component stands whatever the translation did to it.
    setWindowTitle(SettingsText(key ? QStringLiteral("msgGDLKTOsszetevoModositasa")
                                    : QStringLiteral("msgGDLKTOsszetevoHozzaadasa")));

    // The stored values on screen.
    cbHulladek->setChecked(m_edit.waste);
    edtKT1_1->setText(m_edit.wasteFirst);
    edtKT1_24->setText(m_edit.wasteRest);
    edtKT2->setText(m_edit.material);
    edtKT4->setText(m_edit.origin);
    edtMegnevezes->setText(m_edit.name);
    // findText gives -1 for a text that is not in the list; max turns that into 0, so the box
    // shows its first entry instead of none.
    cmbTipus->setCurrentIndex(std::max(0, cmbTipus->findText(m_edit.group)));
    cmbBeszamoloOldal->setCurrentIndex(std::max(0, cmbBeszamoloOldal->findText(m_edit.reportPage)));
    edtSzervezet->setText(m_edit.organisation);
    for (int category = 0; category < 4; ++category) {
        const FeeRate& r = m_edit.rates[category];
        Dijtetel[category]->setValue(r.rate);
        // A stored kind 2 is found at index 1 (Ft/db); a kind that is neither 1 nor 2 falls back
        // to index 0 (Ft/kg).
        DijtetelTipus[category]->setCurrentIndex(std::max(0, DijtetelTipus[category]->findData(r.unitKind)));
        Kedvezmeny[category]->setValue(r.discount);
        Mentesseg[category]->setValue(r.exemption);
    }
    // A new component starts on the product page, as does a stored one whose material code is too
    // short to decide. This needs both pages in pcDijtetel already, and cmbKT3 still empty, so
    // that the transaction code comes from m_edit.
    setLayoutKind(m_edit.key != 0 && IsPackagingMaterial(m_edit.material).value_or(false));
    // Judged by the stored component, not by what is typed, and set only here, so the lock stays
    // the same as long as the window is open.
    m_codeLocked = FeeComponentInUse(db, m_stored) && !FeeCodeIncomplete(m_stored);
    // Needed even though the check box calls it on toggling: setChecked(false) on an unchecked box
    // emits nothing, and an earlier call ran before m_codeLocked was known.
    updateCodeControls();
    edtMegnevezes->setFocus();
}

int TfrmKT_Osszetevok::Run() {
    return modalRunner().runModal(*this);
}

// Shows the rate page of the layout and replaces the transaction codes by those of that layout,
// keeping the chosen code where the new list has it. Calling it again for the same layout keeps
// the choice too.
void TfrmKT_Osszetevok::setLayoutKind(bool packaging) {
    m_packaging = packaging;
    pcDijtetel->setCurrentWidget(packaging ? shtKerCskt : shtEgyeb);
    // Has to be read before clear(). On the first call the box is empty and the stored code is
    // used; later the code on screen counts.
    const QString current = cmbKT3->count() ? cmbKT3->currentData().toString() : m_edit.transaction;
    cmbKT3->clear();
    for (const FeeTransactionCode& t : FeeTransactionCodes(m_db, packaging)) {
        cmbKT3->addItem(t.code + QStringLiteral(" - ") + t.name, t.code);
        cmbKT3->setItemData(cmbKT3->count() - 1, t.explanation, Qt::ToolTipRole);
    }
    const int index = cmbKT3->findData(current);
    // If "01" was chosen and the new list lacks it, "00" is selected, and if that is missing too,
    // the first entry. With an empty list the index stays -1.
    cmbKT3->setCurrentIndex(index >= 0 ? index : std::max(0, cmbKT3->findData(QStringLiteral("00"))));
    // The signal alone is not enough: the first addItem already selects index 0, before that entry
    // has its explanation, and choosing index 0 again emits no change.
    showTransactionExplanation();
}

void TfrmKT_Osszetevok::showTransactionExplanation() {
    cmbKT3->setToolTip(cmbKT3->currentIndex() >= 0 ? cmbKT3->currentData(Qt::ToolTipRole).toString()
                                                   : QString());
}

void TfrmKT_Osszetevok::edtKT2Exit() {
    // A code that is too short to decide leaves the page and the transaction codes as they are.
    if (std::optional<bool> packaging = IsPackagingMaterial(edtKT2->text()))
        setLayoutKind(*packaging);
}

void TfrmKT_Osszetevok::updateCodeControls() {
    for (QWidget* w : m_codeControls)
        w->setEnabled(!m_codeLocked);
    edtKT4->setEnabled(!m_codeLocked);
    // Narrows what the loop just enabled: with the code unlocked and the box unchecked, the loop
    // turns the two waste edits on and the next lines turn them off again.
    const bool waste = !m_codeLocked && cbHulladek->isChecked();
    edtKT1_1->setEnabled(waste);
    edtKT1_24->setEnabled(waste);
}

void TfrmKT_Osszetevok::readControls() {
    m_edit.waste = cbHulladek->isChecked();
    m_edit.wasteFirst = edtKT1_1->text();
    m_edit.wasteRest = edtKT1_24->text();
    m_edit.material = edtKT2->text();
    m_edit.transaction = cmbKT3->currentData().toString();
    m_edit.origin = edtKT4->text();
    m_edit.name = edtMegnevezes->text();
    m_edit.group = cmbTipus->currentText();
    m_edit.reportPage = cmbBeszamoloOldal->currentText();
    m_edit.organisation = edtSzervezet->text();
    for (int category = 0; category < 4; ++category) {
        // Filled through a reference so that r.key, which no control shows, keeps pointing to the
        // rate's stored row. All four categories are read, including those on the hidden page.
        FeeRate& r = m_edit.rates[category];
        r.rate = Dijtetel[category]->value();
        r.unitKind = DijtetelTipus[category]->currentData().toInt();
        r.discount = Kedvezmeny[category]->value();
        r.exemption = Mentesseg[category]->value();
    }
}

QWidget* TfrmKT_Osszetevok::fieldWidget(const QString& field) const {
    if (field == QLatin1String("KT1_1"))
        return edtKT1_1;
    if (field == QLatin1String("KT1_24"))
        return edtKT1_24;
    if (field == QLatin1String("KT3"))
        return cmbKT3;
    if (field == QLatin1String("KT4"))
        return edtKT4;
    if (field == QLatin1String("MEGNEVEZES"))
        return edtMegnevezes;
    if (field == QLatin1String("TIPUS"))
        return cmbTipus;
    // The last character is the category: "DIJTETEL2" focuses Dijtetel[2]. Without a digit at the
    // end toInt gives 0, the product rate.
    if (field.startsWith(QLatin1String("DIJTETEL")))
        return Dijtetel[field.right(1).toInt()];
    // Covers "KT2" and also a field name that none of the tests above knows, so the caller gets a
    // widget in every case.
    return edtKT2;
}

void TfrmKT_Osszetevok::btnOKClick() {
    // Enter presses OK with the focus still in an amount: its text is taken, or refused, first.
    if (!LeaveFocusedNumberEntry(this))
        return;
    // Comes before readControls, because it may refill cmbKT3 and so change the transaction code
    // that is read.
    edtKT2Exit();
    readControls();
    const auto ask = [] { return AskQuestion(SettingsMessage(QStringLiteral("msgKTAtvezetes"))) == mrYes; };
    try {
        // edtKT4 is disabled exactly when the code is locked, so its state serves as
        // originEnabled. A new component passes nullptr, as it has no stored rates to compare. The
        // key of a newly saved one arrives in m_edit, where GetKod() reads it.
        if (std::optional<FeeRefusal> refusal =
                SaveFeeComponent(m_db, m_edit, edtKT4->isEnabled(), IsNew() ? nullptr : &m_stored, ask)) {
            ShowWarning(refusal->message);
            fieldWidget(refusal->field)->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        // Nothing was stored; the component stays on screen.
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        // A copy, since replace() changes the string in place; the message carries both the key
        // and the finished text.
        QString text = SettingsText(QStringLiteral("msgKTMentesHiba"));
        ShowError(MessageText::keyedText(QStringLiteral("msgKTMentesHiba"),
                                         text.replace(QStringLiteral("%s"), ExceptionMessage(e))));
        return;
    }
    done(mrOk);
}

} // namespace cv
