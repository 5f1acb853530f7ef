// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetSummary.h"

#include "stock/documents/StatementQueue.h"
#include "stock/valuation/StockValuation.h"

#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

namespace {

// Sums count sheets into a summary, values its lines, and stores and reloads it. Build checks the
// sheets' headers, groups their lines and fills in the values without writing anything; Save takes
// that header and those items back, adds up the totals and writes them in one transaction. Whether
// Save creates or replaces depends only on whether it is given sheets. The number Build proposes
// is provisional, as Save draws it again under a lock. LoadHeader and LoadItems read the stored
// figures without valuing anything anew.
QVariant orNull(int value) {
    return value == 0 ? QVariant() : QVariant(value);
}

// Gives each sheet the key "number/year", such as "12/2024", the same form the statements build
// from the two columns, so that one array parameter selects all the sheets.
QString keysArray(const QList<QPair<int, int>>& sheets) {
    QStringList keys;
    for (const auto& [n, y] : sheets)
        keys << QStringLiteral("%1/%2").arg(n).arg(y);
    return TextArrayText(keys);
}

void log(int event) {
    if (Session().LogEvent)
        Session().LogEvent(event, 0, QString(), QString());
}

} // namespace

// Gives the highest number of the year plus one, or 1 for a year without summaries. It takes no
// lock, so the result is only a proposal unless the caller holds the one Save takes.
int CountSheetSummary::ProposeNumber(DbConnection& c, int year) {
    return c
        .scalar(QStringLiteral(
                    "SELECT coalesce(max(sorszam), 0) + 1 FROM leltarosszesito_fejlec WHERE evszam = ?"),
                {year})
        .toInt();
}

