// SPDX-License-Identifier: LicenseRef-Corvantis
// The product mode: each row makes or edits a product's main row (ARU1), its price row and its names
// row; a product in the bin keeps those two in ARU2P and ARU3P, and the import edits them there. A
// product's goods-or-service status is set only when it is made.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"

#include "platform/DbConnection.h"

#include <QSet>
#include <QSqlQuery>

namespace cv::sheetload {

namespace {

// Loads products together with their price and names rows. readLists() loads the stored products
// and code lists; decide() finds or makes a Product for a sheet row and gathers its values in
// three RowParts, which reach the tables only when all three are accepted; write() numbers the new
// products and stores the rows; logSuccesses() reports them by number, so it must follow write().
// Product ties these steps together: it holds the number, the bin and service state and the table
// rows made so far, so several sheet rows can build up one product.
struct Product {
    bool isNew = true;
    bool binned = false;
    // Stays 0 for a new product until write() has reserved its number.
    qint64 kod = 0;
    bool service = false; // the stored flag of an existing product
    // This pointer and the two below are null while the import holds no row for the product in
    // that table; write() skips the null ones.
    TableWrite::Row* main = nullptr;
    TableWrite::Row* prices = nullptr;
    TableWrite::Row* names = nullptr;
};

// Works on a copy, so the mode's own spec keeps its table name; "aru2" gives "aru2p". The columns
// stay the same, which lets the bin tables use the mapping of the live ones.
TableSpec binTable(const TableSpec& spec) {
    TableSpec bin = spec;
    bin.table += QLatin1Char('p');
    return bin;
}

class ProductRun : ModeRun {
public:
    explicit ProductRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_mode(run.mode())
        , m_pricesBinSpec(binTable(m_mode.tables[1]))
        , m_namesBinSpec(binTable(m_mode.tables[2]))
        , m_main(m_mode.tables[0], ReadServerColumns(m_db, m_mode.tables[0]), {QStringLiteral("KOD")})
        , m_prices(m_mode.tables[1], ReadServerColumns(m_db, m_mode.tables[1]), {QStringLiteral("KOD")})
        , m_names(m_mode.tables[2], ReadServerColumns(m_db, m_mode.tables[2]), {QStringLiteral("KOD")})
        , m_pricesBin(m_pricesBinSpec, ReadServerColumns(m_db, m_pricesBinSpec), {QStringLiteral("KOD")})
        , m_namesBin(m_namesBinSpec, ReadServerColumns(m_db, m_namesBinSpec), {QStringLiteral("KOD")}) {}

