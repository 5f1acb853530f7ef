// SPDX-License-Identifier: LicenseRef-Corvantis
// What the stock-document view reads and writes: the document's item rows with their product codes
// and article numbers, the two party boxes, the totals summed row by row with each row's own
// decimals, and the change of the department or the job number, written to the header and to the
// document's item rows in one transaction.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

class DataSet;

class StockDocumentView {
public:
    // The items of a document (N as the parameter "bizonylatszam", text), in row order.
    static QStringList ItemsSql();

    struct Parties {
        QString leftCaption;
        QString left;
        QString rightCaption;
        QString right;
    };
    static Parties ReadParties(const QString& kind, int source, int target);

    struct Totals {
        double net = 0;
        double vat = 0;
        double gross = 0;
    };
    // Over every item, voided ones included; the VAT from the rates, not from the stored values.
    static Totals Sum(const DataSet& items);

    // A production or disassembly document refers to the stock document: it is not changed here.
    static bool MadeByProduction(int number);
    // Sets the department (RESZLEGSZAM) or the job number (MUNKASZAM) of the header and of every item
    // row of the document, in one transaction.
    static void ChangeDepartmentOrJob(int number, const QString& column, int value);
};

} // namespace cv
