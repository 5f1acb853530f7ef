// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ProductFee.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SqlHelpers.h"

namespace cv {

namespace {

int nextLoadId(const ProductFeeComponents& target) {
    int highest = 0;
    for (const ProductFeeComponent& row : target)
        highest = qMax(highest, row.KTID);
    return highest + 1;
}

} // namespace

int LoadProductFeeComponents(ProductFeeComponents& target, DbQuery& query, const QString& productId) {
    return LoadProductFeeComponentsEx(target, query, productId, true);
}

int LoadProductFeeComponentsEx(ProductFeeComponents& target, DbQuery& query, const QString& productId,
                               bool inUse) {
    bool ok = false;
    const int id = productId.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    query.close();
    query.sql = QStringList{
        QStringLiteral("SELECT "),
        inUse ? QStringLiteral("  1 AS hasznalatban, ") : QStringLiteral("  0 AS hasznalatban, "),
        QStringLiteral("  ko.kt1, ko.kt2, ko.kt3, ko.kt4, "),
        QStringLiteral(
            "  coalesce(ko.kt1, '') || coalesce(ko.kt2, '') || coalesce(ko.kt3, '') || coalesce(ko.kt4, '') "
            "AS ktkod, "),
        QStringLiteral("  a2kt.mennyiseg, "),
        QStringLiteral("  a2kt.dijtetel, "),
        QStringLiteral("  kod.tipus, "),
        QStringLiteral("  ko.megnevezes, "),
        QStringLiteral("  a2kt.kedvezmenymertek, "),
        QStringLiteral("  a2kt.mentessegmertek, "),
        QStringLiteral("  a2kt.kt_osszetevokod, "),
        QStringLiteral("  a2kt.kt_osszetevo_dijtetelkod, "),
        QStringLiteral("  CAST(0.0 AS float8) AS fizetendo_dij"),
        QStringLiteral("FROM "),
        QStringLiteral("  aru2_kt_osszetevo a2kt, "),
        QStringLiteral("  (SELECT * FROM kt_osszetevo WHERE ((coalesce(kt3, '') <> '') AND (coalesce(kt4, "
                       "'') <> ''))) ko, "),
        QStringLiteral("  kt_osszetevo_dijtetel kod "),
        QStringLiteral("WHERE a2kt.arukod = :arukod"),
        QStringLiteral("  AND a2kt.kt_osszetevokod = ko.kod "),
        QStringLiteral("  AND a2kt.kt_osszetevo_dijtetelkod = kod.kod "),
        QStringLiteral("  AND ko.kod = kod.kt_osszetevokod "),
        QStringLiteral("ORDER BY coalesce(ko.kt1, ''), coalesce(ko.kt2, ''), coalesce(ko.kt3, ''), "
                       "coalesce(ko.kt4, '')")};
    query.clearParams();
    query.setParam(QStringLiteral("arukod"), id);
    query.open();
    return AppendProductFeeComponentRows(target, query);
}

int AppendProductFeeComponentRows(ProductFeeComponents& target, DbQuery& source) {
    if (source.isEmpty())
        return -1;
    const int loadId = nextLoadId(target);
    for (source.first(); !source.eof(); source.next()) {
        auto text = [&](const char* field) { return source.value(QLatin1String(field)).toString(); };
        auto number = [&](const char* field) { return source.value(QLatin1String(field)).toDouble(); };
        ProductFeeComponent row;
        row.KTID = loadId;
        row.HASZNALATBAN = source.value(QStringLiteral("hasznalatban")).toInt() != 0;
        row.KT1 = text("kt1");
        row.KT2 = text("kt2");
        row.KT3 = text("kt3");
        row.KT4 = text("kt4");
        row.KTKOD = text("ktkod");
        row.MENNYISEG = number("mennyiseg");
        row.DIJTETEL = number("dijtetel");
        row.DIJTETEL_TIPUS = source.value(QStringLiteral("tipus")).toInt();
        row.MEGNEVEZES = text("megnevezes");
        row.KEDVEZMENYMERTEK = number("kedvezmenymertek");
        row.MENTESSEGMERTEK = number("mentessegmertek");
        row.KT_OSSZETEVOKOD = source.value(QStringLiteral("kt_osszetevokod")).toInt();
        row.KT_OSSZETEVO_DIJTETELKOD = source.value(QStringLiteral("kt_osszetevo_dijtetelkod")).toInt();
        row.FIZETENDO_DIJ = number("fizetendo_dij");
        target.append(row);
    }
    return loadId;
}

int AppendProductFeeComponentRows(ProductFeeComponents& target, const ProductFeeComponents& source) {
    if (source.isEmpty())
        return -1;
    const int loadId = nextLoadId(target);
    for (ProductFeeComponent row : source) {
        row.KTID = loadId;
        target.append(row);
    }
    return loadId;
}

bool WarnIfProductFeeCodesIncomplete() {
    const int incomplete =
        CountEmptyQueryRows(QStringLiteral("SELECT * FROM kt_osszetevo \r\n"
                                           "WHERE coalesce(kt3, '') = '' OR coalesce(kt4, '') = '' "));
    const int all = CountEmptyQueryRows(QStringLiteral("SELECT * FROM kt_osszetevo "));
    if (incomplete != all)
        return false;
    ShowWarning(Msg::MSG_KTKODOKHIANYOSAK);
    return true;
}

bool HasProductFeeInfo(bool incoming, const QString& key) {
    DbConnection& db = DataModule().CompanyConnection();
    QString sql;
    QVariantList params;
    if (incoming) {
        sql = QStringLiteral("SELECT b.kt_info FROM bejovo b, konyv k, konyv_ktkod kk ");
        if (key.isEmpty()) {
            sql += QStringLiteral("WHERE b.kt_info = 1 ");
        } else {
            bool ok = false;
            const int id = key.trimmed().toInt(&ok);
            if (!ok)
                return false;
            sql += QStringLiteral("WHERE b.kod = ? ");
            params << id;
        }
        sql += QStringLiteral("  AND CAST(b.kod AS varchar(20)) = k.bizonylatszam "
                              "  AND k.mozgaskod IN ('Q', 'D') "
                              "  AND k.sorszam = kk.konyvsorszam ");
    } else {
        sql = QStringLiteral("SELECT ki.kt_info FROM kimeno ki, konyv k, konyv_ktkod kk ");
        if (key.isEmpty()) {
            sql += QStringLiteral("WHERE ki.kt_info = 1 ");
        } else {
            sql += QStringLiteral("WHERE ki.szamlaszam = ? ");
            params << key;
        }
        sql += QStringLiteral("  AND ki.szamlaszam = k.bizonylatszam "
                              "  AND k.mozgaskod = 'S' "
                              "  AND k.sorszam = kk.konyvsorszam ");
    }
    sql += QStringLiteral("LIMIT 1");
    Savepoint savepoint(db);
    try {
        const QVariant flag = db.scalar(sql, params);
        savepoint.release();
        if (!key.isEmpty())
            return flag.isValid() && flag.toInt() != 0;
        return flag.isValid();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace cv