    void readLists() {
        m_vat = CodeList::Read(m_db, QStringLiteral("SELECT kod, betukod FROM afakulcs ORDER BY kod"), false);
        m_groups = CodeList::Read(
            m_db, QStringLiteral("SELECT kod, csoport || ':' || megnevezes FROM arucsop"), false);
        // In this list and the two above, the first column is the code to store and the second the
        // text looked up from the sheet. The groups are keyed by group and name, since
        // decidePrices() looks them up as "2:name".
        m_currencies = CodeList::Read(
            m_db, QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"), false);
        // The identifier's target is a column of aru1 and goes into the query as a name, not as a
        // bound value.
        const QString idTarget = m_run.mapping().idTarget().toLower();
        QSqlQuery q = m_db.exec(
            QStringLiteral("SELECT a.%1::text, a.kod, a.hely = 'B', "
                           "COALESCE(CASE WHEN a.hely = 'B' THEN p.szolgaltatas ELSE t.szolgaltatas END, 0) "
                           "FROM aru1 a LEFT JOIN aru2 t ON t.kod = a.kod LEFT JOIN aru2p p ON p.kod = a.kod "
                           "WHERE a.%1 IS NOT NULL ORDER BY 2")
                .arg(idTarget));
        // The query is ordered by a.kod and the first product with an identifier is kept, so if
        // products 17 and 42 share one, the sheet row edits 17. A product without a price row
        // counts as goods, through the COALESCE to 0.
        while (q.next())
            if (!m_existing.contains(q.value(0).toString()))
                m_existing.insert(
                    q.value(0).toString(),
                    Product{false, q.value(2).toBool(), q.value(1).toLongLong(), q.value(3).toInt() != 0});
        // These sets tell decide() whether a product already has a row in each of the four tables,
        // and so whether to insert or edit there.
        for (const auto& [table, set] :
             {std::pair{"aru2", &m_hasPrices}, std::pair{"aru3", &m_hasNames},
              std::pair{"aru2p", &m_hasPricesBin}, std::pair{"aru3p", &m_hasNamesBin}}) {
            QSqlQuery k = m_db.exec(QStringLiteral("SELECT kod FROM %1").arg(QLatin1String(table)));
            while (k.next())
                set->insert(k.value(0).toLongLong());
        }
    }

    void decide() {
        const SheetStaging& st = m_run.staging();
        const int idColumn = identifierColumn();
        int done = 0;
        for (const StagedRow& row : st.rows()) {
            m_run.Progress(Msg::msgSlTermekAktivitas, ++done);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                m_run.MindenRogzitve = false;
                m_run.Log(error);
                m_run.Log(failureLine(row) + QStringLiteral("\r\n") + Msg::msgSlTetelNemRogzitheto.text());
                continue;
            }
            const QString id = idColumn >= 0 ? row.cells[idColumn] : QString();
            Product* target = findTarget(id, m_byId, m_existing, m_products);
            // True only for the sheet row that makes the product. A later row with the same
            // identifier finds the pending product and is treated as an edit, although
            // target->isNew is still true and its number still 0.
            const bool isNew = !target;
            const bool binned = target && target->binned;
            // A product in the bin is edited in its bin tables. The table and the set of stored
            // numbers must be chosen by the same test, or a row would be inserted where one
            // exists.
            TableWrite& prices = binned ? m_pricesBin : m_prices;
            TableWrite& names = binned ? m_namesBin : m_names;
            const QSet<qint64>& hasPrices = binned ? m_hasPricesBin : m_hasPrices;
            const QSet<qint64>& hasNames = binned ? m_hasNamesBin : m_hasNames;
            // A price row is new when neither this import nor the database has one. An existing
            // product that lacks its price row therefore gets one inserted, with the defaults for
            // unmapped columns.
            const bool newPrices = isNew || (!target->prices && !hasPrices.contains(target->kod));
            const bool newNames = isNew || (!target->names && !hasNames.contains(target->kod));
            RowPart main, price, name;
            // decidePrices() appends to m_notes, so the notes of the row before, which may have
            // been refused, must go first.
            m_notes.clear();
            const bool service = target ? target->service : false;
            // The three checks fill only the local parts and stop at the first refusal. Nothing
            // has touched the tables or m_products yet, so a refused row leaves no half-made
            // product behind.
            if (!decideMain(row, isNew, main) ||
                !decidePrices(row, prices, !isNew, newPrices, service, price) ||
                !decideNames(row, names, newNames, name)) {
                m_run.MindenRogzitve = false;
                m_run.Log(failureLine(row) + QStringLiteral("\r\n") + Msg::msgSlTetelNemRogzitheto.text());
                continue;
            }
            if (isNew) {
                m_products.push_back(Product{});
                target = &m_products.back();
                m_new << target;
                // A product made without an identifier is not entered here, so no later row can be
                // joined to it by an empty text.
                if (!id.isEmpty())
                    m_byId.insert(id, target);
            }
            // The status is kept on the product so that later rows of the same product are checked
            // against it. Only the row that makes the product may set it.
            const int serviceColumn = prices.column(QStringLiteral("SZOLGALTATAS"));
            if (const Value* v = price.find(serviceColumn); v && isNew)
                target->service = v->value_or(QString()) == QLatin1String("1");
            // For a new product this is "0", a placeholder that write() replaces in each of its
            // rows.
            const QString kod = QString::number(target->kod);
            ApplyPart(m_main, target->main, row.sheetRow, !target->isNew, QStringLiteral("KOD"), kod, main);
            ApplyPart(prices, target->prices, row.sheetRow, !newPrices, QStringLiteral("KOD"), kod, price);
            ApplyPart(names, target->names, row.sheetRow, !newNames, QStringLiteral("KOD"), kod, name);
            // The notes and the row's text are kept by value, because the number they are logged
            // with is known only after write().
            m_succeeded.push_back({target, m_notes, failureTail(row)});
        }
    }

