// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of an outgoing invoice of 50 lines with stock and its event, on a throwaway cluster of its
// own, through the program's path (OutgoingInvoiceSave::Save, the event through the event-log module
// inside the same transaction), timed against raw libpq on the same cluster in the same run: one
// pipeline with one sync that writes the same rows as one transaction (the stock of the 50 products
// lowered, the header, the 50 item pairs, the event row).
//
// The OK button's path (the document gathered with its totals, the checks, the save) is counted in
// round trips, and the save and its raw pipeline are measured again through a relay that adds 0.5 ms
// each way, as a network to a shared server does. The round trips are counted twice: by the program's
// own counter, and on the wire, where they happen: the relay reads the protocol messages the program
// sends through it (the target is the wire's count). Across the relay the kinds alternate too, and the
// median of each round's ratio is judged.
//
// The storno of such an invoice (InvoiceStorno::Issue: the negated copy, the stock given back, the
// links and the event in one transaction) is timed against the same raw pipeline.
//
// Then the concurrency of the save: client processes started by the benchmark save invoices of the
// same products at once; the serials must come out distinct and without a gap, and the stock of each
// product in RAKKESZ and ARU2 must be the start less every line saved. Last, the client processes all
// cancel one invoice at once: exactly one storno is written, the others are refused.
//   bench_invoice_save [runs] [clients] [saves per client]   (defaults 200 20 10)
#include "BenchDataModule.h"
#include "BenchInstallation.h"
#include "BenchTargets.h"
#include "LatencyProxy.h"
#include "RawLibpq.h"
#include "common/CompanySettingsSnapshot.h"
#include "common/DataModule.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "core/schema/CompanySchema.h"
#include "invoicelists/storno/InvoiceStorno.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/journal/TNaplozas.h"
#include "platform/DbStatementTrace.h"
#include "platform/Errors.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace cv;

const QString kPrefix = QStringLiteral("cv_bench");
const QString kCompany = QStringLiteral("cv_bench_szamla_2026");
const QString kSharedPassword = QStringLiteral("kozos-jelszo");
const QDate kToday(2026, 3, 10);
constexpr int kLines = 50;
constexpr double kStartStock = 1000000;

using bench::BenchDataModule;
using bench::Median;
using bench::Milliseconds;
using bench::RawConnection;

// A company connection with the data module, the session's decimals and the event log on it: what
// the editor's save works with in the program.
class Client {
public:
    explicit Client(const QString& server)
        : m_db(QStringLiteral("ADOConnection1"))
        , m_module(m_db) {
        m_db.setParams({server, kCompany, LocalServer::superuser(), QString(), QStringLiteral("bench")});
        m_db.open();
        RegisterDataModule(&m_module);
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.GrandTotalDecimals = s.WeightDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        m_journal.SetSzamitogepnev(server);
        m_journal.SetDBID(kPrefix);
        m_journal.SetRendszerDb(kPrefix + QStringLiteral("_rendszer"));
        m_journal.SetConnection(&m_db);
        m_journal.SetFelhasznalo(QUuid::createUuid());
        s.LogEvent = [this](int id, int type, const QString& remark, const QString& document) {
            m_journal.EsemenyRogzit(nullptr, id, document, remark, type);
        };
        // As the program's event log: a save's row goes with its rows, the number read on the server.
        ServerNumberedEventLog() = [this](DbConnection& connection, int id, const QString& setting) {
            LogWithServerNumber(connection, setting,
                                [&] { m_journal.EsemenyRogzit(nullptr, id, QString(), QString(), 0); });
        };
    }
    ~Client() {
        Session().LogEvent = nullptr;
        ServerNumberedEventLog() = nullptr;
        UnregisterDataModule(&m_module);
    }
    DbConnection& db() { return m_db; }

    // The 50 lines as the editor holds them when OK is pressed: one of each product, recalculated as
    // the quantity exit leaves them (the line entry, done once and not timed).
    const QList<InvoiceLine>& Lines() {
        if (m_lines.isEmpty()) {
            LineEntryContext ctx;
            for (int p = 1; p <= kLines; ++p) {
                InvoiceLine l;
                l.Arukod = p;
                l.Raktar = 1;
                l.Mennyiseg = Quantity(p);
                l.EgysegAr = 1000 + 10 * p;
                l.Afakod = QStringLiteral("27");
                l.Afakulcs = 27;
                l.Mee = QStringLiteral("db");
                l.AruMegnevezes = QStringLiteral("Termék %1").arg(p);
                InvoiceLineMath::QuantityLeft(l, ctx);
                InvoiceLineMath::RecalculateItemLine(l, ctx, {});
                m_lines << l;
            }
        }
        return m_lines;
    }

