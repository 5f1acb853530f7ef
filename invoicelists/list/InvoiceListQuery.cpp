// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/InvoiceListQuery.h"

#include "common/Amounts.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

// A marker, not SQL: both list statements carry it as a line of its own, and `ResolvePostingLine`
// must replace it before the server sees the statement. It is found by comparing whole lines, so
// it may not be merged with a neighbouring column line.
const char* const InvoiceListQuery::kPostingLine = "  @feladid@,";

namespace {

// The partner's name is the first line of the invoice's own address text, up to the carriage
// return. The name column, the name filter and the incoming order by name share this expression,
// so they agree on what the name is.
const QString kName = QStringLiteral("split_part(coalesce(a.egyedicim, ''), chr(13), 1)");

// The value rounded on the server to the decimals (halves away from zero).
QString rounded(const QString& value, const QString& decimals) {
    // PostgreSQL rounds to a number of decimals only for numeric values, hence the cast.
    // `decimals` may be a column, as with `a.kbrutto`, and then each row is rounded to its own
    // decimals.
    return QStringLiteral("round(CAST(%1 AS numeric), %2)").arg(value, decimals);
}

// Collects the conditions as lines ending in "AND" and binds every value.
struct Composer {
    // The composer writes straight into the caller's statement, so the order of calls is the order
    // of the lines, and it may not outlive that statement.
    InvoiceListStatement& st;
    int next = 0;
    // Every call makes a new name, `f1`, `f2` and so on, stores the value under it and returns it
    // with the colon. A condition that needs a value twice can use the returned text twice; a
    // second call would bind a second copy.
    QString bind(const QVariant& value) {
        const QString name = QStringLiteral("f%1").arg(++next);
        st.params.insert(name, value);
        return QLatin1Char(':') + name;
    }
    // The trailing AND lets conditions be added without knowing what follows. Something must close
    // the chain in the end: a further condition, the "1 = 1" of the outgoing list, or `finish`.
    void add(const QString& condition) { st.sql << condition + QStringLiteral(" AND"); }
    void describe(const QString& line) { AddFilterDescriptionLine(st.description, line); }
};

// The codes are written as decimal numbers into an IN list and are not bound. The result is empty
// when no item is ticked, and the callers read that as no condition, since "IN ()" is not valid
// SQL.
QString ticked(const TSzuresCsoportList& list) {
    QStringList codes;
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            codes << QString::number(item.Kod);
    return codes.join(QStringLiteral(", "));
}

// "(col1 IN (..)) AND (col2 IN (..))" over the levels that have ticked items; empty without any.
QString groupsCondition(const TSzuresCsoportArray& groups, const QString& prefix) {
    // The columns count from 1 and the array from 0. With prefix "u2.ucsop" and the codes 4 and 7
    // ticked at the second level the part is "u2.ucsop2 IN (4, 7)". Codes of one level are
    // alternatives, while the levels must hold together.
    QStringList parts;
    for (int level = 1; level <= 3; ++level) {
        const QString codes = ticked(groups[level - 1]);
        if (!codes.isEmpty())
            parts << QStringLiteral("%1%2 IN (%3)").arg(prefix).arg(level).arg(codes);
    }
    return parts.join(QStringLiteral(" AND "));
}

void dateRange(Composer& c, const QString& column, const QDate& from, const QDate& to, const QString& label,
               QStringList* also = nullptr) {
    // Two open bounds add neither a condition nor a description line.
    if (!from.isValid() && !to.isValid())
        return;
    if (from.isValid())
        c.add(QStringLiteral("%1 >= CAST(%2 AS date)").arg(column, c.bind(from.toString(Qt::ISODate))));
    // The upper bound is the start of the next day, excluded, because the columns may hold a time
    // of day. With `to` on the 31st a row of the 31st at 18:20 is listed, and one at midnight of
    // the 1st is not.
    if (to.isValid())
        c.add(QStringLiteral("%1 < CAST(%2 AS date) + 1").arg(column, c.bind(to.toString(Qt::ISODate))));
    const QString range = DescribeDateRange(from, to);
    if (range.isEmpty())
        return;
    c.describe(label + QLatin1Char(' ') + range);
    // `also` takes the same line into a second text, which the outgoing list uses to keep the
    // issue dates apart from the full description.
    if (also)
        AddFilterDescriptionLine(*also, label + QLatin1Char(' ') + range);
}

bool wholeNumber(const QString& text, qint64& value) {
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

// A blank text or one that is not a whole number leaves the bound open: "12a" adds no condition
// and no description. The condition must end where its value goes, since the placeholder is put
// right behind it, and the description takes the number at "%s".
void numberBound(Composer& c, const QString& text, const QString& condition, const QString& description) {
    qint64 n = 0;
    if (text.trimmed().isEmpty() || !wholeNumber(text, n))
        return;
    c.add(condition + c.bind(n));
    c.describe(QString(description).replace(QStringLiteral("%s"), QString::number(n)));
}

// Which invoice states are listed; nothing when all four are.
void states(Composer& c, const TSzamlaSzuroAdatok& f, bool incoming) {
    // For incoming invoices only `Normal` and `Rontott` count; the two storno states are not
    // looked at.
    if (incoming ? (f.Normal && f.Rontott) : (f.Normal && f.Rontott && f.Storno && f.Stornirozott))
        return;
    QStringList alternatives, words;
    if (f.Normal) {
        // A normal outgoing invoice is not voided, is neither a storno nor a correction, and names
        // neither, so the four states can be told apart by these columns.
        alternatives << (incoming
                             ? QStringLiteral("(a.rontott = 0)")
                             : QStringLiteral("(a.rontott = 0 AND a.storno = 0 AND coalesce(a.stornoszam, "
                                              "'') = '' AND a.helyesbito = 0 AND coalesce(a.helyesbitoszam, "
                                              "'') = '')"));
        words << Msg::frNormalTetelek.text();
    }
    if (f.Rontott) {
        alternatives << QStringLiteral("(a.rontott = 1)");
        words << Msg::frRontottTetelek.text();
    }
    // A storno may itself be voided. With `Rontott` ticked such rows are wanted anyway, so the
    // alternative need not mention it; without it "a.rontott = 0" must stand here, or voided
    // stornos would come in through this alternative.
    if (!incoming && f.Storno) {
        alternatives << (f.Rontott
                             ? QStringLiteral("(a.storno = 1 OR a.helyesbito = 1)")
                             : QStringLiteral("((a.storno = 1 OR a.helyesbito = 1) AND a.rontott = 0)"));
        words << Msg::msgFrHelyesbEsStornoSzamlak.text();
    }
    if (!incoming && f.Stornirozott) {
        // An invoice that names a storno without being one is the cancelled one, and the same goes
        // for corrections. The tests on `storno` and `helyesbito` keep the cancelling documents
        // out, as these belong to the state before.
        const QString cancelled = QStringLiteral(
            "((coalesce(a.stornoszam, '') <> '' AND a.storno = 0) OR (coalesce(a.helyesbitoszam, "
            "'') <> '' AND a.helyesbito = 0))");
        alternatives << (f.Rontott ? cancelled : QStringLiteral("(%1 AND a.rontott = 0)").arg(cancelled));
        words << Msg::msgFrHelyesbEsStornirozottTetelek.text();
    }
    if (alternatives.isEmpty())
        return;
    // The outer parentheses are needed because the alternatives are joined by OR and the line is
    // then tied to the others by AND, which binds more tightly.
    c.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    QString text = words.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    c.describe(text);
}

// A partner chosen from the list is matched by its code, typed text by the start of the name on
// the invoice. The name decides whether there is a filter at all: with `Vevo` empty the code is
// not used.
void customer(Composer& c, const TSzamlaSzuroAdatok& f, bool incoming) {
    if (f.Vevo.isEmpty())
        return;
    if (f.VevoValasztott) {
        c.add(QStringLiteral("a.ugyfelkod = ") + c.bind(f.VevoKod));
        c.describe((incoming ? Msg::msgFrSzallitoNeve.text() : Msg::frVevoNeve.text() + QLatin1Char(' ')) +
                   f.Vevo);
        return;
    }
    // The typed text matches the start of the name; "%" and "_" typed stay wildcards.
    c.add(QStringLiteral("upper(%1) LIKE %2").arg(kName, c.bind(f.Vevo.toUpper() + QLatin1Char('%'))));
    c.describe(incoming ? DescribeSupplierStartsWith(f.Vevo) : DescribeBuyerStartsWith(f.Vevo));
}

// No tick means no restriction, not an empty result. The condition works with the codes, the
// description with the names of the same items.
void tickedList(Composer& c, const TSzuresCsoportList& list, const QString& column, const QString& label) {
    const QString codes = ticked(list);
    if (codes.isEmpty())
        return;
    c.add(QStringLiteral("%1 IN (%2)").arg(column, codes));
    QStringList names;
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            names << item.Megnevezes;
    c.describe(label + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
}

// Each state chooses one condition and the word for the description. `today` comes from the caller
// and is bound only in the two cases whose condition uses it, so no value is left without a
// placeholder.
void settlement(Composer& c, quint8 state, const QDate& today, bool incoming) {
    const QString due = QStringLiteral("a.esedekesseg < CAST(%1 AS date)");
    QString condition;
    QString word;
    switch (state) {
    case SettlementSettled:
        condition = QStringLiteral("a.kifizetes IS NOT NULL");
        word = Msg::msgFrKiegyenlitettSzamla.text();
        break;
    case SettlementOutstanding:
        condition = QStringLiteral("a.kifizetes IS NULL");
        word = incoming ? Msg::rsTartozas.text().toLower() : Msg::msgFrKintlevoSzamla.text();
        break;
    case SettlementOverdue:
        condition =
            QStringLiteral("(a.kifizetes IS NULL AND %1)").arg(due.arg(c.bind(today.toString(Qt::ISODate))));
        word = Msg::msgFrKesedelmesKinntlevo.text();
        break;
    // Takes in two groups: unpaid invoices past their due date, and paid ones whose payment came
    // after it. The next state keeps only the second group.
    case SettlementPaidLate:
        condition = QStringLiteral("((a.kifizetes IS NULL AND %1) OR a.esedekesseg < a.kifizetes)")
                        .arg(due.arg(c.bind(today.toString(Qt::ISODate))));
        word = incoming ? Msg::rsKesedelmesTartozas.text().toLower() : Msg::msgFrKesedelmesFizetes.text();
        break;
    case SettlementFulfilledLate:
        condition = QStringLiteral("(a.kifizetes IS NOT NULL AND a.esedekesseg < a.kifizetes)");
        word = Msg::msgFrKesedelmesTelj.text();
        break;
    // Both amounts are rounded to the invoice's decimals before they are compared. With two
    // decimals a gross of 1000.00 and 999.996 settled are equal and the invoice is not partly
    // paid; with 400.00 settled it is. The absolute values let negative invoices pass the same
    // test. Without a settled amount the comparison is null and the invoice is not listed.
    case SettlementPartly:
        condition = QStringLiteral("(abs(%1) > 0 AND abs(%1) < abs(%2))")
                        .arg(rounded(QStringLiteral("a.kiegyenlitve"), QStringLiteral("a.kbrutto")),
                             rounded(QStringLiteral("a.brutto"), QStringLiteral("a.kbrutto")));
        word = Msg::msgFrReszbenKiegyenlitett.text();
        break;
    // The mirror of the partly paid case, with the same rounding: at two decimals 1000.004 settled
    // against 1000.00 is no overpayment, 1000.01 is.
    case SettlementOverpaid:
        condition = QStringLiteral("(abs(%1) < abs(%2))")
                        .arg(rounded(QStringLiteral("a.brutto"), QStringLiteral("a.kbrutto")),
                             rounded(QStringLiteral("a.kiegyenlitve"), QStringLiteral("a.kbrutto")));
        word = Msg::msgFrTulFizetett.text();
        break;
    // `SettlementAll` and any value outside the enumeration end here: the description says that
    // all are listed, and no condition is added.
    default:
        word = Msg::msgFrOsszesSzamla.text();
        break;
    }
    if (!condition.isEmpty())
        c.add(condition);
    c.describe(Msg::frKiegyenlites.format(word));
}

// A code of zero or less means that no department or job was chosen. The names go only into the
// description.
void departmentAndJob(Composer& c, const TSzamlaSzuroAdatok& f) {
    if (f.Reszlegszam > 0) {
        c.add(QStringLiteral("a.reszlegszam = ") + c.bind(f.Reszlegszam));
        c.describe(Msg::frReszlegszam.text() + QLatin1Char(' ') + f.ReszlegNev);
    }
    if (f.Munkaszam > 0) {
        c.add(QStringLiteral("a.munkaszam = ") + c.bind(f.Munkaszam));
        c.describe(Msg::frMunkaszam.text() + QLatin1Char(' ') + f.MunkaszamNev);
    }
}

// Currencies, payment modes, invoice groups and the partner's groups.
void listsAndGroups(Composer& c, const TSzamlaSzuroAdatok& f) {
    // The partner's groups need `u2`, the ugyfel2 row, so both list statements have to join it
    // under that alias. The join is a LEFT JOIN, so a group condition also drops invoices whose
    // partner has no such row.
    tickedList(c, f.Valutanemek, QStringLiteral("a.valutakod"), Msg::frValutanemek.text());
    tickedList(c, f.FizetesiModok, QStringLiteral("a.fizetesimod"), Msg::frFizModok.text());
    tickedList(c, f.SzamlaCsoportok, QStringLiteral("a.csopkod"), Msg::msgFrSzamlaCsoport.text());
    const QString partnerGroups = groupsCondition(f.VevoCsoportok, QStringLiteral("u2.ucsop"));
    if (!partnerGroups.isEmpty()) {
        c.add(partnerGroups);
        AddCheckedGroupsDescription(f.VevoCsoportok, c.st.description, Msg::msgFrVevoCsoportok.text());
    }
}

// The item criteria as one EXISTS over the invoice's item rows.
void itemsExist(Composer& c, QStringList items, const TSzamlaSzuroAdatok& f, const QString& products) {
    // `items` comes in with the condition that ties the item rows to the invoice, and the criteria
    // are added to this copy. All of them stand in one EXISTS, so a single item row must meet them
    // together: a serial number on one row and a product group on another do not make a match.
    if (!f.Gyariszam.isEmpty()) {
        items << QStringLiteral("upper(k2.gyariszam) = ") + c.bind(f.Gyariszam.toUpper());
        c.describe(Msg::frGyariSzam.text() + QLatin1Char(' ') + f.Gyariszam);
    }
    if (!products.isEmpty()) {
        items << products;
        AddCheckedGroupsDescription(f.TermekCsoportok, c.st.description, Msg::frTermekcsoportok.text());
    }
    c.add(QStringLiteral("EXISTS (SELECT 1 FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE ") +
          items.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
}

bool postingTableExists(DbConnection& connection) {
    return DatabaseObjectExists(QStringLiteral("FELADVA2"), QStringLiteral("U"), connection);
}

void posting(Composer& c, DbConnection& connection, const TSzamlaSzuroAdatok& f, bool incoming) {
    // Both boxes ticked, or neither, means that posting plays no part.
    if (f.NemFeladott == f.Feladott)
        return;
    // The setting only chooses the wording of the description; the condition is the same either
    // way.
    const bool other =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("0")));
    if (f.NemFeladott)
        c.describe(other ? Msg::msgFrRivuzazavNemFeladott.text() : Msg::msgFrFokNemFeladott.text());
    else
        c.describe(other ? Msg::msgFrRivuzazavFeladott.text() : Msg::msgFrFokFeladott.text());
    // Without the posting tables nothing is posted.
    if (!postingTableExists(connection)) {
        // Asking for posted invoices must then give an empty list, while asking for those not
        // posted needs no condition. The early return also keeps the absent table out of the
        // statement, which would fail on it.
        if (f.Feladott)
            c.add(QStringLiteral("1 = 0"));
        return;
    }
    // The posting rows hold the document number as text, so the numeric registration number of an
    // incoming invoice is cast before the comparison.
    const QString posted =
        incoming ? QStringLiteral("EXISTS (SELECT 1 FROM feladva2 fd WHERE fd.altipus = 'BEJOVO SZAMLA' AND "
                                  "fd.feladbizonylatszam = CAST(a.kod AS varchar(15)))")
                 : QStringLiteral("EXISTS (SELECT 1 FROM feladva2 fd WHERE fd.altipus IN ('KIMENO SZAMLA', "
                                  "'KEZI SZAMLA') AND fd.feladbizonylatszam = a.szamlaszam)");
    c.add(f.NemFeladott ? QStringLiteral("NOT ") + posted : posted);
}

QString productGroupsCondition(const TSzuresCsoportArray& groups) {
    const QString own = groupsCondition(groups, QStringLiteral("p.acsop"));
    if (own.isEmpty())
        return {};
    // A product may have its groups in `aru2` or in `aru2p`. The same condition is tested in each
    // table on its own, so the ticked levels must all hold within one row; they are not put
    // together from both.
    return QStringLiteral(
               "(k.arukod IN (SELECT p.kod FROM aru2 p WHERE %1) OR k.arukod IN (SELECT p.kod FROM "
               "aru2p p WHERE %1))")
        .arg(own);
}

QString remainingColumns(bool warranty, const QString& gross) {
    // The settled amount is in the base currency, so the gross in the invoice's currency is first
    // taken at its rate and the difference divided back. With 100 at a rate of 400 and 10000
    // settled that is (40000 - 10000) / 400 = 75. A rate of 0 gives null through `nullif` instead
    // of a division error.
    if (!warranty)
        return QStringLiteral(
                   "  %1 - coalesce(a.kiegyenlitve, 0) AS fennmarado,\n"
                   "  (a.valutabrutto * a.arfolyam - coalesce(a.kiegyenlitve, 0)) / nullif(a.arfolyam, "
                   "0) AS valutasfennmarado,")
            .arg(gross);
    // The `garancialis` amount counts as remaining up to and including the day of its deadline.
    // After that, or without a deadline, only `joteljesites` is added to the gross.
    const QString open =
        QStringLiteral("a.garancialis_hatarido IS NOT NULL AND CAST(a.garancialis_hatarido AS "
                       "date) >= CURRENT_DATE");
    return QStringLiteral(
               "  CASE WHEN %1 THEN %2 + (coalesce(a.garancialis, 0) + coalesce(a.joteljesites, 0)) * "
               "a.arfolyam - coalesce(a.kiegyenlitve, 0)\n"
               "    ELSE %2 + coalesce(a.joteljesites, 0) * a.arfolyam - coalesce(a.kiegyenlitve, 0) END AS "
               "fennmarado,\n"
               "  CASE WHEN %1 THEN (a.valutabrutto * a.arfolyam + (coalesce(a.garancialis, 0) + "
               "coalesce(a.joteljesites, 0)) * a.arfolyam - coalesce(a.kiegyenlitve, 0)) / "
               "nullif(a.arfolyam, 0)\n"
               "    ELSE (a.valutabrutto * a.arfolyam + coalesce(a.joteljesites, 0) * a.arfolyam - "
               "coalesce(a.kiegyenlitve, 0)) / nullif(a.arfolyam, 0) END AS valutasfennmarado,")
        .arg(open, gross);
}

// Tells whether the longer remaining-amount columns are needed at all. The answer goes into the
// statement when it is built, so a statement built before the first such amount was entered keeps
// the short form. The table name is composed in, and the callers pass fixed names.
bool hasWarrantyRows(DbConnection& connection, const QString& table) {
    return connection
        .scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE garancialis IS NOT NULL OR joteljesites IS "
                           "NOT NULL OR garancialis_hatarido IS NOT NULL)")
                .arg(table))
        .toBool();
}

