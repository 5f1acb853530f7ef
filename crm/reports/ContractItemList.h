// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract-item list as data: its criteria, the 30 columns it shows, the statement that reads one
// row per contract item with the customer's composed phone and fax and the names of its codes (the
// user's texts bound, never composed into the SQL), the description lines of the criteria, and the
// support fee of an item by the product's article number, price and percentage and the contract's
// companies, machines and months.
#pragma once

#include "common/ListFilters.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

struct ContractItemFilter {
    QDate keltTol, keltIg;
    QDate lejaratTol, lejaratIg;
    TSzuresCsoportArray termekCsoportok; // product groups 1 to 3
    TSzuresCsoportArray ugyfelCsoportok; // customer groups 1 to 3
    int termekSorszam = 0;               // the product picked in the browser (ARU3.KOD)
    QString termekNev;
    QString termekKod;
    bool termekKodSzerint = false; // the product is given by the browser or its code
    QString ugyfelNev;
    int ugyfelKod = 0;
    bool ugyfelValasztva = false;
    TSzuresCsoportList szerzodesTipusok;
    TSzuresCsoportList statuszok;
    TSzuresCsoportList supportTipusok;
    int ervenyesseg = 1; // 0 invalidated only, 1 valid only, 2 both
};

class ContractItemList {
public:
    enum class Kind { AutoIncrement, Calculated, DateTime, Float, Integer, String };
    struct Column {
        QString field;
        QString caption;
        int width = 10;
        int size = 20;
        Kind kind = Kind::String;
        bool visible = true;
    };
    // The built-in columns in their order.
    static QList<Column> Columns();
    // The window's texts (window "frmCRMSzerzTetelesLekerd").
    static QList<CrmFormText> FormTexts();

    struct Statement {
        QString sql;
        QVariantMap params;
        QStringList description;
    };
    // The statement of the criteria, sorted by the field (empty or "supportdij": unsorted).
    static Statement Build(const ContractItemFilter& f, const QString& sortField, const CrmFormTexts& texts);

    // Calendar months from the contract's date to its end: 12 for every year between and the
    // difference of the months; days do not count; 0 when the end is not later.
    static int MonthsBetween(const QDate& from, const QDate& to);
    // The support fee of one item.
    static double SupportFee(const QString& articleNumber, double price, int companies, int machines,
                             double percent, int months);
};

} // namespace cv
