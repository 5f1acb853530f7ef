// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the offer list from the filter's criteria: one row per offer of ARAJANLAT with its
// group and issuer profile (left joins, so an offer whose group or profile is gone still lists), the
// customer as the first line of its address, the VAT as gross minus net; every value typed by the
// user a bound parameter; the description of the filter for the list printer; the sort expressions;
// and the totals of the whole list from one aggregate.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The criteria of the offer list, which the filter window keeps.
struct TAjanlatSzuroadatok {
    QDate IssuedFrom;
    QDate IssuedTo;
    QDate ValidFrom;
    QDate ValidTo;
    QDate ActivatedFrom;
    QDate ActivatedTo;
    int DepartmentCode = 0;
    int JobNumberCode = 0;
    QString DepartmentName;
    QString JobNumberName;
    QString ItemRemarkWords;
    int RegNumberFrom = 0;
    int RegNumberTo = 0;
    QString IdentifierPrefix;
    int ProductId = 0;
    QString ProductNamePrefix;
    QString ProductCodePrefix;
    int CustomerCode = 0;
    QString CustomerNamePrefix;
    bool ShowClosed = true;
    bool ShowOpen = true;
    bool ShowValid = true;
    bool ShowExpired = true;
    bool ShowVoided = true;
    bool ShowNormal = true;
    TSzuresCsoportArray ProductGroups;
    TSzuresCsoportArray CustomerGroups;
    TSzuresCsoportList Currencies;
    bool CustomerChosen = false;
    bool ProductChosen = false;
    TSzuresCsoportList OfferGroups;

    // Every criterion back to its default; the group, currency and offer-group lists keep their
    // items, unchecked.
    void Reset();
};

// The list window's texts the description uses (its 'D' rows; these are the Hungarian defaults).
struct OfferListTexts {
    QString issued = QStringLiteral("Árajánlat kelte:");
    QString valid = QStringLiteral("Árajánlat érvényességi határideje:");
    QString activated = QStringLiteral("Árajánlat aktiválási ideje: ");
    QString number = QStringLiteral("Árajánlat iktatószáma:");
    QString active = QStringLiteral("Aktív árajánlatok");
    QString expired = QStringLiteral("Lejárt árajánlatok");
    QString voided = QStringLiteral("Rontott árajánlatok");
    QString normal = QStringLiteral("Csak élő árajánlatok");
    QString closed = QStringLiteral("Lezárt árajánlatok");
    QString open = QStringLiteral("Nyitott árajánlatok");
    QString groups = QStringLiteral("Árajánlat csoportok:");
};

// The ten sorts of the list, in the order of the sort box.
enum class OfferSort { Number, Identifier, Issued, Valid, Activated, Customer, Net, Vat, Gross, Group };

class OfferListQuery {
public:
    // The list's SQL lines and their parameters for the company's language `language` (1 to 6); the
    // description lines as the list printer prints them. `today` decides valid and expired offers.
    static QStringList Sql(const TAjanlatSzuroadatok& criteria, OfferSort sort, int language,
                           const QDate& today, QVariantMap& params, QStringList* description = nullptr,
                           const OfferListTexts& texts = {});
    static QString OrderExpression(OfferSort sort, int language);
    // The list column the sort belongs to.
    static QString SortColumn(OfferSort sort);

    struct Totals {
        int count = 0;
        double net = 0;
        double vat = 0;
        double gross = 0;
    };
    static Totals ReadTotals(DbConnection& connection, const TAjanlatSzuroadatok& criteria,
                             const QDate& today);
};

} // namespace cv
