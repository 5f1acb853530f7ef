// SPDX-License-Identifier: LicenseRef-Corvantis
// What the offer view shows and changes: the offer's header with its confirmation's number, the
// statement of its items, and the two changes the view allows: department and job number (the header
// and the offer's item rows in one transaction) and the offer group. A change is recorded (event
// 11015) only when it changed something.
#pragma once

#include <QDate>
#include <QString>

namespace cv {

class DbConnection;

struct OfferViewHeader {
    int kod = 0;
    QString identifier;   // AZONOSITO/EVSZAM
    QString azonosito;    // AZONOSITO alone
    QString confirmation; // the confirmation's identifier/year, empty when none was made
    QString warehouse;
    QDate issued;
    QDate valid;
    QDate activated;
    int department = 0;
    int job = 0;
    int group = 0;
    bool voided = false;
    int carried = 0;
    QString customer;
    QString upperText;
    QString lowerText;
};

class OfferView {
public:
    explicit OfferView(DbConnection& company)
        : m_company(company) {}

    // Nothing valid (kod 0) when the offer is gone.
    OfferViewHeader ReadHeader(int kod);
    // The item statement of the view (parameter :ParamIktatoszam, the offer's KOD as text).
    static QString ItemsSql();
    // The same columns for the items of a confirmation ('R') or a supplier order ('M').
    static QString ItemsSql(char movementCode);

    // Writes the department and job number to the offer and its item rows in one transaction; false
    // (nothing written, nothing recorded) when both are as stored.
    bool ChangeDepartmentAndJob(const OfferViewHeader& header, int department, int job);
    // Stores the offer group; false when it is as stored.
    bool ChangeGroup(const OfferViewHeader& header, int group);

private:
    void logChange(const OfferViewHeader& header);
    DbConnection& m_company;
};

} // namespace cv
