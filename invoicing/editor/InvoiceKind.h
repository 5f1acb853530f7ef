// SPDX-License-Identifier: LicenseRef-Corvantis
// The kind of the invoice being written and where it comes from: the editor's flags, set by the caller
// before the window is shown, and the answers the rest of the editor asks of them. The manual,
// incoming and advance kinds count only when the invoice is not made from delivery notes or
// cash-register receipts; the ordinary kind is none of the three.
#pragma once

namespace cv {

struct InvoiceKind {
    // Kinds.
    bool AdvanceInvoice = false;
    bool ManualInvoice = false;
    bool IncomingInvoice = false;
    bool WithoutVat = false;
    bool BatchMode = false;
    // Sources.
    bool FromInvoiceList = false;
    bool Corrective = false;
    bool FromDeliveryNotes = false;
    bool FromDeliveryNoteList = false;
    bool FromReceipts = false;
    bool FromOrders = false;
    bool AskBeforeDeletingOrderItems = false;
    bool FromCrmInquiry = false;

    bool fromSourceDocuments() const { return FromDeliveryNotes || FromReceipts; }
    bool IsIncomingInvoice() const { return IncomingInvoice && !fromSourceDocuments(); }
    bool IsManualInvoice() const { return ManualInvoice && !fromSourceDocuments(); }
    bool IsAdvanceInvoice() const { return AdvanceInvoice && !fromSourceDocuments(); }
    bool IsWithoutVat() const { return WithoutVat; }
    bool IsBatchMode() const { return BatchMode; }
    bool IsOrdinaryOutgoingInvoice() const {
        return !IsIncomingInvoice() && !IsManualInvoice() && !IsAdvanceInvoice();
    }
    // Any source that closes the editor without the discard question.
    bool closesWithoutQuestion() const {
        return FromDeliveryNotes || FromReceipts || FromOrders || FromInvoiceList || FromCrmInquiry ||
               BatchMode;
    }
};

} // namespace cv
