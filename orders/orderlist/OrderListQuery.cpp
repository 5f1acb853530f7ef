// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderListQuery.h"

#include "orders/DepartmentJobColumns.h"
#include "orders/OrderItemLabels.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Composes the SQL of the order list for confirmations and supplier orders, and runs it for the
// codes and the totals. One condition builder turns the criteria into a WHERE line, its named
// parameters and, on request, a readable filter description. The list, the codes, the labels and
// the totals all use it, so with equal criteria they cover the same orders. The mode picks the
// header table, the date columns and the item kind. The header table has to carry the alias m in
// each statement, because the conditions name it.
bool confirmations(OrderListMode mode) {
    return mode == OrderListMode::Confirmations;
}

// The name column of the master-data language, the first language's name where it is empty.
QString nameColumn(const QString& alias) {
    // For language 2 and alias cs this gives coalesce(nullif(cs.megnevezes2, ''), cs.megnevezes),
    // so both an empty and a NULL translation fall back to the first name.
    const int n = CurrentLanguageNumber();
    return n <= 1 ? alias + QStringLiteral(".megnevezes")
                  : QStringLiteral("coalesce(nullif(%1.megnevezes%2, ''), %1.megnevezes)").arg(alias).arg(n);
}

// The partner as written on the document: the text before the first line break, the whole text when
// it has none.
const QString kPartner = QStringLiteral("split_part(coalesce(m.egyedicim, ''), chr(13), 1)");

// The columns the list shows and its actions read; the documents made from an order read the rest of
// its header by its KOD (fewer columns keep the page as quick as its statement).
QString selectList(OrderListMode mode) {
    // Both modes return the same column names, so a reader of the list needs no distinction. What
    // a mode lacks is filled with a constant: MEGRENDELES is 0 for supplier orders, LEZART is 0
    // for confirmations.
    const bool c = confirmations(mode);
    // A supplier order has the one date m.kelt, which fills both KKELT and BKELT.
    const QString issued = c ? QStringLiteral("m.kkelt") : QStringLiteral("m.kelt");
    QStringList columns;
    // The casts to date drop a time of day from the shown dates. VAT is computed as gross minus
    // net: 1270 and 1000 give 270.
    columns << QStringLiteral("m.kod AS KOD") << QStringLiteral("m.azonosito AS AZONOSITO")
            << QStringLiteral("m.evszam AS EVSZAM") << QStringLiteral("CAST(%1 AS date) AS KKELT").arg(issued)
            << QStringLiteral("CAST(%1 AS date) AS BKELT").arg(c ? QStringLiteral("m.bkelt") : issued)
            << QStringLiteral("CAST(m.szallitas AS date) AS SZALLITAS")
            // A confirmation has no activation.
            << (c ? QStringLiteral("CAST(NULL AS date) AS AKTIVALAS")
                  : QStringLiteral("CAST(m.aktivalas AS date) AS AKTIVALAS"))
            << kPartner + QStringLiteral(" AS UGYFEL") << QStringLiteral("m.netto AS NETTO")
            << QStringLiteral("m.brutto AS BRUTTO") << QStringLiteral("m.brutto - m.netto AS AFAERTEK")
            << QStringLiteral("m.valutanetto AS VALUTANETTO")
            << QStringLiteral("m.valutabrutto AS VALUTABRUTTO")
            << QStringLiteral("m.valutabrutto - m.valutanetto AS VALUTAAFAERTEK")
            << nameColumn(QStringLiteral("cs")) + QStringLiteral(" AS CSOPORT")
            << QStringLiteral("m.rontott AS RONTOTT") << QStringLiteral("m.szamlaszam AS SZAMLASZAM")
            << QStringLiteral("m.bizonylatszam AS BIZONYLATSZAM")
            << (c ? QStringLiteral("m.megrendeles") : QStringLiteral("0")) + QStringLiteral(" AS MEGRENDELES")
            << (c ? QStringLiteral("0") : QStringLiteral("m.lezart")) + QStringLiteral(" AS LEZART")
            << QStringLiteral("coalesce(m.kulonbozeti, 0) AS KULONBOZETI")
            << QStringLiteral("coalesce(m.atvezetve, 0) AS ATVEZETVE") << QStringLiteral("m.knetto AS KNETTO")
            << QStringLiteral("m.kafa AS KAFA") << QStringLiteral("m.kbrutto AS KBRUTTO")
            << nameColumn(QStringLiteral("r")) + QStringLiteral(" AS RAKTAR")
            << QStringLiteral("m.raktarkod AS RAKTARKOD") << QStringLiteral("m.valutanem AS VALUTANEM")
            << QStringLiteral("m.valutakod AS VALUTAKOD") << QStringLiteral("m.reszlegszam AS RESZLEGSZAM")
            << QStringLiteral("m.munkaszam AS MUNKASZAM")
            << DepartmentJobNameColumns(QStringLiteral("m.reszlegszam"), QStringLiteral("m.munkaszam"),
                                        CurrentLanguageNumber());
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
}