QString paymentModeText() {
    // Languages 2 to 6 have a text column of their own; any other number falls back to the first.
    // `nullif` turns an empty text into null, so `coalesce` passes over it as well.
    const int n = CurrentLanguageNumber();
    // The payment mode's name in the current language, the first language's where none is given.
    return n > 1 && n <= 6 ? QStringLiteral("coalesce(nullif(f.szoveg%1, ''), f.szoveg1)").arg(n)
                           : QStringLiteral("f.szoveg1");
}

QString groupNameColumn(const QString& alias) {
    // With alias c1 and language 2 this gives "coalesce(nullif(c1.megnevezes2, ''),
    // c1.megnevezes)".
    const int n = CurrentLanguageNumber();
    return n <= 1 ? alias + QStringLiteral(".megnevezes")
                  : QStringLiteral("coalesce(nullif(%1.megnevezes%2, ''), %1.megnevezes)").arg(alias).arg(n);
}

// The customer's group names of the outgoing list, and their joins.
QString groupNameColumns() {
    // The outgoing statement is built with this text and `withoutGroupNames` searches for it, so
    // both must call this function. If the language changed between the two calls, the text is not
    // found and the statement stays whole.
    return QStringLiteral("%1 AS csoport1, %2 AS csoport2, %3 AS csoport3")
        .arg(groupNameColumn(QStringLiteral("c1")), groupNameColumn(QStringLiteral("c2")),
             groupNameColumn(QStringLiteral("c3")));
}