CountSheetSummary::Refusal CountSheetSummary::Build(DbConnection& c, const QList<QPair<int, int>>& sheets,
                                                    CountSheetSummaryHeader& h,
                                                    QList<CountSheetSummaryItem>& items,
                                                    const QString& remarkIntro) {
    // The outputs are cleared first. After a refusal found in the headers, the header is partly
    // filled but the items stay empty.
    h = CountSheetSummaryHeader();
    items.clear();
    h.kelt = QDate::currentDate();
    if (sheets.isEmpty())
        return Refusal::NoSheets;
    const QString keys = keysArray(sheets);
    QSqlQuery q = c.exec(
        QStringLiteral(
            "SELECT sorszam, evszam, CAST(fordulonap AS date), CASE WHEN lezarva IS NULL THEN 0 ELSE 1 END, "
            "rontott, coalesce(reszlegszam, 0), coalesce(munkaszam, 0) FROM "
            "leltariv_fejlec WHERE CAST(sorszam AS varchar) || '/' || CAST(evszam AS "
            "varchar) = ANY(CAST(? AS text[])) ORDER BY evszam, sorszam"),
        {keys});
    QStringList listed;
    Refusal refusal = Refusal::None;
    // The sheets come by year and number and the loop ends at the first one refused. For each
    // sheet the cut-off day is checked first, then the voided flag, then the closing, so a sheet
    // both voided and open gives Voided.
    while (q.next() && refusal == Refusal::None) {
        // The first department that is not 0 is kept, and the job likewise: departments 0, 4 and 7
        // give 4.
        if (!h.reszlegszam)
            h.reszlegszam = q.value(5).toInt();
        if (!h.munkaszam)
            h.munkaszam = q.value(6).toInt();
        const QDate cutOff = q.value(2).toDate();
        // The first sheet sets the day that the following ones must share.
        if (!h.fordulonap.isValid())
            h.fordulonap = cutOff;
        else if (cutOff != h.fordulonap)
            refusal = Refusal::MixedCutOffDays;
        listed << QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        if (refusal == Refusal::None && q.value(4).toInt() != 0)
            refusal = Refusal::Voided;
        if (refusal == Refusal::None && q.value(3).toInt() == 0)
            refusal = Refusal::NotClosed;
    }
    // Keys were given, but no stored sheet matches them.
    if (listed.isEmpty())
        return Refusal::NoSheets;
    h.megjegyzes = (remarkIntro + QLatin1Char(' ') + listed.join(QStringLiteral(", "))).left(300);
    // The summary is numbered in the year of its cut-off day, not in the year it is made.
    h.evszam = h.fordulonap.year();
    h.sorszam = ProposeNumber(c, h.evszam);
    if (refusal != Refusal::None)
        return refusal;

    // Sheets with 10 and 5 pieces of one product at the same price and serial number give one line
    // of 15; another price gives a line of its own. A missing serial number groups with an empty
    // one. The ten columns stand in the order in which LoadItems also hands them to ReadItem, with
    // NULL in the remark's place.
    QSqlQuery lines = c.exec(
        QStringLiteral(
            "SELECT t.termekkod, coalesce(max(t.arukod), ''), coalesce(max(t.cikkszam), ''), "
            "coalesce(max(t.megnevezes), ''), t.egysegar, sum(t.mennyisegraktar), sum(t.mennyisegtalalt), "
            "NULL, coalesce(max(t.mee), ''), coalesce(t.gyariszam, '') FROM leltariv_tetel t WHERE "
            "CAST(t.fejlec_sorszam AS varchar) || '/' || CAST(t.fejlec_evszam AS varchar) = ANY(CAST(? "
            "AS text[])) GROUP BY t.termekkod, coalesce(t.gyariszam, ''), t.egysegar ORDER BY 4, 1, 10"),
        {keys});
    QList<int> products;
    while (lines.next()) {
        CountSheetSummaryItem i;
        // Only the inherited item part is assigned; the three values stay 0 until the loop at the
        // end.
        static_cast<CountSheetItem&>(i) = CountSheet::ReadItem(lines);
        items << i;
        // A product can have several lines, by serial number or price, but is asked for once.
        if (!products.contains(i.termekkod))
            products << i.termekkod;
    }
    // The unit cost of each product by the company's method, set-based over the whole stock; each
    // line is valued at its own book quantity, so two serial lines of a product do not count its
    // stock twice.
    const ValuationMethod method = ValuationMethodFromSetting(
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")));
    QHash<int, double> unitCost;
    if (method != ValuationMethod::None && !products.isEmpty()) {
        for (const ValuedProduct& v :
             StockValuation::Read(c, method, {}, true, QStringLiteral("Arukod"), Session().UnitPriceDecimals,
                                  {QStringLiteral("A1.KOD = ANY(CAST(:leltartermekek AS integer[])) AND")},
                                  {{QStringLiteral("leltartermekek"), IntArrayText(products)}}))
            unitCost.insert(v.id, v.unitCost);
    }
    for (CountSheetSummaryItem& i : items) {
        // A product without a cost, or any product when the method is None, gets 0 here. Its stock
        // values are then 0, while the net difference is still reckoned from the unit price.
        const double cost = unitCost.value(i.termekkod);
        // With a book quantity of 10, a difference of 2, a unit cost of 100 and a unit price of
        // 150, the three values are 1000, 200 and 300.
        i.keszletertek = i.mennyisegRaktar * cost;
        i.kulKeszletertek = i.difference() * cost;
        i.kulNettoertek = i.difference() * i.egysegar;
    }
    return Refusal::None;
}

CountSheetSummaryHeader CountSheetSummary::Save(DbConnection& c, const CountSheetSummaryHeader& header,
                                                const QList<CountSheetSummaryItem>& items,
                                                const QList<QPair<int, int>>& sheets, int unitPriceDecimals,
                                                int quantityDecimals, int netDecimals) {
    // Tested before the transaction begins, on the flag in the header passed in.
    if (header.rontott)
        throw ECorvantis(MessageText::keyedText(QStringLiteral("msgRontottIvNemModosithato"),
                                                QStringLiteral("Rontott ív nem módosítható.")));
    // A new summary comes with the sheets it sums; a stored one is saved again without them.
    const bool stored = sheets.isEmpty();
    CountSheetSummaryHeader saved = header;
    // The header's totals are added up from the lines on every save, so the two agree in the
    // database.
    double stockValue = 0, netDifference = 0, stockDifference = 0;
    for (const CountSheetSummaryItem& i : items) {
        stockValue += i.keszletertek;
        netDifference += i.kulNettoertek;
        stockDifference += i.kulKeszletertek;
    }
    c.beginTrans();
    try {
        if (stored) {
            // The row lock makes another save of the same summary wait until this transaction
            // ends.
            c.exec(QStringLiteral(
                       "SELECT 1 FROM leltarosszesito_fejlec WHERE sorszam = ? AND evszam = ? FOR UPDATE"),
                   {header.sorszam, header.evszam});
            // A stored summary is replaced whole: its lines and header are deleted and inserted
            // again under the same number and year. The transaction keeps the old ones if an
            // insert fails.
            c.exec(QStringLiteral(
                       "DELETE FROM leltarosszesito_tetel WHERE fejlec_sorszam = ? AND fejlec_evszam = ?"),
                   {header.sorszam, header.evszam});
            c.exec(QStringLiteral("DELETE FROM leltarosszesito_fejlec WHERE sorszam = ? AND evszam = ?"),
                   {header.sorszam, header.evszam});
        } else {
            saved.evszam = header.fordulonap.year();
            // The lock is kept per schema and year until the transaction ends. It must be taken
            // before the number is read, or two saves could get the same one. If 8 was proposed in
            // Build and another user has stored 8 since, this save gets 9.
            c.exec(QStringLiteral(
                       "SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.LELTAROSSZESITO'), ?)"),
                   {saved.evszam});
            saved.sorszam = ProposeNumber(c, saved.evszam);
        }
        // The voided flag is written as 0, since a voided header was refused above. A department
        // or job of 0 is stored as NULL and read back as 0, and a missing date becomes today.
        c.exec(QStringLiteral(
                   "INSERT INTO leltarosszesito_fejlec (sorszam, evszam, kelt, fordulonap, keszletertek, "
                   "megjegyzes, reszlegszam, munkaszam, rontott, knetto, kulnettoertek, kulkeszletertek) "
                   "VALUES (?, ?, CAST(? AS date), CAST(? AS date), ?, ?, ?, ?, 0, ?, ?, ?)"),
               {saved.sorszam, saved.evszam,
                (header.kelt.isValid() ? header.kelt : QDate::currentDate()).toString(Qt::ISODate),
                header.fordulonap.toString(Qt::ISODate), stockValue, header.megjegyzes.left(300),
                orNull(header.reszlegszam), orNull(header.munkaszam), netDecimals, netDifference,
                stockDifference});
        // Texts are cut to fixed lengths, and an empty serial number is stored as NULL, which
        // LoadItems turns back into an empty text. The line's own sorszam, by which LoadItems
        // orders, is not given here.
        for (const CountSheetSummaryItem& i : items)
            c.exec(QStringLiteral(
                       "INSERT INTO leltarosszesito_tetel (fejlec_sorszam, fejlec_evszam, termekkod, arukod, "
                       "cikkszam, megnevezes, egysegar, megjegyzes, keszletertek, mennyisegraktar, "
                       "mennyisegtalalt, kegysegar, kmennyiseg, knetto, mee, kulnettoertek, "
                       "kulkeszletertek, gyariszam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"),
                   {saved.sorszam, saved.evszam, i.termekkod, i.arukod.left(14), i.cikkszam.left(14),
                    i.megnevezes.left(140), i.egysegar, i.megjegyzes.left(80), i.keszletertek,
                    i.mennyisegRaktar, i.mennyisegTalalt, unitPriceDecimals, quantityDecimals, netDecimals,
                    i.mee.left(5), i.kulNettoertek, i.kulKeszletertek,
                    i.gyariszam.isEmpty() ? QVariant() : QVariant(i.gyariszam.left(20))});
        // Runs only for a new summary, as a stored one comes without sheets. A link that already
        // exists is passed over instead of failing the save.
        for (const auto& [n, y] : sheets)
            c.exec(QStringLiteral("INSERT INTO leltariv_osszesito (ivsorszam, ivevszam, osszesitosorszam, "
                                  "osszesitoevszam) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                   {n, y, saved.sorszam, saved.evszam});
        c.commitTrans();
    } catch (...) {
        // Rolling back without an open transaction could raise an error of its own and hide the
        // one being passed on.
        if (c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
    // Logged after the commit, so a failed save leaves no event.
    log(stored ? 22102 : 22101);
    return saved;
}

CountSheetSummaryHeader CountSheetSummary::LoadHeader(DbConnection& c, int sorszam, int evszam) {
    CountSheetSummaryHeader h;
    QSqlQuery q = c.exec(QStringLiteral("SELECT CAST(kelt AS date), CAST(fordulonap AS date), megjegyzes, "
                                        "coalesce(reszlegszam, 0), coalesce(munkaszam, 0), rontott FROM "
                                        "leltarosszesito_fejlec WHERE sorszam = ? AND evszam = ?"),
                         {sorszam, evszam});
    // If no such summary exists, the caller gets a default header and no error.
    if (q.next())
        h.read(sorszam, evszam, q);
    return h;
}

QList<CountSheetSummaryItem> CountSheetSummary::LoadItems(DbConnection& c, int sorszam, int evszam) {
    // The first ten columns must keep the order ReadItem expects; the three values follow at
    // positions 10 to 12.
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT termekkod, coalesce(arukod, ''), coalesce(cikkszam, ''), "
                              "coalesce(megnevezes, ''), egysegar, mennyisegraktar, mennyisegtalalt, "
                              "coalesce(megjegyzes, ''), mee, coalesce(gyariszam, ''), keszletertek, "
                              "kulkeszletertek, kulnettoertek FROM leltarosszesito_tetel WHERE "
                              "fejlec_sorszam = ? AND fejlec_evszam = ? ORDER BY sorszam"),
               {sorszam, evszam});
    QList<CountSheetSummaryItem> items;
    while (q.next()) {
        CountSheetSummaryItem i;
        static_cast<CountSheetItem&>(i) = CountSheet::ReadItem(q);
        i.keszletertek = q.value(10).toDouble();
        i.kulKeszletertek = q.value(11).toDouble();
        i.kulNettoertek = q.value(12).toDouble();
        items << i;
    }
    return items;
}

} // namespace cv