// The left joins keep orders that have no group or no warehouse. The tipus test belongs to the
// join because aamrcsop holds the groups of both modes; without it a code used in both would
// return the order twice.
QString fromClause(OrderListMode mode) {
    return QStringLiteral("FROM %1 m\n"
                          "LEFT JOIN aamrcsop cs ON cs.tipus = %2 AND cs.kod = m.csopkod\n"
                          "LEFT JOIN raktar r ON r.kod = m.raktarkod")
        .arg(OrderListQuery::HeaderTable(mode),
             confirmations(mode) ? QStringLiteral("1") : QStringLiteral("2"));
}

// Turns typed text into a starts-with pattern: "me12" becomes "ME12%". It has to be compared with
// an upper() expression, or lower-case data would not match. The percent sign is added after the
// escaping so that it stays a wildcard.
QString prefix(const QString& text) {
    return EscapeSqlText(text, false, true).toUpper() + QLatin1Char('%');
}

// The fragments of the shared routines end in "AND"; this takes them in as one condition.
QString joinedFragment(const QStringList& lines) {
    // Trimmed before the test, since a trailing line break would hide the "AND". "m.csopkod = 3
    // AND" becomes "m.csopkod = 3"; left in place, the "AND" would meet the one that joins the
    // conditions and break the statement.
    QString text = lines.join(QLatin1Char('\n')).trimmed();
    if (text.endsWith(QLatin1String("AND")))
        text.chop(3);
    return text.trimmed();
}

void describeRange(QStringList* d, const char* key, const QString& hungarian, const QDate& from,
                   const QDate& to) {
    // A null list means that no description is wanted; a range with one valid end is still
    // described.
    if (!d || (!from.isValid() && !to.isValid()))
        return;
    const QString range = DescribeDateRange(from, to);
    if (!range.isEmpty())
        AddFilterDescriptionLine(*d, OrderListText(key, hungarian) + range);
}

