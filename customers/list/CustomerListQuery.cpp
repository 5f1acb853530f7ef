// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/CustomerListQuery.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "platform/DbConnection.h"
#include "platform/TextFormat.h"

#include <QRegularExpression>
#include <functional>

namespace cv {

// Turns filter criteria into the SQL of the customer list, its named parameters and a readable
// description of the filter. Composer does this in one pass: conditions() collects the WHERE
// parts, binding values through Bind(), and compose() wraps them in a plain select or in a union
// of base and address rows. The ORDER BY stays the last line of the text, and SetOrder() and
// CodesSubquery() rely on that to exchange or strip it. Contract products also fill temporary
// tables, so such a query must run on the connection it was composed with, before those tables are
// refilled.
QString ComposedQuery::Bind(const QVariant& value, const char* prefix) {
    const QString name = QLatin1String(prefix) + QString::number(++boundCount);
    params.insert(name, value);
    return QLatin1Char(':') + name;
}

namespace {

// The user's text matched literally inside a LIKE pattern bound as a parameter.
QString literalPattern(const QString& text) {
    QString r = text;
    // The backslash has to be doubled first. Done last, it would also double the backslashes just
    // put before % and _, and those would become wildcards again. For example, 50%_a becomes
    // 50\%\_a, which LIKE matches as the plain text 50%_a.
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('%'), QLatin1String("\\%"));
    r.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return r;
}

// "*" any text, "?" one character, "**" an asterisk; everything else literal.
QString wildcardPattern(const QString& text) {
    return EscapeSqlText(text, false, true);
}

// The codes are integers, so they can be written straight into an IN list without parameters. An
// empty list gives an empty text, and "IN ()" is not valid SQL, so callers must test for that
// first.
QString joinCodes(const QList<int>& codes) {
    QStringList parts;
    for (int c : codes)
        parts << QString::number(c);
    return parts.join(QStringLiteral(", "));
}

QString checkedCodes(const TSzuresCsoportList& list) {
    QList<int> codes;
    for (const TSzuresCsoport& e : list)
        if (e.Kijelolt)
            codes << e.Kod;
    return joinCodes(codes);
}

QString checkedNames(const TSzuresCsoportList& list) {
    QStringList names;
    for (const TSzuresCsoport& e : list)
        if (e.Kijelolt)
            names << e.Megnevezes.trimmed();
    return names.join(QStringLiteral(", "));
}

// Holds the state of one composition. The condition and description lists are only appended to,
// never cleared, so each object is good for a single compose() call. The criteria are kept by
// reference and must live until that call returns.
class Composer {
public:
    Composer(const CustomerFilterCriteria& c, bool extra, DbConnection* db)
        : m_c(c)
        , m_extra(extra)
        , m_db(db) {}

    ComposedQuery compose(const QString& orderField, const QString& restriction = {},
                          const QVariantMap& restrictionParams = {}) {
        // The caller's parameters go in first, since this assignment replaces the whole map; after
        // conditions() it would wipe out the values bound there. Names in the restriction must not
        // clash with the generated cv_f1, cv_f2 and so on.
        m_query.params = restrictionParams;
        conditions();
        // Added after the criteria and joined with AND, so a restriction narrows the selection and
        // never widens it. The texts of the address kinds further down are appended after
        // FinishFilterDescription() has run.
        if (!restriction.isEmpty())
            m_where << restriction;
        FinishFilterDescription(m_description);

        const QString where = m_where.join(QStringLiteral("\n  AND "));
        QStringList sql{QStringLiteral("SELECT * FROM (")};
        if (!m_c.ShowsAddressRows()) {
            sql << baseSelect() << baseFrom() << QStringLiteral("WHERE ") + where;
        } else {
            // The codes of ugyfel3.cimkod: 2 for delivery, 1 for billing, 3 for postal addresses.
            // At least one is present in this branch, because ShowsAddressRows() tests the same
            // three flags, so the IN list below cannot be empty.
            QStringList kinds;
            if (m_c.ShowDelivery)
                kinds << QStringLiteral("2");
            if (m_c.ShowBilling)
                kinds << QStringLiteral("1");
            if (m_c.ShowPostal)
                kinds << QStringLiteral("3");
            // The further addresses of exactly the customers that the criteria select.
            sql << QStringLiteral("WITH cv_kivalasztott AS (SELECT a.kod") << baseFrom()
                << QStringLiteral("WHERE ") + where + QLatin1Char(')');
            // Without base rows the text starts with the address select right after the WITH
            // clause. The criteria are still tested against the customer's base data, so filtering
            // by city finds customers whose base address is there and then lists their other
            // addresses, wherever these are.
            if (!m_c.HideBase) {
                sql << baseSelect() << baseFrom()
                    << QStringLiteral("WHERE a.kod IN (SELECT kod FROM cv_kivalasztott)")
                    << QStringLiteral("UNION ALL");
                m_description << Msg::msgFrAlapCimek.text() + QStringLiteral(", ");
            }
            // Inner joins: a selected customer without an address of the wanted kinds gets no
            // address row, and with HideBase set it does not appear at all. A customer with two
            // delivery addresses gets two rows.
            sql << addressSelect() << baseFrom() << QStringLiteral("JOIN ugyfel3 c ON c.kod = a.kod")
                << QStringLiteral("JOIN ucimkod ON ucimkod.kod = c.cimkod")
                << QStringLiteral("WHERE c.kod IN (SELECT kod FROM cv_kivalasztott) AND c.cimkod IN (%1)")
                       .arg(kinds.join(QLatin1Char(',')));
            if (m_c.ShowDelivery)
                m_description << Msg::msgFrSzallitasiCimek.text() + QStringLiteral(", ");
            if (m_c.ShowBilling)
                m_description << Msg::msgFrSzamlazasiCimek.text() + QStringLiteral(", ");
            if (m_c.ShowPostal)
                m_description << Msg::msgFrPostazasiCimek.text() + QStringLiteral(", ");
        }
        // The select is closed as the derived table l, so OrderLine() can name result columns the
        // same way for the plain and the union form. The order must stay a separate last element
        // of the list.
        sql << QStringLiteral(") l") << CustomerListQuery::OrderLine(orderField);
        // Inserted even when HideBase leaves out the only select that uses :cv_alapcim.
        // ParamsFor() can reduce the map to the names that occur in a given text.
        m_query.params.insert(QStringLiteral("cv_alapcim"), Msg::rsAlapcim.text());
        m_query.sql = sql;
        m_query.description = m_description;
        return m_query;
    }

private:
    QString bind(const QVariant& value) { return m_query.Bind(value, "cv_f"); }

