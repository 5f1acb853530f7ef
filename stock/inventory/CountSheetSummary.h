// SPDX-License-Identifier: LicenseRef-Corvantis
// The inventory summary sheet ("összesítő ív"): closed, not voided count sheets of one cut-off day
// summed into one line per product, serial number and unit price, each line valued by the company's
// valuation method at its own book quantity (the stock value), and the difference valued at that unit
// cost and at the sheets' unit price. It writes nothing back to stock; the save stores the summary in
// one transaction (numbered per year under a lock) and links the sheets it was made from.
#pragma once

#include "stock/inventory/CountSheet.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace cv {

class DbConnection;

struct CountSheetSummaryHeader : InventorySheetHeader {};

// A line of a summary is an item of the sheets with its values.
struct CountSheetSummaryItem : CountSheetItem {
    double keszletertek = 0;    // book quantity × unit cost
    double kulKeszletertek = 0; // difference × unit cost
    double kulNettoertek = 0;   // difference × unit price
};

class CountSheetSummary {
public:
    // Why the sheets cannot be summed; None when they can.
    enum class Refusal { None, NoSheets, MixedCutOffDays, Voided, NotClosed };

    // The summary of the sheets ("number/year" pairs), or the first refusal met.
    static Refusal Build(DbConnection& connection, const QList<QPair<int, int>>& sheets,
                         CountSheetSummaryHeader& header, QList<CountSheetSummaryItem>& items,
                         const QString& remarkIntro);
    static int ProposeNumber(DbConnection& connection, int year);
    // Saves a new summary, given the sheets it sums (it gets the next number of its year and links to
    // them), or replaces a stored one (no sheets given); returns the stored header.
    // Events 22101 and 22102. A voided summary raises ECorvantis.
    static CountSheetSummaryHeader Save(DbConnection& connection, const CountSheetSummaryHeader& header,
                                        const QList<CountSheetSummaryItem>& items,
                                        const QList<QPair<int, int>>& sheets, int unitPriceDecimals,
                                        int quantityDecimals, int netDecimals);
    static CountSheetSummaryHeader LoadHeader(DbConnection& connection, int sorszam, int evszam);
    static QList<CountSheetSummaryItem> LoadItems(DbConnection& connection, int sorszam, int evszam);
};

} // namespace cv
