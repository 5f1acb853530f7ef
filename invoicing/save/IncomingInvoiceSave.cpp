// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/IncomingInvoiceSave.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/LedgerAccounts.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

struct LineValues {
    double unitPrice = 0; // EGYSEGAR = BESZERZESIAR, base currency
    double net = 0, vat = 0, gross = 0;
    double currencyUnitPrice = 0, currencyValue = 0;
};

} // namespace

InvoiceSaveResult IncomingInvoiceSave::Save(const InvoiceDocument& d) {
    // Nothing is written and no number taken for a document beyond its limits, whoever calls.
    if (std::optional<MessageText> refused = InvoiceDocumentRefusal(d))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::BadValue, *refused);
    DbConnection& db = DataModule().CompanyConnection();
    const InvoiceDecimals& dec = d.decimals;
    const bool receipt = d.stockIssue;
    const double rate = d.documentRate;
    const int customer = d.value("UGYFELKOD").toInt();
    const int currency = d.currencyCode > 0 ? d.currencyCode : Session().BaseCurrencyCode;

    // The lines' amounts in the base currency, the other cost spread over the quantity.
    QList<RoundingRequest> requests;
    for (const InvoiceLine& l : d.lines) {
        const double r = l.ARFOLYAM != 0 ? l.ARFOLYAM : rate;
        const double perUnit = l.Mennyiseg != 0 ? l.EgyebKoltseg / l.Mennyiseg : 0;
        const bool base = l.ValutaKod == Session().BaseCurrencyCode || d.baseCurrency;
        requests << RoundingRequest{dec.baseUnitPrice, perUnit + r * l.EgysegAr}
                 << RoundingRequest{dec.baseNet, r * l.KedvezmenyesNetto}
                 << RoundingRequest{dec.baseVat, r * l.Afaertek}
                 << RoundingRequest{dec.baseNet, r * l.KedvezmenyesBrutto}
                 << RoundingRequest{base ? dec.baseUnitPrice : dec.unitPrice, l.EgysegAr}
                 << RoundingRequest{base ? dec.baseNet : dec.net, l.KedvezmenyesNetto};
    }

    InvoiceSaveResult result;
    RunInTransaction(db, [&] {
        const QList<double> rounded = requests.isEmpty() ? QList<double>() : RoundEachOnServer(db, requests);
        QList<LineValues> values;
        for (int i = 0; i < d.lines.size(); ++i) {
            const int k = i * 6;
            values << LineValues{rounded[k],     rounded[k + 1], rounded[k + 2],
                                 rounded[k + 3], rounded[k + 4], rounded[k + 5]};
        }
        // The lock order: the supplier orders, the products whose stock, figures and prices change,
        // the numbering last.
        QList<int> products;
        for (const auto& lock : d.lockSources)
            products << lock(db);
        for (const InvoiceLine& l : d.lines)
            if (receipt && l.Arukod > 0 && !l.Szolgaltatas)
                products << l.Arukod;
        for (const auto& [product, price] : d.repricing)
            products << product;
        LockProducts(db, products);
        const int key = AllocateIncomingInvoiceKey(db);
        result.serial = key;
        result.number = QString::number(key);
        result.serialYear = result.number;
        result.year = d.value("KELT").toDateTime().date().year();

        // Settled at issue: the payment mode settles and the invoice has a payment date.
        const bool settles =
            db.scalar(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"),
                      {d.value("FIZETESIMOD")})
                .toInt() != 0;
        const bool settled = settles && (d.kind.FromInvoiceList || !d.value("KIFIZETES").isNull());
        const double performance = d.value("JOTELJESITES").toDouble();
        const double retention = d.value("GARANCIALIS").toDouble();
        const QVariant deadline = retention != 0 ? d.value("GARANCIALIS_HATARIDO") : QVariant();
        const double currencyGross = d.value("VALUTABRUTTO").toDouble();
        double settledCurrency = 0;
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
        db.exec(
            QStringLiteral(
                "INSERT INTO bejovo (kod, szamlaszam, reszlegszam, munkaszam, teljesites, kelt, esedekesseg, "
                "kezhezvetel, is_szallmod, is_szallfelt, is_ugyletkod, is_orszag, is_neuorszag, "
                "joteljesites, "
                "garancialis, garancialis_hatarido, kifizetes, kiegyenlitve, fennmaradovaluta, fizetesimod, "
                "kerekit05, csopkod, rontott, ugyfelkod, ugyfelcimkod, hazikod, fokonyv, naplofokonyv, "
                "netto, "
                "brutto, afaertek, afanelkul, kegysegar, kmennyiseg, knetto, tipus, egyedicim, megjegyzes, "
                "valutanem, afavalutanem, arfolyam, afaarfolyam, valutakod, valutanetto, valutaafaertek, "
                "valutabrutto, kbrutto, kafa, kt_info, kt_info_teteles) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?)"),
            {key,
             supplierNumber,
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
        if (settled) {
            // The settlement holds the supplier's number as far as its column takes it.
            const double amount =
                d.value("KEREKIT05").toBool() ? RoundToFive(settledCurrency) : settledCurrency;
            result.settlementId =
                db.scalar(
                      QStringLiteral("INSERT INTO bkiegy (szamlaszam, szamlakod, datum, brutto, knetto, "
                                     "arfolyam, valutakod) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING bkiegyid"),
                      {supplierNumber.left(12), key, timestampParam(d.value("KELT")), amount, dec.net, rate,
                       currency})
                    .toInt();
        }

        const QString partnerAccount = GetPartnerLedgerAccount(false, customer);
        const QString today = d.today.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        for (int i = 0; i < d.lines.size(); ++i) {
            const InvoiceLine& l = d.lines[i];
            const LineValues& v = values[i];
            const double r = l.ARFOLYAM != 0 ? l.ARFOLYAM : rate;
            const int id =
                db.scalar(
                      QStringLiteral(
                          "INSERT INTO konyv (datum, arukod, forras, cel, mennyiseg, mee, mee2, afakod, "
                          "afakulcs, "
                          "egysegar, eredetiegysegar, netto, afaertek, brutto, valutaegysegar, valutaertek, "
                          "valutaeredetiegysegar, beszerzesiar, suly, mozgaskod, bizonylatszam, valutanem, "
                          "afavalutanem, egyebkoltseg, arres, ksuly, kmennyiseg, kegysegar, knetto, kafa, "
                          "kbrutto, "
                          "rontott, arfolyam, afaarfolyam, valutakod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, "
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?) RETURNING "
                          "sorszam"),
                      {today,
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
                       result.number,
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
                       currency})
                    .toInt();
            result.lineRows << id;
            db.exec(QStringLiteral(
                        "INSERT INTO konyv2 (sorszam, arumegnevezes, arumegnevezes2, vtsz, gyariszam, "
                        "rejtett, reszlegszam, munkaszam, engedmenyszazalek, engedmenyar, knetto, "
                        "fokszamugyfel, fokszamnetto, fokszamafa, ebevet, ekivet, megjegyzes, "
                        "hosszumegjegyzes) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, text(l.AruMegnevezes), text(l.Megnevezes2), text(l.Vtsz),
                     l.Gyariszam.isEmpty() ? nullText() : QVariant(l.Gyariszam), d.value("RESZLEGSZAM"),
                     d.value("MUNKASZAM"), l.EngedmenySzazalek == 100 ? 99.999 : l.EngedmenySzazalek, dec.net,
                     partnerAccount,
                     l.Arukod > 0 ? GetProductLedgerAccount(d.domesticCustomer, true, l.Arukod) : QString(),
                     GetVatRateLedgerAccount(false, l.Afakod), text(l.EBEVET), text(l.EKIVET),
                     d.settings.itemRemarks ? text(l.Megjegyzes) : QString(),
                     d.settings.itemRemarks ? QVariant(l.HosszuMegjegyzes) : nullText()});
            // The receipt: the warehouse's stock and the product's stock figures and purchase price.
            if (!receipt || l.Arukod <= 0 || l.Szolgaltatas)
                continue;
            // The upsert gives the warehouse's new stock back.
            const double stock =
                db.scalar(QStringLiteral("INSERT INTO rakkesz AS r (rakkod, arukod, mennyiseg, kmennyiseg) "
                                         "VALUES (?, ?, ?, ?) ON CONFLICT (rakkod, arukod) DO UPDATE SET "
                                         "mennyiseg = coalesce(r.mennyiseg, 0) + EXCLUDED.mennyiseg "
                                         "RETURNING r.mennyiseg"),
                          {l.Raktar, l.Arukod, l.Mennyiseg, dec.quantity})
                    .toDouble();
            if (!d.settings.negativeStockAllowed && stock < 0)
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::StockNegative, Msg::MSG_SZAMLA_RAKTAR_MINUSZ);
            int updated = 0;
            for (const QString& table : {QStringLiteral("aru2"), QStringLiteral("aru2p")}) {
                QSqlQuery q = db.exec(
                    QStringLiteral(
                        "UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) + ?, merlegdb = "
                        "coalesce(merlegdb, 0) + ?, merlegar = coalesce(merlegar, 0) + ?, beszerzesiar = ? "
                        "WHERE kod = ?")
                        .arg(table),
                    {l.Mennyiseg, l.Mennyiseg, l.Mennyiseg * l.EgysegAr * r + l.EgyebKoltseg, v.unitPrice,
                     l.Arukod});
                updated += q.numRowsAffected();
            }
            if (updated == 0)
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged,
                                          Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
        }
        // The selling prices the user let follow the new purchase prices.
        for (const auto& [product, price] : d.repricing)
            ApplyPricesFromMargin(MarginPriceSource::IncomingInvoice, product, result.number, price);
        // The supplier orders the invoice was made from.
        if (d.sourceUpdates)
            d.sourceUpdates(result.number, d.lines);
        if (Session().LogEvent)
            Session().LogEvent(10003, 0, Msg::rsIktatoSzam.defaultText() + QLatin1Char(' ') + result.number,
                               result.number);
    });
    return result;
}

} // namespace cv
