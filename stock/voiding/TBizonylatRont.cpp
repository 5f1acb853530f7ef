// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/voiding/TBizonylatRont.h"

#include "stock/documents/StatementQueue.h"
#include "stock/voiding/FifoRecosting.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/LockOrder.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <algorithm>

namespace cv {

namespace {

// A refusal found inside the void's transaction (the transaction is rolled back).
class EVoidRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EVoidRefused"; }
};

// Empty text counts as 0, which also covers the empty default that moveStock gets from value(0)
// when no row came back.
double num(const QString& text) {
    return text.isEmpty() ? 0 : text.toDouble();
}

// The stock of a warehouse and product moved by a signed quantity; the figure after it.
double moveStock(DbConnection& c, int warehouse, int product, double delta) {
    // A product with no line in the warehouse yet gets one holding just the delta, and a NULL
    // quantity counts as 0. With 5 in stock and a delta of -8 the figure returned is -3; whether
    // that is acceptable is decided by voidDocument, not here.
    return num(QueryRows(c,
                         QStringLiteral(
                             "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES "
                             "(CAST(? AS smallint), CAST(? AS int), CAST(? AS float8), CAST(? AS smallint)) "
                             "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = "
                             "coalesce(rakkesz.mennyiseg, 0) + excluded.mennyiseg RETURNING mennyiseg"),
                         {warehouse, product, delta, int(Session().QuantityDecimals)})
                   .value(0)
                   .value(0));
}

// One ledger row of the document, as it stood before the void changed anything. source and target
// are the row's own warehouses, which the stock moves use instead of those of the header.
struct Item {
    int row = 0;
    int product = 0;
    bool voided = false;
    double quantity = 0;
    double price = 0;
    int priceDecimals = 2;
    QDate date;
    int source = 0;
    int target = 0;
    QString serial;
};

} // namespace

// A document header as BizonylatrontasMuvelet loads it before the transaction. Only check changes
// it afterwards, by filling reactivate.
struct TBizonylatRont::Document {
    int number = 0;
    QString kind;
    int source = 0;
    int target = 0;
    QString remark;
    bool voided = false;
    // The value is "-" when the header is flagged as coming from a count sheet but no link names
    // the sheet; check relies on that single character to look for the name in the remark.
    QString sheet;         // the count sheet that made it ("12/2026"), empty for other documents
    QList<int> reactivate; // hidden warehouses the user wants in use again
};

TBizonylatRont::TBizonylatRont(VoidCaller caller, QObject* parent)
    : QObject(parent)
    , m_caller(caller) {
    setObjectName(QStringLiteral("BizonylatRont"));
    LoadMessages();
}

// Runs in the constructor, so the refusal text is ready before check can need it.
void TBizonylatRont::LoadMessages() {
    TranslateComponent(this);
    m_msgBevetMelybolKivet = GetComponentFormTextOr(
        QStringLiteral("msgBevetMelybolKivet"), this,
        QStringLiteral(
            "A bevételezést nem lehet rontani, mert szerepel rajta olyan gyáriszámos termék, melyből már "
            "készült kivét! Először a kivétet kell rontani!"));
}

