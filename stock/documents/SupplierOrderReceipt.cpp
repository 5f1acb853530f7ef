// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/SupplierOrderReceipt.h"

#include "stock/documents/StatementQueue.h"
#include "stock/documents/StockDocumentDraft.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/ExchangeRates.h"
#include "common/GridHelpers.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/OrderDifference.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

#include <QDate>

namespace cv {

namespace {

// Turns supplier orders into the lines of a receipt draft and closes those orders when the receipt
// is posted. LoadInto copies the orders' goods into the draft, and MergeLines may then combine
// identical lines. Merging sets Merged, which changes how PostInTransaction treats the orders.
// LockInTransaction and PostInTransaction belong inside the posting's transaction, the lock first.
// The link between a draft line and its order is the order code kept in OrderItemID.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

double num(const QString& text) {
    return text.isEmpty() ? 0 : text.toDouble();
}

// What the merge needs of the editor: the flag while which its item handlers stand still.
class DraftWindow : public IDocumentWindow {
public:
    explicit DraftWindow(StockDocumentDraft& draft)
        : m_draft(draft) {}
    // Hands out the draft's own flag by reference, so whatever the merge sets here is seen by the
    // draft at once. The draft must outlive this window.
    bool& eventsSuppressed() override { return m_draft.Merging; }

private:
    StockDocumentDraft& m_draft;
};

} // namespace

// The result is sorted by code, a repeated code comes back once and an unknown one not at all, so
// it must not be paired with `codes` by index.
QList<SupplierOrderRef> SupplierOrderReceipt::ReadOrders(const QList<int>& codes) {
    QList<SupplierOrderRef> orders;
    for (const QStringList& row : QueryRows(
             company(),
             QStringLiteral("SELECT kod, azonosito, coalesce(reszlegszam, 0), coalesce(munkaszam, 0) FROM "
                            "szmegrendeles WHERE kod = ANY(CAST(? AS int[])) ORDER BY kod"),
             {IntArrayText(codes)}))
        orders.append({row[0].toInt(), row[1], row[2].toInt(), row[3].toInt()});
    return orders;
}

QString SupplierOrderReceipt::KeyList() const {
    QStringList keys;
    for (const SupplierOrderRef& o : Orders)
        keys << QString::number(o.code);
    return keys.join(QStringLiteral(", "));
}

// Returns the number of lines appended. 0 means the orders held no goods, yet the header has
// already been changed by then. Lines already in the draft are not cleared here.
int SupplierOrderReceipt::LoadInto(StockDocumentDraft& d) {
    // The header: one order's department and job number; several orders' those of the first, each
    // only when the order list filters by it; the user's own where none is given.
    int department = 0, job = 0;
    if (!Orders.isEmpty()) {
        const SupplierOrderRef& first = Orders.first();
        if (!Several) {
            department = first.department;
            job = first.job;
        } else {
            if (FilterByDepartment && first.department > 0)
                department = first.department;
            if (FilterByJob && first.job > 0)
                job = first.job;
        }
    }
    const QPair<int, int> user = StockDocumentDraft::UserDepartmentAndJob();
    if (department == 0)
        department = user.first;
    if (job == 0)
        job = user.second;
    d.Fejlec->first();
    d.Fejlec->edit();
    d.Fejlec->fieldByName(QStringLiteral("Reszlegszam")).setValue(department);
    d.Fejlec->fieldByName(QStringLiteral("Munkaszam")).setValue(job);
    d.Fejlec->post();

    const SessionState& s = Session();
    const bool priceless =
        ReadCompanySettingBool(QStringLiteral("Keszletkonyveles arnelkul"), QStringLiteral("0"));
    QDate today = QDate::currentDate();
    int loaded = 0;
    // Lowered on both ways out; without the catch, a failed query would leave the draft marked as
    // loading.
    d.Loading = true;
    try {
        for (const SupplierOrderRef& order : Orders) {
            // The order's lines are the ledger rows of movement 'M' whose document number is the
            // order code, bound as text. The values are read by column position below, so a column
            // inserted in the middle of the SELECT shifts the indexes after it.
            const QList<QStringList> rows = QueryRows(
                company(),
                QStringLiteral(
                    "SELECT k.arukod, k2.arumegnevezes, coalesce(k.mennyiseg, 0), k.mee, k.valutakod, "
                    "coalesce(k.valutaegysegar, 0), coalesce(k.egyebkoltseg, 0), k2.megjegyzes, "
                    "coalesce(k.forras, 0), coalesce(k.cel, 0), k.afakod, coalesce(k.afakulcs, 0), k2.vtsz, "
                    "coalesce(k.valutaertek, 0), k2.gyariszam, coalesce(k2.engedmenyszazalek, 0) "
                    "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.mozgaskod = 'M' AND "
                    "k.bizonylatszam = ? ORDER BY k.sorszam"),
                {QString::number(order.code)});
            for (const QStringList& row : rows) {
                const int product = row[0].toInt();
                // Skipped before anything is appended or counted, so the line numbers stay
                // consecutive across all the orders.
                if (IsServiceProduct(product))
                    continue;
                // The order's warehouse becomes the target, its supplier the source.
                d.TargetCode = row[8].toInt();
                d.SourceCode = row[9].toInt();
                // The warehouse as the user's language names it, its first name where it has none.
                d.TargetName = company()
                                   .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM "
                                                          "raktar WHERE kod = ?")
                                               .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
                                           {d.TargetCode})
                                   .toString();
                d.SourceName = d.SourceCode == 0 ? QString() : GetCustomerName(d.SourceCode);
                // Must come before the field writes below, which go to the current line of
                // SegedKonyv.
                d.AppendLine(row[7]);
                auto f = [&](const char* name) -> Field& {
                    return d.SegedKonyv->fieldByName(QString::fromLatin1(name));
                };
                const double quantity = num(row[2]);
                double price = 0;
                if (!priceless) {
                    // Today's rate is used, not that of the order's date. A currency price of 2.5
                    // at a rate of 400 becomes 1000; without a positive rate the price is 0.
                    const double rate = GetLastExchangeRate(row[4].toInt(), today);
                    price = rate > 0 ? RoundLikeKerekit(s.UnitPriceDecimals, num(row[5]) * rate) : 0;
                }
                f("TetelSorszam").setValue(loaded + 1);
                f("AruMegnevezes").setValue(row[1]);
                f("Mennyiseg").setValue(quantity);
                f("Mee").setValue(row[3]);
                f("Egysegar").setValue(price);
                // Computed from the price already rounded, so the net agrees with the unit price
                // shown on the line.
                f("Netto").setValue(priceless ? 0.0 : CalcNetValue(price, quantity));
                f("Egyebkts").setValue(num(row[6]));
                f("Afakod").setValue(row[10].toInt());
                f("Afakulcs").setValue(num(row[11]));
                f("Arukod").setValue(product);
                f("Termekkod").setValue(GetProductCode(product));
                f("vtsz").setValue(row[12]);
                f("ValutaErtek").setValue(num(row[13]));
                f("Gyariszam").setValue(row[14]);
                // Holds the code of the order, not of its ledger row, so lines of one order share
                // it. PostInTransaction uses it to find the order's lines.
                f("OrderItemID").setValue(order.code);
                f("Engedmenyszazalek").setValue(num(row[15]));
                // The line keeps its own parties, whereas the draft's source and target are
                // overwritten with each goods line and end as those of the last one.
                f("Forras").setValue(d.SourceName);
                f("ForrasKod").setValue(d.SourceCode);
                f("Cel").setValue(d.TargetName);
                f("Celkod").setValue(d.TargetCode);
                d.NettoCalc(false);
                d.AddPending(d.TargetCode, product, quantity);
                d.SegedKonyv->post();
                ++loaded;
            }
        }
    } catch (...) {
        d.Loading = false;
        throw;
    }
    d.Loading = false;
    d.OsszesenCalc();
    return loaded;
}

