// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer data sheet's inquiries page: the customer's CRM inquiries with the names of their
// codes, sorted by a chosen column and direction (remembered in "CRMMegkerRendezésMező" and
// "CRMMegkerRendezésIrany"), and their deletion after the named right and the CRM rights. An inquiry
// whose medium, direction or status is missing is listed too. Opening and recording an inquiry belong
// to the inquiry editor, which the sheet reaches through a hook.
#pragma once

#include "common/SqlDataSet.h"

#include <QList>
#include <QString>

namespace cv {

class CrmFormTexts;

struct InquirySortChoice {
    QString caption;
    QString field;
    QString direction; // "ASC" or "DESC"
};

class CustomerInquiries {
public:
    CustomerInquiries(DbConnection& company, const CrmFormTexts& texts);

    SqlDataSet qryMegkereses;

    // Two choices per shown field, ascending and descending, captioned by the field's label.
    QList<InquirySortChoice> SortChoices() const;
    // The list of the customer sorted so (an unknown field sorts by KOD), standing on the inquiry it
    // stood on.
    void Load(int customerCode, const QString& field, const QString& direction);
    // The stored choice; the first when it matches none.
    int StoredChoice(const QList<InquirySortChoice>& choices) const;
    void StoreChoice(const InquirySortChoice& choice) const;
    // The choice a title click gives: the field ascending, or the same field the other way.
    static int ChoiceAfterTitleClick(const QList<InquirySortChoice>& choices,
                                     const InquirySortChoice& current, const QString& field);

    // Deletes the inquiry with its links, items and documents in one transaction (its change log
    // stays), after the right "MEGKER_TORLES", the CRM right of the logged-in user and the question;
    // true when deleted.
    bool Delete(int inquiryCode);

private:
    DbConnection& m_db;
    const CrmFormTexts& m_texts;
};

} // namespace cv
