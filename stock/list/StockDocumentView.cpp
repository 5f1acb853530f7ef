// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/list/StockDocumentView.h"

#include "stock/documents/StatementQueue.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

namespace cv {

namespace {

// Reads what the view of one stock document shows and writes the two header values that may still
// be changed there. The caller runs ItemsSql with the document number, takes the source and target
// codes from a resulting row for ReadParties, and hands the whole row set to Sum. No state is kept
// between calls. The document number is text in konyv but a number in bizonylat, so it is bound in
// both forms.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Language 1 or lower reads megnevezes and a higher one its own column, so 3 reads megnevezes3. An
// empty or null translation falls back to megnevezes.
QString warehouse(int code) {
    const int n = CurrentLanguageNumber();
    return company()
        .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE kod = ?")
                    .arg(n <= 1 ? QStringLiteral("megnevezes") : QStringLiteral("megnevezes%1").arg(n)),
                {code})
        .toString();
}

// Code 0 stands for no partner and gives empty text without a query.
QString partner(int code) {
    if (code == 0)
        return QString();
    const QStringList row =
        QueryRows(company(), QStringLiteral("SELECT nev, irszam, varos, utca FROM ugyfel1 WHERE kod = ?"),
                  {code})
            .value(0);
    // value(0) gives an empty list when no row came back, so this test has to precede the indexing
    // below.
    if (row.isEmpty())
        return QString();
    // trimmed drops the joining space when irszam or varos is empty.
    return row[0] + QLatin1Char('\n') + (row[1] + QLatin1Char(' ') + row[2]).trimmed() + QLatin1Char('\n') +
           row[3];
}

} // namespace

// The inner join drops a konyv row without its konyv2 pair, while the left joins keep an item
// whose product is gone. A null HELY counts as 'A', so cikkszam then comes from ARU3.
QStringList StockDocumentView::ItemsSql() {
    return {QStringLiteral(
                "SELECT DISTINCT K.SORSZAM, K.ARUKOD, K2.ARUMEGNEVEZES, K2.GYARISZAM, K.MENNYISEG, K.MEE, "
                "K.EGYSEGAR, K.NETTO, K.AFAKOD, K.AFAKULCS, K.RONTOTT, K.FORRAS, K.CEL, A1.ARUKOD AS "
                "Termekkod, K2.VTSZ, K.AFAERTEK, K.KMENNYISEG, K.KEGYSEGAR, K.KNETTO, K.KAFA, K.KBRUTTO, "
                "CASE WHEN trim(coalesce(A1.HELY, 'A')) = 'B' THEN A3P.CIKKSZAM ELSE A3.CIKKSZAM END AS "
                "cikkszam, K.NETTO + K.AFAERTEK AS Brutto, K2.MEGJEGYZES"),
            QStringLiteral(
                "FROM KONYV K JOIN KONYV2 K2 ON K2.SORSZAM = K.SORSZAM LEFT JOIN ARU1 A1 ON A1.KOD = "
                "K.ARUKOD LEFT JOIN ARU3 A3 ON A3.KOD = A1.KOD LEFT JOIN ARU3P A3P ON A3P.KOD = A1.KOD"),
            QStringLiteral(
                "WHERE K.BIZONYLATSZAM = CAST(:bizonylatszam AS varchar(20)) AND K.MOZGASKOD IN ('B', 'K', "
                "'A')"),
            QStringLiteral("ORDER BY K.SORSZAM")};
}

StockDocumentView::Parties StockDocumentView::ReadParties(const QString& kind, int source, int target) {
    Parties p;
    if (kind == QLatin1String("B")) {
        p.leftCaption = Msg::rsSzallito.text();
        // A receipt without a supplier gets a lone line break, whereas an issue without a customer
        // gets empty text from partner.
        p.left = source == 0 ? QStringLiteral("\n") : partner(source);
        p.rightCaption = Msg::rsRaktar.text();
        p.right = warehouse(target);
    } else if (kind == QLatin1String("K")) {
        p.leftCaption = Msg::rsRaktar.text();
        p.left = warehouse(source);
        p.rightCaption = Msg::rsVevo.text();
        p.right = partner(target);
    } else {
        p.leftCaption = Msg::rsForras.text();
        p.left = warehouse(source);
        p.rightCaption = Msg::rsCel.text();
        p.right = warehouse(target);
    }
    return p;
}

// The running totals are rounded after each row, not once at the end, so the decimals of the later
// rows shape the result.
StockDocumentView::Totals StockDocumentView::Sum(const DataSet& items) {
    Totals t;
    const Field& net = items.fieldByName(QStringLiteral("NETTO"));
    const Field& gross = items.fieldByName(QStringLiteral("Brutto"));
    const Field& rate = items.fieldByName(QStringLiteral("AFAKULCS"));
    const Field& kn = items.fieldByName(QStringLiteral("KNETTO"));
    const Field& ka = items.fieldByName(QStringLiteral("KAFA"));
    const Field& kb = items.fieldByName(QStringLiteral("KBRUTTO"));
    for (int row = 0; row < items.recordCount(); ++row) {
        const double n = items.valueAt(row, net).toDouble();
        const int nd = items.valueAt(row, kn).toInt();
        t.net = RoundLikeKerekit(nd, t.net + n);
        t.gross =
            RoundLikeKerekit(items.valueAt(row, kb).toInt(), t.gross + items.valueAt(row, gross).toDouble());
        // The row's VAT is rounded to the decimals of the net first: 10.10 at 27 with KNETTO 2
        // gives 2.727, so 2.73 is added. The running VAT is then rounded by KAFA.
        const double vat = RoundLikeKerekit(nd, items.valueAt(row, rate).toDouble() / 100 * n);
        t.vat = RoundLikeKerekit(items.valueAt(row, ka).toInt(), t.vat + vat);
    }
    return t;
}

bool StockDocumentView::MadeByProduction(int number) {
    return company()
        .scalar(QStringLiteral(
                    "SELECT 1 FROM gyartas_fejlec WHERE bizoszam = ? UNION ALL SELECT 1 FROM gyartas_tetel "
                    "WHERE bizoszam = ? LIMIT 1"),
                {number, number})
        .isValid();
}

void StockDocumentView::ChangeDepartmentOrJob(int number, const QString& column, int value) {
    // The name goes into the SQL text, so it is reduced to one of two literals; a value other than
    // MUNKASZAM selects RESZLEGSZAM.
    const QString c = column.compare(QLatin1String("MUNKASZAM"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("MUNKASZAM")
                          : QStringLiteral("RESZLEGSZAM");
    DbConnection& db = company();
    db.beginTrans();
    try {
        db.exec(QStringLiteral("UPDATE bizonylat SET %1 = ? WHERE sorszam = ?").arg(c), {value, number});
        // konyv2 has no document number of its own in this statement, so its rows are found
        // through konyv, with the same three kinds that ItemsSql lists.
        db.exec(QStringLiteral("UPDATE konyv2 SET %1 = ? FROM konyv WHERE konyv.sorszam = konyv2.sorszam AND "
                               "konyv.bizonylatszam = ? AND konyv.mozgaskod IN ('B', 'K', 'A')")
                    .arg(c),
                {value, QString::number(number)});
        db.commitTrans();
    } catch (...) {
        // On a lost connection a rollback could raise a second error and hide the first, which is
        // passed on below.
        if (db.isOpen() && db.inTransaction())
            db.rollbackTrans();
        throw;
    }
}

} // namespace cv
