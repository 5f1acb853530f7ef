// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/MarginRecount.h"

#include "common/Stock.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "platform/PgBinaryCopy.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace cv::dbmaint {

namespace {

const QString kFifo = QStringLiteral("FIFO");
const QString kAverage = QStringLiteral("Mérlegelt átlagár");
const QString kSettlement = QStringLiteral("Elszámoló ár");
const QString kNone = QStringLiteral("Nem számol");

// One item row as the walk needs it.
struct Row {
    int number = 0;
    QChar code;
    QChar kind; // the code's movement class
    int product = 0;
    double unitPrice = 0;
    double quantity = 0;
    double discountPercent = 0;
    int pricePlaces = 0;
    bool voided = false;
    bool hidden = false;
    bool invoiceFromNotes = false; // an "S" row of an invoice made from delivery notes
    int firstNoteRow = 0;          // a "V" row: the first "Z" or "S" row of its document and product
    // As stored before the walk (held only where both are finite numbers), to write only the rows
    // that change: a row holding NULL, NaN or an infinity is always written again.
    bool stored = false;
    double storedCost = 0;
    double storedMargin = 0;
    // Written by the walk.
    double cost = 0;
    double margin = 0;
};

struct Product {
    bool known = false;   // has its row in ARU2 (ARU2P when deleted)
    bool deleted = false; // ARU1.HELY 'B'
    bool service = false;
    double settlement = 0;    // ELSZAMOLOAR
    double received = 0;      // MERLEGDB of the average
    double receivedValue = 0; // MERLEGAR of the average
    double stock = 0;         // the running stock
    QList<FifoReceipt> receipts;
};

struct Link {
    int source = 0;
    QChar sourceCode;
    QChar destinationCode;
    bool storno = false;
    bool corrective = false;
};

QChar CodeOf(const QVariant& v) {
    const QString s = v.toString();
    return s.size() == 1 ? s.at(0) : QChar();
}

// The movement class of each code, asked of the one rule once per code rather than once per row.
class Kinds {
public:
    Kinds() {
        for (char16_t c = 0; c < m_kinds.size(); ++c)
            m_kinds[c] = ClassifyMovementCode(QString(QChar(c)));
    }
    QChar of(QChar code) const {
        return code.unicode() < m_kinds.size() ? m_kinds[code.unicode()]
                                               : ClassifyMovementCode(QString(code));
    }

private:
    std::array<QChar, 128> m_kinds;
};

// The places of the rows in the order of their numbers. The rows come in the order of a parallel
// scan and stay where they are (moving a million rows costs more than reading them through their
// places): each row's number (offset to be unsigned) and its place go in one key, sorted in two
// passes of 16 bits of the number, each keeping the order of the last.
std::vector<quint32> OrderByNumber(const std::vector<Row>& rows) {
    const size_t n = rows.size();
    std::vector<quint64> keys(n), other(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = quint64(quint32(rows[i].number) ^ 0x80000000u) << 32 | i;
    std::vector<size_t> counts(size_t(1) << 16);
    for (const int shift : {32, 48}) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const quint64 k : keys)
            ++counts[(k >> shift) & 0xFFFF];
        size_t at = 0;
        for (size_t& c : counts)
            at += std::exchange(c, at);
        for (const quint64 k : keys)
            other[counts[(k >> shift) & 0xFFFF]++] = k;
        keys.swap(other);
    }
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = quint32(keys[i]);
    return order;
}

// The rows of a binary COPY of the statement, as they arrive.
void CopyRows(DbConnection& c, const QString& select, const PgBinaryCopyReader::RowHandler& row) {
    PgBinaryCopyReader reader(row);
    c.session().copyOut("COPY (" + select.toUtf8() + ") TO STDOUT (FORMAT binary)",
                        [&](const char* data, int size) { reader.feed(data, size); });
    reader.finish();
}

class Walk {
public:
    Walk(RepairContext& context, QString method)
        : m_context(context)
        , m_method(std::move(method)) {}