    void write() {
        // One call reserves numbers for all new products, which get them in sheet order. m_new
        // points into m_products, so the loop below sees the new numbers and puts them into the
        // rows before WriteAll() stores them.
        const QList<qint64> numbers =
            ReserveIdentities(m_db, QStringLiteral("aru1"), QStringLiteral("KOD"), int(m_new.size()));
        for (int i = 0; i < m_new.size(); ++i)
            m_new[i]->kod = numbers[i];
        for (Product& p : m_products) {
            const QString kod = QString::number(p.kod);
            if (p.main)
                m_main.set(*p.main, QStringLiteral("KOD"), kod);
            if (p.prices)
                (p.binned ? m_pricesBin : m_prices).set(*p.prices, QStringLiteral("KOD"), kod);
            if (p.names)
                (p.binned ? m_namesBin : m_names).set(*p.names, QStringLiteral("KOD"), kod);
        }
        TableWrite::WriteAll(m_db, {&m_main, &m_prices, &m_names, &m_pricesBin, &m_namesBin});
    }

    void logSuccesses() {
        for (const auto& [product, notes, tail] : m_succeeded) {
            for (const auto& [line, clears] : notes)
                m_run.Log(line->format(product->kod) + tail);
            m_run.Log(Msg::msgSlTermekSikeres.format(product->kod));
        }
    }

private:
    QString failureTail(const StagedRow& row) const {
        return Msg::msgSlTermekSorMegnevezes.format(
            row.sheetRow, m_run.KeyValue(row, QStringLiteral("Aru3.MEGNEVEZES")).value_or(QString()));
    }
    QString failureLine(const StagedRow& row) const {
        return Msg::msgSlTermekSikertelen.text() + failureTail(row);
    }

    // An unmapped column leaves an existing product's value alone and gives a new product its
    // default. HELY starts as "A", while readLists() takes "B" as the bin, so a new product starts
    // outside it.
    bool decideMain(const StagedRow& row, bool isNew, RowPart& part) const {
        for (const ColumnSpec& c : m_main.spec().columns) {
            if (c.kind == ColumnKind::Identity)
                continue;
            const int index = m_main.column(c);
            const std::optional<QString> value = mapped(row, m_main.spec(), c);
            if (!value) {
                if (isNew)
                    part.set(index, c.name == QLatin1String("HELY")      ? QStringLiteral("A")
                                    : c.name == QLatin1String("BUILDNO") ? QStringLiteral("0")
                                                                         : QString());
                continue;
            }
            if (!setGeneric(m_main, c, *value, index, part))
                return false;
        }
        return true;
    }

