// SPDX-License-Identifier: LicenseRef-Corvantis
// The printed delivery note on the band engine. The page header carries the title, the note's
// identifier, the seller and buyer blocks with the logo, the voided mark and the column captions (on
// every page, with the continuation from the previous page); one detail band per item, the values on
// a second row under the name in the two-row layout, the discount and the item's remark under them;
// the VAT breakdown, the totals, the note's remark, the receipt notes and the signatures in the
// summary; the page number, the continuation, the printer's name and the credit line in the footer.
// What the print shows follows the note: prices only on a note issued with prices, the VAT columns
// and the breakdown only when it also carries VAT.
#pragma once

#include "printing/deliverynote/DeliveryNoteDocument.h"
#include "printing/report/Report.h"
#include "printing/report/ReportPipeline.h"

#include <QHash>
#include <QImage>
#include <functional>

namespace cv {

// One line of the VAT breakdown, in the order the codes first occur among the items.
struct DeliveryNoteVatLine {
    QString code;
    QString label; // the rate's letter, or the code and "%" when the rate is unknown
    double net = 0;
    double vat = 0;
    double gross = 0;
};

// Everything the layout needs besides the note; the print module reads it from the settings and the
// company's tables.
struct DeliveryNotePrintContext {
    // The texts of the print in the note's language (key, Hungarian), and that language's code
    // ("LAN1" ...), whose notation the dates follow; empty: the program's language.
    std::function<QString(const QString& key, const QString& hungarian)> text;
    QString language;
    QString title = QStringLiteral("Szállítólevél");
    // The title a PDF copy is proposed under: the program's language, whatever language the note is in.
    QString fileTitle;
    bool creditLine = true; // the maker's line under the page, only under the standard title
    QString printedBy;      // "A bizonylatot nyomtatta: ..."; empty for the administrator
    QString fontName;       // the user's print font; empty: Tahoma
    QString currency;       // written after the amounts: the note's currency

    // Seller (lines of the delivery profile, the first one in large letters) and buyer.
    QStringList sellerLines;
    bool sellerShown = true;
    QStringList buyerLines;
    int buyerEmphasised = 1; // the first one or two lines in large letters
    QImage logo;             // null: no logo
    QString logoPlacement = QStringLiteral("Háttérben");

    // Page from the printer scheme.
    double pageWidth = 210, pageHeight = 297;
    double marginLeft = 5, marginTop = 5, marginRight = 5, marginBottom = 5;

    // Switches of the company settings.
    bool rowNumbers = false;
    bool productCode = false;
    bool extendedList = true;
    bool rowSeparatorLine = false;
    bool serials = false;
    bool itemRemarks = false; // both item-remark settings on
    bool grossUnitPrice = false;
    bool twoRowLayout = false;
    double fontSize = 8;
    QString vtszCaption = QStringLiteral("VTSZ/SZJ");
    // Column widths in millimetres by column key (sor, kod, vtsz, gyariszam, mennyiseg, mee, egysegar,
    // netto, afa, afaertek, brutto, rendeles).
    QHash<QString, double> widths;

    QHash<QString, QString> vatLetters;      // BETUKOD by VAT code
    QHash<int, QString> orderIdentifiers;    // "azonosito/evszam" by order key
    QList<DeliveryNoteVatLine> vatBreakdown; // empty: computed from the items unrounded
};

// The column keys in the order they stand after the name.
QStringList DeliveryNoteValueColumns();

class DeliveryNotePrint {
public:
    DeliveryNotePrint(const DeliveryNoteDocument& note, DeliveryNotePrintContext context);
    DeliveryNotePrint(const DeliveryNotePrint&) = delete;
    DeliveryNotePrint& operator=(const DeliveryNotePrint&) = delete;

    Report& report() { return m_report; }
    // Whether any item refers to an order: the order column is printed then.
    bool hasOrderReference() const { return m_hasOrder; }
    // The name of the PDF: the title, " - " and the identifier with "/" written "-".
    QString pdfTitle() const;

private:
    struct Column {
        QString key;
        QString caption;
        bool shown = false;
        double left = 0;
        double width = 0;
        bool right = false;
        bool centred = false;
    };
    void build();
    void buildHeader();
    void buildDetail();
    void buildSummary();
    void buildFooter();
    void placeColumns();
    QString t(const char* key, const char* hungarian) const;
    QString amount(int decimals, double value) const;
    Column& col(const QString& key);
    ReportElement* add(ReportBand* band, ReportElementKind kind, const QString& name, double left, double top,
                       double width, double height, double points = 8, bool bold = false);

    const DeliveryNoteDocument& m_note;
    DeliveryNotePrintContext m_c;
    Report m_report;
    FunctionPipeline m_items;
    QList<Column> m_columns;
    QList<QHash<QString, QString>> m_rows;
    bool m_hasOrder = false;
    bool m_vatShown = false;
};

} // namespace cv
