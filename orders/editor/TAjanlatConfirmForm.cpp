// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/TAjanlatConfirmForm.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/DocumentEditorParts.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/editor/TAjanlatKeszitesForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

namespace {

// Fills and reads the confirmation shown before a save. FormShow takes the totals, the title and
// the kind from OwnerEditor and sets the print, PDF and activation choices from settings and
// rights. The handlers then keep the copies at 1 or more and the activation date within its
// bounds. OK hands the activation date to the editor and accepts; the editor reads the print, PDF
// and copies choices afterwards. OwnerEditor has to be set before the dialog is shown, since
// without it just the texts are loaded.
const QString kSettings = QStringLiteral("Beállítások");
const QDate kFirstDate(1980, 1, 1);
const QDate kLastDate(2079, 6, 6);

// An absent setting reads as "0", so the bounds apply until a company turns them off.
bool activationDateFree() {
    return FlagTextToBool(
        ReadCompanySetting(QStringLiteral("Szallmegrend aktivalasa korlatozott datum"), QStringLiteral("0")));
}

} // namespace

TAjanlatConfirmForm::TAjanlatConfirmForm(QWidget* parent)
    : DocumentConfirmDialog(QStringLiteral("AjanlatConfirmForm"), QStringLiteral("Árajánlat"),
                            QStringLiteral("Visszaigazolás &nyomtatása"), parent) {
    setStyleSheet(QStringLiteral("QDialog#AjanlatConfirmForm { background: white; }"));
    EditPeldszam->installEventFilter(this);
    CbAutomataAkt =
        NewCaptionCheckBox(QStringLiteral("CbAutomataAkt"), QStringLiteral("Megrendelés aktiválása: "), this);
    AktivPicker = NewCalendarDateEdit(QStringLiteral("AktivPicker"), this);
    AktivPicker->setDateRange(kFirstDate, kLastDate);
    AktivPicker->installEventFilter(this);
    // The activation row comes before the buttons, as it stands.
    setTabOrder(CheckBox2, CbAutomataAkt);
    setTabOrder(CbAutomataAkt, AktivPicker);
    setTabOrder(AktivPicker, OkBtn);

    auto* activation = new QHBoxLayout;
    activation->addWidget(CbAutomataAkt);
    activation->addWidget(AktivPicker);
    activation->addStretch();
    Grid->addLayout(activation, 6, 0, 1, 2);
    AddButtonRow(7);

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CbAutomataAkt, &QCheckBox::toggled, this, [this](bool on) { AktivPicker->setEnabled(on); });
    connect(AktivPicker, &QDateEdit::dateChanged, this, [this] { AktivPickerChange(); });
    // textEdited comes from the user's input and not from setText, so the correction does not call
    // itself again; a pasted "-3" turns into "3".
    connect(EditPeldszam, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains(QLatin1Char('-')))
            EditPeldszam->setText(QString(text).remove(QLatin1Char('-')));
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAjanlatConfirmForm::LoadTexts() {
    m_total = GetComponentFormTextOr(QStringLiteral("msgVegosszesen"), this, QStringLiteral(" végösszesen"));
    m_print = GetComponentFormTextOr(QStringLiteral("msgNyomtatasa"), this, QStringLiteral(" &nyomtatása"));
}

void TAjanlatConfirmForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Sets the dialog up anew at every showing, since one dialog serves all saves of its editor. The
// texts come first because the kind's captions are put together from them.
void TAjanlatConfirmForm::FormShow() {
    TranslateComponent(this);
    LoadTexts();
    TAjanlatKeszitesForm* editor = OwnerEditor;
    if (!editor)
        return;
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + GetCurrencyName(editor->CurrencyCode);
    const double net = editor->Fejlec->fieldValue(QStringLiteral("NETTO")).toDouble();
    const double gross = editor->Fejlec->fieldValue(QStringLiteral("BRUTTO")).toDouble();
    NettoLabel->setText(FormatAmount(s.NetDecimals, net) + currency);
    BruttoLabel->setText(FormatAmount(s.GrossDecimals, gross) + currency);
    // The VAT is the difference of the two header totals: 127 gross and 100 net show 27.
    AfaLabel->setText(FormatAmount(s.VatDecimals, gross - net) + currency);
    for (QWidget* w : {static_cast<QWidget*>(AfaLabel), static_cast<QWidget*>(BruttoLabel),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setVisible(!editor->NoVat);
    setWindowTitle(editor->windowTitle());
    const bool supplier = editor->IsSupplierOrderMode();
    CbAutomataAkt->setVisible(supplier);
    AktivPicker->setVisible(supplier);
    QString copiesSetting, word, printSetting;
    if (supplier) {
        copiesSetting = QStringLiteral("Szallitoi megrendeles peldany");
        word = Msg::rsMegrendelesNagyKBetuvel.text();
        printSetting = QStringLiteral("Azonnali szállítói megrendelés nyomtatás");
        // HasRight is tested before it is called, so activation stays switched off where no rights
        // check is installed. Without the right the box is also unticked, whatever the setting
        // says.
        const bool right = Session().HasRight && Session().HasRight(QStringLiteral("MEGRENDELES_AKTIVALAS"));
        CbAutomataAkt->setEnabled(right);
        CbAutomataAkt->setChecked(right && FlagTextToBool(ReadCompanySetting(
                                               QStringLiteral("Automata aktivalas"), QStringLiteral("1"))));
        AktivPicker->setEnabled(CbAutomataAkt->isChecked());
    } else if (editor->IsConfirmationMode()) {
        copiesSetting = QStringLiteral("Vevoi megrendeles peldany");
        word = Msg::rsVisszaigazolasNagyKBetuvel.text();
        printSetting = QStringLiteral("Azonnali vevői megrendelés nyomtatás");
    } else {
        copiesSetting = QStringLiteral("Arajanlat peldany");
        word = Msg::rsArajanlatNagyKBetuvel.text();
        printSetting = QStringLiteral("Azonnali árajánlat nyomtatás");
    }
    CimLabel->setText(word + QLatin1Char(' ') + m_total.trimmed());
    CheckBox1->setText(word + QLatin1Char(' ') + m_print.trimmed());
    EditPeldszam->setText(ReadCompanySetting(copiesSetting, QStringLiteral("1")));
    const bool printing = bool(OrderDocumentPrinter());
    CheckBox1->setChecked(printing &&
                          FlagTextToBool(ReadRegistryString(kSettings, printSetting, QStringLiteral("1"))));
    CheckBox2->setChecked(false);
    if (!printing) {
        // The print module connects the printer; until then nothing can be printed from here.
        DisableForLater(CheckBox1, QStringLiteral("TDMAjanlatNyomt.PrintDocument"));
        DisableForLater(CheckBox2, QStringLiteral("TDMAjanlatNyomt.PdfOutput"));
    } else {
        for (QCheckBox* box : {CheckBox1, CheckBox2}) {
            box->setEnabled(true);
            box->setToolTip(QString());
        }
    }
    // Called directly because toggled is not emitted when the tick stays as it was, while the box
    // may have been enabled or disabled.
    CheckBox1Click();
    if (supplier) {
        // A stored order being modified shows its own activation date.
        const QVariant stored = editor->Fejlec->fieldValue(QStringLiteral("AKTIVALAS"));
        // The guard keeps AktivPickerChange from pulling a stored date into the bounds while it is
        // merely being shown.
        m_adjusting = true;
        AktivPicker->setDate(stored.isNull() ? editor->MegrendelesFejlecKKELT() : stored.toDateTime().date());
        m_adjusting = false;
        // A stored activation date ticks the box whatever the automatic setting says, so that OK
        // hands a date back.
        if (!stored.isNull() && CbAutomataAkt->isEnabled()) {
            CbAutomataAkt->setChecked(true);
            AktivPicker->setEnabled(true);
        }
    }
    ArrangeCopiesRow();
    adjustSize();
    move(editor->geometry().center() - rect().center());
}

void TAjanlatConfirmForm::ArrangeCopiesRow() {
    // The print box keeps its whole caption (box, gap and text as the style draws them) beside the
    // copies field, in every language; the window then grows to it.
    CheckBox1->setMinimumWidth(0);
    CheckBox1->setMinimumWidth(CheckBox1->sizeHint().width());
}

void TAjanlatConfirmForm::CheckBox1Click() {
    EditPeldszam->setEnabled(CheckBox1->isEnabled() && CheckBox1->isChecked());
}

// Counts below 1 become 1: "0" gives 1 and "3" gives 3. Printing is declined with the box, not
// with a zero.
int TAjanlatConfirmForm::Copies() const {
    const int n = TypedWholeNumber(EditPeldszam->text(), 1);
    return n >= 1 ? n : 1;
}

void TAjanlatConfirmForm::EditPeldszamExit() {
    EditPeldszam->setText(QString::number(Copies()));
}

// A date outside the range goes back to the issue date, not to the nearer bound: with issue on 10
// March and deadline on 20 March, 25 March gives 10 March and 15 March stays. Without a valid
// deadline just the lower bound holds.
QDate TAjanlatConfirmForm::BoundedActivationDate(const QDate& picked) const {
    if (!OwnerEditor || activationDateFree() || !picked.isValid())
        return picked;
    const QDate issued = OwnerEditor->MegrendelesFejlecKKELT();
    const QDate deadline = OwnerEditor->MegrendelesFejlecSZALLITAS();
    if (picked < issued || (deadline.isValid() && picked > deadline))
        return issued;
    return picked;
}

// setDate emits dateChanged again, so m_adjusting stops the second pass.
void TAjanlatConfirmForm::AktivPickerChange() {
    if (m_adjusting)
        return;
    const QDate bounded = BoundedActivationDate(AktivPicker->date());
    if (bounded != AktivPicker->date()) {
        m_adjusting = true;
        AktivPicker->setDate(bounded);
        m_adjusting = false;
    }
}

bool TAjanlatConfirmForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == EditPeldszam)
            EditPeldszamExit();
        else if (watched == AktivPicker)
            AktivPickerChange();
    }
    return QDialog::eventFilter(watched, event);
}

void TAjanlatConfirmForm::OkBtnClick() {
    // The picker is hidden for offers and confirmations, and their activation is then left alone.
    // The date is checked once more here, before it is handed over.
    if (OwnerEditor && AktivPicker->isVisibleTo(this)) {
        AktivPickerChange();
        // An unticked box disables the picker and so sends an invalid date, which the editor
        // stores as null: not activated.
        OwnerEditor->SetMegrendelesFejlecAKTIVALAS(AktivPicker->isEnabled() ? AktivPicker->date() : QDate());
    }
    // The editor stays disabled until saveDocument is back from the modal call and enables it
    // again.
    if (OwnerEditor)
        OwnerEditor->setEnabled(false);
    accept();
}

} // namespace cv
