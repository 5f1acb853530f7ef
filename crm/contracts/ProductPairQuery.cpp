// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ProductPairQuery.h"

#include "common/ListFilters.h"
#include "common/Messages.h"

namespace cv {

namespace {

// The bound pattern of values beginning with the typed text, in upper case.
QString beginsWith(const QString& text) {
    // The upper case matches the upper(column) that the callers compare with. The closing % is
    // added after the escaping, so it stays a wildcard: "ab" becomes "AB%".
    return EscapeSqlText(text.toUpper(), false, true) + QLatin1Char('%');
}

} // namespace

// Build picks an entry by int(sort), so the order here must follow the values of Sort. The ORDER
// BY texts use the column aliases of Build's SELECT, which must be renamed together with them. In
// the name order, foarukod keeps the rows of one main product together when two products share a
// name; in the frequency order, NULLS LAST puts rows without a frequency at the end.
QList<ProductPairQuery::SortInfo> ProductPairQuery::Sorts() {
    return {{Msg::rvArukod.text(), QStringLiteral("fotermekkod, foarukod, altermekkod"),
             QStringLiteral("FoTermekkod")},
            {Msg::rvMegnevezes.text(), QStringLiteral("fotermeknev, foarukod, altermekkod"),
             QStringLiteral("Fotermeknev")},
            {Msg::rvGyakorisag.text(),
             QStringLiteral("relativ_gyakorisag DESC NULLS LAST, fotermekkod, altermekkod"),
             QStringLiteral("Relativ_gyakorisag")}};
}

// DescribeTextCondition and Build look texts up by these keys, so a key must be changed in both
// places. The Betuvel and Betukkel keys are the singular and plural of one sentence, and the
// caption text takes its number before its text.
QList<CrmFormText> ProductPairQuery::FormTexts() {
    return {
        {"msgLeggyakoribbTermekparNyomt", "Leggyakoribb termékpárosítások nyomtatása"},
        {"msgFrFoTermekKodjaBetuvel", "a főtermék termékkódja \"%s\" betűvel kezdődik"},
        {"msgFrFoTermekKodjaBetukkel", "a főtermék termékkódja \"%s\" betűkkel kezdődik"},
        {"msgFrFoTermekCikkszamBetuvel", "a főtermék cikkszáma \"%s\" betűvel kezdődik"},
        {"msgFrFoTermekCikkszamBetukkel", "a főtermék cikkszáma \"%s\" betűkkel kezdődik"},
        {"msgFrFoTermekMegnevBetuvel", "a főtermék megnevezése \"%s\" betűvel kezdődik"},
        {"msgFrFoTermekMegnevBetukkel", "a főtermék megnevezése \"%s\" betűkkel kezdődik"},
        {"msgFrFoTermekVTSZBetuvel", "a főtermék vámtarifaszáma \"%s\" betűvel kezdődik"},
        {"msgFrFoTermekVTSZBetukkel", "a főtermék vámtarifaszáma \"%s\" betűkkel kezdődik"},
        {"msgFrFoTermekAfakulcs", "a főtermék áfakulcsa a következő: \"%s\""},
        {"msgFrFoTermekMee", "a főtermék mennyiségi egysége \"%s\" kezdetű"},
        {"msgFrFoTermekOsszetevo", "a főtermék tartalmazza a következő összetevőt: %s"},
        {"msgCapLeggyakoribbTermekparositasok", "Leggyakoribb termékpárosítások - %d termék listázva %s"},
        {"msgGDLFoTermKod", "Főtermék kódja"},
        {"msgGDLFoTermekNev", "Főtermék neve"},
        {"msgGDLAlTermKod", "Altermék kódja"},
        {"msgGDLAlTermNev", "Altermék neve"},
        {"msgGDLFoTermKapcs", "Főtermék összes kapcsolatai"},
        {"msgGDLKapcsSzam", "Kapcsolatszám"},
        {"msgGDLRelativGyakorisag", "Relatív gyakoriság"},
    };
}

// The kind indexes both arrays: 0 product code, 1 article number, 2 name, 3 customs tariff number.
// A new kind needs an entry in each array at the same position and a wider range check; a kind
// outside the range gives an empty text.
QString ProductPairQuery::DescribeTextCondition(int kind, const QString& text, const CrmFormTexts& texts) {
    static const char* const singular[] = {"msgFrFoTermekKodjaBetuvel", "msgFrFoTermekCikkszamBetuvel",
                                           "msgFrFoTermekMegnevBetuvel", "msgFrFoTermekVTSZBetuvel"};
    static const char* const plural[] = {"msgFrFoTermekKodjaBetukkel", "msgFrFoTermekCikkszamBetukkel",
                                         "msgFrFoTermekMegnevBetukkel", "msgFrFoTermekVTSZBetukkel"};
    if (kind < 0 || kind > 3)
        return {};
    return texts.format(IsSingleHungarianLetter(text) ? singular[kind] : plural[kind], {text});
}

// Collects SQL conditions in `where`, their values in s.params and their wording in s.description,
// then appends the conditions to a fixed SELECT. The filters concern the main product only
// (aliases ending in _1), so its partner products are listed whatever their own data. `params`
// must hold the values that codesSubquery refers to, as they are carried over into the statement.
ProductPairQuery::Statement ProductPairQuery::Build(const QString& codesSubquery, const QVariantMap& params,
                                                    const products::TAruSzuroAdatok& c, Sort sort,
                                                    const CrmFormTexts& texts) {
    Statement s;
    s.params = params;
    QStringList where;
    int n = 0;
    // Values get the names pp1, pp2 and so on, and the placeholder is returned for the condition.
    // An insert under an existing name would replace its value, so codesSubquery must not use
    // names of this form.
    auto bind = [&](const QVariant& value) {
        const QString name = QStringLiteral("pp%1").arg(++n);
        s.params.insert(name, value);
        return QLatin1Char(':') + name;
    };
    // An empty text adds neither a condition nor a description line, which keeps the description
    // in step with what is really filtered.
    auto prefix = [&](const char* column, const QString& text, int kind) {
        if (text.isEmpty())
            return;
        where << QStringLiteral("upper(%1) LIKE %2").arg(QLatin1String(column), bind(beginsWith(text)));
        AddFilterDescriptionLine(s.description, DescribeTextCondition(kind, text, texts));
    };
    prefix("aru1_1.arukod", c.Arukod, 0);
    prefix("aru3_1.cikkszam", c.Cikkszam, 1);
    prefix("aru3_1.megnevezes", c.Megnevezes, 2);
    // The VAT code is compared whole, not as a beginning; the description shows its name instead
    // of the code.
    if (!c.Afa.isEmpty()) {
        where << QStringLiteral("aru2_1.afakod = %1").arg(bind(c.Afa));
        AddFilterDescriptionLine(s.description, texts.format("msgFrFoTermekAfakulcs", {c.AfaNev}));
    }
    if (!c.Mee.isEmpty()) {
        where << QStringLiteral("upper(aru2_1.mee) LIKE %1").arg(bind(beginsWith(c.Mee)));
        AddFilterDescriptionLine(s.description, texts.format("msgFrFoTermekMee", {c.Mee}));
    }
    if (!c.OsszetevoKod.isEmpty()) {
        bool ok = false;
        // A component code that is not a number is bound as -1, so the condition stays in the
        // statement instead of the filter silently disappearing.
        const int component = c.OsszetevoKod.toInt(&ok);
        where << QStringLiteral(
                     "aru2_1.kod IN (SELECT kesztermekkod FROM alkatreszek WHERE alkatreszkod = %1)")
                     .arg(bind(ok ? component : -1));
        AddFilterDescriptionLine(s.description, texts.format("msgFrFoTermekOsszetevo", {c.OsszetevoNev}));
    }
    prefix("aru2_1.vtsz", c.Vamtarifa, 3);
    const struct {
        const char* column;
        const cv::MessageConstant* label;
    } accounts[] = {{"aru2_1.fokszamkibelfold", &Msg::frBelfoldiErtFokSzam},
                    {"aru2_1.fokszamkikulfold", &Msg::frKulfoldiErtFokSzam},
                    {"aru2_1.fokszambe", &Msg::frBeszerzFokSzam}};
    for (int i = 0; i < 3; ++i) {
        // Fokszamok holds a lower and an upper bound for each account in turn: i = 1 reads
        // elements 2 and 3. It must therefore have at least six elements, in the order of the
        // table above.
        const QString from = c.Fokszamok[2 * i], to = c.Fokszamok[2 * i + 1];
        if (from.isEmpty() && to.isEmpty())
            continue;
        QString line = accounts[i].label->text() + QLatin1Char(' ');
        if (!from.isEmpty()) {
            where << QStringLiteral("%1 >= %2").arg(QLatin1String(accounts[i].column), bind(from));
            line += from + QStringLiteral("-tól ");
        }
        if (!to.isEmpty()) {
            where << QStringLiteral("%1 <= %2").arg(QLatin1String(accounts[i].column), bind(to));
            line += to + QStringLiteral("-ig");
        }
        // With only a lower bound the line ends in the blank after "-tól", which the trim removes.
        AddFilterDescriptionLine(s.description, line.trimmed());
    }
    // The shared filter helpers add finished condition texts, which may end in AND. They go into a
    // list of their own, to be tidied before they join `where`.
    QStringList literal;
    AddWordsLikeCondition(c.Megjegyzes, s.description, literal, QStringLiteral("aru2_1.megjegyzes"));
    AddGroupsCondition(c.Csoportok, literal, QStringLiteral("aru2_1.ACSOP"), false);
    AddCheckedGroupsDescription(c.Csoportok, s.description, Msg::frCsoportok.text());
    FinishFilterDescription(s.description);
    // Each line is a copy, so `literal` itself is not changed. "x = 1 AND " is trimmed, loses its
    // AND and is added as "x = 1"; a line that was only "AND" becomes empty and is skipped. A
    // leftover AND would double the one put before each condition below.
    for (QString line : literal) {
        line = line.trimmed();
        if (line.endsWith(QLatin1String("AND")))
            line.chop(3);
        if (!line.trimmed().isEmpty())
            where << line.trimmed();
    }

    // ct3: each main product's connections to other products over every contract of the company.
    s.sql =
        QStringLiteral(
            "SELECT ct1.arukod AS foarukod, aru1_1.arukod AS fotermekkod, aru3_1.megnevezes AS fotermeknev, "
            "ct2.arukod AS alarukod, aru1_2.arukod AS altermekkod, aru3_2.megnevezes AS altermeknev, "
            "CASE WHEN ct1.arukod = ct2.arukod THEN NULL ELSE sum(ct2.mennyiseg) END AS kapcsolatok_szama, "
            "ct3.kapcsolatok_szama AS osszkapcsolatszam, CASE WHEN ct1.arukod = ct2.arukod THEN NULL "
            "ELSE sum(ct2.mennyiseg) / NULLIF(ct3.kapcsolatok_szama, 0) * 100 END AS relativ_gyakorisag\n"
            "FROM crm_szerzodestetel ct1 JOIN crm_szerzodes c1 ON c1.kod = ct1.szerzodeskod\n"
            "JOIN crm_szerzodes c2 ON c2.ugyfelkod = c1.ugyfelkod\n"
            "JOIN crm_szerzodestetel ct2 ON ct2.szerzodeskod = c2.kod\n"
            "JOIN (SELECT t1.arukod AS foarukod, sum(t2.mennyiseg) AS kapcsolatok_szama "
            "FROM crm_szerzodestetel t1 JOIN crm_szerzodes s1 ON s1.kod = t1.szerzodeskod "
            "JOIN crm_szerzodes s2 ON s2.ugyfelkod = s1.ugyfelkod "
            "JOIN crm_szerzodestetel t2 ON t2.szerzodeskod = s2.kod "
            "WHERE t1.arukod <> t2.arukod GROUP BY t1.arukod) ct3 ON ct3.foarukod = ct1.arukod\n"
            "JOIN aru1 aru1_1 ON aru1_1.kod = ct1.arukod JOIN aru2 aru2_1 ON aru2_1.kod = aru1_1.kod "
            "JOIN aru3 aru3_1 ON aru3_1.kod = aru1_1.kod\n"
            "JOIN aru1 aru1_2 ON aru1_2.kod = ct2.arukod JOIN aru2 aru2_2 ON aru2_2.kod = aru1_2.kod "
            "JOIN aru3 aru3_2 ON aru3_2.kod = aru1_2.kod\n"
            "WHERE c1.kod IN (%1) AND c2.kod IN (%1)")
            .arg(codesSubquery);
    // Conditions are appended only after arg() has filled in both %1 places, so a percent sign
    // inside them is not taken for a place marker. In the SELECT above, ct1 is the main product's
    // line and ct2 a line from any selected contract of the same customer. A product paired with
    // itself keeps its row but has NULL figures, and the inner join to ct3 drops main products
    // that have no connection to another product. NULLIF turns a zero total into a NULL frequency
    // instead of a division error.
    for (const QString& w : where)
        s.sql += QStringLiteral("\nAND ") + w;
    // GROUP BY must name each selected column that is not summed, including the ct3 total, which
    // is the same for all rows of a main product. A column added to the SELECT belongs here too.
    s.sql +=
        QStringLiteral("\nGROUP BY ct1.arukod, aru1_1.arukod, aru3_1.megnevezes, ct2.arukod, aru1_2.arukod, "
                       "aru3_2.megnevezes, ct3.kapcsolatok_szama\nORDER BY ") +
        Sorts().at(int(sort)).orderBy;
    return s;
}

} // namespace cv
