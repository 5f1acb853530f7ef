// SPDX-License-Identifier: LicenseRef-Corvantis
// The handlers of the invoice report (ppReport1 of the invoice print module): the layout set-up before
// each generation (dictionary captions, columns from the settings, one- or two-row items, the logo
// and the party blocks), the page header with the title by kind, the copy marks and the reference
// lines, the item lines, the VAT tables of each item group, the page footer with its page numbers and
// continuation notes, the summary with the payable total, the rounding, the amount in words and the
// corrective figures, and the footer memo with the maker line, the compliance statement and the name
// of the person who printed.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace cv {

class Report;
class ReportElement;
class TDMSzamlaNyomt;
struct InvoiceItem;

class InvoiceReportBands {
public:
    explicit InvoiceReportBands(TDMSzamlaNyomt& module);

    // Binds the handlers to the report's bands and elements.
    void Install();

    // Steps of the print entry that prepare the layout.
    void SetFeeTextShown(bool shown) { m_feeTextShown = shown; }
    void ApplyInvoiceFont();
    void SetupDeliveryTerms();
    void SetupVatFreeLayout();
    void BuildBuyerBlock();
    void BuildSellerBlock();
    // What the bands read once per print: the copies printed before, the invoice's electronic flag and
    // the fulfilment date of the invoice it refers to, the VAT rates, the optional-VAT date.
    void ReadPrintContext();
    int PrintedBefore() const { return m_printedBefore; }

    // The report's handlers.
    void ReportBeforePrint();
    void StartFirstPass();
    void HeaderBeforePrint();
    void HeaderBeforeGenerate();
    void DetailBeforeGenerate();
    void DetailBeforePrint();
    void GroupHeaderAfterPrint();
    void GroupFooterBeforeGenerate();
    void FooterBeforeGenerate();
    void SummaryBeforeGenerate();

    // The layout set-up by the invoice's direction (part of ReportBeforePrint).
    void SetupOutgoingLayout();
    void SetupIncomingLayout();
    // The dictionary caption of a label (its tag) in language n; the position after which the foreign
    // part begins, 0 when the tag is not in the dictionary.
    int SetDictionaryCaption(ReportElement& label, int n);
    void SetPaymentModeText();
    // The payment mode's text in Hungarian (the header's own text without "Magyar illetoseg") and in
    // the invoice language; empty when the mode is not found.
    struct PaymentMode {
        QString hungarian;
        QString foreign;
    };
    PaymentMode PaymentModeTexts() const;
    void SetFooterFontSize(double size);
    void HideSummaryTotalLabels();
    // The rate text of a VAT table line (code, the rate stored, the line's VAT and gross).
    QString RateText(int code, double rate, double vat, double gross) const;
    // The VAT in the VAT currency is shown: the currencies differ and the invoice is dated on or
    // after the optional-VAT date.
    bool VatCurrencyShown() const;

    // The footer's lines as the first pass left them.
    QStringList FooterLines() const;
    // The maker line and the compliance statement of the invoice's kind, and their translations into
    // the invoice language when that differs from the program's (empty otherwise); no statement for an
    // incoming invoice.
    struct FooterTexts {
        QString maker;
        QString makerTranslated;
        QString compliance;
        QString complianceTranslated;
    };
    FooterTexts Footer() const;
    static QString WebAddress();
    // The date pattern of the invoice's dates and the weight unit, as the print context read them.
    QString DateFormat() const { return m_dateFormat; }

private:
    ReportElement& e(const char* name) const;
    QString amount(int decimals, double value) const;
    QString caption(int code, int n) const;
    const InvoiceItem* currentItem() const;
    void layoutColumns();
    void layoutHeader();
    void placeTables(int group);
    void fillTable(int table, int group);
    QString continuation(int page, bool onward) const;

    TDMSzamlaNyomt& m;
    Report& r;
    bool m_feeTextShown = false;
    int m_printedBefore = 0;
    int m_runningItem = 0;
    bool m_afterHeader = false;
    QDate m_optionalVatDate;
    bool m_weightsPrinted = false;
    bool m_serialsPrinted = false;
    double m_itemFontSize = 8;
    QString m_dateFormat;
    QString m_weightUnit;
    QString m_currency;
    bool m_remarksPrinted = false;
    bool m_upperTextOnEveryPage = true;
    bool m_electronic = false;
    QString m_referenceDate;
    struct VatRate {
        QString letter;
        double percent = 0;
    };
    QHash<int, VatRate> m_vatRates;
    // Whether each item column prints on this invoice (the row rules only hide more).
    QHash<const ReportElement*, bool> m_columnShown;
    mutable QHash<const char*, ReportElement*> m_elementCache;
};

} // namespace cv
