// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/LedgerFill.h"

#include "common/LedgerAccounts.h"
#include "platform/DbConnection.h"

namespace cv {

namespace {

// Writes ledger accounts into customers and products, row by row, inside one transaction.
// CountRows and Run build their row sets from the same select texts, adding the "Without"
// condition unless overwrite is set, so the count fits the walk as long as the data stays the same
// in between. Customers get one of two account pairs chosen by country, while a product's three
// accounts are looked up from its groups, customs code and service flag. Customers come first, and
// a stop among them skips the products too.
const QString kCustomers = QStringLiteral("select kod, orszag, fokszamvevo, fokszamszallito from ugyfel2");
// All the accounts must be null or empty. A customer with only fokszamvevo set is skipped and
// keeps its empty fokszamszallito.
const QString kCustomersWithout = QStringLiteral(
    " where (fokszamvevo is null or fokszamvevo='') and (fokszamszallito is null or fokszamszallito='')");
const QString kProducts = QStringLiteral(
    "select a1.kod, a1.knkod, a2.acsop1, a2.acsop2, a2.acsop3, a2.szolgaltatas, a2.kesztermek, "
    "a2.fokszamkibelfold, a2.fokszamkikulfold, a2.fokszambe from aru1 a1 join aru2 a2 on a1.kod=a2.kod");
const QString kProductsWithout = QStringLiteral(
    " where (a2.fokszamkibelfold is null or a2.fokszamkibelfold='') and (a2.fokszamkikulfold is null "
    "or a2.fokszamkikulfold='') and (a2.fokszambe is null or a2.fokszambe='')");
// Number of rows between two calls of the callback.
constexpr int kStep = 10;

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

LedgerFill::LedgerFill(DbConnection& connection)
    : m_connection(connection) {}

int LedgerFill::CountRows(const LedgerFillOptions& o) {
    int count = 0;
    if (o.customers)
        count += m_connection
                     .scalar(QStringLiteral("select count(*) from (%1) c")
                                 .arg(kCustomers + (o.overwrite ? QString() : kCustomersWithout)))
                     .toInt();
    if (o.products)
        count += m_connection
                     .scalar(QStringLiteral("select count(*) from (%1) p")
                                 .arg(kProducts + (o.overwrite ? QString() : kProductsWithout)))
                     .toInt();
    return count;
}

bool LedgerFill::Run(const LedgerFillOptions& o, const std::function<bool(int done)>& keepGoing) {
    int done = 0;
    // Counts the row first, then asks only at multiples of kStep: row 9 goes on unasked, row 10
    // calls keepGoing(10). An empty callback means go on.
    auto step = [&] {
        ++done;
        return done % kStep != 0 || !keepGoing || keepGoing(done);
    };
    m_connection.beginTrans();
    try {
        bool goOn = true;
        if (o.customers) {
            // Looked up once, as the pairs are the same for every customer. Element 0 goes to
            // fokszamvevo and element 1 to fokszamszallito.
            const QString home[2] = {GetDefaultPartnerLedgerAccount(true, true),
                                     GetDefaultPartnerLedgerAccount(false, true)};
            const QString foreign[2] = {GetDefaultPartnerLedgerAccount(true, false),
                                        GetDefaultPartnerLedgerAccount(false, false)};
            QSqlQuery rows = m_connection.exec(kCustomers + (o.overwrite ? QString() : kCustomersWithout) +
                                               QStringLiteral(" order by kod"));
            while (goOn && rows.next()) {
                const QString* accounts = IsHomeCountry(text(rows.value(1))) ? home : foreign;
                m_connection.exec(
                    QStringLiteral("update ugyfel2 set fokszamvevo = ?, fokszamszallito = ? where kod = ?"),
                    {accounts[0], accounts[1], rows.value(0)});
                goOn = step();
            }
        }
        if (o.products && goOn) {
            QSqlQuery rows = m_connection.exec(kProducts + (o.overwrite ? QString() : kProductsWithout) +
                                               QStringLiteral(" order by a1.kod"));
            while (goOn && rows.next()) {
                // A service that is also a finished product counts as goods.
                const bool service = rows.value(5).toInt() != 0 && rows.value(6).toInt() == 0;
                const QString customs = text(rows.value(1));
                const QString g1 = text(rows.value(2)), g2 = text(rows.value(3)), g3 = text(rows.value(4));
                // The three lookups differ only in their two flags, and their order must follow
                // the placeholders: domestic sale, foreign sale, purchase.
                m_connection.exec(QStringLiteral("update aru2 set fokszamkibelfold = ?, fokszamkikulfold = "
                                                 "?, fokszambe = ? where kod = ?"),
                                  {FindProductLedgerAccount(service, true, false, g1, g2, g3, customs),
                                   FindProductLedgerAccount(service, false, false, g1, g2, g3, customs),
                                   FindProductLedgerAccount(service, true, true, g1, g2, g3, customs),
                                   rows.value(0)});
                goOn = step();
            }
        }
        // Last chance to stop before the commit, and the report of the final count: 23 rows ask at
        // 10, 20 and 23.
        if (goOn && keepGoing)
            goOn = keepGoing(done);
        if (!goOn) {
            m_connection.rollbackTrans();
            return false;
        }
        m_connection.commitTrans();
        return true;
    } catch (...) {
        // A failing query, callback or commit ends here; the exception goes on to the caller after
        // the rollback.
        m_connection.rollbackTrans();
        throw;
    }
}

} // namespace cv