// The WHERE line of the criteria.
QString conditions(OrderListMode mode, const TMegrendelesSzuroadatok& k, QVariantMap& p, QStringList* d) {
    // p collects the named parameters and d, which may be null, the description lines. A code of
    // 0, an empty text or an invalid date means that the criterion is not set.
    const bool c = confirmations(mode);
    const QString issue = c ? QStringLiteral("m.kkelt") : QStringLiteral("m.kelt");
    // Template for conditions on the item rows: %1 takes extra joins, %2 the item kind, %3 the
    // test. The header's kod is cast because konyv keeps the order number as text. Using IN
    // instead of a join keeps an order with three matching items at one row, so the totals do not
    // count it three times.
    const QString items = QStringLiteral(
        "CAST(m.kod AS varchar(20)) IN (SELECT k.bizonylatszam FROM konyv k %1 WHERE k.mozgaskod = "
        "'%2' AND %3)");
    const QString kind = OrderListQuery::ItemKind(mode);
    // Gives the WHERE line a first condition, so it stays valid when no criterion is set.
    QStringList w{QStringLiteral("1 = 1")};
    // Adds the comparison and its parameter together, so that neither can be present without the
    // other. The date travels as ISO text and is cast in the statement.
    const auto date = [&](const QDate& value, const QString& column, const char* op, const char* name) {
        if (!value.isValid())
            return;
        w << QStringLiteral("%1 %2 CAST(:%3 AS date)").arg(column, QLatin1String(op), QLatin1String(name));
        p.insert(QLatin1String(name), value.toString(Qt::ISODate));
    };
    date(k.IssueDateFrom, issue, ">=", "kkelttol");
    // The upper end is tested as earlier than the next day. With an end of 31 March, an order
    // issued that day at 14:30 is kept, while "<= 31 March" would compare with midnight and lose
    // it.
    if (k.IssueDateTo.isValid()) {
        w << issue + QStringLiteral(" < CAST(:kkeltig AS date) + 1");
        p.insert(QStringLiteral("kkeltig"), k.IssueDateTo.toString(Qt::ISODate));
    }
    // The statement filters by code while the description shows the name, so the criteria have to
    // carry both.
    if (k.JobCode != 0) {
        w << QStringLiteral("m.munkaszam = :munkaszam");
        p.insert(QStringLiteral("munkaszam"), k.JobCode);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frMunkaszam.text() + QLatin1Char(' ') + k.JobName);
    }
    if (k.DepartmentCode != 0) {
        w << QStringLiteral("m.reszlegszam = :reszlegszam");
        p.insert(QStringLiteral("reszlegszam"), k.DepartmentCode);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frReszlegszam.text() + QLatin1Char(' ') + k.DepartmentName);
    }
    describeRange(d, c ? "msgVisszaigKelt" : "msgMegrendKelt",
                  c ? QStringLiteral("Visszaigazolás kelte: ") : QStringLiteral("Megrendelés kelte: "),
                  k.IssueDateFrom, k.IssueDateTo);
    // The received date is a confirmation's own; for supplier orders these two criteria are
    // ignored.
    if (c) {
        date(k.ReceivedDateFrom, QStringLiteral("m.bkelt"), ">=", "bkelttol");
        if (k.ReceivedDateTo.isValid()) {
            w << QStringLiteral("m.bkelt < CAST(:bkeltig AS date) + 1");
            p.insert(QStringLiteral("bkeltig"), k.ReceivedDateTo.toString(Qt::ISODate));
        }
        describeRange(d, "msgMegrendBeerkKelt", QStringLiteral("Megrendelés beérkezésének kelte: "),
                      k.ReceivedDateFrom, k.ReceivedDateTo);
    }
    // The deadline filters both modes, with the same next-day rule for its upper end.
    date(k.DeadlineFrom, QStringLiteral("m.szallitas"), ">=", "szallitastol");
    if (k.DeadlineTo.isValid()) {
        w << QStringLiteral("m.szallitas < CAST(:szallitasig AS date) + 1");
        p.insert(QStringLiteral("szallitasig"), k.DeadlineTo.toString(Qt::ISODate));
    }
    describeRange(d, "msgSzallHatIdo", QStringLiteral("Szállítási határidő: "), k.DeadlineFrom, k.DeadlineTo);
    // The voided and live switches each take away one kind when off. With both on, nothing is
    // added; with both off, the two conditions contradict each other and the list is empty.
    if (!k.IncludeVoided) {
        w << QStringLiteral("m.rontott = 0");
        if (d)
            AddFilterDescriptionLine(*d, OrderListText("msgEloTetelek", QStringLiteral("élő tételek")));
    }
    if (!k.IncludeLive) {
        w << QStringLiteral("m.rontott = 1");
        if (d)
            AddFilterDescriptionLine(*d,
                                     OrderListText("msgRontottTetelek", QStringLiteral("rontott tételek")));
    }
    // A confirmation is closed by an invoice number or a document number, a supplier order by its
    // own flag. The brackets let the NOT below cover both halves, and the coalesce calls keep a
    // NULL from making the negated test unknown, which would drop open confirmations.
    const QString closed =
        c ? QStringLiteral("(coalesce(m.szamlaszam, '') <> '' OR coalesce(m.bizonylatszam, 0) <> 0)")
          : QStringLiteral("m.lezart = 1");
    if (k.IncludeOpen && !k.IncludeClosed) {
        w << QStringLiteral("NOT ") + closed;
        if (d)
            AddFilterDescriptionLine(*d,
                                     OrderListText("msgNyitottTetelek", QStringLiteral("nyitott tételek")));
    } else if (k.IncludeClosed && !k.IncludeOpen) {
        w << closed;
        if (d)
            AddFilterDescriptionLine(*d, OrderListText("msgLezartTetelek", QStringLiteral("lezárt tételek")));
    } else if (!k.IncludeClosed && !k.IncludeOpen) {
        // With neither open nor closed chosen the result is empty, not unrestricted; with both
        // chosen no branch applies and nothing is added.
        w << QStringLiteral("1 = 0");
    }
    if (!c) {
        // A supplier order counts as active once it has an activation date. The switches work like
        // the open and closed pair above, including the empty result when both are off.
        if (k.IncludeActive && !k.IncludeInactive) {
            w << QStringLiteral("m.aktivalas IS NOT NULL");
            if (d)
                AddFilterDescriptionLine(
                    *d, OrderListText("msgAktivTetelek", QStringLiteral("aktív megrendelések")));
        } else if (k.IncludeInactive && !k.IncludeActive) {
            w << QStringLiteral("m.aktivalas IS NULL");
            if (d)
                AddFilterDescriptionLine(
                    *d, OrderListText("msgFrInAktivTetelek", QStringLiteral("inaktív megrendelések")));
        } else if (!k.IncludeInactive && !k.IncludeActive) {
            w << QStringLiteral("1 = 0");
        }
    } else {
        // 1 asks for confirmations with a supplier order and 0 for those without; another value
        // adds no link condition.
        if (k.SupplierOrderLink == 1) {
            w << QStringLiteral("m.megrendeles <> 0");
            if (d)
                AddFilterDescriptionLine(
                    *d, OrderListText("msgVisszaighezMegrend",
                                      QStringLiteral("a visszaigazoláshoz készült megrendelés")));
        } else if (k.SupplierOrderLink == 0) {
            w << QStringLiteral("m.megrendeles = 0");
            if (d)
                AddFilterDescriptionLine(
                    *d, OrderListText("msgVisszaighezNincsMegrend",
                                      QStringLiteral("a visszaigazoláshoz nem készült megrendelés")));
        }
        // With link 0 the supplier order's number and identifier are left out, even if they are
        // filled in, because the confirmations asked for have no such order.
        if (k.SupplierOrderLink != 0) {
            if (k.SupplierOrderCodeFrom != 0) {
                w << QStringLiteral("m.megrendeles >= :megrendelestol");
                p.insert(QStringLiteral("megrendelestol"), k.SupplierOrderCodeFrom);
                if (d)
                    AddFilterDescriptionLine(
                        *d,
                        OrderListText("msgVisszaigMegrendIktatoNagyobb",
                                      QStringLiteral("a visszaigazoláshoz készült megrendelés iktatószáma "
                                                     "nagyobb, vagy egyenlő mint ")) +
                            QString::number(k.SupplierOrderCodeFrom));
            }
            if (k.SupplierOrderCodeTo != 0) {
                w << QStringLiteral("m.megrendeles <= :megrendelesig");
                p.insert(QStringLiteral("megrendelesig"), k.SupplierOrderCodeTo);
                if (d)
                    AddFilterDescriptionLine(
                        *d,
                        OrderListText("msgVisszaigMegrendIktatoKisebb",
                                      QStringLiteral("a visszaigazoláshoz készült megrendelés iktatószáma "
                                                     "kisebb, vagy egyenlő mint ")) +
                            QString::number(k.SupplierOrderCodeTo));
            }
            // The confirmation stores just the supplier order's KOD, so a typed identifier is
            // looked up in that order's own header table.
            if (!k.SupplierOrderIdentifierText.isEmpty()) {
                w << QStringLiteral(
                    "m.megrendeles IN (SELECT kod FROM szmegrendeles WHERE upper(azonosito) LIKE "
                    ":megrendelesazon)");
                p.insert(QStringLiteral("megrendelesazon"), prefix(k.SupplierOrderIdentifierText));
                if (d)
                    AddFilterDescriptionLine(
                        *d, OrderListText(
                                "msgVisszaigMegrendId",
                                QStringLiteral("a visszaigazoláshoz készült megrendelés azonosítószáma: %s"))
                                .replace(QStringLiteral("%s"), k.SupplierOrderIdentifierText));
            }
        }
    }
    // A chosen customer is matched by code. A typed name is matched by its start against the
    // partner as written on the document, so a customer renamed since is found under the name used
    // then.
    if (k.CustomerChosen && k.CustomerCode != 0) {
        w << QStringLiteral("m.ugyfelkod = :ugyfelkod");
        p.insert(QStringLiteral("ugyfelkod"), k.CustomerCode);
    } else if (!k.CustomerChosen && !k.CustomerNameText.isEmpty()) {
        w << QStringLiteral("upper(%1) LIKE :ugyfelnev").arg(kPartner);
        p.insert(QStringLiteral("ugyfelnev"), prefix(k.CustomerNameText));
    }
    // One description serves both ways, so a chosen customer's name has to be in CustomerNameText
    // too.
    if (d && ((k.CustomerChosen && k.CustomerCode != 0) || !k.CustomerNameText.isEmpty()))
        AddFilterDescriptionLine(*d, DescribeCustomerNameStartsWith(k.CustomerNameText));
    // The product number is stored on the item row itself, so this condition needs no extra join.
    if (k.ProductNumber != 0) {
        w << items.arg(QString(), kind, QStringLiteral("k.arukod = :arusorszam"));
        p.insert(QStringLiteral("arusorszam"), k.ProductNumber);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frAruSorszam.text() + QLatin1Char(' ') +
                                             QString::number(k.ProductNumber));
    }
    // The typed name and code count only while no product is chosen. The name is compared with the
    // item's own text in konyv2, the code with the product's master record in aru1.
    if (!k.ProductChosen && !k.ProductNameText.isEmpty()) {
        w << items.arg(QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam"), kind,
                       QStringLiteral("upper(k2.arumegnevezes) LIKE :arunev"));
        p.insert(QStringLiteral("arunev"), prefix(k.ProductNameText));
        if (d)
            AddFilterDescriptionLine(*d, DescribeProductNameStartsWith(k.ProductNameText));
    }
    if (!k.ProductChosen && !k.ProductCodeText.isEmpty()) {
        w << items.arg(QStringLiteral("JOIN aru1 a1 ON a1.kod = k.arukod"), kind,
                       QStringLiteral("upper(a1.arukod) LIKE :arukod"));
        p.insert(QStringLiteral("arukod"), prefix(k.ProductCodeText));
        if (d)
            AddFilterDescriptionLine(*d, DescribeProductCodeStartsWith(k.ProductCodeText));
    }
    // Each end of the number range is optional and inclusive: 100 to 200 takes in both 100 and
    // 200.
    if (k.CodeFrom != 0) {
        w << QStringLiteral("m.kod >= :kodtol");
        p.insert(QStringLiteral("kodtol"), k.CodeFrom);
    }
    if (k.CodeTo != 0) {
        w << QStringLiteral("m.kod <= :kodig");
        p.insert(QStringLiteral("kodig"), k.CodeTo);
    }
    // The two ends are described in one line, added when at least one of them is set.
    if (d && (k.CodeFrom != 0 || k.CodeTo != 0))
        AddFilterDescriptionLine(*d, OrderListText(c ? "msgVisszaigIktato" : "msgMegrendIktato",
                                                   c ? QStringLiteral("Visszaigazolás iktatószáma: ")
                                                     : QStringLiteral("Megrendelés iktatószáma: ")) +
                                         DescribeNumberRange(k.CodeFrom, k.CodeTo));
    // Compared with identifier and year joined, so "A12/2024" finds that one year, while "A12"
    // finds A12 of any year and also A123.
    if (!k.IdentifierText.isEmpty()) {
        w << QStringLiteral("upper(m.azonosito || '/' || CAST(m.evszam AS varchar)) LIKE :azonosito");
        p.insert(QStringLiteral("azonosito"), prefix(k.IdentifierText));
        if (d)
            AddFilterDescriptionLine(*d, DescribeIdNumberStartsWith(k.IdentifierText));
    }
    // No checked group means no restriction. The shared routine writes its fragment into a local
    // list, from which the trailing "AND" is removed before it joins the other conditions.
    if (!NoneChecked(k.OrderGroups[0])) {
        QStringList sql;
        AddGroupCondition(k.OrderGroups[0], sql, QStringLiteral("m.csopkod"));
        w << joinedFragment(sql);
        if (d)
            AddCheckedItemsDescription(
                k.OrderGroups[0], *d,
                OrderListText(c ? "msgVisszaigCsop" : "msgMegrendCsop",
                              c ? QStringLiteral("Visszaigazolás csoportok: ")
                                : QStringLiteral("Szállítói megrendelés csoportok: ")));
    }
    // Text made of blanks alone is no criterion. The routine fills a description in any case, so
    // it gets a local list that is copied only when d was given.
    if (!k.RemarkWords.trimmed().isEmpty()) {
        QStringList sql, description;
        AddWordsLikeCondition(k.RemarkWords, description, sql, QStringLiteral("k2.megjegyzes"));
        // The three-argument arg() fills all markers in one pass, so a "%1" within an inserted
        // fragment would not be taken for a marker.
        w << items.arg(QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam"), kind, joinedFragment(sql));
        if (d)
            *d << description;
    }
    // Hidden item rows do not count: an order whose only item from the group is hidden is left
    // out. A NULL in rejtett is read as not hidden.
    if (!NoneCheckedInGroups(k.ProductGroups)) {
        QStringList sql;
        AddGroupsCondition(k.ProductGroups, sql, QStringLiteral("a2.acsop"), false);
        w << items.arg(
            QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN aru2 a2 ON a2.kod = k.arukod"),
            kind, QStringLiteral("coalesce(k2.rejtett, 0) = 0 AND ") + joinedFragment(sql));
        if (d)
            AddCheckedGroupsDescription(k.ProductGroups, *d, Msg::frTermekcsoportok.text());
    }
    // The customer's groups are reached through the item rows' cel, not through the header's
    // ugyfelkod, so an order without item rows does not match.
    if (!NoneCheckedInGroups(k.CustomerGroups)) {
        QStringList sql;
        AddGroupsCondition(k.CustomerGroups, sql, QStringLiteral("u2.ucsop"), false);
        w << items.arg(QStringLiteral("JOIN ugyfel2 u2 ON u2.kod = k.cel"), kind, joinedFragment(sql));
        if (d)
            AddCheckedGroupsDescription(k.CustomerGroups, *d, Msg::frUgyfelcsoportok.text());
    }
    // Tests the currency code in the header, so no item rows are involved.
    if (!NoneChecked(k.Currencies[0])) {
        QStringList sql;
        AddGroupCondition(k.Currencies[0], sql, QStringLiteral("m.valutakod"));
        w << joinedFragment(sql);
        if (d)
            AddCheckedItemsDescription(k.Currencies[0], *d, Msg::frValutanemek.text());
    }
    // All conditions have to hold together, and each stands on a line of its own.
    return QStringLiteral("WHERE ") + w.join(QStringLiteral("\n  AND "));
}

} // namespace

