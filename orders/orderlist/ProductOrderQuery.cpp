// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/ProductOrderQuery.h"

#include "common/Messages.h"

namespace cv {

namespace {

QString prefix(const QString& text) {
    return EscapeSqlText(text, false, true).toUpper() + QLatin1Char('%');
}

QString fragment(QStringList lines) {
    QString text = lines.join(QLatin1Char('\n')).trimmed();
    if (text.endsWith(QLatin1String("AND")))
        text.chop(3);
    return text.trimmed();
}

} // namespace

QStringList ProductOrderQuery::Sql(OrderListMode mode, const ProductOrderCriteria& k, QVariantMap& p,
                                   QStringList* d) {
    p.clear();
    const bool c = mode == OrderListMode::Confirmations;
    const QString issued = c ? QStringLiteral("vm.kkelt") : QStringLiteral("vm.kelt");
    const QString closed =
        c ? QStringLiteral("(coalesce(vm.szamlaszam, '') <> '' OR coalesce(vm.bizonylatszam, 0) <> 0)")
          : QStringLiteral("vm.lezart = 1");
    QStringList w{QStringLiteral("k.mozgaskod = :mozgaskod"), QStringLiteral("coalesce(k2.rejtett, 0) = 0")};
    p.insert(QStringLiteral("mozgaskod"), OrderListQuery::ItemKind(mode));
    if (!k.IncludeNormal)
        w << QStringLiteral("vm.rontott = 1");
    if (!k.IncludeVoided)
        w << QStringLiteral("vm.rontott = 0");
    if (!k.IncludeOpen)
        w << closed;
    if (!k.IncludeClosed)
        w << QStringLiteral("NOT ") + closed;
    if (k.IssueDateFrom.isValid()) {
        w << issued + QStringLiteral(" >= CAST(:kelttol AS date)");
        p.insert(QStringLiteral("kelttol"), k.IssueDateFrom.toString(Qt::ISODate));
    }
    if (k.IssueDateTo.isValid()) {
        w << issued + QStringLiteral(" < CAST(:keltig AS date) + 1");
        p.insert(QStringLiteral("keltig"), k.IssueDateTo.toString(Qt::ISODate));
    }
    if (d && (k.IssueDateFrom.isValid() || k.IssueDateTo.isValid()))
        AddFilterDescriptionLine(*d,
                                 OrderListText("msgVisszaigKelt", QStringLiteral("Visszaigazolás kelte: ")) +
                                     DescribeDateRange(k.IssueDateFrom, k.IssueDateTo));
    if (k.DeadlineFrom.isValid()) {
        w << QStringLiteral("vm.szallitas >= CAST(:szallitastol AS date)");
        p.insert(QStringLiteral("szallitastol"), k.DeadlineFrom.toString(Qt::ISODate));
    }
    if (k.DeadlineTo.isValid()) {
        w << QStringLiteral("vm.szallitas < CAST(:szallitasig AS date) + 1");
        p.insert(QStringLiteral("szallitasig"), k.DeadlineTo.toString(Qt::ISODate));
    }
    if (d && (k.DeadlineFrom.isValid() || k.DeadlineTo.isValid()))
        AddFilterDescriptionLine(*d,
                                 OrderListText("msgSzallHatIdo", QStringLiteral("Szállítási határidő: ")) +
                                     DescribeDateRange(k.DeadlineFrom, k.DeadlineTo));
    if (k.ProductChosen && k.ProductKod != 0) {
        w << QStringLiteral("k.arukod = :arukod");
        p.insert(QStringLiteral("arukod"), k.ProductKod);
    } else {
        if (!k.ProductCodeText.isEmpty()) {
            w << QStringLiteral("upper(a1.arukod) LIKE :termekkod");
            p.insert(QStringLiteral("termekkod"), prefix(k.ProductCodeText));
        }
        if (!k.ProductNameText.isEmpty()) {
            w << QStringLiteral("upper(k2.arumegnevezes) LIKE :termeknev");
            p.insert(QStringLiteral("termeknev"), prefix(k.ProductNameText));
        }
    }
    if (d && !k.ProductCodeText.isEmpty())
        AddFilterDescriptionLine(*d, DescribeProductCodeStartsWith(k.ProductCodeText));
    if (d && !k.ProductNameText.isEmpty())
        AddFilterDescriptionLine(*d, DescribeProductNameStartsWith(k.ProductNameText));
    if (!k.TariffNumberText.isEmpty()) {
        w << QStringLiteral("upper(k2.vtsz) LIKE :vtsz");
        p.insert(QStringLiteral("vtsz"), prefix(k.TariffNumberText));
        if (d)
            AddFilterDescriptionLine(*d, DescribeTariffNumberStartsWith(k.TariffNumberText));
    }
    if (!NoneCheckedInGroups(k.ProductGroups)) {
        QStringList sql;
        AddGroupsCondition(k.ProductGroups, sql, QStringLiteral("a2.acsop"), false);
        w << fragment(sql);
        if (d)
            AddCheckedGroupsDescription(k.ProductGroups, *d, Msg::frTermekcsoportok.text());
    }
    if (!NoneCheckedInGroups(k.CustomerGroups)) {
        QStringList sql;
        AddGroupsCondition(k.CustomerGroups, sql, QStringLiteral("u2.ucsop"), false);
        w << fragment(sql);
        if (d)
            AddCheckedGroupsDescription(k.CustomerGroups, *d, Msg::frUgyfelcsoportok.text());
    }
    return {QStringLiteral(
                "SELECT k.sorszam AS SORSZAM, vm.kod AS KOD, vm.azonosito AS AZONOSITO, vm.evszam AS "
                "EVSZAM, CAST(%1 AS date) AS KKELT, CAST(vm.szallitas AS date) AS SZALLITAS, "
                "split_part(coalesce(vm.egyedicim, ''), chr(13), 1) AS UGYFEL, a1.arukod AS TERMEKKOD, "
                "k2.arumegnevezes AS ARUMEGNEVEZES, k.mennyiseg AS MENNYISEG, k.mee AS MEE, k.netto AS "
                "NETTO, vm.rontott AS RONTOTT")
                .arg(issued),
            QStringLiteral(
                "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN %1 vm ON CAST(vm.kod AS "
                "varchar(20)) = k.bizonylatszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod LEFT JOIN aru2 a2 "
                "ON a2.kod = k.arukod LEFT JOIN ugyfel2 u2 ON u2.kod = vm.ugyfelkod")
                .arg(OrderListQuery::HeaderTable(mode)),
            QStringLiteral("WHERE ") + w.join(QStringLiteral(" AND ")),
            QStringLiteral("ORDER BY a1.arukod, vm.kod")};
}

} // namespace cv
