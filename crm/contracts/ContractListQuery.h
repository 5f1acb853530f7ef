// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract list's statement: the criteria of the contract filter (conclusion and expiry ranges,
// contract types, a chosen or typed customer, a chosen, coded or typed product), the seven sorts, the
// lines that describe the active criteria, the footer total as one aggregate over the same condition,
// the list as a subquery of the listed codes (the product pairs read it), and the deletion of a
// contract with its items and links.
//
// Every value the user gave is bound; typed texts become LIKE patterns through EscapeSqlText, so that
// "*" and "?" are wildcards and an apostrophe, "%" or "_" match themselves.
#pragma once

#include "common/ListFilters.h"
#include "crm/shared/CrmFormTexts.h"
#include "platform/MessageText.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The criteria of the contract filter; an invalid date leaves that end open.
struct ContractFilter {
    QDate keltTol, keltIg;
    QDate lejaratTol, lejaratIg;
    TSzuresCsoportList tipusok;  // the contract types, ticked ones narrow the list
    bool vevoValasztott = false; // a customer chosen from the browser: by code, the name is ignored
    int vevoKod = 0;
    QString vevoNev;               // typed: the customer's name begins with it
    bool termekKodSzerint = false; // a product chosen (termekSorszam) or its code typed (termekKod)
    int termekSorszam = 0;
    QString termekKod;
    QString termekNev; // typed without a choice: an item's name contains it
};

class ContractListQuery {
public:
    // The sorts in the order of the sort box: their captions and ORDER BY expressions.
    struct Sort {
        QString caption;
        QString orderBy;
        QString field; // the grid column's field
    };
    static QList<Sort> Sorts();
    static constexpr int kDefaultSort = 1; // "Azonosító"

    // The window's texts of the description lines (window "crm_szerzodeslekerd").
    static QList<CrmFormText> FormTexts();

    struct Statement {
        QString select; // without ORDER BY
        QString orderBy;
        QVariantMap params;
        QStringList description;
        QString sql() const { return select + QStringLiteral("\nORDER BY ") + orderBy; }
        // The statement as lines, its ORDER BY the last one.
        QStringList lines() const { return sql().split(QLatin1Char('\n')); }
    };
    // The list in the current language for the criteria and the sort (index into Sorts()).
    static Statement Build(const ContractFilter& filter, int sort, const CrmFormTexts& texts);

    // The number and the net total of every listed contract, one aggregate.
    struct Totals {
        int count = 0;
        double net = 0;
    };
    static Totals Total(DbConnection& connection, const Statement& statement);
    // "SELECT kod FROM (...)": the codes of the listed contracts, with the statement's parameters.
    static QString CodesSubquery(const Statement& statement);

    enum class DeleteOutcome { Deleted, Missing, Failed };
    struct DeleteResult {
        DeleteOutcome outcome = DeleteOutcome::Deleted;
        MessageText message; // for Missing and Failed
    };
    // Deletes the contract, its items and its links in one transaction, the contract's row locked
    // first; event 22201 with its number belongs to the transaction. A contract gone meanwhile is
    // MSG_ADATOK_MAS2; a server error is reported with its own words and leaves everything.
    static DeleteResult Delete(DbConnection& connection, int code);
};

} // namespace cv