    void load();
    void run();
    void write();

private:
    const Row* rowAt(int number) const {
        const auto it = std::lower_bound(m_order.begin(), m_order.end(), number,
                                         [&](quint32 at, int n) { return m_rows[at].number < n; });
        return it == m_order.end() || m_rows[*it].number != number ? nullptr : &m_rows[*it];
    }
    void loadRows();
    void fifoCost(Row& row, Product& product, double price) const;
    void linkedCost(Row& row, double price, const QList<const Link*>& links) const;

    RepairContext& m_context;
    QString m_method;
    std::vector<Row> m_rows;      // as read
    std::vector<quint32> m_order; // the places of the rows by their numbers
    QHash<int, Product> m_products;
    QMultiHash<int, Link> m_links; // by the destination row
};

void Walk::load() {
    DbConnection& c = m_context.company;
    QSqlQuery products = c.exec(QStringLiteral(
        "SELECT a.kod, COALESCE(a.hely, 'A') = 'B', p.kod IS NOT NULL, COALESCE(p.szolgaltatas, 0) <> 0, "
        "COALESCE(p.elszamoloar, 0) FROM aru1 a LEFT JOIN LATERAL (SELECT x.kod, x.szolgaltatas, "
        "x.elszamoloar FROM aru2 x WHERE x.kod = a.kod AND COALESCE(a.hely, 'A') <> 'B' UNION ALL SELECT "
        "y.kod, y.szolgaltatas, y.elszamoloar FROM aru2p y WHERE y.kod = a.kod AND a.hely = 'B' LIMIT 1) p "
        "ON true"));
    while (products.next()) {
        Product& p = m_products[products.value(0).toInt()];
        p.deleted = products.value(1).toBool();
        p.known = products.value(2).toBool();
        p.service = products.value(3).toBool();
        p.settlement = products.value(4).toDouble();
    }
    QSqlQuery links = c.exec(QStringLiteral(
        "SELECT d_sorszam, s_sorszam, s_mozgaskod, d_mozgaskod, COALESCE(stornozott, 0) = 1, "
        "COALESCE(helyesbitett, 0) = 1 FROM bizonylat_kapcsolat WHERE d_mozgaskod IN ('Y', 'V', 'S') AND "
        "d_sorszam IS NOT NULL AND s_sorszam IS NOT NULL"));
    while (links.next())
        m_links.insert(links.value(0).toInt(),
                       Link{links.value(1).toInt(), CodeOf(links.value(2)), CodeOf(links.value(3)),
                            links.value(4).toBool(), links.value(5).toBool()});
    loadRows();
}