// Runs before the transaction and takes no locks, because it can wait on the user's answers. What
// it reads may therefore be out of date by the time the void starts, which is why the voided flag
// is read again under lock. It writes nothing to the database; the first refusal, or an answer
// other than yes, ends it with false.
bool TBizonylatRont::check(Document& d) {
    DbConnection& c = DataModule().CompanyConnection();
    const QString n = QString::number(d.number);
    DocumentNumberText = n;
    if (d.voided) {
        ShowWarning(Msg::MSG_RONTOTT_BIZIT_VRONTANI);
        return false;
    }
    // A document belonging to a production, through its header or one of its items, can be voided
    // only by the production caller.
    if (m_caller != VoidCaller::Production &&
        c.scalar(QStringLiteral("SELECT 1 FROM gyartas_fejlec WHERE bizoszam = ? UNION ALL "
                                "SELECT 1 FROM gyartas_tetel WHERE bizoszam = ? LIMIT 1"),
                 {d.number, d.number})
            .isValid()) {
        ShowWarning(Msg::MSG_NEM_LEHET_RONATNI_MERT_GYARTAS);
        return false;
    }
    // A count sheet's documents are marked and linked to the sheet (older ones carry "Leltár ... (sheet)"
    // as their remark); the sheet voids them.
    if (m_caller != VoidCaller::CountSheet &&
        (!d.sheet.isEmpty() || d.remark.startsWith(QStringLiteral("Leltár ")))) {
        // The linked sheet wins when it is longer than the "-" mark. Otherwise the name is cut
        // from between the brackets: "Leltár 2026 (12/2026)" has them at 12 and 20, so mid(13, 7)
        // gives "12/2026". A remark without a bracket pair is shown whole.
        const int open = int(d.remark.indexOf(QLatin1Char('(')));
        const int close = int(d.remark.indexOf(QLatin1Char(')')));
        const QString sheet = d.sheet.size() > 1          ? d.sheet
                              : open >= 0 && close > open ? d.remark.mid(open + 1, close - open - 1)
                                                          : d.remark;
        ShowWarning(Msg::MSG_LELTARIV_BIZONYLAT_HIVATKOZAS.arg(sheet));
        return false;
    }
    // A receipt is refused when a valid issue on another document carries the same product and the
    // same serial number. Voided issues do not count, so the receipt can go once that issue has
    // been voided. Rows without a serial number never block it.
    if (d.kind == QLatin1String("B") &&
        c.scalar(QStringLiteral(
                     "SELECT 1 FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                     "WHERE k.bizonylatszam = ? AND k.mozgaskod = 'B' AND coalesce(k2.gyariszam, '') <> '' "
                     "AND EXISTS (SELECT 1 FROM konyv o JOIN konyv2 o2 ON o2.sorszam = o.sorszam "
                     "WHERE o.mozgaskod = 'K' AND o.rontott = 0 AND o.arukod = k.arukod "
                     "AND o.bizonylatszam <> ? AND o2.gyariszam = k2.gyariszam) LIMIT 1"),
                 {n, n})
            .isValid()) {
        ShowWarning(MessageText::keyedText(QStringLiteral("msgBevetMelybolKivet"), m_msgBevetMelybolKivet));
        return false;
    }
    // Asked after the refusals, so the user is not asked to confirm a document that cannot be
    // voided anyway. Other callers get no question here.
    if (m_caller == VoidCaller::StockList && AskQuestion(Msg::MSG_RONTJA_BIZONYLAT.arg(n)) != mrYes)
        return false;
    // A warehouse of the document hidden since: used again only when the user says so.
    QList<int> warehouses;
    // Only the warehouses whose stock the void will move matter: the target of a receipt, the
    // source of an issue, both for a transfer.
    if (d.kind == QLatin1String("B"))
        warehouses << d.target;
    else if (d.kind == QLatin1String("K"))
        warehouses << d.source;
    else
        warehouses << d.source << d.target;
    QList<int> hidden;
    // In raktar a nonzero aktiv means hidden; the void sets it to 0 to bring the warehouse back.
    for (const QStringList& row : QueryRows(
             c, QStringLiteral("SELECT kod FROM raktar WHERE kod = ANY(CAST(? AS int[])) AND aktiv <> 0"),
             {IntArrayText(warehouses)}))
        hidden << row[0].toInt();
    if (!hidden.isEmpty()) {
        if (AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
            return false;
        // Only noted here. The warehouse is changed inside the transaction, so a void that fails
        // later leaves it hidden.
        d.reactivate = hidden;
    }
    return true;
}

// Voids all the listed documents or none of them. A text that is not a whole number stops the call
// before anything is read, while an empty list succeeds with nothing to do. " 7, 3,3" becomes 3
// and 7.
bool TBizonylatRont::BizonylatrontasMuvelet(const QString& numbers) {
    LastErrorMessage.clear();
    QList<int> list;
    for (const QString& part : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok) {
            LastErrorMessage = Msg::MSG_NEM_EGESZ_SZAM.arg(part.trimmed()).text();
            ShowError(Msg::MSG_NEM_EGESZ_SZAM.arg(part.trimmed()));
            return false;
        }
        // A repeated number is kept once, so no document is handled twice in one call.
        if (!list.contains(n))
            list << n;
    }
    std::sort(list.begin(), list.end());
    if (list.isEmpty())
        return true;
    DbConnection& c = DataModule().CompanyConnection();
    QList<Document> documents;
    // Only receipts, issues and transfers are picked up; a number with no such header simply
    // yields no document and no error.
    for (const QStringList& row :
         QueryRows(c,
                   QStringLiteral(
                       "SELECT sorszam, mozgasnem, coalesce(forras, 0), coalesce(cel, 0), "
                       "coalesce(megjegyzes, ''), coalesce(rontott, 0), coalesce((SELECT l.s_bizonylatszam "
                       "FROM bizonylat_kapcsolat l WHERE l.d_sorszam = bizonylat.sorszam AND l.s_mozgaskod = "
                       "'L' LIMIT 1), CASE WHEN leltarivbol <> 0 THEN '-' ELSE '' END) FROM bizonylat WHERE "
                       "sorszam = ANY(CAST(? AS int[])) AND mozgasnem IN ('B', 'K', 'A') ORDER BY sorszam"),
                   {IntArrayText(list)})) {
        Document d;
        d.number = row[0].toInt();
        d.kind = row[1];
        d.source = row[2].toInt();
        d.target = row[3].toInt();
        d.remark = row[4];
        d.voided = row[5].toInt() != 0;
        d.sheet = row[6];
        documents << d;
    }
    // Every document must pass before the first write, so one refusal stops the whole list. check
    // has already shown its message or taken the user's no; "refused" only tells the caller that
    // nothing was done.
    for (Document& d : documents)
        if (!check(d)) {
            LastErrorMessage = QStringLiteral("refused");
            return false;
        }

    const bool negativeAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    const QString valuation =
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    // When the caller already has a transaction open, a savepoint is used, so a failure undoes
    // just this void and the caller's earlier work remains. The commit is then the caller's as
    // well.
    const bool own = !c.inTransaction();
    std::unique_ptr<Savepoint> savepoint;
    if (own)
        c.beginTrans();
    else
        savepoint = std::make_unique<Savepoint>(c);
    try {
        QList<int> numbersFound, reactivated;
        QStringList texts;
        for (const Document& d : documents) {
            numbersFound << d.number;
            texts << QString::number(d.number);
            reactivated << d.reactivate;
        }
        // In the lock order, held until the end: the headers and the supplier orders they received
        // (what another workstation voids or changes meanwhile waits for this one, or is seen here),
        // the warehouses made visible again, the products (with those of the orders' figures).
        for (const QStringList& row : QueryRows(
                 c,
                 QStringLiteral("SELECT coalesce(rontott, 0) FROM bizonylat WHERE sorszam = ANY(CAST(? AS "
                                "int[])) ORDER BY sorszam FOR UPDATE"),
                 {IntArrayText(numbersFound)}))
            if (row[0].toInt() != 0)
                throw EVoidRefused(Msg::MSG_IDOKOZBEN_RONTOTT_BIZI);
        // Besides being locked, these orders are needed below, because the void also changes the
        // figures of their products.
        QList<int> orders;
        for (const QStringList& row :
             QueryRows(c,
                       QStringLiteral("SELECT kod FROM szmegrendeles WHERE bizonylatszam = ANY(CAST(? AS "
                                      "int[])) ORDER BY kod FOR UPDATE"),
                       {IntArrayText(numbersFound)}))
            orders << row[0].toInt();
        // This lock strength still lets other sessions insert rows that refer to the warehouse by
        // foreign key, which FOR UPDATE would hold up.
        if (!reactivated.isEmpty())
            QueryRows(
                c,
                QStringLiteral("SELECT kod FROM raktar WHERE kod = ANY(CAST(? AS int[])) ORDER BY kod FOR "
                               "NO KEY UPDATE"),
                {IntArrayText(LockKeys(reactivated))});
        // Gathered from the ledger rows of all the documents, then joined with the orders'
        // products, so that a single LockProducts call covers everything. Locking document by
        // document would take products in differing orders and invite deadlocks.
        QList<int> products;
        for (const QStringList& row :
             QueryRows(c,
                       QStringLiteral("SELECT DISTINCT arukod FROM konyv WHERE bizonylatszam = ANY(CAST(? AS "
                                      "text[])) AND mozgaskod IN ('B', 'K', 'A')"),
                       {TextArrayText(texts)}))
            products << row[0].toInt();
        if (!orders.isEmpty())
            products << OrderItemProducts(c, orders, true);
        LockProducts(c, products);
        for (const Document& d : documents) {
            // Set again for each document, because check left the number of the last one here.
            // After a failure it names the document that was being voided.
            DocumentNumberText = QString::number(d.number);
            if (!d.reactivate.isEmpty())
                c.exec(QStringLiteral("UPDATE raktar SET aktiv = 0 WHERE kod = ANY(CAST(? AS int[]))"),
                       {IntArrayText(d.reactivate)});
            voidDocument(c, d, negativeAllowed, valuation);
        }
        if (own)
            c.commitTrans();
        else
            savepoint->release();
    } catch (const std::exception& e) {
        // The exception may come from a lost connection or a transaction that has already ended,
        // so both are tested before rolling back.
        if (own) {
            if (c.isOpen() && c.inTransaction())
                c.rollbackTrans();
        } else {
            savepoint->rollback();
        }
        // Reported after the rollback, so that a transaction opened here does not hold its locks
        // while a message box waits for the user.
        reportFailure(e);
        return false;
    }
    // Logged only after the work went through, one event for each document; the callback may be
    // unset.
    if (Session().LogEvent)
        for (const Document& d : documents)
            Session().LogEvent(11008, 0, QString(), QString::number(d.number));
    return true;
}