    // The document as the editor gathers it on OK: the header, the lines, the settings the save
    // reads, the header's totals rounded on the server.
    InvoiceDocument Document(int customer) {
        InvoiceDocument doc;
        doc.today = kToday;
        const QDateTime issued(kToday, QTime(0, 0));
        doc.header = {{QStringLiteral("UGYFELKOD"), customer},
                      {QStringLiteral("KELT"), issued},
                      {QStringLiteral("TELJESITES"), issued},
                      {QStringLiteral("ESEDEKESSEG"), issued.addDays(8)},
                      {QStringLiteral("FIZETESIMOD"), 2},
                      {QStringLiteral("TIPUS"), QStringLiteral("1")},
                      {QStringLiteral("SZAMLAEV"), kToday.year()},
                      {QStringLiteral("SZAMLASZAM"), QStringLiteral("1/%1").arg(kToday.year())},
                      {QStringLiteral("VALUTANEM"), QStringLiteral("Ft")},
                      {QStringLiteral("AFAVALUTANEM"), QStringLiteral("Ft")},
                      {QStringLiteral("EGYEDICIM"), QStringLiteral("Vevő Kft.\r\n1111 Budapest\r\n")},
                      {QStringLiteral("PELDANYSZAM"), 1},
                      {QStringLiteral("SZALLITOKOD"), 1}};
        doc.lines = Lines();
        doc.baseCurrencyName = QStringLiteral("Ft");
        doc.proposedSerialYear = doc.value("SZAMLASZAM").toString();
        doc.decimals = InvoiceDecimals::FromSession();
        {
            // As the editor reads them: the settings of the save and of the number in one statement.
            const CompanySettingsSnapshot settings(InvoiceSaveSettings::Keys());
            doc.settings = InvoiceSaveSettings::Read();
            doc.numberParts = InvoiceNumberParts::Read(false);
        }
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        return doc;
    }
    static double Quantity(int product) { return 1 + product % 3; }

private:
    DbConnection m_db;
    BenchDataModule m_module;
    journal::TNaplozas m_journal;
    QList<InvoiceLine> m_lines;
};

// The company: the schema of the current form, one warehouse, 50 products in stock, a customer, the
// settings the save reads (weighted-average cost), the event log's category switched on.
int SetUp(bench::BenchCluster& cluster) {
    const auto superuser = bench::SetUpInstallation(cluster, kPrefix, kSharedPassword);
    DbConnection& su = *superuser;
    const QString system = kPrefix + QStringLiteral("_rendszer");
    // The company belongs to the installation's owner role, which makes the company's event log.
    CompanySchema::Create(su, kCompany, SchemaMarket::Hungarian, gatekeeper::OwnerRole(kPrefix));
    su.exec(
        QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES ('Bench', 2026, 1, ?)")
            .arg(system),
        {kCompany});
    DbConnection rendszer(QStringLiteral("RendszerConnection"));
    rendszer.setParams(
        {cluster.serverName(), system, LocalServer::superuser(), QString(), QStringLiteral("bench")});
    rendszer.open();
    journal::TNaplozas upgrade;
    upgrade.SetDBID(kPrefix);
    upgrade.UpgradeRendszerDb(rendszer);
    rendszer.exec(QStringLiteral("UPDATE enaplokategoria SET sikeres = 1 WHERE kod = 10"));

    Client client(cluster.serverName());
    DbConnection& db = client.db();
    db.exec(QStringLiteral(
        "DELETE FROM valuta; DELETE FROM afakulcs; DELETE FROM raktar; DELETE FROM fizmod;"
        "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, knetto, kafa, kbrutto, "
        "kvbrutto, afanelkul, nyelv) VALUES (1, 'Ft', 1, 'Ft', 0, 0, 0, 0, 0, 0, 0);"
        "INSERT INTO afakulcs (kod, kulcs, sorszam, betukod, megnevezes, rejtett) VALUES ('27', 27, 1, 'A', "
        "'27', 0);"
        "INSERT INTO raktar (kod, megnevezes, aktiv) VALUES (1, 'Központi raktár', 0);"
        "INSERT INTO fizmod (kod, szoveg1, esed) VALUES (2, 'Átutalás', 8);"
        "INSERT INTO beallit (cim, ertek) VALUES ('Keszletertek szamitasa', 'Mérlegelt átlagár') "
        "ON CONFLICT DO NOTHING"));
    db.exec(
        QStringLiteral(
            "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, %1) g;"
            "INSERT INTO aru2 (kod, afakod, mee, mennyiseg, merlegdb, merlegar, netto1, fokszamkibelfold) "
            "SELECT g, '27', 'db', %2, 100, 80000, 1000 + 10 * g, '911' FROM generate_series(1, %1) g;"
            "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g;"
            "INSERT INTO rakkesz (rakkod, arukod, mennyiseg) SELECT 1, g, %2 FROM generate_series(1, %1) g")
            .arg(kLines)
            .arg(kStartStock, 0, 'f', 0));
    const int customer =
        db.scalar(QStringLiteral("INSERT INTO ugyfel1 (nev) VALUES ('Vevő Kft.') RETURNING kod")).toInt();
    db.exec(QStringLiteral("INSERT INTO ugyfel2 (kod, fokszamvevo) VALUES (?, '311')"), {customer});
    // The first event makes the company's log.
    Session().LogEvent(10001, 0, QString(), QStringLiteral("0"));
    db.exec(QStringLiteral("ANALYZE"));
    return customer;
}