// Returns true only when lines were really merged. "Nem" never merges, "Igen" merges without
// asking, and other values of the setting ask the user first.
bool SupplierOrderReceipt::MergeLines(StockDocumentDraft& d) {
    const QString setting =
        ReadCompanySetting(QStringLiteral("Gongyoles megrendeles"), QStringLiteral("Nem"));
    if (setting == QStringLiteral("Nem"))
        return false;
    // A difference in one key is enough to keep lines apart: the same product at 100 and at 110
    // stays on two lines. Lines of 5 and 3 that agree in all the keys become one of 8.
    const QStringList keys{QStringLiteral("VTSZ"), QStringLiteral("GYARISZAM"), QStringLiteral("EGYSEGAR"),
                           QStringLiteral("ARUKOD"), QStringLiteral("AFAKOD")};
    const QStringList sums{QStringLiteral("NETTO"), QStringLiteral("MENNYISEG"),
                           QStringLiteral("VALUTAERTEK")};
    DraftWindow window(d);
    // With false as the last argument the call only tells whether there is something to merge, so
    // the user is not asked needlessly; the call with true below does the work.
    if (!MergeIdenticalItemLines(*d.SegedKonyv, keys, sums, window, false))
        return false;
    if (setting != QStringLiteral("Igen")) {
        QString question = Msg::MSG_GONGYOLES_KERDES.text();
        // The question gets an extra sentence when difference orders are switched on, because a
        // merged receipt creates none.
        if (ReadCompanySettingBool(QStringLiteral("Kulonbozeti megrendeles keszitese"), QStringLiteral("1")))
            question += QStringLiteral("\r\r") + Msg::MSG_GONGYOLES_NINCS_KULONBOZETI.text();
        if (AskQuestion(MessageText::keyedText(QStringLiteral("MSG_GONGYOLES_KERDES"), question)) != mrYes)
            return false;
    }
    // Set only once the merge is decided; PostInTransaction relies on it, as the merged lines no
    // longer tell which order they came from.
    Merged = true;
    MergeIdenticalItemLines(*d.SegedKonyv, keys, sums, window, true);
    // The merged lines are the document's own: numbered anew, no order's key, the gross again.
    d.Merging = true;
    DataSet& k = *d.SegedKonyv;
    for (bool more = k.first(); more && !k.eof(); more = k.next()) {
        k.edit();
        k.fieldByName(QStringLiteral("TetelSorszam")).setValue(k.recNo());
        k.fieldByName(QStringLiteral("OrderItemID")).setValue(0);
        d.BruttoCalc();
        k.post();
    }
    d.Merging = false;
    d.OsszesenCalc();
    return true;
}

