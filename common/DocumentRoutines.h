// SPDX-License-Identifier: LicenseRef-Corvantis
// Routines that work on whole documents: merging identical item lines of a document being edited,
// copying an invoice into the invoice window as a new document, checking that an invoice in a list is
// unchanged, single properties of invoices, the captions of movement kinds, the date lists offer, the
// staff placeholders of document texts, the per-user invoice-group permission and a few flags.
//
// The merge and the copy work on the calling window's memory datasets through the small interfaces
// below, which the windows' dataset layer implements; they set the window's event-suppression flag
// while they rewrite the items and give it back its earlier value.
#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextEdit;
class QWidget;

namespace cv {

class IProgressWindow;

// A window's in-memory dataset as these routines use it: rows by position, fields by name without
// regard to case.
class IItemDataset {
public:
    virtual ~IItemDataset() = default;
    virtual int recordCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
    // Edits the row and posts it.
    virtual void setValue(int row, const QString& field, const QVariant& value) = 0;
    // Appends an empty row and returns its position.
    virtual int appendRecord() = 0;
    virtual void deleteRecord(int row) = 0;
    virtual void clear() = 0;
    virtual bool isCalculatedField(const QString&) const { return false; }
    virtual void disableControls() {}
    virtual void enableControls() {}
    // While off, the dataset's calculated fields are not recomputed.
    virtual void setAutoCalcFields(bool) {}
};

// What the merge needs of a document window.
class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;
    // The flag while which the window's item-dataset handlers do nothing.
    virtual bool& eventsSuppressed() = 0;
    // The invoice window's document links (memBizKapcs) that follow a line absorbed by a merge: only
    // for an outgoing invoice that is not being made from orders; nullptr otherwise.
    virtual IItemDataset* linksFollowingMergedLines() { return nullptr; }
    // The batch-progress window, when one is shown.
    virtual IProgressWindow* batchProgress() { return nullptr; }
};

// The product codes of the lines that the last merge removed because their quantity came to 0.
QString RemovedProductCodes();
// With merge false: whether two lines have equal keys. With merge true: adds the value fields of
// every later line with the same key into the first one, removes those lines and the lines whose
// quantity (MEnnyiseg) came to 0, and returns true.
bool MergeIdenticalItemLines(IItemDataset& items, const QStringList& keyFields,
                             const QStringList& valueFields, IDocumentWindow& window, bool merge);

// What the copy of an invoice needs of the invoice window (TSzamlaKeszitesForm).
class IInvoiceEditor : public IDocumentWindow {
public:
    virtual IItemDataset& header() = 0; // Fejlec, one row
    virtual IItemDataset& items() = 0;  // Tetelek
    virtual bool isCorrective() const = 0;
    virtual bool isAdvanceInvoice() const = 0;
    virtual bool isWithoutVat() const = 0;
    // The payment mode of the header was set: the window repositions and refreshes its controls; the
    // per-warehouse stock scratch dataset is opened and emptied.
    virtual void headerCopied() = 0;
    virtual void checkComponentStock(int warehouse, int productId) = 0;
    virtual bool checkStockAvailable(int warehouse, int productId, double quantity) = 0;
    virtual void recalculateItemLine(int row) = 0;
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
