// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of the current form with what a posting reads: the forint, payment modes, settings
// (two kept passwords among them), and invoices built by each test: machine-made and manual outgoing
// ones and incoming ones with their item rows.
#pragma once

#include "ShopFixture.h"
#include "modules/ledgerpost/TdmCegadat.h"

#include <QDate>
#include <QVariantMap>

namespace cv::test {

struct LedgerItem {
    QString afakod = QStringLiteral("27");
    double afakulcs = 27;
    double netto = 1000;
    double afa = 270;
    QString mozgaskod; // the kind's own code when empty
    int elolegszam = 0;
    bool service = false;
    double arfolyam = 1;
    int sablonszam = 0;
};

struct LedgerInvoice {
    QString number; // outgoing: SZAMLASZAM; incoming: the supplier's number
    QString tipus = QStringLiteral("1");
    QDate kelt = QDate(2024, 5, 2);
    QDate teljesites = QDate(2024, 5, 2);
    QDate esedekesseg = QDate(2024, 5, 10);
    QVariant kifizetes;
    int fizetesimod = 1;
    int peldanyszam = 1;
    int customer = 0;
    QString egyedicim;
    int rontott = 0;
    int storno = 0;
    int helyesbito = 0;
    QString valutanem = QStringLiteral("Ft");
    QString megjegyzes;
    QList<LedgerItem> items = {LedgerItem{}};
};

class LedgerFixture : public ShopFixture {
public:
    explicit LedgerFixture(const QString& schema);
    // The connection text of the company, as the host hands it to the module.
    QString connectionText();
    void outgoing(const LedgerInvoice& invoice);
    // Returns the registration number KOD.
    int incoming(int kod, const LedgerInvoice& invoice);
    // The sender the tests' postings name.
    static ledgerpost::PostingSender sender();
    int goods;
    int service;

private:
    void items(const LedgerInvoice& invoice, const QString& document, const QString& code);
};

} // namespace cv::test
