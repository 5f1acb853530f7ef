// SPDX-License-Identifier: LicenseRef-Corvantis
// A company with what offers and orders print and list: forints and euros, three VAT rates, an
// issuer profile, a warehouse, customers, the event log caught, rights granted, and an office printer
// of the private CUPS scheduler that prints PDF. Builders write offers, confirmations and supplier
// orders with their item rows as the editor leaves them.
#pragma once

#include "common/ShopFixture.h"
#include "orders/OrderKind.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace cv::test {

class CupsTestQueue;

struct OfferEvent {
    int id = 0;
    QString document;
    QString remark;
};

struct OfferItem {
    QString name = QStringLiteral("Tétel");
    double quantity = 1;
    double unitPrice = 1000;
    double discountPercent = 0;
    QString vatCode = QStringLiteral("27");
    double vatRate = 27;
    QVariantMap konyv;
    QVariantMap konyv2;
};

class OfferFixture {
public:
    OfferFixture();
    ~OfferFixture();

    ShopFixture& shop() { return *m_shop; }
    DbConnection& db() { return m_shop->db(); }
    TCegesDM& dm() { return m_shop->dm(); }

    // Empties the documents, templates, settings and events between cases.
    void reset();
    // A document header of the kind (identifier AZONOSITO/2024, issued 2024-03-05); gives its KOD.
    int document(OrderKind kind, int kod, const QVariantMap& columns = {});
    int offer(int kod, const QVariantMap& columns = {}) { return document(OrderKind::Offer, kod, columns); }
    // An item row of the document; net and gross from quantity, price, discount and rate.
    int item(OrderKind kind, int kod, const OfferItem& item);
    // A print template row; gives its SORSZAM.
    int printTemplate(OrderKind kind, const QString& name, const QString& headerCaptions,
                      const QString& headerFlags, const QString& itemCaptions, const QString& itemFlags);

    // The PDFs the office printer took since the last call.
    QStringList takeJobs();
    void withoutPrinters(bool none);

    int customer = 0;
    QList<OfferEvent> events;
    QTemporaryDir dir;

private:
    std::unique_ptr<ShopFixture> m_shop;
    std::unique_ptr<CupsTestQueue> m_office;
    int m_jobs = 0;
};

} // namespace cv::test