QString groupJoins() {
    // Must be added to the statement as one line of its own, because it is later found by
    // comparing whole lines. Each join fixes the group level, since `ucsop` holds the groups of
    // all three levels.
    return QStringLiteral("LEFT JOIN ucsop c1 ON c1.csoport = 1 AND c1.kod = u2.ucsop1 LEFT JOIN ucsop c2 ON "
                          "c2.csoport = 2 AND c2.kod = u2.ucsop2 LEFT JOIN ucsop c3 ON c3.csoport = 3 AND "
                          "c3.kod = u2.ucsop3");
}

// The totals sum no group name: the statement goes without the group joins, and the server then
// joins no customer row either when no condition asks for one (the group table has no key, so
// the server cannot leave the joins out on its own; they took most of the totals' time). Only a
// statement whose group names and joins stand as the list made them is changed.
void withoutGroupNames(QStringList& sql) {
    const QString names = groupNameColumns();
    // The joins are looked up as a whole line, the names as part of a line, since other partner
    // columns stand in front of them there.
    const qsizetype joins = sql.indexOf(groupJoins());
    qsizetype columns = -1;
    for (qsizetype i = 0; i < sql.size() && columns < 0; ++i)
        if (sql[i].contains(names))
            columns = i;
    if (joins < 0 || columns < 0)
        return;
    // The changes are made on a copy, so every early return leaves the statement as it came. The
    // name columns stay as nulls because the outer statement or its conditions may still name
    // them.
    QStringList pruned = sql;
    pruned[columns].replace(names, QStringLiteral("NULL AS csoport1, NULL AS csoport2, NULL AS csoport3"));
    pruned.removeAt(joins);
    // A last check for anything that still refers to c1, c2 or c3: with the joins gone such a line
    // would make the server refuse the statement, so the full one is kept. The word boundary keeps
    // "ucsop1" and the like from matching.
    static const QRegularExpression group(QStringLiteral("\\bc[123]\\."));
    for (const QString& line : std::as_const(pruned))
        if (line.contains(group))
            return;
    sql = pruned;
}