    // Without the extra columns the group names become empty texts, so the result keeps the same
    // column names. This also keeps level 3 valid: ucsop3 is joined in baseFrom() only when
    // m_extra is set.
    QString groupName(int level) const {
        return m_extra ? QStringLiteral("ucsop%1.%2")
                             .arg(level)
                             .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")))
                       : QStringLiteral("CAST('' AS varchar(20))");
    }

    // The columns after the address part, the same on base and address rows.
    QString commonColumns() const {
        if (m_extra)
            return QStringLiteral(
                "  COALESCE(uii.nev, '') AS alapugyint, b.felviteldatuma, ucsop1.szin AS szin1, ucsop2.szin "
                "AS szin2,\n"
                "  ui.telefon_orszag, ui.telefon_korzet, ui.telefon_szam, ui.telefon_mellek,\n"
                "  ui.fax_orszag, ui.fax_korzet, ui.fax_szam, ui.fax_mellek,\n"
                "  CAST(100 - COALESCE(b.arszazalek, 100) AS double precision) AS arengedmeny,\n"
                "  replace(CAST(left(b.megjegyzes, 7000) AS varchar(7000)), chr(13) || chr(10), ' ') AS "
                "megjegyzes,");
        return QStringLiteral(
            "  CAST('' AS varchar(100)) AS alapugyint, CAST(NULL AS timestamp(3)) AS felviteldatuma,\n"
            "  ucsop1.szin AS szin1, ucsop2.szin AS szin2,\n"
            "  CAST('' AS varchar(4)) AS telefon_orszag, CAST('' AS varchar(4)) AS telefon_korzet,\n"
            "  CAST('' AS varchar(10)) AS telefon_szam, CAST('' AS varchar(6)) AS telefon_mellek,\n"
            "  CAST('' AS varchar(4)) AS fax_orszag, CAST('' AS varchar(4)) AS fax_korzet,\n"
            "  CAST('' AS varchar(10)) AS fax_szam, CAST('' AS varchar(6)) AS fax_mellek,\n"
            "  CAST(0 AS double precision) AS arengedmeny, CAST('' AS varchar(7000)) AS megjegyzes,");
    }

    static QString linkMarker() {
        // The customer code is cast to text because link identifiers are stored as text for every
        // link kind. EXISTS keeps one row per customer however many links there are; a join would
        // repeat the row for each link.
        return QStringLiteral(
            "  CASE WHEN EXISTS (SELECT 1 FROM hiperlinkek h WHERE h.tipus = 'Ugyfel'\n"
            "    AND h.azonosito = CAST(a.kod AS varchar(100))) THEN 56 ELSE -1 END AS hiperlink,");
    }