void Walk::loadRows() {
    DbConnection& c = m_context.company;
    // The item rows and their text rows are read in parallel passes.
    PrepareItemRowPasses(c);
    // The percentages and the hidden flags of the few text rows that have one (a row without its
    // KONYV2 row has neither).
    struct Text {
        double discountPercent = 0;
        bool hidden = false;
    };
    QHash<int, Text> texts;
    CopyRows(
        c,
        QStringLiteral("SELECT sorszam, CAST(COALESCE(engedmenyszazalek, 0) AS double precision), "
                       "CAST(rejtett AS smallint) FROM konyv2 WHERE rejtett <> 0 OR engedmenyszazalek <> 0"),
        [&](const PgBinaryCopyReader::Field* f, int) {
            texts.insert(PgBinaryCopyReader::Int32(f[0]),
                         Text{PgBinaryCopyReader::Float8(f[1]), PgBinaryCopyReader::Int16(f[2]) != 0});
        });
    // The invoices made from delivery notes: their "S" rows leave the stock to the notes' rows.
    QSet<QByteArray> noteInvoices;
    for (QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT szamla FROM kszallitoszamla")); q.next();)
        noteInvoices.insert(q.value(0).toString().toUtf8());
    // Every item row, the order and the plan rows ("J", "M", "R") too, as sources of links; they keep
    // cost and margin 0. The workers of a parallel scan pack each row's numbers into one value in
    // their binary form (a NULL cost or margin as NaN, which is never held), so that this session's
    // process has nothing to convert and the numbers arrive bit for bit; the document number comes
    // only with the rows that look at it. The rows come in the order of the scan; the walk takes them by
    // their numbers (OrderByNumber).
    QHash<QPair<QByteArray, int>, int> firstNoteRows; // the first "Z" or "S" row of a document and product
    std::vector<std::pair<qsizetype, QPair<QByteArray, int>>> reversals;
    const Kinds kinds;
    m_rows.reserve(
        size_t(std::max(0.0, VariantToFloat(c.scalar(QStringLiteral(
                                 "SELECT reltuples FROM pg_class WHERE oid = 'konyv'::regclass"))))));
    CopyRows(c,
             QStringLiteral(
                 "SELECT int4send(k.sorszam) || int4send(COALESCE(ascii(k.mozgaskod), 0)) || "
                 "int4send(COALESCE(k.arukod, 0)) || int2send(CAST(COALESCE(k.kegysegar, 0) AS smallint)) || "
                 "int2send(CAST(CAST(COALESCE(k.rontott, 0) <> 0 AS integer) + 2 * CAST(k.arukod IS NULL AS "
                 "integer) AS smallint)) || float8send(CAST(COALESCE(k.egysegar, 0) AS double precision)) || "
                 "float8send(CAST(COALESCE(k.mennyiseg, 0) AS double precision)) || "
                 "float8send(CAST(COALESCE(k.beszerzesiar, 'NaN') AS double precision)) || "
                 "float8send(CAST(COALESCE(k.arres, 'NaN') AS double precision)), "
                 "CASE WHEN k.mozgaskod IN ('S', 'V', 'Z') THEN k.bizonylatszam END FROM konyv k"),
             [&](const PgBinaryCopyReader::Field* f, int count) {
                 constexpr int kPacked = 4 + 4 + 4 + 2 + 2 + 4 * 8;
                 if (count != 2 || f[0].size != kPacked)
                     throw EDbError(MessageText(QStringLiteral("an item row of an unexpected form")),
                                    QStringLiteral("08P01"));
                 const char* p = f[0].data;
                 using F = PgBinaryCopyReader::Field;
                 Row r;
                 r.number = PgBinaryCopyReader::Int32(F{p, 4});
                 const qint32 code = PgBinaryCopyReader::Int32(F{p + 4, 4});
                 r.code = code > 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar();
                 r.kind = kinds.of(r.code);
                 r.product = PgBinaryCopyReader::Int32(F{p + 8, 4});
                 r.pricePlaces = PgBinaryCopyReader::Int16(F{p + 12, 2});
                 const qint16 flags = PgBinaryCopyReader::Int16(F{p + 14, 2});
                 r.voided = flags & 1;
                 const bool withoutProduct = flags & 2;
                 r.unitPrice = PgBinaryCopyReader::Float8(F{p + 16, 8});
                 r.quantity = PgBinaryCopyReader::Float8(F{p + 24, 8});
                 const double cost = PgBinaryCopyReader::Float8(F{p + 32, 8});
                 const double margin = PgBinaryCopyReader::Float8(F{p + 40, 8});
                 r.stored = std::isfinite(cost) && std::isfinite(margin);
                 if (r.stored) {
                     r.storedCost = cost;
                     r.storedMargin = margin;
                 }
                 if (const auto t = texts.constFind(r.number); t != texts.cend()) {
                     r.discountPercent = t->discountPercent;
                     r.hidden = t->hidden;
                 }
                 if (!f[1].isNull()) {
                     const QByteArray document(f[1].data, f[1].size);
                     if (r.code == QLatin1Char('S'))
                         r.invoiceFromNotes = noteInvoices.contains(document);
                     if (!withoutProduct) {
                         const QPair<QByteArray, int> key(document, r.product);
                         if (r.code == QLatin1Char('V')) {
                             reversals.emplace_back(qsizetype(m_rows.size()), key);
                         } else {
                             const auto it = firstNoteRows.find(key);
                             if (it == firstNoteRows.end())
                                 firstNoteRows.insert(key, r.number);
                             else if (r.number < *it)
                                 *it = r.number;
                         }
                     }
                 }
                 m_rows.push_back(r);
             });
    for (const auto& [at, key] : reversals)
        m_rows[size_t(at)].firstNoteRow = firstNoteRows.value(key, 0);
    m_order = OrderByNumber(m_rows);
}

void Walk::linkedCost(Row& row, double price, const QList<const Link*>& links) const {
    const int u = row.pricePlaces;
    double q = 0, c = 0;
    for (const Link* link : links)
        if (const Row* source = rowAt(link->source)) {
            q += RoundDecimals(u, source->quantity);
            c += RoundDecimals(u, source->quantity * source->cost);
        }
    if (q != 0) {
        row.cost = RoundDecimals(u, c / q);
        row.margin = RoundDecimals(u, price - c / q);
    }
}

void Walk::fifoCost(Row& row, Product& product, double price) const {
    const int u = row.pricePlaces;
    const QChar kind = row.kind;
    if (kind == QLatin1Char('E'))
        return;
    if (kind == QLatin1Char('B') || kind == QLatin1Char('D')) {
        row.cost = RoundDecimals(u, price);
        return;
    }
    const QList<Link> links = m_links.values(row.number);
    const auto firstLink = [&](QChar destination, QChar source, int kindFlag) -> const Link* {
        for (const Link& l : links)
            if (l.destinationCode == destination && l.sourceCode == source &&
                (kindFlag == 0 || (kindFlag == 1 && l.storno) || (kindFlag == 2 && l.corrective)))
                return &l;
        return nullptr;
    };
    if (kind == QLatin1Char('Y')) {
        const Link* l = firstLink(QLatin1Char('Y'), QLatin1Char('S'), 0);
        const Row* source = l ? rowAt(l->source) : nullptr;
        row.cost = source ? source->cost : RoundDecimals(u, price);
        return;
    }
    if (kind == QLatin1Char('V')) {
        const Link* l = firstLink(QLatin1Char('V'), QLatin1Char('Z'), 0);
        if (!l)
            l = firstLink(QLatin1Char('V'), QLatin1Char('S'), 0);
        const Row* source = l ? rowAt(l->source) : nullptr;
        if (!source && row.firstNoteRow != 0)
            source = rowAt(row.firstNoteRow);
        row.cost = source ? source->cost : RoundDecimals(u, price);
        return;
    }
    if (row.code == QLatin1Char('S')) {
        // The invoice row's cost comes from the rows it was made from: a delivery note's rows, the
        // cancelled invoice's rows of a storno, the corrected rows of a corrective invoice.
        for (int flag = 0; flag < 3; ++flag) {
            QList<const Link*> found;
            for (const Link& l : links)
                if (l.destinationCode == QLatin1Char('S') &&
                    l.sourceCode == (flag == 0 ? QLatin1Char('Z') : QLatin1Char('S')) &&
                    (flag == 0 || (flag == 1 && l.storno) || (flag == 2 && l.corrective)))
                    found << &l;
            if (!found.isEmpty()) {
                linkedCost(row, price, found);
                return;
            }
        }
    }
    const FifoTaken taken = FifoWalk(product.receipts, product.stock, row.quantity);
    if (taken.quantity != 0) {
        row.cost = RoundDecimals(u, taken.value / taken.quantity);
        row.margin = RoundDecimals(u, price - taken.value / taken.quantity);
    } else {
        row.margin = RoundDecimals(u, price);
    }
}

void Walk::run() {
    const bool none = m_method == kNone;
    const bool fifo = m_method == kFifo;
    const bool average = m_method == kAverage;
    const bool settlement = m_method == kSettlement;
    const int pricePlaces = m_context.decimals.unitPrice;
    // The progress moves once per block of rows: the bar has a thousand steps anyway.
    constexpr qsizetype block = 1000;
    const int steps = int((m_rows.size() + block - 1) / block);
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        if (i % block == 0) {
            if (m_context.MegseEllenor())
                throw ERepairCancelled{};
            m_context.StepRepairProgress(steps);
        }
        Row& row = m_rows[m_order[size_t(i)]];
        const QChar code = row.code;
        if (code == QLatin1Char('J') || code == QLatin1Char('M') || code == QLatin1Char('R') || none)
            continue;
        const auto found = m_products.find(row.product);
        if (found == m_products.end() || !found->known)
            continue;
        Product& product = *found;
        const bool discounted = row.discountPercent != 0 && !QStringLiteral("BQSZ").contains(code);
        const double price = RoundDecimals(
            pricePlaces, discounted ? row.unitPrice * row.discountPercent / 100.0 : row.unitPrice);
        if (fifo) {
            fifoCost(row, product, price);
        } else if (settlement) {
            row.cost = product.settlement;
            row.margin = row.unitPrice - product.settlement;
        }
        const QChar kind = row.kind;
        if (kind == QLatin1Char('B') && !row.voided)
            product.stock += row.quantity;
        else if (kind == QLatin1Char('K') && !row.voided && !row.invoiceFromNotes)
            product.stock -= row.quantity;
        if (average) {
            const int p = row.pricePlaces;
            if (code == QLatin1Char('B') || code == QLatin1Char('Q')) {
                row.cost = RoundDecimals(p, price);
                if (!row.voided) {
                    product.received += row.quantity;
                    product.receivedValue += row.quantity * RoundDecimals(p, price);
                }
            } else if (product.received != 0) {
                const double a = product.receivedValue / product.received;
                row.cost = RoundDecimals(p, a);
                row.margin = RoundDecimals(p, price - a);
            } else {
                row.margin = RoundDecimals(p, price);
            }
        }
        if (product.service) {
            row.cost = 0; // a service's rows are not written: they keep cost and margin 0
            row.margin = 0;
        }
        // The receipts a later issue draws on, with the cost just found.
        if ((code == QLatin1Char('B') || code == QLatin1Char('Q')) && !row.voided)
            product.receipts.append(FifoReceipt{row.quantity, row.cost});
    }
}

