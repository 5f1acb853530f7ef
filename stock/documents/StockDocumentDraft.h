// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock document being edited, before it is posted: its in-memory item table (SegedKonyv), the
// pending quantities of its lines per warehouse and product (SegedRakkesz), its header (Fejlec), and
// what the editor computes and checks on them: the line amounts and the totals, the stock shown for a
// line, the line check every line passes before it is stored or posted, the store check of the item
// table, the split of a line by serial numbers, and the header and lines handed to the posting.
//
// The window Tkeszletkonyvelesform shows it; the tests work it directly. Messages go through the
// message seams; a refusal leaves in Focus the field the editor moves to.
#pragma once

#include "stock/documents/StockDocumentKind.h"
#include "stock/documents/StockDocumentPosting.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace cv {

class DataSet;
class MemDataSet;

// The controls a refused line sends the user back to.
enum class LineField { None, Source, Target, Product, Quantity, UnitPrice };

class StockDocumentDraft : public QObject {
    Q_OBJECT
public:
    explicit StockDocumentDraft(QObject* parent = nullptr);

    MemDataSet* SegedKonyv;
    MemDataSet* SegedRakkesz;
    MemDataSet* Fejlec;

    // The document.
    StockKind Kind = StockKind::Receipt;
    QString SourceName;
    int SourceCode = 0;
    QString TargetName;
    int TargetCode = 0;
    // The warehouse whose stock the lines move: the target of a receipt, the source otherwise.
    int WarehouseCode() const { return WarehouseIsTarget(Kind) ? TargetCode : SourceCode; }

    // Switches read when a document is prepared.
    bool NegativeStockAllowed = false; // "Raktarkeszlet mehet minuszba"
    bool MinimumStockWatch = false;    // "Minimalis keszletek figyelese"
    bool Priceless = false;            // "Keszletkonyveles arnelkul"
    bool SerialsManaged = false;       // "Gyari szam kezelese"
    QString ValuationMethod = QStringLiteral("Nem számol");
    // What a new line starts with: the VAT row the editor's VAT list stands on.
    int DefaultVatCode = 0;
    double DefaultVatRate = 0;

    // Working flags: while loading the item handlers do nothing; recalculating and merging suspend
    // the checks.
    bool Loading = false;
    bool Recalculating = false;
    bool Merging = false;
    // The quantity of the current line when its editing began (0 for a line being inserted).
    double RememberedQuantity = 0;
    // The serial number checked last, and the one-pass suppression of that check.
    QString LastCheckedSerial;
    bool SuppressSerialCheck = false;

    // Where the last refusal sends the focus.
    LineField Focus = LineField::None;

    // Totals of all lines.
    double NetTotal = 0;
    double VatTotal = 0;
    double GrossTotal = 0;

    // Empties the tables and reads the switches of a new document of the kind.
    void Prepare(StockKind kind);
    // Starts a new line with the remembered partners and remark (the current line is stored first).
    bool AppendLine(const QString& remark = {});

    // Stock (RakkeszKeres, SegedRakkeszKeres, GetKeszlet).
    bool RakkeszKeres(int warehouse, int product);
    double StoredStock() const { return m_storedStock; }
    bool SegedRakkeszKeres(int warehouse, int product);
    double PendingQuantity(int warehouse, int product);
    // The stored stock of the product in the warehouse, without the document's own lines.
    double GetKeszlet(int warehouse, int product);
    // Adds a signed quantity to the pending record of the warehouse and product.
    void AddPending(int warehouse, int product, double quantity);
    // The department and job number of the CRM clerk linked to the login (0 when none).
    static QPair<int, int> UserDepartmentAndJob();

    // The line check (Ellenorzes) of the current line: true when refused (the message was shown).
    bool Ellenorzes();

    // Line amounts of the current line (NettoCalc, BruttoCalc, EgysegArCalc); false when the gross
    // exceeds the limit or cannot be computed (the message was shown).
    bool NettoCalc(bool showMessage = true);
    void BruttoCalc();
    void EgysegArCalc();
    // An amount entered in a field of the line: rounded, the line recomputed.
    bool QuantityEntered(double quantity);
    bool UnitPriceEntered(double price);
    bool NetEntered(double net);
    bool GrossEntered(double gross);
    void VatEntered(const QString& vatCode, double vatRate);
    // The totals (OsszesenCalc), and their texts with the extra amounts (OsszesenFormat).
    void OsszesenCalc();
    QStringList OsszesenFormat(double extraGross, double extraNet) const;

    // Completes and stores the current line (TetelMent); false when the store check refused it.
    bool TetelMent();
    // Deletes the current line, takes it off the pending quantities and renumbers the rest.
    void DeleteCurrentLine();

    // Splits the current line by serial numbers: the line takes the first number and one unit, each
    // further number a copy of one unit, a remainder a line of its own without a number. Returns
    // false when a line was refused (the lines stored so far stay).
    bool SplitBySerials(const QStringList& numbers);

    // What the posting is handed.
    StockDocumentHeader Header(const QString& remark) const;
    QList<StockDocumentLine> Lines() const;

    // Called when a refusal moves the focus (the window focuses the control).
    std::function<void(LineField)> onFocus;

    // An amount above this gross is refused.
    static constexpr double kGrossLimit = 900000000000.0;

private:
    void refuse(LineField field);
    void beforeEditHook(DataSet& ds);
    void beforePostHook(DataSet& ds);
    void afterPostHook();
    double others(int warehouse, int product);
    bool minimumQuestion(int product, double stored, double othersQuantity, double quantity,
                         const QString& unit);

    double m_storedStock = 0;
    int m_rememberedProduct = 0;
    // The line whose minimum-stock question was answered Yes (product, quantity, stock figures).
    QString m_minimumConfirmed;
};

} // namespace cv
