// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheet.h"

#include "stock/ProductConditions.h"
#include "stock/documents/StatementQueue.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QLocale>
#include <QSqlQuery>

namespace cv {

namespace {

// Zero stands for "not set" in the sheet structs, and this turns it into NULL on the way into the
// database. LoadHeader makes the return trip with coalesce(..., 0), so a department of 0 is stored
// as NULL and read back as 0.
QVariant orNull(int value) {
    return value == 0 ? QVariant() : QVariant(value);
}

// The date travels as ISO text such as 2024-12-31, which is why the INSERT in Save casts its date
// placeholders to date. An invalid date becomes NULL.
QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// Does nothing when the session has no LogEvent handler set, so callers need no check of their
// own.
void log(int event) {
    if (Session().LogEvent)
        Session().LogEvent(event, 0, QString(), QString());
}

// The unit price of a kind over the product's ARU2 row a2 (a price list through :arlista).
QString priceExpression(int priceKind) {
    // Returns SQL text that the callers place inside coalesce and greatest, so a NULL price, such
    // as a product that the price list does not hold, ends as 0. Kind 2 gives a2.netto3. Any kind
    // outside 0 to 4 takes the price list branch and reads its list from :arlista. The enclosing
    // query must name its aru2 row a2.
    return priceKind >= 0 && priceKind <= 3 ? QStringLiteral("a2.netto%1").arg(priceKind + 1)
           : priceKind == 4
               ? QStringLiteral("a2.beszerzesiar")
               : QStringLiteral("(SELECT al.egysegar FROM aruarlista al WHERE al.arukod = a2.kod "
                                "AND al.arlistakod = :arlista)");
}

} // namespace

// Filters the products first and leaves quantities, prices and serial numbers to BookItems. The
// stock tested here is the product's overall a2.mennyiseg, not that of the warehouse, so a product
// held only elsewhere is kept and comes back with a book quantity of 0.
QList<CountSheetItem> CountSheet::ProductItems(DbConnection& c, int warehouse, const QList<int>& products,
                                               int priceKind, bool includeZeroStock) {
    if (products.isEmpty())
        return {};
    // WITH ORDINALITY numbers the array elements, and ordering by that number keeps the caller's
    // sequence through the join. A product without an aru2 row drops out. With includeZeroStock
    // true the first half of the OR holds for every row, so the stock is not looked at.
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT u.kod FROM unnest(CAST(? AS integer[])) WITH ORDINALITY AS u(kod, n) "
                              "JOIN aru2 a2 ON a2.kod = u.kod WHERE coalesce(a2.szolgaltatas, 0) = 0 AND "
                              "(? OR coalesce(a2.mennyiseg, 0) <> 0) ORDER BY u.n"),
               {IntArrayText(products), includeZeroStock});
    QList<int> kept;
    while (q.next())
        kept << q.value(0).toInt();
    // The price kind is passed on undecoded, since BookItems itself splits 10 + KOD into the list.
    // If the filter kept nothing, BookItems returns an empty list without a query.
    return BookItems(c, warehouse, kept, priceKind);
}

