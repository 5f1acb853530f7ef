// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetListQuery.h"

#include "stock/ProductConditions.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/Translation.h"

#include <QLocale>

namespace cv {

namespace {

// The sortable columns: the header's own, and the names the statement computes.
const QStringList kOwnColumns{QStringLiteral("kelt"), QStringLiteral("fordulonap"), QStringLiteral("lezarva"),
                              QStringLiteral("rontott"), QStringLiteral("megjegyzes")};
const QStringList kComputed{QStringLiteral("raktarnev"), QStringLiteral("lfreszlegszam"),
                            QStringLiteral("lfmunkaszam")};

QString dateText(const QDate& d) {
    return QLocale().toString(d, QLocale::ShortFormat);
}

// The remark fragment matched literally anywhere in the remark.
QString likeAnywhere(const QString& fragment) {
    QString s = fragment;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

} // namespace

CountSheetListStatement CountSheetListQuery::Build(const TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& c,
                                                   const QString& sortField, bool descending,
                                                   const QObject* form) {
    const auto text = [form](const char* key, const QString& hungarian) {
        return form ? GetComponentFormTextOr(QString::fromLatin1(key), form, hungarian) : hungarian;
    };
    CountSheetListStatement st;
    QStringList where;
    // Each "?" of a condition becomes the next named parameter.
    const auto bind = [&st](QString condition, const QVariantList& values) {
        for (const QVariant& v : values) {
            const QString name = QStringLiteral("p%1").arg(st.params.size() + 1);
            condition.replace(condition.indexOf(QLatin1Char('?')), 1, QLatin1Char(':') + name);
            st.params.insert(name, v);
        }
        return condition;
    };
    const auto add = [&](const QString& condition, const QVariantList& values, const QString& line) {
        where << bind(condition, values);
        st.criteriaLines << line;
    };
    if (c.RontottState == 1)
        add(QStringLiteral("fejlec.rontott = 1"), {}, Msg::frRontottIvek.text());
    else if (c.RontottState == 0)
        add(QStringLiteral("fejlec.rontott = 0"), {}, Msg::frNemRontottIvek.text());
    if (c.LezarvaState == 1) {
        add(QStringLiteral("fejlec.lezarva IS NOT NULL"), {},
            text("msgFrLezartIvek", QStringLiteral("lezárt ívek")));
        // The closing-date range counts only for the closed sheets.
        if (c.LezarvaNyito.isValid())
            add(QStringLiteral("fejlec.lezarva >= CAST(? AS date)"), {c.LezarvaNyito.toString(Qt::ISODate)},
                text("msgFrLezarvaLegkorabban", QStringLiteral("lezárva legkorábban:")) + QLatin1Char(' ') +
                    dateText(c.LezarvaNyito));
        if (c.LezarvaZaro.isValid())
            add(QStringLiteral("fejlec.lezarva < CAST(? AS date) + 1"), {c.LezarvaZaro.toString(Qt::ISODate)},
                text("msgFrLezarvaLegkesobb", QStringLiteral("lezárva legkésőbb:")) + QLatin1Char(' ') +
                    dateText(c.LezarvaZaro));
    } else if (c.LezarvaState == 0) {
        add(QStringLiteral("fejlec.lezarva IS NULL"), {},
            text("msgFrNyitottIvek", QStringLiteral("nyitott ívek")));
    }
    if (c.KeltNyito.isValid())
        add(QStringLiteral("fejlec.kelt >= CAST(? AS date)"), {c.KeltNyito.toString(Qt::ISODate)},
            Msg::frKeltNyito.text() + QLatin1Char(' ') + dateText(c.KeltNyito));
    if (c.KeltZaro.isValid())
        add(QStringLiteral("fejlec.kelt < CAST(? AS date) + 1"), {c.KeltZaro.toString(Qt::ISODate)},
            Msg::frKeltZaro.text() + QLatin1Char(' ') + dateText(c.KeltZaro));
    if (c.ForduloNyito.isValid())
        add(QStringLiteral("fejlec.fordulonap >= CAST(? AS date)"), {c.ForduloNyito.toString(Qt::ISODate)},
            Msg::frFordulonapNyito.text() + QLatin1Char(' ') + dateText(c.ForduloNyito));
    if (c.ForduloZaro.isValid())
        add(QStringLiteral("fejlec.fordulonap < CAST(? AS date) + 1"), {c.ForduloZaro.toString(Qt::ISODate)},
            Msg::frFordulonapZaro.text() + QLatin1Char(' ') + dateText(c.ForduloZaro));
    if (c.SorszamNyito > 0 && c.EvszamNyito > 0)
        add(QStringLiteral("((fejlec.sorszam >= ? AND fejlec.evszam = ?) OR fejlec.evszam > ?)"),
            {c.SorszamNyito, c.EvszamNyito, c.EvszamNyito},
            Msg::frNyitoSorszam.text() + QStringLiteral(" %1/%2").arg(c.SorszamNyito).arg(c.EvszamNyito));
    if (c.SorszamZaro > 0 && c.EvszamZaro > 0)
        add(QStringLiteral("((fejlec.sorszam <= ? AND fejlec.evszam = ?) OR fejlec.evszam < ?)"),
            {c.SorszamZaro, c.EvszamZaro, c.EvszamZaro},
            Msg::frZaroSorszam.text() + QStringLiteral(" %1/%2").arg(c.SorszamZaro).arg(c.EvszamZaro));
    if (!c.RaktarKod.isEmpty())
        add(QStringLiteral("fejlec.raktarkod = CAST(? AS integer)"), {c.RaktarKod},
            Msg::frRaktar.text() + QLatin1Char(' ') + c.RaktarNev);
    if (!c.ReszlegszamKod.isEmpty())
        add(QStringLiteral("fejlec.reszlegszam = CAST(? AS integer)"), {c.ReszlegszamKod},
            Msg::frReszlegszam.text() + QLatin1Char(' ') + c.ReszlegszamNev);
    if (!c.MunkaszamKod.isEmpty())
        add(QStringLiteral("fejlec.munkaszam = CAST(? AS integer)"), {c.MunkaszamKod},
            Msg::frMunkaszam.text() + QLatin1Char(' ') + c.MunkaszamNev);
    if (!c.Megjegyzes.isEmpty())
        add(QStringLiteral("fejlec.megjegyzes ILIKE ? ESCAPE '\\'"), {likeAnywhere(c.Megjegyzes)},
            Msg::frMegjegyzes.text() + QLatin1Char(' ') + c.Megjegyzes);

    const QString voidedText =
        bind(QStringLiteral("CASE WHEN fejlec.rontott <> 0 THEN CAST(? AS text) ELSE CAST(? AS text) END"),
             {Msg::rsIgen.text(), Msg::rsNem.text()});
    st.sql =
        QStringLiteral(
            "SELECT CAST(fejlec.sorszam AS varchar) || '/' || CAST(fejlec.evszam AS varchar) AS calcsorszam, "
            "fejlec.kelt, fejlec.fordulonap, fejlec.lezarva, fejlec.rontott, %2 AS rontottszoveg, "
            "fejlec.megjegyzes, fejlec.sorszam, fejlec.evszam, fejlec.raktarkod, fejlec.reszlegszam, "
            "fejlec.munkaszam, %1 AS raktarnev, %3 AS lfreszlegszam, %4 AS lfmunkaszam "
            "FROM leltariv_fejlec fejlec LEFT JOIN raktar r ON r.kod = fejlec.raktarkod "
            "LEFT JOIN reszleg rs ON rs.reszkod = fejlec.reszlegszam "
            "LEFT JOIN munkaszam mu ON mu.munkod = fejlec.munkaszam")
            .arg(LanguageColumn(QStringLiteral("r.megnevezes")), voidedText,
                 LanguageColumn(QStringLiteral("rs.resznev")),
                 LanguageColumn(QStringLiteral("mu.munmegnev")));
    st.filtered = !where.isEmpty();
    if (st.filtered)
        st.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const QString dir = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString field = sortField.toLower();
    const QString number = QStringLiteral("fejlec.evszam") + dir + QStringLiteral(", fejlec.sorszam") + dir;
    if (kOwnColumns.contains(field))
        st.sql += QStringLiteral("\nORDER BY fejlec.") + field + dir + QStringLiteral(", ") + number;
    else if (kComputed.contains(field))
        st.sql += QStringLiteral("\nORDER BY ") + field + dir + QStringLiteral(", ") + number;
    else
        st.sql += QStringLiteral("\nORDER BY ") + number;
    return st;
}

} // namespace cv
