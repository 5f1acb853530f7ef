// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceNumberSwitch.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/editor/InvoiceNumberDisplay.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/DbQuery.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>

namespace cv {

// Ties the invoice window's caption and number label to the proposed number and lets the user move
// between this year's and last year's series. UpdateNumberDisplay redraws both texts and sets
// m_numberSwitchOffered, which ActSzamlaszamValtExecute checks before it opens the choice. A
// change of the fulfilment date may first propose a new number and then refreshes the display. The
// state lives in the form: its Proposal, its header dataset and that flag.
QString InvoiceNumberSwitch::numberCaptionFormat() const {
    return m_form.IsAdvanceInvoice() ? Msg::rsElolegSzamlaCaption.text() : Msg::rsSzamlaCaption.text();
}

void InvoiceNumberSwitch::UpdateNumberDisplay(const QString& format) {
    // The label is first put back to its plain look and the flag cleared, so an offer from an
    // earlier call does not linger when the switch no longer applies.
    QFont font = m_form.DiszCaption1->font();
    font.setUnderline(false);
    m_form.DiszCaption1->setFont(font);
    m_form.DiszCaption1->unsetCursor();
    m_form.DiszCaption1->setToolTip(
        m_form.windowText(QStringLiteral("DiszCaption1Hint"), QStringLiteral("Számlaszám")));
    m_form.m_numberSwitchOffered = false;
    // A header still being entered counts even while the dataset is otherwise empty.
    const bool hasHeader =
        m_form.Fejlec->isActive() && (!m_form.Fejlec->isEmpty() || m_form.Fejlec->isEditing());
    const QDate fulfilment =
        hasHeader ? m_form.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate() : QDate();
    const NumberDisplay d =
        ComputeNumberDisplay(format, InvoiceNumberParts::Read(!m_form.m_baseCurrency),
                             m_form.Proposal.serialYear, hasHeader, fulfilment, QDate::currentDate());
    m_form.setWindowTitle(d.caption);
    m_form.DiszCaption1->setText(d.label);
    // The underline, the hand cursor and the flag go together: the label looks clickable exactly
    // when the action will offer the choice.
    if (d.switchOffered && (m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice())) {
        font.setUnderline(true);
        m_form.DiszCaption1->setFont(font);
        m_form.DiszCaption1->setCursor(Qt::PointingHandCursor);
        m_form.ActSzamlaszamValt->setText(d.label);
        m_form.m_numberSwitchOffered = true;
    }
}

void InvoiceNumberSwitch::FejlecTELJESITESChange() {
    if (m_form.IsIncomingInvoice() || m_form.IsManualInvoice() || !m_form.Fejlec->isActive() ||
        m_form.Fejlec->isEmpty())
        return;
    const QDate fulfilment = m_form.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    const int year = QDate::currentDate().year();
    // A new number is proposed only if the date is no longer in last year and the header's invoice
    // year is not the current one. In 2025, a header numbered in 2024 whose date moves to January
    // 2025 gets a new number; with a date in December 2024 it keeps its number.
    if (fulfilment.isValid() && fulfilment.year() + 1 != year &&
        m_form.Fejlec->fieldByName(QStringLiteral("SZAMLAEV")).asInteger() != year)
        m_form.ProposeInvoiceNumber(false);
    m_form.UpdateNumberDisplay(m_form.numberCaptionFormat());
}

void InvoiceNumberSwitch::ActSzamlaszamValtExecute() {
    if (m_form.IsIncomingInvoice() || m_form.IsManualInvoice())
        return;
    const bool dateFocused = m_form.TeljesitesDt->hasFocus();
    // Focus leaves the date edit before the flag is read, so whatever the edit does on losing
    // focus has already taken effect. It gets the focus back at the end, whichever choice was
    // made.
    if (dateFocused)
        m_form.focusNextChild();
    if (m_form.m_numberSwitchOffered) {
        const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_form.m_baseCurrency);
        const int year = QDate::currentDate().year();
        const YearSwitchChoice choice = BuildYearSwitchChoice(parts, year, m_form.DiszCaption1->text());
        // Answer 1 proposes this year's number afresh, 0 takes last year's, and a negative answer
        // leaves number and display unchanged.
        const int chosen = ChooseInvoiceNumbering(&m_form, choice.entries, choice.preselected);
        if (chosen == 1) {
            m_form.ProposeInvoiceNumber(false);
        } else if (chosen == 0) {
            // Proposal and header must carry the same year, serial and number, so both are written
            // together. The display is refreshed afterwards because the label is built from
            // Proposal.serialYear.
            m_form.Proposal.year = choice.previousYear;
            m_form.Proposal.serial = choice.previousSerial;
            m_form.Proposal.serialYear = FormatDocumentNumber(choice.previousSerial, choice.previousYear);
            m_form.Proposal.number = parts.prefix + m_form.Proposal.serialYear + parts.suffix;
            m_form.writeHeaderField("SZAMLAEV", m_form.Proposal.year);
            m_form.writeHeaderField("SZAMLASORSZAM", m_form.Proposal.serial);
            m_form.writeHeaderField("SZAMLASZAM", m_form.Proposal.number);
            // The warning comes after the number has been taken and does not undo it.
            if (!HasInvoicesOfYear(choice.previousYear))
                ShowWarning(Msg::msgEllenorzesMegfeleloCegEv);
        }
        if (chosen >= 0)
            m_form.UpdateNumberDisplay(m_form.numberCaptionFormat());
    }
    if (dateFocused)
        m_form.TeljesitesDt->setFocus();
}

} // namespace cv
