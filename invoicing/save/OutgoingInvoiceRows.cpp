// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/OutgoingInvoiceRows.h"

#include "common/Amounts.h"
#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"

namespace cv::invoicesave {

// The header and, when the invoice is settled at issue, its settlement; returns the number of the
// settlement's statement (-1 when there is none).
int OutgoingInvoiceRows::queueHeader(DbBatch& batch, InvoiceSaveResult& result) const {
    const InvoiceDocument& d = f.d;
    const bool advance = d.kind.IsAdvanceInvoice();
    // An invoice without VAT stores its net as its gross, whatever BRUTTO holds, so the VAT below
    // comes out as 0 unless it is an advance.
    const bool withoutVat = d.value("AFANELKUL").toBool();
    const double rate = d.documentRate;
    const double net = d.value("NETTO").toDouble();
    const double gross = withoutVat ? net : d.value("BRUTTO").toDouble();
    // Ordinary VAT is the difference of the header totals: net 1000 and gross 1270 give 270. An
    // advance takes its VAT from the computed figures instead, and the currency amount below
    // follows the same split.
    const double vat = advance ? figures.advanceVat : gross - net;
    const double currencyVat =
        advance ? figures.advanceCurrencyVat : figures.currencyGross - figures.currencyNet;

    const double performance = d.value("JOTELJESITES").toDouble();
    const double retention = d.value("GARANCIALIS").toDouble();
    // Without a retention the deadline stays an empty variant, so a date left in the header can
    // neither make deadlineAhead true nor end up in garancialis_hatarido.
    const QVariant deadline = retention != 0 ? d.value("GARANCIALIS_HATARIDO") : QVariant();
    // With the deadline emptied above when the retention is 0, this comes down to both amounts
    // being zero.
    const bool noGuarantee = performance == 0 && retention == 0 && (deadline.isNull() || !deadline.isValid());
    // A deadline that falls on today still counts as ahead; from the following day the settlement
    // leaves the retention out.
    const bool deadlineAhead = !deadline.isNull() && deadline.isValid() && deadline.toDate() >= d.today;

    // Settled at issue: a payment mode settled at once and a payment date.
    const QVariant paid = d.value("KIFIZETES");
    // Both conditions are needed: a date with a mode not settled at once, or such a mode without a
    // date, leaves the settled amounts at 0 and kifizetes null. When both hold, kifizetes gets the
    // issue date KELT; the header's KIFIZETES serves as a switch.
    const bool settled = f.settledMode && paid.isValid() && !paid.isNull();
    double settledAmount = 0, settledCurrency = 0;
    // settledAmount is in the base currency, settledCurrency in the document's. With a currency
    // gross of 1000, a rate of 2, performance 50 and retention 100, a deadline ahead gives 150 x 2
    // + 2000 = 2300 and 1150; a passed one gives 100 + 2000 = 2100 and 1050. With neither amount
    // it is 2000 and 1000.
    if (settled) {
        if (noGuarantee) {
            settledAmount = figures.currencyGross * rate;
            settledCurrency = figures.currencyGross;
        } else if (deadlineAhead) {
            // The amounts are added with the sign they have in the header, so a deduction has to
            // arrive here as a negative number.
            settledAmount = (retention + performance) * rate + figures.currencyGross * rate;
            settledCurrency = retention + figures.currencyGross + performance;
        } else {
            // A retention without a valid deadline lands here too, since deadlineAhead needs a
            // date.
            settledAmount = performance * rate + figures.currencyGross * rate;
            settledCurrency = performance + figures.currencyGross;
        }
        // The rounding touches the base amount; settledCurrency goes to fennmaradovaluta as
        // computed.
        if (d.value("KEREKIT05").toBool())
            settledAmount = RoundToFive(settledAmount);
    }

    // A manual invoice's type overrides TIPUS and follows the stock issue: 2 with it, 3 without.
    // Other kinds store TIPUS as it stands.
    QString type = d.value("TIPUS").toString();
    if (d.kind.IsManualInvoice())
        type = d.stockIssue ? QStringLiteral("2") : QStringLiteral("3");
    const bool corrective = d.kind.Corrective;
    // Name and value stand side by side so that a column added or removed keeps the two lists
    // split from this one in step. Some texts are cut here, such as the currency names to 4
    // characters and szovegesen to 200. An advance stores a discount of 100 percent, and a
    // SZALLITOKOD of 0 or less becomes 1.
    const QList<std::pair<QString, QVariant>> columns = {
        {QStringLiteral("szamlaev"), result.year},
        {QStringLiteral("tipus"), type},
        {QStringLiteral("reszlegszam"), d.value("RESZLEGSZAM")},
        {QStringLiteral("munkaszam"), d.value("MUNKASZAM")},
        {QStringLiteral("teljesites"), timestampParam(d.value("TELJESITES"))},
        {QStringLiteral("kelt"), timestampParam(d.value("KELT"))},
        {QStringLiteral("esedekesseg"), timestampParam(d.value("ESEDEKESSEG"))},
        {QStringLiteral("kifizetes"), settled ? timestampParam(d.value("KELT")) : nullText()},
        {QStringLiteral("is_szallmod"), d.value("IS_SZALLMOD")},
        {QStringLiteral("is_szallfelt"), d.value("IS_SZALLFELT")},
        {QStringLiteral("is_ugyletkod"), d.value("IS_UGYLETKOD")},
        {QStringLiteral("is_orszag"), d.value("IS_ORSZAG")},
        {QStringLiteral("is_neuorszag"), d.value("IS_NEUORSZAG")},
        {QStringLiteral("fizetesimod"), d.value("FIZETESIMOD")},
        {QStringLiteral("kerekit05"), flag(d.value("KEREKIT05").toBool())},
        {QStringLiteral("csopkod"), d.value("CSOPKOD")},
        {QStringLiteral("csopkod2"), d.value("CSOPKOD2")},
        {QStringLiteral("rontott"), flag(d.value("RONTOTT").toBool())},
        {QStringLiteral("storno"), flag(d.value("STORNO").toBool())},
        {QStringLiteral("ugyfelkod"), f.customer()},
        {QStringLiteral("ugyfelcimkod"), d.value("UGYFELCIMKOD")},
        {QStringLiteral("valutanem"), d.value("VALUTANEM").toString().left(4)},
        {QStringLiteral("afavalutanem"), text(d.value("AFAVALUTANEM").toString().left(4))},
        {QStringLiteral("hazikod"), d.value("HAZIKOD")},
        {QStringLiteral("fokonyv"), flag(d.value("FOKONYV").toBool())},
        {QStringLiteral("naplofokonyv"), flag(d.value("NAPLOFOKONYV").toBool())},
        {QStringLiteral("netto"), net},
        {QStringLiteral("brutto"), gross},
        {QStringLiteral("afaertek"), vat},
        {QStringLiteral("valutanetto"), figures.currencyNet},
        {QStringLiteral("valutabrutto"), figures.currencyGross},
        {QStringLiteral("valutaafaertek"), currencyVat},
        {QStringLiteral("valutakod"), d.currencyCode},
        {QStringLiteral("engedmenyar"), d.value("ENGEDMENYAR").toDouble()},
        {QStringLiteral("engedmenyszazalek"), advance ? 100.0 : d.value("ENGEDMENYSZAZALEK").toDouble()},
        {QStringLiteral("arres"), figures.headerMargin},
        {QStringLiteral("stornoszam"), d.value("STORNOSZAM")},
        {QStringLiteral("nyelv"), d.value("NYELV").toString().left(1)},
        {QStringLiteral("afanelkul"), flag(withoutVat)},
        {QStringLiteral("peldanyszam"), d.value("PELDANYSZAM").toInt()},
        {QStringLiteral("kegysegar"), dec.unitPrice},
        {QStringLiteral("kmennyiseg"), dec.quantity},
        {QStringLiteral("knetto"), dec.net},
        {QStringLiteral("kafa"), dec.vat},
        {QStringLiteral("kbrutto"), dec.gross},
        {QStringLiteral("kvbrutto"), dec.grandTotal},
        {QStringLiteral("arfolyam"), rate},
        {QStringLiteral("afaarfolyam"), d.vatRate},
        {QStringLiteral("felsoszoveg"), d.value("FELSOSZOVEG")},
        {QStringLiteral("alsoszoveg"), d.value("ALSOSZOVEG")},
        {QStringLiteral("egyedicim"), d.value("EGYEDICIM")},
        {QStringLiteral("szallitokod"),
         d.value("SZALLITOKOD").toInt() > 0 ? d.value("SZALLITOKOD").toInt() : 1},
        {QStringLiteral("szallitocim"), d.value("SZALLITOCIM")},
        {QStringLiteral("szovegesen"), d.value("SZOVEGESEN").toString().left(200)},
        {QStringLiteral("kt_info"), flag(d.value("KT_INFO").toBool())},
        {QStringLiteral("kt_info_teteles"), flag(d.value("KT_INFO_TETELES").toBool())},
        {QStringLiteral("joteljesites"), performance != 0 ? QVariant(performance) : nullDouble()},
        {QStringLiteral("garancialis"), retention != 0 ? QVariant(retention) : nullDouble()},
        {QStringLiteral("garancialis_hatarido"), timestampParam(deadline)},
        {QStringLiteral("helyesbito"), flag(corrective)},
        {QStringLiteral("helyesbitoszam"),
         text(corrective ? d.value("HELYESBITOSZAM").toString() : QString())},
        {QStringLiteral("kiegyenlitve"), settledAmount},
        {QStringLiteral("fennmaradovaluta"), settledCurrency},
    };
    QStringList names;
    QVariantList values;
    // names and values grow together, so an entry in one belongs to the entry at the same position
    // in the other; addRows gets the values as a single row.
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    // The number and the serial are passed apart from the bound values, because the server
    // supplies them when the batch runs and they are not known here.
    batch.addRows(QStringLiteral("kimeno"), names, {values}, {},
                  {{QStringLiteral("szamlaszam"), InvoiceNumberValue()},
                   {QStringLiteral("szamlasorszam"), InvoiceSerialValue()}});
    // Set before the early return, so that an unsettled invoice reports its margin as well.
    result.margin = figures.headerMargin;
    // The header stays queued; -1 tells the caller that there is no settlement result to read from
    // the batch.
    if (!settled)
        return -1;
    // The same three cases as above in the document's currency, so before rounding this equals
    // settledCurrency: 1150, 1050 or 1000 with the numbers given there.
    double amount = noGuarantee ? figures.currencyGross
                                : (deadlineAhead ? figures.currencyGross + performance + retention
                                                 : figures.currencyGross + performance);
    if (d.value("KEREKIT05").toBool())
        amount = RoundToFive(amount);
    // InvoiceNumberValue() is joined in as SQL text, and the question marks stand for the five
    // bound values after it, in the order of the columns. The new kkiegyid is found in the result
    // of the statement whose number is returned.
    return batch.add(
        QStringLiteral("INSERT INTO kkiegy (szamlaszam, datum, brutto, knetto, arfolyam, valutakod) "
                       "VALUES (") +
            InvoiceNumberValue() + QStringLiteral(", ?, ?, ?, ?, ?) RETURNING kkiegyid"),
        {timestampParam(d.value("KELT")), amount, dec.net, rate, d.currencyCode});
}

// The columns of the rows below and the types their values travel in; KONYV.BIZONYLATSZAM is the
// number the server takes (write).
const QStringList& OutgoingInvoiceRows::konyvColumns() {
    // The position of a name decides which value it gets: konyvTypes and both KONYV lists in
    // lineRows have 39 entries in this same order. A column added here has to be added in the
    // other three at the same position, or the values after it land in the wrong columns. The text
    // is split on the first call and the list kept for later ones.
    static const QStringList columns =
        QStringLiteral(
            "sorszam,datum,arukod,forras,cel,mennyiseg,mee,mee2,afakod,afakulcs,egysegar,eredetiegysegar,"
            "netto,afaertek,brutto,valutaegysegar,valutaertek,valutaeredetiegysegar,suly,mozgaskod,"
            "valutanem,afavalutanem,egyebkoltseg,beszerzesiar,arres,ksuly,kmennyiseg,kegysegar,"
            "knetto,kafa,kbrutto,rontott,arfolyam,afaarfolyam,valutakod,termekdij,termekdijszovegesen,"
            "forrasnev,celnev")
            .split(QLatin1Char(','));
    return columns;
}

// Gives the type of the value at the same position in konyvColumns. The seven integers in a row
// run from ksuly to rontott: the six decimals settings and the 0 of rontott.
const QStringList& OutgoingInvoiceRows::konyvTypes() {
    static const QStringList types =
        QStringLiteral("integer,timestamp,integer,integer,integer,float8,text,text,text,float8,float8,float8,"
                       "float8,float8,float8,float8,float8,float8,float8,text,text,text,float8,float8,float8,"
                       "integer,integer,integer,integer,integer,integer,integer,float8,float8,integer,float8,"
                       "text,text,text")
            .split(QLatin1Char(','));
    return types;
}

// The same rule holds for KONYV2, with 22 entries matched by position with konyv2Types and both
// lists in lineRows. It starts with sorszam as well, which ties a KONYV2 row to its KONYV row.
const QStringList& OutgoingInvoiceRows::konyv2Columns() {
    static const QStringList columns =
        QStringLiteral(
            "sorszam,arumegnevezes,arumegnevezes2,vtsz,gyariszam,rejtett,reszlegszam,munkaszam,"
            "engedmenyszazalek,engedmenyar,knetto,orderitemid,sablonszam,fokszamugyfel,fokszamnetto,"
            "fokszamafa,ebevet,ekivet,fennmarado,elolegszam,megjegyzes,hosszumegjegyzes")
            .split(QLatin1Char(','));
    return columns;
}

// The null helpers used in lineRows agree with these types: nullInt for orderitemid, sablonszam
// and elolegszam, nullDouble for fennmarado, nullText for text columns.
const QStringList& OutgoingInvoiceRows::konyv2Types() {
    static const QStringList types =
        QStringLiteral("integer,text,text,text,text,integer,integer,integer,float8,float8,integer,integer,"
                       "integer,text,text,text,text,text,float8,integer,text,text")
            .split(QLatin1Char(','));
    return types;
}

// The KONYV and KONYV2 rows of every line, an assembled product's hidden component rows after it, with
// the line numbers taken beforehand and the names of the source warehouse and the customer.
OutgoingInvoiceRows::LineRows OutgoingInvoiceRows::lineRows(InvoiceSaveResult& result) const {
    const InvoiceDocument& d = f.d;
    // Numbers are handed out in the order the rows are built, so the list has to be as long as the
    // lines plus their component rows; QList::value gives 0 beyond the end.
    const QList<int>& ids = f.lineNumbers;
    const QString today = d.today.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A manual invoice, typed in afterwards, dates its lines on its issue date (components: today).
    const QDate issued = d.value("KELT").toDateTime().date();
    // A manual invoice whose KELT is not a valid date falls back to today.
    const QString lineDate = d.kind.IsManualInvoice() && issued.isValid()
                                 ? issued.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                 : today;
    const bool hungarian = d.settings.hungarianBuild;
    const bool advance = d.kind.IsAdvanceInvoice();
    const QString baseCurrency = d.baseCurrencyName.left(4);
    const int baseCurrencyCode = Session().BaseCurrencyCode;
    const QString componentRemark = Msg::rsOsszetevo.text();
    // Customer 0 gets a null name, not an empty one.
    const QVariant targetName = f.customer() != 0 ? QVariant(f.customerName.left(50)) : nullText();
    // Looks the warehouse up without inserting it; one whose name was not read gives a null.
    auto sourceName = [this](int warehouse) {
        const auto it = f.warehouseNames.constFind(warehouse);
        return it != f.warehouseNames.constEnd() ? QVariant(it->left(50)) : nullText();
    };
    // Exactly 100 percent is stored as 99.999, while 50 or 99.5 pass unchanged. A kit's line and
    // its component rows both go through this, so they carry the same discount.
    auto discount = [](double percent) { return percent == 100 ? 99.999 : percent; };
    QList<QVariantList> konyv, konyv2;
    // Runs on across lines and components. With a kit of two components as the first line and a
    // plain product as the second, the kit takes ids[0], its components ids[1] and ids[2], and the
    // product ids[3]; result.lineRows then holds ids[0] and ids[3].
    int next = 0;
    // Cleared first so that a result passed in again does not keep earlier numbers; afterwards
    // entry i belongs to line i of the document.
    result.lineRows.clear();
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        // Taken by index, so the computed values must hold an entry for each line, in the
        // document's order.
        const RowValues& v = figures.lineValues[i];
        // Null for a line without a product code and for a product that was not found, so info has
        // to be tested before use.
        const ProductInfo* info = f.productOf(l);
        const int id = ids.value(next++);
        result.lineRows << id;
        QString vatCode = l.Afakod;
        bool numeric = false;
        // toInt returns 0 for text too, and numeric tells the two apart: 0 or 00 is replaced,
        // while an empty code or one with letters stays as it is. The VAT account further down is
        // looked up by the line's own code, not by the replacement.
        if (vatCode.trimmed().toInt(&numeric) == 0 && numeric)
            vatCode = hungarian ? QStringLiteral("4") : QStringLiteral("1");
        // Cost and margin are stored as 0 on an advance, without a known product and for a plain
        // service. An assembled product flagged as a service still keeps its computed figures.
        const bool costFree = advance || !info || (info->service && !info->assembled);
        // Values in the order of konyvColumns. The warehouse is the source (forras) and the
        // customer the target (cel). The price columns come first in the base currency and then in
        // the document's, and the decimals are the document's, unlike those of a component row.
        konyv << QVariantList{id,
                              lineDate,
                              l.Arukod > 0 ? QVariant(l.Arukod) : nullInt(),
                              l.Raktar,
                              f.customer(),
                              l.Mennyiseg,
                              l.Mee.left(5),
                              l.MEE2.left(5),
                              text(vatCode),
                              l.Afakulcs,
                              v.unitPrice,
                              v.originalUnitPrice,
                              v.net,
                              v.vat,
                              v.gross,
                              v.currencyUnitPrice,
                              v.currencyValue,
                              v.currencyOriginalUnitPrice,
                              l.NettoSuly,
                              f.lineMovement(),
                              d.value("VALUTANEM").toString().left(4),
                              text(d.value("AFAVALUTANEM").toString().left(4)),
                              0.0,
                              costFree ? 0.0 : v.cost,
                              costFree ? 0.0 : v.margin,
                              dec.weight,
                              dec.quantity,
                              dec.unitPrice,
                              dec.net,
                              dec.vat,
                              dec.gross,
                              0,
                              l.ARFOLYAM,
                              l.AFAARFOLYAM,
                              d.currencyCode,
                              l.TERMEKDIJ,
                              l.TERMEKDIJSZOVEGESEN,
                              sourceName(l.Raktar),
                              targetName};
        // Remarks are kept when the setting asks for them, on deductions and on the exempt VAT codes.
        const bool keepRemarks =
            d.settings.itemRemarks || l.isAdvanceDeduction() ||
            QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16")}.contains(
                l.Afakod.trimmed());
        // Values in the order of konyv2Columns, with rejtett 0 for a visible row. An advance line
        // stores its gross as fennmarado and a null elolegszam; other lines do the reverse. The
        // net account depends on whether the customer is domestic and is empty without a known
        // product. The short remark is cut to 30 characters, the long one is not.
        konyv2 << QVariantList{
            id,
            text(l.AruMegnevezes.left(140)),
            l.Megnevezes2.left(140),
            l.Vtsz.left(15),
            l.Gyariszam.isEmpty() ? nullText() : QVariant(l.Gyariszam.left(20)),
            0,
            d.value("RESZLEGSZAM"),
            d.value("MUNKASZAM"),
            discount(l.EngedmenySzazalek),
            0.0,
            dec.net,
            d.kind.FromOrders && !l.OrderItemID.isNull() ? l.OrderItemID : nullInt(),
            l.Sablonszam != 0 ? QVariant(l.Sablonszam) : nullInt(),
            f.partnerAccount,
            info ? (d.domesticCustomer ? info->accountDomestic : info->accountForeign) : QString(),
            f.vatAccount(l.Afakod),
            l.EBEVET,
            l.EKIVET,
            advance ? QVariant(l.Brutto) : nullDouble(),
            advance ? nullInt() : QVariant(l.Elolegszam),
            keepRemarks && !l.Megjegyzes.isEmpty() ? QVariant(l.Megjegyzes.left(30)) : nullText(),
            keepRemarks ? l.HosszuMegjegyzes : QString()};
        // Empty for a product without components. The computed values are walked with the same
        // index k, so both lists must be in the same order.
        const QList<ComponentInfo> parts = f.components.value(l.Arukod);
        // The computed values set the number of rows: a line without them gets no component rows
        // even if its recipe was read. parts is indexed unchecked and must be at least as long.
        for (int k = 0; k < figures.componentValues.value(i).size(); ++k) {
            const ComponentInfo& c = parts[k];
            const RowValues& cv = figures.componentValues[i][k];
            // Comes from the same counter but is not added to result.lineRows, which lists the
            // document's own lines.
            const int cid = ids.value(next++);
            // A component is booked in the base currency: the currency columns repeat the base
            // figures, both rates are 1.0, and the currency code and the price decimals are those
            // of the base currency. Warehouse, customer and movement come from the kit's line, the
            // margin is 0, and the date is today even on a manual invoice.
            konyv << QVariantList{cid,
                                  today,
                                  c.id,
                                  l.Raktar,
                                  f.customer(),
                                  cv.quantity,
                                  c.unit.left(5),
                                  nullText(),
                                  text(c.vatCode),
                                  c.vatRate,
                                  cv.unitPrice,
                                  cv.originalUnitPrice,
                                  cv.net,
                                  cv.vat,
                                  cv.gross,
                                  cv.unitPrice,
                                  cv.net,
                                  cv.originalUnitPrice,
                                  0.0,
                                  f.lineMovement(),
                                  baseCurrency,
                                  text(d.value("AFAVALUTANEM").toString().left(4)),
                                  0.0,
                                  cv.cost,
                                  0.0,
                                  dec.weight,
                                  dec.quantity,
                                  dec.baseUnitPrice,
                                  dec.baseNet,
                                  dec.baseVat,
                                  dec.baseGross,
                                  0,
                                  1.0,
                                  1.0,
                                  baseCurrencyCode,
                                  nullDouble(),
                                  nullText(),
                                  sourceName(l.Raktar),
                                  targetName};
            // Names the kit the component belongs to: for a kit called Desk it is the label
            // followed by (Desk). The short remark keeps the first 30 characters, so a long kit
            // name is complete in hosszumegjegyzes alone.
            const QString remark =
                componentRemark + QStringLiteral(" (") + l.AruMegnevezes + QLatin1Char(')');
            // rejtett 1 marks the row as hidden. It has no order item, no sablonszam and an empty
            // net account, but takes the customer's account and the discount of the kit's line.
            // Its remarks are stored whatever keepRemarks says.
            konyv2 << QVariantList{cid,
                                   text(c.name.left(140)),
                                   nullText(),
                                   c.customsCode.left(15),
                                   nullText(),
                                   1,
                                   d.value("RESZLEGSZAM"),
                                   d.value("MUNKASZAM"),
                                   discount(l.EngedmenySzazalek),
                                   0.0,
                                   dec.baseNet,
                                   nullInt(),
                                   nullInt(),
                                   f.partnerAccount,
                                   QString(),
                                   f.vatAccount(c.vatCode),
                                   nullText(),
                                   nullText(),
                                   nullDouble(),
                                   nullInt(),
                                   remark.left(30),
                                   remark};
        }
    }
    // Both lists grew by one entry per row, so entries at the same position share their sorszam;
    // nothing has been written to the database here.
    return {konyv, konyv2};
}

} // namespace cv::invoicesave
