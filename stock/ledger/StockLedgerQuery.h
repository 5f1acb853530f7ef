// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the stock-ledger query: every item row of KONYV with its KONYV2 text row, its
// product, VAT rate and warehouses, as the inner select "kkk"; the filter's criteria become conditions
// on it with every user value a bound parameter; its eighteen sort orders; the description of the
// filter for the list printer; and the footer totals by the signs of the movement kinds, summed by
// one aggregate statement and rounded once per total.
#pragma once

#include "stock/ledger/TKeszletLekerdSzuresForm.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace cv {

class DbConnection;
class MessageConstant;

class StockLedgerQuery {
public:
    // The criteria's origin flags, in the order of StockLedgerCriteria::Kinds.
    enum Kind {
        Szamla,
        SzallitoLezart,
        SzallitoNyitott,
        Konyveles,
        Penztargep,
        NyugtaVisszavet,
        SzallitoVisszavet,
        KeziSzamla,
        Bejovo,
        Arajanlat,
        Visszaigazolas,
        Megrendeles,
        SzamlaMelleSzallito,
    };

    struct Order {
        const MessageConstant* caption;
        const char* field;  // the column of kkk the list is sorted by
        const char* action; // the window's sort action
    };
    static const std::array<Order, 18>& Orders();
    // The index of the order whose caption is the text; with equal captions the later one wins (-1: none).
    static int OrderIndex(const QString& caption);

    // The list's SQL lines and parameters, sorted by `sortField` (a field of Orders(), else the posting
    // serial). The description lines are those the list printer prints, closed. With `incomingNumber`
    // the rows of incoming invoices carry the supplier's own invoice number (BejovoSzamlaszam).
    static QStringList Sql(const StockLedgerCriteria& criteria, const QString& sortField, QVariantMap& params,
                           QStringList* description = nullptr, bool incomingNumber = false);
    // All flags with stock movement off and one without on: the documents alone are listed.
    static bool DocumentOnly(const StockLedgerCriteria& criteria);
    // Nothing narrows the list.
    static bool Unfiltered(const StockLedgerCriteria& criteria);

    struct Totals {
        int count = 0;
        double quantity = 0;
        double weight = 0;
        double net = 0;
        double gross = 0;
        double vat = 0;
        double margin = 0;
        double quantityTimesPurchase = 0;
    };
    // The totals of the whole list (every page), each rounded to the session's decimals of its kind.
    static Totals ReadTotals(DbConnection& connection, const StockLedgerCriteria& criteria);
};

} // namespace cv