    // `edited` says the product was there before this sheet row, `isNew` that its price row is
    // still to be made. Both are true for an existing product without a price row: it gets the
    // defaults, yet its status may not change.
    bool decidePrices(const StagedRow& row, const TableWrite& table, bool edited, bool isNew, bool stored,
                      RowPart& part) {
        // Starts from the stored status and, for a new product, changes when the loop reaches
        // SZOLGALTATAS. The spec must therefore list that column before MINMENNYISEG and
        // ELSZAMOLOAR, whose rule depends on it.
        bool service = stored;
        for (const ColumnSpec& c : table.spec().columns) {
            if (c.name == QLatin1String("KOD"))
                continue;
            const int index = table.column(c);
            const std::optional<QString> value = mapped(row, m_mode.tables[1], c);
            const QString& name = c.name;
            if (!value) {
                if (isNew && c.kind != ColumnKind::Memo)
                    part.set(index, name == QLatin1String("AFAKOD") ? QStringLiteral("1")
                                    : name == QLatin1String("MEE")  ? QStringLiteral("db")
                                    : c.kind == ColumnKind::Text    ? QString()
                                                                    : QStringLiteral("0"));
                continue;
            }
            const QString& v = *value;
            // Must come before the flag branch, which would write the cell's value. For a stored
            // service, a cell with "0" adds the note and clears the all-stored flag, but the row's
            // other values are still stored.
            if (name == QLatin1String("SZOLGALTATAS") && edited) {
                // An existing product keeps its status; an empty cell says nothing about it.
                if (!v.isEmpty() && IgazErtek(v) != stored) {
                    m_notes << std::pair{&Msg::msgSlSzolgStatusz, true};
                    m_run.MindenRogzitve = false;
                }
            } else if (c.kind == ColumnKind::Flag) {
                part.set(index, IgazErtek(v) ? QStringLiteral("1") : QStringLiteral("0"));
                if (name == QLatin1String("SZOLGALTATAS"))
                    service = IgazErtek(v);
            } else if ((name == QLatin1String("MINMENNYISEG") || name == QLatin1String("ELSZAMOLOAR")) &&
                       service) {
                // A service takes neither a minimum quantity nor this price: "5" becomes 0 with a
                // note. An empty cell or "0" sets nothing and needs no note.
                if (!v.isEmpty() && v != QLatin1String("0")) {
                    part.set(index, QStringLiteral("0"));
                    m_notes << std::pair{name == QLatin1String("MINMENNYISEG") ? &Msg::msgSlSzolgMinMenny
                                                                               : &Msg::msgSlSzolgElszamoloar,
                                         false};
                }
            } else if (name == QLatin1String("AFAKOD")) {
                // "[27]" loses its brackets, is not found as "27" and is then looked up as "27%".
                QString letter = v;
                letter.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
                // The letter codes of the rates are written with their percent sign ("27%"): a rate
                // typed as its number ("27") finds its own rate, not the default one.
                if (!m_vat.contains(letter) && m_vat.contains(letter + QLatin1Char('%')))
                    letter += QLatin1Char('%');
                // A text that matches no rate takes code 1, the same as the default for an
                // unmapped column.
                part.set(index, m_vat.find(letter, 1).toString());
            } else if (name.startsWith(QLatin1String("ACSOP"))) {
                // The last character of the column's name is the group: "Tools" in ACSOP2 is
                // looked up as "2:Tools", so the same name in another group does not match.
                part.set(index, m_groups.find(name.right(1) + QLatin1Char(':') + v).toString());
            } else if (name.startsWith(QLatin1String("VALUTAKOD"))) {
                part.set(index, m_currencies.find(v, 1).toString());
            } else if (c.kind != ColumnKind::Text && c.kind != ColumnKind::Memo && v.trimmed().isEmpty()) {
                part.set(index, QStringLiteral("0"));
            } else {
                if (!setGeneric(table, c, v, index, part))
                    return false;
            }
        }
        return true;
    }

    bool decideNames(const StagedRow& row, const TableWrite& table, bool isNew, RowPart& part) const {
        for (const ColumnSpec& c : table.spec().columns) {
            if (c.name == QLatin1String("KOD"))
                continue;
            const int index = table.column(c);
            const std::optional<QString> value = mapped(row, m_mode.tables[2], c);
            if (!value) {
                if (isNew)
                    part.set(index, QString());
                continue;
            }
            // An empty name refuses the whole row. The line logged here names the source column,
            // and decide() adds the general failure line after it.
            if (c.name == QLatin1String("MEGNEVEZES") && value->isEmpty()) {
                m_run.Log(Msg::msgSlLogUresErtek.format(source(m_mode.tables[2], c)));
                return false;
            }
            if (!setGeneric(table, c, *value, index, part))
                return false;
        }
        return true;
    }

    const ModeSpec& m_mode;
    // Members are initialised in the order of declaration, so these specs must stay above the
    // TableWrites built from them.
    TableSpec m_pricesBinSpec, m_namesBinSpec;
    TableWrite m_main, m_prices, m_names, m_pricesBin, m_namesBin;
    CodeList m_vat, m_groups, m_currencies;
    QHash<QString, Product> m_existing;
    QSet<qint64> m_hasPrices, m_hasNames, m_hasPricesBin, m_hasNamesBin;
    // A deque keeps its elements in place when one is added at the end. m_new, m_byId and
    // m_succeeded hold pointers into it, which a vector would break as it grows.
    std::deque<Product> m_products;
    QList<Product*> m_new;
    QHash<QString, Product*> m_byId;
    // The notes of a row (a status that stays, a service's quantity or price set to 0), logged with the
    // product's number once it is known, and whether they clear the all-stored flag.
    using Notes = QList<std::pair<const MessageConstant*, bool>>;
    Notes m_notes;
    std::vector<std::tuple<Product*, Notes, QString>> m_succeeded;
};

} // namespace

// Repeated identifiers are allowed because m_byId leads them to one product, whose rows take the
// values of each accepted sheet row in turn.
void TermekImport(TExcelKonverter& run) {
    RunMode<ProductRun>(run, Msg::msgSlTermekInditas.format(run.staging().rowCount()),
                        RepeatedIdentifiers::Allowed);
}

} // namespace cv::sheetload
