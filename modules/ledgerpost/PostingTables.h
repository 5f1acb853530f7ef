// SPDX-License-Identifier: LicenseRef-Corvantis
// The ledger posting's tables FELADVA1 and FELADVA2 in a company-year schema: the statements of their
// first form and of what the module's upgrade adds to it (TdmCegadat::upgradePostingTables, each
// where it is missing), and their current form made at once, as a restore makes the tables a backup
// brings before their rows go in. Every statement works in the schema of the connection's
// search_path.
#pragma once

namespace cv {
class DbConnection;
}

namespace ledgerpost {

// The first form of both tables (FELADVA2's columns, also those of the table its rebuild fills).
extern const char* const kCreateFeladva1;
extern const char* const kFeladva2Columns;
// What the upgrade adds, in its order: the keys, the indexes, the reference of the rows to their
// posting, the later columns and the longer document number.
extern const char* const kFeladva1Key;
extern const char* const kFeladva2Key;
extern const char* const kFeladva2IdIndex;
extern const char* const kFeladva2DocumentIndex;
extern const char* const kFeladva2Reference;
extern const char* const kFeladva1Dates;
extern const char* const kFeladva2DocumentLength;
extern const char* const kFeladva2Voided;

// Both tables in their current form, in the caller's transaction.
void CreatePostingTables(cv::DbConnection& connection);

} // namespace ledgerpost