QByteArray Field(double v) {
    return QByteArray::number(v, 'g', 17);
}

void Walk::write() {
    DbConnection& c = m_context.company;
    c.exec(QStringLiteral("CREATE TEMP TABLE dbm_arres (sorszam integer PRIMARY KEY, beszerzesiar double "
                          "precision, arres double precision) ON COMMIT DROP"));
    QByteArray data;
    data.reserve(qsizetype(m_rows.size()) * 24);
    for (const Row& r : m_rows) {
        // The margin of a hidden component row stays 0: the kit's own row carries it.
        const double margin = r.hidden ? 0.0 : r.quantity * r.margin;
        // A row whose stored cost and margin are these already is left out: the update below would
        // leave it as it is (a recount of a sound ledger sends nothing).
        if (r.stored && r.storedCost == r.cost && r.storedMargin == margin)
            continue;
        data += QByteArray::number(r.number) + '\t' + Field(r.cost) + '\t' + Field(margin) + '\n';
    }
    if (!data.isEmpty()) {
        c.session().copyIn("COPY dbm_arres (sorszam, beszerzesiar, arres) FROM STDIN", data);
        c.exec(QStringLiteral(
            "UPDATE konyv k SET beszerzesiar = d.beszerzesiar, arres = d.arres FROM dbm_arres d "
            "WHERE d.sorszam = k.sorszam AND (k.beszerzesiar IS DISTINCT FROM d.beszerzesiar "
            "OR k.arres IS DISTINCT FROM d.arres)"));
    }
    // The received quantities and values of the average, in both product tables.
    QByteArray counters;
    for (auto it = m_products.cbegin(); it != m_products.cend(); ++it)
        counters += QByteArray::number(it.key()) + '\t' + Field(it->received) + '\t' +
                    Field(it->receivedValue) + '\n';
    c.exec(QStringLiteral("CREATE TEMP TABLE dbm_merleg (kod integer PRIMARY KEY, merlegdb double precision, "
                          "merlegar double precision) ON COMMIT DROP"));
    c.session().copyIn("COPY dbm_merleg (kod, merlegdb, merlegar) FROM STDIN", counters);
    for (const QString& table : {QStringLiteral("aru2"), QStringLiteral("aru2p")}) {
        c.exec(
            QStringLiteral("UPDATE %1 a SET merlegdb = d.merlegdb, merlegar = d.merlegar FROM dbm_merleg d "
                           "WHERE d.kod = a.kod AND (a.merlegdb IS DISTINCT FROM d.merlegdb OR a.merlegar "
                           "IS DISTINCT FROM d.merlegar)")
                .arg(table));
        c.exec(QStringLiteral("UPDATE %1 a SET merlegdb = 0, merlegar = 0 WHERE NOT EXISTS (SELECT 1 FROM "
                              "dbm_merleg d WHERE d.kod = a.kod) AND (a.merlegdb <> 0 OR a.merlegar <> 0)")
                   .arg(table));
    }
}