// The same rows through raw libpq, its statements prepared once: the stock lowered, the header, the
// 50 KONYV and KONYV2 rows (their main columns), the event row, between BEGIN and COMMIT in one
// pipeline with one sync.
void RawPrepare(PGconn* conn) {
    const char* statements[][2] = {
        {"stock",
         "INSERT INTO rakkesz AS r (rakkod, arukod, mennyiseg) SELECT 1, t.p, -t.q FROM "
         "unnest($1::integer[], $2::double precision[]) AS t(p, q) ORDER BY t.p ON CONFLICT (rakkod, "
         "arukod) DO UPDATE SET mennyiseg = r.mennyiseg + EXCLUDED.mennyiseg RETURNING r.mennyiseg"},
        {"totals",
         "UPDATE aru2 SET mennyiseg = aru2.mennyiseg - t.q FROM (SELECT * FROM unnest($1::integer[], "
         "$2::double precision[]) AS u(p, q) ORDER BY u.p) AS t WHERE aru2.kod = t.p RETURNING aru2.kod, "
         "aru2.mennyiseg + t.q, aru2.merlegdb, aru2.merlegar"},
        {"head",
         "INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, tipus, teljesites, kelt, esedekesseg, "
         "fizetesimod, ugyfelkod, valutanem, afavalutanem, netto, brutto, afaertek, valutanetto, "
         "valutabrutto, valutaafaertek, valutakod, arres, egyedicim, peldanyszam, szallitokod) VALUES ($1, "
         "2025, $2, '1', '2026-03-10', '2026-03-10', '2026-03-18', 2, $3, 'Ft', 'Ft', $4, $5, $6, $4, $5, "
         "$6, 1, $7, 'Vevő Kft.', 1, 1)"},
        {"lines",
         "WITH t AS (SELECT * FROM unnest($2::integer[], $3::double precision[], $4::double precision[], "
         "$5::double precision[], $6::double precision[], $7::text[]) AS u(p, q, price, net, vat, name)), "
         "k AS (INSERT INTO konyv (datum, arukod, forras, cel, mennyiseg, mee, afakod, afakulcs, egysegar, "
         "eredetiegysegar, netto, afaertek, brutto, valutaegysegar, valutaertek, valutaeredetiegysegar, "
         "mozgaskod, bizonylatszam, valutanem, afavalutanem, beszerzesiar, arres, forrasnev, celnev) "
         "SELECT '2026-03-10', t.p, 1, $8, t.q, 'db', '27', 27, t.price, t.price, t.net, t.vat, t.net + "
         "t.vat, t.price, t.net, t.price, 'S', $1, 'Ft', 'Ft', 800, t.net - 800 * t.q, 'Központi raktár', "
         "'Vevő Kft.' FROM t RETURNING sorszam, arukod) "
         "INSERT INTO konyv2 (sorszam, arumegnevezes, rejtett, engedmenyszazalek, engedmenyar, knetto, "
         "fokszamugyfel, fokszamnetto, fokszamafa) SELECT k.sorszam, t.name, 0, 0, 0, 0, '311', '911', "
         "'467' FROM k JOIN t ON t.p = k.arukod"},
        {"event",
         "INSERT INTO enaplo (tipus, kod, megjegyzes, bizonylatszam, felhasznaloid, felhasznalousername, "
         "szamitogep) VALUES (0, 10001, '', $1, '00000000-0000-0000-0000-000000000000', '', 'bench')"},
    };
    for (const auto& [name, sql] : statements)
        RawConnection::check(PQprepare(conn, name, sql, 0, nullptr));
}

