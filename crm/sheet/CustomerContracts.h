// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer data sheet's contracts page: the customer's CRM contracts with their type's name and
// the total of their net values, and their deletion (items and links with them) in one transaction.
// Opening and recording a contract belong to the contract editor, which the sheet reaches through a
// hook.
#pragma once

#include "common/SqlDataSet.h"

namespace cv {

class CustomerContracts {
public:
    explicit CustomerContracts(DbConnection& company);

    SqlDataSet qrySzerzFejlec;
    double ContractTotal = 0;

    // The list of the customer (none for a new customer), standing on the contract it stood on, and
    // the total of ERTEK.
    void Load(int customerCode);
    double SumContractValues();
    // The hint of the current contract: "Termékek:" and its items' names, one per line (the
    // caption alone for a contract without items); empty without a current contract.
    QString ProductsHint() const;
    // After the right "SZERZODES_TORLES" and the question; a contract deleted meanwhile is reported
    // and nothing is deleted. True when deleted.
    bool Delete(int contractCode);

private:
    DbConnection& m_db;
};

} // namespace cv