// The Hungarian sentence is used when the form has no text under the key, so the result is empty
// only if both are. It stands outside the unnamed namespace because other sources of the order
// list call it.
QString OrderListText(const char* key, const QString& hungarian) {
    const QString text = GetFormText(QStringLiteral("Megrendeleslekerdform"), QString::fromLatin1(key));
    return text.isEmpty() ? hungarian : text;
}

// The name is put into statements as text, since a table cannot be a bound parameter; it comes
// from two constants and never from input.
QString OrderListQuery::HeaderTable(OrderListMode mode) {
    return confirmations(mode) ? QStringLiteral("vmegrendeles") : QStringLiteral("szmegrendeles");
}

// The letter is matched with konyv.mozgaskod wherever item rows are looked up by order number, as
// the two header tables number their orders separately.
QString OrderListQuery::ItemKind(OrderListMode mode) {
    return confirmations(mode) ? QStringLiteral("R") : QStringLiteral("M");
}

QList<OrderListQuery::Sort> OrderListQuery::Sorts(OrderListMode mode) {
    QList<Sort> sorts{Sort::Code,     Sort::Identifier, Sort::IssueDate,     Sort::ReceivedDate,
                      Sort::Deadline, Sort::Partner,    Sort::Net,           Sort::Vat,
                      Sort::Gross,    Sort::GroupName,  Sort::InvoiceNumber, Sort::DocumentNumber};
    // A supplier order has no received date of its own, so sorting by it would repeat the issue
    // date.
    if (!confirmations(mode))
        sorts.removeOne(Sort::ReceivedDate);
    return sorts;
}

