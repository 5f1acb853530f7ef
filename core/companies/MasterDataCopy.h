// SPDX-License-Identifier: LicenseRef-Corvantis
// The master data a new company or year takes over from another company year: the tables behind the
// chosen options are copied whole, with their own identity values, each at most once per run; the
// opening stock and the open documents follow (OpeningStockCarry), and a few settings are reset so
// that the new database starts as a fresh year. Everything runs in the caller's transaction.
#pragma once

#include "core/companies/OpeningStockCarry.h"

#include <QList>

namespace cv {

class MessageConstant;

// The copy options of the new company and new year wizard, in the order of its list. The first
// eight are always offered; the document options only when the source has such open documents.
enum class CopyOption {
    BasicMasterData,
    Groups,
    Customers,
    Products,
    Settings,
    Rights,
    ProductsWithStock,
    CashRegisterSettings,
    OpenOffers,
    OpenConfirmations,
    OpenSupplierOrders,
    OpenDeliveryNotes,
    OpenInquiries,
};

// Every option in list order, and the message constant of its text.
const QList<CopyOption>& AllCopyOptions();
const MessageConstant& CopyOptionText(CopyOption option);

// What the wizard chose: the source company year and the ticked options.
struct MasterDataChoice {
    QString sourceCompany;
    int sourceYear = 0;
    QList<CopyOption> options;
    // The answer to MSG_ATVEZETES: the open offers, confirmations, supplier orders and delivery notes
    // are carried only with yes.
    bool carryDocuments = true;

    bool has(CopyOption option) const { return options.contains(option); }
    // One of the four document options that need the question.
    bool hasNumberedDocuments() const;
};

class MasterDataCopy {
public:
    MasterDataCopy(DbConnection& connection, const QString& sourceSchema, const QString& targetSchema);

    // A new year (not a new company) marks the new database with the setting "Uj ev".
    bool NewYear = false;
    std::function<void(const QString&)> Status;
    OpeningStockCarry& Stock() { return m_stock; }

    void Run(const MasterDataChoice& choice);

    // The steps. CopyTable copies a table once per run; `expressions` replaces column values.
    bool MarkTableCopied(const QString& table);
    void ClearCopiedTables() { m_copied.clear(); }
    const QStringList& CopiedTables() const { return m_copied; }
    void CopyTable(const QString& table, const QHash<QString, QString>& expressions = {});
    void CopyTables(const QStringList& tables);
    void EmptyTargetTable(const QString& table);
    void DeleteLedgerPostingSetting();

    // The 25 CRM code lists, copied together.
    static const QStringList& CrmCodeLists();
    static const QStringList& ProductTables();

private:
    SchemaPair m_schemas;
    OpeningStockCarry m_stock;
    QStringList m_copied;
};

} // namespace cv
