// SPDX-License-Identifier: LicenseRef-Corvantis
// A company with what an invoice print reads (currencies, VAT rates, payment modes, the invoice
// dictionary of the seed, the users table of the system schema) and a builder of stored invoices and
// their item rows; the print module over it, the print events it records, and two print queues of the
// private CUPS scheduler: an office printer that prints PDF (the default printer) and a dot-matrix
// printer that takes the raw text.
#pragma once

#include "common/ShopFixture.h"
#include "printing/IInvoicePrintSource.h"
#include "invoiceprint/TDMSzamlaNyomt.h"

#include <QDate>
#include <QTemporaryDir>

namespace cv::test {

class CupsTestQueue;

struct PrintEvent {
    int id = 0;
    QString documentNumber;
    QString remark;
};

struct ItemSpec {
    QString name = QStringLiteral("Tétel");
    double quantity = 1;
    double unitPrice = 1000;
    QString vatCode = QStringLiteral("27");
    double vatRate = 27;
    QVariantMap konyv;  // further KONYV columns
    QVariantMap konyv2; // further KONYV2 columns
};

class InvoicePrintFixture {
public:
    InvoicePrintFixture();
    ~InvoicePrintFixture();

    ShopFixture& shop() { return *m_shop; }
    TCegesDM& dm() { return m_shop->dm(); }
    DbConnection& db() { return m_shop->db(); }
    TDMSzamlaNyomt& module() { return *m_module; }

    // A stored outgoing invoice (KIMENO), dated 2026-03-02 unless the columns say otherwise.
    void invoice(const QString& number, const QVariantMap& columns = {});
    // An item row of the invoice (movement code "S"); net, VAT and gross from quantity, price and rate.
    int item(const QString& invoice, const ItemSpec& spec);
    // A corrective invoice's lines: `count` reversed lines "Régi tétel <i>" (-1 at 5 000, the item group
    // of the corrected invoice), then `count` correct lines "Új tétel <i>" (1 at 4 000), 27 % VAT.
    void correctiveLines(const QString& invoice, int count);
    int storedCopies(const QString& number);

    // Prints the invoice as the outgoing invoice list does: the list query stands on it.
    bool printFromList(const QString& number, bool toPrinter);
    // The list query on the invoice and the request of a print from the list, for the caller to add to.
    void selectInList(const QString& number);
    // Resets the module's request members to a print from the list.
    void resetRequest();

    // The jobs the office printer took since the last call (PDF files, one per job), and their texts.
    QStringList takeJobs();
    QString jobText(const QString& file) const;
    // The jobs of the dot-matrix printer since the last call, as the bytes arrived.
    QList<QByteArray> takeTextJobs();
    // The queue names.
    QString officePrinter() const;
    QString matrixPrinter() const;
    // The workstation without any printer (true) or with the two queues again.
    void withoutPrinters(bool none);
    // The user's invoice scheme: a text scheme on the dot-matrix printer (quality, paper, code page,
    // model) or, with an empty name, none.
    void useTextScheme(int quality, int paperType = 0, int codePage = 0);
    void useNoScheme();

    QList<PrintEvent> events;
    QTemporaryDir dir;

private:
    std::unique_ptr<ShopFixture> m_shop;
    std::unique_ptr<TDMSzamlaNyomt> m_module;
    std::unique_ptr<CupsTestQueue> m_office;
    std::unique_ptr<CupsTestQueue> m_matrix;
    int m_jobs = 0;
    int m_textJobs = 0;
};

// A window holding an unsaved invoice: its header and items are in-memory datasets.
class FakeInvoiceWindow : public IInvoicePrintSource {
public:
    FakeInvoiceWindow();
    ~FakeInvoiceWindow() override;
    DataSet& header() override;
    DataSet& items(bool printImage) override;
    int invoiceLanguage() const override { return language; }
    QString copiesText() const override { return copies; }
    bool isAdvanceInvoice() const override { return advance; }
    double invoiceExchangeRate() const override { return 1; }
    InvoicePrintDecimals decimals() const override { return printDecimals; }
    DataSet* productFeeLines() override;
    // A product-fee line of an item (the fields of memKTOsszetevok).
    void addFeeLine(const QVariantMap& values);
    // Sets a header field (creating the field on first use).
    void set(const QString& field, const QVariant& value);
    void addItem(const QVariantMap& values);

    int language = 0;
    QString copies = QStringLiteral("1");
    bool advance = false;
    InvoicePrintDecimals printDecimals;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace cv::test
