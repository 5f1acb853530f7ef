// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/vat/VatBalanceQuery.h"

#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "reports/common/ReportSql.h"

#include <QSqlQuery>

namespace cv {

namespace {

const QString kWindow = QStringLiteral("AfaEgyenlegForm");

QString text(const char* key, const QString& hungarian) {
    return ReportText(kWindow, QString::fromLatin1(key), hungarian);
}

// The VAT codes are the rates' numbers written by the program as text literals.
QString rateCodes(const TSzuresCsoportList& rates) {
    QStringList codes;
    for (const TSzuresCsoport& r : rates)
        if (r.Kijelolt)
            codes << QStringLiteral("'%1'").arg(r.Kod);
    return codes.join(QStringLiteral(", "));
}

void period(ReportSql& c, const VatBalanceFilter& f, const QString& header) {
    const QString column =
        header + (f.byPayment ? QStringLiteral(".kifizetes") : QStringLiteral(".teljesites"));
    c.dateRange(column, f.from, f.to);
}

} // namespace

void VatBalanceFilter::Reset() {
    from = to = QDate();
    byPayment = false;
    for (TSzuresCsoportList* l : {&rates, &incomingGroups, &outgoingGroups})
        for (TSzuresCsoport& i : *l)
            i.Kijelolt = false;
}

VatBalance VatBalanceQuery::Run(DbConnection& db, const VatBalanceFilter& f, QStringList* description) {
    const QString rates = rateCodes(f.rates);
    ReportStatement in;
    ReportSql c(in, QStringLiteral("b"));
    in.sql << QStringLiteral(
                  "SELECT coalesce(sum(k.afaertek), 0), coalesce(sum(k.netto), 0), coalesce(sum(k.brutto), "
                  "0), coalesce(sum(k.valutaertek * (k.afakulcs / 100) * k.afaarfolyam), 0)")
           << QStringLiteral("FROM konyv k JOIN bejovo fej ON k.bizonylatszam = CAST(fej.kod AS varchar(20))")
           << QStringLiteral("WHERE");
    // The visible lines as on the outgoing side below.
    c.add(QStringLiteral("k.sorszam IN (SELECT sorszam FROM konyv2 WHERE rejtett = 0) AND k.mozgaskod IN "
                         "('Q', 'D') AND fej.rontott = 0"));
    if (!rates.isEmpty())
        c.add(QStringLiteral("k.afakod IN (%1)").arg(rates));
    c.tickedIn(f.incomingGroups, QStringLiteral("fej.csopkod"));
    period(c, f, QStringLiteral("fej"));
    c.finish();

    ReportStatement out;
    ReportSql o(out, QStringLiteral("k"));
    out.sql
        << QStringLiteral(
               "SELECT coalesce(sum(t.afa), 0), coalesce(sum(t.netto), 0), coalesce(sum(t.brutto), 0) "
               "FROM (")
        // Each source summed by itself: the invoices' items in a parallel pass of their own. The visible
        // lines are those whose text row (one at most, by its key) is not hidden; asked as a set the
        // server hashes the text rows' numbers alone, not every item with its amounts.
        << QStringLiteral(
               "SELECT sum(k.afaertek) AS afa, sum(k.netto) AS netto, sum(k.brutto) AS brutto FROM konyv k "
               "JOIN kimeno fej ON fej.szamlaszam = k.bizonylatszam")
        << QStringLiteral("WHERE");
    o.add(QStringLiteral("k.sorszam IN (SELECT sorszam FROM konyv2 WHERE rejtett = 0) AND k.mozgaskod IN "
                         "('S', 'E') AND fej.rontott = 0"));
    if (!rates.isEmpty())
        o.add(QStringLiteral("k.afakod IN (%1)").arg(rates));
    o.tickedIn(f.outgoingGroups, QStringLiteral("fej.csopkod"));
    period(o, f, QStringLiteral("fej"));
    o.finish();
    // The receipts not yet invoiced, by their own date in either mode; a receipt whose invoice was
    // stornoed counts again, as in the per-product sales.
    out.sql
        << QStringLiteral("UNION ALL")
        << QStringLiteral(
               "SELECT sum(k.afaertek), sum(k.netto), sum(k.brutto) FROM konyv k LEFT JOIN konyv2 k2 ON "
               "k2.sorszam = k.sorszam JOIN penztargep_blokk fej ON k.bizonylatszam = CAST(fej.sorszam AS "
               "varchar(20))")
        << QStringLiteral("WHERE");
    o.add(QStringLiteral("coalesce(k2.rejtett, 0) = 0 AND k.mozgaskod = 'P' AND fej.rontott = 0"));
    o.add(QStringLiteral("(coalesce(fej.szamlaszam, '') = '' OR NOT EXISTS (SELECT 1 FROM kimeno sk WHERE "
                         "sk.szamlaszam = fej.szamlaszam AND coalesce(sk.stornoszam, '') = ''))"));
    if (!rates.isEmpty())
        o.add(QStringLiteral("k.afakod IN (%1)").arg(rates));
    o.dateRange(QStringLiteral("fej.datum"), f.from, f.to);
    o.finish();
    out.sql << QStringLiteral(") t");

    VatBalance b;
    // Six workers: the hash of the text rows' numbers is built and probed by all of them, and the
    // pass shortens with each (four took a fifth longer).
    RunReportPass(db, ReportStatement::kItemPassWorkers, [&] {
        QSqlQuery qi = db.execNamed(in.text(), in.params);
        if (qi.next()) {
            b.inVat = VariantToFloat(qi.value(0));
            b.inNet = VariantToFloat(qi.value(1));
            b.inGross = VariantToFloat(qi.value(2));
            b.inSupplierVat = VariantToFloat(qi.value(3));
        }
        QSqlQuery qo = db.execNamed(out.text(), out.params);
        if (qo.next()) {
            b.outVat = VariantToFloat(qo.value(0));
            b.outNet = VariantToFloat(qo.value(1));
            b.outGross = VariantToFloat(qo.value(2));
        }
    });
    if (description) {
        description->clear();
        AddCheckedItemsDescription(
            f.rates, *description,
            text("msgFrSzamlakAfakulcsai", QStringLiteral("a számlák áfakulcsai: ")).trimmed());
        AddCheckedItemsDescription(
            f.incomingGroups, *description,
            text("msgFrBejovoSzamlatipusok", QStringLiteral("bejövő számlatípus(ok):")));
        if (f.from.isValid() || f.to.isValid())
            AddFilterDescriptionLine(
                *description,
                (f.byPayment ? text("msgFrSzamlaKifizetese", QStringLiteral("Számla kifizetése:"))
                             : text("msgFrSzamlaTeljesitese", QStringLiteral("Számla teljesítése:"))) +
                    QLatin1Char(' ') + DescribeDateRange(f.from, f.to));
        AddCheckedItemsDescription(
            f.outgoingGroups, *description,
            text("msgFrKimenoSzamlatipusok", QStringLiteral("kimenő számlatípus(ok):")));
    }
    return b;
}

} // namespace cv