QByteArray Array(const std::vector<QByteArray>& values) {
    QByteArray out = "{";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i > 0 ? "," : "") + values[i];
    return out + "}";
}

void RawSave(PGconn* conn, int document, int customer) {
    std::vector<QByteArray> products, quantities, prices, nets, vats, names;
    double net = 0, vat = 0;
    for (int p = 1; p <= kLines; ++p) {
        const double q = Client::Quantity(p), price = 1000 + 10 * p, n = q * price, v = std::round(n * 0.27);
        products.push_back(QByteArray::number(p));
        quantities.push_back(QByteArray::number(q));
        prices.push_back(QByteArray::number(price));
        nets.push_back(QByteArray::number(n));
        vats.push_back(QByteArray::number(v));
        names.push_back("\"Termék " + QByteArray::number(p) + "\"");
        net += n;
        vat += v;
    }
    const QByteArray number = "R" + QByteArray::number(document), serial = QByteArray::number(document),
                     who = QByteArray::number(customer), netText = QByteArray::number(net),
                     grossText = QByteArray::number(net + vat), vatText = QByteArray::number(vat),
                     margin = QByteArray::number(net - 800 * kLines), productArray = Array(products),
                     quantityArray = Array(quantities), priceArray = Array(prices), netArray = Array(nets),
                     vatArray = Array(vats), nameArray = Array(names);
    const char* stock[] = {productArray.constData(), quantityArray.constData()};
    const char* head[] = {number.constData(),    serial.constData(),  who.constData(),   netText.constData(),
                          grossText.constData(), vatText.constData(), margin.constData()};
    const char* lines[] = {number.constData(),     productArray.constData(), quantityArray.constData(),
                           priceArray.constData(), netArray.constData(),     vatArray.constData(),
                           nameArray.constData(),  who.constData()};
    const char* event[] = {number.constData()};
    PQenterPipelineMode(conn);
    PQsendQueryParams(conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "stock", 2, stock, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "totals", 2, stock, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "head", 7, head, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "lines", 8, lines, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "event", 1, event, nullptr, nullptr, 0);
    PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(conn);
    for (int i = 0; i < 7; ++i) {
        RawConnection::check(PQgetResult(conn));
        PQclear(PQgetResult(conn));
    }
    RawConnection::check(PQgetResult(conn));
    PQexitPipelineMode(conn);
}

// One client process of the concurrency run: `saves` invoices of the same 50 products, a deadlock or
// serialization failure counted and the save started again, as the user would after the message.
int RunClient(const QString& server, int customer, int saves) {
    Client client(server);
    int retries = 0;
    for (int i = 0; i < saves; ++i) {
        try {
            OutgoingInvoiceSave::Save(client.Document(customer));
        } catch (const EDbError& e) {
            if (!e.isDeadlock() && !e.isSerializationFailure())
                throw;
            ++retries;
            --i;
        }
    }
    std::printf("%d\n", retries);
    return 0;
}

StornoRequest Storno(const QString& number) {
    StornoRequest r;
    r.invoiceNumber = number;
    r.paymentMode = 2;
    r.fulfilment = kToday;
    r.dueDate = kToday.addDays(8);
    r.today = kToday;
    return r;
}