// Gives two remark lines, or none when no order has an identifier. For order 4 identified as A-1
// and order 9 without one, the first text receives "4, 9" and the second "A-1".
QStringList SupplierOrderReceipt::RemarkLines(const QString& keysText, const QString& identifiersText) const {
    QStringList identifiers;
    for (const SupplierOrderRef& o : Orders)
        if (!o.identifier.isEmpty())
            identifiers << o.identifier;
    if (identifiers.isEmpty())
        return {};
    QString keys = KeyList();
    return {QString(keysText).replace(QStringLiteral("%s"), keys),
            QString(identifiersText).replace(QStringLiteral("%s"), identifiers.join(QStringLiteral(", ")))};
}

// Locks the order rows until the transaction ends and returns the products on them. Locking by
// ascending code makes two workstations receiving overlapping orders wait for each other instead
// of deadlocking on these rows. The products are read after the lock.
QList<int> SupplierOrderReceipt::LockInTransaction() const {
    QList<int> codes;
    for (const SupplierOrderRef& o : Orders)
        codes << o.code;
    company().exec(
        QStringLiteral("SELECT kod FROM szmegrendeles WHERE kod = ANY(CAST(? AS int[])) ORDER BY kod "
                       "FOR UPDATE"),
        {IntArrayText(codes)});
    return OrderItemProducts(company(), codes, true);
}

// Errors are passed on, so that the surrounding transaction can be rolled back as a whole.
void SupplierOrderReceipt::PostInTransaction(int documentNumber, StockDocumentDraft& d) {
    const bool differences =
        ReadCompanySettingBool(QStringLiteral("Kulonbozeti megrendeles keszitese"), QStringLiteral("1"));
    // Taken before the loop below filters SegedKonyv, so the check for an order's lines sees those
    // of all the orders.
    const QList<StockDocumentLine> lines = d.Lines();
    // The warehouse's incoming figures: lowered by what was received, or by the orders' whole
    // quantities when no difference order keeps the rest.
    if (differences) {
        // Receiving 3 of 10 ordered takes 3 off the incoming figure and leaves 7 for the
        // difference order; the other branch takes off the whole 10.
        for (const StockDocumentLine& line : lines)
            AdjustOrderQuantities(line.product, d.TargetCode, 0, -line.quantity, 0);
    } else if (!Orders.isEmpty()) {
        ReverseOrderStockFigures(false, KeyList());
    }
    DataSet& k = *d.SegedKonyv;
    for (const SupplierOrderRef& order : Orders) {
        const bool hasLine = std::any_of(lines.cbegin(), lines.cend(), [&](const StockDocumentLine& l) {
            return l.orderItemId == order.code;
        });
        // An order whose lines were all removed from the draft stays open. After a merge the lines
        // carry 0 instead of a code, so the test cannot apply and all the orders are closed.
        if (!Merged && !hasLine)
            continue;
        company().exec(QStringLiteral("UPDATE szmegrendeles SET bizonylatszam = ?, lezart = 1 WHERE kod = ?"),
                       {documentNumber, order.code});
        if (Merged)
            continue;
        // With several orders the dataset is narrowed to this order's lines, otherwise the others'
        // quantities would be compared with it too. The code is captured by value because the
        // dataset keeps the filter.
        if (Several) {
            const int code = order.code;
            k.onFilterRecord = [code](DataSet& ds) {
                return ds.fieldByName(QStringLiteral("OrderItemID")).asInteger() == code;
            };
            k.setFiltered(true);
        }
        try {
            CreateDifferenceOrder(order.code, QStringLiteral("M"), QString::number(documentNumber),
                                  QStringLiteral("B"), k);
        } catch (...) {
            // Removed on failure as well, or the draft would go on hiding the other orders' lines
            // after the error.
            k.setFiltered(false);
            k.onFilterRecord = nullptr;
            throw;
        }
        k.setFiltered(false);
        k.onFilterRecord = nullptr;
    }
}

} // namespace cv
