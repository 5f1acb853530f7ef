// SPDX-License-Identifier: LicenseRef-Corvantis
#include "StockFixture.h"

#include "common/SessionState.h"
#include "common/Stock.h"

#include <QDate>
#include <QLocale>
#include <QThread>

namespace cv::test {

// Prepares a shop in the database and the session settings for stock tests, then writes stock in
// two ways: stock() and supplierOrder() put rows in place directly, while post() goes through
// StockDocumentPosting. The constructor sets currency, VAT and decimals; reset() then empties the
// tables and adds warehouses 1 to 3, so it comes before products and stock. OtherWorkstation runs
// work on a second connection in its own thread. Two semaphores pass control: m_reached lets the
// test go on, m_go lets the work go on.
StockFixture::StockFixture()
    : m_shop(std::make_unique<ShopFixture>()) {
    ShopFixture& s = *m_shop;
    s.movementCodes();
    s.currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
    s.vat(QStringLiteral("27"), 27, 1, QStringLiteral("27%"));
    s.vat(QStringLiteral("5"), 5, 2, QStringLiteral("5%"));
    // A Hungarian workstation: amounts read "2,00".
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    SessionState& session = Session();
    session.UnitPriceDecimals = 2;
    session.NetDecimals = 0;
    session.VatDecimals = 0;
    session.GrossDecimals = 0;
    session.QuantityDecimals = 2;
    session.WeightDecimals = 2;
    session.BaseCurrencyCode = 1;
    session.BaseCurrencyName = QStringLiteral("Ft");
    // The callback delivers the remark before the document, while LoggedEvent holds the document
    // first, hence the swapped order in the append. It captures this, so it must not be called
    // after the fixture is gone.
    session.LogEvent = [this](int id, int, const QString& remark, const QString& document) {
        m_events.append({id, document, remark});
    };
}

StockFixture::~StockFixture() {
    // Runs before m_events is destroyed, so no later event reaches the dead fixture through the
    // captured pointer.
    Session().LogEvent = nullptr;
}

// Product codes obtained earlier are void afterwards, since the product tables are emptied too.
// Currency, VAT rates and movement codes are not set up again here, and the count sheet tables are
// not in the lists.
void StockFixture::reset() {
    m_shop->clear({QStringLiteral("konyv"), QStringLiteral("konyv2"), QStringLiteral("bizonylat"),
                   QStringLiteral("rakkesz"), QStringLiteral("rakkeszm"), QStringLiteral("gyariszam"),
                   QStringLiteral("beallit"), QStringLiteral("szmegrendeles"), QStringLiteral("aru1"),
                   QStringLiteral("aru2"), QStringLiteral("aru2p"), QStringLiteral("aru3"),
                   QStringLiteral("aru3p"), QStringLiteral("ugyfel1"), QStringLiteral("ugyfel2"),
                   QStringLiteral("alkatreszek"), QStringLiteral("gyartas_fejlec"),
                   QStringLiteral("gyartas_tetel")});
    m_shop->clear({QStringLiteral("raktar")});
    for (int w : {1, 2, 3})
        m_shop->warehouse(w);
    m_events.clear();
}

int StockFixture::product(const QString& code, const QString& name, const QVariantMap& aru2) {
    return m_shop->product(code, name, aru2);
}

void StockFixture::stock(int warehouse, int product, double quantity) {
    // Sets the quantity instead of adding to it: 5 and then 3 for the same warehouse and product
    // leaves 3. No ledger line is written.
    db().exec(
        QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (?, ?, ?, 2) "
                       "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = excluded.mennyiseg"),
        {warehouse, product, quantity});
    // Must follow the upsert, because the product total is summed from the warehouse rows: 5 in
    // warehouse 1 and 3 in warehouse 2 give 8. The product needs its aru2 row already, as an
    // UPDATE creates none.
    db().exec(
        QStringLiteral("UPDATE aru2 SET mennyiseg = (SELECT sum(mennyiseg) FROM rakkesz WHERE arukod = ?) "
                       "WHERE kod = ?"),
        {product, product});
}

double StockFixture::stockOf(int warehouse, int product) {
    return column(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
                  {warehouse, product});
}

