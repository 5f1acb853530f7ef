// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the stock-document list from the filter's criteria: one row per header of
// BIZONYLAT with its source and target texts (the supplier or customer by name, the warehouse in the
// current language; left joins, so a document whose partner is gone or that has none still lists),
// filtered and sorted on the server, every value a bound parameter; the description of the filter
// for the list printer; and the totals of the whole list from one aggregate.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The criteria the filter dialog keeps (TBizonylatszuresform's fields).
struct StockListCriteria {
    QDate FDatumTol;
    QDate FDatumIg;
    bool FBevet = true;
    bool FKiadas = true;
    bool FAtadas = true;
    int FTipus = 3; // 1 normal, 2 voided, 3 both
    QString FMegjegyzes;
    QString FRaktar;
    bool FRaktarValasztva = false;
    int FRaktarKod = 0;
    QString FReszlegszam;
    QString FMunkaszam;
};

// The window's texts the description uses (its 'D' rows; these are the Hungarian defaults).
struct StockListTexts {
    QString remarkContains = QStringLiteral("a megjegyzés tartalmazza: \"%s\"");
    QString kinds = QStringLiteral("mozgásnemek:");
    QString receipts = QStringLiteral("bevét");
    QString issues = QStringLiteral("kiadás");
    QString transfers = QStringLiteral("átadás");
};

class StockDocumentListQuery {
public:
    // The list's SQL lines and their parameters; `order` is one of Sorszam, ForrasSzoveg, CelSzoveg,
    // Datum, Netto, Brutto, Mozgasnem. The description lines are filled as the list printer prints
    // them; the caller adds its own and closes them with FinishFilterDescription.
    static QStringList Sql(DbConnection& connection, const StockListCriteria& criteria, const QString& order,
                           QVariantMap& params, QStringList* description = nullptr,
                           const StockListTexts& texts = {});
    // The ORDER BY expression of an order column.
    static QString OrderExpression(const QString& order);

    struct Totals {
        int count = 0;
        double net = 0;
        double gross = 0;
    };
    // The count and the sums of the listed documents (voided ones included), in one statement.
    static Totals ReadTotals(DbConnection& connection, const StockListCriteria& criteria);

    // The product labels of the listed documents: per product the whole units of every stock row of
    // those documents (kod, etikettpeldanyszam).
    static QStringList LabelSql(DbConnection& connection, const StockListCriteria& criteria,
                                QVariantMap& params);
};

} // namespace cv