    QString baseSelect() const {
        // The column list has to stay in step with addressSelect(), position by position. The row
        // number is a constant 0 here, while address rows carry their own sorszam, which lets code
        // and row number together tell the rows of one customer apart.
        return QStringLiteral(
                   "SELECT a.kod, a.torolt, a.buildno, a.ugyfeltermekkod, a.nev, a.irszam, a.varos, a.utca,\n"
                   "  %1 AS ugyintezo, CAST(:cv_alapcim AS varchar(30)) AS cimtipus,\n"
                   "  %2 AS csoport1, %3 AS csoport2, %4 AS csoport3, b.orszag,\n")
                   .arg(m_extra ? QStringLiteral("b.ugyintezo") : QStringLiteral("CAST('' AS varchar(45))"),
                        groupName(1), groupName(2), groupName(3)) +
               commonColumns() + QLatin1Char('\n') + linkMarker() + QStringLiteral("\n  0 AS sorszam");
    }

    QString addressSelect() const {
        // The name, address, contact and country come from the address row c instead of the base
        // data, while the code, state and groups still belong to the customer. COALESCE is needed
        // because joining a null name part with || would make the whole name null.
        return QStringLiteral(
                   "SELECT a.kod, a.torolt, a.buildno, a.ugyfeltermekkod,\n"
                   "  CAST(trim(COALESCE(c.nev1, '') || ' ' || COALESCE(c.nev2, '')) AS varchar(101)) AS "
                   "nev,\n"
                   "  c.irszam, c.varos, c.utca, c.ugyintezo, CAST(trim(ucimkod.%1) AS varchar(30)) AS "
                   "cimtipus,\n"
                   "  %2 AS csoport1, %3 AS csoport2, %4 AS csoport3, c.orszag,\n")
                   .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")), groupName(1), groupName(2),
                        groupName(3)) +
               commonColumns() + QLatin1Char('\n') + linkMarker() + QStringLiteral("\n  c.sorszam");
    }

    // Shared by the base select, the address select and the WITH clause, so conditions may use the
    // aliases a and b in all of them. The outer joins keep a customer that has no ugyfel2 row, but
    // a plain comparison on a b column then meets null and drops it.
    QString baseFrom() const {
        QString from =
            QStringLiteral("FROM ugyfel1 a\n"
                           "LEFT OUTER JOIN ugyfel2 b ON b.kod = a.kod\n"
                           "LEFT OUTER JOIN ucsop ucsop1 ON ucsop1.csoport = 1 AND ucsop1.kod = b.ucsop1\n"
                           "LEFT OUTER JOIN ucsop ucsop2 ON ucsop2.csoport = 2 AND ucsop2.kod = b.ucsop2");
        // These joins and the columns of the extra variant belong together: ucsop3 for
        // groupName(3), ui for the phone and fax numbers, uii for the name of the default contact.
        // Conditions must not use these aliases, as they exist only with extra columns.
        if (m_extra)
            from += QStringLiteral(
                "\nLEFT OUTER JOIN ucsop ucsop3 ON ucsop3.csoport = 3 AND ucsop3.kod = b.ucsop3\n"
                "LEFT OUTER JOIN crm_ugyfel ui ON ui.kod = a.kod\n"
                "LEFT OUTER JOIN crm_ugyintezo uii ON uii.kod = ui.alap_kapcsolattarto");
        return from;
    }

    // A prefix criterion on a column of the list; the marker selects the empty ones.
    void prefix(const QString& value, const QString& column, const MessageConstant& emptyText,
                const std::function<void()>& describe) {
        if (value.isEmpty())
            return;
        // The marker has to be tested before the pattern is built; it contains asterisks and would
        // otherwise be taken for wildcards.
        if (value == EmptyValueMarker) {
            m_where << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(column);
            AddFilterDescriptionLine(m_description, emptyText.text());
            return;
        }
        // The closing % makes it a prefix match, and upper() on both sides ignores case. Typing
        // "Kov" binds "Kov%" and gives upper(a.nev) LIKE upper(:cv_f1) when it is the first value
        // bound. The text itself travels as a parameter; only the fixed column name is put into
        // the SQL.
        m_where << QStringLiteral("upper(%1) LIKE upper(%2)")
                       .arg(column, bind(wildcardPattern(value) + QLatin1Char('%')));
        describe();
    }

    // Both bounds are inclusive, and a null value leaves its side open. With only a lower bound
    // one condition is added, with neither bound none.
    void range(const QString& column, const QVariant& from, const QVariant& to) {
        if (!from.isNull())
            m_where << QStringLiteral("%1 >= %2").arg(column, bind(from));
        if (!to.isNull())
            m_where << QStringLiteral("%1 <= %2").arg(column, bind(to));
    }

    // Dates compare with whole days: a time of day on the last day still counts.
    void dateRange(const QString& column, const QDate& from, const QDate& to, QStringList& into) {
        if (from.isValid())
            into << QStringLiteral("%1 >= %2").arg(column, bind(from));
        // The upper bound is the start of the day after the last one, compared with "<". For an
        // interval ending on the 31st the limit is midnight at the start of the 1st, so an entry
        // made at 15:20 on the 31st is included; "<=" on the date itself would lose it.
        if (to.isValid())
            into << QStringLiteral("%1 < %2").arg(column, bind(to.addDays(1)));
    }