// The set-wise corrections after the walk: the kit products' visible rows, the invoices' margins
// and the storno invoices' costs.
void Corrections(DbConnection& c, bool kits) {
    if (kits)
        c.exec(QStringLiteral(
            "WITH s AS (SELECT a.kesztermekkod AS kit, k.bizonylatszam, sum(round(CAST(k.mennyiseg AS "
            "numeric), COALESCE(k.kmennyiseg, 0)) * round(CAST(k.beszerzesiar AS numeric), "
            "COALESCE(k.kegysegar, 0))) AS cost FROM alkatreszek a JOIN aru3 n ON n.kod = a.kesztermekkod "
            "JOIN konyv k ON k.arukod = a.alkatreszkod JOIN konyv2 k2 ON k2.sorszam = k.sorszam AND "
            "k2.rejtett = 1 AND k2.megjegyzes = left('Összetevő (' || n.megnevezes || ')', 30) "
            "GROUP BY a.kesztermekkod, k.bizonylatszam) "
            "UPDATE konyv k SET beszerzesiar = 0, arres = k.netto - CAST(s.cost AS double precision) "
            "FROM s, konyv2 k2 WHERE k.arukod = s.kit AND k.bizonylatszam = s.bizonylatszam AND "
            "k2.sorszam = k.sorszam AND k2.rejtett = 0"));
    c.exec(
        QStringLiteral("UPDATE kimeno i SET arres = s.arres FROM (SELECT x.szamlaszam, (SELECT sum(k.arres) "
                       "FROM konyv k WHERE k.bizonylatszam = x.szamlaszam) AS arres FROM kimeno x) s "
                       "WHERE s.szamlaszam = i.szamlaszam AND i.arres IS DISTINCT FROM s.arres"));
    c.exec(QStringLiteral("UPDATE konyv k SET beszerzesiar = -k.beszerzesiar WHERE k.beszerzesiar < 0 AND "
                          "k.bizonylatszam IN (SELECT i.szamlaszam FROM kimeno i WHERE i.storno = 1)"));
}

} // namespace