QString OrderListQuery::SortCaption(OrderListMode mode, Sort sort) {
    const bool c = confirmations(mode);
    switch (sort) {
    case Sort::Code:
        return Msg::rvIktatoszam.text();
    case Sort::Identifier:
        return Msg::rvAzonosito.text();
    case Sort::IssueDate:
        return Msg::rvKelte.text();
    case Sort::ReceivedDate:
        return OrderListText("msgGDLMegrendBeerkKelt", QStringLiteral("Megrendelés beérkezés kelte"));
    case Sort::Deadline:
        return OrderListText("msgGDLSzallHatIdo", QStringLiteral("Szállítási határidő"));
    case Sort::Partner:
        // The partner is the ordering customer on a confirmation and the supplier on a supplier
        // order.
        return c ? Msg::rvMegrendelo.text() : Msg::rvSzallito.text();
    case Sort::Net:
        return Msg::rvNetto.text();
    case Sort::Vat:
        return Msg::rvAfa.text();
    case Sort::Gross:
        return Msg::rvBrutto.text();
    case Sort::GroupName:
        return Msg::rvCsoport.text();
    case Sort::InvoiceNumber:
        return OrderListText("msgGDLSzamlaszam", QStringLiteral("Számla száma"));
    case Sort::DocumentNumber:
        return c ? OrderListText("msgGDLSzallSzam", QStringLiteral("Szállítólevél száma"))
                 : Msg::rvBizonylatszam.text();
    }
    return {};
}

