// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetWork.h"

#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

namespace cv {

namespace {

// Holds the count sheet being edited and carries out the user's steps on it, leaving the database
// work on sheets mostly to CountSheet. The lists items and shown run in parallel: shown[n] tells
// whether items[n] is on the sheet, so each change of length or order must be made to both. A
// sheetNumber and sheetYear of 0 mark a sheet not yet saved, whose number is only proposed from
// the year of the cut-off day. Hidden lines stay in memory but are left out of the total and of
// what Save stores.
void log(int event) {
    if (Session().LogEvent)
        Session().LogEvent(event, 0, QString(), QString());
}

} // namespace

void CountSheetWork::NewSheet(const QList<int>& products, bool includeZeroStock) {
    header = CountSheetHeader();
    header.kelt = header.fordulonap = QDate::currentDate();
    // Must be cleared before ProposeNumber, which does nothing while a year is set.
    sheetNumber = sheetYear = 0;
    const int warehouse =
        ReadCompanySetting(QStringLiteral("Raktar felajanlas"), QStringLiteral("1")).toInt();
    // The warehouse has to be in the header before the items are read, as their query takes it
    // from there.
    SetWarehouse(
        warehouse,
        m_connection.scalar(QStringLiteral("SELECT megnevezes FROM raktar WHERE kod = ?"), {warehouse})
            .toString());
    ProposeNumber();
    items = CountSheet::ProductItems(m_connection, header.raktarkod, products, header.hasznalandoar,
                                     includeZeroStock);
    shown = QList<bool>(items.size(), true);
    m_loadedDepartment = m_loadedJob = 0;
}

void CountSheetWork::LoadSheet(int number, int year, bool asCopy) {
    header = CountSheet::LoadHeader(m_connection, number, year);
    items = CountSheet::LoadItems(m_connection, number, year);
    shown = QList<bool>(items.size(), true);
    // Remembered so that Save can tell whether a closed sheet's department or job was changed.
    m_loadedDepartment = header.reszlegszam;
    m_loadedJob = header.munkaszam;
    // A copy keeps the lines with their quantities and prices but becomes a new, open sheet dated
    // today, with a number of its own proposed.
    if (asCopy) {
        header.sorszam = header.evszam = 0;
        header.kelt = header.fordulonap = QDate::currentDate();
        header.lezarva = QDate();
        header.rontott = false;
        sheetNumber = sheetYear = 0;
        ProposeNumber();
    } else {
        sheetNumber = number;
        sheetYear = year;
        proposedKey = header.key();
    }
    log(22005);
}

// Changes only the proposed key, such as "8/2024", not the header's number. A saved sheet keeps
// its key.
void CountSheetWork::ProposeNumber() {
    if (sheetYear != 0)
        return;
    const int year = header.fordulonap.year();
    proposedKey = QStringLiteral("%1/%2").arg(CountSheet::ProposeNumber(m_connection, year)).arg(year);
}

bool CountSheetWork::SetCutOffDay(const QDate& day) {
    // Days before 1980 are raised to its first day: 1979-05-03 becomes 1980-01-01.
    QDate d = day.isValid() && day < QDate(1980, 1, 1) ? QDate(1980, 1, 1) : day;
    // A saved sheet's number belongs to its year, so its day may move only within that year.
    if (sheetYear != 0 && d.year() != sheetYear)
        return false;
    header.fordulonap = d;
    ProposeNumber();
    return true;
}

void CountSheetWork::SetWarehouse(int code, const QString& name) {
    header.raktarkod = code;
    header.raktarnev = name;
}

int CountSheetWork::ShownCount() const {
    return int(std::count(shown.cbegin(), shown.cend(), true));
}

void CountSheetWork::FillIn() {
    // Hidden lines are filled in too. A negative book quantity counts as 0: -3 gives 0 and 5 gives
    // 5.
    for (CountSheetItem& i : items)
        i.mennyisegTalalt = std::max(0.0, i.mennyisegRaktar);
}

void CountSheetWork::HideZeroStock() {
    for (int n = 0; n < items.size(); ++n)
        if (items[n].mennyisegRaktar == 0)
            shown[n] = false;
}

void CountSheetWork::RefreshBookQuantities() {
    // Lines hidden for zero stock come back, as their quantity may be different after the refresh.
    shown.fill(true);
    CountSheet::RefreshBookQuantities(m_connection, header.raktarkod, items);
}

void CountSheetWork::ApplyPriceKind(int code) {
    // Set even when there are no items, because AddProduct later uses this price kind.
    header.hasznalandoar = code;
    QList<int> products;
    for (const CountSheetItem& i : items)
        products << i.termekkod;
    if (products.isEmpty())
        return;
    const QHash<int, double> prices = CountSheet::Prices(m_connection, code, products);
    // Replaces the price of every line, hidden ones included; a product without a price of this
    // kind gets 0.
    for (CountSheetItem& i : items)
        i.egysegar = prices.value(i.termekkod);
}

CountSheetWork::AddResult CountSheetWork::AddProduct(int product, bool newProduct) {
    if (ShownCount() >= CountSheet::kMaxItems)
        return AddResult::TooMany;
    // Only shown lines count as already on the sheet; a hidden one does not stop the product from
    // being added.
    for (int n = 0; n < items.size(); ++n)
        if (shown[n] && items[n].termekkod == product)
            return AddResult::AlreadyOnSheet;
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT coalesce(a2.szolgaltatas, 0), EXISTS (SELECT 1 FROM alkatreszek k WHERE "
                       "k.kesztermekkod = a2.kod) FROM aru2 a2 WHERE a2.kod = ?"),
        {product});
    if (!q.next())
        return AddResult::NotFound;
    if (q.value(0).toInt() != 0)
        return AddResult::Service;
    // A product that has components is refused only when newProduct is set.
    if (newProduct && q.value(1).toBool())
        return AddResult::Kit;
    // The last argument asks for products with zero stock as well, since this one was chosen by
    // hand.
    const QList<CountSheetItem> added =
        CountSheet::ProductItems(m_connection, header.raktarkod, {product}, header.hasznalandoar, true);
    items << added;
    shown << QList<bool>(added.size(), true);
    return AddResult::Added;
}

