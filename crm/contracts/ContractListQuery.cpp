// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ContractListQuery.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "crm/shared/CrmListParts.h"
#include "platform/DbBatch.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

// A text matched literally inside a bound LIKE pattern.
QString likeLiteral(const QString& text) {
    // The backslash must be doubled first; done last, it would also double the ones just put
    // before % and _. So 50% becomes 50\%, and the percent sign matches only itself.
    QString r = text;
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('%'), QLatin1String("\\%"));
    r.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return r;
}

// Thrown inside the transaction when the contract's row is gone, so that the work ends there. It
// does not derive from std::exception, which keeps it apart from database errors in the catch
// clauses of Delete.
struct ContractGone {};

} // namespace

// Build picks a sort by its position here, and kDefaultSort is such a position too, so reordering
// the list changes what a given number means. The contract code as the second key gives contracts
// with equal dates, values or names a fixed order.
QList<ContractListQuery::Sort> ContractListQuery::Sorts() {
    return {
        {Msg::rvSzerzodesKOD.text(), QStringLiteral("sz.kod"), QStringLiteral("KOD")},
        {Msg::rvSzerzodesAZONOSITO.text(), QStringLiteral("sz.kod, sz.azonosito"),
         QStringLiteral("AZONOSITO")},
        {Msg::rvSzerzodesUNEV.text(), QStringLiteral("u1.nev, sz.kod"), QStringLiteral("NEV")},
        {Msg::rvSzerzodesKELT.text(), QStringLiteral("sz.kelt, sz.kod"), QStringLiteral("KELT")},
        {Msg::rvSzerzodesLEJARAT.text(), QStringLiteral("sz.lejarat, sz.kod"), QStringLiteral("LEJARAT")},
        {Msg::rvSzerzodesERTEK.text(), QStringLiteral("sz.ertek, sz.kod"), QStringLiteral("ERTEK")},
        {Msg::rvSzerzodesMEGNEVEZES.text(), QStringLiteral("megnevezes, sz.kod"),
         QStringLiteral("MEGNEVEZES")},
    };
}

QList<CrmFormText> ContractListQuery::FormTexts() {
    return {
        {"msgFrSzerzKezdo", "szerződés kezdőidőpontja:"},
        {"msgFrSzerzLejarat", "szerződés lejárta:"},
        {"msgFrSzerzTipus", "szerződés típusok: %s"},
        {"msgFrUgyfelKodja", "ügyfél kódja:"},
        {"msgFrAruKodja", "áru kódja:"},
        {"msgCapSzerzLekerd", "Szerződések lekérdezése - %d tétel listázva %s"},
        {"msgSzerzMod", "Szerződés módosítása"},
        {"msgSzerzRogz", "Szerződés rögzítése"},
    };
}