    static QVariant number(int n) { return n == 0 ? QVariant() : QVariant(n); }
    // The criteria use 0 for a bound that is not given; the description needs an empty text there,
    // or it would show 0 as a real limit.
    static QString text(int n) { return n == 0 ? QString() : QString::number(n); }

    // Each block adds its condition to m_where and usually a line to the description. The blocks
    // are joined with AND, so their order does not change which customers are found; it sets the
    // order of the description and the numbering of the parameters.
    void conditions() {
        const CustomerFilterCriteria& c = m_c;
        // 1-2. Activity and the mandatory payment mode.
        if (c.Activity == 0) {
            m_where << QStringLiteral("(a.torolt = 0 OR a.torolt IS NULL)");
            AddFilterDescriptionLine(m_description, Msg::msgFrAktivUgyfelek.text());
        } else if (c.Activity == 1) {
            m_where << QStringLiteral("a.torolt = 1");
            AddFilterDescriptionLine(m_description, Msg::msgFrInAktivUgyfelek.text());
        } else {
            AddFilterDescriptionLine(m_description, Msg::msgFrAktivInAktivUgyfelek.text());
        }
        // Only 0 and 1 make a condition; 2 means either. The value can be written into the SQL
        // directly because this test limits it to those two digits.
        if (c.MandatoryPayment == 0 || c.MandatoryPayment == 1) {
            m_where << QStringLiteral("b.kfizetesimod = %1").arg(c.MandatoryPayment);
            AddFilterDescriptionLine(m_description, c.MandatoryPayment == 0
                                                        ? Msg::msgFrKotFizModNincsMegadva.text()
                                                        : Msg::msgFrKotFizModMegadva.text());
        }
        // 3-5. Payment mode and ledger accounts.
        if (!c.PaymentMode.isEmpty()) {
            // The code is bound as a number. A text that is not a number becomes 0 through
            // toInt().
            m_where << QStringLiteral("b.fizetesimod = %1").arg(bind(c.PaymentMode.toInt()));
            AddFilterDescriptionLine(m_description, Msg::msgFrFizMod.format(c.PaymentModeName));
        }
        auto account = [&](const QString& column, const QString& from, const QString& to,
                           const MessageConstant& msg) {
            // An empty account text is turned into a null value, because range() treats only null
            // as an open side. An empty string passed on would become a real bound.
            range(column, from.isEmpty() ? QVariant() : QVariant(from),
                  to.isEmpty() ? QVariant() : QVariant(to));
            if (!from.isEmpty() || !to.isEmpty())
                AddFilterDescriptionLine(m_description, msg.format(DescribeFromToRange(from, to)));
        };
        account(QStringLiteral("b.fokszamvevo"), c.BuyerAccountFrom, c.BuyerAccountTo,
                Msg::msgFrVevoiFokSzamlaszam);
        account(QStringLiteral("b.fokszamszallito"), c.SupplierAccountFrom, c.SupplierAccountTo,
                Msg::msgFrSzuallitoiFokSzamlaszam);
        // 6-11. Name, address, contact person, e-mail.
        prefix(c.Name, QStringLiteral("a.nev"), Msg::msgFrNevUres,
               [&] { AddFilterDescriptionLine(m_description, DescribeNameStartsWith(c.Name)); });
        prefix(c.PostalCode, QStringLiteral("a.irszam"), Msg::msgFrIrszUres,
               [&] { AddFilterDescriptionLine(m_description, Msg::msgFrIrszKezd.format(c.PostalCode)); });
        prefix(c.City, QStringLiteral("a.varos"), Msg::msgFrVarosUres,
               [&] { AddFilterDescriptionLine(m_description, Msg::msgFrVarosKezd.format(c.City)); });
        prefix(c.Street, QStringLiteral("a.utca"), Msg::msgFrUtcaUres,
               [&] { AddFilterDescriptionLine(m_description, Msg::msgFrUtcaKezd.format(c.Street)); });
        // Contact persons are rows of their own table, so the marker here means that the customer
        // has no such row at all, not that a name is blank. This is why prefix() is not used.
        if (c.Contact == EmptyValueMarker) {
            m_where << QStringLiteral(
                "NOT EXISTS (SELECT 1 FROM crm_ugyfel_struktura us WHERE us.ugyfelkod = a.kod)");
            AddFilterDescriptionLine(m_description, Msg::msgFrUgyintezoNincs.text());
        } else if (!c.Contact.isEmpty()) {
            // One matching contact person is enough, and IN keeps the customer to a single row
            // even when several of them match.
            m_where << QStringLiteral(
                           "a.kod IN (SELECT ugyfelkod FROM crm_ugyfel_struktura WHERE upper(nev) LIKE "
                           "upper(%1))")
                           .arg(bind(wildcardPattern(c.Contact) + QLatin1Char('%')));
            AddFilterDescriptionLine(m_description, DescribeNameStartsWith(c.Contact));
        }
        prefix(c.Email, QStringLiteral("b.email"), Msg::msgFrEmailUres,
               [&] { AddFilterDescriptionLine(m_description, Msg::msgFrEmailKezd.format(c.Email)); });
        // 12. Registration date.
        dateRange(QStringLiteral("b.felviteldatuma"), c.RegisteredFrom, c.RegisteredTo, m_where);
        if (c.RegisteredFrom.isValid() || c.RegisteredTo.isValid())
            AddFilterDescriptionLine(m_description, Msg::msgFrUgyfelBeiktatDatum.format(
                                                        DescribeDateRange(c.RegisteredFrom, c.RegisteredTo)));
        // 13. CRM figures.
        QStringList crm;
        if (c.Newsletter == 1) {
            crm << QStringLiteral("hirlevel = 1");
            AddFilterDescriptionLine(m_description, Msg::msgFrHirleveletFogado.text());
        } else if (c.Newsletter == 2) {
            crm << QStringLiteral("(hirlevel = 0 OR hirlevel IS NULL)");
            AddFilterDescriptionLine(m_description, Msg::msgFrHirleveletNemFogado.text());
        }
        // Zero means that the bound is not given. From 1990 and to 0 add just "alapitas_eve >=
        // :cv_fN" with 1990 bound, and the description shows only the lower limit.
        auto figure = [&](const QString& column, int from, int to, const MessageConstant& msg) {
            if (from != 0)
                crm << QStringLiteral("%1 >= %2").arg(column, bind(from));
            if (to != 0)
                crm << QStringLiteral("%1 <= %2").arg(column, bind(to));
            if (from != 0 || to != 0)
                AddFilterDescriptionLine(m_description,
                                         msg.format(DescribeFromToRange(text(from), text(to))));
        };
        figure(QStringLiteral("alapitas_eve"), c.FoundedFrom, c.FoundedTo, Msg::msgFrAlapitasEve);
        figure(QStringLiteral("eves_bevetel"), c.RevenueFrom, c.RevenueTo, Msg::msgFrEvesBevet);
        figure(QStringLiteral("letszam"), c.HeadcountFrom, c.HeadcountTo, Msg::msgFrLetszam);
        if (!crm.isEmpty())
            m_where << QStringLiteral("a.kod IN (SELECT kod FROM crm_ugyfel WHERE %1)")
                           .arg(crm.join(QStringLiteral(" AND ")));
        // 14. Contracts.
        contracts();
        // 15-16. Last modification and last purchase.
        QStringList modified;
        dateRange(QStringLiteral("utolsomodositas"), c.ModifiedFrom, c.ModifiedTo, modified);
        if (!modified.isEmpty()) {
            m_where << QStringLiteral("a.kod IN (SELECT kod FROM crm_ugyfel WHERE %1)")
                           .arg(modified.join(QStringLiteral(" AND ")));
            AddFilterDescriptionLine(
                m_description, Msg::msgFrUgyfUtMod.format(DescribeDateRange(c.ModifiedFrom, c.ModifiedTo)));
        }
        QStringList purchase;
        dateRange(QStringLiteral("utolsovasarlas"), c.PurchaseFrom, c.PurchaseTo, purchase);
        if (!purchase.isEmpty()) {
            // Only the date of the last purchase is tested. In the NOT form customers without any
            // purchase date stay in the list, because they are not in the subselect.
            m_where << QStringLiteral("a.kod %1 IN (SELECT kod FROM crm_ugyfel WHERE %2)")
                           .arg(c.Purchased ? QString() : QStringLiteral("NOT"),
                                purchase.join(QStringLiteral(" AND ")));
            const QString range = DescribeDateRange(c.PurchaseFrom, c.PurchaseTo);
            AddFilterDescriptionLine(m_description, c.Purchased ? Msg::msgFrUgyfUtVasar.format(range)
                                                                : Msg::msgFrUgyfelNemVasarolt.text() +
                                                                      QLatin1Char(' ') + range);
        }
        // 17. The customer's own code: exactly that code (any case), or a pattern.
        if (!c.CustomerCode.isEmpty()) {
            // No % is added here, unlike in prefix(), so the whole code has to match. "AB_1" finds
            // only AB_1, its underscore being escaped, while "AB*" finds each code that begins
            // with AB.
            const bool pattern =
                c.CustomerCode.contains(QLatin1Char('*')) || c.CustomerCode.contains(QLatin1Char('?'));
            m_where << QStringLiteral("upper(a.ugyfeltermekkod) LIKE upper(%1)")
                           .arg(bind(pattern ? wildcardPattern(c.CustomerCode)
                                             : literalPattern(c.CustomerCode)));
            AddFilterDescriptionLine(m_description, Msg::msgFrUgyfelkodKezd.format(c.CustomerCode));
        }
        // 18. The CRM check lists (codes read from the code lists).
        auto crmList = [&](const TSzuresCsoportList& list, const QString& column,
                           const MessageConstant& msg) {
            // Without a check mark the criterion is not applied. The early return also avoids an
            // empty IN list, which would be a syntax error.
            if (NoneChecked(list))
                return;
            m_where << QStringLiteral("a.kod IN (SELECT kod FROM crm_ugyfel WHERE %1 IN (%2))")
                           .arg(column, checkedCodes(list));
            AddFilterDescriptionLine(m_description, msg.format(checkedNames(list)));
        };
        crmList(c.ActivityAreas, QStringLiteral("tevekenysegikor"), Msg::msgFrTevKorok);
        crmList(c.CompanyForms, QStringLiteral("cegforma"), Msg::msgFrCegform);
        crmList(c.Satisfaction, QStringLiteral("elegedettseg"), Msg::msgFrElegedettseg);
        crmList(c.Sources, QStringLiteral("forras"), Msg::msgFrForras);
        crmList(c.Contacts, QStringLiteral("alap_kapcsolattarto"), Msg::msgFrKapcsUgyfelei);
        if (!NoneChecked(c.Departments)) {
            // Two steps: the checked departments give their contact persons, and these give the
            // customers who have one of them as default contact.
            m_where << QStringLiteral(
                           "a.kod IN (SELECT kod FROM crm_ugyfel WHERE alap_kapcsolattarto IN (SELECT kod "
                           "FROM crm_ugyintezo WHERE reszlegszam IN (%1)))")
                           .arg(checkedCodes(c.Departments));
            AddFilterDescriptionLine(m_description,
                                     Msg::msgFrReszlegKapcsUgyfelei.format(checkedNames(c.Departments)));
        }
        // 19. The remark: every word must occur.
        if (c.Remark == EmptyValueMarker) {
            m_where << QStringLiteral("(b.megjegyzes IS NULL OR b.megjegyzes = '')");
        } else if (!c.Remark.trimmed().isEmpty()) {
            // Each word becomes a condition of its own, so the words may stand in any order and
            // inside longer words. Two words with three blanks between them still give two
            // conditions, since empty parts are skipped. An asterisk is literal here.
            const QStringList words = c.Remark.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QStringList quoted;
            for (const QString& w : words) {
                m_where << QStringLiteral("upper(b.megjegyzes) LIKE upper(%1)")
                               .arg(bind(QLatin1Char('%') + literalPattern(w) + QLatin1Char('%')));
                quoted << QLatin1Char('"') + w + QLatin1Char('"');
            }
            AddFilterDescriptionLine(m_description,
                                     (words.size() == 1 ? Msg::frMegjegyzesTartalmazzaAKovSzot
                                                        : Msg::frMegjegyzesTartalmazzaAKovSzavakat)
                                         .format(quoted.join(QStringLiteral(", "))));
        }
        // 20. Customer groups: one of the checked codes of each level.
        for (int level = 1; level <= 3; ++level) {
            // Levels run from 1 to 3 and the array from 0 to 2. Codes 3 and 7 checked on level 1
            // give b.ucsop1 IN (3, 7). A level without check marks is skipped, and the levels used
            // must all match.
            const QString codes = checkedCodes(c.Groups[size_t(level - 1)]);
            if (!codes.isEmpty())
                m_where << QStringLiteral("b.ucsop%1 IN (%2)").arg(level).arg(codes);
        }
        AddCheckedGroupsDescription(c.Groups, m_description, Msg::frCsoportok.text());
        // compose() writes WHERE in every case, so an empty list would leave the keyword without a
        // condition. This happens when both active and inactive customers are wanted and nothing
        // else is set.
        if (m_where.isEmpty())
            m_where << QStringLiteral("TRUE");
    }

