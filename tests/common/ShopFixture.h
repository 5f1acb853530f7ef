// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of the current form with the few rows a test of the shared business routines
// needs: settings, currencies, VAT rates, warehouses, movement codes, products, partners and item
// rows. Each test builds the rows it shows its case with.
#pragma once

#include "support/CompanyFixture.h"

#include <QVariantMap>
#include <memory>

namespace cv::test {

class ShopFixture {
public:
    explicit ShopFixture(const QString& schema = QStringLiteral("cv_szamla_bolt_2026"));
    ~ShopFixture();

    TCegesDM& dm() { return m_company->dm(); }
    DbConnection& db() { return dm().ADOConnection1; }
    const QString& schema() const { return m_company->companySchema(); }
    const CompanyFixture& company() const { return *m_company; }
    CompanyFixture& company() { return *m_company; }

    void setting(const QString& key, const QString& value);
    // The company's logo (the picture's PNG bytes) printed where the setting "Szamla logo elhelyezes"
    // names; an empty place prints none.
    void logo(const QByteArray& png, const QString& place);
    // VALUTA row: unit-price, net, VAT, gross and grand-total decimals.
    void currency(int code, const QString& name, int unitPrice, int net, int vat, int gross, int grandTotal);
    void vat(const QString& code, double percent, int sortNo = 1, const QString& letter = QStringLiteral("A"),
             bool hidden = false);
    void warehouse(int code, int aktiv = 0);
    // What most documents are written with: the forint (currency 1, whole units), the VAT rate "27"
    // (27%) and warehouse 1.
    void forintBasics();
    // The movement codes with their direction classes, where the seed rows lack them. The code lists
    // filled by the tests (currencies, VAT rates, warehouses, price levels, payment modes) start empty.
    void movementCodes();
    // ARU1, ARU2 and ARU3 rows; `columns` sets further ARU2 columns. Returns the product id.
    int product(const QString& code, const QString& name, const QVariantMap& columns = {});
    int customer(const QString& name, const QVariantMap& ugyfel2 = {});
    // A KONYV row with its KONYV2 row; `columns` sets further KONYV columns, `konyv2` KONYV2 ones.
    int ledger(const QString& code, int productId, double quantity, double price,
               const QVariantMap& columns = {}, const QVariantMap& konyv2 = {});
    // A product-fee component (KT_OSSZETEVO) and one of its rates (KT_OSSZETEVO_DIJTETEL: rate
    // category, rate, unit kind 1 per weight unit or 2 per piece, discount, exemption); each gives its KOD.
    int productFeeComponent(const QVariant& kt1, const QString& kt2, const QString& kt3, const QString& kt4,
                            const QString& name);
    int productFeeRate(int component, int category, double rate, int unitKind, double discount = 0,
                       double exemption = 0);
    // Inserts a row of named columns; gives the value of the `returning` column when one is named.
    QVariant insert(const QString& table, const QVariantMap& columns, const QString& returning = {});
    // Empties the tables (a test's own rows from the previous case).
    void clear(const QStringList& tables);
    // A connection of another workstation to the company, open; made in the thread that uses it.
    std::unique_ptr<DbConnection> OpenOtherWorkstation(const QString& name) const;
    // The rows of a statement, each as its values joined by blanks.
    QStringList rows(const QString& sql, const QVariantList& params = {});

private:
    std::unique_ptr<CompanyFixture> m_company;
};

} // namespace cv::test