// Changes the items in place and touches only mennyisegRaktar. With a stock of 10 and serial
// numbers A (1) and B (2), the item without a serial number gets 7, A gets 1 and B gets 2. A
// serial number no longer in the warehouse gets 0.
void CountSheet::RefreshBookQuantities(DbConnection& c, int warehouse, QList<CountSheetItem>& items) {
    if (items.isEmpty())
        return;
    // The two lists are filled in step because the statement unnests them side by side: element n
    // of both must describe the same item.
    QList<int> products;
    QStringList serials;
    for (const CountSheetItem& i : items) {
        products << i.termekkod;
        serials << i.gyariszam; // none (NULL or empty): the rest of the product's stock
    }
    // The statement yields one row for each array position, ordered by that position. It must not
    // gain a join or filter that drops or multiplies rows, because the loop below pairs rows with
    // items by order alone.
    QSqlQuery q = c.execNamed(
        QStringLiteral(
            "SELECT CASE WHEN coalesce(u.s, '') = '' THEN coalesce((SELECT r.mennyiseg FROM rakkesz r WHERE "
            "r.rakkod = :raktar AND r.arukod = u.p), 0) - coalesce((SELECT sum(g.mennyiseg) FROM gyariszam g "
            "WHERE g.raktarkod = :raktar AND g.arukod = u.p), 0) ELSE coalesce((SELECT sum(g.mennyiseg) FROM "
            "gyariszam g WHERE g.raktarkod = :raktar AND g.arukod = u.p AND g.gyariszam = u.s), 0) END "
            "FROM unnest(CAST(:termekek AS integer[]), CAST(:gyariszamok AS text[])) WITH ORDINALITY AS "
            "u(p, s, n) ORDER BY u.n"),
        {{QStringLiteral("raktar"), warehouse},
         {QStringLiteral("termekek"), IntArrayText(products)},
         {QStringLiteral("gyariszamok"), TextArrayText(serials)}});
    for (CountSheetItem& i : items)
        if (q.next())
            i.mennyisegRaktar = q.value(0).toDouble();
}

// The result is keyed by product, so the order of the input does not matter and a repeated product
// has one entry. A product without an aru2 row has no entry at all, and QHash::value then gives 0
// for it.
QHash<int, double> CountSheet::Prices(DbConnection& c, int priceKind, const QList<int>& products) {
    int priceList = 0;
    // Splits the combined code: 12 becomes price list 2 with kind 5, the form that priceExpression
    // sends to its price list branch. BookItems does the same, and PriceKinds builds the codes, so
    // the offset of 10 must stay equal in all three.
    if (priceKind >= 10) {
        priceList = priceKind - 10;
        priceKind = 5;
    }
    QSqlQuery q = c.execNamed(
        QStringLiteral("SELECT a2.kod, greatest(coalesce(%1, 0), 0) FROM aru2 a2 WHERE "
                       "a2.kod = ANY(CAST(:termekek AS integer[]))")
            .arg(priceExpression(priceKind)),
        {{QStringLiteral("termekek"), IntArrayText(products)}, {QStringLiteral("arlista"), priceList}});
    QHash<int, double> prices;
    while (q.next())
        prices.insert(q.value(0).toInt(), q.value(1).toDouble());
    return prices;
}

QList<CountSheetPriceKind> CountSheet::PriceKinds(DbConnection& c) {
    QList<CountSheetPriceKind> kinds;
    const QString name = LanguageColumn(QStringLiteral("nev"));
    // Each level's code is the number of entries already in the list, so the rows get 0, 1, 2 and
    // 3. The limit of 4 keeps these codes clear of the 4 used for the purchase price.
    QSqlQuery levels = c.exec(QStringLiteral("SELECT %1 FROM arszorzo LIMIT 4").arg(name));
    while (levels.next())
        kinds.append({levels.value(0).toString(), int(kinds.size())});
    // The code is fixed at 4 rather than counted, so it stays right even when fewer than four
    // levels were read.
    kinds.append({Msg::rsArFelajanlUtBeszerzAr.text(), 4});
    // A list with KOD 7 gets code 17. The offset keeps list codes apart from the fixed kinds 0 to
    // 4.
    QSqlQuery lists = c.exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY nev").arg(name));
    while (lists.next())
        kinds.append({lists.value(1).toString(), lists.value(0).toInt() + 10});
    return kinds;
}

// Writes these two columns whatever the state of the sheet and checks nothing. A number and year
// that match no row update nothing and raise no error here.
void CountSheet::StoreDepartmentAndJob(DbConnection& c, const CountSheetHeader& h) {
    c.exec(QStringLiteral(
               "UPDATE leltariv_fejlec SET reszlegszam = ?, munkaszam = ? WHERE sorszam = ? AND evszam = ?"),
           {orNull(h.reszlegszam), orNull(h.munkaszam), h.sorszam, h.evszam});
}