void StockFixture::supplierOrder(int kod, int supplier, const QList<QPair<int, double>>& lines,
                                 double price) {
    // The order's totals stay 0 whatever the lines hold. For kod 7 the identifier is "SZ-7", but
    // the ledger lines refer to the order as plain "7".
    m_shop->insert("szmegrendeles", {{"kod", kod},
                                     {"azonosito", QString("SZ-%1").arg(kod)},
                                     {"evszam", 2026},
                                     {"kelt", "2026-01-05"},
                                     {"aktivalas", "2026-01-06"},
                                     {"netto", 0.0},
                                     {"brutto", 0.0},
                                     {"valutakod", 1},
                                     {"szallitokod", 1},
                                     {"raktarkod", 1},
                                     {"ugyfelkod", supplier}});
    for (const auto& [product, quantity] : lines) {
        const QString name =
            db().scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ?"), {product}).toString();
        m_shop->ledger("M", product, quantity, price,
                       {{"bizonylatszam", QString::number(kod)},
                        {"forras", 1},
                        {"cel", supplier},
                        {"valutaegysegar", price},
                        {"valutakod", 1},
                        {"afakulcs", 27.0},
                        {"kmennyiseg", 2},
                        {"kegysegar", 2},
                        {"knetto", 0},
                        {"mee", "db"}},
                       {{"arumegnevezes", name}});
        // Runs once per line, so a product listed twice is adjusted twice.
        AdjustOrderQuantities(product, 1, 0, quantity, 0);
    }
}

// An invalid or non-numeric QVariant converts to 0.0, so a caller cannot tell it from a stored
// zero.
double StockFixture::column(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params).toDouble();
}

// Amounts are not rounded: 2 at 100 gives net 200 and gross 254. The rate is fixed at 27 and its
// code must exist among the VAT rates of the constructor.
StockDocumentLine StockFixture::line(int product, double quantity, double price, const QString& serial) {
    StockDocumentLine l;
    l.product = product;
    l.name = QStringLiteral("Termék %1").arg(product);
    l.unit = QStringLiteral("db");
    l.vatCode = QStringLiteral("27");
    l.vatRate = 27;
    l.quantity = quantity;
    l.unitPrice = price;
    l.net = quantity * price;
    l.gross = l.net * 1.27;
    l.serial = serial;
    l.date = QDate::currentDate();
    return l;
}

int StockFixture::post(StockKind kind, int source, int target, const QList<StockDocumentLine>& lines,
                       const StockPostingRules& rules) {
    StockDocumentHeader h;
    h.kind = kind;
    h.source = source;
    h.target = target;
    h.date = QDate::currentDate();
    h.quantityDecimals = 2;
    h.serialsManaged = true;
    // The header totals come from the lines, so the two agree: nets of 200 and 50 add up to 250.
    for (const StockDocumentLine& l : lines) {
        h.net += l.net;
        h.gross += l.gross;
    }
    return StockDocumentPosting(db()).Post(h, lines, rules);
}

OtherWorkstation::OtherWorkstation(const ConnectionParams& params)
    : m_params(params) {}

// Destroying a std::thread that is still joinable ends the process, and the work uses this
// object's members until it is done.
OtherWorkstation::~OtherWorkstation() {
    join();
}

// The work is copied into the thread, but whatever it captures by reference must live until
// join(). A previous run must be joined first, since assigning over a joinable thread terminates.
// Permits are released at the end even on failure, so wait() returning does not prove that
// reached() was called; look at failure() after join().
void OtherWorkstation::run(std::function<void(DbConnection&, OtherWorkstation&)> work) {
    m_thread = std::thread([this, work] {
        DbConnection c(QStringLiteral("OtherWorkstation"));
        c.setParams(m_params);
        try {
            c.open();
            work(c, *this);
        } catch (const EDbError& e) {
            // Written without a lock in the worker thread; join() is what makes these fields ready
            // to read in the test.
            m_failure = e.message();
            m_sqlState = e.sqlState();
            // The error may come from open() itself, so there may be no connection or transaction
            // to roll back.
            if (c.isOpen() && c.inTransaction())
                c.rollbackTrans();
        } catch (const std::exception& e) {
            m_failure = QString::fromUtf8(e.what());
        }
        // Whatever happened, the test does not wait for it in vain.
        m_reached.release(8);
    });
}

// The text is cut at every ';', so none may stand inside a literal, and a trailing one would add
// an empty statement.
void OtherWorkstation::changeWhileTheTestWaits(const QString& statements, const QVariantList& values) {
    run([statements, values](DbConnection& c, OtherWorkstation& self) {
        c.beginTrans();
        for (const QString& statement : statements.split(QLatin1Char(';')))
            c.exec(statement, values);
        // Signalled after the statements have run and before the commit, so the test continues
        // while the changes are still uncommitted.
        self.reached();
        self.hold();
        // Long enough for the save to read past the change and wait for its rows.
        QThread::msleep(300);
        c.commitTrans();
    });
    wait();
    // Starts the 300 ms before the commit; the test's save has to begin within that time to meet
    // the held rows.
    release();
}

void OtherWorkstation::join() {
    if (m_thread.joinable()) {
        // Frees work that still waits in hold(), which would otherwise block the join for ever.
        // Without a running thread the whole call does nothing.
        m_go.release(8);
        m_thread.join();
    }
}

} // namespace cv::test
