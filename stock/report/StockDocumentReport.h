// SPDX-License-Identifier: LicenseRef-Corvantis
// What the printed stock document holds, read from the posted document: the title of its kind, the
// number, the two address boxes, the department and job number, the columns of the item lines with
// their captions, places and widths (section "Bizonylat" of beallit.ini), the texts of each line, the
// VAT summary per VAT code and its totals, the remark, and the voided mark. The report module lays it
// out on the page; the tests read it directly.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cv {

struct StockReportColumn {
    QString key;     // "sor", "kod", "nev", "vtsz", "gyariszam", "mennyiseg", "mee", "egysegar", ...
    QString caption; // the header caption
    bool visible = true;
    double left = 0; // millimetres from the left margin
    double width = 0;
    int row = 0; // 0 first row, 1 second row of the two-row layout
    bool alignRight = false;
};

struct StockReportLine {
    QMap<QString, QString> texts; // by column key
    QString remark;               // printed under the line when not empty
};

struct StockReportVatLine {
    QString rate;
    QString net;
    QString vat;
    QString gross;
};

struct StockDocumentReport {
    int number = 0;
    QString movement; // B, K or A
    QString title;    // "Bevételezési bizonylat", ...
    QDate date;
    QString remark;
    bool voided = false; // the big "R O N T O T T" mark
    QString leftCaption;
    QStringList leftBox;
    QString rightCaption;
    QStringList rightBox;
    QString department; // names; empty: the caption is not printed
    QString job;
    bool pricesShown = true;
    bool extendedList = true;
    bool dividingLines = false;
    bool twoRowLayout = false;
    double fontSize = 8;
    // The page of the stock documents' printer scheme, in millimetres.
    double pageWidth = 210;
    double pageHeight = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    double printableWidth = 190;
    QList<StockReportColumn> columns;
    QList<StockReportLine> lines;
    QList<StockReportVatLine> vat; // in the order the codes first occur
    QString totalNet;
    QString totalVat;
    QString totalGross;

    const StockReportColumn* column(const QString& key) const;
    // The title of the PDF: the kind's title, " - " and the number with "/" written "-".
    QString PdfTitle() const;
    // 15005 receipt, 15006 issue, 15007 any other.
    int PrintedEvent() const;
};

class StockDocumentReportBuilder {
public:
    // The kind titles of the module, in the current language ("msgCapBevBiz", ...), and the page
    // of the printer scheme (the printable width is the paper width less the side margins).
    QString receiptTitle = QStringLiteral("Bevételezési bizonylat");
    QString issueTitle = QStringLiteral("Kiadási bizonylat");
    QString transferTitle = QStringLiteral("Raktárközi bizonylat");
    double pageWidth = 210;
    double pageHeight = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    // beallit.ini of the current language (empty: the defaults).
    QString iniFile;

    // Reads the document; an unknown number gives a report without lines (number 0).
    StockDocumentReport Build(int documentNumber) const;
};

} // namespace cv
