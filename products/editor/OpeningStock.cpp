// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/OpeningStock.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "core/upgrade/UpgradeHost.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"

#include <QDateTime>

namespace cv::products {

namespace {

// The date of saving as the server stores it, whatever the workstation's time zone.
QString today() {
    // Records the first stock of a product that is already saved. The amounts are rounded on the
    // server first; then one transaction locks the product, draws a document number and writes the
    // receipt, its ledger row with texts, the warehouse balance and the product's own figures. The
    // ledger row's key and the document number link these records. The event log and the repricing
    // from the margin follow only after the commit, so a failed receipt triggers neither.
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

// The product row must exist already. Its stock, balance and purchase price in aru2 are
// overwritten, not added to, so the call fits only a product that has had no stock movement
// before.
bool SaveOpeningStock(const OpeningStockProduct& product, const OpeningStockValues& v) {
    DbConnection& db = CompanyDb();
    const SessionState& s = Session();
    const double quantity = RoundOnServer(s.QuantityDecimals, v.quantity);
    const double unitPrice = RoundOnServer(s.UnitPriceDecimals, v.unitPrice);
    const double net = RoundOnServer(s.NetDecimals, v.net);
    const double gross = RoundOnServer(s.GrossDecimals, v.gross);
    // Taken as the difference of the two rounded amounts, not from the rate, so that the VAT
    // follows the net and gross that are stored: 127 and 100 give 27.
    const double vat = RoundOnServer(s.VatDecimals, gross - net);
    const double other = RoundOnServer(s.GrossDecimals, v.otherCost);
    // Built from the rounded quantity and price, not from the net entered in the dialog, which can
    // differ. 3 pieces at 10.5 give 31.5, before rounding to the net decimals.
    const double balanceValue = RoundOnServer(s.NetDecimals, quantity * unitPrice);
    // Declared outside the transaction because the event log and the repricing need the number
    // after the commit.
    QString document;
    try {
        RunInTransaction(db, [&] {
            // The lock order: the product, then the stock document's number.
            LockProducts(db, {product.id});
            // Drawn inside the transaction and only after the product lock; code that takes both
            // must keep this order, or two sessions can block each other.
            const int number = AllocateStockDocumentNumber(db);
            document = QString::number(number);
            db.exec(
                QStringLiteral("INSERT INTO bizonylat (sorszam, datum, netto, brutto, mozgasnem, kegysegar, "
                               "kmennyiseg, knetto, forras, cel, megjegyzes, reszlegszam, munkaszam) "
                               "VALUES (?, CAST(? AS timestamp), ?, ?, 'B', ?, ?, ?, 0, ?, ?, ?, ?)"),
                {number, today(), net, gross, s.UnitPriceDecimals, s.QuantityDecimals, s.NetDecimals,
                 v.warehouse, v.remark, v.department, v.job});
            // RETURNING hands back the key of the new ledger row, which the konyv2 row below must
            // carry to belong to it. The zero forras and the warehouse in cel mark the goods as
            // coming in.
            const int row =
                db.scalar(
                      QStringLiteral(
                          "INSERT INTO konyv (datum, forras, cel, mee, arukod, afakod, afakulcs, egysegar, "
                          "mennyiseg, netto, afaertek, brutto, mozgaskod, bizonylatszam, arfolyam, "
                          "valutakod, valutanem, valutaegysegar, valutaertek, egyebkoltseg, beszerzesiar, "
                          "arres, kegysegar, kmennyiseg, knetto, kafa, kbrutto, rontott) "
                          "VALUES (CAST(? AS timestamp), 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'B', ?, 1, ?, ?, "
                          "?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0) RETURNING sorszam"),
                      {today(),
                       v.warehouse,
                       product.unit,
                       product.id,
                       product.vatCode,
                       product.vatRate,
                       unitPrice,
                       quantity,
                       net,
                       vat,
                       gross,
                       document,
                       s.BaseCurrencyCode,
                       v.currencyName,
                       unitPrice,
                       v.net,
                       other,
                       unitPrice,
                       s.UnitPriceDecimals,
                       s.QuantityDecimals,
                       s.NetDecimals,
                       s.VatDecimals,
                       s.GrossDecimals})
                    .toInt();
            // The remark is stored twice, cut to 30 characters in megjegyzes and in full in
            // hosszumegjegyzes. A serial number whose field was not shown is stored as null text,
            // whatever the value holds.
            db.exec(QStringLiteral(
                        "INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, "
                        "engedmenyar, megjegyzes, hosszumegjegyzes, knetto, reszlegszam, munkaszam) "
                        "VALUES (?, ?, ?, ?, 100, 0, ?, ?, ?, ?, ?)"),
                    {row, product.name, product.customsCode, v.serialNumberShown ? v.serialNumber : QString(),
                     v.remark.left(30), v.remark, s.NetDecimals, v.department, v.job});
            // The first receipt into a warehouse inserts the balance row; if the pair of warehouse
            // and product exists already, the quantity is added to it, so 5 in stock and 3
            // received make 8.
            db.exec(QStringLiteral(
                        "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = rakkesz.mennyiseg + "
                        "excluded.mennyiseg"),
                    {v.warehouse, product.id, quantity, s.QuantityDecimals});
            // The product's stock and weighted-average figures come with the receipt, so that a failed
            // receipt leaves none of them behind.
            db.exec(
                QStringLiteral("UPDATE aru2 SET mennyiseg = ?, merlegdb = ?, merlegar = ?, beszerzesiar = ? "
                               "WHERE kod = ?"),
                {quantity, quantity, balanceValue, unitPrice, product.id});
            // A serial number of blanks only is treated as none and posts no quantity.
            if (v.serialNumberShown && !v.serialNumber.trimmed().isEmpty())
                PostSerialNumberQuantity(product.id, v.warehouse, v.serialNumber, quantity, false);
            // Without the setting the default "0" leaves this step out. It stays inside the
            // transaction, so an exception here undoes the receipt too.
            if (FlagTextToBool(ReadCompanySetting(QStringLiteral("Aktmennyiseg"), QStringLiteral("0"))))
                RecalculateRunningStock();
            TUpgradeHost host;
            TUpgradeMemok(TCegesDM::Instance(), host).FillStockLedgerNames(false);
        });
    } catch (const std::exception& error) {
        // A lock conflict gets its own message, since the same receipt can succeed on another try;
        // other errors share the general one.
        ShowWarning(IsLockConflict(error) ? Msg::MSG_DEADLOCK2 : Msg::MSG_NYITOTETEL_ROGZITES_HIBA);
        return false;
    }
    LogProductEvent(10008, document, BaseLanguageText(Msg::msgNyitoTetel));
    // This runs after the commit and outside the try block, so the receipt stays recorded whatever
    // the repricing does. The rounded unit price is passed on, the same one that was stored as
    // purchase price.
    if (product.priceCalculation && product.margin != 0)
        UpdatePricesFromMargin(MarginPriceSource::OpeningStock, product.id, product.name, document,
                               unitPrice);
    return true;
}

} // namespace cv::products
