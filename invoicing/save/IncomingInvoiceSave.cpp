// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/IncomingInvoiceSave.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/LedgerAccounts.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/TextHelpers.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/save/KitComponents.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

// The ledger names of an incoming line: the supplier it comes from and the warehouse it goes to.
const QString kSupplierName = QStringLiteral("left((SELECT u.nev FROM ugyfel1 u WHERE u.kod = ?), 50)");
// Holds a placeholder of its own, as the supplier's name does. A statement that embeds both
// therefore ends its values with the supplier's code and the warehouse's code, although both were
// already bound as forras and cel.
const QString kWarehouseName =
    QStringLiteral("left((SELECT r.megnevezes FROM raktar r WHERE r.kod = ?), 50)");

// Filled by position from the six rounded amounts of a line, so the order of the fields has to
// match the order of the rounding requests in Save.
struct LineValues {
    double unitPrice = 0; // EGYSEGAR = BESZERZESIAR, base currency
    double net = 0, vat = 0, gross = 0;
    double currencyUnitPrice = 0, currencyValue = 0;
};

// A component of an assembled product with its list price NETTO1, its value on the invoice.
struct Component : KitComponent {
    double listPrice = 0;
};

// The components of the lines' assembled products, in the recipe's order; a product that is no kit
// has none.
QHash<int, QList<Component>> ReadComponents(DbConnection& db, const QList<InvoiceLine>& lines) {
    // A product standing on two lines is listed twice, which does no harm: ANY matches a recipe
    // row once however often the id occurs.
    QStringList ids;
    for (const InvoiceLine& l : lines)
        if (l.Arukod > 0)
            ids << QString::number(l.Arukod);
    QHash<int, QList<Component>> components;
    // Without a product on any line there is nothing to ask the server.
    if (ids.isEmpty())
        return components;
    // A product may be in aru2 or in aru2p, so both are joined and aru2 wins where it has a value.
    // The ids travel as one array literal such as {12,15}, and the name followed by the code gives
    // components with equal names a fixed order.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT al.kesztermekkod, al.alkatreszkod, coalesce(al.mennyiseg, 0), "
            "coalesce(a2.szolgaltatas, ap.szolgaltatas, 0), coalesce(a3.megnevezes, ''), "
            "coalesce(a2.mee, ap.mee, ''), coalesce(a2.vtsz, ap.vtsz, ''), coalesce(a2.afakod, ap.afakod, "
            "''), "
            "coalesce(af.kulcs, 0), coalesce(a2.netto1, ap.netto1, 0) FROM alkatreszek al "
            "LEFT JOIN aru2 k2 ON k2.kod = al.kesztermekkod LEFT JOIN aru2p kp ON kp.kod = al.kesztermekkod "
            "LEFT JOIN aru2 a2 ON a2.kod = al.alkatreszkod LEFT JOIN aru2p ap ON ap.kod = al.alkatreszkod "
            "LEFT JOIN aru3 a3 ON a3.kod = al.alkatreszkod "
            "LEFT JOIN afakulcs af ON af.kod = coalesce(a2.afakod, ap.afakod) "
            "WHERE al.kesztermekkod = ANY(CAST(? AS integer[])) AND coalesce(k2.kesztermek, kp.kesztermek, "
            "0) <> 0 "
            "ORDER BY al.kesztermekkod, a3.megnevezes, al.alkatreszkod"),
        {QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')});
    while (q.next()) {
        Component c;
        // Assigns just the KitComponent part of c; the list price is not among what it reads and
        // is added from column 9.
        static_cast<KitComponent&>(c) = ReadKitComponent(q);
        c.listPrice = VariantToFloat(q.value(9));
        // A product gets an entry only when a recipe row came back for it, and Save takes the
        // presence of the entry as the sign of a kit.
        components[q.value(0).toInt()].append(c);
    }
    return components;
}

} // namespace