// Gaps are not filled: with sheets 1, 2 and 5 the answer is 6. Without a lock the number is only a
// proposal, as another user may store a sheet first, so Save asks again under its lock.
int CountSheet::ProposeNumber(DbConnection& c, int year) {
    return c
        .scalar(QStringLiteral("SELECT coalesce(max(sorszam), 0) + 1 FROM leltariv_fejlec WHERE evszam = ?"),
                {year})
        .toInt();
}

// A product listed twice yields its items twice, each group at its own place in the order.
QList<CountSheetItem> CountSheet::BookItems(DbConnection& c, int warehouse, const QList<int>& products,
                                            int priceKind, int priceList) {
    if (products.isEmpty())
        return {};
    // A combined code overrides the priceList argument; for kinds 5 to 9 the argument is used as
    // passed.
    if (priceKind >= 10) {
        priceList = priceKind - 10;
        priceKind = 5;
    }
    // Only this fixed text goes into the statement through %1; the list number itself is bound as
    // :arlista.
    const QString price = priceExpression(priceKind);
    // One statement for every product: the serial numbers in stock, then the rest without one.
    const QString sql =
        QStringLiteral(
            "WITH p AS (SELECT u.kod, u.n FROM unnest(CAST(:termekek AS integer[])) WITH ORDINALITY AS "
            "u(kod, n)), "
            "s AS (SELECT g.arukod, g.gyariszam, g.mennyiseg FROM gyariszam g WHERE g.raktarkod = :raktar "
            "AND "
            "g.mennyiseg <> 0 AND g.arukod IN (SELECT kod FROM p)) "
            "SELECT x.kod, a1.arukod, a3.cikkszam, a3.megnevezes, greatest(coalesce(%1, 0), 0) AS egysegar, "
            "x.mennyiseg, 0, NULL, coalesce(a2.mee, '') AS mee, x.gyariszam FROM ("
            "SELECT p.kod, p.n, 0 AS resz, s.gyariszam, s.mennyiseg FROM p JOIN s ON s.arukod = p.kod "
            "UNION ALL "
            "SELECT p.kod, p.n, 1, NULL, coalesce((SELECT r.mennyiseg FROM rakkesz r WHERE r.rakkod = "
            ":raktar AND "
            "r.arukod = p.kod), 0) - coalesce((SELECT sum(s.mennyiseg) FROM s WHERE s.arukod = p.kod), 0) "
            "FROM p) x "
            "JOIN aru1 a1 ON a1.kod = x.kod JOIN aru2 a2 ON a2.kod = x.kod JOIN aru3 a3 ON a3.kod = x.kod "
            "WHERE x.resz = 0 OR x.mennyiseg <> 0 OR NOT EXISTS (SELECT 1 FROM s WHERE s.arukod = x.kod) "
            "ORDER BY x.n, x.resz, x.gyariszam")
            .arg(price);
    // Part 0 holds the serial numbers, part 1 the rest. With a stock of 10 and serial numbers A
    // (1) and B (2) the items are A 1, B 2 and a rest of 7. With a stock of 3 the rest is 0 and is
    // left out. A product without serial numbers keeps its single row even at 0, so it can still
    // be counted. The constants 0 and NULL fill the found quantity and the remark that ReadItem
    // expects.
    QSqlQuery q = c.execNamed(sql, {{QStringLiteral("termekek"), IntArrayText(products)},
                                    {QStringLiteral("raktar"), warehouse},
                                    {QStringLiteral("arlista"), priceList}});
    QList<CountSheetItem> items;
    while (q.next())
        items << ReadItem(q);
    return items;
}

