// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry a document is being made from, as the offer and order editor and the invoice window see
// the CRM inquiry editor: what they take from it when they start (the customer, the product as the
// first line, the staff member, further products) and what they hand back after their save (the
// document's number and movement letter, its result, its history entry), and the editor's busy state
// while the document window is open. The inquiry editor installs itself before it opens a document
// window and removes itself afterwards; nullptr when no document is made from an inquiry.
#pragma once

#include <QString>

namespace cv {

class ICrmInquiryDocumentTarget {
public:
    virtual ~ICrmInquiryDocumentTarget() = default;
    virtual int InquiryCustomerCode() const = 0;
    virtual int InquiryProductCode() const = 0;
    // The staff member in charge (CRM_UGYINTEZO.KOD as text).
    virtual QString GetClerkCode() const = 0;
    // Further product codes to put on the document, comma separated; "-1" for none.
    virtual QString GetCheckedProducts() const = 0;
    virtual void SetBusy(bool busy) = 0;
    // The saved document: its number and movement letter ("J" offer, "R" confirmation, "S" invoice).
    virtual void SetCreatedDocument(const QString& number, const QString& type) = 0;
    // The result belonging to the created document's type goes into the inquiry.
    virtual void StoreResult() = 0;
    // A history entry of the document, written at the inquiry's next save.
    virtual void AddLogEntry(const QString& number, const QString& type) = 0;
};

ICrmInquiryDocumentTarget* CrmInquiryDocumentTarget();
void SetCrmInquiryDocumentTarget(ICrmInquiryDocumentTarget* target);

} // namespace cv
