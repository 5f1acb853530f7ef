// SPDX-License-Identifier: LicenseRef-Corvantis
// What the save of an outgoing invoice learnt from the server before it writes its rows: the products
// and kit components as read, the stock figures the cost is taken from, the FIFO receipts, the lines
// of a corrected invoice, the ledger accounts, the names of the customer and the warehouses, and the
// KONYV line numbers taken beforehand; with the questions about the document's lines they answer.
#pragma once

#include "common/Stock.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/KitComponents.h"

#include <QHash>
#include <QList>
#include <QString>

namespace cv::invoicesave {

struct ProductInfo {
    bool present = false;
    bool binned = false;
    bool service = false;
    bool assembled = false;
    QString accountDomestic;
    QString accountForeign;
};

struct ComponentInfo : KitComponent {
    double settlementPrice = 0;
    double listPrice = 0;
    double averageQuantity = 0;
    double averageValue = 0;
};

// A product's stock columns as they stood before the invoice lowered them.
struct ProductStock {
    double quantity = 0;
    double averageQuantity = 0;
    double averageValue = 0;
    double settlementPrice = 0;
};

// A line of the invoice a corrective invoice corrects, as stored: under FIFO the corrective line takes
// its cost and margin instead of walking the receipts again, and a kit's components take the cost of
// the kit's hidden component rows.
struct CorrectedLine {
    double quantity = 0;
    double cost = 0;
    double margin = 0;
    QHash<int, double> componentCost;
};

// What the save computes for one KONYV row before it writes it.
struct RowValues {
    double unitPrice = 0, originalUnitPrice = 0, net = 0, vat = 0, gross = 0;
    double currencyUnitPrice = 0, currencyValue = 0, currencyOriginalUnitPrice = 0;
    double quantity = 0, cost = 0, margin = 0;
    double costTotal = 0; // a component row: its quantity x unit cost, rounded
};

struct OutgoingInvoiceFacts {
    explicit OutgoingInvoiceFacts(const InvoiceDocument& doc)
        : d(doc) {}

    bool movesStock() const {
        return !d.kind.IsAdvanceInvoice() && (d.kind.IsOrdinaryOutgoingInvoice() || d.stockIssue);
    }
    // The lines' movement: "S" issues stock, "E" is a manual invoice's line without it.
    QString lineMovement() const {
        return d.kind.IsManualInvoice() && !d.stockIssue ? QStringLiteral("E") : QStringLiteral("S");
    }
    const ProductInfo* productOf(const InvoiceLine& l) const {
        auto it = products.constFind(l.Arukod);
        return l.Arukod > 0 && it != products.constEnd() && it->present ? &*it : nullptr;
    }
    bool lineMovesStock(const InvoiceLine& l) const {
        const ProductInfo* p = productOf(l);
        return movesStock() && p && (p->assembled || !p->service);
    }
    int customer() const { return d.value("UGYFELKOD").toInt(); }
    // The KONYV rows of the document: one per line, and one per component of a kit line.
    int rowCount() const {
        int rows = 0;
        for (const InvoiceLine& l : d.lines) {
            const ProductInfo* info = productOf(l);
            rows += 1 + (info && info->assembled && !d.kind.IsAdvanceInvoice()
                             ? int(components.value(l.Arukod).size())
                             : 0);
        }
        return rows;
    }
    QList<int> warehouseIds() const {
        QList<int> ids;
        for (const InvoiceLine& l : d.lines)
            if (l.Raktar > 0)
                ids << l.Raktar;
        return ids;
    }
    // A corrective invoice's line that takes the corrected line's figures (FIFO valuation).
    bool costsFromCorrected(const InvoiceLine& l) const {
        return d.kind.Corrective && l.Sablonszam > 0 && d.settings.valuation == StockValuation::Fifo;
    }
    QString vatAccount(const QString& code) const { return vatAccounts.value(code); }

    const InvoiceDocument& d;
    QHash<int, ProductInfo> products;
    QHash<int, QList<ComponentInfo>> components;
    QHash<int, ProductStock> stockBefore;
    QHash<int, QList<FifoReceipt>> receipts;
    QHash<int, CorrectedLine> correctedLines;
    QHash<QString, QString> vatAccounts;
    QHash<int, QString> warehouseNames;
    QString partnerAccount;
    QString customerName;
    bool settledMode = false;
    QList<int> lineNumbers;
};

} // namespace cv::invoicesave
