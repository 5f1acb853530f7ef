// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/CustomerRoutines.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Prices.h"
#include "common/SqlDataSet.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/list/CustomerListQuery.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSet>
#include <QSqlQuery>

namespace cv {

// Free functions that look up, warn and write around the customer list and keep no state of their
// own. They work on the connection or dataset the caller passes; the price choices read the shared
// data module's Arszorzo instead. ShowCustomersOfList replaces the shared list's query, while
// ListedCustomerCodes and GiveGroupDiscount start from the query the list holds at that moment, so
// its SQL and bound values must still belong together when they run.
bool LocateCustomer(DbConnection& db, int customerCode) {
    if (customerCode == 0)
        return true;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ?"), {customerCode}).toInt() > 0)
        return true;
    ShowWarning(MessageText(Msg::MSG_KIVALASZTOTT_UGYFEL_NEM_TALALHATO.text() + QLatin1Char(' ') +
                            Msg::MSG_ADATOK_MAS3.text()));
    return false;
}

QString CityFromPostalCode(DbConnection& db, const QString& postalCode) {
    // Decided without a query: "1051" gives Budapest in the Hungarian build, while in another
    // build the same code is looked up in irszam.
    if (postalCode.startsWith(QLatin1Char('1')) && build::IsHungarianBuild())
        return QStringLiteral("Budapest");
    return db
        .scalar(QStringLiteral("SELECT helyseg FROM irszam WHERE irszam = ? ORDER BY irszam LIMIT 1"),
                {postalCode})
        .toString();
}

QString PostalCodeFromCity(DbConnection& db, const QString& city) {
    // The name is cut to 30 characters before the comparison, so a longer one is searched by its
    // first 30.
    return db
        .scalar(QStringLiteral("SELECT irszam FROM irszam WHERE helyseg = ? ORDER BY irszam LIMIT 1"),
                {city.left(30)})
        .toString();
}

// Captions and codes are parallel lists: the caption at an index belongs to the code at the same
// index.
void PriceKindChoices(QStringList& captions, QList<int>& codes) {
    captions.clear();
    SqlDataSet& levels = TCegesDM::Instance().Arszorzo;
    levels.close();
    levels.open();
    const QString levelName = CurrentLanguageColumn(QStringLiteral("NEV"));
    // A language without its own name column falls back to NEV; if that is missing too, the levels
    // get empty captions but keep their places.
    const Field* name =
        levels.findField(levelName) ? levels.findField(levelName) : levels.findField(QStringLiteral("NEV"));
    for (int r = 0; r < qMin(4, levels.recordCount()); ++r)
        captions << (name ? levels.valueAt(r, *name).toString() : QString());
    levels.close();
    captions << Msg::rsUtolsoBeszerzesiAr.text();
    FillPriceColumnNames(captions, codes);
    // With fewer than four price levels the last purchase price keeps its code 4.
    const int lastPurchase = int(captions.indexOf(Msg::rsUtolsoBeszerzesiAr.text()));
    // With two levels the last purchase price stands at index 2, and codes[2] becomes 4.
    if (lastPurchase >= 0 && lastPurchase < codes.size())
        codes[lastPurchase] = 4;
}

void EnsureCrmCustomerRows(DbConnection& db) {
    // NOT EXISTS lets this run repeatedly: customers that already have a row are skipped.
    db.exec(QStringLiteral("INSERT INTO crm_ugyfel (kod) SELECT u.kod FROM ugyfel1 u "
                           "WHERE NOT EXISTS (SELECT 1 FROM crm_ugyfel c WHERE c.kod = u.kod)"));
}

void ShowCustomersOfList(DataSet& source, SqlDataSet& customerList) {
    WaitCursor wait;
    QString codes;
    QVariantMap params;
    auto* query = qobject_cast<SqlDataSet*>(&source);
    if (query && query->isActive() && !query->isEmpty()) {
        QStringList lines = query->sql;
        // Only ORDER BY lines at the very end are dropped; the order means nothing inside the
        // subquery.
        while (!lines.isEmpty() &&
               lines.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            lines.removeLast();
        codes = QStringLiteral("SELECT cv_forras.ugyfelkod FROM (\n%1\n) cv_forras")
                    .arg(lines.join(QLatin1Char('\n')));
        // The SQL text still names its parameters, so their values must travel with it.
        params = query->params();
    } else if (source.isActive() && source.findField(QStringLiteral("ugyfelkod"))) {
        QStringList list;
        const Field& field = source.fieldByName(QStringLiteral("ugyfelkod"));
        for (int r = 0; r < source.recordCount(); ++r)
            list << QString::number(source.valueAt(r, field).toInt());
        // An active query without rows also arrives here. WHERE FALSE keeps the statement valid
        // when there is no code to list.
        codes = list.isEmpty() ? QStringLiteral("SELECT CAST(NULL AS integer) WHERE FALSE")
                               : list.join(QStringLiteral(", "));
    } else {
        codes = QStringLiteral("SELECT CAST(NULL AS integer) WHERE FALSE");
    }
    // Read before Apply, which replaces the SQL that holds the current order.
    const QString order = SqlDataSet::OrderByOf(customerList.sql).section(QLatin1Char('.'), -1).trimmed();
    CustomerListQuery::Apply(customerList, CustomerListQuery::CustomersOf(codes, params, order));
    customerList.open();
}

// Runs the list's statement again instead of stepping through the dataset, so the cursor on screen
// stays put. Rows with the codes 7, 7, 3 give 7, 3.
QList<int> ListedCustomerCodes(DbConnection& db, const SqlDataSet& customerList) {
    QList<int> customers;
    if (!customerList.isActive() || customerList.isEmpty())
        return customers;
    // The list's own statement with its own order and values.
    QSqlQuery q = db.execNamed(customerList.sqlText(), customerList.params());
    QSet<int> seen;
    while (q.next()) {
        const int code = q.value(QStringLiteral("kod")).toInt();
        if (!seen.contains(code)) {
            seen.insert(code);
            customers << code;
        }
    }
    return customers;
}

int GiveGroupDiscount(DbConnection& db, const SqlDataSet& customerList, const DiscountRow& d) {
    QVariantMap params = customerList.params();
    params.insert(QStringLiteral("cv_tol"), d.from);
    params.insert(QStringLiteral("cv_ig"), d.to);
    params.insert(QStringLiteral("cv_kedvezmeny"), d.percent);
    // A group discount stores level and group code with arukod 0; a product discount stores the
    // product with both of those 0.
    params.insert(QStringLiteral("cv_arukod"), d.group ? 0 : d.productId);
    params.insert(QStringLiteral("cv_focsoport"), d.group ? d.level : 0);
    params.insert(QStringLiteral("cv_csoportkod"), d.group ? d.groupCode : 0);
    params.insert(QStringLiteral("cv_csoport"), d.group ? 1 : 0);
    // One row per customer, also when the list shows its further addresses as rows of their own.
    const QString sql =
        QStringLiteral("INSERT INTO egyedi_engedmenyek (idoponttol, idopontig, kedvezmeny, arukod, "
                       "focsoport, csoportkod, csoport, ugyfelkod)\n"
                       "SELECT :cv_tol, :cv_ig, :cv_kedvezmeny, :cv_arukod, :cv_focsoport, :cv_csoportkod, "
                       ":cv_csoport, k.kod FROM (%1) k")
            .arg(CustomerListQuery::CodesSubquery(customerList));
    return RunInTransaction(db, [&] {
        // The list's values and the cv_ values are merged in params, and ParamsFor passes on those
        // the statement names.
        const int n = db.execNamed(sql, CustomerListQuery::ParamsFor(sql, params)).numRowsAffected();
        return n;
    });
}

} // namespace cv
