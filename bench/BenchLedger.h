// SPDX-License-Identifier: LicenseRef-Corvantis
// An item ledger for the maintenance benchmarks: products, warehouses, item rows of every stock kind
// with their KONYV2 rows, the warehouse balances the rows give, at rest (vacuumed), and the one
// sequential scan of KONYV (and of KONYV2) that the figures are compared with.
#pragma once

#include "RawLibpq.h"
#include "platform/DbConnection.h"

namespace cv::bench {

inline void FillLedger(DbConnection& db, int rows, int products, int warehouses) {
    db.exec(QStringLiteral("DELETE FROM raktar; INSERT INTO raktar (kod, megnevezes) SELECT g, 'R' || g FROM "
                           "generate_series(1, %1) g")
                .arg(warehouses));
    db.exec(QStringLiteral(
                "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, %1) g;"
                "INSERT INTO aru2 (kod, afakod, mee) SELECT g, '27', 'db' FROM generate_series(1, %1) g;"
                "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g;"
                "SELECT setval(pg_get_serial_sequence('aru1', 'kod'), %1)")
                .arg(products));
    // Receipts, issues, transfers, delivery notes with their reversals and till receipts, a few voided.
    db.exec(
        QStringLiteral(
            "INSERT INTO konyv (sorszam, bizonylatszam, afakod, datum, arukod, forras, cel, mennyiseg, "
            "mozgaskod, "
            "egysegar, beszerzesiar, rontott) "
            "SELECT g, (g / 50)::text, '27', timestamp '2026-01-01' + (g / 3000) * interval '1 day', g % %2 "
            "+ 1, "
            "1 + g % %3, 1 + (g / 7) % %3, 1 + (g * 7) % 10, "
            "(ARRAY['B','B','B','Q','K','S','A','Z','V','P','I','B'])[1 + (g / %2) % 12], 100, 100, "
            "CASE WHEN g % 97 = 0 THEN 1 ELSE 0 END FROM generate_series(1, %1) g;"
            "INSERT INTO konyv2 (sorszam, arumegnevezes) SELECT g, 'Termék' FROM generate_series(1, %1) g;"
            "SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), %1)")
            .arg(rows)
            .arg(products)
            .arg(warehouses));
    db.exec(QStringLiteral("VACUUM ANALYZE konyv"));
    db.exec(QStringLiteral("VACUUM ANALYZE konyv2"));
}

// One sequential scan of each table through raw libpq, the heap read (no index).
inline void ScanTables(const RawConnection& raw, const QList<QByteArray>& tables) {
    for (const QByteArray& t : tables)
        raw.scalar("SELECT count(*) FROM " + t);
}

inline void NoIndexScans(const RawConnection& raw) {
    RawConnection::check(
        PQexec(raw.get(),
               "SET enable_indexonlyscan = off; SET enable_indexscan = off; SET enable_bitmapscan = off"));
}

} // namespace cv::bench
