// SPDX-License-Identifier: LicenseRef-Corvantis
// The criteria of the customer list's filter, held by the list window while it exists. An empty text
// is not applied, a null date or a number 0 means that the bound is not given; the marker
// EmptyValueMarker in a text criterion selects the customers whose field is empty.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace cv {

inline const QString EmptyValueMarker = QStringLiteral("[<*NULL*>]");

struct CustomerFilterCriteria {
    // Prefixes (the customer code matches exactly, or as a pattern with "*" and "?").
    QString Name, PostalCode, City, Contact, Street, Email, CustomerCode;
    // Words of the remark, separated by blanks; every word must occur.
    QString Remark;
    int Activity = 0;         // 0 active only, 1 inactive only, 2 both
    int MandatoryPayment = 2; // 0 not set, 1 set, 2 either
    QString PaymentMode;      // the FIZMOD code as text, empty for any
    QString PaymentModeName;
    QString BuyerAccountFrom, BuyerAccountTo, SupplierAccountFrom, SupplierAccountTo;
    TSzuresCsoportArray Groups;
    bool ShowDelivery = false, ShowBilling = false, ShowPostal = false, HideBase = false;
    QDate RegisteredFrom, RegisteredTo;
    int Newsletter = 0; // 0 either, 1 receives, 2 does not
    int FoundedFrom = 0, FoundedTo = 0, RevenueFrom = 0, RevenueTo = 0, HeadcountFrom = 0, HeadcountTo = 0;
    TSzuresCsoportList ActivityAreas, CompanyForms, Satisfaction, Sources, Departments, Contacts;
    QDate ModifiedFrom, ModifiedTo, PurchaseFrom, PurchaseTo;
    // True: "Utolsó vásárlás" (the customers who bought in the interval); false: "Nem történt
    // vásárlás". Not reset.
    bool Purchased = false;
    QList<int> WithContract;
    bool WithContractAll = true;
    QList<int> WithoutContract;
    bool WithoutContractAll = true;
    QDate ExpiryFrom, ExpiryTo;

    bool ShowsAddressRows() const { return ShowDelivery || ShowBilling || ShowPostal; }

    // The values after a full list: texts and dates cleared, nothing checked, the defaults above;
    // the purchase choice stays.
    void Reset() {
        const bool purchased = Purchased;
        auto untick = [](TSzuresCsoportList& list) {
            for (TSzuresCsoport& e : list)
                e.Kijelolt = false;
        };
        TSzuresCsoportArray groups = Groups;
        TSzuresCsoportList lists[] = {ActivityAreas, CompanyForms, Satisfaction,
                                      Sources,       Departments,  Contacts};
        *this = CustomerFilterCriteria();
        Purchased = purchased;
        for (TSzuresCsoportList& l : groups)
            untick(l);
        Groups = groups;
        TSzuresCsoportList* targets[] = {&ActivityAreas, &CompanyForms, &Satisfaction,
                                         &Sources,       &Departments,  &Contacts};
        for (int i = 0; i < 6; ++i) {
            untick(lists[i]);
            *targets[i] = lists[i];
        }
    }
};

} // namespace cv