// Returns the header expressions behind the shown columns, so the order follows what the user
// sees.
QString OrderListQuery::SortExpression(OrderListMode mode, Sort sort) {
    switch (sort) {
    case Sort::Code:
        return QStringLiteral("m.kod");
    case Sort::Identifier:
        return QStringLiteral("m.azonosito");
    case Sort::IssueDate:
        return confirmations(mode) ? QStringLiteral("m.kkelt") : QStringLiteral("m.kelt");
    case Sort::ReceivedDate:
        // Supplier orders answer with the issue date, the same column that fills their BKELT.
        return confirmations(mode) ? QStringLiteral("m.bkelt") : QStringLiteral("m.kelt");
    case Sort::Deadline:
        return QStringLiteral("m.szallitas");
    case Sort::Partner:
        return kPartner;
    case Sort::Net:
        return QStringLiteral("m.netto");
    case Sort::Vat:
        // The headers keep no VAT column: the VAT the list shows.
        return QStringLiteral("m.brutto - m.netto");
    case Sort::Gross:
        return QStringLiteral("m.brutto");
    case Sort::GroupName:
        // Needs the cs join of the list's FROM clause, so this expression cannot be used in a
        // statement that reads the header table alone.
        return nameColumn(QStringLiteral("cs"));
    case Sort::InvoiceNumber:
        return QStringLiteral("m.szamlaszam");
    case Sort::DocumentNumber:
        return QStringLiteral("m.bizonylatszam");
    }
    // A value outside the enumeration sorts by code, which keeps the ORDER BY valid.
    return QStringLiteral("m.kod");
}

