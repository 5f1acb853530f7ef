// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryHistoryRows.h"

#include "common/MultilingualFields.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

// Reads one inquiry's log and turns each row into an InquiryHistoryRow, with the names behind its
// codes fetched by outer joins in the same statement. The larger kod comes first, which puts the
// newest entry on top, and an inquiry without log rows gives an empty list.
QList<InquiryHistoryRow> ReadInquiryHistoryRows(DbConnection& company, int inquiryCode) {
    const QString n = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
    // Takes the name in the current language and falls back to the base megnevezes column when
    // that one is NULL or empty. A code whose row is gone yields NULL in both, which becomes an
    // empty string below.
    const auto name = [&n](const char* alias) {
        return QStringLiteral("coalesce(nullif(%1.%2, ''), %1.megnevezes)").arg(QLatin1String(alias), n);
    };
    const QString sql =
        QStringLiteral(
            "SELECT l.kod, l.rogzito, l.idopont, l.megjegyzes, l.hiperlinkek, u.nev, %1, %2, %3, %4, %5, "
            "v.nev, k.nev, a.megnevezes, %6, %7, l.bizonylatszam, l.kezdoidopont, l.zaroidopont, l.targy "
            "FROM crm_megkereses_log l "
            "LEFT JOIN crm_ugyintezo u ON u.kod = l.ugyintezo "
            "LEFT JOIN crm_projekt p ON p.kod = l.projekt "
            "LEFT JOIN crm_megkeresestipus t ON t.kod = l.tipus "
            "LEFT JOIN crm_irany i ON i.kod = l.irany "
            "LEFT JOIN crm_kozeg m ON m.kod = l.kozeg "
            "LEFT JOIN crm_statusz s ON s.kod = l.statusz "
            "LEFT JOIN ugyfel1 v ON v.kod = l.ugyfelkod "
            "LEFT JOIN crm_ugyfel_struktura k ON k.kod = l.kapcstarto "
            "LEFT JOIN aru3 a ON a.kod = l.arukod "
            "LEFT JOIN crm_megkereses_eredmeny e ON e.kod = l.eredmeny "
            "LEFT JOIN LATERAL (SELECT * FROM crm_bizonylattipus b0 WHERE b0.mozgas = l.bizonylattipus "
            "ORDER BY b0.sorszam LIMIT 1) b ON true "
            "WHERE l.megkereseskod = ? ORDER BY l.kod DESC")
            .arg(name("p"), name("t"), name("i"), name("m"), name("s"), name("e"), name("b"));
    QList<InquiryHistoryRow> rows;
    for (QSqlQuery q = company.exec(sql, {inquiryCode}); q.next();) {
        InquiryHistoryRow r;
        // Values are read by position, so the counter must step through the columns in the exact
        // order of the SELECT.
        int c = 0;
        r.kod = q.value(c++).toInt();
        r.recorder = q.value(c++).toString();
        r.at = q.value(c++).toDateTime();
        r.remark = q.value(c++).toString();
        r.links = q.value(c++).toString();
        // These twelve targets match u.nev to l.bizonylatszam in the SELECT. A name added to one
        // side alone shifts what follows.
        for (QString* s : {&r.clerk, &r.project, &r.group, &r.direction, &r.medium, &r.status, &r.customer,
                           &r.contact, &r.product, &r.result, &r.documentType, &r.documentNumber})
            *s = q.value(c++).toString();
        r.start = q.value(c++).toDateTime();
        r.end = q.value(c++).toDateTime();
        r.subject = q.value(c++).toString();
        rows << r;
    }
    return rows;
}

} // namespace cv