// A sheet that does not exist comes back as a default header, recognisable by sorszam 0, and not
// as an error.
CountSheetHeader CountSheet::LoadHeader(DbConnection& c, int sorszam, int evszam) {
    QSqlQuery q =
        c.exec(QStringLiteral(
                   "SELECT kelt, fordulonap, megjegyzes, coalesce(reszlegszam, 0), coalesce(munkaszam, 0), "
                   "rontott, lezarva, raktarkod, raktarnev, hasznalandoar FROM leltariv_fejlec WHERE "
                   "sorszam = ? AND evszam = ?"),
               {sorszam, evszam});
    CountSheetHeader h;
    if (!q.next())
        return h;
    // The SELECT above must keep its order: read takes columns 0 to 5, and the lines below take 6
    // to 9.
    h.read(sorszam, evszam, q);
    h.lezarva = q.value(6).toDate();
    h.raktarkod = q.value(7).toInt();
    h.raktarnev = q.value(8).toString();
    h.hasznalandoar = q.value(9).toInt();
    return h;
}

// Columns are taken by position, so a query using this must select the six in exactly this order.
// NULL dates become invalid QDates, and any nonzero voided value counts as voided.
void InventorySheetHeader::read(int number, int year, const QSqlQuery& q, int first) {
    sorszam = number;
    evszam = year;
    kelt = q.value(first).toDate();
    fordulonap = q.value(first + 1).toDate();
    megjegyzes = q.value(first + 2).toString();
    reszlegszam = q.value(first + 3).toInt();
    munkaszam = q.value(first + 4).toInt();
    rontott = q.value(first + 5).toInt() != 0;
}

// The items come in the order of their own sorszam. Save does not supply that column, so its value
// comes from the database.
QList<CountSheetItem> CountSheet::LoadItems(DbConnection& c, int sorszam, int evszam) {
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT termekkod, arukod, cikkszam, megnevezes, egysegar, mennyisegraktar, "
                              "mennyisegtalalt, megjegyzes, mee, coalesce(gyariszam, '') FROM "
                              "leltariv_tetel WHERE fejlec_sorszam = ? AND fejlec_evszam = ? ORDER BY "
                              "sorszam"),
               {sorszam, evszam});
    QList<CountSheetItem> items;
    while (q.next())
        items << ReadItem(q);
    return items;
}

// BookItems and LoadItems both select their columns in this order. Adding or moving a column means
// changing both statements and this method together.
CountSheetItem CountSheet::ReadItem(const QSqlQuery& q, int first) {
    CountSheetItem i;
    i.termekkod = q.value(first).toInt();
    i.arukod = q.value(first + 1).toString();
    i.cikkszam = q.value(first + 2).toString();
    i.megnevezes = q.value(first + 3).toString();
    i.egysegar = q.value(first + 4).toDouble();
    i.mennyisegRaktar = q.value(first + 5).toDouble();
    i.mennyisegTalalt = q.value(first + 6).toDouble();
    i.megjegyzes = q.value(first + 7).toString();
    i.mee = q.value(first + 8).toString();
    i.gyariszam = q.value(first + 9).toString();
    return i;
}