    void contracts() {
        const CustomerFilterCriteria& c = m_c;
        const bool expiry = c.ExpiryFrom.isValid() || c.ExpiryTo.isValid();
        if (c.WithContract.isEmpty() && c.WithoutContract.isEmpty() && !expiry)
            return;
        // The expiry interval also works without products. The join requires at least one item, so
        // a contract without items does not select its customer.
        if (expiry) {
            QStringList bounds;
            dateRange(QStringLiteral("szf.lejarat"), c.ExpiryFrom, c.ExpiryTo, bounds);
            m_where
                << QStringLiteral(
                       "a.kod IN (SELECT szf.ugyfelkod FROM crm_szerzodestetel szt JOIN crm_szerzodes szf "
                       "ON szf.kod = szt.szerzodeskod WHERE %1)")
                       .arg(bounds.join(QStringLiteral(" AND ")));
            AddFilterDescriptionLine(
                m_description, Msg::msgFrSzerzLejarat.format(DescribeDateRange(c.ExpiryFrom, c.ExpiryTo)));
        }
        auto products = [&](const QList<int>& codes, bool all, bool include) {
            if (codes.isEmpty())
                return;
            // Wanted and unwanted products have separate tables, because one query may use both
            // and is executed only after both have been filled.
            const QString table = include ? QStringLiteral("pg_temp.szerz_aru_ugyfel_inc")
                                          : QStringLiteral("pg_temp.szerz_aru_ugyfel_exc");
            // The expiry interval limits only the wanted products. For the unwanted ones a
            // contract counts whatever its expiry date is.
            FillContractProductTable(table, include, codes);
            const QString n = QString::number(codes.size());
            // With "all", the number of chosen products is compared with the number the customer
            // has. For two wanted products the count must be 2. For two unwanted ones it must
            // differ from 2, so a customer with one of them stays and only one with both is left
            // out. Without "all", a single product decides.
            if (all)
                m_where << QStringLiteral(
                               "%1 %2 (SELECT count(DISTINCT t.arukod) FROM %3 t WHERE t.ugyfelkod = a.kod)")
                               .arg(n, include ? QStringLiteral("=") : QStringLiteral("<>"), table);
            else
                m_where << QStringLiteral("%1 EXISTS (SELECT 1 FROM %2 t WHERE t.ugyfelkod = a.kod)")
                               .arg(include ? QString() : QStringLiteral("NOT"), table);
            const QString kind = all ? Msg::msgFrEs.text() : Msg::msgFrVagy.text();
            AddFilterDescriptionLine(m_description, (include ? Msg::msgFrSzerzodesselRendelkezik
                                                             : Msg::msgFrSzerzodesselNEMRendelkezik)
                                                            .format(kind) +
                                                        QLatin1Char('\n') + ProductNamesText(codes));
        };
        products(c.WithContract, c.WithContractAll, true);
        products(c.WithoutContract, c.WithoutContractAll, false);
    }

