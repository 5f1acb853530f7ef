// SPDX-License-Identifier: LicenseRef-Corvantis
// The Intrastat code lists an invoice's header is chosen from: transport modes
// (INTRASTAT_SZALLMOD), delivery terms (INTRASTAT_SZALLFELT), transaction codes
// (INTRASTAT_UGYLETKOD), the member state of destination or dispatch (INTRASTAT_ORSZAG, EU 1) and the
// non-EU country of destination, which on an incoming invoice is the country of origin and may be
// any country. Each box starts with an empty entry; an entry reads "code description" in the
// current language (the Hungarian one where the language's column is empty) and carries the code
// (a number for the transport mode and the transaction code, a text otherwise). A stored code the
// list lacks is shown as it is, so nothing stored is lost by showing it.
#pragma once

#include <QVariant>

class QComboBox;

namespace cv {

class DbConnection;

struct IntrastatBoxes {
    QComboBox* transportMode = nullptr;
    QComboBox* deliveryTerms = nullptr;
    QComboBox* transactionCode = nullptr;
    QComboBox* country = nullptr;
    QComboBox* nonEuCountry = nullptr;
};

// Fills the five boxes from the code lists; the boxes show their empty entry.
void FillIntrastatBoxes(DbConnection& db, const IntrastatBoxes& boxes, bool incoming);
// Shows the code in the box (the empty entry for none), adding an entry for a code the list lacks.
void ShowIntrastatCode(QComboBox* box, const QVariant& code);
// The code the box shows; for the empty entry NULL (a number) or an empty text.
QVariant ChosenIntrastatCode(const QComboBox* box);

} // namespace cv