void finish(InvoiceListStatement& st) {
    // Takes off the four characters of the last " AND". It has to run before the ORDER BY line is
    // added, as it looks at the last line only.
    if (!st.sql.isEmpty() && st.sql.last().endsWith(QLatin1String(" AND")))
        st.sql.last().chop(4);
}

} // namespace

// The clause stands outside the inner select, so the columns carry the alias `m`. Most branches
// add the invoice number so that equal keys still come in a fixed order.
QString InvoiceListQuery::OutgoingOrderClause(const QString& key) {
    if (key == QLatin1String("NEV"))
        return QStringLiteral("ORDER BY m.nev, m.szamlaszam");
    if (key == QLatin1String("kelt") || key == QLatin1String("esedekesseg") ||
        key == QLatin1String("teljesites") || key == QLatin1String("kifizetes"))
        return QStringLiteral("ORDER BY m.") + key + QStringLiteral(", m.szamlaszam");
    // Year and running number sort as numbers, so invoice 10 comes after 9, which the number as
    // text would not give.
    if (key == QLatin1String("szamlaszam"))
        return QStringLiteral("ORDER BY m.szamlaev, m.szamlasorszam");
    if (key.isEmpty())
        return QStringLiteral("ORDER BY m.szamlasorszam");
    // Any other key is taken as column names parted by exactly a comma and a blank: "brutto, kelt"
    // becomes "m.brutto, m.kelt". It goes into the statement as text, so it must name columns of
    // the list.
    return QStringLiteral("ORDER BY m.") + QString(key).replace(QStringLiteral(", "), QStringLiteral(", m."));
}

// The incoming list has no outer select, so the alias is `a`, and the order by name repeats the
// name expression. Order by number, and no key at all, both mean the registration number `kod`,
// not the supplier's invoice number.
QString InvoiceListQuery::IncomingOrderClause(const QString& key) {
    if (key == QLatin1String("NEV"))
        return QStringLiteral("ORDER BY ") + kName + QStringLiteral(", a.szamlaszam");
    if (key == QLatin1String("kelt") || key == QLatin1String("esedekesseg") ||
        key == QLatin1String("teljesites") || key == QLatin1String("kifizetes"))
        return QStringLiteral("ORDER BY a.") + key + QStringLiteral(", a.szamlaszam");
    if (key == QLatin1String("szamlaszam") || key.isEmpty())
        return QStringLiteral("ORDER BY a.kod");
    return QStringLiteral("ORDER BY a.") + QString(key).replace(QStringLiteral(", "), QStringLiteral(", a."));
}