// Turns the filter into a SELECT with named parameters, a readable description and a separate
// ORDER BY. A condition and its parameter are added together, so the select can only be run with
// the statement's own params.
ContractListQuery::Statement ContractListQuery::Build(const ContractFilter& f, int sort,
                                                      const CrmFormTexts& texts) {
    Statement s;
    CrmListConditions c;
    QStringList& where = c.where;
    auto range = [&](const QDate& from, const QDate& to, const char* column, const char* name,
                     const char* label) {
        c.addDateRange(from, to, QLatin1String(column), QLatin1String(name), texts.text(label));
    };
    range(f.keltTol, f.keltIg, "sz.kelt", "kelt", "msgFrSzerzKezdo");
    range(f.lejaratTol, f.lejaratIg, "sz.lejarat", "lejarat", "msgFrSzerzLejarat");
    // With no type checked there is no condition and all types are listed; an empty array would
    // match nothing. Types 2 and 5 are bound as the one text {2,5}, which the statement casts to
    // an integer array.
    if (!NoneChecked(f.tipusok)) {
        QStringList codes, names;
        for (const TSzuresCsoport& t : f.tipusok)
            if (t.Kijelolt) {
                codes << QString::number(t.Kod);
                names << t.Megnevezes;
            }
        where << QStringLiteral("sz.tipus = ANY (CAST(:tipusok AS integer[]))");
        c.params.insert(QStringLiteral("tipusok"),
                        QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}'));
        AddFilterDescriptionLine(c.description,
                                 texts.format("msgFrSzerzTipus", {names.join(QStringLiteral(", "))}));
    }
    // A chosen customer is matched by code, and a typed name is then ignored. Otherwise the name
    // matches from its beginning, in upper or lower case. A chosen customer with code 0 adds no
    // condition.
    if (f.vevoValasztott && f.vevoKod != 0) {
        where << QStringLiteral("sz.ugyfelkod = :vevokod");
        c.params.insert(QStringLiteral("vevokod"), f.vevoKod);
        AddFilterDescriptionLine(c.description, texts.text("msgFrUgyfelKodja") + QLatin1Char(' ') +
                                                    QString::number(f.vevoKod));
    } else if (!f.vevoValasztott && !f.vevoNev.isEmpty()) {
        where << QStringLiteral("upper(u1.nev) LIKE upper(:vevonev)");
        c.params.insert(QStringLiteral("vevonev"), EscapeSqlText(f.vevoNev, false, true) + QLatin1Char('%'));
    }
    // A picked product is matched by key, a typed code by its beginning and with case respected,
    // and a name anywhere in the item's own text without regard to case. EXISTS keeps one row per
    // contract however many items match; a join would repeat the contract and raise the count and
    // sum in Total.
    if (f.termekKodSzerint && f.termekSorszam != 0) {
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM crm_szerzodestetel t WHERE t.szerzodeskod = sz.kod AND "
            "t.arukod = :termek)");
        c.params.insert(QStringLiteral("termek"), f.termekSorszam);
        AddFilterDescriptionLine(c.description, texts.text("msgFrAruKodja") + QLatin1Char(' ') +
                                                    QString::number(f.termekSorszam));
    } else if (f.termekKodSzerint && !f.termekKod.isEmpty()) {
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM crm_szerzodestetel t JOIN aru1 a ON a.kod = t.arukod WHERE "
            "t.szerzodeskod = sz.kod AND a.arukod LIKE :termekkod)");
        c.params.insert(QStringLiteral("termekkod"), likeLiteral(f.termekKod) + QLatin1Char('%'));
        AddFilterDescriptionLine(c.description, texts.text("msgFrAruKodja") + QLatin1Char(' ') + f.termekKod);
    } else if (!f.termekKodSzerint && !f.termekNev.isEmpty()) {
        where << QStringLiteral(
            "EXISTS (SELECT 1 FROM crm_szerzodestetel t WHERE t.szerzodeskod = sz.kod AND "
            "upper(t.arumegnevezes) LIKE upper(:termeknev))");
        c.params.insert(QStringLiteral("termeknev"),
                        QLatin1Char('%') + EscapeSqlText(f.termekNev, false, true) + QLatin1Char('%'));
    }
    s.params = c.params;
    s.description = c.description;
    FinishFilterDescription(s.description);
    // The type's name is taken in the current language and falls back to the base name when that
    // is NULL or empty. The constant columns carry no contract data and only give the row its
    // further fields. WHERE 1 = 1 lets each condition be appended with AND, even when it is the
    // first.
    s.select =
        QStringLiteral("SELECT sz.kod, sz.evszam, sz.azonosito, sz.kelt, sz.lejarat, sz.ertek, "
                       "coalesce(nullif(szt.%1, ''), szt.megnevezes) AS megnevezes, sz.ugyfelkod, u1.nev, "
                       "'' AS irszam, '' AS varos, '' AS utca, '' AS statusz, NULL::integer AS ceggep, "
                       "NULL::integer AS gepszam, '' AS supporttipus, '' AS ugyintezo, '' AS arumegnevezes\n"
                       "FROM crm_szerzodes sz LEFT OUTER JOIN ugyfel1 u1 ON sz.ugyfelkod = u1.kod "
                       "LEFT OUTER JOIN crm_szerzodestipus szt ON szt.kod = sz.tipus\nWHERE 1 = 1")
            .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower());
    for (const QString& w : where)
        s.select += QStringLiteral(" AND ") + w;
    const QList<Sort> sorts = Sorts();
    // A position outside the list falls back to the default sort. The order stays out of the
    // select, because Total and CodesSubquery wrap the select as a subquery, where ordering is of
    // no use.
    s.orderBy = sorts.value(sort, sorts.at(kDefaultSort)).orderBy;
    return s;
}

// Counts and sums over the same select as the list, so the totals follow the filter. The sum over
// no rows is NULL, which coalesce turns into 0.
ContractListQuery::Totals ContractListQuery::Total(DbConnection& connection, const Statement& statement) {
    QSqlQuery q = connection.execNamed(
        QStringLiteral("SELECT count(*), coalesce(sum(l.ertek), 0) FROM (%1) l").arg(statement.select),
        statement.params);
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

// The text still holds the named placeholders, so the statement that embeds it must bind the
// params of the same Statement.
QString ContractListQuery::CodesSubquery(const Statement& statement) {
    return QStringLiteral("SELECT l.kod FROM (%1) l").arg(statement.select);
}

ContractListQuery::DeleteResult ContractListQuery::Delete(DbConnection& connection, int code) {
    try {
        RunInTransaction(connection, [&] {
            // FOR UPDATE locks the contract's row until the transaction ends, so no other session
            // can change or delete it in between. The number is read now because the log entry
            // needs it after the row is gone.
            QSqlQuery row = connection.exec(
                QStringLiteral("SELECT azonosito FROM crm_szerzodes WHERE kod = ? FOR UPDATE"), {code});
            if (!row.next())
                throw ContractGone{};
            const QString number = row.value(0).toString();
            DbBatch batch(connection);
            // Links and items go before the header they refer to, so none of them is ever left
            // pointing at a deleted contract.
            batch.add(QStringLiteral("DELETE FROM crm_szerzodes_hiperlinkek WHERE szerzodeskod = ?"), {code});
            batch.add(QStringLiteral("DELETE FROM crm_szerzodestetel WHERE szerzodeskod = ?"), {code});
            batch.add(QStringLiteral("DELETE FROM crm_szerzodes WHERE kod = ?"), {code});
            batch.run();
            // The log callback is optional and is called only after the batch has run.
            if (Session().LogEvent)
                Session().LogEvent(22201, 0, QString(), number);
        });
    } catch (const ContractGone&) {
        // A contract already deleted elsewhere is reported as missing, not as a failure, so the
        // caller can tell the two apart.
        return {DeleteOutcome::Missing, Msg::MSG_ADATOK_MAS2};
    } catch (const std::exception& e) {
        return {DeleteOutcome::Failed, Msg::MSG_UGYFEL_SZERZ_TORLES_HIBA.arg(QString::fromUtf8(e.what()))};
    }
    return {};
}

} // namespace cv
