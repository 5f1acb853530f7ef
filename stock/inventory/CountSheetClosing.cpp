// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetClosing.h"

#include "stock/documents/StatementQueue.h"
#include "stock/documents/StockDocumentPosting.h"
#include "stock/voiding/TBizonylatRont.h"

#include "common/Amounts.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"

namespace cv {

namespace {

// The movement code of the count sheets in the document links.
const QString kSheetLinkCode = QStringLiteral("L");

// The "12/2024" form is what Close() stores in the link rows and what LinkedDocuments() searches
// for. The two must stay identical, or Void() would no longer find the documents of a closed
// sheet.
QString sheetKey(int sorszam, int evszam) {
    return QStringLiteral("%1/%2").arg(sorszam).arg(evszam);
}

// Does nothing when the session has no LogEvent handler, so closing and voiding also run without a
// log.
void log(int event, const QString& document = {}) {
    if (Session().LogEvent)
        Session().LogEvent(event, 0, QString(), document);
}

// The lines of the shortages (book above counted) or the surpluses of the sheet, in product order.
QList<StockDocumentLine> differenceLines(DbConnection& c, int sorszam, int evszam, bool shortage,
                                         bool priceless) {
    // The expression is put into the statement twice, as the quantity read and as the "> 0"
    // filter. With 10 on the books and 7 counted, the shortage call yields 3, while the surplus
    // call computes -3 and drops the line. A line counted exactly as booked lands on neither
    // document.
    const QString difference = shortage ? QStringLiteral("t.mennyisegraktar - t.mennyisegtalalt")
                                        : QStringLiteral("t.mennyisegtalalt - t.mennyisegraktar");
    // A product code found in both aru2 and aru2p is taken from aru2 alone; without the NOT IN the
    // join would double the sheet line and post its difference twice. A code found in neither
    // table keeps its line, with empty unit and codes and a VAT rate of 0.
    const QList<QStringList> rows = QueryRows(
        c,
        QStringLiteral(
            "SELECT t.termekkod, coalesce(t.megnevezes, ''), coalesce(t.gyariszam, ''), t.egysegar, "
            "%1, coalesce(p.mee, ''), coalesce(p.afakod, ''), coalesce(p.vtsz, ''), "
            "coalesce((SELECT k.kulcs FROM afakulcs k WHERE k.kod = p.afakod), 0) "
            "FROM leltariv_tetel t LEFT JOIN (SELECT kod, mee, afakod, vtsz FROM aru2 UNION ALL "
            "SELECT kod, mee, afakod, vtsz FROM aru2p WHERE kod NOT IN (SELECT kod FROM aru2)) p "
            "ON p.kod = t.termekkod WHERE t.fejlec_sorszam = ? AND t.fejlec_evszam = ? AND %1 > 0 "
            "ORDER BY t.termekkod, t.sorszam")
            .arg(difference),
        {sorszam, evszam});
    QList<StockDocumentLine> lines;
    const SessionState& s = Session();
    for (const QStringList& row : rows) {
        StockDocumentLine l;
        l.product = row[0].toInt();
        l.name = row[1];
        l.serial = row[2];
        l.quantity = row[4].toDouble();
        l.unit = row[5];
        l.vatCode = row[6];
        l.customs = row[7];
        l.vatRate = row[8].toDouble();
        // For priceless stock-keeping the price, net and gross keep the initial values of
        // StockDocumentLine.
        if (!priceless) {
            l.unitPrice = row[3].toDouble();
            // The gross is computed from the already rounded net, so the two amounts of a line
            // agree: 3 pieces at 120 give a net of 360, and the gross starts from that 360.
            l.net = RoundLikeKerekit(s.NetDecimals, l.quantity * l.unitPrice);
            l.gross = RoundLikeKerekit(s.GrossDecimals, CalcGrossFromNet(l.net, l.vatRate));
        }
        lines << l;
    }
    return lines;
}

} // namespace

// Looks up the link rows that Close() wrote with the sheet as source and joins them to the
// documents by number. A document whose rontott is NULL counts as not voided. A sheet closed
// without differences, or never closed, gives an empty list.
QList<int> CountSheetClosing::LinkedDocuments(DbConnection& c, int sorszam, int evszam) {
    QList<int> numbers;
    for (const QStringList& row : QueryRows(
             c,
             QStringLiteral("SELECT b.sorszam FROM bizonylat_kapcsolat l JOIN bizonylat b ON b.sorszam = "
                            "l.d_sorszam WHERE l.s_mozgaskod = ? AND l.s_bizonylatszam = ? AND "
                            "coalesce(b.rontott, 0) = 0 ORDER BY b.sorszam"),
             {kSheetLinkCode, sheetKey(sorszam, evszam)}))
        numbers << row[0].toInt();
    return numbers;
}

// Works in one transaction: lock and check the header, write the closing date, read both
// difference lists, lock the warehouse and the products, then post up to two documents and log the
// events. An exception at any of these steps takes the closing date and both documents back
// together.
CountSheetClosingResult CountSheetClosing::Close(DbConnection& c, int sorszam, int evszam,
                                                 const QDate& closingDate) {
    // Checked before beginTrans(), so this refusal leaves no transaction to roll back.
    if (!closingDate.isValid())
        throw ECorvantis(Msg::MSG_LELTARMODUL_LEZARASDATUM);
    const bool priceless =
        ReadCompanySettingBool(QStringLiteral("Keszletkonyveles arnelkul"), QStringLiteral("0"));
    StockPostingRules rules;
    rules.valuationMethod =
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    rules.negativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    const bool serials = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    // Declared outside the loop because the posting callback below holds it by reference.
    const QString key = sheetKey(sorszam, evszam);
    CountSheetClosingResult result;
    c.beginTrans();
    try {
        // The header is locked: a sheet closed or voided by another workstation meanwhile is refused.
        const QList<QStringList> header = QueryRows(
            c,
            QStringLiteral("SELECT CASE WHEN lezarva IS NULL THEN 0 ELSE 1 END, rontott, raktarkod, "
                           "coalesce(reszlegszam, 0), "
                           "coalesce(munkaszam, 0) FROM leltariv_fejlec WHERE sorszam = ? AND evszam = ? FOR "
                           "UPDATE"),
            {sorszam, evszam});
        if (header.isEmpty())
            throw ECorvantis(Msg::MSG_LELTARMODUL_IVNEMLEZARHATO);
        // The order of the checks decides the sentence shown: a sheet both closed and voided is
        // reported as already closed.
        if (header[0][0].toInt() != 0)
            throw ECorvantis(Msg::MSG_LELTARMODUL_IVMARLEZARVA);
        if (header[0][1].toInt() != 0)
            throw ECorvantis(Msg::MSG_LELTARMODUL_RONTOTTIVLEZARAS);
        const int warehouse = header[0][2].toInt();
        // The date is written before anything is posted. If the posting then refuses, the rollback
        // reopens the sheet.
        c.exec(QStringLiteral("UPDATE leltariv_fejlec SET lezarva = CAST(? AS date) WHERE sorszam = ? AND "
                              "evszam = ?"),
               {closingDate.toString(Qt::ISODate), sorszam, evszam});

        const SessionState& s = Session();
        // Both documents' products are locked before the first takes its number (the lock order: the
        // sheet, the warehouse, the products, the numbering).
        const QList<StockDocumentLine> shortages = differenceLines(c, sorszam, evszam, true, priceless);
        // Both lists are read while the header is locked and before either document is posted, so
        // the issue and the receipt come from the same state of the sheet.
        const QList<StockDocumentLine> surpluses = differenceLines(c, sorszam, evszam, false, priceless);
        // A product can occur more than once here, for instance with several sheet lines under
        // different serial numbers.
        QList<int> products;
        for (const StockDocumentLine& l : shortages + surpluses)
            products << l.product;
        // The result is not needed, the query is run for its lock: the warehouse row cannot be
        // changed or deleted until the transaction ends, while other transactions may still take
        // the same shared lock.
        QueryRows(c, QStringLiteral("SELECT kod FROM raktar WHERE kod = ? FOR SHARE"), {warehouse});
        LockProducts(c, products);
        for (const bool shortage : {true, false}) {
            const QList<StockDocumentLine>& lines = shortage ? shortages : surpluses;
            // No document is made for an empty side and its number in the result stays 0. A sheet
            // without differences is closed with no document at all.
            if (lines.isEmpty())
                continue;
            StockDocumentHeader h;
            h.kind = shortage ? StockKind::Issue : StockKind::Receipt;
            // An issue takes the missing goods out of the warehouse and a receipt brings the extra
            // goods into it; the other side of the movement is 0.
            h.source = shortage ? warehouse : 0;
            h.target = shortage ? 0 : warehouse;
            h.date = QDate::currentDate();
            h.department = header[0][3].toInt();
            h.job = header[0][4].toInt();
            h.priceless = priceless;
            h.remark = (shortage ? Msg::rsLeltarHiany : Msg::rsLeltarTobblet).text() + QStringLiteral(" (") +
                       key + QLatin1Char(')');
            h.unitPriceDecimals = s.UnitPriceDecimals;
            h.netDecimals = s.NetDecimals;
            h.vatDecimals = s.VatDecimals;
            h.grossDecimals = s.GrossDecimals;
            h.quantityDecimals = s.QuantityDecimals;
            h.weightDecimals = s.WeightDecimals;
            h.baseCurrencyCode = s.BaseCurrencyCode;
            h.baseCurrencyName = s.BaseCurrencyName;
            h.serialsManaged = serials;
            // The totals add up the line amounts as already rounded, so the header matches the sum
            // of its lines.
            for (const StockDocumentLine& l : lines) {
                h.net += l.net;
                h.gross += l.gross;
            }
            // Set anew in each pass, because the callback holds its own copy of `shortage` and
            // with it the movement code of the link, "K" for the issue and "B" for the receipt.
            // The document's number is not known before the posting, so the mark and the link row
            // are written from here. The source columns filled here are the ones LinkedDocuments()
            // filters by.
            rules.insideTransaction = [&c, &key, shortage](int number) {
                c.exec(QStringLiteral("UPDATE bizonylat SET leltarivbol = 1 WHERE sorszam = ?"), {number});
                c.exec(QStringLiteral(
                           "INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, "
                           "s_sorszam, d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) "
                           "VALUES (?, ?, NULL, ?, ?, ?, 0, 0)"),
                       {key, QString::number(number), number, kSheetLinkCode,
                        shortage ? QStringLiteral("K") : QStringLiteral("B")});
            };
            const int number = StockDocumentPosting(c).Post(h, lines, rules);
            (shortage ? result.shortageDocument : result.surplusDocument) = number;
        }
        // The events belong to the closing's transaction: they commit with it.
        if (result.shortageDocument)
            log(StockDocumentPosting::PostedEvent(StockKind::Issue),
                QString::number(result.shortageDocument));
        if (result.surplusDocument)
            log(StockDocumentPosting::PostedEvent(StockKind::Receipt),
                QString::number(result.surplusDocument));
        // Logged for a closing without documents too.
        log(22002);
        c.commitTrans();
    } catch (...) {
        // The rollback is tried only while the connection is open and a transaction is still
        // pending. The bare throw then passes on the original exception, so the caller gets its
        // sentence.
        if (c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
    return result;
}

// Marks the sheet voided first and then voids its documents, all in one transaction. There are two
// ways to fail: an exception is passed on after the rollback, and a refusal by the document
// voiding returns false.
bool CountSheetClosing::Void(DbConnection& c, int sorszam, int evszam) {
    c.beginTrans();
    // Declared outside the try block because the logging after the commit still needs it.
    bool closed = false;
    try {
        const QList<QStringList> header =
            QueryRows(c,
                      QStringLiteral("SELECT rontott, CASE WHEN lezarva IS NULL THEN 0 ELSE 1 END FROM "
                                     "leltariv_fejlec WHERE sorszam = ? "
                                     "AND evszam = ? FOR UPDATE"),
                      {sorszam, evszam});
        // A missing sheet gets the same sentence as one already voided. The row lock makes a
        // second voiding of the same sheet wait here and then find rontott set.
        if (header.isEmpty() || header[0][0].toInt() != 0)
            throw ECorvantis(Msg::MSG_LELTARMODUL_MARRONTOTT);
        closed = header[0][1].toInt() != 0;
        c.exec(QStringLiteral("UPDATE leltariv_fejlec SET rontott = 1 WHERE sorszam = ? AND evszam = ?"),
               {sorszam, evszam});
        // An open sheet has posted nothing yet, so marking its header is enough.
        if (closed) {
            QStringList numbers;
            for (int n : LinkedDocuments(c, sorszam, evszam))
                numbers << QString::number(n);
            // The documents are voided inside this transaction: all of them with the sheet, or none.
            TBizonylatRont ront(VoidCaller::CountSheet);
            // The numbers go over as one comma-separated text, such as "101,102".
            if (!ront.BizonylatrontasMuvelet(numbers.join(QLatin1Char(',')))) {
                // Leaving by return does not reach the catch block, so the mark on the sheet has
                // to be rolled back here.
                c.rollbackTrans();
                return false;
            }
        }
        c.commitTrans();
    } catch (...) {
        if (c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
    // Logged after the commit, so a voiding that was rolled back leaves no event. Voiding an open
    // sheet logs nothing here.
    if (closed)
        log(22004);
    return true;
}

} // namespace cv