// The statement has two layers: the inner select, alias `a`, computes the columns and holds nearly
// all the conditions, and the outer one, alias `m`, can filter by a computed column. The caller
// gets lines with the posting marker still in them, the bound values, and the description of the
// filter collected along the way.
InvoiceListStatement InvoiceListQuery::Outgoing(DbConnection& connection, const TSzamlaSzuroAdatok& f,
                                                const QString& order, bool further, const QDate& today) {
    InvoiceListStatement st;
    Composer c{st};
    const bool warranty = hasWarrantyRows(connection, QStringLiteral("kimeno"));
    // The discounts are costly subqueries over the items, made only when `further` asks for them;
    // otherwise zeros keep the two columns in place for the totals. Net discount is the original
    // price times the quantity, less the net: 1000 times 2 sold for 1800 gives 200. At 27 percent
    // VAT and a rate of 1 the gross discount is 2540 - 2286 = 254.
    const QString discounts =
        further
            ? QStringLiteral(
                  "  (SELECT sum(round(CAST(round(CAST(k.eredetiegysegar * k.mennyiseg AS numeric), "
                  "k.knetto) - "
                  "k.netto AS numeric), k.knetto)) FROM konyv k JOIN konyv2 k2 ON k.sorszam = k2.sorszam\n"
                  "    WHERE k.bizonylatszam = a.szamlaszam AND k2.rejtett = 0 AND k.mozgaskod IN ('S', "
                  "'E')) AS nettokedvezmeny,\n"
                  "  (SELECT sum(round(CAST(k.arfolyam * (round(CAST(k.valutaeredetiegysegar * k.mennyiseg "
                  "AS "
                  "numeric), k.knetto) * (100 + k.afakulcs) / 100 - k.valutaertek * (100 + k.afakulcs) / "
                  "100) AS "
                  "numeric), k.kbrutto)) FROM konyv k JOIN konyv2 k2 ON k.sorszam = k2.sorszam\n"
                  "    WHERE k.bizonylatszam = a.szamlaszam AND k2.rejtett = 0 AND k.mozgaskod IN ('S', "
                  "'E')) AS bruttokedvezmeny,")
            : QStringLiteral("  CAST(0 AS double precision) AS nettokedvezmeny, CAST(0 AS double precision) "
                             "AS bruttokedvezmeny,");
    // Other statements read these columns by name: the totals as `t`, the reminder and forms
    // hand-overs as `l`. A column renamed or dropped here breaks them when they run. The payment
    // mode is an inner join, so an invoice whose mode is not in `fizmod` is not listed, while the
    // partner tables are LEFT JOINs and may be empty.
    st.sql << QStringLiteral(
                  "SELECT m.* FROM (SELECT a.kerekit05, a.afaarfolyam, a.afavalutanem, a.szamlaszam, "
                  "a.teljesites, a.kelt, a.esedekesseg, a.kifizetes, a.stornoszam, a.joteljesites, "
                  "a.garancialis, a.garancialis_hatarido, a.is_szallmod, a.is_orszag, a.is_szallfelt, "
                  "a.is_ugyletkod, a.is_neuorszag,")
           << QStringLiteral("  u1.varos, u1.ugyfeltermekkod, u2.ugyintezo, %1,").arg(groupNameColumns())
           << discounts
           << QStringLiteral("  a.arfolyam, a.fennmaradovaluta, a.kbrutto, a.szallito, a.szallitokod,")
           // What a corrected advance invoice has left: its own remainder and its corrections', these
           // found by the index of the few invoices that name one (a subquery over both columns was
           // costed as a scan per row and made the plan's cost 1e9).
           << QStringLiteral(
                  "  CASE WHEN a.tipus = '4' AND a.helyesbitoszam = '' AND a.helyesbito = 0 THEN "
                  "a.elolegfennmarado\n"
                  "    WHEN a.tipus = '4' AND a.helyesbitoszam <> '' AND a.helyesbito = 1 AND "
                  "coalesce(a.stornoszam, "
                  "'') = '' THEN\n"
                  "      a.elolegfennmarado + coalesce((SELECT sum(ki.elolegfennmarado) FROM kimeno ki WHERE "
                  "ki.helyesbitoszam = a.szamlaszam AND ki.helyesbitoszam <> '' AND ki.szamlaszam <> "
                  "a.szamlaszam "
                  "AND coalesce(ki.stornoszam, '') = ''), 0)\n"
                  "    WHEN a.tipus = '4' THEN CAST(0 AS double precision) END AS elolegfennmarado,")
           << QStringLiteral(
                  "  %1 AS nev, a.tipus, a.csopkod, a.valutakod, a.rontott, a.storno, a.valutanem, "
                  "a.ugyfelkod, a.ugyfelcimkod, a.netto, a.kiegyenlitve, a.arres, a.nyelv, "
                  "a.reszlegszam, a.munkaszam, a.brutto,")
                  .arg(kName)
           << QStringLiteral(
                  "  a.afaertek AS calcafaertek, %1 AS fizetesimodszoveg, a.fizetesimod, a.afanelkul, "
                  "a.kegysegar, a.knetto, a.kmennyiseg, a.peldanyszam, a.szamlaev, "
                  "coalesce(a.szamlasorszam, 0) AS szamlasorszam, a.valutanetto, a.valutabrutto, "
                  "a.valutaafaertek AS calcvalutaafaertek,")
                  .arg(paymentModeText())
           << QStringLiteral("  ") +
                  BuildCashRoundingSql(QStringLiteral("a.kerekit05"), QStringLiteral("a.brutto"))
                      .replace(QChar(13), QLatin1Char(' ')) +
                  QStringLiteral(" AS fizetendo,")
           << remainingColumns(warranty, QStringLiteral("a.brutto"))
           << QStringLiteral("  a.helyesbito, a.helyesbitoszam, a.egyszerusitett,")
           << QString::fromLatin1(kPostingLine)
           << QStringLiteral("  (CURRENT_DATE - CAST(a.esedekesseg AS date)) AS kesedelem")
           << QStringLiteral("FROM kimeno a JOIN fizmod f ON f.kod = a.fizetesimod")
           << QStringLiteral("LEFT JOIN ugyfel2 u2 ON u2.kod = a.ugyfelkod LEFT JOIN ugyfel1 u1 ON u1.kod = "
                             "a.ugyfelkod")
           << groupJoins() << QStringLiteral("WHERE");

    departmentAndJob(c, f);
    if (f.Gepi && f.Kezi && f.Eloleg) {
        c.describe(Msg::msgFrOsszesSzamlafaj.text());
    } else {
        // This text goes into the statement as it is, without `add`, so it must bring its own AND,
        // as the "1 = 0 AND" beside it does. That one stands for no kind ticked and lists nothing.
        const QString kinds = BuildInvoiceTypeFilter(QStringLiteral("a"), f.Gepi, f.Kezi, f.Eloleg);
        st.sql << (kinds.isEmpty() ? QStringLiteral("1 = 0 AND") : kinds);
        QStringList names;
        if (f.Gepi)
            names << Msg::frGepi.text();
        if (f.Kezi)
            names << Msg::frKezi.text();
        if (f.Eloleg)
            names << Msg::frEloleg.text();
        c.describe(Msg::msgFrSzamlafajok.text() + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
    }
    // The range works on the running number within the year, not on the full invoice number, so
    // the years are limited by the two bounds after these. An invoice without a running number
    // counts as 0.
    numberBound(c, f.SzamlaszamTol, QStringLiteral("coalesce(a.szamlasorszam, 0) >= "),
                Msg::msgFrKezdoSorszam.text() + QStringLiteral(" %s"));
    numberBound(c, f.SzamlaszamIg, QStringLiteral("coalesce(a.szamlasorszam, 0) <= "),
                Msg::msgFrZaroSorszam.text() + QStringLiteral(" %s"));
    numberBound(c, f.SzamlaEvTol, QStringLiteral("a.szamlaev >= "), Msg::msgFrSzamlaevtol.text());
    numberBound(c, f.SzamlaEvIg, QStringLiteral("a.szamlaev <= "), Msg::msgFrSzamlaevig.text());
    dateRange(c, QStringLiteral("a.kelt"), f.KeltTol, f.KeltIg, Msg::msgFrSzamlaKelte.text(),
              &st.issueDateDescription);
    // Tests the date of the partner's record, not of the invoice. Invoices whose partner has no
    // `ugyfel2` row drop out as soon as either bound is set.
    dateRange(c, QStringLiteral("u2.felviteldatuma"), f.IktatasTol, f.IktatasIg,
              Msg::msgFrUgyfelIktatasa.text());
    dateRange(c, QStringLiteral("a.teljesites"), f.TeljesitesTol, f.TeljesitesIg,
              Msg::frSzamlaTeljesitese.text());
    dateRange(c, QStringLiteral("a.esedekesseg"), f.EsedekessegTol, f.EsedekessegIg,
              Msg::msgFrSzamlaEsedekessege.text());
    dateRange(c, QStringLiteral("a.kifizetes"), f.KifizetesTol, f.KifizetesIg,
              Msg::frSzamlaKifizetese.text());
    states(c, f, false);
    // An invoice counts as printed when its number of copies is above 0, and no number is the same
    // as 0. Both boxes ticked, or neither, adds nothing.
    if (f.Nyomtatott && !f.NemNyomtatott) {
        c.add(QStringLiteral("coalesce(a.peldanyszam, 0) > 0"));
        c.describe(Msg::msgFrCsakNyomtatott.text());
    } else if (f.NemNyomtatott && !f.Nyomtatott) {
        c.add(QStringLiteral("coalesce(a.peldanyszam, 0) = 0"));
        c.describe(Msg::msgFrCsakNemNyomtatott.text());
    }
    customer(c, f, false);

    // The item criteria, and the header criteria that list only invoices with visible items.
    const QString products = productGroupsCondition(f.TermekCsoportok);
    // Ticked partner groups or payment modes also lead here, though they bring no item condition:
    // their own conditions come from `listsAndGroups`. What they add is the bare EXISTS, which
    // drops invoices that have no visible item.
    const bool itemVariant = !f.Gyariszam.isEmpty() || !f.Megjegyzes.isEmpty() || !products.isEmpty() ||
                             !NoneCheckedInGroups(f.VevoCsoportok) || !NoneChecked(f.FizetesiModok);
    if (itemVariant) {
        QStringList items{QStringLiteral("k.bizonylatszam = a.szamlaszam"), QStringLiteral("k2.rejtett = 0")};
        if (!f.Megjegyzes.isEmpty()) {
            QStringList words;
            // Each word becomes a pattern of its own and one hit is enough: "piros doboz" finds a
            // visible item whose remark holds either word, in upper or lower case. A remark filter
            // of blanks alone gives no words and thus no remark condition.
            for (const QString& word : f.Megjegyzes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                words << QStringLiteral("k2.megjegyzes ILIKE ") +
                             c.bind(QLatin1Char('%') + word + QLatin1Char('%'));
            if (!words.isEmpty())
                items << QLatin1Char('(') + words.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            QStringList lines;
            // Called for its wording only: the lines go into the description, while the condition
            // itself was composed above with bound values.
            BuildWordsLikeCondition(f.Megjegyzes, lines, QStringLiteral("k2.megjegyzes"));
            for (const QString& line : lines)
                st.description << line;
        }
        itemsExist(c, items, f, products);
    }
    listsAndGroups(c, f);
    posting(c, connection, f, false);
    // The states of use matter only when advance invoices are listed and not all three states are
    // ticked. The words are added here, but the condition has to wait for the outer select.
    const bool advanceStates = f.Eloleg && !(f.ElolegUres && f.ElolegNemUres && f.ElolegTeli);
    if (advanceStates) {
        if (f.ElolegUres)
            c.describe(Msg::msgFrTeljFelhasznElolegSzamla.text());
        if (f.ElolegNemUres)
            c.describe(Msg::msgFrReszbenFelhasznElolegSzamla.text());
        if (f.ElolegTeli)
            c.describe(Msg::msgFrNemHasznElolegSzamla.text());
    }
    settlement(c, f.Kiegyenlites, today, false);
    // The "1 = 1" takes up the AND of the last inner condition and the parenthesis closes the
    // inner select. From here on conditions must use the alias `m`. The outer layer is needed
    // because a WHERE cannot name a column computed in its own select.
    st.sql << QStringLiteral("1 = 1) m WHERE 1 = 1 AND");
    if (advanceStates) {
        // What is left of the advance is compared with its whole amount after rounding to the
        // invoice's decimals: 0 is used up, equal to the whole is unused, anything else is partly
        // used. With 200 left of 500 the invoice is partly used.
        const QString left = rounded(QStringLiteral("m.elolegfennmarado"), QStringLiteral("m.kbrutto"));
        const QString whole = rounded(QStringLiteral("m.valutabrutto"), QStringLiteral("m.kbrutto"));
        QStringList kinds;
        if (f.ElolegUres)
            kinds << left + QStringLiteral(" = 0");
        if (f.ElolegNemUres)
            kinds << QStringLiteral("(%1 <> 0 AND %1 <> %2)").arg(left, whole);
        if (f.ElolegTeli)
            kinds << QStringLiteral("%1 = %2").arg(left, whole);
        // Only type '4' is an advance invoice; the second half lets every other type through, or
        // the filter would empty the list of them.
        c.add(QStringLiteral("((m.tipus = '4' AND (%1)) OR m.tipus <> '4')")
                  .arg(kinds.join(QStringLiteral(" OR "))));
    }
    finish(st);
    st.sql << OutgoingOrderClause(order);
    FinishFilterDescription(st.description);
    return st;
}

// A single select over `bejovo`, without the outer layer, as no condition here needs a computed
// column. The key is the registration number `kod`, and the item rows know it as text, hence the
// casts to varchar(20).
InvoiceListStatement InvoiceListQuery::Incoming(DbConnection& connection, const TSzamlaSzuroAdatok& f,
                                                const QString& order, const QDate& today) {
    InvoiceListStatement st;
    Composer c{st};
    const bool warranty = hasWarrantyRows(connection, QStringLiteral("bejovo"));
    // The constant columns at the end stand in for fields the outgoing list reads from its table,
    // so both lists offer them under the same names.
    st.sql
        << QStringLiteral("SELECT a.kezhezvetel, a.kerekit05, a.afavalutanem, a.afaarfolyam, a.szamlaszam, "
                          "a.teljesites, a.kelt, a.esedekesseg, a.kifizetes, a.is_ugyletkod, a.is_szallfelt, "
                          "a.is_szallmod, a.is_orszag,")
        << QStringLiteral(
               "  a.rontott, a.valutanem, a.ugyfelkod, a.ugyfelcimkod, a.netto, a.kiegyenlitve, "
               "a.reszlegszam, a.munkaszam, a.joteljesites, a.garancialis, a.garancialis_hatarido,")
        << QStringLiteral("  a.brutto, a.afaertek AS calcafaertek, %1 AS fizetesimodszoveg,")
               .arg(paymentModeText())
        << QStringLiteral("  ") +
               BuildCashRoundingSql(QStringLiteral("a.kerekit05"), QStringLiteral("a.brutto"))
                   .replace(QChar(13), QLatin1Char(' ')) +
               QStringLiteral(" AS fizetendo,")
        << remainingColumns(warranty, QStringLiteral("a.brutto"))
        << QStringLiteral(
               "  a.fizetesimod, a.afanelkul, a.kegysegar, a.knetto, a.kmennyiseg, a.kod, "
               "a.valutanetto, a.valutabrutto, a.valutaafaertek AS calcvalutaafaertek, a.valutakod, "
               "a.fennmaradovaluta, a.arfolyam, a.kbrutto,")
        << QStringLiteral("  %1 AS nev, a.tipus, a.csopkod,").arg(kName)
        << QStringLiteral("  (SELECT sum(k.egyebkoltseg) FROM konyv k WHERE k.bizonylatszam = CAST(a.kod AS "
                          "varchar(20)) AND k.mozgaskod IN ('Q', 'D')) AS egyebkoltseg,")
        << QString::fromLatin1(kPostingLine)
        << QStringLiteral("  CAST(0 AS smallint) AS helyesbito, CAST('' AS varchar(14)) AS helyesbitoszam, "
                          "CAST(0 AS smallint) AS egyszerusitett")
        << QStringLiteral(
               "FROM bejovo a JOIN fizmod f ON f.kod = a.fizetesimod LEFT JOIN ugyfel2 u2 ON u2.kod = "
               "a.ugyfelkod")
        << QStringLiteral("WHERE");
    departmentAndJob(c, f);
    const QString products = productGroupsCondition(f.TermekCsoportok);
    // Unlike the outgoing list, the item rows are looked at only for a serial number or product
    // groups. The movement codes 'Q' and 'D' belong to the link: without them an outgoing document
    // with the same number as text could match.
    if (!f.Gyariszam.isEmpty() || !products.isEmpty()) {
        itemsExist(c,
                   {QStringLiteral("k.bizonylatszam = CAST(a.kod AS varchar(20))"),
                    QStringLiteral("k.mozgaskod IN ('Q', 'D')")},
                   f, products);
    }
    dateRange(c, QStringLiteral("a.kelt"), f.KeltTol, f.KeltIg, Msg::msgFrSzamlaKelte.text());
    dateRange(c, QStringLiteral("a.teljesites"), f.TeljesitesTol, f.TeljesitesIg,
              Msg::frSzamlaTeljesitese.text());
    dateRange(c, QStringLiteral("u2.felviteldatuma"), f.IktatasTol, f.IktatasIg,
              Msg::msgFrUgyfelIktatasa.text());
    dateRange(c, QStringLiteral("a.esedekesseg"), f.EsedekessegTol, f.EsedekessegIg,
              Msg::msgFrSzamlaEsedekessege.text());
    dateRange(c, QStringLiteral("a.kifizetes"), f.KifizetesTol, f.KifizetesIg,
              Msg::frSzamlaKifizetese.text());
    numberBound(c, f.SzamlaEvTol, QStringLiteral("a.kod >= "),
                Msg::msgFrIktatoSzLegalabb.text() + QStringLiteral(" %s"));
    numberBound(c, f.SzamlaEvIg, QStringLiteral("a.kod <= "),
                Msg::msgFrIktatoSzLegfeljebb.text() + QStringLiteral(" %s"));
    states(c, f, true);
    customer(c, f, true);
    listsAndGroups(c, f);
    settlement(c, f.Kiegyenlites, today, true);
    posting(c, connection, f, true);
    finish(st);
    // With no condition added the last line is still the bare WHERE, which cannot stand before
    // ORDER BY.
    if (st.sql.last() == QLatin1String("WHERE"))
        st.sql.removeLast();
    st.sql << IncomingOrderClause(order);
    FinishFilterDescription(st.description);
    return st;
}

// Whether the posting table exists is asked at the time of this call, not when the list was
// composed. Without it the column is a null of the same name, so readers still find `feladid`.
// With it `min` gives one id even for an invoice posted several times. A second call finds no
// marker and changes nothing.
void InvoiceListQuery::ResolvePostingLine(DbConnection& connection, QStringList& sql, bool incoming) {
    const bool exists = postingTableExists(connection);
    const QString line =
        !exists ? QStringLiteral("  CAST(NULL AS integer) AS feladid,")
        : incoming
            ? QStringLiteral("  (SELECT min(fd.id) FROM feladva2 fd WHERE fd.altipus = 'BEJOVO SZAMLA' AND "
                             "fd.feladbizonylatszam = CAST(a.kod AS varchar(15))) AS feladid,")
            : QStringLiteral(
                  "  (SELECT min(fd.id) FROM feladva2 fd WHERE fd.altipus IN ('KIMENO SZAMLA', "
                  "'ELOLEG SZAMLA', 'KEZI SZAMLA') AND fd.feladbizonylatszam = a.szamlaszam) AS feladid,");
    for (QString& l : sql)
        if (l == QLatin1String(kPostingLine))
            l = line;
}

// The statement becomes the inside of another select, where its order has no lasting effect and
// only costs a sort. Lines are taken off from the end only, so an ORDER BY inside the statement
// stays. This relies on the order clause being one line of its own, as both list builders add it.
QString InvoiceListQuery::Unordered(const QStringList& listSql) {
    QStringList inner = listSql;
    while (!inner.isEmpty() &&
           inner.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        inner.removeLast();
    return inner.join(QLatin1Char('\n'));
}

// The numbers come as text for both lists; for incoming invoices it is the registration number in
// the form `konyv.bizonylatszam` holds it.
QString InvoiceListQuery::ListedNumbersSql(const QStringList& listSql, bool incoming) {
    return QStringLiteral("SELECT %1 FROM (\n%2\n) cv_lista")
        .arg(incoming ? QStringLiteral("CAST(cv_lista.kod AS varchar(20))")
                      : QStringLiteral("cv_lista.szamlaszam"),
             Unordered(listSql));
}

// Wraps the list statement in one that gives a single row of 17 columns. `TotalsOf` reads them by
// position, so a column added, removed or moved here must be changed there as well. Work is done
// on a copy, and the caller's statement keeps its marker and its order.
InvoiceListTotalsStatement InvoiceListQuery::TotalsStatement(DbConnection& connection,
                                                             const InvoiceListStatement& statement,
                                                             bool incoming, double dailyInterestRate) {
    QStringList inner = statement.sql;
    ResolvePostingLine(connection, inner, incoming);
    // Only the outgoing statement has group names and their joins.
    if (!incoming)
        withoutGroupNames(inner);
    // The remaining amount as the list shows it: a foreign invoice at its rate, a cash-rounded one
    // to a multiple of five, each rounded to the invoice's decimals. A whole amount of an invoice
    // without decimals is its own rounding: it is summed as a whole number, exactly what its
    // rounding gives, and only the others go through the server's decimal rounding (the cast of a
    // floating-point value to numeric and back was most of the statement's time).
    const QString foreign = QStringLiteral("trim(coalesce(t.valutanem, '')) <> :cvbase");
    // Example: 75 remaining at a rate of 400 is 30000 in the base currency.
    const QString atRate = QStringLiteral("t.arfolyam * t.valutasfennmarado");
    // Below 1e15 a double still holds every whole number exactly and the value fits a bigint, so
    // the cast loses nothing. An amount of 1250 passes, 1250.5 does not.
    const auto whole = [](const QString& value) {
        return QStringLiteral("t.kbrutto = 0 AND %1 = trunc(%1) AND abs(%1) < 1e15").arg(value);
    };
    // A cash-rounded invoice may not take the short way even when its amount is whole: 1253 has to
    // count as 1255.
    const QString plainWhole =
        QStringLiteral("coalesce(t.kerekit05, 0) <> 1 AND %1").arg(whole(QStringLiteral("t.fennmarado")));
    // A CASE that meets none of its conditions gives null, which `sum` passes over. These gaps are
    // what the second sum fills.
    const QString wholeRemaining =
        QStringLiteral("CASE WHEN %1 THEN CASE WHEN %2 THEN CAST(%3 AS bigint) END WHEN %4 THEN "
                       "CAST(t.fennmarado AS bigint) END")
            .arg(foreign, whole(atRate), atRate, plainWhole);
    const QString cashRounded =
        rounded(BuildCashRoundingSql(QStringLiteral("t.kerekit05"), QStringLiteral("t.fennmarado"))
                    .replace(QChar(13), QLatin1Char(' ')),
                QStringLiteral("t.kbrutto"));
    // The exact complement of the whole amounts: the same conditions in the same order, with null
    // where the other has a value. Each invoice is thus counted in one of the two sums. An invoice
    // of 1250 goes into the first, a cash-rounded 1253 into this one as 1255. Change one
    // expression only together with the other.
    const QString roundedRemaining =
        QStringLiteral("CASE WHEN %1 THEN CASE WHEN %2 THEN NULL ELSE %3 END WHEN %4 THEN NULL ELSE %5 END")
            .arg(foreign, whole(atRate), rounded(atRate, QStringLiteral("t.kbrutto")), plainWhole,
                 cashRounded);
    // Each sum needs its own `coalesce`: when all invoices fall on one side the other sum is null,
    // and adding null would lose the whole total.
    const QString remaining =
        QStringLiteral("coalesce(sum(%1), 0) + coalesce(sum(%2), 0)").arg(wholeRemaining, roundedRemaining);
    InvoiceListTotalsStatement totals;
    // The list's values come along because its placeholders are still inside. The names added here
    // begin with "cv" so that they cannot meet the composer's `f1`, `f2`.
    totals.params = statement.params;
    totals.params.insert(QStringLiteral("cvbase"), Session().BaseCurrencyName.trimmed());
    // Both branches must give exactly six columns, in the order late days, margin, interest, net
    // discount, gross discount, supplier VAT. The side that has no such figure puts 0 in its
    // place.
    QString extra;
    if (incoming) {
        // The supplier's VAT in the base currency at the VAT rate, each invoice's to the VAT decimals.
        extra = QStringLiteral("0, 0, 0, 0, 0, coalesce(sum(round(CAST(coalesce(t.calcvalutaafaertek, 0) * "
                               "coalesce(t.afaarfolyam, 0) AS numeric), :cvvat)), 0)");
        totals.params.insert(QStringLiteral("cvvat"), Session().VatDecimals);
    } else {
        // The days late: to the payment when paid, else the list's own count to today; only when late.
        const QString lateDays = QStringLiteral(
            "CASE WHEN t.kifizetes IS NOT NULL THEN greatest(trunc(extract(epoch FROM (t.kifizetes - "
            "t.esedekesseg)) / 86400), 0) ELSE greatest(t.kesedelem, 0) END");
        // The interest is nothing without a rate; with one, each late invoice's is its days late
        // (to today while unpaid, to the payment when paid) times the rate of its gross (paid) or of
        // its remaining amount as the list shows it, to the net decimals.
        QString interest = QStringLiteral("0");
        // The two interest values are bound only together with the text that names them, so a rate
        // of 0 leaves neither placeholder nor value behind.
        if (dailyInterestRate != 0) {
            // Whole days, with parts of a day cut off. An unpaid invoice not yet due gives a
            // negative number here, which the test for at least one day drops below.
            const QString days = QStringLiteral(
                "CASE WHEN t.esedekesseg IS NULL THEN 0 WHEN t.kifizetes IS NULL THEN "
                "trunc(extract(epoch FROM (CAST(CURRENT_DATE AS timestamp) - t.esedekesseg)) / 86400) "
                "WHEN t.esedekesseg >= t.kifizetes THEN 0 ELSE trunc(extract(epoch FROM (t.kifizetes - "
                "t.esedekesseg)) / 86400) END");
            // The remaining amount is put through the same rounding as in the remaining total, so
            // the interest rests on the figure the list shows. A paid invoice has nothing left and
            // is charged on its gross.
            const QString base =
                QStringLiteral("CASE WHEN t.kifizetes IS NOT NULL THEN t.brutto WHEN %1 THEN %2 ELSE %3 END")
                    .arg(foreign, rounded(atRate, QStringLiteral("t.kbrutto")), cashRounded);
            // The rate is a percentage per day: 10 days at 0.05 on 100000 make 10 * 0.05 / 100 *
            // 100000 = 500. Each invoice is rounded before the sum, so the total equals the sum of
            // the rounded single interests. Invoices that are not late give null and do not count.
            interest = QStringLiteral("coalesce(sum(CASE WHEN (%1) >= 1 THEN round(CAST(CAST(%1 AS double "
                                      "precision) * CAST(:cvrate AS double precision) / 100 * CAST(%2 AS "
                                      "double precision) AS numeric), :cvnet) END), 0)")
                           .arg(days, base);
            totals.params.insert(QStringLiteral("cvrate"), dailyInterestRate);
            totals.params.insert(QStringLiteral("cvnet"), Session().NetDecimals);
        }
        extra = QStringLiteral("coalesce(sum(%1), 0), coalesce(sum(t.arres), 0), %2, "
                               "coalesce(sum(t.nettokedvezmeny), 0), coalesce(sum(t.bruttokedvezmeny), 0), 0")
                    .arg(lateDays, interest);
    }
    // An aggregate without GROUP BY gives one row even for an empty list, and `coalesce` makes its
    // sums 0. The list statement is appended after `arg` has run, so nothing in its text can be
    // taken for a place marker.
    totals.sql =
        QStringLiteral(
            "SELECT count(*), coalesce(sum(t.netto), 0), coalesce(sum(t.brutto), 0), "
            "coalesce(sum(t.calcafaertek), 0), %1, coalesce(sum(t.fizetendo), 0), "
            "coalesce(sum(t.valutanetto), 0), coalesce(sum(t.valutabrutto), 0), "
            "coalesce(sum(t.calcvalutaafaertek), 0), coalesce(sum(t.valutasfennmarado), 0), %2, %3 FROM (\n")
            .arg(remaining,
                 incoming ? QStringLiteral("0") : QStringLiteral("coalesce(sum(t.elolegfennmarado), 0)"),
                 extra) +
        Unordered(inner) + QStringLiteral("\n) t");
    return totals;
}

InvoiceListTotals InvoiceListQuery::TotalsOf(const QVariantList& row) {
    InvoiceListTotals t;
    // A short row, such as the empty one from a query without a result, gives the default totals
    // instead of reading past its end.
    if (row.size() < 17)
        return t;
    t.count = row[0].toInt();
    t.net = VariantToFloat(row[1]);
    t.gross = VariantToFloat(row[2]);
    t.vat = VariantToFloat(row[3]);
    t.remaining = VariantToFloat(row[4]);
    t.payable = VariantToFloat(row[5]);
    t.currencyNet = VariantToFloat(row[6]);
    t.currencyGross = VariantToFloat(row[7]);
    t.currencyVat = VariantToFloat(row[8]);
    t.currencyRemaining = VariantToFloat(row[9]);
    t.advanceRemaining = VariantToFloat(row[10]);
    // The sum of days may come back as a decimal type; it is read as a floating-point number and
    // cut to a whole one.
    t.delay = qint64(VariantToFloat(row[11]));
    t.margin = VariantToFloat(row[12]);
    t.interest = VariantToFloat(row[13]);
    t.netDiscount = VariantToFloat(row[14]);
    t.grossDiscount = VariantToFloat(row[15]);
    t.supplierVat = VariantToFloat(row[16]);
    return t;
}

// Runs the statement and hands its one row over by position. It asks the server anew, so the
// figures are those of the moment of this call, which may differ from a list loaded earlier.
InvoiceListTotals InvoiceListQuery::ReadTotals(DbConnection& connection,
                                               const InvoiceListStatement& statement, bool incoming,
                                               double dailyInterestRate) {
    const InvoiceListTotalsStatement totals =
        TotalsStatement(connection, statement, incoming, dailyInterestRate);
    QSqlQuery q = connection.execNamed(totals.sql, totals.params);
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
    return TotalsOf(row);
}

} // namespace cv