// One client of the storno race: "1" when its storno was written, "0" when it was refused.
int RunStornoClient(const QString& server, const QString& number) {
    Client client(server);
    try {
        InvoiceStorno::Issue(Storno(number));
        std::printf("1\n");
    } catch (const EStornoRefused&) {
        std::printf("0\n");
    } catch (const EDbError& e) {
        if (!e.isDeadlock() && !e.isSerializationFailure())
            throw;
        std::printf("0\n");
    }
    return 0;
}

// Every client cancels the same invoice at once: the number of stornos written.
int RaceStornos(const QString& program, const QString& server, const QString& settings, const QString& number,
                int clients) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < clients; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(program, {QStringLiteral("--storno"), server, settings, number});
        processes.push_back(std::move(p));
    }
    int written = 0;
    for (auto& p : processes) {
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            return -1;
        written += p->readAllStandardOutput().trimmed().toInt();
    }
    return written;
}

struct Concurrency {
    int saved = 0, retries = 0, failedClients = 0;
    bool serialsGapFree = false, stockRight = false;
    double seconds = 0;
};

Concurrency RunClients(const QString& program, const QString& server, const QString& settings,
                       DbConnection& db, int customer, int clients, int saves) {
    Concurrency c;
    const int before = db.scalar(QStringLiteral("SELECT count(*) FROM kimeno WHERE szamlaev = 2026")).toInt();
    QHash<int, double> stockBefore, totalBefore;
    QSqlQuery s =
        db.exec(QStringLiteral("SELECT r.arukod, r.mennyiseg, a.mennyiseg FROM rakkesz r JOIN aru2 a ON "
                               "a.kod = r.arukod WHERE r.rakkod = 1"));
    while (s.next()) {
        stockBefore.insert(s.value(0).toInt(), s.value(1).toDouble());
        totalBefore.insert(s.value(0).toInt(), s.value(2).toDouble());
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    const double seconds =
        Milliseconds([&] {
            for (int i = 0; i < clients; ++i) {
                auto p = std::make_unique<QProcess>();
                p->start(program, {QStringLiteral("--client"), server, settings, QString::number(customer),
                                   QString::number(saves)});
                processes.push_back(std::move(p));
            }
            for (auto& p : processes) {
                p->waitForFinished(-1);
                if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                    ++c.failedClients;
                    std::fprintf(stderr, "client: %s\n", p->readAllStandardError().constData());
                } else {
                    c.retries += p->readAllStandardOutput().trimmed().toInt();
                }
            }
        }) /
        1000;
    c.seconds = seconds;
    c.saved = db.scalar(QStringLiteral("SELECT count(*) FROM kimeno WHERE szamlaev = 2026")).toInt() - before;
    // Distinct and gap-free: the serials of the year are 1..n, each once.
    const QSqlRecord r = [&] {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT count(*), count(DISTINCT szamlasorszam), min(szamlasorszam), "
                                   "max(szamlasorszam) FROM kimeno WHERE szamlaev = 2026"));
        q.next();
        return q.record();
    }();
    const int n = r.value(0).toInt();
    c.serialsGapFree = r.value(1).toInt() == n && r.value(2).toInt() == 1 && r.value(3).toInt() == n;
    c.stockRight = true;
    QSqlQuery a =
        db.exec(QStringLiteral("SELECT r.arukod, r.mennyiseg, a.mennyiseg FROM rakkesz r JOIN aru2 a ON "
                               "a.kod = r.arukod WHERE r.rakkod = 1"));
    while (a.next()) {
        const int p = a.value(0).toInt();
        const double expected = Client::Quantity(p) * c.saved;
        if (a.value(1).toDouble() != stockBefore.value(p) - expected ||
            a.value(2).toDouble() != totalBefore.value(p) - expected)
            c.stockRight = false;
    }
    return c;
}

// The OK button's path, as the editor runs it once OK is pressed: the document with its totals, the
// checks before the save, the save.
InvoiceSaveResult OkPath(Client& client, int customer) {
    InvoiceDocument doc = client.Document(customer);
    if (OutgoingInvoiceSave::CheckBeforeSave(doc))
        throw ECorvantis(MessageText(QStringLiteral("refused")));
    return OutgoingInvoiceSave::Save(doc);
}