    // The (product, customer) pairs of the contracts of the products, in a session temporary table
    // with an index on both columns, made on first use and refilled for every composition.
    void FillContractProductTable(const QString& table, bool withExpiry, const QList<int>& codes) {
        // Without a connection there is nothing to fill. The compositions that pass none use
        // default criteria, whose product lists are empty, so they do not get here.
        if (!m_db)
            return;
        // The index takes its name from the table, and PostgreSQL does not accept a schema in the
        // name of a new index; so pg_temp.szerz_aru_ugyfel_inc is cut to szerz_aru_ugyfel_inc.
        const QString bare = table.mid(table.indexOf(QLatin1Char('.')) + 1);
        m_db->exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (arukod integer, ugyfelkod integer)")
                       .arg(bare));
        m_db->exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1_arukod_ugyfelkod_idx ON %2 (arukod, ugyfelkod)")
                .arg(bare, table));
        // IF NOT EXISTS keeps the table of an earlier composition together with its rows. Without
        // emptying it, customers of the products chosen before would still count.
        m_db->exec(QStringLiteral("TRUNCATE TABLE %1").arg(table));
        QString sql =
            QStringLiteral("INSERT INTO %1 SELECT DISTINCT t.arukod, s.ugyfelkod FROM crm_szerzodestetel t "
                           "JOIN crm_szerzodes s ON s.kod = t.szerzodeskod WHERE t.arukod IN (%2)")
                .arg(table, joinCodes(codes));
        QVariantList values;
        if (withExpiry && m_c.ExpiryFrom.isValid()) {
            sql += QStringLiteral(" AND s.lejarat >= ?");
            values << m_c.ExpiryFrom;
        }
        // The same whole-day rule as in dateRange(), but with "?" placeholders because this
        // statement runs at once. The values must be added in the order of the question marks.
        if (withExpiry && m_c.ExpiryTo.isValid()) {
            sql += QStringLiteral(" AND s.lejarat < ?");
            values << m_c.ExpiryTo.addDays(1);
        }
        m_db->exec(sql, values);
    }

    // The names of the products, a line break before a name once a line is longer than 80.
    QString ProductNamesText(const QList<int>& codes) {
        if (!m_db)
            return {};
        QSqlQuery q =
            m_db->exec(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod IN (%1) ORDER BY megnevezes")
                           .arg(joinCodes(codes)));
        QString text, line;
        while (q.next()) {
            const QString name = q.value(0).toString();
            // The length is checked before a name is added, so a line may run past 80 by its last
            // name. At 85 characters the next name starts a new line; at 78 it is still appended,
            // however long it is. The last line gets no comma.
            if (!line.isEmpty() && line.size() > 80) {
                text += line + QStringLiteral(",\n");
                line.clear();
            } else if (!line.isEmpty()) {
                line += QStringLiteral(", ");
            }
            line += name;
        }
        return text + line;
    }

    const CustomerFilterCriteria& m_c;
    bool m_extra;
    DbConnection* m_db;
    QStringList m_where;
    QStringList m_description;
    // The parameters bound so far.
    ComposedQuery m_query;
};

} // namespace

