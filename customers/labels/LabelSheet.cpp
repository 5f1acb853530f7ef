// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/labels/LabelSheet.h"

#include "common/SqlDataSet.h"
#include "customers/list/CustomerListQuery.h"

#include <QSettings>
#include <QSpinBox>
#include <cmath>

namespace cv {

// Every value has a fallback, so a missing file or section gives a complete set of settings. The
// fallbacks of the text values are those LabelSettings itself starts with.
LabelSettings LoadLabelSettings(const QString& iniFile, const QString& section) {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(section);
    LabelSettings s;
    // A value that is present but not a whole number gives the fallback too; toInt alone would
    // turn it into 0.
    auto i = [&](const char* key, int fallback) {
        bool ok = false;
        const int v = ini.value(QString::fromLatin1(key), fallback).toInt(&ok);
        return ok ? v : fallback;
    };
    s.deviceType = ini.value(QStringLiteral("DeviceType"), s.deviceType).toString();
    s.copies = i("Copies", 1);
    s.printerName = ini.value(QStringLiteral("PrinterName"), s.printerName).toString();
    s.orientation = i("Orientation", 0);
    s.marginBottom = i("MarginBottom", 10);
    s.marginTop = i("MarginTop", 10);
    s.marginLeft = i("MarginLeft", 10);
    s.marginRight = i("MarginRight", 10);
    s.fontName = ini.value(QStringLiteral("DetailFontName"), s.fontName).toString();
    s.fontSize = i("DetailFontSize", 10);
    // The fallback of 5 is raised by the lower bound, so a missing height loads as 10. Text that
    // is no number converts to 0 and also ends at 10.
    s.detailHeight = qMax(10.0, ini.value(QStringLiteral("DetailHeight"), 5).toDouble());
    s.paperWidth = i("PaperWidth", 210);
    s.paperHeight = i("PaperHeight", 297);
    // The key has to be spelled the same here and in SaveLabelSettings, or a stored column count
    // is no longer found.
    s.columns = i("Coloumns", 3);
    s.verticalAlign = ini.value(QStringLiteral("VerticalAlign"), 1).toInt() != 0;
    return s;
}

void SaveLabelSettings(const QString& iniFile, const LabelSettings& s, const QString& section) {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(section);
    ini.setValue(QStringLiteral("DeviceType"), s.deviceType);
    ini.setValue(QStringLiteral("Copies"), s.copies);
    ini.setValue(QStringLiteral("PrinterName"), s.printerName);
    ini.setValue(QStringLiteral("Orientation"), s.orientation);
    ini.setValue(QStringLiteral("MarginBottom"), s.marginBottom);
    ini.setValue(QStringLiteral("MarginTop"), s.marginTop);
    ini.setValue(QStringLiteral("MarginLeft"), s.marginLeft);
    ini.setValue(QStringLiteral("MarginRight"), s.marginRight);
    ini.setValue(QStringLiteral("DetailFontName"), s.fontName);
    ini.setValue(QStringLiteral("DetailFontSize"), s.fontSize);
    // The file holds whole millimetres, halves rounded up: a height of 12.5 is stored as 13.
    ini.setValue(QStringLiteral("DetailHeight"), int(std::lround(s.detailHeight)));
    ini.setValue(QStringLiteral("PaperWidth"), s.paperWidth);
    ini.setValue(QStringLiteral("PaperHeight"), s.paperHeight);
    ini.setValue(QStringLiteral("Coloumns"), s.columns);
    ini.setValue(QStringLiteral("VerticalAlign"), s.verticalAlign ? 1 : 0);
}

// With the default settings 297 - 10 - 10 leaves 277 mm; 277 / 10 is cut to 27 rows, times 3
// columns gives 81. Margins larger than the paper give a negative result, so the caller has to set
// the lower bound.
int StartPositionLimit(const LabelSettings& s) {
    const int usable = s.paperHeight - s.marginTop - s.marginBottom;
    const double height = s.detailHeight > 0 ? s.detailHeight : 10;
    return int(std::floor(usable / height)) * s.columns;
}

// Each top is the previous top plus that line's height plus 1. From 1.0 the tops are 1.0, 10.996,
// 15.965, 20.934, 25.903, 30.872 and 35.841, and the stack ends at 39.81.
QList<LabelLine> StackLines(double firstTop) {
    // The name line wraps into two lines; the others hold one line each, 1 mm apart.
    static const double heights[] = {8.996, 3.969, 3.969, 3.969, 3.969, 3.969, 3.969};
    QList<LabelLine> lines;
    double top = firstTop;
    for (double h : heights) {
        lines << LabelLine{top, h};
        top += h + 1.0;
    }
    return lines;
}

QList<LabelLine> CentreLinesVertically(const QList<LabelLine>& lines, double labelHeight) {
    if (lines.isEmpty())
        return lines;
    // The last line of the mailing address set is one line high as well.
    const double bottom = lines.last().top + 3.969;
    if (labelHeight <= bottom)
        return lines;
    // The spare height is halved and the whole stack laid out again from the new first top; of the
    // lines passed in, only the first and last tops count. For a 50 mm label, (50 - 39.81) / 2 =
    // 5.095 moves the first line from 1.0 to 6.095.
    return StackLines(lines.first().top + (labelHeight - bottom) / 2);
}

// With the default settings 190 / 3 = 63.33 is rounded to 63, and the line is 61 mm wide. A column
// count below 1 is taken as 1, which avoids a division by zero.
double LabelLineWidth(const LabelSettings& s) {
    const double perColumn = double(s.paperWidth - s.marginLeft - s.marginRight) / qMax(1, s.columns);
    return std::nearbyint(perColumn) - 2;
}

// The result is put into the text of the label query, where a column name cannot be a bound
// parameter, so only names from this list get through. Case does not matter: "Varos" gives
// "varos".
QString AcceptedLabelSortField(const QString& field) {
    static const QStringList accepted = {QStringLiteral("KOD"),       QStringLiteral("NEV1"),
                                         QStringLiteral("IRSZAM"),    QStringLiteral("VAROS"),
                                         QStringLiteral("UTCA"),      QStringLiteral("ORSZAG"),
                                         QStringLiteral("UGYINTEZO"), QStringLiteral("UGYFELTERMEKKOD")};
    return accepted.contains(field.toUpper()) ? field.toLower() : QStringLiteral("nev1");
}

LabelQuery BuildLabelQuery(const SqlDataSet& customerList, int startPosition, const QString& sortField) {
    // The empty sql of this result is what TEtikettForm::BuildJob tests for.
    if (!customerList.isActive() || customerList.isEmpty())
        return {};
    const QString customers =
        QStringLiteral(
            "SELECT 1 AS ures, u1.kod, CAST(u1.nev AS varchar(101)) AS nev1, CAST('' AS varchar(50)) AS "
            "nev12,\n"
            "  CAST(u1.irszam AS varchar(50)) AS irszam, CAST(u1.varos AS varchar(50)) AS varos,\n"
            "  CAST(u1.utca AS varchar(50)) AS utca, CAST(u2.orszag AS varchar(50)) AS orszag,\n"
            "  CAST(u2.ugyintezo AS varchar(50)) AS ugyintezo, u1.ugyfeltermekkod,\n"
            "  CAST(u3.nev1 AS varchar(50)) AS nev2, CAST(u3.nev2 AS varchar(50)) AS nev22,\n"
            "  CAST(u3.irszam AS varchar(50)) AS irszam2, CAST(u3.varos AS varchar(50)) AS varos2,\n"
            "  CAST(u3.utca AS varchar(50)) AS utca2, CAST(u3.orszag AS varchar(50)) AS orszag2,\n"
            "  CAST(u3.ugyintezo AS varchar(50)) AS ugyintezo2\n"
            "FROM ugyfel1 u1\n"
            "LEFT OUTER JOIN ugyfel2 u2 ON u2.kod = u1.kod\n"
            "LEFT OUTER JOIN ugyfel3 u3 ON u3.kod = u1.kod AND u3.cimkod = 3\n"
            "WHERE u1.kod IN (%1)")
            .arg(CustomerListQuery::CodesSubquery(customerList));
    // A UNION needs the same number of columns, in the same order, in each select: a column added
    // to the customers' select needs its counterpart here. The leading 0 against the customers' 1
    // is what sorts the blanks to the front.
    const QString blank = QStringLiteral("SELECT 0, CAST(NULL AS integer), '', '', '', '', '', '', '', "
                                         "CAST(NULL AS varchar(30)), '', '', '', '', '', '', ''");
    // The customers' select names the columns; the blank labels sort first.
    QString text = customers;
    // Start position 4 adds three blanks, and position 1 adds none. UNION ALL is needed because a
    // plain UNION would merge the identical blank rows into one.
    for (int i = 1; i < startPosition; ++i)
        text += QStringLiteral("\nUNION ALL ") + blank;
    LabelQuery q;
    // Both texts are filled in by one arg call, so a percent marker inside the inner select is not
    // replaced by the sort field. Customers with the same sort value follow by code, then by
    // mailing name.
    q.sql = QStringLiteral("SELECT a.* FROM (\n%1\n) a ORDER BY a.ures, a.%2, a.kod, a.nev2")
                .arg(text, AcceptedLabelSortField(sortField));
    q.params = CustomerListQuery::ParamsFor(q.sql, customerList.params());
    return q;
}

void SwapPaperOnOrientation(QSpinBox* width, QSpinBox* height, bool& landscape, bool toLandscape) {
    if (landscape == toLandscape)
        return;
    // The width is kept first because the next line overwrites it: 210 x 297 becomes 297 x 210.
    const int w = width->value();
    width->setValue(height->value());
    height->setValue(w);
    landscape = toLandscape;
}

// A customer without a mailing address comes out of the outer join with a NULL name; read as a
// string that is empty, so the main address is used.
bool UsesMainAddress(const QString& mailingName1) {
    return mailingName1.isEmpty();
}

bool PrintsCountry(const QString& country, const QString& homeCountry) {
    return country.toUpper() != homeCountry.toUpper();
}

} // namespace cv
