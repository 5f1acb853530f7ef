// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice in text mode, for printer schemes that are not graphic: the handlers of the invoice
// module's text printer (TextPrint1 with its line printer LinePrinter1). One run prints one copy, to
// the printer or into the preview's text view: an analysis pass over the items sizes the columns
// (one or two lines per item, pica, elite or condensed) and gathers the VAT breakdown of each item
// group; then the page header (title, copy line, parties, dates, delivery terms, reference lines,
// upper text, column captions), one item after the other with its discount line and remark, the VAT
// summary after each item group, the payable total with its rounding and words, the corrective figures,
// the lower text and the page footer with the page numbers, the maker line and the compliance
// statement.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace cv {

class DataSource;
class MemDataSet;
class TDMSzamlaNyomt;
class TLinePrinterCV;
class TTextPrintCV;
struct InvoiceItem;

class InvoiceTextPrint {
public:
    InvoiceTextPrint(TDMSzamlaNyomt& module, TTextPrintCV& textPrint, TLinePrinterCV& linePrinter);
    ~InvoiceTextPrint();

    // One copy of the invoice the module has prepared: to the printer, or into the text printer's
    // viewer. False when the copy did not go out whole (no printer, a printer that failed; the line
    // printer has said why).
    bool Run(bool toPrinter);

    // One column of the item table.
    struct Column {
        QString caption1;
        QString caption2;
        int width = 0;
        bool visible = false;
        int align = 0; // 0 left, 1 centred, 2 right
        bool text = false;
        bool firstLine = false;
        bool lastHeaderLine = false;
    };
    static constexpr int kColumns = 14;
    const std::array<Column, kColumns>& Columns() const { return m_columns; }
    bool TwoLineLayout() const { return m_twoLines; }
    bool ElitePitch() const { return m_elite; }

    // The steps of a run, in the order they print.
    void SetupColumns();
    void AnalyzeTextItems();
    void RefreshPayableGrossDecimals();
    void HeaderGenerate();
    void DetailGenerate();
    void FooterGenerate();
    void SummaryGenerate();
    void OszlopFejlec();
    void PrintOsszesito(int group);
    void PrintHelyesbitoOsszesito();
    // 1: the upper text (first page only), 0: the lower text; in lines of at most 80 characters.
    void PrintInvoiceTextBlock(int which);
    // A long text in lines of at most 78 characters, broken after the last blank that fits.
    void PrintWrappedLines(const QString& text);
    // Line n (from 1) of the seller's address.
    QString GetSellerAddressLine(int n) const;

private:
    struct VatEntry {
        int code = 0;
        double rate = 0;
        double net = 0;
        double vat = 0;
        double gross = 0;
    };
    // Per item group: the other items, the deducted advances, all items.
    enum VatList { Other = 0, Advances = 1, All = 2 };
    struct VatGroup {
        std::array<QList<VatEntry>, 3> entries;
        std::array<std::array<double, 3>, 3> sums{}; // [list][net, VAT, gross]
        std::array<QStringList, 3> lines;
    };

    void beforeGenerate();
    const InvoiceItem& item() const;
    int itemIndex() const;
    bool atEnd() const;
    bool condensed() const;
    QString pad(const QString& text, int width, int alignment) const;
    QString c(int code) const;
    QString cn(int code) const;
    QString both(int code, const QString& separator = QStringLiteral("/")) const;
    void bytes(const QByteArray& codes);
    void text(const QString& text);
    void crlf();
    void rule(int width = 80);
    void printColumn(int column, const QString& value);
    QString columnValue(int column, const InvoiceItem& item, bool secondLine) const;
    QString vatLine(const VatEntry& entry) const;
    void printVatBlock(int group, VatList list);
    void printTextInvoiceNumber();
    void printTextParties();
    void printTextDates();
    void printTextDeliveryTerms();
    void printTextReferenceLines();
    void printTextBanner(const QString& text);
    void printTextGrandTotal();
    QString copyNumberText() const;

    TDMSzamlaNyomt& m;
    TTextPrintCV& tp;
    TLinePrinterCV& lp;
    std::unique_ptr<MemDataSet> m_rows;
    std::unique_ptr<DataSource> m_source;
    std::array<Column, kColumns> m_columns;
    std::array<VatGroup, 2> m_vat;
    bool m_twoLines = false;
    bool m_elite = false;
    bool m_weights = false;
    int m_groupCounter = -1;
    bool m_pendingBlank = false;
    bool m_upperTextPrinting = false;
    double m_totalGross = 0;
    double m_totalWeight = 0;
    QString m_weightUnit;
    QString m_currency;
    QString m_sellerAddress;
    int m_payableDecimals = 0;
};

} // namespace cv