ComposedQuery CustomerListQuery::Compose(const CustomerFilterCriteria& criteria, bool extraColumns,
                                         DbConnection& db, const QString& orderField) {
    // May execute statements on the connection: with product criteria the temporary tables are
    // filled here, before the list itself is opened.
    return Composer(criteria, extraColumns, &db).compose(orderField);
}

ComposedQuery CustomerListQuery::FullList(bool extraColumns, const QString& orderField) {
    // Default criteria select active customers only, so the full list leaves out the inactive
    // ones. They also produce a description line saying so, which is cleared because no filter was
    // chosen.
    CustomerFilterCriteria reset;
    ComposedQuery q = Composer(reset, extraColumns, nullptr).compose(orderField);
    q.description.clear();
    return q;
}

ComposedQuery CustomerListQuery::CustomersOf(const QString& codesSubquery, const QVariantMap& params,
                                             const QString& orderField) {
    CustomerFilterCriteria reset;
    // Default criteria apply here too, so inactive customers among the given codes are left out.
    // These criteria bind no value, so parameters named cv_f1 and so on, taken over from another
    // composed list, do not collide. The subquery must return a single column.
    ComposedQuery q = Composer(reset, false, nullptr)
                          .compose(orderField, QStringLiteral("a.kod IN (%1)").arg(codesSubquery), params);
    q.description.clear();
    return q;
}

