// SPDX-License-Identifier: LicenseRef-Corvantis
#include "OfferFixture.h"

#include "PrintingTestSupport.h"
#include "common/SessionState.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "platform/BuildConstants.h"
#include "platform/PrinterCatalog.h"
#include "printing/schemes/PrinterSchemes.h"
#include "support/CupsTestQueue.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace cv::test {

// Sets up one company schema and the process-wide state that printing needs, and takes that state
// down again. The constructor fills the basic rows that the document builders refer to by code,
// hooks the session's rights and event log, and makes a PDF queue the default printer. A test
// writes a header with `document`, hangs rows on it with `item` under the same KOD, prints, and
// collects the output with `takeJobs`. `reset` goes between cases; it empties documents and
// settings but keeps the company, the customer and the printer.
OfferFixture::OfferFixture()
    : m_shop(std::make_unique<ShopFixture>(QStringLiteral("cv_ajanlat_teszt_2024"))) {
    // A Hungarian workstation: amounts print as "10 000,00".
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    ShopFixture& s = *m_shop;
    s.currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
    s.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
    s.vat(QStringLiteral("27"), 27, 1, QStringLiteral("27%"));
    s.vat(QStringLiteral("5"), 5, 2, QStringLiteral("5%"));
    s.vat(QStringLiteral("16"), 0, 3, QStringLiteral("FAD"));
    s.warehouse(1);
    s.warehouse(2, 1);
    // Row 1 is the issuer that `document` names in SZALLITOKOD, so the headers depend on this
    // number.
    s.insert(
        QStringLiteral("szallitotorzs"),
        {{"sorszam", 1},
         {"megnevezes", QStringLiteral("Központ")},
         {"leiras", QStringLiteral("Ajánló Kft.\r\n1051 Budapest, Sas utca 3.\r\nAdószám: 12345678-2-41")}});
    customer = s.customer(QStringLiteral("Vevő Kft."));
    Session().BaseCurrencyCode = 1;
    Session().BaseCurrencyName = QStringLiteral("Ft");
    Session().HasRight = [](const QString&) { return true; };
    // The hook passes the remark before the document, while `OfferEvent` holds the document first;
    // the two are swapped here on purpose of the struct's order. It captures `this`, so it must
    // not outlive the fixture.
    Session().LogEvent = [this](int id, int, const QString& remark, const QString& document) {
        events.append({id, document, remark});
    };
    m_office = std::make_unique<CupsTestQueue>(queueName("offers", "iroda"), CupsTestQueue::Kind::Pdf);
    m_office->MakeDefault();
}

// The session and the printer catalog outlive the fixture. The log hook points into this object,
// so it has to be removed here, or a later event would write to a destroyed list.
OfferFixture::~OfferFixture() {
    TDMAjanlatNyomt::Free();
    PrinterCatalog::SetFixedList(std::nullopt);
    Session().LogEvent = nullptr;
    Session().HasRight = nullptr;
}

// The count of jobs already taken is left alone, because the queue also keeps its finished jobs;
// setting it to zero would hand old PDFs to the next case.
void OfferFixture::reset() {
    m_shop->clear({QStringLiteral("arajanlat"), QStringLiteral("vmegrendeles"),
                   QStringLiteral("szmegrendeles"), QStringLiteral("konyv"), QStringLiteral("konyv2"),
                   QStringLiteral("nyomtatasisablonok"), QStringLiteral("aamrcsop")});
    db().exec(QStringLiteral("DELETE FROM beallit WHERE cim LIKE 'Arajanlat%' OR cim LIKE 'Utolagos%' OR "
                             "cim LIKE 'Alapertelmezett%'"));
    // Warehouse 2 is made active again, in case a test has switched it off.
    db().exec(QStringLiteral("UPDATE raktar SET aktiv = 1 WHERE kod = 2"));
    events.clear();
    withoutPrinters(false);
    TDMAjanlatNyomt::Free();
}