// Expects an open transaction with the headers, orders and products already locked. It first takes
// back the quantities row by row, then marks the header, and only then costs later movements
// again, since that step reads the figures and voided marks left by the first. A thrown refusal
// leaves the undoing to the caller.
void TBizonylatRont::voidDocument(DbConnection& c, const Document& d, bool negativeAllowed,
                                  const QString& valuation) {
    const QString n = QString::number(d.number);
    const bool receipt = d.kind == QLatin1String("B");
    const bool issue = d.kind == QLatin1String("K");
    QList<Item> items;
    // The number alone does not identify the rows: konyv also keeps supplier order rows under
    // their order number with the code 'M', so the movement code is part of the condition.
    for (const QStringList& row :
         QueryRows(c,
                   QStringLiteral(
                       "SELECT k.sorszam, k.arukod, coalesce(k.rontott, 0), coalesce(k.mennyiseg, 0), "
                       "coalesce(k.egysegar, 0), coalesce(k.kegysegar, 2), CAST(k.datum AS date), "
                       "coalesce(k.forras, 0), coalesce(k.cel, 0), coalesce(k2.gyariszam, '') FROM konyv k "
                       "LEFT JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND "
                       "k.mozgaskod = ? ORDER BY k.sorszam"),
                   {n, d.kind})) {
        Item i;
        i.row = row[0].toInt();
        i.product = row[1].toInt();
        i.voided = row[2].toInt() != 0;
        i.quantity = num(row[3]);
        i.price = num(row[4]);
        i.priceDecimals = row[5].toInt();
        i.date = QDate::fromString(row[6], Qt::ISODate);
        i.source = row[7].toInt();
        i.target = row[8].toInt();
        i.serial = row[9];
        items << i;
    }
    QHash<int, bool> inBin;
    QMap<int, int> firstRow; // product -> its first row in the document
    for (const Item& i : items) {
        // The items come in row order, so the first one met has the product's lowest row number.
        // The recosting starts after it and so also reaches issues entered between two rows of
        // this document.
        if (!firstRow.contains(i.product))
            firstRow.insert(i.product, i.row);
        // Looked up once per product. A place other than 'A' means that the totals are kept in
        // aru2p instead of aru2; a NULL place counts as 'A'.
        if (!inBin.contains(i.product))
            inBin.insert(i.product,
                         c.scalar(QStringLiteral("SELECT trim(coalesce(hely, 'A')) FROM aru1 WHERE kod = ?"),
                                  {i.product})
                                 .toString() != QLatin1String("A"));
    }
    for (const Item& i : items) {
        // Skipping a row that is already voided keeps its quantity from being taken back a second
        // time.
        if (i.voided)
            continue;
        c.exec(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE sorszam = ?"), {i.row});
        // A table name cannot be a bound parameter, hence the %1. Voiding a receipt of 10 pieces
        // at 250 lowers mennyiseg and merlegdb by 10 and merlegar by 2500. A transfer changes none
        // of these, as the total over the warehouses stays the same.
        const QString table = inBin.value(i.product) ? QStringLiteral("aru2p") : QStringLiteral("aru2");
        // What the posting added to the totals goes again: a receipt's quantity and its value at the
        // row's unit price in the weighted-average figures, an issue's quantity back.
        if (receipt)
            c.exec(QStringLiteral(
                       "UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) - CAST(? AS float8), merlegdb = "
                       "coalesce(merlegdb, 0) - CAST(? AS float8), merlegar = coalesce(merlegar, 0) - "
                       "CAST(? AS float8) WHERE kod = ?")
                       .arg(table),
                   {i.quantity, i.quantity, i.quantity * i.price, i.product});
        else if (issue)
            c.exec(QStringLiteral(
                       "UPDATE %1 SET mennyiseg = coalesce(mennyiseg, 0) + CAST(? AS float8) WHERE kod = ?")
                       .arg(table),
                   {i.quantity, i.product});
        // The stock left in the warehouse after the move, for the check against negative stock
        // below.
        double last = 0;
        if (receipt) {
            last = moveStock(c, i.target, i.product, -i.quantity);
            // The last argument follows the direction of the goods: true where the void takes them
            // out of a warehouse, false where it puts them back.
            PostSerialNumberQuantity(i.product, i.target, i.serial, i.quantity, true);
        } else if (issue) {
            last = moveStock(c, i.source, i.product, i.quantity);
            PostSerialNumberQuantity(i.product, i.source, i.serial, i.quantity, false);
        } else {
            // The source only gets its goods back, so its figure is ignored; the target is the one
            // that can run short, and its figure is kept.
            moveStock(c, i.source, i.product, i.quantity);
            last = moveStock(c, i.target, i.product, -i.quantity);
            PostSerialNumberQuantity(i.product, i.source, i.serial, i.quantity, false);
            PostSerialNumberQuantity(i.product, i.target, i.serial, i.quantity, true);
        }
        // Rounding first keeps floating-point remainders from counting as a shortage: with 2
        // decimals, -0.001 becomes 0 and passes. The throw undoes the whole call, including
        // documents voided earlier in the list.
        if (!negativeAllowed && RoundLikeKerekit(Session().QuantityDecimals, last) < 0)
            throw EVoidRefused(Msg::MSG_NEM_LEHET_RONTANI);
        // The purchase price of a received product goes back to its last receipt before this one.
        if (receipt && !IsServiceProduct(i.product) &&
            HasNoLaterReceipts(i.product, n, d.kind, i.date, i.row))
            SetProductPurchasePrice(i.product, GetLastPurchaseUnitPrice(i.product, n, d.kind, i.date));
    }
    c.exec(QStringLiteral("UPDATE bizonylat SET rontott = 1 WHERE sorszam = ?"), {d.number});
    ClearRunningStockOfDocument(n, d.kind);

    // The later movements of the products are costed again without the voided rows.
    if (valuation == QStringLiteral("FIFO")) {
        // Must come after the rows are marked, because RecostLaterMovementsFifo leaves out voided
        // rows by that mark alone.
        for (auto it = firstRow.cbegin(); it != firstRow.cend(); ++it)
            RecostLaterMovementsFifo(c, it.key(), it.value());
    } else if (valuation == QStringLiteral("Mérlegelt átlagár") && receipt) {
        // Only a receipt changes the value and quantity behind the average, so issues and
        // transfers need no new costs under this method.
        for (auto it = firstRow.cbegin(); it != firstRow.cend(); ++it) {
            const QString table = inBin.value(it.key()) ? QStringLiteral("aru2p") : QStringLiteral("aru2");
            const QStringList figures =
                QueryRows(c,
                          QStringLiteral(
                              "SELECT coalesce(merlegar, 0), coalesce(merlegdb, 0) FROM %1 WHERE kod = ?")
                              .arg(table),
                          {it.key()})
                    .value(0);
            // Both figures already lack the voided receipt: a value of 10000 over a quantity of 40
            // gives an average of 250. With no quantity left the average is 0, and the margin
            // becomes the full selling price.
            const double quantity = num(figures.value(1));
            const double average = quantity != 0 ? num(figures.value(0)) / quantity : 0;
            // All later valid issues of the product get this one average, rounded to each row's
            // own decimals. As in the FIFO case, the margin is the quantity times the rounded
            // difference.
            c.exec(QStringLiteral(
                       "UPDATE konyv SET beszerzesiar = kerekit(CAST(? AS numeric), coalesce(kegysegar, 2)), "
                       "arres = mennyiseg * kerekit(CAST(egysegar - CAST(? AS float8) AS numeric), "
                       "coalesce(kegysegar, 2)) WHERE arukod = ? AND rontott = 0 AND mozgaskod = 'K' AND "
                       "sorszam > ?"),
                   {average, average, it.key(), it.value()});
        }
    }

    // The supplier orders this receipt received are open again, with their incoming quantities.
    if (receipt) {
        // The orders are found through the receipt's number in szmegrendeles, so this must run
        // before the next statement sets that number to 0. The order's ledger rows carry its code
        // as text, hence the cast.
        for (const QStringList& row :
             QueryRows(c,
                       QStringLiteral(
                           "SELECT k.arukod, coalesce(k.forras, 0), k.mennyiseg FROM konyv k WHERE "
                           "k.mozgaskod = 'M' AND k.mennyiseg IS NOT NULL AND k.bizonylatszam IN (SELECT "
                           "CAST(kod AS varchar) FROM szmegrendeles WHERE bizonylatszam = ?)"),
                       {d.number}))
            AdjustOrderQuantities(row[0].toInt(), row[1].toInt(), 0, num(row[2]), 0);
    }
    c.exec(QStringLiteral("UPDATE szmegrendeles SET bizonylatszam = 0, lezart = 0 WHERE bizonylatszam = ?"),
           {d.number});
    // Editors holding the products' older figures notice the change.
    c.exec(QStringLiteral(
               "UPDATE aru1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod IN (SELECT arukod FROM konyv "
               "WHERE bizonylatszam = ? AND mozgaskod = ?)"),
           {n, d.kind});
}

// The order of the tests matters: EVoidRefused is itself an ECorvantis, so it has to be recognised
// before the general case. Every branch leaves a text in LastErrorMessage for the caller.
void TBizonylatRont::reportFailure(const std::exception& e) {
    // A lost connection goes through the program's network-failure handling.
    if (HandleLostConnection(e)) {
        LastErrorMessage = Msg::MSG_KAPCSOLAT_MEGSZAKADT_MENTES.text();
        return;
    }
    // The database ended the work because of a clash with another session, not because of the
    // document, so the user gets a warning and can start the void again.
    if (const auto* db = dynamic_cast<const EDbError*>(&e);
        db && (db->isDeadlock() || db->isSerializationFailure())) {
        LastErrorMessage = Msg::MSG_DEADLOCK1.text();
        ShowWarning(Msg::MSG_DEADLOCK1);
        return;
    }
    // A refusal is an expected outcome and is shown as a warning with its own text, without the
    // general failure message around it.
    if (const auto* refused = dynamic_cast<const EVoidRefused*>(&e)) {
        LastErrorMessage = refused->message();
        ShowWarning(refused->messageText());
        return;
    }
    // The program's own exceptions carry a ready message; for others the bytes of what() are read
    // as UTF-8.
    const QString text = dynamic_cast<const ECorvantis*>(&e) ? static_cast<const ECorvantis&>(e).message()
                                                             : QString::fromUtf8(e.what());
    LastErrorMessage = text;
    ShowError(MessageText::keyedText(QStringLiteral("MSG_BIZONYLAT_RONTAS_HIBA"),
                                     Msg::MSG_BIZONYLAT_RONTAS_HIBA.text() + QStringLiteral(" (") + text +
                                         QLatin1Char(')')));
}

} // namespace cv
