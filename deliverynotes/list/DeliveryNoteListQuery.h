// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the delivery-note list from the filter's criteria: one row per KSZALLITO header with
// its customer's name (a left join, so a note whose customer is gone still lists), filtered and sorted
// on the server with every value a bound parameter; the description of the filter; the count and
// totals of the whole list from one aggregate; the serials of every listed note; and the product
// labels of the listed notes.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The criteria the filter dialog keeps (TSzallitolevelszuresform's fields).
struct DeliveryNoteCriteria {
    QDate issuedFrom, issuedTo;     // DATUM
    QDate handoverFrom, handoverTo; // ATVET
    bool customerFilter = false;
    int customerCode = 0; // a customer chosen from the browser, 0 for the typed name
    QString customerName; // the words of the name
    int serialFrom = 0, serialTo = 0;
    bool includeVoided = true;
    bool includeInvoiced = true;
    bool operator==(const DeliveryNoteCriteria&) const = default;
};

class DeliveryNoteListQuery {
public:
    // `order` is one of SORSZAM, AZONOSITO, DATUM, ATVET, NEV, NETTO, BRUTTO, SZAMLA.
    // The statement's lines; the last is the ORDER BY alone (the paged list adds its tie-breaker).
    static QStringList Sql(const DeliveryNoteCriteria& criteria, const QString& order, QVariantMap& params,
                           QStringList* description = nullptr);
    static QString OrderExpression(const QString& order);

    struct Totals {
        int count = 0;
        double net = 0;
        double gross = 0;
    };
    // Voided notes are counted but not summed.
    static Totals ReadTotals(DbConnection& connection, const DeliveryNoteCriteria& criteria);
    // The serials of every listed note, ascending.
    static QList<int> Serials(DbConnection& connection, const DeliveryNoteCriteria& criteria);
    // The labels of the products of the given notes: per product the whole units of their visible
    // "Z" and "Y" rows (kod, etikettpeldanyszam).
    static QString LabelSql();
};

} // namespace cv
