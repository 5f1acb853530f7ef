// SPDX-License-Identifier: LicenseRef-Corvantis
// Address labels of the listed customers on label sheets: the settings of etikett.ini (section
// "Alap"), the highest start position a sheet allows, the layout of the seven address lines of a
// label and the label query (blank labels first, then one label per customer, or per mailing address
// of kind 3), without a printer.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class QSpinBox;

namespace cv {

class SqlDataSet;

struct LabelSettings {
    QString deviceType = QStringLiteral("Screen"); // "Screen" or "Printer"
    int copies = 1;
    QString printerName = QStringLiteral("Default");
    int orientation = 0; // 0 portrait, 1 landscape
    int marginTop = 10, marginBottom = 10, marginLeft = 10, marginRight = 10;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    double detailHeight = 10; // label height in mm, at least 10
    int paperWidth = 210, paperHeight = 297;
    int columns = 3;
    bool verticalAlign = true;
};

LabelSettings LoadLabelSettings(const QString& iniFile, const QString& section = QStringLiteral("Alap"));
void SaveLabelSettings(const QString& iniFile, const LabelSettings& settings,
                       const QString& section = QStringLiteral("Alap"));

// (usable height / label height, truncated) x columns; a label height of 0 counts as 10.
int StartPositionLimit(const LabelSettings& settings);
// A click on an orientation: when it really changes (from `landscape`), the paper's width and height
// swap and `landscape` follows; the orientation already chosen changes nothing.
void SwapPaperOnOrientation(QSpinBox* width, QSpinBox* height, bool& landscape, bool toLandscape);

// The seven lines of a label: name, second name line, contact, city, street, postal code, country.
struct LabelLine {
    double top = 0;
    double height = 0;
};
QList<LabelLine> StackLines(double firstTop = 1.0);
// Moved down to the middle of the label when it is higher than the stack.
QList<LabelLine> CentreLinesVertically(const QList<LabelLine>& lines, double labelHeight);
// The width of every line: the printable width per column, to the nearest mm (halves to even), less 2.
double LabelLineWidth(const LabelSettings& settings);

// The sort column of the labels; anything else than the accepted ones gives "nev1".
QString AcceptedLabelSortField(const QString& field);

struct LabelQuery {
    QString sql;
    QVariantMap params;
};
// The labels of the customers the list holds, after (startPosition - 1) blank labels. Empty when the
// list holds no customer (a label run is refused then rather than labelling every customer).
LabelQuery BuildLabelQuery(const SqlDataSet& customerList, int startPosition, const QString& sortField);

// Which address a label shows: the mailing address when its first name line is filled.
bool UsesMainAddress(const QString& mailingName1);
// The country is printed only when it is not the home country (any case).
bool PrintsCountry(const QString& country, const QString& homeCountry);

} // namespace cv