void CountSheetWork::RemoveItem(int index) {
    if (index < 0 || index >= items.size())
        return;
    items.removeAt(index);
    shown.removeAt(index);
}

double CountSheetWork::DifferenceTotal() const {
    double total = 0;
    for (int n = 0; n < items.size(); ++n)
        if (shown[n])
            total += items[n].difference();
    return total;
}

QList<CountSheetItem> CountSheetWork::ShownItems() const {
    QList<CountSheetItem> kept;
    for (int n = 0; n < items.size(); ++n)
        if (shown[n])
            kept << items[n];
    return kept;
}

// The order lists old positions. Repeated or invalid ones are skipped, and items not named follow
// in their old order: A, B, C, D with the order 2, 0, 2, 9 becomes C, A, B, D.
void CountSheetWork::Reorder(const QList<int>& order) {
    QList<CountSheetItem> sortedItems;
    QList<bool> sortedShown;
    QList<bool> taken(items.size(), false);
    for (int n : order)
        if (n >= 0 && n < items.size() && !taken[n]) {
            sortedItems << items[n];
            sortedShown << shown[n];
            taken[n] = true;
        }
    for (int n = 0; n < items.size(); ++n)
        if (!taken[n]) {
            sortedItems << items[n];
            sortedShown << shown[n];
        }
    items = sortedItems;
    shown = sortedShown;
}

CountSheetHeader CountSheetWork::Save(int unitPriceDecimals, int quantityDecimals) {
    CountSheetHeader h = header;
    h.sorszam = sheetNumber;
    h.evszam = sheetNumber != 0 ? sheetYear : header.fordulonap.year();
    // On a saved sheet that is closed, only a changed department or job is written; other edits
    // are not stored.
    if (sheetNumber != 0 && !header.isOpen()) {
        if (h.reszlegszam != m_loadedDepartment || h.munkaszam != m_loadedJob) {
            CountSheet::StoreDepartmentAndJob(m_connection, h);
            m_loadedDepartment = h.reszlegszam;
            m_loadedJob = h.munkaszam;
        }
        return h;
    }
    const CountSheetHeader saved =
        CountSheet::Save(m_connection, h, ShownItems(), unitPriceDecimals, quantityDecimals);
    header = saved;
    // From here on the sheet counts as saved: its key is no longer proposed and its cut-off day is
    // bound to this year.
    sheetNumber = saved.sorszam;
    sheetYear = saved.evszam;
    return saved;
}

} // namespace cv