bool MarginRecount::IsKnownMethod(const QString& method) {
    return method == kFifo || method == kAverage || method == kSettlement || method == kNone;
}

bool MarginRecount::ArresUjraSzamitas(RepairContext& context, const QString& method, Phases* phases) {
    if (!IsKnownMethod(method)) {
        context.result = Msg::MSG_DBM_ISMERETLEN_MODSZER.arg(method);
        return false;
    }
    DbConnection& c = context.company;
    context.decimals = ReadRepairDecimals(c, nullptr);
    context.WriteHeader(Msg::MSG_DBM_CIM_ARRES.format() + QStringLiteral(" (") + method + QLatin1Char(')'));
    try {
        RunInTransaction(c, [&] {
            // Nobody books items or changes products while the costs are rewritten.
            c.exec(QStringLiteral("LOCK TABLE konyv, konyv2, kimeno, aru2, aru2p IN EXCLUSIVE MODE"));
            const QString key = QStringLiteral("Keszletertek szamitasa");
            if (c.exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE lower(cim) = lower(?)"),
                       {method, key})
                    .numRowsAffected() == 0)
                c.exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES (?, ?)"), {key, method});
            QElapsedTimer clock;
            clock.start();
            const auto phase = [&](double Phases::*part) {
                if (phases)
                    phases->*part = double(clock.nsecsElapsed()) / 1e6;
                clock.restart();
            };
            Walk walk(context, method);
            walk.load();
            phase(&Phases::read);
            walk.run();
            phase(&Phases::walk);
            if (context.MegseEllenor())
                throw ERepairCancelled{};
            walk.write();
            phase(&Phases::write);
            Corrections(c, method != kNone);
            phase(&Phases::corrections);
        });
    } catch (const ERepairCancelled&) {
        return false;
    }
    context.log.MarkCompleted();
    return true;
}

} // namespace cv::dbmaint
