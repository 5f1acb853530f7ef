// SPDX-License-Identifier: LicenseRef-Corvantis
// Routines that work on whole documents: merging identical item lines of a document being edited,
// copying an invoice into the invoice window as a new document, checking that an invoice in a list is
// unchanged, single properties of invoices, the captions of movement kinds, the date lists offer, the
// staff placeholders of document texts, the per-user invoice-group permission and a few flags.
//
// The merge and the copy work on the calling window's memory datasets and reach the window through
// the small interfaces below; they set the window's event-suppression flag while they rewrite the
// items and give it back its earlier value.
#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextEdit;
class QWidget;

namespace cv {

class DataSet;

// The batch-progress window (TKotegelesProgress) that the merge writes into while it is visible.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual bool isVisible() const = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setMax(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void stepIt() = 0;
};

// What the merge needs of a document window.
class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;
    // The flag while which the window's item-dataset handlers do nothing.
    virtual bool& eventsSuppressed() = 0;
    // The invoice window's document links (memBizKapcs) that follow a line absorbed by a merge: only
    // for an outgoing invoice that is not being made from orders; nullptr otherwise.
    virtual DataSet* linksFollowingMergedLines() { return nullptr; }
    // The batch-progress window, when one is shown.
    virtual IProgressWindow* batchProgress() { return nullptr; }
};

// The product codes of the lines that the last merge removed because their quantity came to 0.
QString RemovedProductCodes();
// With merge false: whether two lines have equal keys. With merge true: adds the value fields of
// every later line with the same key into the first one, removes those lines and the lines whose
// quantity (MEnnyiseg) came to 0, and returns true.
bool MergeIdenticalItemLines(DataSet& items, const QStringList& keyFields, const QStringList& valueFields,
                             IDocumentWindow& window, bool merge);

// What the copy of an invoice needs of the invoice window (TSzamlaKeszitesForm).
class IInvoiceEditor : public IDocumentWindow {
public:
    virtual DataSet& header() = 0; // Fejlec, open, one row
    virtual DataSet& items() = 0;  // Tetelek, open
    virtual bool isCorrective() const = 0;
    virtual bool isAdvanceInvoice() const = 0;
    virtual bool isWithoutVat() const = 0;
    // The payment mode of the header was set: the window repositions and refreshes its controls; the
    // per-warehouse stock scratch dataset is opened and emptied.
    virtual void headerCopied() = 0;
    virtual void checkComponentStock(int warehouse, int productId) = 0;
    virtual bool checkStockAvailable(int warehouse, int productId, double quantity) = 0;
    // Recomputes the line being appended before it is posted.
    virtual void recalculateItemLine() = 0;
    // The first line of the address box into the customer-name field.
    virtual void showCustomerNameFromAddress() = 0;
};

// Copies the invoice whose list row is `source` (outgoing or incoming) into the editor as a new
// document: header fields, items converted to the base currency by the line's rate, header texts.
void CopyInvoiceToEditor(bool incoming, const QSqlRecord& source, IInvoiceEditor& editor);

// Invoice checks and properties (argument the invoice number).
bool IsInvoiceUnchanged(const QSqlRecord& listRow, const QString& invoiceNumber);
bool IsIncomingInvoiceUnchanged(const QSqlRecord& listRow, int invoiceId);
bool HasCorrectingInvoice(const QString& invoiceNumber);
bool IsCorrectiveInvoice(const QString& invoiceNumber);
bool IsInvoiceOfType4(const QString& invoiceNumber);
bool IsForeignCurrencyInvoice(const QString& invoiceNumber);
bool IsElectronicInvoice(const QString& invoiceNumber);
QString GetInvoiceFulfilmentDate(const QString& invoiceNumber);
bool IsInvoiceCustomerDomestic(const QString& invoiceNumber);
void SetInvoiceCopyCount(const QString& invoiceNumber, int count);
bool CustomerWantsXmlInvoice(int customerId);
// A non-voided invoice whose guarantee deadline has passed and whose settled amount differs from its
// gross plus the guarantee counts as unpaid again.
void ClearOverdueGuaranteePayments();

// ATVEZETVE of an offer ("J"), customer order ("R"), supplier order ("M") or delivery note ("Z").
int IsDocumentTransferred(const QString& kind, int id);
QString GetMovementKindCaption(const QString& movementCode);
QDate GetDefaultDocumentDate();
// The same for a given calendar date (29 February becomes 28 February outside a leap year).
QDate GetDefaultDocumentDateOn(const QDate& today);
// Replaces [KT_KOD], [KT_NEV], ... with the logged-in user's staff data, keeping the text's format.
void ReplaceStaffPlaceholders(QTextEdit* first, QTextEdit* second);
bool IsInvoiceGroupAllowed(const QString& userName, int invoiceGroup);
bool IsCashRegisterSimulated();
// A desktop folder by its Windows folder id (documents, desktop, application data, ...); empty for an
// id without a counterpart here.
QString GetSpecialFolderPath(QWidget* owner, int folderId);
bool AlwaysTrue();

} // namespace cv