// Checks the input first, then locks, replaces and commits, so a bad item is refused before a
// transaction is opened. Whether the sheet is new or stored is decided by sorszam alone.
CountSheetHeader CountSheet::Save(DbConnection& c, const CountSheetHeader& header,
                                  const QList<CountSheetItem>& items, int unitPriceDecimals,
                                  int quantityDecimals) {
    const bool stored = header.sorszam != 0;
    // A closed or voided sheet skips these checks because its items are not written, so it can be
    // saved with an empty item list.
    if (header.isOpen()) {
        if (items.isEmpty())
            throw ECorvantis(Msg::MSG_NINCS_TETEL);
        if (items.size() > kMaxItems)
            throw ECorvantis(Msg::MSG_TOBBMINT10000TERMEK);
        for (const CountSheetItem& i : items)
            for (double v : {i.egysegar, i.mennyisegRaktar, i.mennyisegTalalt})
                if (!(v >= 0 && v <= kMaxAmount)) // a value that is no number fails too
                    throw ECorvantis(Msg::MSG_LELTARMODUL_OSSZEGHATAR);
        // The cut-off day of a count: 1980-01-01 to 2100-12-31.
        if (header.fordulonap.isValid() && header.fordulonap < QDate(1980, 1, 1))
            throw ECorvantis(Msg::MSG_ERVENYTELEN_DATUM_MIN.arg(
                QLocale().toString(QDate(1980, 1, 1), QLocale::ShortFormat)));
        if (header.fordulonap > QDate(2100, 12, 31))
            throw ECorvantis(Msg::MSG_ERVENYTELEN_DATUM_MAX.arg(
                QLocale().toString(QDate(2100, 12, 31), QLocale::ShortFormat)));
        // The year is part of the sheet's key. Sheet 12/2024 may move its cut-off day within 2024,
        // but 2025-01-02 is refused, since the number belongs to the numbering of 2024.
        if (stored && header.fordulonap.year() != header.evszam)
            throw ECorvantis(Msg::MSG_LELTARMODUL_EVVALTOZAS);
    }
    // The copy receives the final year and number; the caller's header stays unchanged, so the
    // caller must go on with the returned one.
    CountSheetHeader saved = header;
    c.beginTrans();
    try {
        if (stored) {
            // The header is locked and read again: a sheet closed or voided meanwhile keeps its items.
            QSqlQuery q =
                c.exec(QStringLiteral("SELECT lezarva IS NOT NULL OR rontott <> 0 FROM leltariv_fejlec "
                                      "WHERE sorszam = ? AND evszam = ? FOR UPDATE"),
                       {header.sorszam, header.evszam});
            // A row that is gone counts as locked too. The row lock lasts until the transaction
            // ends, so nobody can close or void the sheet between this test and the replacement
            // below.
            const bool locked = !q.next() || q.value(0).toBool();
            if (locked || !header.isOpen()) {
                c.exec(QStringLiteral(
                           "UPDATE leltariv_fejlec SET reszlegszam = ?, munkaszam = ? WHERE sorszam = ? "
                           "AND evszam = ?"),
                       {orNull(header.reszlegszam), orNull(header.munkaszam), header.sorszam, header.evszam});
                // The commit stands before the throw on purpose of order: department and job
                // number are kept even when the user is then told that the sheet was closed
                // meanwhile. A caller that already knew the sheet was closed gets the stored
                // header without an error.
                c.commitTrans();
                if (locked && header.isOpen())
                    throw ECorvantis(Msg::MSG_LELTARMODUL_KOZBENLEZARVA);
                return LoadHeader(c, header.sorszam, header.evszam);
            }
        }
        // Any nonzero aktiv refuses the save. The test runs for new and stored open sheets alike,
        // before anything is deleted.
        if (c.scalar(QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {header.raktarkod}).toInt() !=
            0)
            throw ECorvantis(Msg::MSG_RAKTAR_INAKTIV);
        // The stored sheet is deleted and inserted again under the same number. Both happen in one
        // transaction, so a failure further down brings the old header and items back.
        if (stored) {
            c.exec(
                QStringLiteral("DELETE FROM leltariv_tetel WHERE fejlec_sorszam = ? AND fejlec_evszam = ?"),
                {header.sorszam, header.evszam});
            c.exec(QStringLiteral("DELETE FROM leltariv_fejlec WHERE sorszam = ? AND evszam = ?"),
                   {header.sorszam, header.evszam});
        } else {
            // The first sheet of a year has no row to lock: the year's numbering is locked instead.
            saved.evszam = header.fordulonap.year();
            // The lock is held until commit or rollback and must be taken before the number is
            // read, or two users could both get the same one. Its key combines the schema and the
            // year, so sheets of different years do not wait for each other.
            c.exec(
                QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.LELTARIV'), ?)"),
                {saved.evszam});
            saved.sorszam = ProposeNumber(c, saved.evszam);
        }
        // A missing date becomes today. Texts are cut to fixed lengths before binding. The sheet
        // is written as neither closed nor voided, which holds because only an open one gets this
        // far.
        c.exec(QStringLiteral(
                   "INSERT INTO leltariv_fejlec (sorszam, evszam, kelt, fordulonap, lezarva, raktarkod, "
                   "raktarnev, megjegyzes, reszlegszam, munkaszam, rontott, hasznalandoar) VALUES (?, ?, "
                   "CAST(? AS date), CAST(? AS date), NULL, ?, ?, ?, ?, ?, 0, ?)"),
               {saved.sorszam, saved.evszam,
                dateOrNull(header.kelt.isValid() ? header.kelt : QDate::currentDate()),
                dateOrNull(header.fordulonap), header.raktarkod, header.raktarnev.left(30),
                header.megjegyzes.left(300), orNull(header.reszlegszam), orNull(header.munkaszam),
                header.hasznalandoar});
        // The items in statements of at most 4,000 rows (the server takes 65,535 values a statement).
        for (qsizetype first = 0; first < items.size(); first += 4000) {
            QVariantList values;
            QString rows;
            for (qsizetype n = first; n < std::min(items.size(), first + 4000); ++n) {
                const CountSheetItem& i = items[n];
                if (!rows.isEmpty())
                    rows += QStringLiteral(", ");
                // The 14 placeholders, the values appended below and the column list of the INSERT
                // must agree in number and order. Both decimal settings are repeated on every item
                // row.
                rows += QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                values << saved.sorszam << saved.evszam << i.termekkod << i.arukod.left(14)
                       << i.cikkszam.left(14) << i.megnevezes.left(140) << i.egysegar << i.mennyisegRaktar
                       << i.mennyisegTalalt << i.megjegyzes.left(80) << unitPriceDecimals << quantityDecimals
                       << i.mee.left(5)
                       << (i.gyariszam.isEmpty() ? QVariant() : QVariant(i.gyariszam.left(20)));
            }
            c.exec(QStringLiteral(
                       "INSERT INTO leltariv_tetel (fejlec_sorszam, fejlec_evszam, termekkod, arukod, "
                       "cikkszam, megnevezes, egysegar, mennyisegraktar, mennyisegtalalt, megjegyzes, "
                       "kegysegar, kmennyiseg, mee, gyariszam) VALUES ") +
                       rows,
                   values);
        }
        c.commitTrans();
    } catch (...) {
        // The exception for a sheet closed meanwhile arrives here after its commit, when no
        // transaction is open any more, hence the test before rolling back.
        if (c.inTransaction())
            c.rollbackTrans();
        throw;
    }
    // Logged only after the commit, so a save that was rolled back leaves no event. The path that
    // stores just department and job number returns earlier and logs nothing here.
    log(stored ? 22003 : 22001);
    // Read again from the database so that the caller sees the cut texts, the filled date and the
    // final number.
    return LoadHeader(c, saved.sorszam, saved.evszam);
}

// Falls back in steps: the name in the current language, then megnevezes if that is empty, then
// the name stored on the sheet. A sheet without a warehouse code skips the query.
QString ShownWarehouseName(const CountSheetHeader& header) {
    if (header.raktarkod <= 0)
        return header.raktarnev;
    const QString column = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    const QString name =
        DataModule()
            .CompanyConnection()
            .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE kod = ?")
                        .arg(column),
                    {header.raktarkod})
            .toString();
    return name.isEmpty() ? header.raktarnev : name;
}

QString ShownSheetNumber(const InventorySheetHeader& header) {
    return header.sorszam > 0 ? header.key() : QString();
}

} // namespace cv