QStringList OrderListQuery::Sql(OrderListMode mode, const TMegrendelesSzuroadatok& criteria, Sort sort,
                                QVariantMap& params, QStringList* description) {
    // The condition builder only adds parameters. Without the clearing, a name left from earlier
    // criteria would be bound to a statement that no longer contains it.
    params.clear();
    // Gives the statement as four parts, SELECT, FROM, WHERE and ORDER BY, in the order SQL needs
    // them. The parameters are filled while the third is built, so they are ready when the list is
    // returned.
    return {selectList(mode), fromClause(mode), conditions(mode, criteria, params, description),
            QStringLiteral("ORDER BY ") + SortExpression(mode, sort)};
}

QList<int> OrderListQuery::Codes(DbConnection& connection, OrderListMode mode,
                                 const TMegrendelesSzuroadatok& criteria) {
    QVariantMap params;
    // The conditions refer to the header alone or to their own subqueries, so the group and
    // warehouse joins of the list can be left out here.
    const QString where = conditions(mode, criteria, params, nullptr);
    QSqlQuery q =
        connection.execNamed(QStringLiteral("SELECT m.kod FROM ") + HeaderTable(mode) +
                                 QStringLiteral(" m\n") + where + QStringLiteral("\nORDER BY m.kod"),
                             params);
    QList<int> codes;
    // The codes come in ascending order, whatever sort the list shows; no match gives an empty
    // list.
    while (q.next())
        codes << q.value(0).toInt();
    return codes;
}