// Starts from a complete default header, adds the dates of the kind, then lets `columns` replace
// or extend them. The keys must be lower case like the defaults, since the map would treat "KELT"
// and "kelt" as two columns.
int OfferFixture::document(OrderKind kind, int kod, const QVariantMap& columns) {
    QVariantMap row{{"kod", kod},
                    {"azonosito", QString::number(kod)},
                    {"evszam", 2024},
                    {"ugyfelkod", customer},
                    {"raktarkod", 1},
                    {"netto", 0.0},
                    {"brutto", 0.0},
                    {"valutakod", 1},
                    {"valutanem", QStringLiteral("Ft")},
                    {"szallitokod", 1},
                    {"egyedicim", QStringLiteral("Vevő Kft.\r\n6720 Szeged, Tisza Lajos körút 2.")},
                    {"kegysegar", 2},
                    {"knetto", 0},
                    {"kafa", 0},
                    {"kbrutto", 0},
                    {"kvbrutto", 0}};
    const QDate issued(2024, 3, 5);
    // Each kind has its own date columns, all counted from 2024-03-05: an offer is valid until
    // 2024-04-04, a confirmation has `bkelt` 2024-03-04 and delivery on 2024-03-19, a supplier
    // order has delivery on 2024-03-15.
    switch (kind) {
    case OrderKind::Offer:
        row.insert("kelt", issued);
        row.insert("ervenyes", issued.addDays(30));
        break;
    case OrderKind::Confirmation:
        row.insert("kkelt", issued);
        row.insert("bkelt", issued.addDays(-1));
        row.insert("szallitas", issued.addDays(14));
        break;
    case OrderKind::SupplierOrder:
        row.insert("kelt", issued);
        row.insert("szallitas", issued.addDays(10));
        break;
    }
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    m_shop->insert(OrderHeaderTable(kind).toLower(), row);
    return kod;
}

// Net and VAT are rounded to whole units. With quantity 3, price 1000, discount 10 and rate 27 the
// unit price is 900, the net 2700, the VAT 729 and the gross 3429.
int OfferFixture::item(OrderKind kind, int kod, const OfferItem& spec) {
    const double unit = spec.unitPrice * (1 - spec.discountPercent / 100);
    const double net = std::round(spec.quantity * unit);
    const double vat = std::round(net * spec.vatRate / 100);
    // The row belongs to its header through the KOD written as text, together with the movement
    // code of the kind; `item` does not check that the header exists.
    QVariantMap konyv{{"bizonylatszam", QString::number(kod)},
                      {"afakod", spec.vatCode},
                      {"afakulcs", spec.vatRate},
                      {"valutakod", 1},
                      {"arfolyam", 1.0},
                      {"valutaegysegar", unit},
                      {"valutaeredetiegysegar", spec.unitPrice},
                      {"eredetiegysegar", spec.unitPrice},
                      {"valutaertek", net},
                      {"netto", net},
                      {"afaertek", vat},
                      {"brutto", net + vat},
                      {"kegysegar", 2},
                      {"kmennyiseg", 0},
                      {"knetto", 0},
                      {"kafa", 0},
                      {"kbrutto", 0},
                      {"mee", QStringLiteral("db")}};
    // Runs after the amounts are worked out, so replacing `netto` here leaves `brutto` as
    // computed; a test that changes one must give the other too.
    for (auto it = spec.konyv.cbegin(); it != spec.konyv.cend(); ++it)
        konyv.insert(it.key(), it.value());
    QVariantMap konyv2{
        {"arumegnevezes", spec.name}, {"engedmenyszazalek", spec.discountPercent}, {"rejtett", 0}};
    for (auto it = spec.konyv2.cbegin(); it != spec.konyv2.cend(); ++it)
        konyv2.insert(it.key(), it.value());
    // The product code is 0: the row stands for no stored product, and its name comes from
    // `arumegnevezes` alone.
    return m_shop->ledger(OrderMovementCode(kind), 0, spec.quantity, spec.unitPrice, konyv, konyv2);
}

// The template is tied to its kind by the same movement code that the item rows carry.
int OfferFixture::printTemplate(OrderKind kind, const QString& name, const QString& headerCaptions,
                                const QString& headerFlags, const QString& itemCaptions,
                                const QString& itemFlags) {
    return m_shop
        ->insert(QStringLiteral("nyomtatasisablonok"),
                 {{"megnevezes", name},
                  {"tipus", OrderMovementCode(kind)},
                  {"fejlecoszlopok", headerCaptions},
                  {"fejleclathatosag", headerFlags},
                  {"teteloszlopok", itemCaptions},
                  {"tetellathatosag", itemFlags},
                  {"nyelvkod", 0}},
                 QStringLiteral("sorszam"))
        .toInt();
}

// The queue gives all its finished jobs each time, and `m_jobs` marks how many were handed out.
// With two taken and three finished, only the third is written, as `job-3.pdf`, so file names
// never repeat within a fixture.
QStringList OfferFixture::takeJobs() {
    const QList<QByteArray> jobs = m_office->CompletedJobs();
    QStringList files;
    for (qsizetype i = m_jobs; i < jobs.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("job-%1.pdf").arg(i + 1));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(jobs[i]);
        files << file;
    }
    m_jobs = int(jobs.size());
    return files;
}

// An empty list and no list differ: the empty one fixes the catalog to zero printers, while
// `nullopt` takes the fixed list away.
void OfferFixture::withoutPrinters(bool none) {
    if (none)
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
    else
        PrinterCatalog::SetFixedList(std::nullopt);
}

} // namespace cv::test
