// SPDX-License-Identifier: LicenseRef-Corvantis
// The shop of the stock tests: a company with a currency, two VAT rates, warehouses 1 to 3, the
// movement codes, the decimals of the base currency in the session state and the event log caught;
// helpers that write stock documents as a posting leaves them, and a second workstation that works
// on a connection of its own in a thread of its own (so that it can hold locks while the test's
// posting waits for them).
#pragma once

#include "common/ShopFixture.h"

#include "stock/documents/StockDocumentPosting.h"

#include <QList>
#include <QSemaphore>
#include <functional>
#include <memory>
#include <thread>

namespace cv::test {

struct LoggedEvent {
    int id = 0;
    QString document;
    QString remark;
};

class StockFixture {
public:
    StockFixture();
    ~StockFixture();

    ShopFixture& shop() { return *m_shop; }
    DbConnection& db() { return m_shop->db(); }
    const QList<LoggedEvent>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

    // Empties the documents, stock and settings between the cases.
    void reset();
    int product(const QString& code, const QString& name, const QVariantMap& aru2 = {});
    void stock(int warehouse, int product, double quantity);
    double stockOf(int warehouse, int product);
    double column(const QString& sql, const QVariantList& params = {});
    // An active supplier order of warehouse 1 from the supplier, its lines counted as incoming.
    void supplierOrder(int kod, int supplier, const QList<QPair<int, double>>& lines, double price = 100);

    // A posted document through the posting itself.
    int post(StockKind kind, int source, int target, const QList<StockDocumentLine>& lines,
             const StockPostingRules& rules = {});
    static StockDocumentLine line(int product, double quantity, double price, const QString& serial = {});

private:
    std::unique_ptr<ShopFixture> m_shop;
    QList<LoggedEvent> m_events;
};

// Another workstation: a connection of its own to the same company, worked in a thread of its own.
// run() starts the work; the work calls reached() when it holds what the test waits for, and the
// test's wait() returns then; finish() lets the work go on and joins the thread.
class OtherWorkstation {
public:
    explicit OtherWorkstation(const ConnectionParams& params);
    ~OtherWorkstation();
    void run(std::function<void(DbConnection&, OtherWorkstation&)> work);
    // The statements (separated by ';', each given `values`) run in a transaction of this
    // workstation; once they hold their rows this returns, and the transaction commits a moment later,
    // while the test's save waits for those rows. join() afterwards.
    void changeWhileTheTestWaits(const QString& statements, const QVariantList& values);
    void reached() { m_reached.release(); }
    void wait() { m_reached.acquire(); }
    // The work waits here until the test lets it go on.
    void hold() { m_go.acquire(); }
    void release() { m_go.release(); }
    void join();
    const QString& failure() const { return m_failure; }
    const QString& sqlState() const { return m_sqlState; }

private:
    ConnectionParams m_params;
    std::thread m_thread;
    QSemaphore m_reached;
    QSemaphore m_go;
    QString m_failure;
    QString m_sqlState;
};

} // namespace cv::test