QStringList OrderListQuery::LabelSql(OrderListMode mode, const TMegrendelesSzuroadatok& criteria,
                                     QVariantMap& params) {
    params.clear();
    // The label statement receives the filtered orders as a subquery. The code is cast to text
    // there, the form in which item rows hold their order number, and the parameters of the
    // subquery come back through params.
    return OrderItemLabelsSql(mode == OrderListMode::Confirmations ? OrderKind::Confirmation
                                                                   : OrderKind::SupplierOrder,
                              QStringLiteral("SELECT CAST(m.kod AS varchar) FROM ") + HeaderTable(mode) +
                                  QStringLiteral(" m ") + conditions(mode, criteria, params, nullptr));
}

OrderListQuery::Totals OrderListQuery::ReadTotals(DbConnection& connection, OrderListMode mode,
                                                  const TMegrendelesSzuroadatok& criteria) {
    QVariantMap params;
    const QString where = conditions(mode, criteria, params, nullptr);
    // The sum of no rows is NULL in SQL, so coalesce turns it into 0 for an empty result. VAT is
    // summed as gross minus net, like the list's column, and the amounts are those of netto and
    // brutto, not of the valuta columns, so orders in different currencies can be added up.
    QSqlQuery q = connection.execNamed(QStringLiteral("SELECT count(*), coalesce(sum(m.netto), 0), "
                                                      "coalesce(sum(m.brutto - m.netto), 0), "
                                                      "coalesce(sum(m.brutto), 0) FROM ") +
                                           HeaderTable(mode) + QStringLiteral(" m\n") + where,
                                       params);
    Totals t;
    // An aggregate without GROUP BY returns one row even when no order matches, so an empty filter
    // result reads as a count of 0.
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.net = q.value(1).toDouble();
        t.vat = q.value(2).toDouble();
        t.gross = q.value(3).toDouble();
    }
    return t;
}

} // namespace cv