void CustomerListQuery::Apply(SqlDataSet& list, const ComposedQuery& query) {
    // The old parameters are dropped before the new text is set, since generated names such as
    // cv_f1 recur with other meanings from one composition to the next. Opening the list is left
    // to the caller.
    list.close();
    list.clearParams();
    list.sql = query.sql;
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        list.setParam(it.key(), it.value());
}

QVariantMap CustomerListQuery::ParamsFor(const QString& sql, const QVariantMap& params) {
    QVariantMap bound;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (sql.contains(
                QRegularExpression(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(it.key())))))
            bound.insert(it.key(), it.value());
    return bound;
}

const QStringList& CustomerListQuery::SortFields() {
    // The columns a list may be ordered by, in upper case because OrderLine() converts the
    // requested name before looking it up. Each must be a column of both selects, since the order
    // is applied to their result.
    static const QStringList fields = {QStringLiteral("KOD"),
                                       QStringLiteral("UGYFELTERMEKKOD"),
                                       QStringLiteral("NEV"),
                                       QStringLiteral("IRSZAM"),
                                       QStringLiteral("VAROS"),
                                       QStringLiteral("UTCA"),
                                       QStringLiteral("TELEFON_ORSZAG"),
                                       QStringLiteral("TELEFON_KORZET"),
                                       QStringLiteral("TELEFON_SZAM"),
                                       QStringLiteral("TELEFON_MELLEK"),
                                       QStringLiteral("FAX_ORSZAG"),
                                       QStringLiteral("FAX_KORZET"),
                                       QStringLiteral("FAX_SZAM"),
                                       QStringLiteral("FAX_MELLEK")};
    return fields;
}

QString CustomerListQuery::OrderLine(const QString& field) {
    const QString upper = field.toUpper();
    // The code is the tie-breaker itself; the paged dataset adds (kod, sorszam) after every other.
    if (upper == QLatin1String("KOD"))
        return QStringLiteral("ORDER BY l.kod");
    return QStringLiteral("ORDER BY l.%1")
        .arg(SortFields().contains(upper) ? upper.toLower() : QStringLiteral("nev"));
}

void CustomerListQuery::SetOrder(SqlDataSet& list, const QString& field) {
    list.close();
    // Replaces the order line when the last line is one and appends it otherwise, so repeated
    // calls do not pile up ORDER BY clauses. The rest of the text and the parameters stay as they
    // are.
    if (!list.sql.isEmpty() &&
        list.sql.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        list.sql.last() = OrderLine(field);
    else
        list.sql << OrderLine(field);
}

QString CustomerListQuery::CodesSubquery(const SqlDataSet& list) {
    QStringList lines = list.sql;
    // Blank lines at the end are removed first, as they would hide the order line from the test
    // that follows. Sorting has no use inside a subquery.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty() && lines.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        lines.removeLast();
    // DISTINCT is needed because a customer can have a base row and several address rows. Named
    // parameters stay in the text unresolved, so whoever uses the subquery must pass their values
    // along, for instance through CustomersOf().
    return QStringLiteral("SELECT DISTINCT cv_lista.kod FROM (\n%1\n) cv_lista")
        .arg(lines.join(QLatin1Char('\n')));
}

} // namespace cv
