// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceSerialEntry.h"

#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NumberEntry.h"
#include "common/SerialNumbers.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/serials/SerialSplit.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringListModel>
#include <cmath>
#include <optional>

namespace cv {

// Offers the serial numbers in stock for the current line and splits a line of several pieces into
// lines by serial number. The action first settles the value being typed, checks product and
// quantity, asks for the numbers and passes them to SplitLineBySerialNumbers, which rewrites the
// current row and appends the rest. Totals and controls are renewed once, after the last row. A
// separate check warns when the lines ask for serial numbers the stock does not cover.
void InvoiceSerialEntry::LoadSerialNumberList() {
    if (!m_form.Tetelek->isActive())
        return;
    m_form.m_serialList->setStringList(InvoiceEntryAids::SerialNumbersInStock(
        m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger(),
        m_form.Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger()));
}

QStringList InvoiceSerialEntry::OfferedSerialNumbers() const {
    return m_form.m_serialList->stringList();
}

void InvoiceSerialEntry::actGyariSzamExecute() {
    if (!m_form.Tetelek->isActive())
        return;
    // The value being typed reaches the line first.
    if (!LeaveFocusedNumberEntry(&m_form))
        return;
    const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    const double quantity = m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    // Sign and size are handled apart: a quantity of -3 means 3 serial numbers with the negative
    // flag set.
    const bool negative = quantity < 0;
    const double units = std::fabs(quantity);
    // The message names what is missing, product, quantity or both, and the focus goes to the
    // product first if that is missing.
    if (product <= 0 || units == 0) {
        ShowWarning(product <= 0 && units == 0 ? Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET_TERMEKNEVET
                    : product <= 0             ? Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET
                                               : Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET);
        (product > 0 ? static_cast<QWidget*>(m_form.MennyisegEdit) : m_form.TermekCombo)->setFocus();
        return;
    }
    // Only a whole quantity of at least 2 can be split. 1, 0.5 and 2.5 end here without a message.
    if (units <= 1 || units != std::floor(units))
        return;
    // The question comes only above the limit; a quantity exactly equal to it goes straight on.
    // Any answer but yes stops before the numbers are asked for.
    if (units > SerialSplit::kLargeQuantity &&
        AskQuestionWithCaption(Msg::MSG_GYARISZAM_NAGY_MENNYISEG, Msg::MSG_FIGYELMEZTETES.text()) != mrYes)
        return;
    const std::optional<QStringList> serials = AskSerialNumbers(&m_form, product, int(units), negative);
    if (!serials)
        return;
    m_form.SplitLineBySerialNumbers(*serials, negative);
}

void InvoiceSerialEntry::SplitLineBySerialNumbers(const QStringList& serials, bool negative) {
    if (serials.isEmpty() || !m_form.Tetelek->isActive())
        return;
    QWidget* popup = ShowProgressPopup(&m_form);
    auto progress = [popup](int percent) {
        SetProgressPopupPercent(
            popup, Msg::rsGyariszamokFelviteleFolyamatban.arg(QString::number(percent) + QStringLiteral(" %"))
                       .text());
    };
    m_form.TetelekGrid->setEnabled(false);
    try {
        m_form.EnsureItemEditing();
        InvoiceLine line = ReadInvoiceLine(*m_form.Tetelek);
        // The row number is held at 1 or above, also for an empty data set or a row that has no
        // number yet.
        line.Tetelsorszam = m_form.Tetelek->isEmpty() ? 1 : qMax(1, m_form.Tetelek->recNo());
        // A negative split needs a negative line quantity; one that is already negative stays as
        // it is.
        if (negative && line.Mennyiseg > 0)
            line.Mennyiseg = -line.Mennyiseg;
        QList<InvoiceLine> lines = SerialSplit::Split(line, serials,
                                                      m_form.AFACombo->isVisibleTo(&m_form) ||
                                                          !m_form.AfaErtekEdit->isVisibleTo(&m_form));
        // With product fees in use the fee groups are divided among the new lines. Otherwise the
        // first line keeps its KTID and the others get -1, so that they do not all point to the
        // same group.
        if (m_form.m_productFees)
            SerialSplit::SplitFeeGroups(lines, *m_form.memKTOsszetevok);
        else
            for (int i = 1; i < lines.size(); ++i)
                lines[i].KTID = -1;
        // The first part overwrites the current row. Each later one posts the row before it and
        // appends a new one, so three lines take two posts here and a third after the loop.
        for (int i = 0; i < lines.size(); ++i) {
            // A line the post refuses (its message shown) ends the split there.
            if (i > 0 && (!m_form.Tetelek->post() || !m_form.Tetelek->append()))
                break;
            // Amounts are worked out on the copy before it is written, so the row receives the
            // values for its own share of the quantity.
            InvoiceLineMath::RecalculateItemLine(lines[i], m_form.lineContext(), m_form.m_lookups);
            WriteInvoiceLine(*m_form.Tetelek, lines[i]);
            // With four serial numbers the second line shows 25 percent. 100 is shown only after
            // the last post.
            if (i > 0)
                progress(qRound(100.0 / serials.size() * i));
        }
        m_form.Tetelek->post();
        progress(100);
    } catch (...) {
        // The grid must not stay disabled nor the popup stay open after an exception. Rows already
        // posted are not taken back here.
        m_form.TetelekGrid->setEnabled(true);
        delete popup;
        throw;
    }
    m_form.TetelekGrid->setEnabled(true);
    delete popup;
    // Left until the grid is usable again and all parts are written, since totals taken during the
    // split would count only some of the lines.
    m_form.RecalculateTotals();
    m_form.refreshItemControls();
}

void InvoiceSerialEntry::CheckSerialStock() {
    if (m_form.IsIncomingInvoice() || !m_form.Tetelek->isActive())
        return;
    m_form.TetelekGrid->setEnabled(false);
    // All lines are judged together from a copy, with the grid disabled while they are read. The
    // result is only shown: the method returns nothing, so a caller cannot tell that a warning
    // appeared.
    const std::optional<MessageText> warning =
        SerialSplit::ShortSerialWarning(ReadInvoiceLines(*m_form.Tetelek));
    m_form.TetelekGrid->setEnabled(true);
    if (warning)
        ShowWarning(*warning);
}

} // namespace cv
