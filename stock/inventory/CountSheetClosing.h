// SPDX-License-Identifier: LicenseRef-Corvantis
// Closing and voiding of count sheets. Closing fixes the sheet (its closing date) and posts its
// differences to stock through the posting of stock documents: the shortages onto one issue, the
// surpluses onto one receipt, both marked as made by a count sheet and linked to it in
// BIZONYLAT_KAPCSOLAT, all in one transaction and under the posting's negative-stock rule. Voiding a
// closed sheet voids those linked documents with it, in one transaction too.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct CountSheetClosingResult {
    int shortageDocument = 0; // the number, 0 when nothing was short
    int surplusDocument = 0;  // the receipt's number, 0 when nothing was over
};

class CountSheetClosing {
public:
    // Closes the open sheet on `closingDate` (documents carry today's date). Raises ECorvantis with
    // the sentence and writes nothing: an empty closing date, a sheet closed, voided or missing, a
    // refusal of the posting (too little stock where stock may not go below zero).
    static CountSheetClosingResult Close(DbConnection& connection, int sorszam, int evszam,
                                         const QDate& closingDate);
    // The stock documents a closing of the sheet wrote and that are not voided, by number.
    static QList<int> LinkedDocuments(DbConnection& connection, int sorszam, int evszam);
    // Voids the sheet and, when it was closed, its linked documents. Raises ECorvantis for a sheet
    // already voided; false when the voiding of the documents refused or failed (it said why), in
    // which case nothing changed.
    static bool Void(DbConnection& connection, int sorszam, int evszam);
};

} // namespace cv