// Works in phases inside one transaction: it rounds the amounts, reads what needs no lock, queues
// two batches, runs the stock batch and checks its answers, then runs the batch that takes the
// number and inserts the rows. A refusal over stock or a vanished product is thus thrown before a
// number is taken.
InvoiceSaveResult IncomingInvoiceSave::Save(const InvoiceDocument& d) {
    // Nothing is written and no number taken for a document beyond its limits, whoever calls.
    if (std::optional<MessageText> refused = InvoiceDocumentRefusal(d))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::BadValue, *refused);
    DbConnection& db = DataModule().CompanyConnection();
    const InvoiceDecimals& dec = d.decimals;
    // Decides whether goods enter the stock: it turns on the stock updates and sets the document
    // type to "1" instead of "2" and the movement code of the rows to "Q" instead of "D".
    const bool receipt = d.stockIssue;
    const double rate = d.documentRate;
    // The supplier's code: it becomes forras in the konyv rows, and the partner's ledger account
    // and the supplier's name are looked up by it.
    const int customer = d.value("UGYFELKOD").toInt();
    // A document without a currency code counts as one in the base currency.
    const int currency = d.currencyCode > 0 ? d.currencyCode : Session().BaseCurrencyCode;

    // The lines' amounts in the base currency, the other cost spread over the quantity.
    QList<RoundingRequest> requests;
    // Six requests per line in the order of the LineValues fields, gathered for all the lines so
    // that the server rounds them in one call.
    for (const InvoiceLine& l : d.lines) {
        // The line's own exchange rate goes first, and 0 means that it has none. The konyv rows
        // and the stock value below choose the rate in the same way, and the three must stay
        // alike.
        const double r = l.ARFOLYAM != 0 ? l.ARFOLYAM : rate;
        // With quantity 10, other cost 50, rate 400 and unit price 2 the share is 5 and the base
        // unit price 5 + 800 = 805. A zero quantity gets no share, which also avoids the division
        // by zero.
        const double perUnit = l.Mennyiseg != 0 ? l.EgyebKoltseg / l.Mennyiseg : 0;
        // Chooses the decimals for the last two requests, the amounts in the line's currency:
        // those of the base currency if the line or the whole document is in it.
        const bool base = l.ValutaKod == Session().BaseCurrencyCode || d.baseCurrency;
        requests << RoundingRequest{dec.baseUnitPrice, perUnit + r * l.EgysegAr}
                 << RoundingRequest{dec.baseNet, r * l.KedvezmenyesNetto}
                 << RoundingRequest{dec.baseVat, r * l.Afaertek}
                 << RoundingRequest{dec.baseNet, r * l.KedvezmenyesBrutto}
                 << RoundingRequest{base ? dec.baseUnitPrice : dec.unitPrice, l.EgysegAr}
                 << RoundingRequest{base ? dec.baseNet : dec.net, l.KedvezmenyesNetto};
    }

    // Declared outside the transaction and filled by the lambda through its reference capture; the
    // year comes from the issue date and not from the day of saving.
    InvoiceSaveResult result;
    result.year = d.value("KELT").toDateTime().date().year();
    RunInTransaction(db, [&] {
        // The answers are read by position, so one has to come back per request and in the same
        // order. A document without lines skips the call.
        const QList<double> rounded = requests.isEmpty() ? QList<double>() : RoundEachOnServer(db, requests);
        QList<LineValues> values;
        for (int i = 0; i < d.lines.size(); ++i) {
            // Start of the line's six amounts: the second line begins at 6 and has its gross at 9.
            const int k = i * 6;
            values << LineValues{rounded[k],     rounded[k + 1], rounded[k + 2],
                                 rounded[k + 3], rounded[k + 4], rounded[k + 5]};
        }
        // An assembled product is received as its components: each gets a hidden pair of rows after
        // the product's own line, and the stock and the figures are the components'.
        const QHash<int, QList<Component>> components = ReadComponents(db, d.lines);
        // What the rows carry that no other workstation waits for, read before any lock: the ledger
        // accounts, whether the payment mode settles, and the rows' keys (the line's row, then its
        // components', in rising order).
        const QString partnerAccount = GetPartnerLedgerAccount(false, customer);
        // The accounts are kept by product and by VAT code, so a product or code repeated on
        // several lines is looked up once.
        QHash<int, QString> productAccounts;
        QHash<QString, QString> vatAccounts;
        // Counts the konyv rows the save will insert: one per line plus one per component of a
        // kit. A document with a kit of three components and a plain line needs 5 keys; the kit
        // takes the first, its components the next three and the plain line the last.
        int rowCount = 0;
        for (const InvoiceLine& l : d.lines) {
            ++rowCount;
            if (l.Arukod > 0 && !productAccounts.contains(l.Arukod))
                productAccounts.insert(l.Arukod, GetProductLedgerAccount(d.domesticCustomer, true, l.Arukod));
            if (!vatAccounts.contains(l.Afakod))
                vatAccounts.insert(l.Afakod, GetVatRateLedgerAccount(false, l.Afakod));
            if (l.Arukod > 0)
                for (const Component& c : components.value(l.Arukod)) {
                    ++rowCount;
                    // A component has its own VAT code, which need not be on any line, so its
                    // account is looked up here as well; the hidden rows below take it from this
                    // map.
                    if (!vatAccounts.contains(c.vatCode))
                        vatAccounts.insert(c.vatCode, GetVatRateLedgerAccount(false, c.vatCode));
                }
        }
        // Settled at issue: the payment mode settles and the invoice has a payment date.
        const bool settles =
            db.scalar(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"),
                      {d.value("FIZETESIMOD")})
                .toInt() != 0;
        QList<int> rowKeys;
        // Draws the keys in one round trip, so the konyv and konyv2 rows of a line can be queued
        // with a known key. A sequence does not go back on a rollback, so a save that fails leaves
        // a gap in sorszam.
        if (rowCount > 0)
            for (QSqlQuery n = db.exec(QStringLiteral("SELECT nextval(pg_get_serial_sequence('konyv', "
                                                      "'sorszam')) FROM generate_series(1, ?) ORDER BY 1"),
                                       {rowCount});
                 n.next();)
                rowKeys << n.value(0).toInt();

        // The lock order: the supplier orders, the products whose stock, figures and prices change,
        // the numbering last.
        QList<int> products;
        // Called before any product lock is queued, as the lock order asks; what each call returns
        // joins the products to be locked.
        for (const auto& lock : d.lockSources)
            products << lock(db);
        for (const InvoiceLine& l : d.lines) {
            if (!receipt || l.Arukod <= 0)
                continue;
            // Of a kit just the components are locked, since its own stock and figures do not
            // change. For any other product a service is left out, as it has no stock to receive.
            if (components.contains(l.Arukod)) {
                for (const Component& c : components.value(l.Arukod))
                    products << c.id;
            } else if (!l.Szolgaltatas) {
                products << l.Arukod;
            }
        }
        // Repriced products are locked here even if the document brings no stock, because their
        // prices are written after the numbering lock and a lock first taken there would break the
        // order.
        for (const auto& [product, price] : d.repricing)
            products << product;

        // A settling payment mode is not enough: the document also has to come from the invoice
        // list or carry a payment date.
        const bool settled = settles && (d.kind.FromInvoiceList || !d.value("KIFIZETES").isNull());
        const double performance = d.value("JOTELJESITES").toDouble();
        const double retention = d.value("GARANCIALIS").toDouble();
        // Stays null when there is no retention, so a deadline left in the document cannot affect
        // the settled amount.
        const QVariant deadline = retention != 0 ? d.value("GARANCIALIS_HATARIDO") : QVariant();
        const double currencyGross = d.value("VALUTABRUTTO").toDouble();
        double settledCurrency = 0;
        // The amounts are added with their signs. With gross 1000, performance -50 and retention
        // -100, a deadline today or later gives 850; a passed or missing deadline gives 950. With
        // both at 0 the gross stands alone. An unsettled document keeps 0.
        if (settled) {
            if (performance == 0 && retention == 0)
                settledCurrency = currencyGross;
            else if (deadline.isValid() && !deadline.isNull() && deadline.toDate() >= d.today)
                settledCurrency = retention + performance + currencyGross;
            else
                settledCurrency = performance + currencyGross;
        }
        const QString supplierNumber = d.manualNumber;
        const QString currencyName = text(d.value("VALUTANEM").toString()).left(4);
        // The document's day at midnight, so the rows carry no time of day and follow d.today
        // instead of the clock.
        const QString today = d.today.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));

        // The receipt: the warehouse's stock and the product's stock figures and purchase price, with
        // the products' locks in one round trip, before the numbering. A product gone meanwhile ends
        // the save; a kit's component gone is passed over.
        struct Receive {
            // Positions of the queued statements in the stock batch, by which their answers are
            // found once it has run. figures ends up as the second of two consecutive updates, so
            // figures - 1 is the first.
            int stock = 0, figures = 0;
            bool required = false;
        };
        QList<Receive> receives;
        DbBatch stock(db);
        // Queued ahead of the updates, so the locks are held before the first stock row is
        // touched.
        QueueProductLocks(stock, products);
        // Only queues statements and notes where they are; nothing is known about the stock until
        // the batch has run. value is the worth added to the balance, purchasePrice the new price
        // per unit.
        const auto receive = [&](const InvoiceLine& l, int product, double quantity, double value,
                                 double purchasePrice, bool service, bool required) {
            // A service leaves no statement and no entry, so the checks after the run do not see
            // it.
            if (service)
                return;
            Receive r;
            r.required = required;
            // The upsert answers whether the warehouse's new stock went below zero (the server
            // compares, so no figure comes back as text to be read as a number).
            r.stock =
                stock.add(QStringLiteral("INSERT INTO rakkesz AS r (rakkod, arukod, mennyiseg, kmennyiseg) "
                                         "VALUES (?, ?, ?, ?) ON CONFLICT (rakkod, arukod) DO UPDATE SET "
                                         "mennyiseg = coalesce(r.mennyiseg, 0) + EXCLUDED.mennyiseg "
                                         "RETURNING r.mennyiseg < 0"),
                          {l.Raktar, product, quantity, dec.quantity});
            // The product is in one table or the other, so both are updated and the one without it
            // changes no row. Quantity and balance grow, while the purchase price is replaced: if
            // a product is on two lines, the later line's price stays.
            for (const QString& table : {QStringLiteral("aru2"), QStringLiteral("aru2p")})
                r.figures =
                    stock.add(QStringLiteral("UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) + ?, "
                                             "merlegdb = coalesce(merlegdb, 0) + ?, merlegar = "
                                             "coalesce(merlegar, 0) + ?, beszerzesiar = ? WHERE kod = ?")
                                  .arg(table),
                              {quantity, quantity, value, purchasePrice, product});
            receives << r;
        };

        // The numbering lock, the registration number the server takes under it and the rows that
        // carry it in one round trip.
        DbBatch rows(db);
        // Has to be queued first, because the inserts that follow contain SQL expressions reading
        // the number this statement takes. Its position is kept to fetch the number after the run.
        const int numbering = QueueIncomingInvoiceKey(db, rows);
        // kod is filled by a server expression, so the bound values begin with szamlaszam.
        // Performance and retention amounts of 0 are stored as null; an unsettled document gets a
        // null kifizetes and zero settled amounts.
        rows.add(
            QStringLiteral(
                "INSERT INTO bejovo (kod, szamlaszam, reszlegszam, munkaszam, teljesites, kelt, esedekesseg, "
                "kezhezvetel, is_szallmod, is_szallfelt, is_ugyletkod, is_orszag, is_neuorszag, "
                "joteljesites, "
                "garancialis, garancialis_hatarido, kifizetes, kiegyenlitve, fennmaradovaluta, fizetesimod, "
                "kerekit05, csopkod, rontott, ugyfelkod, ugyfelcimkod, hazikod, fokonyv, naplofokonyv, "
                "netto, "
                "brutto, afaertek, afanelkul, kegysegar, kmennyiseg, knetto, tipus, egyedicim, megjegyzes, "
                "valutanem, afavalutanem, arfolyam, afaarfolyam, valutakod, valutanetto, valutaafaertek, "
                "valutabrutto, kbrutto, kafa, kt_info, kt_info_teteles) VALUES (") +
                IncomingInvoiceKeyValue() +
                QStringLiteral(
                    ", ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {supplierNumber,
             d.value("RESZLEGSZAM"),
             d.value("MUNKASZAM"),
             timestampParam(d.value("TELJESITES")),
             timestampParam(d.value("KELT")),
             timestampParam(d.value("ESEDEKESSEG")),
             timestampParam(d.value("KEZHEZVETEL")),
             d.value("IS_SZALLMOD"),
             d.value("IS_SZALLFELT"),
             d.value("IS_UGYLETKOD"),
             d.value("IS_ORSZAG"),
             d.value("IS_NEUORSZAG"),
             performance != 0 ? QVariant(performance) : nullDouble(),
             retention != 0 ? QVariant(retention) : nullDouble(),
             retention != 0 ? timestampParam(d.value("GARANCIALIS_HATARIDO")) : nullText(),
             settled ? timestampParam(d.value("KELT")) : nullText(),
             settledCurrency * rate,
             settledCurrency,
             d.value("FIZETESIMOD").toInt(),
             flag(d.value("KEREKIT05").toBool()),
             d.value("CSOPKOD").toInt(),
             flag(d.value("RONTOTT").toBool()),
             customer,
             d.value("UGYFELCIMKOD").toInt(),
             d.value("HAZIKOD").toInt(),
             flag(d.value("FOKONYV").toBool()),
             flag(d.value("NAPLOFOKONYV").toBool()),
             d.value("NETTO").toDouble(),
             d.value("BRUTTO").toDouble(),
             d.value("AFA").toDouble(),
             flag(d.value("AFANELKUL").toBool()),
             dec.unitPrice,
             dec.quantity,
             dec.net,
             receipt ? QStringLiteral("1") : QStringLiteral("2"),
             d.value("EGYEDICIM").toString(),
             d.value("FELSOSZOVEG").toString(),
             currencyName,
             text(d.value("AFAVALUTANEM").toString()).left(4),
             rate,
             d.vatRate,
             currency,
             d.value("VALUTANETTO").toDouble(),
             d.value("VALUTAAFA").toDouble(),
             currencyGross,
             dec.gross,
             dec.vat,
             flag(d.value("KT_INFO").toBool()),
             flag(d.value("KT_INFO_TETELES").toBool())});
        // Stays -1 when no settlement is queued, which is how the code after the run knows that
        // there is no id to read.
        int settlement = -1;
        if (settled) {
            // The settlement holds the supplier's number as far as its column takes it.
            const double amount =
                d.value("KEREKIT05").toBool() ? RoundToFive(settledCurrency) : settledCurrency;
            // The amount is rounded to five here if the document asks for it, while the invoice
            // row above keeps the unrounded one. RETURNING hands back the new id for the result.
            settlement = rows.add(
                QStringLiteral("INSERT INTO bkiegy (szamlaszam, szamlakod, datum, brutto, "
                               "knetto, arfolyam, valutakod) VALUES (?, ") +
                    IncomingInvoiceKeyValue() + QStringLiteral(", ?, ?, ?, ?, ?) RETURNING bkiegyid"),
                {supplierNumber.left(12), timestampParam(d.value("KELT")), amount, dec.net, rate, currency});
        }

        // SQL text and not a value: the number does not exist yet while the rows are being queued,
        // so the server puts it into bizonylatszam as it inserts them.
        const QString number = QStringLiteral("CAST(%1 AS varchar)").arg(IncomingInvoiceNumberValue());
        // Runs through rowKeys over lines and components together, in the order in which they were
        // counted above; a row inserted without being counted would read past the end of the list.
        int nextRow = 0;
        for (int i = 0; i < d.lines.size(); ++i) {
            const InvoiceLine& l = d.lines[i];
            const LineValues& v = values[i];
            const double r = l.ARFOLYAM != 0 ? l.ARFOLYAM : rate;
            const int id = rowKeys[nextRow++];
            // The number stands as an expression in the middle of the placeholders, and arres and
            // rontott are literal zeros, so none of the three has a bound value. The line's rate r
            // goes into arfolyam.
            rows.add(
                QStringLiteral(
                    "INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, mee2, afakod, "
                    "afakulcs, "
                    "egysegar, eredetiegysegar, netto, afaertek, brutto, valutaegysegar, valutaertek, "
                    "valutaeredetiegysegar, beszerzesiar, suly, mozgaskod, bizonylatszam, valutanem, "
                    "afavalutanem, egyebkoltseg, arres, ksuly, kmennyiseg, kegysegar, knetto, kafa, "
                    "kbrutto, "
                    "rontott, arfolyam, afaarfolyam, valutakod, forrasnev, celnev) VALUES (?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ") +
                    number + QStringLiteral(", ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ") + kSupplierName +
                    QStringLiteral(", ") + kWarehouseName + QStringLiteral(")"),
                {id,
                 today,
                 l.Arukod > 0 ? QVariant(l.Arukod) : nullInt(),
                 customer,
                 l.Raktar,
                 l.Mennyiseg,
                 text(l.Mee),
                 text(l.MEE2),
                 text(l.Afakod),
                 l.Afakulcs,
                 v.unitPrice,
                 v.unitPrice,
                 v.net,
                 v.vat,
                 v.gross,
                 v.currencyUnitPrice,
                 v.currencyValue,
                 v.currencyUnitPrice,
                 v.unitPrice,
                 l.NettoSuly,
                 receipt ? QStringLiteral("Q") : QStringLiteral("D"),
                 currencyName,
                 text(d.value("AFAVALUTANEM").toString()).left(4),
                 l.EgyebKoltseg,
                 dec.weight,
                 dec.quantity,
                 dec.unitPrice,
                 dec.net,
                 dec.vat,
                 dec.gross,
                 r,
                 l.AFAARFOLYAM,
                 currency,
                 customer,
                 l.Raktar});
            // Just the line's own row is reported, not those of its components, so lineRows[i]
            // belongs to d.lines[i]. QueueLineFeeComponents needs that pairing.
            result.lineRows << id;
            // The second half of the row, under the same key and with rejtett 0 for a visible
            // line. A discount of 100 per cent is stored as 99.999, and the remarks are written
            // only if the settings turn them on.
            rows.add(QStringLiteral(
                         "INSERT INTO konyv2 (sorszam, arumegnevezes, arumegnevezes2, vtsz, gyariszam, "
                         "rejtett, reszlegszam, munkaszam, engedmenyszazalek, engedmenyar, knetto, "
                         "fokszamugyfel, fokszamnetto, fokszamafa, ebevet, ekivet, megjegyzes, "
                         "hosszumegjegyzes) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, text(l.AruMegnevezes), text(l.Megnevezes2), text(l.Vtsz),
                      l.Gyariszam.isEmpty() ? nullText() : QVariant(l.Gyariszam), d.value("RESZLEGSZAM"),
                      d.value("MUNKASZAM"), l.EngedmenySzazalek == 100 ? 99.999 : l.EngedmenySzazalek,
                      dec.net, partnerAccount, l.Arukod > 0 ? productAccounts.value(l.Arukod) : QString(),
                      vatAccounts.value(l.Afakod), text(l.EBEVET), text(l.EKIVET),
                      d.settings.itemRemarks ? text(l.Megjegyzes) : QString(),
                      d.settings.itemRemarks ? QVariant(l.HosszuMegjegyzes) : nullText()});
            const auto kit = components.constFind(l.Arukod);
            // A line without a product or with a product that is no kit ends here. On a receipt
            // its stock value is, for quantity 10, price 2, rate 400 and other cost 50, 8000 + 50
            // = 8050, which agrees with ten units at 805. The product is required, so its
            // disappearance ends the save.
            if (l.Arukod <= 0 || kit == components.constEnd()) {
                if (receipt && l.Arukod > 0)
                    receive(l, l.Arukod, l.Mennyiseg, l.Mennyiseg * l.EgysegAr * r + l.EgyebKoltseg,
                            v.unitPrice, l.Szolgaltatas, true);
                continue;
            }
            // The components' pairs: in the base currency at their list price, hidden, remarked as the
            // kit's components.
            const QString remark =
                Msg::rsOsszetevo.defaultText() + QStringLiteral(" (") + l.AruMegnevezes + QLatin1Char(')');
            for (const Component& c : *kit) {
                // Each step starts from the rounded result of the one before, so the row's figures
                // add up as stored. Three kits with 0.5 per unit give 1.5; at list price 200 the
                // net is 300, at 27 per cent the VAT is 81 and the gross 381.
                const double quantity = RoundLikeKerekit(dec.quantity, l.Mennyiseg * c.perUnit);
                const double net = RoundLikeKerekit(dec.baseNet, quantity * c.listPrice);
                const double vat = RoundLikeKerekit(dec.baseVat, c.vatRate * net / 100);
                const double gross = RoundLikeKerekit(dec.baseGross, net + vat);
                const int cid = rowKeys[nextRow++];
                // The rate is fixed at 1 and the currency is the base one, so the currency columns
                // repeat the list price and the net. The price on the kit's own line has no part
                // in these rows.
                rows.add(
                    QStringLiteral(
                        "INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, mee2, "
                        "afakod, afakulcs, egysegar, eredetiegysegar, netto, afaertek, brutto, "
                        "valutaegysegar, valutaertek, valutaeredetiegysegar, beszerzesiar, suly, "
                        "mozgaskod, bizonylatszam, valutanem, afavalutanem, egyebkoltseg, arres, ksuly, "
                        "kmennyiseg, kegysegar, knetto, kafa, kbrutto, rontott, arfolyam, afaarfolyam, "
                        "valutakod, forrasnev, celnev) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, 0, ?, ") +
                        number + QStringLiteral(", ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 0, 1, 1, ?, ") +
                        kSupplierName + QStringLiteral(", ") + kWarehouseName + QStringLiteral(")"),
                    {cid,
                     today,
                     c.id,
                     customer,
                     l.Raktar,
                     quantity,
                     text(c.unit).left(5),
                     text(l.MEE2),
                     text(c.vatCode),
                     c.vatRate,
                     c.listPrice,
                     c.listPrice,
                     net,
                     vat,
                     gross,
                     c.listPrice,
                     net,
                     c.listPrice,
                     c.listPrice,
                     receipt ? QStringLiteral("Q") : QStringLiteral("D"),
                     text(d.baseCurrencyName).left(4),
                     text(d.baseCurrencyName).left(4),
                     dec.weight,
                     dec.quantity,
                     dec.baseUnitPrice,
                     dec.baseNet,
                     dec.baseVat,
                     dec.baseGross,
                     Session().BaseCurrencyCode,
                     customer,
                     l.Raktar});
                // rejtett is 1, which marks the row as hidden. No product account is given, unlike
                // on the kit's own line. The short remark is cut to 30 characters, while the long
                // one keeps the whole text with the kit's name.
                rows.add(
                    QStringLiteral(
                        "INSERT INTO konyv2 (sorszam, arumegnevezes, arumegnevezes2, vtsz, gyariszam, "
                        "rejtett, reszlegszam, munkaszam, engedmenyszazalek, engedmenyar, knetto, "
                        "fokszamugyfel, fokszamafa, megjegyzes, hosszumegjegyzes) VALUES (?, ?, ?, ?, NULL, "
                        "1, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                    {cid, text(c.name).left(140), text(l.Megnevezes2), text(c.customsCode).left(15),
                     d.value("RESZLEGSZAM"), d.value("MUNKASZAM"),
                     l.EngedmenySzazalek == 100 ? 99.999 : l.EngedmenySzazalek, dec.baseNet, partnerAccount,
                     vatAccounts.value(c.vatCode), remark.left(30), remark});
                // The stock value grows by what the row is worth, its quantity at the list price.
                if (receipt)
                    receive(l, c.id, quantity, net, RoundLikeKerekit(dec.baseUnitPrice, c.listPrice),
                            c.service, false);
            }
        }

        // The products and the stock first, refused in the order of the lines.
        stock.run();
        // The answers are looked at in the order in which the lines queued them, so the first line
        // with a problem decides the message.
        for (const Receive& r : receives) {
            QSqlQuery q = stock.result(r.stock);
            // The flag is read only where negative stock is forbidden. A receipt can still end
            // below zero, for instance with a negative quantity or when the stock was already
            // lower than what arrives.
            if (!d.settings.negativeStockAllowed && q.next() && q.value(0).toBool())
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::StockNegative, Msg::MSG_SZAMLA_RAKTAR_MINUSZ);
            // Neither aru2 nor aru2p changed a row, so the product is gone. Components are queued
            // as not required and pass this test.
            if (r.required && stock.rowsAffected(r.figures - 1) + stock.rowsAffected(r.figures) == 0)
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged,
                                          Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
        }

        // With nothing after the rows that needs the number back (the new selling prices, the supplier
        // orders, an event log that does not read it on the server), they commit in their round
        // trip, the event row with them.
        const bool eventWithRows = Session().LogEvent && ServerNumberedEventLog();
        // True also when no events are logged at all. New prices or a source update make it false,
        // since both are called with the number as text and have to wait until it has been read
        // back.
        const bool rowsLast =
            d.repricing.empty() && !d.sourceUpdates && (!Session().LogEvent || eventWithRows);
        // The number is unknown here, so the log gets the key's setting and a text with %1 in its
        // place, where the plain event at the end gets the finished number. It has to be
        // registered before the rows are run, or it would miss their round trip.
        if (rowsLast && eventWithRows)
            rows.addSentWithNext([&] {
                ServerNumberedEventLog()(db, 10003, IncomingInvoiceKeySetting(),
                                         Msg::rsIktatoSzam.defaultText() + QStringLiteral(" %1"));
            });
        if (rowsLast)
            rows.runAndCommit();
        else
            rows.run();
        // The batch keeps its answers after the run, so the number can be read in the committed
        // case too. serialYear is the same text as the number for these invoices.
        QSqlQuery key = rows.result(numbering);
        key.next();
        result.serial = key.value(0).toInt();
        result.number = QString::number(result.serial);
        result.serialYear = result.number;
        // Stays untouched for an unsettled invoice; 0 is set if the insert gave no id back.
        if (settlement >= 0) {
            QSqlQuery q = rows.result(settlement);
            result.settlementId = q.next() ? q.value(0).toInt() : 0;
        }
        // The transaction has been committed by now and the event has gone with the rows, so going
        // on would log it twice.
        if (rowsLast)
            return;
        // The selling prices the user let follow the new purchase prices.
        for (const auto& [product, price] : d.repricing)
            ApplyPricesFromMargin(MarginPriceSource::IncomingInvoice, product, result.number, price);
        // The supplier orders the invoice was made from.
        if (d.sourceUpdates)
            d.sourceUpdates(result.number, d.lines);
        // Reached when the rows could not go last, even if the log could read the number on the
        // server. It comes after the prices and the orders, so a failure in those leaves no event
        // behind.
        if (Session().LogEvent)
            Session().LogEvent(10003, 0, Msg::rsIktatoSzam.defaultText() + QLatin1Char(' ') + result.number,
                               result.number);
    });
    return result;
}

} // namespace cv
