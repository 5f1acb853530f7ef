// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding ("rontás") of stock documents: receipts, issues and transfers keep their rows, marked
// voided, and everything their posting did is reversed: the stock per warehouse, the product's total
// and weighted-average figures (ARU2, or ARU2P in the recycle bin), the serial-number register, the
// purchase price, the cost and margin of the later issues of the same products (FIFO, weighted
// average), the running stock of the items, and the supplier orders a receipt received (reopened,
// their incoming quantities back). One routine serves the stock-document list, the count sheets and
// the production documents.
//
//   TBizonylatRont ront(VoidCaller::CountSheet);
//   if (!ront.BizonylatrontasMuvelet("12,13")) ... ront.LastErrorMessage ...
//
// The checks come first, each document of the list: already voided, made by a production or
// disassembly document (unless the production documents void it), made by a count sheet (unless the
// count sheets void it), a receipt whose serial-numbered goods have left by another issue since; a
// document of a hidden warehouse asks whether the warehouse is to be used again. From the stock-
// document list the user confirms the void. Then all documents are voided in one transaction (the
// caller's, when one is open on the company connection): all or none. Refusals and failures are
// shown to the user; event 11008 is recorded per document after the commit.
#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace cv {

class DbConnection;

enum class VoidCaller {
    StockList,  // the stock-document list and view: asks before it voids
    CountSheet, // the count sheets void the documents they made
    Production, // the production documents void the documents they made
};

class TBizonylatRont : public QObject {
    Q_OBJECT
public:
    explicit TBizonylatRont(VoidCaller caller = VoidCaller::CountSheet, QObject* parent = nullptr);

    // Voids the documents of the comma-separated list of BIZONYLAT.SORSZAM values; true when every
    // one was voided (also for an empty list), false when anything refused or failed, in which case
    // nothing was changed.
    bool BizonylatrontasMuvelet(const QString& numbers);

    // The number of the document being checked or voided, as text, and the message of the last
    // refusal or failure.
    QString DocumentNumberText;
    QString LastErrorMessage;

    // Loads the routine's own texts in the current language.
    void LoadMessages();

private:
    struct Document;
    bool check(Document& d);
    void voidDocument(DbConnection& c, const Document& d, bool negativeAllowed, const QString& valuation);
    void reportFailure(const std::exception& e);

    VoidCaller m_caller;
    QString m_msgBevetMelybolKivet;
};

} // namespace cv