int Run(const QString& program, int runs, int clients, int saves) {
    bench::BenchCluster cluster;
    bench::Targets targets;
    double ours = 0, path = 0, raw = 0, ratio = 0, storno = 0, stornoRatio = 0, farSave = 0, farRaw = 0,
           farRatio = 0;
    qint64 pathTrips = 0, saveTrips = 0, wirePathTrips = 0, wireSaveTrips = 0, farPathTrips = 0,
           farSaveTrips = 0, wireRawTrips = 0;
    int stornosWon = 0;
    Concurrency c;
    try {
        const int customer = SetUp(cluster);
        Client client(cluster.serverName());
        RawConnection rawConnection(cluster.server(), kCompany);
        RawPrepare(rawConnection.get());
        // Warm both once.
        OutgoingInvoiceSave::Save(client.Document(customer));
        RawSave(rawConnection.get(), 0, customer);
        // The kinds alternate, so that a drift of the machine's load meets them alike.
        QList<double> saveTimes, pathTimes, rawTimes;
        for (int i = 0; i < runs; ++i) {
            InvoiceDocument doc = client.Document(customer);
            saveTimes << Milliseconds([&] { OutgoingInvoiceSave::Save(doc); });
            pathTimes << Milliseconds([&] { OkPath(client, customer); });
            rawTimes << Milliseconds([&] { RawSave(rawConnection.get(), i + 1, customer); });
        }
        QList<double> ratios;
        for (int i = 0; i < runs; ++i)
            ratios << saveTimes[i] / rawTimes[i];
        ratio = Median(ratios);
        ours = Median(saveTimes);
        path = Median(pathTimes);
        raw = Median(rawTimes);
        const int events =
            client.db().scalar(QStringLiteral("SELECT count(*) FROM enaplo WHERE kod = 10001")).toInt();
        if (events != 3 * runs + 3)
            throw ECorvantis(MessageText(QStringLiteral("event rows: %1").arg(events)));
        // The stornos of invoices saved for them (the saves not timed), against the raw pipeline.
        QList<double> stornoTimes, stornoRatios;
        for (int i = 0; i < runs; ++i) {
            const QString number = OutgoingInvoiceSave::Save(client.Document(customer)).number;
            stornoTimes << Milliseconds([&] { InvoiceStorno::Issue(Storno(number)); });
            stornoRatios << stornoTimes.last() / rawTimes[i];
        }
        storno = Median(stornoTimes);
        stornoRatio = Median(stornoRatios);
        // The round trips of the OK button's path and of the save alone.
        {
            const DbTraffic before = ProcessDbTraffic();
            OkPath(client, customer);
            pathTrips = ProcessDbTraffic().roundTrips - before.roundTrips;
            InvoiceDocument doc = client.Document(customer);
            const DbTraffic beforeSave = ProcessDbTraffic();
            OutgoingInvoiceSave::Save(doc);
            saveTrips = ProcessDbTraffic().roundTrips - beforeSave.roundTrips;
        }
        c = RunClients(program, cluster.serverName(), Registry::settingsRoot(), client.db(), customer,
                       clients, saves);
        const QString contested = OutgoingInvoiceSave::Save(client.Document(customer)).number;
        stornosWon = RaceStornos(program, cluster.serverName(), Registry::settingsRoot(), contested, clients);
        // The save and its pipeline across the relay.
        {
            bench::LatencyProxy proxy(cluster.server().socketDir() +
                                      QStringLiteral("/.s.PGSQL.%1").arg(cluster.server().port()));
            Client far(proxy.serverName());
            RawConnection rawFar(QStringLiteral("127.0.0.1"), proxy.port(), kCompany);
            RawPrepare(rawFar.get());
            OutgoingInvoiceSave::Save(far.Document(customer));
            OkPath(far, customer);
            // The OK button's path and the save alone, counted on the wire and by the program.
            {
                const DbTraffic before = ProcessDbTraffic();
                const qint64 wire = proxy.roundTrips();
                OkPath(far, customer);
                farPathTrips = ProcessDbTraffic().roundTrips - before.roundTrips;
                wirePathTrips = proxy.roundTrips() - wire;
                InvoiceDocument doc = far.Document(customer);
                const DbTraffic beforeSave = ProcessDbTraffic();
                const qint64 wireSave = proxy.roundTrips();
                OutgoingInvoiceSave::Save(doc);
                farSaveTrips = ProcessDbTraffic().roundTrips - beforeSave.roundTrips;
                wireSaveTrips = proxy.roundTrips() - wireSave;
                // The relay's count read off a known exchange: the raw pipeline is one.
                const qint64 wireRaw = proxy.roundTrips();
                RawSave(rawFar.get(), 99999, customer);
                wireRawTrips = proxy.roundTrips() - wireRaw;
            }
            // Alternating as above, each round's ratio taken, the median judged: a few rounds meet a
            // loaded machine's drift alike.
            QList<double> farSaves, farRaws, farRatios;
            for (int i = 0; i < std::max(20, runs / 5); ++i) {
                InvoiceDocument doc = far.Document(customer);
                farSaves << Milliseconds([&] { OutgoingInvoiceSave::Save(doc); });
                farRaws << Milliseconds([&] { RawSave(rawFar.get(), 100000 + i, customer); });
                farRatios << farSaves.last() / farRaws.last();
            }
            farSave = Median(farSaves);
            farRaw = Median(farRaws);
            farRatio = Median(farRatios);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("saves measured:                          %d each (medians below)\n", runs);
    std::printf("invoice of %d lines, stock and event:    %8.3f ms   raw libpq pipeline %8.3f ms\n", kLines,
                ours, raw);
    std::printf("the OK button's path (gather, check, totals, save): %8.3f ms, %lld round trips (the save "
                "alone %lld)\n",
                path, pathTrips, saveTrips);
    std::printf("across a relay of 0.5 ms each way: the save %8.3f ms, the raw pipeline %8.3f ms (%.2fx)\n",
                farSave, farRaw, farRatio);
    std::printf(
        "round trips across the relay, on the wire: the OK button's path %lld (the save alone %lld); by "
        "the program's own counter: %lld (%lld); the raw pipeline on the wire: %lld\n",
        wirePathTrips, wireSaveTrips, farPathTrips, farSaveTrips, wireRawTrips);
    std::printf("storno of an invoice of %d lines:        %8.3f ms\n", kLines, storno);
    std::printf(
        "concurrency: %d clients x %d saves of the same products in %.1f s: %d saved, %d restarted after a "
        "deadlock, %d clients failed\n",
        clients, saves, c.seconds, c.saved, c.retries, c.failedClients);
    std::printf("  serials distinct and gap-free: %s; RAKKESZ and ARU2 = start - every line: %s\n",
                c.serialsGapFree ? "yes" : "NO", c.stockRight ? "yes" : "NO");
    std::printf("  %d clients cancelling one invoice at once: %d storno written (one expected)\n", clients,
                stornosWon);
    targets.atMost(QStringLiteral("the save / a libpq pipeline of the same rows (median of the rounds)"),
                   ratio, 4);
    targets.atMost(QStringLiteral("round trips of the OK button's path, on the wire"), double(wirePathTrips),
                   4);
    targets.atMost(QStringLiteral("round trips of the save alone, on the wire"), double(wireSaveTrips), 2);
    targets.atMost(
        QStringLiteral("the save across the relay / the pipeline across it (median of the rounds)"), farRatio,
        3);
    targets.atMost(QStringLiteral("the storno / the raw pipeline"), stornoRatio, 10);
    targets.holds(QStringLiteral("concurrent saves: serials distinct and gap-free"), c.serialsGapFree);
    targets.holds(QStringLiteral("concurrent saves: RAKKESZ and ARU2 = start - every line"), c.stockRight);
    targets.holds(QStringLiteral("concurrent saves: every client saved every invoice"),
                  c.failedClients == 0 && c.saved == clients * saves);
    targets.holds(QStringLiteral("clients cancelling one invoice at once: one storno written"),
                  stornosWon == 1);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == QLatin1String("--storno")) {
            Registry::setSettingsRoot(args[3]);
            return RunStornoClient(args[2], args[4]);
        }
        if (args.size() == 6 && args[1] == QLatin1String("--client")) {
            Registry::setSettingsRoot(args[3]);
            return RunClient(args[2], args[4].toInt(), args[5].toInt());
        }
        const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 200;
        const int clients = args.size() > 2 ? std::max(1, args[2].toInt()) : 20;
        const int saves = args.size() > 3 ? std::max(1, args[3].toInt()) : 10;
        return Run(app.applicationFilePath(), runs, clients, saves);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
