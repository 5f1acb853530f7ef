// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's number: the caption and the number label follow it, and an invoice fulfilled
// in the previous year may take the previous year's next number instead of this year's.
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/editor/InvoiceNumberDisplay.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>

namespace cv {

QString TSzamlaKeszitesForm::numberCaptionFormat() const {
    return IsAdvanceInvoice() ? Msg::rsElolegSzamlaCaption.text() : Msg::rsSzamlaCaption.text();
}

void TSzamlaKeszitesForm::UpdateNumberDisplay(const QString& format) {
    QFont font = DiszCaption1->font();
    font.setUnderline(false);
    DiszCaption1->setFont(font);
    DiszCaption1->unsetCursor();
    DiszCaption1->setToolTip(windowText(QStringLiteral("DiszCaption1Hint"), QStringLiteral("Számlaszám")));
    m_numberSwitchOffered = false;
    const bool hasHeader = Fejlec->isActive() && (!Fejlec->isEmpty() || Fejlec->isEditing());
    const QDate fulfilment = hasHeader ? Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate() : QDate();
    const NumberDisplay d =
        ComputeNumberDisplay(format, InvoiceNumberParts::Read(!m_baseCurrency), Proposal.serialYear,
                             hasHeader, fulfilment, QDate::currentDate());
    setWindowTitle(d.caption);
    DiszCaption1->setText(d.label);
    if (d.switchOffered && (IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice())) {
        font.setUnderline(true);
        DiszCaption1->setFont(font);
        DiszCaption1->setCursor(Qt::PointingHandCursor);
        ActSzamlaszamValt->setText(d.label);
        m_numberSwitchOffered = true;
    }
}

void TSzamlaKeszitesForm::FejlecTELJESITESChange() {
    if (IsIncomingInvoice() || IsManualInvoice() || !Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const QDate fulfilment = Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    const int year = QDate::currentDate().year();
    if (fulfilment.isValid() && fulfilment.year() + 1 != year &&
        Fejlec->fieldByName(QStringLiteral("SZAMLAEV")).asInteger() != year)
        ProposeInvoiceNumber(false);
    UpdateNumberDisplay(numberCaptionFormat());
}

void TSzamlaKeszitesForm::ActSzamlaszamValtExecute() {
    if (IsIncomingInvoice() || IsManualInvoice())
        return;
    const bool dateFocused = TeljesitesDt->hasFocus();
    if (dateFocused)
        focusNextChild();
    if (m_numberSwitchOffered) {
        const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_baseCurrency);
        const int year = QDate::currentDate().year();
        const YearSwitchChoice choice = BuildYearSwitchChoice(parts, year, DiszCaption1->text());
        const int chosen = ChooseInvoiceNumbering(this, choice.entries, choice.preselected);
        if (chosen == 1) {
            ProposeInvoiceNumber(false);
        } else if (chosen == 0) {
            Proposal.year = choice.previousYear;
            Proposal.serial = choice.previousSerial;
            Proposal.serialYear = FormatDocumentNumber(choice.previousSerial, choice.previousYear);
            Proposal.number = parts.prefix + Proposal.serialYear + parts.suffix;
            writeHeaderField("SZAMLAEV", Proposal.year);
            writeHeaderField("SZAMLASORSZAM", Proposal.serial);
            writeHeaderField("SZAMLASZAM", Proposal.number);
            if (!HasInvoicesOfYear(choice.previousYear))
                ShowWarning(Msg::msgEllenorzesMegfeleloCegEv);
        }
        if (chosen >= 0)
            UpdateNumberDisplay(numberCaptionFormat());
    }
    if (dateFocused)
        TeljesitesDt->setFocus();
}

} // namespace cv
